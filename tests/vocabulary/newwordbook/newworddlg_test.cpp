/*
 * Tests the word-book dialog against the vocabulary fixture's store, whose records of message
 * boxes, speech, known words, MP3 export and help topics the tests read. TestNewWordDlg answers
 * the word dialog and the CSV reading and writing from public fields. NewWordDlg reads the page's
 * tb_Data table by evaluating scripts in the HTML control. A test seeds m_store, then calls Open,
 * which waits for the count label, and then waits for the expected row count. After that it clicks
 * buttons or in-page elements and compares the page, the count label, the store and the fixture's
 * records. Checks that follow an in-page event wait for its effect first.
 */
#include "vocabulary/newwordbook/newworddlg.h"

#include "common/lessons/csvtable.h"
#include "common/text/texthelpers.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "vocabulary/newwordbook/addnewworddlg.h"
#include "vocabulary/vocabwindows_support.h"

#include <QAbstractButton>
#include <QLabel>

#include <fstream>

namespace {

// The book dialog with the dialogs it would run answered by the test.
class TestNewWordDlg : public CNewWordDlg {
public:
    using CNewWordDlg::CNewWordDlg;

    // The one path both CSV overrides use. It is set before an import or export is triggered.
    std::string strCsvPath;
    // What the word dialog returns: its word and explanation, and the button.
    std::string strDialogWord, strDialogExplain;
    // Returned by RunWordDialog. With IDCANCEL the book ignores the fields the stub wrote, as the
    // cancel check shows.
    int nDialogResult = IDOK;
    std::vector<std::string> wordDialogs;  // the word each run started with

protected:
    // Records the word the dialog was opened with, then overwrites its fields as if the user had
    // edited them. An empty strDialogWord leaves the passed word in place, which is how a modify
    // run keeps its word.
    int RunWordDialog(CAddNewWordDlg& dlg) override
    {
        wordDialogs.push_back(dlg.m_strWord);
        if (!strDialogWord.empty())
            dlg.m_strWord = strDialogWord;
        dlg.m_strExplain = strDialogExplain;
        return nDialogResult;
    }
    // Import and export go straight to strCsvPath with no file dialog involved.
    BOOL ReadCsvFile(CCsvTable& table) override { return table.Import(strCsvPath); }
    BOOL WriteCsvFile(CCsvTable& table) override { return table.Export(strCsvPath, FALSE); }
};

class NewWordDlg : public VocabularyFixture {
protected:
    void Open()
    {
        // A new dialog per call, so the book is read from m_store as the test seeded it.
        m_pDlg = std::make_unique<TestNewWordDlg>();
        ASSERT_TRUE(m_pDlg->Create());
        m_pDlg->show();
        // The count is written once the page has loaded and the rows are in.
        ASSERT_TRUE(WaitUntil([&] { return !CountText().empty(); }));
    }

    CHtmlCtrl& Html() { return m_pDlg->Html(); }

    // Rows of the table below its header; -1 before the table is written.
    int RowCount()
    {
        // The script answers -1 without the table, otherwise the row count minus the header. For
        // example, a header and three rows give length 4 and the result 3. PageValue's "<failed>"
        // also maps to -1.
        const std::string n = PageValue(Html(), "document.getElementById('tb_Data') ? "
                                                "document.getElementById('tb_Data').rows.length - 1 : -1");
        return n == "<failed>" ? -1 : std::stoi(n);
    }

    // The texts of one cell of every row, in order.
    std::vector<std::string> Column(int nCell)
    {
        std::vector<std::string> texts;
        // Cells start at row 1 because row 0 is the header. With -1 rows the loop does not run and
        // the list is empty.
        const int nRows = RowCount();
        for (int i = 1; i <= nRows; ++i)
            texts.push_back(PageValue(Html(), "document.getElementById('tb_Data').rows[" + std::to_string(i) +
                                                  "].cells[" + std::to_string(nCell) + "].textContent"));
        return texts;
    }

    std::string CountText() { return m_pDlg->GetDlgItemText(1084); }

    void ClickButton(int nID)
    {
        // ASSERT_NE only leaves this helper on failure. Streaming nID names the missing button.
        auto* pButton = m_pDlg->FindChildControl<QAbstractButton>(nID);
        ASSERT_NE(pButton, nullptr) << nID;
        pButton->click();
    }

