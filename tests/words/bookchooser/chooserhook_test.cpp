// The word page runs the chooser through its hook and takes the choice after OK.

#include "common/lessons/createwordlesson.h"
#include "common/lessons/wordcatalogue.h"
#include "common/text/scrambler.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "uikit/navigation/numedit.h"
#include "uikit/navigation/treectrlex.h"
#include "words/bookchooser/selectbookdlg.h"
#include "words/bookchooser/selectlessonpage.h"
#include "words/wordpagetesting.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

// Tests the word page's chooser hook: ChooseWordBook opens the chooser modally, a timer picks
// "第2课" and presses OK, and the page then takes the type, book, lesson and words, and saves the
// lesson in the ini file.
TEST(SelectBookHook, WordPageTakesTheLessonChosenOnOK)
{
    WordPageFixture fixture;
    // One installed book of two lessons; the page learns three words of neither.
    const std::string app = fixture.m_app.App();
    CreateFolders(app + "Word/分级词汇");
    // The catalogue is written by hand: the type name uses CatalogueKey(0), and the book of the
    // first type uses CatalogueKey(1).
    ASSERT_TRUE(WriteFileAtomic(app + "Word/WordList.xml",
                                "<List><Type Name=\"" + ScrambleText("分级词汇", CatalogueKey(0)) + "\"><Book T=\"\" N=\"" +
                                    ScrambleText("入门词汇", CatalogueKey(1)) + "\"/></Type></List>"));
    CCreateWordLesson writer;
    writer.SetLessonNames({"第1课", "第2课"});
    writer.SetLessons({{"第1课", MakeWords({"one", "two"})}, {"第2课", MakeWords({"three", "four", "five"})}});
    ASSERT_TRUE(writer.Save(app + "Word/分级词汇/入门词汇.wls"));
    // Saved words that belong to neither lesson make the page ask whether to merge unlearnt words,
    // and that question must be the only box shown.
    fixture.m_savedWords = MakeWords({"old1", "old2", "old3"});
    CWordMainPage& page = fixture.Start();

    std::vector<std::string> boxes;
    ScopedMessageBoxAnswerer answerer([&](const MessageBoxRequest& request) {
        boxes.push_back(request.strText);
        // Answering no means the page's list holds only the chosen lesson's three words
        // afterwards.
        return IDNO;  // the unlearnt words are not merged
    });
    // The chooser is modal: once its tree is restored, choose the second lesson and OK.
    QTimer driver;
    // ChooseWordBook blocks in the chooser's modal loop, so the choice is made from a timer
    // polling every 20 ms.
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            auto* pDlg = dynamic_cast<CSelectBookDlg*>(pWidget);
            // A non-empty part-size edit shows that the chooser has finished restoring its tree,
            // so a selection made then is not overwritten by the restore.
            if (!pDlg || !pDlg->IsModalRunning() || pDlg->LessonPage()->PartSizeEdit()->text().isEmpty())
                continue;
            // The timer stops before acting, so the choice and the OK are sent exactly once.
            driver.stop();
            pDlg->LessonPage()->GetTree()->SelectItemByPath("分级词汇", "入门词汇", "第2课");
            pDlg->SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
        }
    });
    driver.start();
    // If the driver never acts, the chooser is ended after 30 s so that ChooseWordBook returns and
    // the checks fail.
    QTimer::singleShot(30000, [] {
        for (QWidget* pWidget : QApplication::topLevelWidgets())
            if (auto* pDlg = dynamic_cast<CSelectBookDlg*>(pWidget); pDlg && pDlg->IsModalRunning())
                pDlg->EndDialog(IDABORT);
    });
    page.ChooseWordBook();

    EXPECT_EQ(page.m_strType, "分级词汇");
    EXPECT_EQ(page.m_strBook, "入门词汇");
    EXPECT_EQ(page.m_strLesson, "第2课");
    // Three words means the lesson's list replaced the three saved words rather than being merged
    // with them.
    ASSERT_EQ(page.m_CurLearnWords.size(), 3u);
    EXPECT_EQ(page.m_CurLearnWords.at(1).strWord, "three");
    EXPECT_EQ(boxes, std::vector<std::string>{"您还有单词没有学完，是否将未学完的单词合并到一起学习？"});
    // The chosen lesson is written to Korvane.ini in the app folder under the Word section.
    EXPECT_EQ(GetPrivateProfileString("Word", "Lesson", "", app + "Korvane.ini"), "第2课");
}
