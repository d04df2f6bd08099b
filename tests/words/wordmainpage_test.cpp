/*
 * Tests the word main page through WordPageFixture, which keeps the page, a main window that
 * records the messages sent to it, the known words, learn records and the saved current-word list.
 * The page holds 13 sub pages, built from the kWordSubPages templates, next to a five-folder
 * navigation bar. Commands switch the shown sub page and move the bar selection. Settings come
 * from Korvane.ini and word books from Word/<type>/<book>.wls. Hooks and ScopedMessageBoxAnswerer
 * stand in for the book chooser, the recitation and message boxes, so each test can script their
 * results.
 */
#include "words/mainpage/wordmainpage.h"

#include "common/lessons/createwordlesson.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "uikit/navigation/outlookbarctrl.h"
#include "words/mainpage/wordmessages.h"
#include "words/steps/wordsteps.h"
#include "words/steps/wordrandom.h"
#include "words/wordpagetesting.h"

#include <gtest/gtest.h>

namespace {

class WordMainPageTest : public ::testing::Test {
protected:
    // This reference is valid only while the fixture holds a page, that is, after
    // m_fixture.Start() and before m_pPage is reset.
    SpyWordMainPage& Page() { return *m_fixture.m_pPage; }
    // The page reads its Word section (Type, Book, Lesson, Part, DayLearnCount) from this file
    // when it starts.
    std::string Ini() const { return m_fixture.m_app.App() + "Korvane.ini"; }
    // Returns the bar selection as a (folder, item) pair.
    std::pair<int, int> BarSelection() { return {Page().GetBar()->GetSelFolder(), Page().GetBar()->GetSelItem()}; }

    // A word book "Word/<type>/<book>.wls" with the given lessons.
    void WriteBook(const std::string& strType, const std::string& strBook, const WordBookLessonMap& lessons)
    {
        CCreateWordLesson writer;
        StringList names;
        // Lesson names follow the map's iteration order, which is therefore the lesson order saved
        // in the book.
        for (const auto& [name, words] : lessons)
            names.push_back(name);
        writer.SetLessonNames(names);
        writer.SetLessons(lessons);
        // The folder has to exist before Save writes into it; a failed ASSERT ends only this
        // helper, and the calling test goes on.
        ASSERT_TRUE(CreateFolders(m_fixture.m_app.App() + "Word/" + strType));
        ASSERT_TRUE(writer.Save(m_fixture.m_app.App() + "Word/" + strType + "/" + strBook + ".wls"));
    }

    WordPageFixture m_fixture;
};

TEST_F(WordMainPageTest, ThirteenSubPagesCreatedHiddenInOrder)
{
    // Start creates the page, along with all of its sub pages.
    m_fixture.Start();
    ASSERT_EQ(Page().GetSubPageCount(), 13);
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        // Sub page i must come from template i, because commands and messages address the pages by
        // this index.
        EXPECT_EQ(Page().GetSubPage(i)->Template().nID, kWordSubPages[static_cast<std::size_t>(i)].nTemplateId);
        EXPECT_FALSE(Page().GetSubPage(i)->isVisible());
    }
    // No sub page is current until the first activation.
    EXPECT_EQ(Page().GetCurIndex(), -1);
    EXPECT_EQ(BarSelection(), std::make_pair(0, 0));
    // Five folders, their items with the keys the page handles.
    const auto& items = Page().GetBar()->Items();
    ASSERT_EQ(items.size(), 5u);
    // Items are indexed by folder and then by item within that folder.
    EXPECT_EQ(items.at(3).at(2).strKey, "Examine2");
    EXPECT_EQ(items.at(4).at(0).strKey, "RectieWord");
    EXPECT_EQ(items.at(0).at(1).strBadge, "You.png");
}

