// The export and print sub-pages of the word page, in a real word main page.

#include "support/screenshot.h"
#include "words/export/wordexportmp3page.h"
#include "words/print/wordprintpage.h"

#include "common/lessons/csvtable.h"
#include "common/text/texthelpers.h"
#include "platform/commondialogs.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "words/steps/wordrandom.h"
#include "words/wordpagetesting.h"

#include <QPrinter>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// The export page with its dialog replaced by a record of what it was given.
class RecordingExportPage : public CWordExportMp3Page {
public:
    using CWordExportMp3Page::CWordExportMp3Page;
    // One entry per export run, holding the words and title that RunExportDialog received, in call
    // order.
    std::vector<std::pair<WordInfoMap, std::string>> exports;

protected:
    // Replaces the export dialog, so Click_ExportMp3 only records its input and opens no window.
    void RunExportDialog(const WordInfoMap& words, const std::string& strTitle) override
    {
        exports.emplace_back(words, strTitle);
    }
};

// The word main page with the real export and print pages.
class PagesMainPage : public SpyWordMainPage {
public:
    using SpyWordMainPage::SpyWordMainPage;
    // Sub-pages 11 and 12 are the export and print pages; the dynamic_cast gives null if the page
    // at that index has another type, which the tests stop on with ASSERT_TRUE.
    RecordingExportPage* Export() const { return dynamic_cast<RecordingExportPage*>(GetSubPage(11)); }
    CWordPrintPage* Print() const { return dynamic_cast<CWordPrintPage*>(GetSubPage(12)); }

protected:
    // Index 11 gets the recording page, 12 the print page by calling past the spy base to
    // CWordMainPage, and every other index keeps the spy's page.
    CPropertyPageEx2* ConstructSubPage(int nIndex) override
    {
        if (nIndex == 11)
            return new RecordingExportPage(this);
        if (nIndex == 12)
            return CWordMainPage::ConstructSubPage(nIndex);
        return SpyWordMainPage::ConstructSubPage(nIndex);
    }
};

class WordPagesFixture : public ::testing::Test, public WordPageFixture {
protected:
    void SetUp() override
    {
        // Written before the main page is created, so both pages read RandomShow as 0 when they
        // load; the row numbers checked below rely on the rows keeping the order of the saved
        // words.
        WritePrivateProfileString("WordExportMp3", "RandomShow", "0", m_app.App() + "Korvane.ini");
        WritePrivateProfileString("WordPrint", "RandomShow", "0", m_app.App() + "Korvane.ini");
        // MakeWords numbers the words from 1, so 2 is banana, which gets a phonetic, and 3 is
        // cherry, which gets markup-like text.
        m_savedWords = MakeWords({"apple", "banana", "cherry", "date", "elder"});
        m_savedWords[2].strPhonetic = "'b@nA:n@";
        // Outside text is shown as text, never as markup.
        m_savedWords[3].strWord = "<b>cherry</b>";
        m_savedWords[3].strExplain = "n. 樱桃 & <i>";
        // date is also put in the known-word store, which is why the export leaves it out and the
        // known-word box changes the list.
        m_knew.AddWord("date", "", "n. 枣", "");
        m_main.show();
        m_pMain = std::make_unique<PagesMainPage>(&m_main, Context(), false);
        m_pMain->Create(&m_main);
        m_pMain->setGeometry(0, 0, 980, 600);
        m_pMain->show();
        // The title and the export title are checked against this lesson name.
        m_pMain->m_strLesson = "第1课";
    }

    // Reads an element's text rather than its markup, so markup-like words show up as literal
    // characters only if the page escaped them.
    std::string Text(CHtmlCtrl& html, const std::string& strId)
    {
        std::string strText;
        html.GetElementText(strId, strText);
        return strText;
    }
    void ShowPage(int nIndex)
    {
        m_pMain->SwitchSubPage(nIndex, 0);
    }

    std::unique_ptr<PagesMainPage> m_pMain;
};

using WordExportPage = WordPagesFixture;
using WordPrintPage = WordPagesFixture;

