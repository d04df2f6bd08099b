/*
 * Tests the dialogs for relearning words, the detail record, the known-words list and the
 * unknown-word settings, both through the HTML table builders alone and through live dialogs over
 * the stores of the word page fixture. The builder tests call BuildRelearnTable,
 * BuildDetailRecordTable or BuildKnewWordTable directly and search the GBK text for exact markup.
 * The dialog tests create and show a dialog, wait for its page to load, then drive it with
 * WM_HTML_COMMAND strings or element clicks. They then check the known-word store, the per-day
 * list, the learning records and the page's current learning words. Before each test,
 * RelearnDialogTest fixes the clock, makes apple known with a learning result and saves bread.
 */
#include "words/records/relearnword.h"
#include "words/records/showknewworddlg.h"
#include "words/records/unknewwordsetdlg.h"
#include "words/records/worddetailrecorddlg.h"
#include "words/records/wordlisttable.h"
#include "words/records/wordrelearndlg.h"

#include "platform/gbk.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/words/records/recorddialogs.h"
#include "words/mainpage/wordmessages.h"
#include "words/records/recordtesting.h"

#include <gtest/gtest.h>

namespace {

constexpr COLORREF kButton = 0x50B4FF;  // #ffb450 on screen
constexpr COLORREF kPage = 0xE1F0FF;    // #fff0e1

// Every brief carries the same explanation; strLearnTime stays empty unless given.
WordBrief Brief(const std::string& strWord, const std::string& strLearnTime = "")
{
    WordBrief brief;
    brief.strWord = strWord;
    brief.strExplain = "n. 释义";
    brief.strLearnTime = strLearnTime;
    return brief;
}

// strCommand is taken by value, so a temporary can be passed while its address travels in WPARAM
// for the length of the synchronous call.
LRESULT Command(Window& wnd, std::string strCommand)
{
    return wnd.SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), 0);
}

// A failed ASSERT returns only from this void template, so the caller carries on, although the
// test is still marked failed.
template <class Dlg>
void OpenAndWait(Dlg& dlg)
{
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    ASSERT_TRUE(WaitUntil([&] { return dlg.IsPageLoaded(); }));
}

// Word tables: rows alternate, speak their word, and carry no outside markup.
TEST(RelearnTable, RowsAlternateAndEscapeOutsideText)
{
    // The two words give rows on the two alternating backgrounds, the first on #FFF and the second
    // on kPage; a<b> checks escaping both in the cell text (&lt;) and in the row id (%3C).
    WordBriefMap words = {{1, Brief("a<b>")}, {2, Brief("it's")}};
    words[1].strPhonetic = "aepl";
    const std::string html = Utf16ToGbk(BuildRelearnTable(words, kButton, kPage));
    // The table must start at offset 0 with the header row in the button colour.
    EXPECT_EQ(html.find("<table width=100% border=0 cellspacing=1 cellpadding=1><tr style=\"background:#ffb450\">"), 0u);
    EXPECT_NE(html.find("<tr style=\"background:#FFF\" id=\"Speech:a%3Cb%3E\" onMouseOver=\"this.style.background='#ffb450';"),
              std::string::npos)
        << html;
    EXPECT_NE(html.find("<td class=\"td_Word\">a&lt;b&gt;</td>"), std::string::npos);
    EXPECT_NE(html.find("<tr style=\"background:#fff0e1\" id=\"Speech:it%27s\""), std::string::npos);
    EXPECT_NE(html.find("<button id=\"ReLearn:2\" title=\"重学这个单词\""), std::string::npos);
    EXPECT_NE(html.find("<button id=\"IKnew:2\" title=\"已经学会这个单词了\""), std::string::npos);
    EXPECT_NE(html.find("[<span class=\"Pronunciation\">"), std::string::npos);
    // Only the first word has a phonetic.
    EXPECT_EQ(str::Split(html, "class=\"Pronunciation\"").size(), 2u);
    // Colours of style attributes stand unquoted.
    EXPECT_EQ(html.find("style=\"background='"), std::string::npos);
    // 13 is the length of Click_Speech:, so the word begins there, and %27 turns back into the
    // apostrophe.
    EXPECT_EQ(WordFromCommand("Click_Speech:it%27s", 13), "it's");
}