TEST_F(WordMainPageTest, EverySubPageIsBuiltFromItsOwnTemplate)
{
    QWidget parent;
    for (int i = 0; i < kWordSubPageCount; ++i) {
        SCOPED_TRACE(i);
        // ConstructWordSubPage returns a new page, which unique_ptr frees here; an index one past
        // the end gives nullptr.
        std::unique_ptr<CPropertyPageEx2> pPage(ConstructWordSubPage(i, &parent));
        ASSERT_TRUE(pPage);
        EXPECT_EQ(pPage->Template().nID, kWordSubPages[static_cast<std::size_t>(i)].nTemplateId);
    }
    EXPECT_EQ(ConstructWordSubPage(kWordSubPageCount, &parent), nullptr);
}

TEST_F(WordMainPageTest, SwitchingShowsOnePageAndTellsBoth)
{
    m_fixture.Start();
    // Activating the main page shows sub page 0 in the area to the right of the bar.
    Page().SendMessage(WM_PAGE_ACTIVATE, 0, 0);
    EXPECT_EQ(Page().GetCurIndex(), 0);
    EXPECT_TRUE(Page().Spy(0)->isVisible());
    EXPECT_EQ(Page().GetSubPage(0)->geometry(), Page().GetSubPageRect());
    EXPECT_EQ(Page().GetSubPageRect().left(), 160);

    // The learning status is reloaded on every click; other pages are not.
    m_fixture.Command("LearnStatus");
    // The count of two is the first activation plus the reactivation caused by the LearnStatus
    // click.
    EXPECT_EQ(Page().Spy(0)->Count(WM_PAGE_ACTIVATE), 2);
    EXPECT_EQ(Page().Spy(0)->Count(WM_PAGE_DEACTIVATE), 0);
    // Any leftover pending times and a nonzero current key should be reset when the status page is
    // left.
    Page().PendingWordTimes["apple"] = "2024-03-10 12:00:00";
    Page().m_nCurKey = 5;
    m_fixture.Command("ListenLearn");
    // Command keys ignore case, and the page that is already shown is not activated a second time.
    m_fixture.Command("listenlearn");
    EXPECT_EQ(Page().Spy(6)->Count(WM_PAGE_ACTIVATE), 1);
    EXPECT_EQ(Page().Spy(0)->Count(WM_PAGE_DEACTIVATE), 1);
    EXPECT_FALSE(Page().Spy(0)->isVisible());
    EXPECT_TRUE(Page().PendingWordTimes.empty());
    // Leaving the page cleared the pending times and set the current key back to 1.
    EXPECT_EQ(Page().m_nCurKey, 1);
    EXPECT_EQ(BarSelection(), std::make_pair(1, 3));

    // Another examination kind keeps the page shown and tells it the new kind.
    m_fixture.Command("Examine0");
    m_fixture.Command("Examine2");
    const SpySubPage* pExamine = Page().Spy(10);
    // The first activation carries kind 0 in lParam; the change to Examine2 sends a second
    // activation with wParam 1 and the new kind 2 in lParam.
    ASSERT_EQ(pExamine->m_messages.size(), 2u);
    EXPECT_EQ(pExamine->m_messages[0].lParam, 0);
    EXPECT_EQ(pExamine->m_messages[1].msg, WM_PAGE_ACTIVATE);
    EXPECT_EQ(pExamine->m_messages[1].wParam, 1u);
    EXPECT_EQ(pExamine->m_messages[1].lParam, 2);
    EXPECT_EQ(Page().GetCurSubMode(), 2);
    EXPECT_EQ(BarSelection(), std::make_pair(3, 2));
    // Every switch hid the word pop-up: status, status again, listening, two examinations.
    EXPECT_EQ(m_fixture.m_main.Count(WM_HIDE_WORD_POPUP), 5);

    // Out of range and before creation: nothing.
    Page().SwitchSubPage(13, 0);
    Page().SwitchSubPage(-1, 0);
    EXPECT_EQ(Page().GetCurIndex(), 10);
}

