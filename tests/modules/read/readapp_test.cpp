// Korvane started in a temporary application folder with a copy of the built reading
// lessons: the reading page's "修改教材" opens the lesson editor the main window gives
// it and shows the saved lesson, and a sentence's export link opens the read-aloud
// dialog on that sentence.

#include "support/korvanewindow.h"

#include "modules/read/editor/modifyreadlessondlg.h"
#include "modules/read/mainpage/readmainpage.h"
#include "modules/read/readaloud/readenglishdlg.h"
#include "platform/gbk.h"
#include "platform/window.h"
#include "resources/read/readart.h"
#include "resources/read/readdialogs.h"
#include "platform/messagebox.h"
#include "support/wait.h"
#include "uikit/grid/listgridctrl.h"
#include "uikit/html/htmlctrl.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace {

class ReadEditorApp : public KorvaneWindowTest {
protected:
    void SetUp() override
    {
        KorvaneWindowTest::SetUp();
        // A copy: the editor writes the lesson it opens.
        std::filesystem::copy(std::filesystem::path(KORV_APP_DIR) / "Read", m_folder.Path() / "Read",
                              std::filesystem::copy_options::recursive);
    }

    // Runs `open`, which shows a modal dialog of type T, and answers that dialog with
    // `answer` as soon as it is up.
    template <class T>
    void AnswerModal(const std::function<void()>& open, const std::function<void(T&)>& answer)
    {
        bool bAnswered = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (auto* pDlg = dynamic_cast<T*>(QApplication::activeModalWidget())) {
                timer.stop();
                bAnswered = true;
                answer(*pDlg);
            }
        });
        timer.start(20);
        open();
        EXPECT_TRUE(bAnswered);
    }

    std::vector<std::string> m_boxes;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& request) {
        m_boxes.push_back(request.strText);
        return IDCANCEL;
    }};
};

}  // namespace

TEST_F(ReadEditorApp, MainWindowGivesThePageItsEditorAndReadAloudDialog)
{
    PrepareApp();
    ShowMainWindow(QSize(1100, 720));
    m_pWnd->SwitchPage(3);
    auto* pRead = dynamic_cast<CReadMainPage*>(m_pWnd->GetPage(3));
    ASSERT_NE(pRead, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return pRead->IsPageReady() && !pRead->GetSentences().empty(); }));
    const ReadLessonItem second = pRead->GetSentences().at(2);

    AnswerModal<CModifyReadLessonDlg>([&] { pRead->OnModifyLesson(); },
                                      [](CModifyReadLessonDlg& dlg) {
                                          dlg.GetGrid()->SetItemText(1, CModifyReadLessonDlg::COL_ENGLISH,
                                                                     "An edited first sentence.");
                                          dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
                                      });
    EXPECT_EQ(pRead->GetSentences().at(1).strEnglish, "An edited first sentence.");
    EXPECT_EQ(pRead->GetSentences().at(2), second);

    std::string strShown;
    AnswerModal<CReadEnglishDlg>(
        [&] {
            std::string strCommand = "ExportMp32";
            pRead->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), 0);
        },
        [&](CReadEnglishDlg& dlg) {
            strShown = dlg.GetEdit()->toPlainText().toStdString();
            dlg.EndDialog(IDCANCEL);
        });
    EXPECT_EQ(QString::fromStdString(strShown), GbkToQString(second.strEnglish));
}

// At the main window's smallest size the band above the lesson ends inside the page, its
// controls stand apart, and every caption has room beside its icon or radio mark.
TEST_F(ReadEditorApp, ToolBandFitsTheSmallestWindow)
{
    PrepareApp();
    ShowMainWindow();
    m_pWnd->SwitchPage(3);
    auto* pRead = dynamic_cast<CReadMainPage*>(m_pWnd->GetPage(3));
    ASSERT_NE(pRead, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return pRead->width() > 0 && pRead->isVisible(); }));
    const int nIcon = DrawReadPicture(ReadPicture::Folder).width();
    const std::vector<int> band = {IDC_READ_ENGLISH,  IDC_READ_BOTH,   IDC_READ_MALE,    IDC_READ_FEMALE,
                                   IDC_READ_DOWNLOAD, IDC_READ_CREATE, IDC_READ_MODIFY,  IDC_READ_EXTRACT,
                                   IDC_READ_PRINT,    IDC_READ_FOLDER};
    int nPreviousRight = -1;
    for (const int nID : band) {
        auto* pControl = dynamic_cast<QAbstractButton*>(FindDlgItem(pRead, nID));
        ASSERT_NE(pControl, nullptr) << nID;
        const QRect rc = pControl->geometry();
        const std::string strText = pControl->text().toStdString();
        EXPECT_GT(rc.left(), nPreviousRight) << strText;
        EXPECT_LE(rc.right(), pRead->width() - 4) << strText << " reaches the page's edge " << pRead->width();
        const int nTextWidth = pControl->fontMetrics().horizontalAdvance(pControl->text());
        // A drawn button puts its icon 3 pixels in and centres the caption right of it.
        const int nNeeded = qobject_cast<QRadioButton*>(pControl) ? pControl->sizeHint().width()
                                                                 : 3 + nIcon + nTextWidth + 4;
        EXPECT_GE(rc.width(), nNeeded) << strText;
        nPreviousRight = rc.right();
    }
}
