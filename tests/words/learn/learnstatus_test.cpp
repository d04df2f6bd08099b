/*
 * Tests the learning status counts and page. Plain functions turn word lists and per-word round
 * records into learnt/rest pairs for each chart. The page tests fill the fixture's record,
 * known-word and error stores, start the status sub-page and read the counts and chart slices back
 * from its HTML. Commands go through the fixture's base as the page's buttons would send them, and
 * the main page's hooks stand in for the dialogs they open. The last test drives the
 * forgetting-time dialog and reads what its OK button writes to the settings file.
 */
#include "words/learnstatus/learnstatuspage.h"

#include "platform/profile.h"
#include "resources/words/learn/learndialogs.h"
#include "uikit/skin/skindialog.h"
#include "words/learn/learntesting.h"
#include "words/learnstatus/forgettimesetdlg.h"
#include "words/learnstatus/learnstatuscounts.h"

#include <gtest/gtest.h>

#include <tuple>

namespace {

// Builds result records from (word, type, passes, last state) rows. A word given twice lands in
// one record with a counter for each type, so "five" below has both a type 0 and a type 12
// counter. The two middle counter fields are always zero.
WordRoundsMap Rounds(std::initializer_list<std::tuple<const char*, int, int, const char*>> rows)
{
    WordRoundsMap map;
    for (const auto& [pWord, nType, nR, pS] : rows) {
        WordRounds& record = map[pWord];
        record.strWord = pWord;
        record.counters[nType] = {nR, 0, 0, pS};
    }
    return map;
}

// With LearnTimes 2 a word needs 3 passes: known words and finished words count 3, the
// others their passes in a row.
TEST(LearnStatusCountsTest, LearnAndTestCharts)
{
    const WordInfoMap words = MakeWords({"known", "five", "one", "told", "none"});
    // The type 0 counts for each word: known is caught by isKnown despite its "E", five has 5
    // passes, one has 1, told's "K" counts as finished, and none has no type 0 counter at all.
    const WordRoundsMap results = Rounds({{"known", 0, 0, "E"}, {"five", 0, 5, "P"}, {"one", 0, 1, "P"},
                                          {"told", 0, 0, "K"}, {"five", 12, 1, "P"}, {"none", 12, 0, "E"}});
    const KnownWordCheck isKnown = [](const std::string& word) { return word == "known"; };
    const LearnChartCounts learn = CountLearnChart(words, results, isKnown, 0, 3);
    // Five words at 3 needed passes make 15 in all. Five's 5 passes count only 3, so learnt plus
    // rest stays at words times passes.
    EXPECT_EQ(learn.nLearnt, 3 + 3 + 1 + 3 + 0);
    EXPECT_EQ(learn.nLearnt + learn.nRest, 15);
    // Another learn type has no passes but the known word's.
    EXPECT_EQ(CountLearnChart(words, results, isKnown, 1, 3).nLearnt, 3);

    const std::vector<std::string> list = {"known", "five", "one", "told", "none"};
    // Type 12 is counted once per word: a word is learnt when it is known or when its last state
    // there is "P".
    const LearnChartCounts test = CountTestChart(list, results, isKnown, 12);
    EXPECT_EQ(test.nLearnt, 2);  // known, and five's last result "P"
    EXPECT_EQ(test.nRest, 3);
    // An empty word list gives 0/0 whatever the results hold.
    EXPECT_EQ(CountTestChart({}, results, isKnown, 13).nLearnt + CountTestChart({}, results, isKnown, 13).nRest, 0);
}

TEST(LearnStatusCountsTest, TenWordsGiveThirtyPasses)
{
    WordInfoMap words;
    for (int i = 0; i < 10; ++i)
        words.emplace(i + 1, MakeWord("w" + std::to_string(i)));
    // With no results and no known-word check, every word has all 3 passes still to go: 10 × 3 =
    // 30.
    const LearnChartCounts counts = CountLearnChart(words, {}, {}, 2, 3);
    EXPECT_EQ(counts.nLearnt, 0);
    EXPECT_EQ(counts.nRest, 30);
}

class LearnStatusPageTest : public ::testing::Test {
protected:
    CLearnStatusPage& Start(const WordInfoMap& words)
    {
        CWordMainPage& main = m_fixture.Start(words, {0});
        // Activating the main page shows sub-page 0. The wait on WordCount below proves the counts
        // have been filled, not just that the HTML has loaded.
        main.SendMessage(WM_PAGE_ACTIVATE, 0, 0);
        auto* pStatus = dynamic_cast<CLearnStatusPage*>(main.GetSubPage(0));
        EXPECT_NE(pStatus, nullptr);
        EXPECT_TRUE(WaitUntil([&] { return pStatus->IsPageLoaded(); }));
        // Loading asks the main page to show the page again, which fills it.
        EXPECT_TRUE(WaitUntil([&] { return ElementText(pStatus->Html(), "WordCount") == std::to_string(words.size()); }));
        return *pStatus;
    }