TEST_F(WordMainPageTest, CommandsReachTheirSubPages)
{
    m_fixture.Start();
    struct Row {
        const char* pCommand;
        int nIndex;
        int nSubMode;
        std::pair<int, int> bar;  // (-1, -1): unchanged from (0, 0)
    };
    const Row rows[] = {
        {"WordReview", 1, 0, {-1, -1}},    {"WordAllRecord", 2, 0, {-1, -1}}, {"FirstLearn", 3, 0, {1, 0}},
        {"EXPLAINLEARN", 4, 0, {1, 1}},    {"SpellLearn", 5, 0, {1, 2}},      {"TypeWord", 7, 0, {-1, -1}},
        {"FillLetter", 8, 0, {-1, -1}},    {"LinkWord", 9, 0, {-1, -1}},      {"Examine3", 10, 3, {3, 3}},
        {"ExportMp3", 11, 0, {-1, -1}},    {"PrintWord", 12, 0, {-1, -1}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pCommand);
        // The bar is reset before each row, so rows that leave it alone can be checked against (0,
        // 0).
        Page().GetBar()->SetSelection(0, 0);
        m_fixture.Command(row.pCommand);
        EXPECT_EQ(Page().GetCurIndex(), row.nIndex);
        EXPECT_EQ(Page().GetCurSubMode(), row.nSubMode);
        EXPECT_EQ(BarSelection(), row.bar.first < 0 ? std::make_pair(0, 0) : row.bar);
    }
    // An unknown command leaves the last page (12, PrintWord) shown.
    m_fixture.Command("NoSuchPage");
    EXPECT_EQ(Page().GetCurIndex(), 12);
}

TEST_F(WordMainPageTest, SettingsAreReadAndAMissingBookFallsBackToTheDefault)
{
    // This is the default book and lesson that the page falls back to.
    WriteBook("分级词汇", "入门词汇", {{"第1课", MakeWords({"one", "two"})}, {"第2课", MakeWords({"three"})}});
    WriteBook("Extra", "Mine", {{"L1", MakeWords({"alpha"})}});

    struct Row {
        const char* pType;
        const char* pBook;
        const char* pLesson;
        const char* pExpectBook;
        const char* pExpectLesson;
        int nExpectPart;
    };
    const Row rows[] = {
        {"Extra", "Mine", "L1", "Mine", "L1", 2},
        {"分级词汇", "入门词汇", "第2课", "入门词汇", "第2课", 2},
        {"Extra", "Gone", "L1", "入门词汇", "第1课", 0},       // the book was removed
        {"Extra", "Mine", "L9", "入门词汇", "第1课", 0},       // the lesson was removed
        {"../..", "Mine", "L1", "入门词汇", "第1课", 0},       // never a path out of Word
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pLesson);
        // Each row rewrites the settings before Start, so the recreated page reads them fresh.
        WritePrivateProfileString("Word", "Type", row.pType, Ini());
        WritePrivateProfileString("Word", "Book", row.pBook, Ini());
        WritePrivateProfileString("Word", "Lesson", row.pLesson, Ini());
        WritePrivateProfileString("Word", "Part", "2", Ini());
        WritePrivateProfileString("Word", "DayLearnCount", "15", Ini());
        m_fixture.Start();
        EXPECT_EQ(Page().m_strBook, row.pExpectBook);
        EXPECT_EQ(Page().m_strLesson, row.pExpectLesson);
        // When the book and lesson are found, Part 2 is kept; a fallback resets it to 0.
        // DayLearnCount is read in both cases.
        EXPECT_EQ(Page().m_nPart, row.nExpectPart);
        EXPECT_EQ(Page().m_nDayLearnCount, 15);
    }
}

