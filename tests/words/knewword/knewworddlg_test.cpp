#include "words/knewword/knewworddlg.h"

#include "words/examine/testpages.h"
#include "platform/commondialogs.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"

#include <QAbstractButton>

#include <gtest/gtest.h>

namespace {

class TestKnewWordDlg : public CKnewWordDlg {
public:
    using CKnewWordDlg::CKnewWordDlg;
    std::vector<KnewWordNumberMap> m_reExamined;
    std::vector<ResultHistoryMap> m_histories;

protected:
    void RunReExamine(const KnewWordNumberMap& words) override { m_reExamined.push_back(words); }
    void RunTimeRecord(const ResultHistoryMap& history) override { m_histories.push_back(history); }
};

// Known words of three days over a word main page; the dialog is opened on it.
class KnewWordDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Known("apple", "n. 苹果", 2024, 3, 8);
        Known("bread", "n. 面包", 2024, 3, 9);
        Known("a<b&c", "n. <i>标记</i>", 2024, 3, 9);
        Known("new york", "纽约", 2024, 3, 10);
        Known("say \"hi\"", "打招呼", 2024, 3, 10);
        m_fixture.m_records.SetTestResult("apple", 10, "P");
        m_fixture.m_records.SetTestResult("new york", 10, "P");
    }

    void Known(const char* pWord, const char* pExplain, int nYear, int nMonth, int nDay)
    {
        m_fixture.m_clock.Set(nYear, nMonth, nDay, 9, 0, 0);
        m_fixture.m_knew.AddWord(pWord, "", pExplain, "");
    }

    TestKnewWordDlg& Open()
    {
        CWordMainPage& main = m_fixture.m_pPage ? *m_fixture.m_pPage : m_fixture.Start();
        m_pDlg = std::make_unique<TestKnewWordDlg>(&main);
        m_pDlg->Create(&m_fixture.m_main);
        m_pDlg->show();
        EXPECT_TRUE(WaitUntil([&] { return m_pDlg->IsPageLoaded(); }));
        return *m_pDlg;
    }

    // A click on the dialog's button or radio button.
    void Click(int nID)
    {
        auto* pButton = m_pDlg->FindChildControl<QAbstractButton>(nID);
        ASSERT_NE(pButton, nullptr);
        pButton->click();
    }
    void Command(const std::string& strCommand) { m_fixture.Command(strCommand, m_pDlg.get()); }
    std::string CountLine() { return m_pDlg->GetDlgItemText(CKnewWordDlg::IDC_COUNT_LINE); }
    std::string Rows() { return PageValue(m_pDlg->Html(), "document.getElementById('tb_Data').rows.length"); }

    // The exported table's text, its quotes as written.
    std::string Export(CKnewWordDlg& dlg)
    {
        const std::string strPath = m_fixture.m_app.App() + "export.csv";
        CommonDialogAnswers saveTo;
        saveTo.file = [strPath](const FileDialogOptions&) { return std::vector<std::string>{strPath}; };
        ScopedCommonDialogAnswers answers(saveTo);
        dlg.ExportRecords();
        std::string bytes;
        EXPECT_TRUE(ReadWholeFile(strPath, bytes));
        EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
        return QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.data() + 2),
                                  static_cast<qsizetype>((bytes.size() - 2) / 2))
            .toStdString();
    }

    WordPageFixture m_fixture;
    std::unique_ptr<TestKnewWordDlg> m_pDlg;
    std::vector<std::string> m_boxes;
    int m_nAnswer = IDNO;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& request) {
        m_boxes.push_back(request.strText);
        return m_nAnswer;
    }};
};

TEST_F(KnewWordDlgTest, DayListNewestFirst)
{
    TestKnewWordDlg& dlg = Open();
    EXPECT_EQ(dlg.GetMode(), 0);
    EXPECT_EQ(CountLine(), "所有已掌握的单词数量: 5");
    EXPECT_EQ(Rows(), "4");  // the header and three days
    EXPECT_EQ(PageValue(dlg.Html(), "document.querySelector('#tb_Data tr:nth-child(2) .td_date').textContent"),
              "2024-03-10");
    EXPECT_EQ(PageValue(dlg.Html(), "document.querySelector('#tb_Data tr:nth-child(4) .td_count').textContent"), "1");
    SaveScreen(dlg, dlg.Html(), "knewword_days.png");

    // The selected list is not built again: a word known since then does not show.
    Known("cheese", "n. 奶酪", 2024, 3, 11);
    Click(CKnewWordDlg::IDC_DAY_LIST);
    EXPECT_EQ(Rows(), "4");

    // A day's link re-examines that day's words.
    Command("reexamine:2024-03-10");
    ASSERT_EQ(dlg.m_reExamined.size(), 1u);
    std::vector<std::string> words;
    for (const auto& [key, record] : dlg.m_reExamined[0])
        words.push_back(record.strWord);
    std::sort(words.begin(), words.end());
    EXPECT_EQ(words, (std::vector<std::string>{"new york", "say \"hi\""}));
}

