/*
 * Runs the word print sub-page. A list view shows the lesson words with a print box on each row,
 * and a second view kept under it receives the print table. Both pages report their load through
 * OnHtmlCommand ("Init" and "Init2"). A word load requested before the list page is ready is only
 * marked pending and is replayed on "Init". Position p, counted from 1 in map order, ties each box
 * chk_PrintType<p> to a word. Printing and CSV export both use the ticked positions together with
 * the ticked column boxes.
 */
#include "words/print/wordprintpage.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "platform/commondialogs.h"
#include "platform/strutil.h"
#include "resources/words/export/exportdialogs.h"
#include "resources/words/worddialogs.h"
#include "uikit/html/htmltext.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/skinsettings.h"
#include "words/export/lessonwordlist.h"
#include "words/mainpage/wordmainpage.h"

namespace {

constexpr const char* kSection = "WordPrint";
// A skin change rewrites the list only while the word main page shows this index.
constexpr int kSubPageIndex = 12;

// Converts the module's narrow strings to the UTF-16 text the views take.
std::u16string U(const std::string& strGbk)
{
    return AnsiToUnicode(strGbk);
}

}  // namespace

BOOL CPrintViewCtrl::ChoosePrinter(QPrinter& printer)
{
    return ShowPrintDialog(this, printer) ? TRUE : FALSE;
}

std::u16string BuildPrintHtml(const WordInfoMap& words, const std::set<int>& checked, const WordListColumns& columns,
                              const std::string& strPageColor)
{
    std::u16string html = u"<table width=\"100%\" border=0 cellspacing=1 cellpadding=1>";
    // p counts every word so it matches the chk_PrintType numbers, while nPrinted counts only
    // ticked words. With {2,5} ticked, the rows read "1." and "2." and are coloured by RowColor(2,
    // …) and RowColor(5, …).
    int p = 0;
    int nPrinted = 0;
    for (const auto& [key, info] : words) {
        ++p;
        if (!checked.count(p))
            continue;
        ++nPrinted;
        html += U(str::Format("<tr style=\"background:%s\">", RowColor(p, strPageColor).c_str()));
        html += U(str::Format("<td class=\"td_Index\">%d.</td>", nPrinted));
        // A hidden column still emits its empty cell, so every row keeps four cells.
        html += u"<td class=\"td_Word\">" + (columns.bWord ? U(HtmlEscape(info.strWord)) : u"") + u"</td>";
        html += u"<td class=\"td_Pronunciation\">" + (columns.bPhonetic ? PhoneticHtml(info.strPhonetic) : u"") +
                u"</td>";
        html += u"<td class=\"td_Explain\">" + (columns.bExplain ? U(HtmlEscape(info.strExplain)) : u"") + u"</td>";
        html += u"</tr>";
    }
    html += u"</table>";
    return html;
}

void FillPrintCsv(const WordInfoMap& words, const std::set<int>& checked, const WordListColumns& columns,
                  CCsvTable& table)
{
    int p = 0;
    // r counts written rows rather than positions, so the table has no gaps between ticked words.
    int r = 0;
    for (const auto& [key, info] : words) {
        ++p;
        if (!checked.count(p))
            continue;
        table.SetCell(r, 0, columns.bWord ? U(info.strWord) : u"");
        // Phonetic conversion runs only for a non-empty phonetic; otherwise the cell stays empty.
        table.SetCell(r, 1, columns.bPhonetic && !info.strPhonetic.empty() ? PhoneticToUnicode(info.strPhonetic) : u"");
        table.SetCell(r, 2, columns.bExplain ? U(info.strExplain) : u"");
        ++r;
    }
}

CWordPrintPage::CWordPrintPage(QWidget* pParent) : CPropertyPageEx2(WordPrintPageTemplate(), pParent)
{
    OnMessage(WM_SIZE, &CWordPrintPage::OnSize);
    OnMessage(WM_HTML_COMMAND, &CWordPrintPage::OnHtmlCommand);
    OnMessage(WM_PAGE_ACTIVATE, &CWordPrintPage::OnPageActivate);
    OnMessage(WM_PAGE_DEACTIVATE, [](WPARAM, LPARAM) -> LRESULT { return 0; });
    OnMessage(WM_SKIN_CHANGED, &CWordPrintPage::OnSkinChanged);
}

CWordPrintPage::~CWordPrintPage() = default;

BOOL CWordPrintPage::OnInitDialog()
{
    CPropertyPageEx2::OnInitDialog();
    m_pWordMainPage = FindWordMainPage(this);
    // The list view gets the main window only when a word main page was found.
    m_listView.CreateFromControl(this, IDC_WORD_HTML, m_pWordMainPage ? m_pWordMainPage->GetMainWindow() : nullptr, FALSE);
    m_listView.LoadPage(MakeResUrl("WordPrint.html"), "Init");
    m_printView.CreateFromControl(this, IDC_PRINT_VIEW, nullptr, FALSE);
    m_printView.LoadPage(MakeResUrl("PrintWord.html"), "Init2");
    // Kept under the list view rather than hidden: a view that was never shown does
    // not answer the script calls that printing makes.
    m_printView.lower();
    return TRUE;
}

LRESULT CWordPrintPage::OnSize(WPARAM, LPARAM)
{
    // Sizing waits until the list view has a parent dialog. The print view then takes the same
    // rectangle, so it stays covered by the list view.
    if (m_listView.m_pParentDlg) {
        m_listView.setGeometry(0, 0, std::max(1, width() - 1), std::max(1, height() - 1));
        m_listView.update();
        m_printView.setGeometry(m_listView.geometry());
    }
    return 0;
}