    // Clicks a link of the row of `word` ("移除" 0, "已会" 1) and waits for the page.
    void ClickRowLink(const std::string& word, int nLink, const std::function<bool()>& done)
    {
        // Rows carry the id "tr_" followed by the word exactly as stored, spaces and punctuation
        // included.
        const std::string id = "tr_" + word;
        // The id is handed over as a script string: quotes and backslashes escaped.
        std::string quoted;
        // The id goes inside a single-quoted script literal, so only quotes and backslashes need
        // escaping. For example, "it's" becomes "it\'s", while double quotes pass through
        // unchanged.
        for (char c : id) {
            if (c == '\'' || c == '\\')
                quoted += '\\';
            quoted += c;
        }
        // Clicks the nLink-th anchor of that row. The caller's condition decides when the dialog
        // has handled it.
        ClickInPage(Html(), "findRow('" + quoted + "').querySelectorAll('a')[" + std::to_string(nLink) + "]");
        ASSERT_TRUE(WaitUntil(done));
    }

    std::unique_ptr<TestNewWordDlg> m_pDlg;
};

}  // namespace

// Rows come in byte order, so "Zebra" (capital Z) precedes "apple" and "banana". The number column
// still counts 1 to 3 whatever the insertion order.
TEST_F(NewWordDlg, ShowsTheBookInWordOrderWithItsCount)
{
    m_store.AddWord("banana", "", "n. 香蕉", "");
    m_store.AddWord("Zebra", "'zi:br4", "n. 斑马", "");
    m_store.AddWord("apple", "'0pl", "n. 苹果#n. 苹果树", "");
    Open();
    ASSERT_TRUE(WaitUntil([&] { return RowCount() == 3; }));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"Zebra", "apple", "banana"}));
    // banana was stored with no phonetic. Its cell is empty rather than "[]".
    EXPECT_EQ(Column(2)[2], "") << "no phonetic, no brackets";
    EXPECT_EQ(Column(2)[1], "[" + Utf16ToGbk(PhoneticToUnicode("'0pl")) + "]");
    // Stored senses joined by '#' are shown joined by ';'.
    EXPECT_EQ(Column(3)[1], "n. 苹果;n. 苹果树");
    EXPECT_EQ(CountText(), "生词总数: 3");
}

TEST_F(NewWordDlg, EmptyBookShowsTheHeaderOnly)
{
    Open();
    ASSERT_TRUE(WaitUntil([&] { return RowCount() == 0; }));
    // The header still has its five cells with no data rows.
    EXPECT_EQ(PageValue(Html(), "document.getElementById('tb_Data').rows[0].cells.length"), "5");
    EXPECT_EQ(CountText(), "生词总数: 0");
}

TEST_F(NewWordDlg, RowLinksRemoveOrMarkKnownAnyWord)
{
    // Colon, slash, bar, double quotes and an apostrophe check that row ids and both links work
    // for any text.
    const std::string odd = "a:b/c|d \"x\" it's";
    m_store.AddWord(odd, "", "奇怪的词", "");
    m_store.AddWord("apple", "'0pl", "n. 苹果", "");
    m_store.AddWord("go", "g4u", "v. 去", "");
    Open();
    ASSERT_TRUE(WaitUntil([&] { return RowCount() == 3; }));
    // The odd word sorts first: after the shared 'a', ':' comes before the 'p' of "apple".
    EXPECT_EQ(Column(1)[0], odd);

    // "No" keeps the word.
    m_nBoxAnswer = IDNO;
    // Clicked directly because the wait is on the message box appearing, not on a store change.
    ClickInPage(Html(), "findRow('tr_go').querySelectorAll('a')[0]");
    ASSERT_TRUE(WaitUntil([&] { return !m_boxes.empty(); }));
    EXPECT_EQ(m_boxes.back(), "是否移除生词?");
    EXPECT_TRUE(m_store.Contains("go"));

    m_nBoxAnswer = IDYES;
    ClickRowLink(odd, 0, [&] { return m_store.Contains(odd) == FALSE; });
    EXPECT_EQ(RowCount(), 2);
    EXPECT_EQ(CountText(), "生词总数: 2");

    // Link 1 removes the word from the book after its own question. It also records
    // "word=explanation" as known and clears the word's review state.
    ClickRowLink("apple", 1, [&] { return m_store.Contains("apple") == FALSE; });
    EXPECT_EQ(m_boxes.back(), "是否记为已掌握?");
    EXPECT_EQ(m_known, std::vector<std::string>{"apple=n. 苹果"});
    EXPECT_EQ(m_reviewCleared, std::vector<std::string>{"apple"});
    EXPECT_EQ(Column(1), std::vector<std::string>{"go"});
    EXPECT_EQ(CountText(), "生词总数: 1");
}

