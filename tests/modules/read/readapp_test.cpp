// Korvane started in a temporary application folder with a copy of the built reading
// lessons: the reading page's "修改教材" opens the lesson editor the main window gives
// it and shows the saved lesson, and a sentence's export link opens the read-aloud
// dialog on that sentence.

#include "support/korvanewindow.h"

#include "modules/read/editor/modifyreadlessondlg.h"
#include "modules/read/mainpage/readmainpage.h"
#include "modules/read/readaloud/readenglishdlg.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"
#include "support/wait.h"
#include "uikit/grid/listgridctrl.h"
#include "uikit/html/htmlctrl.h"

#include <QApplication>
#include <QPlainTextEdit>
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