// The relearning dialog over the stores of a word page.
class RelearnDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Fixes the clock so that the day read by DayLists is the day on which apple became known.
        m_fixture.m_clock.Set(2024, 3, 10, 9, 0, 0);
        m_fixture.m_knew.AddWord("apple", "", "n. 苹果", "");
        // Gives apple a record for step 0, so the relearn can be seen to reset it.
        m_fixture.m_records.SetLearnResult("apple", 0, "P", 3);
        m_fixture.m_savedWords = MakeWords({"bread"});
    }

    // True when the word is in the store's list for the fixed day, the list behind the chart of
    // known words per day.
    bool DayLists(const char* pWord)
    {
        WordBriefMap day;
        m_fixture.m_knew.LoadDayWords("2024-03-10", day, false);
        for (const auto& [n, record] : day)
            if (record.strWord == pWord)
                return true;
        return false;
    }

    ScopedBuiltSkin m_skin;
    WordPageFixture m_fixture;
};

TEST_F(RelearnDialogTest, RelearnTwiceAddsTheWordOnceAndLeavesTheDayChart)
{
    SpyWordMainPage& page = m_fixture.Start();
    CWordRelearnDlg dlg(m_fixture.Context());
    // An error word: handed over without the time it became known.
    dlg.m_words = {{1, Brief("Apple")}};
    dlg.m_pWordMainPage = &page;
    OpenAndWait(dlg);
    EXPECT_EQ(dlg.GetWindowText(), "重学单词");
    EXPECT_NE(ElementHtml(dlg.Html(), "WordList").find("ReLearn:1"), std::string::npos);
    // The dialog holds Apple with a capital letter while the store holds apple, so the relearn
    // below must match them without regard to case.
    ASSERT_TRUE(DayLists("apple"));

    // The first relearn goes through the page's own click handler; the repeated command, spelt
    // Relearn, checks that a second relearn adds nothing more to m_CurLearnWords.
    ClickElement(dlg.Html(), "ReLearn:1");
    ASSERT_TRUE(WaitUntil([&] { return !m_fixture.m_knew.IsKnown("apple"); }));
    Command(dlg, "Click_Relearn:1");
    EXPECT_FALSE(DayLists("apple")) << "the chart of known words per day must not count it";
    WordResultRecord record;
    m_fixture.m_records.GetWordResults("apple", record);
    // Relearning resets the R counter of step 0 to 0.
    EXPECT_EQ(record.GetCounter(0).R, 0);
    int nApples = 0;
    for (const auto& [n, word] : page.m_CurLearnWords)
        nApples += str::EqualsNoCase(word.strWord, "apple") ? 1 : 0;
    EXPECT_EQ(nApples, 1);
    EXPECT_TRUE(SaveScreen(dlg, "word-relearn.png"));
}

TEST_F(RelearnDialogTest, WithoutWordPageAndOnAnEmptyList)
{
    {
        CWordRelearnDlg dlg(m_fixture.Context());
        dlg.m_words = {{1, Brief("apple", "2024-03-10 09:00:00")}};
        OpenAndWait(dlg);
        // With no word page set, ReLearn still takes apple out of the known store.
        Command(dlg, "Click_ReLearn:1");
        EXPECT_FALSE(m_fixture.m_knew.IsKnown("apple"));
    }
    m_fixture.m_knew.AddWord("cheese", "", "n. 奶酪", "");
    CWordRelearnDlg empty(m_fixture.Context());
    OpenAndWait(empty);
    // OK on a dialog with no words changes no store, so cheese stays known.
    empty.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK);
    EXPECT_TRUE(m_fixture.m_knew.IsKnown("cheese"));
}