TEST_F(WordMainPageTest, CurrentWordsComeBackAndFallBackToTheDefaultLesson)
{
    WriteBook("分级词汇", "入门词汇", {{"第1课", MakeWords({"one", "two", "three"})}});
    // Because "two" is known, the default lesson loses it; the words are renumbered from 1, so key
    // 2 holds "three".
    m_fixture.m_knew.AddWord("two", "", "n. 二", "");

    // An empty or unreadable list: the default lesson without the known words.
    m_fixture.Start();
    ASSERT_EQ(Page().m_CurLearnWords.size(), 2u);
    EXPECT_EQ(Page().m_CurLearnWords.at(2).strWord, "three");

    // The list is saved when the page goes and read at the next start.
    AddWordToCurrentList(Page(), "four", "", "n. 四");
    // Destroying the page saves the current list once, with its three words.
    m_fixture.m_pPage.reset();
    EXPECT_EQ(m_fixture.m_nSaves, 1);
    ASSERT_EQ(m_fixture.m_savedWords.size(), 3u);
    m_fixture.Start();
    EXPECT_EQ(Page().m_CurLearnWords.at(3).strWord, "four");

    // A page that was never created saves nothing over the list.
    m_fixture.m_pPage.reset();
    const int nSaves = m_fixture.m_nSaves;
    { SpyWordMainPage unused(&m_fixture.m_main, m_fixture.Context(), false); }
    EXPECT_EQ(m_fixture.m_nSaves, nSaves);
}

TEST_F(WordMainPageTest, ChoicePoolFromTheWordsOrTheBook)
{
    WriteBook("分级词汇", "入门词汇", {{"第1课", MakeWords({"b1", "b2", "b3", "b4", "b5"})}});
    // At Start these saved words become the current list.
    m_fixture.m_savedWords = MakeWords({"w1", "w2", "w3"});
    m_fixture.Start();
    // Three words are too few: the book's first words fill the pool.
    Page().RefreshChoicePool();
    ASSERT_EQ(Page().ChoicePool.size(), 5u);
    EXPECT_EQ(Page().ChoicePool.at(1).strWord, "b1");
    // A pool of four or more is kept while the words stay few.
    Page().ChoicePool = MakeWords({"p1", "p2", "p3", "p4"});
    Page().RefreshChoicePool();
    EXPECT_EQ(Page().ChoicePool.at(1).strWord, "p1");
    // Four words become the pool.
    AddWordToCurrentList(Page(), "w4", "", "n. 四");
    Page().RefreshChoicePool();
    ASSERT_EQ(Page().ChoicePool.size(), 4u);
    EXPECT_EQ(Page().ChoicePool.at(4).strWord, "w4");
}

TEST_F(WordMainPageTest, EmptyBookShelfLeavesThePoolAsItWas)
{
    // Without a word book, there is nothing to fill the pool from, so the single-word pool stays.
    m_fixture.m_savedWords = MakeWords({"w1"});
    m_fixture.Start();
    Page().ChoicePool = MakeWords({"p1"});
    Page().RefreshChoicePool();
    ASSERT_EQ(Page().ChoicePool.size(), 1u);
    EXPECT_EQ(Page().ChoicePool.at(1).strWord, "p1");
}

TEST_F(WordMainPageTest, MergeKeepsUnknownWordsOnceAndDropsBrokenOnes)
{
    m_fixture.m_knew.AddWord("known", "", "n. 已知", "");
    m_fixture.Start();
    WordInfoMap oldWords = MakeWords({"Apple", "known", "pear"});
    oldWords[3].strExplain = "  ";
    WordInfoMap newWords = MakeWords({"apple", "plum", "   ", "KNOWN", "fig"});
    // Working through it: Apple stays, and apple is dropped as a duplicate by case. The known
    // word, and KNOWN by case, are dropped. Pear is dropped for its blank explanation, and the
    // blank word too. The three words left are renumbered 1 to 3, old words first.
    const WordInfoMap merged = Page().MergeUnlearntWords(oldWords, newWords);
    std::string list;
    for (const auto& [key, info] : merged)
        list += std::to_string(key) + ":" + info.strWord + " ";
    EXPECT_EQ(list, "1:Apple 2:plum 3:fig ");

    // An empty map counts as all known.
    EXPECT_TRUE(Page().AreAllWordsKnown({}));
    EXPECT_TRUE(Page().AreAllWordsKnown(MakeWords({"KNOWN"})));
    EXPECT_FALSE(Page().AreAllWordsKnown(MakeWords({"known", "pear"})));
}