    // The slices the page gave a chart: "learnt/rest".
    std::string Slices(CLearnStatusPage& page, const char* pChart)
    {
        // A chart the page never filled yields an empty string through the "||[]" fallback rather
        // than a script error.
        return Eval(page.Html(), std::string("(g_slices['") + pChart + "']||[]).map(function(s){return s.value;}).join('/')");
    }

    LearnPageFixture m_fixture;
};

TEST_F(LearnStatusPageTest, CountsAndChartsComeFromTheStores)
{
    CWordRecordStore& records = m_fixture.m_base.m_records;
    m_fixture.m_base.m_knew.AddWord("apple", "", "n. 苹果", "");
    records.SetLearnResult("bread", 0, "E", 1);    // an error
    records.SetLearnResult("cheese", 0, "P", 12);  // 12 seconds: unfamiliar above 3
    records.SetLearnResult("cheese", 1, "K", 0);
    records.SetTestResult("dates", 11, "P");
    // The stores are written before Start, so the page's first fill already reads them.
    CLearnStatusPage& page = Start(MakeWords({"apple", "bread", "cheese", "dates", "eggs"}));
    CHtmlCtrl& html = page.Html();

    EXPECT_EQ(ElementText(html, "KnewWordCount"), "1");
    EXPECT_EQ(ElementText(html, "ErrorCount"), "1");
    EXPECT_EQ(ElementText(html, "UnknewCount"), "1");
    EXPECT_NE(ElementText(html, "Title").find("(共5个单词)"), std::string::npos);
    EXPECT_EQ(ElementText(html, "Info"), "");
    // Needed passes 3: apple (known) 3, cheese 1 in first learning; apple 3 and cheese's
    // "K" 3 in explanation learning; apple and dates passed the listening test.
    EXPECT_EQ(Slices(page, "FirstLearnChart"), "4/11");
    // Explanation learning: apple 3 plus cheese's "K" 3 makes 6 of 15.
    EXPECT_EQ(Slices(page, "ExplainLearnChart"), "6/9");
    EXPECT_EQ(Slices(page, "SpellLearnChart"), "3/12");
    EXPECT_EQ(Slices(page, "ListenTestChart"), "2/3");
    // Only apple, through the known store, counts in the spelling test. Dates' test result is
    // under type 11, which feeds the listening test.
    EXPECT_EQ(Slices(page, "SpellTestChart"), "1/4");
    // No dictionary: no example sentences, an empty sentence test.
    EXPECT_EQ(Slices(page, "FillTestChart"), "0/0");
    // The eight cells hold the chart control itself.
    for (const char* pChart : {"FirstLearnChart", "ExplainLearnChart", "SpellLearnChart", "ListenLearnChart",
                               "SpellTestChart", "ListenTestChart", "ExplainTestChart", "FillTestChart"}) {
        SCOPED_TRACE(pChart);
        EXPECT_TRUE(WaitUntil([&] { return html.GetControl(pChart) != nullptr; }));
    }

    // "LearnTimes" 4 needs five passes per word.
    WritePrivateProfileString("FirstLearn", "LearnTimes", "4", m_fixture.Ini());
    // Re-activating refills the page with the new setting: 5 words × 5 passes = 25, and apple 5
    // plus cheese 1 makes 6 learnt and 19 rest.
    page.SendMessage(WM_PAGE_ACTIVATE, 0, 0);
    EXPECT_EQ(Slices(page, "FirstLearnChart"), "6/19");
}

TEST_F(LearnStatusPageTest, EmptyLessonShowsZerosAndTheAllKnownText)
{
    CLearnStatusPage& page = Start({});
    for (const char* pId : {"WordCount", "KnewWordCount", "ErrorCount", "UnknewCount"})
        EXPECT_EQ(ElementText(page.Html(), pId), "0") << pId;
    EXPECT_EQ(ElementText(page.Html(), "Info"), "本课程所有单词都已掌握，请选择其它课程!");
    EXPECT_EQ(Slices(page, "FirstLearnChart"), "0/0");
}

TEST_F(LearnStatusPageTest, RelearningTakesErrorWordsBack)
{
    CWordRecordStore& records = m_fixture.m_base.m_records;
    CKnewWordStore& knew = m_fixture.m_base.m_knew;
    records.SetLearnResult("bread", 0, "P", 1);
    // After an earlier pass, bread's last first-learning state is now "E", and it is also marked
    // known, so it is both an error word and a known word.
    records.SetLearnResult("bread", 0, "E", 1);
    knew.AddWord("bread", "", "n. 面包", "");
    records.SetLearnResult("cheese", 0, "P", 1);
    CLearnStatusPage& page = Start(MakeWords({"bread", "cheese"}));
    EXPECT_EQ(ElementText(page.Html(), "KnewWordCount"), "1");

    // The unfamiliar words' button relearns the words with errors too.
    m_fixture.m_base.Command("click_ReLearnUnknewWord", &page);
    // The lower-case command name still reaches the handler. Relearning clears bread's known mark
    // and resets its passes and errors to zero, while cheese, with no error, keeps its pass.
    EXPECT_FALSE(knew.IsKnown("bread"));
    WordResultRecord record;
    ASSERT_TRUE(records.GetWordResults("bread", record));
    EXPECT_EQ(record.GetCounter(0).R, 0);
    EXPECT_EQ(record.GetCounter(0).E, 0);
    ASSERT_TRUE(records.GetWordResults("cheese", record));
    EXPECT_EQ(record.GetCounter(0).R, 1);
    EXPECT_EQ(ElementText(page.Html(), "KnewWordCount"), "0");
    EXPECT_EQ(ElementText(page.Html(), "ErrorCount"), "0");
}

TEST_F(LearnStatusPageTest, ButtonsLeadToPagesAndDialogs)
{
    CLearnStatusPage& page = Start(MakeWords({"bread", "cheese"}));
    CWordMainPage& main = *m_fixture.m_pPage;
    std::vector<std::string> opened;
    main.Hooks().relearnWords = [&](CWordMainPage&, const WordInfoMap& words) {
        opened.push_back("relearn:" + std::to_string(words.size()));
    };
    main.Hooks().showKnewWords = [&](CWordMainPage&, const WordInfoMap& words) {
        opened.push_back("known:" + std::to_string(words.size()));
    };
    main.Hooks().chooseWordBook = [&](CWordMainPage&, ChosenWordBook&) {
        opened.push_back("chooser");
        return IDCANCEL;
    };

    // Nothing to show: a message and no dialog.
    m_fixture.m_base.Command("Click_ShowErrorWord", &page);
    m_fixture.m_base.Command("Click_ShowUnknewWord", &page);
    // With no error words and no unfamiliar words, both commands end in a message box and call no
    // hook, which is why the opened list later holds exactly three entries.
    ASSERT_EQ(m_fixture.m_boxes.size(), 2u);
    EXPECT_EQ(m_fixture.m_boxes[0].strText, "没有记错或者忘记的单词!");
    EXPECT_EQ(m_fixture.m_boxes[1].strText, "没有可能不熟悉的单词!");

    m_fixture.m_base.m_records.SetLearnResult("bread", 0, "E", 0);
    // The new error reaches the page's lists only after a re-activate refills them. The error list
    // then hands one word to the relearn hook, while the known list opens even with zero words.
    page.SendMessage(WM_PAGE_ACTIVATE, 0, 0);
    m_fixture.m_base.Command("Click_ShowErrorWord", &page);
    m_fixture.m_base.Command("Click_ShowKnewWord", &page);
    ClickElement(page.Html(), "SelectBook");
    ASSERT_TRUE(WaitUntil([&] { return opened.size() == 3; }));
    EXPECT_EQ(opened, (std::vector<std::string>{"relearn:1", "known:0", "chooser"}));

    // The page's buttons open the learning and test pages, whatever the letter case.
    m_fixture.m_base.Command("click_btn_Examine1", &page);
    // Examine button 1 switches the main page to sub-page 10 in sub-mode 1.
    EXPECT_EQ(main.GetCurIndex(), 10);
    EXPECT_EQ(main.GetCurSubMode(), 1);
    main.SwitchSubPage(0, 0);
    ClickElement(page.Html(), "btn_FirstLearn");
    ASSERT_TRUE(WaitUntil([&] { return main.GetCurIndex() == 3; }));
}

// Forgetting times below 21 seconds are stored as 20.
TEST(LearnStatusSettingsDialogTest, StoredValues)
{
    LearnPageFixture fixture;
    const std::string ini = fixture.Ini();
    WritePrivateProfileString("ExplainLearn", "ForgetTime", "90", ini);
    // The dialog reads its three forgetting times from the settings file: the first field from
    // FirstLearn, the next from ExplainLearn and the third from SpellLearn, as the reads and
    // writes below show.
    CForgetTimeSetDlg forget(nullptr, ini);
    ASSERT_TRUE(forget.Create(nullptr));
    // Nothing was written for FirstLearn, so 60 is what the dialog shows without a stored value.
    EXPECT_EQ(forget.GetDlgItemText(IDC_FORGET_TIME_FIRST), "60");
    EXPECT_EQ(forget.GetDlgItemText(IDC_FORGET_TIME_FIRST + 1), "90");
    const struct {
        const char* pTyped;
        const char* pStored;
    } rows[] = {{"15", "20"}, {"20", "20"}, {"abc", "20"}, {"", "20"}, {"21", "21"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pTyped);
        forget.SetDlgItemText(IDC_FORGET_TIME_FIRST + 2, row.pTyped);
        // Each press of the skin OK button writes the fields, so the loop checks one stored value
        // per press.
        forget.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
        EXPECT_EQ(GetPrivateProfileString("SpellLearn", "ForgetTime", "", 100, ini), row.pStored);
    }
    // The untouched first field is written back as the 60 it showed.
    EXPECT_EQ(GetPrivateProfileString("FirstLearn", "ForgetTime", "", 100, ini), "60");
}

}  // namespace