TEST_F(RelearnDialogTest, IKnewTellsTheOwner)
{
    // A bare window that records the word of each WM_WORD_RELEARNED message, whose WPARAM points
    // to the WordBrief.
    struct Owner : Window {
        Owner()
        {
            OnMessage(WM_WORD_RELEARNED, [this](WPARAM w, LPARAM) -> LRESULT {
                known.push_back(reinterpret_cast<const WordBrief*>(w)->strWord);
                return 0;
            });
        }
        std::vector<std::string> known;
    } owner;
    CWordRelearnDlg dlg(m_fixture.Context(), &owner);
    dlg.m_words = {{1, Brief("apple")}, {2, Brief("bread")}};
    OpenAndWait(dlg);
    Command(dlg, "Click_IKnew:2");
    // Number 9 matches no word, so the owner hears nothing more.
    Command(dlg, "Click_IKnew:9");
    EXPECT_EQ(owner.known, std::vector<std::string>{"bread"});
    EXPECT_TRUE(m_fixture.m_knew.IsKnown("apple")) << "the stores are left alone";
}

// The detail record dialog: the record cells of each step and test.
TEST(WordDetailTable, RecordCells)
{
    struct Row {
        const char* pName;
        int nType;
        ResultCounter counter;
        const char* pCells;
    };
    // nType 0 is a learning step and 10 a test: the same K counter colours the first cell green in
    // one and red in the other, while the error count goes into the second cell.
    const Row rows[] = {
        {"learning declared known is a pass", 0, {2, 0, 0, "K"},
         "<td style=\"width:8px;background:#0F0;font-size:12px\">2</td><td style=\"width:8px\"></td>"},
        {"test declared known is not", 10, {2, 0, 0, "K"},
         "<td style=\"width:8px;background:#F00;font-size:12px\">2</td><td style=\"width:8px\"></td>"},
        {"errors in red", 3, {0, 4, 0, "E"},
         "<td style=\"width:8px\"></td><td style=\"width:8px;background:#F00;font-size:12px\">4</td>"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pName);
        WordRounds rounds;
        rounds.strWord = "apple";
        // counters is indexed by the step or test type.
        rounds.counters[row.nType] = row.counter;
        const std::string html = Utf16ToGbk(BuildDetailRecordTable({{1, MakeWord("apple")}}, {{"apple", rounds}},
                                                                  nullptr, kButton, kPage));
        EXPECT_NE(html.find(row.pCells), std::string::npos) << html;
        // Eight steps of two cells each, then the known cell.
        EXPECT_EQ(str::Split(html, "<td style=\"width:8px").size(), 17u);
    }
    const std::string known = Utf16ToGbk(BuildDetailRecordTable(
        {{1, MakeWord("apple")}}, {}, [](const std::string&) { return true; }, kButton, kPage));
    EXPECT_NE(known.find("<img src=\"Right.gif\""), std::string::npos);
    EXPECT_NE(known.find("<td class=\"td_LearnTitle\" colspan=2>认知</td>"), std::string::npos);
}

TEST_F(RelearnDialogTest, WordDetailRelearnsLikeTheRelearningDialogAndMarksKnown)
{
    m_fixture.m_savedWords = MakeWords({"apple", "bread"});
    SpyWordMainPage& page = m_fixture.Start();
    CWordDetailRecordDlg dlg;
    dlg.m_pWordMainPage = &page;
    OpenAndWait(dlg);
    EXPECT_EQ(dlg.GetWindowText(), "详细学习记录");
    ASSERT_EQ(dlg.Words().size(), 2u);
    EXPECT_NE(ElementHtml(dlg.Html(), "WordList").find("Right.gif"), std::string::npos);
    EXPECT_TRUE(SaveScreen(dlg, "word-detail-record.png"));

    // Relearning here removes apple from the store and the day list and redraws its row without
    // the known image.
    Command(dlg, "Click_Relearn:1");
    EXPECT_FALSE(m_fixture.m_knew.IsKnown("apple"));
    EXPECT_FALSE(DayLists("apple"));
    EXPECT_EQ(ElementHtml(dlg.Html(), "WordList").find("Right.gif"), std::string::npos) << "the table follows";

    Command(dlg, "Click_IKnew:2");
    EXPECT_TRUE(m_fixture.m_knew.IsKnown("bread"));
    EXPECT_NE(ElementHtml(dlg.Html(), "WordList").find("Right.gif"), std::string::npos);

    // IKnew marked bread in the store while the dialog was open, yet after OK bread is unknown
    // again and the page holds two current learning words.
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK);
    EXPECT_FALSE(m_fixture.m_knew.IsKnown("bread"));
    EXPECT_EQ(page.m_CurLearnWords.size(), 2u);
}