TEST_F(NewWordDlg, ClickSpeaksAndDoubleClickModifies)
{
    m_store.AddWord("look after", "", "照看", "");
    Open();
    ASSERT_TRUE(WaitUntil([&] { return RowCount() == 1; }));
    ClickInPage(Html(), "findRow('tr_look after').cells[1]");
    // One click on the word cell makes two speaker calls: the voice is set first, then the word is
    // spoken.
    ASSERT_TRUE(WaitUntil([&] { return m_pSpeaker->calls.size() == 2; }));
    EXPECT_EQ(m_pSpeaker->calls, (std::vector<std::string>{"SetEnglishMaleVoice", "Speak:look after"}));

    m_pDlg->strDialogExplain = "照顾; 照看";
    // The dblclick bubbles from the explanation cell to the row. The dialog then runs the word
    // dialog with "look after" and writes the stub's explanation to the page, the store and
    // Book().
    PageValue(Html(), "findRow('tr_look after').cells[3].dispatchEvent(new MouseEvent('dblclick', {bubbles: true}))");
    ASSERT_TRUE(WaitUntil([&] { return !m_pDlg->wordDialogs.empty(); }));
    EXPECT_EQ(m_pDlg->wordDialogs, std::vector<std::string>{"look after"});
    EXPECT_EQ(Column(3), std::vector<std::string>{"照顾; 照看"});
    NewWordEntryMap book;
    m_store.LoadEntries(book);
    ASSERT_EQ(book.count("look after"), 1u);
    EXPECT_EQ(book["look after"].strExplain, "照顾; 照看");
    EXPECT_EQ(m_pDlg->Book().at("look after").strExplain, "照顾; 照看");

    // Cancel changes nothing.
    m_pDlg->nDialogResult = IDCANCEL;
    // A different explanation shows that nothing from a cancelled run is applied. The wait is on
    // the second dialog run, since nothing else changes.
    m_pDlg->strDialogExplain = "别的";
    PageValue(Html(), "findRow('tr_look after').cells[3].dispatchEvent(new MouseEvent('dblclick', {bubbles: true}))");
    ASSERT_TRUE(WaitUntil([&] { return m_pDlg->wordDialogs.size() == 2; }));
    EXPECT_EQ(Column(3), std::vector<std::string>{"照顾; 照看"});
}

TEST_F(NewWordDlg, AddClearAndExportMp3)
{
    m_store.AddWord("go", "g4u", "v. 去", "");
    Open();
    ASSERT_TRUE(WaitUntil([&] { return RowCount() == 1; }));

    // The add dialog starts empty, so the word comes from strDialogWord. The new row is appended
    // after "go", not sorted in.
    m_pDlg->strDialogWord = "apple";
    m_pDlg->strDialogExplain = "n. 苹果";
    ClickButton(2140);
    EXPECT_TRUE(m_store.Contains("apple"));
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"go", "apple"}));
    EXPECT_EQ(CountText(), "生词总数: 2");

    ClickButton(1019);
    // The MP3 export receives the book in byte order, keyed from 1.
    EXPECT_EQ(m_mp3Title, "我的生词本");
    ASSERT_EQ(m_mp3Words.size(), 2u);
    EXPECT_EQ(m_mp3Words.at(1).strWord, "apple");
    EXPECT_EQ(m_mp3Words.at(2).strWord, "go");

    m_nBoxAnswer = IDNO;
    // Clearing asks first. IDNO keeps everything, while IDYES empties the store, the table and the
    // count.
    ClickButton(1129);
    EXPECT_TRUE(m_store.Contains("go"));
    m_nBoxAnswer = IDYES;
    ClickButton(1129);
    EXPECT_EQ(m_boxes.back(), "清空后无法恢复，您确定要清空生词本吗？");
    EXPECT_FALSE(m_store.Contains("go"));
    EXPECT_EQ(RowCount(), 0);
    EXPECT_EQ(CountText(), "生词总数: 0");
}