void CWordPrintPage::ApplyPageStyle()
{
    const SkinSettings& skin = GetSkinSettings();
    m_listView.ExecFunc("ApplySkinColors",
                        {ColorToHtml(skin.crTitleBK), ColorToHtml(skin.crButtonBK), ColorToHtml(skin.crPageBK)},
                        nullptr);
    // In traditional Chinese mode the page converts its own text through its GB2Big5 script.
    if (m_pWordMainPage && m_pWordMainPage->Context().bTraditional)
        m_listView.ExecFuncNoArgs("GB2Big5", nullptr);
}

LRESULT CWordPrintPage::OnPageActivate(WPARAM, LPARAM)
{
    LoadWords();
    return 0;
}

LRESULT CWordPrintPage::OnSkinChanged(WPARAM, LPARAM)
{
    if (m_pWordMainPage && m_pWordMainPage->GetCurIndex() == kSubPageIndex)
        WriteList();
    return 0;
}

void CWordPrintPage::LoadWords()
{
    // Words cannot be listed before the list page is loaded or without a main page. The request is
    // kept in m_bLoadPending, and "Init" replays it.
    if (!m_bListLoaded || !m_pWordMainPage) {
        m_bLoadPending = true;
        return;
    }
    m_bLoadPending = false;
    // The include-known and random-order options stored under kSection decide which words come
    // back and in what order.
    m_words = ListLessonWords(*m_pWordMainPage, m_listView, kSection);
    WriteList();
}

WordListColumns CWordPrintPage::ReadColumns()
{
    WordListColumns columns;
    columns.bWord = m_listView.IsElementChecked("chk_ShowWord") != FALSE;
    columns.bPhonetic = m_listView.IsElementChecked("chk_ShowPronunciation") != FALSE;
    columns.bExplain = m_listView.IsElementChecked("chk_ShowExplain") != FALSE;
    return columns;
}

std::set<int> CWordPrintPage::CheckedRows()
{
    std::set<int> checked;
    // Checks positions 1 to m_words.size(), the same numbering the two builders use for p.
    for (int p = 1; p <= static_cast<int>(m_words.size()); ++p)
        if (m_listView.IsElementChecked(str::Format("chk_PrintType%d", p)))
            checked.insert(p);
    return checked;
}

void CWordPrintPage::WriteList()
{
    if (!m_bListLoaded)
        return;
    const SkinSettings& skin = GetSkinSettings();
    WordListStyle style;
    style.strPageColor = ColorToHtml(skin.crPageBK);
    style.strHighlightColor = ColorToHtml(skin.crButtonBK);
    style.pszBoxCellClass = "td_PrintType";
    style.pszBoxIdPrefix = "chk_PrintType";
    style.pszBoxLabel = "打印";
    style.bAlwaysPhoneticCell = false;
    // The list is rebuilt from m_words with the current column boxes, so a column toggle needs no
    // new word load.
    m_listView.SetElementHtmlW("WordList", BuildWordListHtml(m_words, ReadColumns(), style));
    m_listView.m_bAllowMouseMove = TRUE;
}

void CWordPrintPage::PrintWords()
{
    // Printing before the print view has reported "Init2" does nothing.
    if (!m_bPrintLoaded)
        return;
    const std::u16string html =
        BuildPrintHtml(m_words, CheckedRows(), ReadColumns(), ColorToHtml(GetSkinSettings().crPageBK));
    m_printView.SetElementHtmlW("WordList", html);
    // What the page's own Print function asks of the host, called here directly: a
    // script call waiting for its answer would lose it when printing reloads the view.
    m_printView.Print();
}

void CWordPrintPage::ExportWords()
{
    CCsvTable table;
    FillPrintCsv(m_words, CheckedRows(), ReadColumns(), table);
    table.Export("", TRUE);
}

LRESULT CWordPrintPage::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    // wParam carries the address of the command string; a null one is ignored.
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    const std::string& strCommand = *pCommand;
    if (str::EqualsNoCase(strCommand, "Init")) {
        m_bListLoaded = true;
        ApplyPageStyle();
        if (m_bLoadPending)
            LoadWords();
    } else if (str::EqualsNoCase(strCommand, "Init2")) {
        m_bPrintLoaded = true;
    } else if (str::EqualsNoCase(strCommand, "Click_chk_KnewWord")) {
        // These two options change which words are listed and their order, so each one is stored
        // and the words are reloaded.
        WriteListOption(m_listView, kSection, "IncludeKnewWord", "chk_KnewWord");
        LoadWords();
    } else if (str::EqualsNoCase(strCommand, "Click_chk_RandomShow")) {
        WriteListOption(m_listView, kSection, "RandomShow", "chk_RandomShow");
        LoadWords();
    } else if (str::EqualsNoCase(str::Left(strCommand, 13), "Click_Speech:")) {
        SpeakListWord(m_pWordMainPage, strCommand);
    } else if (str::EqualsNoCase(strCommand, "Click_chk_ShowWord") ||
               str::EqualsNoCase(strCommand, "Click_chk_ShowPronunciation") ||
               str::EqualsNoCase(strCommand, "Click_chk_ShowExplain")) {
        WriteList();
    } else if (str::EqualsNoCase(strCommand, "Click_Print")) {
        PrintWords();
    } else if (str::EqualsNoCase(strCommand, "Click_SelectBook")) {
        if (m_pWordMainPage) {
            // A local copy is forwarded by address; it lives for the whole SendMessage call.
            std::string strForward = strCommand;
            m_pWordMainPage->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strForward), 0);
        }
    } else if (str::EqualsNoCase(strCommand, "Click_Export")) {
        ExportWords();
    }
    return 0;
}