// The known-words list.
TEST(KnownWordsListTable, EmptyMapAndMissingPhonetic)
{
    const std::string empty = Utf16ToGbk(BuildKnewWordTable({}, 0x419EFF, kButton));
    // Split on <tr gives two pieces for one row, the header row.
    EXPECT_EQ(str::Split(empty, "<tr").size(), 2u) << "the header row only";
    EXPECT_NE(empty.find("<td class=\"td_Command32\">选项</td>"), std::string::npos);
    const std::string one = Utf16ToGbk(BuildKnewWordTable({{1, MakeWord("apple")}}, 0x419EFF, kButton));
    // apple was made without a phonetic, so its pronunciation cell is empty; the buttons in this
    // list are keyed by the word, not by its number.
    EXPECT_NE(one.find("<td class=\"td_Pronunciation\"></td>"), std::string::npos);
    EXPECT_NE(one.find("<button id=\"ReLearn:apple\""), std::string::npos);
}

TEST_F(RelearnDialogTest, KnownWordsListRelearnsByWord)
{
    CShowKnewWordDlg dlg(m_fixture.Context());
    dlg.m_words = {{1, MakeWord("apple", "n. 苹果", "aepl")}, {2, MakeWord("bread", "n. 面包")}};
    OpenAndWait(dlg);
    EXPECT_EQ(dlg.GetWindowText(), "查看已掌握的单词");
    EXPECT_TRUE(SaveScreen(dlg, "known-words-list.png"));
    // Rows are keyed by the word, so the command carries apple itself.
    Command(dlg, "Click_ReLearn:apple");
    EXPECT_FALSE(m_fixture.m_knew.IsKnown("apple"));
    EXPECT_FALSE(DayLists("apple"));
    EXPECT_NE(ElementHtml(dlg.Html(), "WordList").find("apple"), std::string::npos) << "the table is not rebuilt";
}

// The unknown-word settings.
TEST(UnknownWordSet, OkStoresLeadingNumbersCancelNothing)
{
    WordPageFixture fixture;
    // The ini lives in the fixture's app folder and does not exist until OK writes it.
    const std::string ini = fixture.m_app.App() + "Korvane.ini";
    {
        CUnknewWordSetDlg dlg(ini);
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        // With no ini, the fields show their defaults, 3 and 8 here.
        EXPECT_EQ(dlg.GetDlgItemText(IDC_UNKNEW_FIRST_LEARN), "3");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_UNKNEW_LISTEN_LEARN), "8");
        {
            ScopedBuiltSkin skin;
            EXPECT_TRUE(SaveScreen(dlg, "unknown-word-settings.png"));
        }
        // Values with trailing letters: 12s is stored as 12 and abc as 0, as the checks after OK
        // show.
        dlg.SetDlgItemText(IDC_UNKNEW_FIRST_LEARN, "12s");
        dlg.SetDlgItemText(IDC_UNKNEW_EXPLAIN_LEARN, "abc");
        dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_CANCEL);
        // Cancel writes nothing, so the file is still absent; the OK sent afterwards stores all
        // four values.
        EXPECT_FALSE(fixture.m_app.Exists("Korvane.ini"));
        dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK);
    }
    struct Row {
        const char* pKey;
        const char* pValue;
    };
    // The fields left untyped are stored with the values they showed.
    for (const Row& row : {Row{"FirstLearn", "12"}, Row{"ExplainLearn", "0"}, Row{"SpellLearn", "8"}, Row{"ListenLearn", "8"}})
        EXPECT_EQ(GetPrivateProfileString("UnknewWord", row.pKey, "-", 260, ini), row.pValue) << row.pKey;
}

}  // namespace