TEST_F(WordMainPageTest, ChoosingABookTakesItsWordsAndAsksToMerge)
{
    m_fixture.m_savedWords = MakeWords({"old1", "old2"});
    // The old words are being learnt: one has an answer in the records.
    m_fixture.m_records.SetLearnResult("old1", 0, "E", 3);
    m_fixture.Start();
    Page().m_strBook = "OldBook";
    int nChooserRuns = 0;
    int nResult = IDOK;
    ChosenWordBook offer;
    offer.strType = "T";
    offer.strBook = "NewBook";
    offer.strLesson = "L2";
    offer.nPart = 1;
    offer.nDayLearnCount = 10;
    // The hook takes the place of the chooser dialog: it hands back the offer and the scripted
    // result.
    Page().Hooks().chooseWordBook = [&](CWordMainPage&, ChosenWordBook& chosen) {
        ++nChooserRuns;
        chosen = offer;
        return nResult;
    };
    std::vector<std::string> questions;
    int nAnswer = IDNO;
    // Each message box is recorded by its text and answered with nAnswer.
    ScopedMessageBoxAnswerer answerer([&](const MessageBoxRequest& request) {
        questions.push_back(request.strText);
        return nAnswer;
    });

    // Cancelled: nothing changes, no page is shown.
    nResult = IDCANCEL;
    offer.words = MakeWords({"new1"});
    // A cancelled choice returns before any state or page changes.
    m_fixture.Command("Click_SelectBook");
    EXPECT_EQ(Page().m_strBook, "OldBook");
    EXPECT_EQ(Page().GetCurIndex(), -1);

    // The same words again: no question, no change, but the status page shows.
    nResult = IDOK;
    offer.words = Page().m_CurLearnWords;
    // Words that equal the current list raise no merge question.
    Page().ChooseWordBook();
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(Page().m_strBook, "OldBook");
    EXPECT_EQ(Page().GetCurIndex(), 0);

    // New words while old ones are unlearnt: asked; No drops the old words.
    offer.words = MakeWords({"new1", "new2"});
    Page().ChooseWordBook();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(Page().m_CurLearnWords.size(), 2u);
    EXPECT_EQ(Page().m_CurLearnWords.at(1).strWord, "new1");
    EXPECT_EQ(Page().m_strBook, "NewBook");
    EXPECT_EQ(Page().m_strLesson, "L2");
    EXPECT_EQ(Page().m_nPart, 1);
    EXPECT_EQ(Page().m_nDayLearnCount, 10);

    // Yes merges the unlearnt words in front of the chosen ones.
    m_fixture.m_records.SetLearnResult("new2", 0, "P", 3);
    nAnswer = IDYES;
    offer.words = MakeWords({"new3"});
    Page().ChooseWordBook();
    ASSERT_EQ(Page().m_CurLearnWords.size(), 3u);
    // After the merge, the chosen word is last, behind the unlearnt words.
    EXPECT_EQ(Page().m_CurLearnWords.at(3).strWord, "new3");

    // An empty choice changes nothing, but the pool is refreshed and the status shown.
    offer.words.clear();
    offer.strBook = "Other";
    // Moving to page 1 first makes the return to the status page visible.
    m_fixture.Command("WordReview");
    Page().ChooseWordBook();
    EXPECT_EQ(Page().m_strBook, "NewBook");
    EXPECT_EQ(Page().GetCurIndex(), 0);
    // Five runs: the cancelled command plus four direct calls.
    EXPECT_EQ(nChooserRuns, 5);
}