TEST_F(WordExportPage, ListsTheWordsAndExportsTheTickedOnes)
{
    ShowPage(11);
    RecordingExportPage* pPage = m_pMain->Export();
    ASSERT_TRUE(pPage);
    // The page loads asynchronously, so the test waits for the load flag and all five words, then
    // again for the last row to reach the HTML.
    ASSERT_TRUE(WaitUntil([&] { return pPage->IsPageLoaded() && pPage->ShownWords().size() == 5; }));
    CHtmlCtrl& html = pPage->Html();
    ASSERT_TRUE(WaitUntil([&] { return Text(html, "WordList").find("elder") != std::string::npos; }));
    const std::string strList = Text(html, "WordList");
    EXPECT_NE(strList.find("<b>cherry</b>"), std::string::npos);
    EXPECT_NE(strList.find("n. 樱桃 & <i>"), std::string::npos);
    EXPECT_NE(Text(html, "Title").find("第1课"), std::string::npos);

    // "date" is known: listed, never exported. Row 2 is unticked by the learner.
    html.SetElementChecked("chk_ExportType2", FALSE);
    // The command string is passed by address in WPARAM, so it must live until the synchronous
    // SendMessage returns.
    std::string strCommand = "Click_ExportMp3";
    pPage->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), 0);
    ASSERT_EQ(pPage->exports.size(), 1u);
    std::vector<std::string> exported;
    for (const auto& [n, info] : pPage->exports[0].first)
        exported.push_back(std::to_string(n) + ":" + info.strWord);
    // Rows 1, 3 and 5 remain after unticking 2 (banana) and dropping 4 (date, known); the export
    // renumbers them 1 to 3 in the same order.
    EXPECT_EQ(exported, (std::vector<std::string>{"1:apple", "2:<b>cherry</b>", "3:elder"}));
    EXPECT_EQ(pPage->exports[0].second, "第1课");

    // Without known words the list has four rows, renumbered.
    html.SetElementChecked("chk_KnewWord", FALSE);
    // Unticking the box alone changes nothing; the click command makes the page store
    // IncludeKnewWord as 0 and rebuild the list without date.
    strCommand = "Click_chk_KnewWord";
    pPage->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), 0);
    EXPECT_EQ(GetPrivateProfileString("WordExportMp3", "IncludeKnewWord", "", m_app.App() + "Korvane.ini"), "0");
    EXPECT_EQ(pPage->ShownWords().size(), 4u);
    // The list HTML may lag behind ShownWords, so the test waits for date to leave it.
    ASSERT_TRUE(WaitUntil([&] { return Text(html, "WordList").find("date") == std::string::npos; }));
}

TEST_F(WordPrintPage, PrintsTheTickedRowsToPdf)
{
    TempFolder out;
    // strPdf is the path form the page works with; ToDiskPath converts it wherever std::filesystem
    // or Qt opens the file.
    const std::string strPdf = out.Gbk("words.pdf");
    // A script call that outlasts its wait on a busy machine is reported in a box;
    // answered here so that it cannot hold the test.
    ScopedMessageBoxAnswerer answerer([](const MessageBoxRequest&) { return IDOK; });
    int nPrintDialogs = 0;
    CommonDialogAnswers printAnswer;
    // Stands in for the print dialog: counts each call, points the printer at a PDF file at 96 dpi
    // and returns true to accept the dialog.
    printAnswer.print = [&](QPrinter& printer) {
        ++nPrintDialogs;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setResolution(96);
        printer.setOutputFileName(QString::fromStdString(ToDiskPath(strPdf).string()));
        return true;
    };
    ScopedCommonDialogAnswers answers(printAnswer);
    ShowPage(12);
    CWordPrintPage* pPage = m_pMain->Print();
    ASSERT_TRUE(pPage);
    // Both the list view and the separate print view must be loaded before printing.
    ASSERT_TRUE(WaitUntil([&] { return pPage->IsPageLoaded() && pPage->IsPrintViewLoaded(); }));
    CHtmlCtrl& list = pPage->ListView();
    ASSERT_TRUE(WaitUntil([&] { return Text(list, "WordList").find("elder") != std::string::npos; }));
    // The phonetic column off, rows 2 and 5 unticked.
    list.SetElementChecked("chk_ShowPronunciation", FALSE);
    std::string strCommand = "Click_chk_ShowPronunciation";
    // Only the pronunciation box needs its click command; the row boxes are read when Click_Print
    // runs.
    pPage->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), 0);
    list.SetElementChecked("chk_PrintType2", FALSE);
    list.SetElementChecked("chk_PrintType5", FALSE);
    strCommand = "Click_Print";
    pPage->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), 0);

    // Printing finishes asynchronously; the wait allows up to 30000 ms and needs more than 1000
    // bytes, so a file that has just been created and is still empty does not count as done.
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(ToDiskPath(strPdf)) &&
                                     std::filesystem::file_size(ToDiskPath(strPdf)) > 1000; }, 30000));
    EXPECT_EQ(nPrintDialogs, 1);
    std::ifstream pdf(ToDiskPath(strPdf), std::ios::binary);
    std::string strHead(4, '\0');
    pdf.read(strHead.data(), 4);
    // Every PDF file begins with the four bytes %PDF.
    EXPECT_EQ(strHead, "%PDF");
    // The printed table: the ticked rows numbered without gaps, in the colours of their
    // places in the whole list, the phonetic cells empty.
    const std::string strPrinted = Text(pPage->PrintView(), "WordList");
    // The ticked rows are 1, 3 and 4, printed as 1., 2., 3.; with the phonetic off, an empty cell
    // sits between word and explanation, hence the double tab.
    EXPECT_NE(strPrinted.find("1.\tapple\t\tn. 解释"), std::string::npos) << strPrinted;
    EXPECT_NE(strPrinted.find("2.\t<b>cherry</b>\t\tn. 樱桃 & <i>"), std::string::npos) << strPrinted;
    EXPECT_NE(strPrinted.find("3.\tdate"), std::string::npos) << strPrinted;
    EXPECT_EQ(strPrinted.find("banana"), std::string::npos);
    EXPECT_EQ(strPrinted.find("elder"), std::string::npos);

    SaveScreen(*m_pMain, "print.png");
}