TEST_F(NewWordDlg, ImportTakesRowsUntilTheFirstEmptyWord)
{
    m_store.AddWord("beautiful", "", "原来的解释", "");
    // Row 1 takes the dictionary's explanation and phonetic, and row 2 has neither, so it is
    // reported. Row 3's quoted explanation keeps its comma, and row 4 adds nothing and raises no
    // box. Row 5 is already in the book and keeps its old explanation, while row 6's 100000-byte
    // explanation is taken whole. Row 7 is reported with its first 40 letters and "...". The
    // one-space word in row 8 counts as empty and ends the import, so "after" is never read.
    std::string csv = "apple,\r\n"
                      "zzqq,\r\n"
                      "cat,\"自定义, 猫\"\r\n"
                      "苹果,水果\r\n"
                      "beautiful,新的解释\r\n"
                      "go," + std::string(100000, 'x') + "\r\n" +
                      std::string(1000000, 'y') + ",\r\n"
                      " ,空的单词\r\n"
                      "after,以后\r\n";
    std::ofstream(m_folder.Path() / "words.csv", std::ios::binary) << csv;
    Open();
    ASSERT_TRUE(WaitUntil([&] { return RowCount() == 1; }));
    m_pDlg->strCsvPath = m_folder.Gbk("words.csv");

    // First the offer of help: "Yes" shows it and imports nothing.
    m_nBoxAnswer = IDYES;
    // The import first offers help. IDYES opens the help topic and reads nothing.
    ClickButton(1096);
    EXPECT_EQ(m_helpTopics, std::vector<std::string>{"Html/word/importnewword.html"});
    EXPECT_EQ(RowCount(), 1);

    m_nBoxAnswer = IDNO;
    // Cleared so that only this import's boxes are compared: the help offer, then one box per
    // unusable row.
    m_boxes.clear();
    ClickButton(1096);
    const std::vector<std::string> expectedBoxes = {
        "您是否要先查看帮助，了解如何导入?",
        "第【2】行,单词【zzqq】找不到解释，无法添加到生词本中!",
        "第【7】行,单词【" + std::string(40, 'y') + "...】找不到解释，无法添加到生词本中!",
    };
    EXPECT_EQ(m_boxes, expectedBoxes);
    // New words follow the existing "beautiful" in file order.
    EXPECT_EQ(Column(1), (std::vector<std::string>{"beautiful", "apple", "cat", "go"}));
    NewWordEntryMap book;
    m_store.LoadEntries(book);
    ASSERT_EQ(book.size(), 4u);
    EXPECT_EQ(book["apple"].strExplain, "n. 苹果|the ~apple^ fruit; n. 苹果树");
    EXPECT_EQ(book["apple"].strPhonetic, "'0pl");
    EXPECT_EQ(book["cat"].strExplain, "自定义, 猫");
    EXPECT_EQ(book["beautiful"].strExplain, "原来的解释");
    EXPECT_EQ(book["go"].strExplain.size(), 100000u);
    EXPECT_FALSE(m_store.Contains("after"));
    EXPECT_EQ(CountText(), "生词总数: 4");
}

TEST_F(NewWordDlg, CsvExportReadsBackCellForCell)
{
    m_store.AddWord("apple", "'0pl", "n. 苹果", "");
    m_store.AddWord("say \"hi\"", "", "打招呼, \"嗨\"", "");
    Open();
    ASSERT_TRUE(WaitUntil([&] { return RowCount() == 2; }));
    m_pDlg->strCsvPath = m_folder.Gbk("export.csv");
    ClickButton(1127);

    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(m_pDlg->strCsvPath, bytes));
    // Expected file: a byte-order mark and tab-separated cells, each in quotes with inner quotes
    // doubled. Every row ends with a tab and CRLF.
    const std::u16string expected = u"\uFEFF\"apple\"\t\"" + PhoneticToUnicode("'0pl") +
                                    u"\"\t\"n. 苹果\"\t\r\n\"say \"\"hi\"\"\"\t\"\"\t\"打招呼, \"\"嗨\"\"\"\t\r\n";
    // Two bytes per UTF-16 unit. The loop below pairs bytes low byte first and would read past an
    // odd-sized buffer.
    ASSERT_EQ(bytes.size(), expected.size() * 2);
    std::u16string written;
    for (std::size_t i = 0; i < bytes.size(); i += 2)
        written += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                         (static_cast<unsigned char>(bytes[i + 1]) << 8));
    EXPECT_EQ(written, expected);

    // Importing the file back must give the same cells, quotes included.
    CCsvTable table;
    ASSERT_TRUE(table.Import(m_pDlg->strCsvPath));
    ASSERT_EQ(table.GetRowCount(), 2);
    EXPECT_EQ(table.GetCell(0, 0), u"apple");
    EXPECT_EQ(table.GetCell(0, 1), PhoneticToUnicode("'0pl"));
    EXPECT_EQ(table.GetCell(0, 2), u"n. 苹果");
    EXPECT_EQ(table.GetCell(1, 0), u"say \"hi\"");
    EXPECT_EQ(table.GetCell(1, 2), u"打招呼, \"嗨\"");
}