TEST_F(KnewWordDlgTest, WordListShowsOutsideTextAsText)
{
    TestKnewWordDlg& dlg = Open();
    Click(CKnewWordDlg::IDC_WORD_LIST);
    EXPECT_EQ(dlg.GetMode(), 1);
    EXPECT_EQ(CountLine(), "所有已掌握的单词数量: 5");
    ASSERT_TRUE(WaitUntil([&] { return Rows() == "6"; }));
    // Markup in a word or an explanation stays text.
    EXPECT_EQ(PageValue(dlg.Html(), "document.querySelectorAll('#tb_Data b, #tb_Data i').length"), "0");
    EXPECT_EQ(PageValue(dlg.Html(), "document.getElementById('tr_a%3Cb%26c').cells[0].textContent + '|' + document.getElementById('tr_a%3Cb%26c').cells[2].textContent"),
              "a<b&c|n. <i>标记</i>");
    SaveScreen(dlg, dlg.Html(), "knewword_words.png");

    // A word's record link hands its history over.
    PageValue(dlg.Html(), "setTimeout(function () { document.querySelector('#tr_apple a[href^=\"app:record:\"]').click(); }, 0)");
    ASSERT_TRUE(WaitUntil([&] { return dlg.m_histories.size() == 1; }));
    EXPECT_FALSE(dlg.m_histories[0].empty());
}

TEST_F(KnewWordDlgTest, RelearnAsksFirst)
{
    TestKnewWordDlg& dlg = Open();
    Click(CKnewWordDlg::IDC_WORD_LIST);
    ASSERT_TRUE(WaitUntil([&] { return Rows() == "6"; }));
    const char* pLink = "setTimeout(function () { document.getElementById('tr_new%20york').querySelector('a').click(); }, 0)";

    // No changes nothing.
    PageValue(dlg.Html(), pLink);
    ASSERT_TRUE(WaitUntil([&] { return m_boxes.size() == 1; }));
    EXPECT_EQ(m_boxes[0], "您确定要重新学习【new york】吗？");
    EXPECT_EQ(Rows(), "6");
    EXPECT_TRUE(m_fixture.m_knew.IsKnown("new york"));

    // Yes takes the word out of the known words, resets its counters and removes its row.
    m_nAnswer = IDYES;
    PageValue(dlg.Html(), pLink);
    ASSERT_TRUE(WaitUntil([&] { return Rows() == "5"; }));
    EXPECT_EQ(PageValue(dlg.Html(), "document.getElementById('tr_new%20york')"), "null");
    EXPECT_EQ(CountLine(), "所有已掌握的单词数量: 4");
    EXPECT_FALSE(m_fixture.m_knew.IsKnown("new york"));
    WordResultRecord record;
    m_fixture.m_records.GetWordResults("new york", record);
    EXPECT_EQ(record.GetCounter(10).R, 0);
    EXPECT_EQ(dlg.Words().count("new york"), 0u);

    // The day list was counted before and keeps counting it.
    Click(CKnewWordDlg::IDC_DAY_LIST);
    EXPECT_EQ(CountLine(), "所有已掌握的单词数量: 5");
}

TEST_F(KnewWordDlgTest, ExportFollowsTheList)
{
    // Before the page has loaded no list is shown: the table is empty.
    CWordMainPage& main = m_fixture.Start();
    {
        TestKnewWordDlg early(&main);
        EXPECT_EQ(Export(early), "");
    }
    TestKnewWordDlg& dlg = Open();
    EXPECT_EQ(Export(dlg), "\"2024-03-08\"\t\"1\"\t\r\n\"2024-03-09\"\t\"2\"\t\r\n\"2024-03-10\"\t\"2\"\t\r\n");
    Click(CKnewWordDlg::IDC_WORD_LIST);
    const std::string words = Export(dlg);
    // Quotes inside a cell are doubled.
    EXPECT_NE(words.find("\"say \"\"hi\"\"\"\t\"\"\t\""), std::string::npos) << words;
    EXPECT_NE(words.find("\"apple\"\t\"\"\t\"n. "), std::string::npos) << words;
    EXPECT_EQ(m_boxes, (std::vector<std::string>{"保存成功!", "保存成功!", "保存成功!"}));
}

TEST_F(KnewWordDlgTest, PrintGoesToTheHost)
{
    // The page hands printing to the host's external Print, which prints the page
    // through the print dialog; here the call is only counted.
    TestKnewWordDlg& dlg = Open();
    PageValue(dlg.Html(), "window.external.Print = function () { window.printed = (window.printed || 0) + 1; }");
    Click(CKnewWordDlg::IDC_PRINT);
    EXPECT_EQ(PageValue(dlg.Html(), "window.printed"), "1");
}

}  // namespace
