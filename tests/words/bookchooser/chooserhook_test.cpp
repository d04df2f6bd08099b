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

TEST(SelectBookHook, WordPageTakesTheLessonChosenOnOK)
{
    WordPageFixture fixture;
    // One installed book of two lessons; the page learns three words of neither.
    const std::string app = fixture.m_app.App();
    CreateFolders(app + "Word/分级词汇");
    ASSERT_TRUE(WriteFileAtomic(app + "Word/WordList.xml",
                                "<List><Type Name=\"" + ScrambleText("分级词汇", CatalogueKey(0)) + "\"><Book T=\"\" N=\"" +
                                    ScrambleText("入门词汇", CatalogueKey(1)) + "\"/></Type></List>"));
    CCreateWordLesson writer;
    writer.SetLessonNames({"第1课", "第2课"});
    writer.SetLessons({{"第1课", MakeWords({"one", "two"})}, {"第2课", MakeWords({"three", "four", "five"})}});
    ASSERT_TRUE(writer.Save(app + "Word/分级词汇/入门词汇.wls"));
    fixture.m_savedWords = MakeWords({"old1", "old2", "old3"});
    // Learning of the old words has begun, so the learner is asked about the rest.
    fixture.m_records.SetLearnResult("old2", 0, "P", 4);
    CWordMainPage& page = fixture.Start();

    std::vector<std::string> boxes;
    ScopedMessageBoxAnswerer answerer([&](const MessageBoxRequest& request) {
        boxes.push_back(request.strText);
        return IDNO;  // the unlearnt words are not merged
    });
    // The chooser is modal: once its tree is restored, choose the second lesson and OK.
    QTimer driver;
    driver.setInterval(20);
    QObject::connect(&driver, &QTimer::timeout, [&] {
        for (QWidget* pWidget : QApplication::topLevelWidgets()) {
            auto* pDlg = dynamic_cast<CSelectBookDlg*>(pWidget);
            if (!pDlg || !pDlg->IsModalRunning() || pDlg->LessonPage()->PartSizeEdit()->text().isEmpty())
                continue;
            driver.stop();
            pDlg->LessonPage()->GetTree()->SelectItemByPath("分级词汇", "入门词汇", "第2课");
            pDlg->SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
        }
    });
    driver.start();
    QTimer::singleShot(30000, [] {
        for (QWidget* pWidget : QApplication::topLevelWidgets())
            if (auto* pDlg = dynamic_cast<CSelectBookDlg*>(pWidget); pDlg && pDlg->IsModalRunning())
                pDlg->EndDialog(IDABORT);
    });
    page.ChooseWordBook();

    EXPECT_EQ(page.m_strType, "分级词汇");
    EXPECT_EQ(page.m_strBook, "入门词汇");
    EXPECT_EQ(page.m_strLesson, "第2课");
    ASSERT_EQ(page.m_CurLearnWords.size(), 3u);
    EXPECT_EQ(page.m_CurLearnWords.at(1).strWord, "three");
    EXPECT_EQ(boxes, std::vector<std::string>{"您还有单词没有学完，是否将未学完的单词合并到一起学习？"});
    EXPECT_EQ(GetPrivateProfileString("Word", "Lesson", "", app + "Korvane.ini"), "第2课");
}

// The merge question is about words left half learnt: it is not asked while none of the
// current words was ever learned (a fresh install's first lesson) nor when all are known.
TEST(SelectBookHook, MergeQuestionOnlyOnceLearningHasBegun)
{
    struct Row {
        const char* pName;
        const char* pRecorded;  // a word with a learning record
        const char* pKnown;     // a known word
        bool bAllKnown;
        bool bAsked;
    };
    const Row rows[] = {
        {"nothing learned", nullptr, nullptr, false, false},
        {"one word tried", "old2", nullptr, false, true},
        {"one word known", nullptr, "OLD3", false, true},
        {"every word known", nullptr, nullptr, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pName);
        WordPageFixture fixture;
        fixture.m_savedWords = MakeWords({"old1", "old2", "old3"});
        if (row.pRecorded)
            fixture.m_records.SetLearnResult(row.pRecorded, 0, "E", 3);
        if (row.pKnown)
            fixture.m_knew.AddWord(row.pKnown, "", "n. 解释", "");
        if (row.bAllKnown)
            for (const char* pWord : {"old1", "old2", "old3"})
                fixture.m_knew.AddWord(pWord, "", "n. 解释", "");
        CWordMainPage& page = fixture.Start();
        page.Hooks().chooseWordBook = [](CWordMainPage&, ChosenWordBook& chosen) {
            chosen.words = MakeWords({"new1", "new2"});
            chosen.strType = "Basic";
            chosen.strBook = "入门词汇";
            chosen.strLesson = "第2课";
            return IDOK;
        };
        std::vector<std::string> boxes;
        ScopedMessageBoxAnswerer answerer([&](const MessageBoxRequest& request) {
            boxes.push_back(request.strText);
            return IDYES;
        });
        page.ChooseWordBook();
        EXPECT_EQ(boxes.size(), row.bAsked ? 1u : 0u);
        // Merged on Yes: the old words not known come first; otherwise the new ones alone.
        std::string words;
        for (const auto& [key, info] : page.m_CurLearnWords)
            words += info.strWord + " ";
        EXPECT_EQ(words, !row.bAsked ? "new1 new2 "
                         : row.pKnown ? "old1 old2 new1 new2 "
                                      : "old1 old2 old3 new1 new2 ");
        EXPECT_EQ(page.m_strLesson, "第2课");
    }
}