TEST_F(WordPrintPage, TablesFollowTheShowBoxes)
{
    // Built locally, so FillPrintCsv and BuildPrintHtml are checked without the page.
    WordInfoMap words = MakeWords({"apple", "banana", "cherry"});
    words[2].strPhonetic = "'b@nA:n@";
    struct Case {
        const char* name;
        WordListColumns columns;
        std::vector<std::vector<std::u16string>> cells;
    };
    const Case cases[] = {
        {"all", {true, true, true}, {{u"apple", u"", u"n. 解释"}, {u"banana", PhoneticToUnicode("'b@nA:n@"), u"n. 解释"}}},
        {"none", {false, false, false}, {{u"", u"", u""}, {u"", u"", u""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CCsvTable table;
        // {1, 2} picks words by their numbers; each picked word gives one row of three cells
        // (word, phonetic as Unicode, explanation), each empty when its column is off, so apple,
        // which has no phonetic, gets an empty middle cell.
        FillPrintCsv(words, {1, 2}, c.columns, table);
        ASSERT_EQ(table.GetRowCount(), 2);
        for (int r = 0; r < 2; ++r)
            for (int col = 0; col < 3; ++col)
                EXPECT_EQ(table.GetCell(r, col), c.cells[r][col]) << r << "," << col;
        const std::u16string html = BuildPrintHtml(words, {1, 3}, c.columns, "#abcdef");
        // Printed rows are numbered 1, 2 while their colours follow places 1 and 3.
        EXPECT_NE(html.find(u"<td class=\"td_Index\">2.</td>"), std::u16string::npos);
        EXPECT_EQ(html.find(u"<td class=\"td_Index\">3.</td>"), std::u16string::npos);
        EXPECT_EQ(html.find(u"#FFF"), std::u16string::npos);
        // cherry is the second printed word, so it appears exactly when the word column is on.
        EXPECT_EQ(c.columns.bWord, html.find(u"cherry") != std::u16string::npos);
    }
}

TEST_F(WordPrintPage, ExportsTheTickedRowsAsCsv)
{
    TempFolder out;
    const std::string strCsv = out.Gbk("words.csv");
    std::vector<std::string> boxes;
    ScopedMessageBoxAnswerer answerer([&](const MessageBoxRequest& box) {
        boxes.push_back(box.strText);
        return IDOK;
    });
    CommonDialogAnswers fileAnswer;
    // Answers the save dialog with the temporary path, so Click_Export writes there without
    // showing a dialog.
    fileAnswer.file = [&](const FileDialogOptions&) { return std::vector<std::string>{strCsv}; };
    ScopedCommonDialogAnswers answers(fileAnswer);
    ShowPage(12);
    CWordPrintPage* pPage = m_pMain->Print();
    // Words() holds all five saved words once loaded; row 1, apple, is then unticked.
    ASSERT_TRUE(WaitUntil([&] { return pPage->IsPageLoaded() && pPage->Words().size() == 5; }));
    CHtmlCtrl& list = pPage->ListView();
    ASSERT_TRUE(WaitUntil([&] { return Text(list, "WordList").find("elder") != std::string::npos; }));
    list.SetElementChecked("chk_PrintType1", FALSE);
    std::string strCommand = "Click_Export";
    pPage->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), 0);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "保存成功!");
    CCsvTable table;
    std::ifstream in(ToDiskPath(strCsv), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // UTF-16 with a byte-order mark; four rows of three quoted cells.
    ASSERT_GE(bytes.size(), 2u);
    // FF FE is the little-endian UTF-16 byte-order mark; the bytes after it are read as char16_t
    // units.
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    std::u16string text(reinterpret_cast<const char16_t*>(bytes.data() + 2), (bytes.size() - 2) / 2);
    // apple was unticked, so its quoted cell must be absent.
    EXPECT_EQ(text.find(u"\"apple\""), std::u16string::npos);
    // banana is row 2 with its phonetic; each cell is quoted and followed by a tab, and the row
    // ends with a tab and then CRLF.
    EXPECT_NE(text.find(u"\"banana\"\t\"" + PhoneticToUnicode("'b@nA:n@") + u"\"\t\"n. 解释\"\t\r\n"), std::u16string::npos);
}

}  // namespace