TEST_F(WordMainPageTest, RecitationTakesTheUnknownWordsOrSaysAllAreKnown)
{
    m_fixture.m_savedWords = MakeWords({"one", "two", "three"});
    m_fixture.m_knew.AddWord("two", "", "n. 二", "");
    m_fixture.Start();
    WordInfoMap recited;
    Page().Hooks().reciteWords = [&](CWordMainPage&, const WordInfoMap& words) { recited = words; };
    std::vector<MessageBoxRequest> boxes;
    ScopedMessageBoxAnswerer answerer([&](const MessageBoxRequest& request) {
        boxes.push_back(request);
        return IDOK;
    });
    // The seed makes the shuffle repeatable; even so, the test checks only that the keys start at
    // 1 and that "two" is left out.
    SeedWordRandom(3);
    // The command returns 0 when it hands words to the hook, and -1 when every word is already
    // known.
    EXPECT_EQ(m_fixture.Command("RectieWord"), 0);
    ASSERT_EQ(recited.size(), 2u);
    EXPECT_EQ(recited.begin()->first, 1);
    EXPECT_NE(recited.at(1).strWord, "two");
    EXPECT_NE(recited.at(2).strWord, "two");
    EXPECT_TRUE(boxes.empty());

    m_fixture.m_knew.AddWord("one", "", "n. 一", "");
    m_fixture.m_knew.AddWord("three", "", "n. 三", "");
    recited.clear();
    EXPECT_EQ(m_fixture.Command("RectieWord"), -1);
    EXPECT_TRUE(recited.empty());
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, "本单元的单词您已经全部掌握了，请重新选择一个单元");
    // The box type must include the information icon.
    EXPECT_EQ(boxes[0].nType & MB_ICONINFORMATION, static_cast<UINT>(MB_ICONINFORMATION));
}

TEST_F(WordMainPageTest, KeysAndBadgeGoThroughTheMainWindow)
{
    m_fixture.Start();
    struct Row {
        UINT nKey;
        BOOL bSwallowed;
    };
    // F1, Return and Escape are swallowed, while a letter key passes through.
    for (const Row& row : {Row{VK_F1, TRUE}, Row{VK_RETURN, TRUE}, Row{VK_ESCAPE, TRUE}, Row{'A', FALSE}}) {
        MSG msg;
        msg.message = WM_KEYDOWN;
        msg.wParam = row.nKey;
        EXPECT_EQ(Page().PreTranslateMessage(&msg), row.bSwallowed) << row.nKey;
    }
    const SentMessage* pHelp = m_fixture.m_main.Last(WM_SKIN_BUTTON);
    ASSERT_NE(pHelp, nullptr);
    // Only F1 reaches the main window, as WM_SKIN_BUTTON with wParam 7; Return and Escape send
    // nothing.
    EXPECT_EQ(pHelp->wParam, 7u);
    EXPECT_EQ(m_fixture.m_main.Count(WM_SKIN_BUTTON), 1);

    // Setting the badge both tells the main window and sets the bar item's dot; 0 clears the dot.
    Page().SetReviewBadge(1);
    EXPECT_EQ(m_fixture.m_main.Last(WM_WORD_BADGE)->wParam, 1u);
    EXPECT_EQ(Page().GetBar()->Items().at(0).at(1).strBadge, "you.png");
    Page().SetReviewBadge(0);
    EXPECT_EQ(m_fixture.m_main.Last(WM_WORD_BADGE)->wParam, 0u);
    EXPECT_EQ(Page().GetBar()->Items().at(0).at(1).strBadge, "");
}

TEST_F(WordMainPageTest, SkinAndDeactivationReachEverySubPage)
{
    m_fixture.Start();
    // Skin changes and deactivation are passed to all 13 sub pages, not only the one shown.
    Page().SendMessage(WM_SKIN_CHANGED, 0, 0);
    Page().SendMessage(WM_PAGE_DEACTIVATE, 0, 0);
    for (int i = 0; i < 13; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Page().Spy(i)->Count(WM_SKIN_CHANGED), 1);
        EXPECT_EQ(Page().Spy(i)->Count(WM_PAGE_DEACTIVATE), 1);
    }
    // This message shows page 0 again after the deactivation.
    Page().SendMessage(WM_SHOW_FIRST_SUBPAGE, 0, 0);
    EXPECT_EQ(Page().GetCurIndex(), 0);
}

}  // namespace
