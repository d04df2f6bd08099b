/*
 * Runs the known-words dialog: a fixed control template holds two list radios, a count line, print
 * and export buttons and an HTML area, and the HTML page shows the list itself. OnInitDialog loads
 * the page, and only when the page answers "Init" does OnHtmlCommand build the day list; after
 * that the radios switch between the day table and the word rows. m_nMode records which list is
 * shown (-1 none, 0 days, 1 words): the Show methods skip rebuilding the list already shown, and
 * ExportRecords exports the list it names. Store data is read once into the member maps and reused
 * on later switches.
 */
#include "words/knewword/knewworddlg.h"

#include "common/lessons/csvtable.h"
#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "common/wrappers/voxtrelctrl.h"
#include "platform/strutil.h"
#include "resources/vocabulary/vocabularyart.h"
#include "uikit/html/htmltext.h"
#include "uikit/skin/skinsettings.h"
#include "words/knewwordstore.h"
#include "words/mainpage/wordmainpage.h"
#include "words/timerecord/wordtimerecorddlg.h"

#include <QGuiApplication>
#include <QPainter>

namespace {

constexpr int IDC_KNEW_HTML = 1007;

// Built once as a function-local static; the placeholder's rectangle is where OnInitDialog creates
// the HTML control, below the radios and buttons in the top band.
const DlgTemplate& KnewWordTemplate()
{
    using K = DlgCtrlKind;
    namespace S = DlgCtrlStyle;
    static const DlgTemplate tmpl = {
        CKnewWordDlg::IDD,
        "已掌握的单词",
        400,
        262,
        "宋体",
        9,
        0,
        {{K::Radio, CKnewWordDlg::IDC_DAY_LIST, {8, 18, 64, 12}, "所有学习记录", S::Group | S::AutoRadio | S::TabStop, ""},
         {K::Radio, CKnewWordDlg::IDC_WORD_LIST, {76, 18, 72, 12}, "所有掌握的单词", S::AutoRadio, ""},
         {K::Static, CKnewWordDlg::IDC_COUNT_LINE, {154, 20, 120, 10}, "", 0, ""},
         {K::Button, CKnewWordDlg::IDC_PRINT, {284, 16, 52, 15}, "打印单词", S::TabStop, ""},
         {K::Button, CKnewWordDlg::IDC_EXPORT, {340, 16, 52, 15}, "导出记录", S::TabStop, ""},
         {K::Placeholder, IDC_KNEW_HTML, {6, 36, 388, 204}, "", 0, ""}}};
    return tmpl;
}

// Holds the wait cursor for one scope, so every return path of the list and export methods
// restores it; copying is deleted so that each construction is matched by exactly one restore.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The print button's picture: a small printer.
QImage PrinterIcon()
{
    QImage image(16, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0x30, 0x50, 0x70), 1));
    p.setBrush(Qt::white);
    // Half-pixel rectangles drawn with a one-pixel pen put each outline exactly on pixel rows; the
    // top sheet, the blue body and the lower sheet with its print line are painted in that order,
    // so each covers the one before.
    p.drawRect(QRectF(4.5, 1.5, 7, 5));
    p.setBrush(QColor(0x41, 0x9E, 0xFF));
    p.drawRoundedRect(QRectF(1.5, 5.5, 13, 6), 1.5, 1.5);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(4.5, 9.5, 7, 5));
    p.drawLine(QPointF(6, 11.5), QPointF(10, 11.5));
    return image;
}

bool StartsWithNoCase(const std::string& text, const char* pszPrefix)
{
    // The size test keeps a shorter text from matching: "reexamine:" needs ten characters, so "re"
    // fails before any comparison.
    const std::size_t n = std::char_traits<char>::length(pszPrefix);
    return text.size() >= n && str::EqualsNoCase(std::string_view(text).substr(0, n), pszPrefix);
}

std::string ButtonColor()
{
    return ColorToHtml(GetSkinSettings().crButtonBK);
}

// Both lists start from this table tag and append their own closing tag.
constexpr const char* kTableStart = "<table width=100% border=0 cellspacing=1 cellpadding=1 id=\"tb_Data\">";

}  // namespace

CKnewWordDlg::CKnewWordDlg(CWordMainPage* pWordMainPage, QWidget* pParent)
    : CSkinDialog(KnewWordTemplate(), pParent), m_pWordMainPage(pWordMainPage)
{
    SetCancelButtonText("退出");
    // Page commands arrive as WM_HTML_COMMAND, while the buttons and radios are wired by control
    // id.
    OnMessage(WM_HTML_COMMAND, &CKnewWordDlg::OnHtmlCommand);
    OnCommand(IDC_PRINT, BN_CLICKED, [this] { PrintWords(); });
    OnCommand(IDC_EXPORT, BN_CLICKED, [this] { ExportRecords(); });
    OnCommand(IDC_WORD_LIST, BN_CLICKED, [this] { OnRadioWordList(); });
    OnCommand(IDC_DAY_LIST, BN_CLICKED, [this] { OnRadioDayList(); });
}

CKnewWordDlg::~CKnewWordDlg() = default;

BOOL CKnewWordDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    const COLORREF crPage = GetSkinSettings().crPageBK;
    const struct {
        CButtonST& button;
        int nID;
        QImage icon;
    } buttons[] = {{m_btnPrint, IDC_PRINT, PrinterIcon()},
                   {m_btnExport, IDC_EXPORT, DrawVocabularyIcon(VocabularyIcon::ImportWords)}};
    for (const auto& entry : buttons) {
        // A button that cannot be subclassed stays a plain control without icon or colors; the
        // other button still gets its own.
        if (!entry.button.SubclassDlgItem(entry.nID, this))
            continue;
        entry.button.SetIcon(entry.icon);
        entry.button.SetColor(CButtonST::BTNST_COLOR_BK_IN, crPage);
        entry.button.SetColor(CButtonST::BTNST_COLOR_BK_OUT, crPage);
        entry.button.SetColor(CButtonST::BTNST_COLOR_BK_FOCUS, crPage);
    }
    // The day radio starts checked, but m_nMode is still -1, so the first ShowDayList, called from
    // the page's "Init" command, does build the table.
    CheckRadioButton(IDC_WORD_LIST, IDC_DAY_LIST, IDC_DAY_LIST);
    m_html.CreateFromControl(this, IDC_KNEW_HTML, nullptr, FALSE);
    m_html.LoadPage(MakeResUrl("KnewWord.html"), "Init");
    return TRUE;
}

void CKnewWordDlg::ShowCount(int nCount)
{
    SetDlgItemText(IDC_COUNT_LINE, ToTraditionalChinese(str::Format("所有已掌握的单词数量: %d", nCount)));
    if (QWidget* pLine = FindChildControl(IDC_COUNT_LINE))
        pLine->repaint();
}

void CKnewWordDlg::OnRadioDayList()
{
    ShowDayList();
}

void CKnewWordDlg::OnRadioWordList()
{
    ShowWordList();
}

// Each day on which words were learnt or became known, newest first: how many words
// were learnt or tested that day, how many became known, and the link that
// re-examines the known ones. A learner who has learnt and tested but mastered nothing
// yet sees the days of his work rather than an empty list.
void CKnewWordDlg::ShowDayList()
{
    // Clicking the radio of the list already shown does nothing; m_nMode starts at -1, so the
    // first call always builds the list.
    if (m_nMode == 0)
        return;
    WaitCursor wait;
    CKnewWordStore* pStore = m_pWordMainPage ? m_pWordMainPage->Context().pKnewWordStore : nullptr;
    // Counts are read from the stores only while the cached maps are empty; a store that yields
    // nothing is asked again on each call.
    if (m_dateCounts.empty() && pStore)
        pStore->CountWordsPerDay(m_dateCounts);
    CWordRecordStore* pRecords = m_pWordMainPage ? m_pWordMainPage->Context().pWordRecordStore : nullptr;
    if (m_learnedCounts.empty() && pRecords)
        pRecords->CountWordsPerDay(m_learnedCounts);
    // A std::map keyed by "yyyy-mm-dd" strings iterates oldest first, and a day found in only one
    // store keeps 0 in the other column.
    std::map<std::string, std::pair<int, int>> days;  // date -> learnt, known
    for (const auto& [strDate, nCount] : m_learnedCounts)
        days[strDate].first = nCount;
    for (const auto& [strDate, nCount] : m_dateCounts)
        days[strDate].second = nCount;
    std::string strRows;
    int nSum = 0;
    for (const auto& [strDate, counts] : days) {
        // Dates come from the stores' file names; escaped all the same.
        const std::string date = HtmlEscape(strDate);
        // Only a day with known words gets a link; its percent-encoded date comes back as the
        // "reexamine:" command.
        const std::string strReview =
            counts.second > 0 ? str::Format("<a href=\"app:reexamine:%s\">复习</a>", PercentEncode(strDate).c_str())
                              : std::string();
        // Each new row is put in front of the earlier ones, so iterating oldest first yields the
        // table newest first: after days A and then B, the string is B's row followed by A's.
        strRows = str::Format("<tr>\t\t\t\t\t  <td class=\"td_date\">%s</td>\t\t\t\t\t  <td class=\"td_learned\">%d</td>"
                              "\t\t\t\t\t  <td class=\"td_count\">%d</td>\t\t\t\t\t  <td class=\"td_review\">%s</td>"
                              "\t\t\t\t\t  <td></td>",
                              date.c_str(), counts.first, counts.second, strReview.c_str()) +
                  strRows;
        // The count line sums only the known column, not the learnt one.
        nSum += counts.second;
    }
    const std::string strHeader =
        str::Format("<tr style=\"background:%s;\">\t\t\t\t  <td class=\"td_title\">日期</td>\t\t\t\t  "
                    "<td class=\"td_title\">学习单词</td>\t\t\t\t  <td class=\"td_title\">掌握单词</td>\t\t\t\t  "
                    "<td class=\"td_title\">复习</td>\t\t\t\t  <td class=\"td_title\"></td>\t\t\t\t  </tr>",
                    ButtonColor().c_str());
    m_html.SetElementHtml("WordList", kTableStart + strHeader + strRows + "</table>");
    ShowCount(nSum);
    m_nMode = 0;
}

void CKnewWordDlg::ShowWordList()
{
    if (m_nMode == 1)
        return;
    WaitCursor wait;
    const std::string strColor = ButtonColor();
    // The header-only table is written first; each known word then becomes a row through the
    // page's addRow function.
    m_html.SetElementHtml("WordList",
                          kTableStart +
                              str::Format("<tr style=\"background:%s;\">\t\t\t\t  <td class=\"td_title\">单词</td>"
                                          "\t\t\t\t  <td class=\"td_title\">音标</td>\t\t\t\t  "
                                          "<td class=\"td_title\">解释</td>\t\t\t\t  <td class=\"td_title\">操作</td>"
                                          "\t\t\t\t  </tr>",
                                          strColor.c_str()) +
                              "</table>");
    CKnewWordStore* pStore = m_pWordMainPage ? m_pWordMainPage->Context().pKnewWordStore : nullptr;
    // Words are loaded from the store the first time only; afterwards Relearn keeps m_words in
    // step.
    if (m_words.empty() && pStore)
        m_words = pStore->LoadAllWords();
    const std::u16string color = AnsiToUnicode(strColor);
    for (const auto& [key, record] : m_words) {
        // The page receives the list's first entry as its last argument.
        m_html.ExecFuncW("addRow",
                         {AnsiToUnicode(ToTraditionalChinese(record.strExplain)), PhoneticToUnicode(record.strPhonetic),
                          AnsiToUnicode(record.strWord), color},
                         nullptr);
    }
    // m_words is keyed by the lower-cased word, so the count is the number of distinct words.
    ShowCount(static_cast<int>(m_words.size()));
    m_nMode = 1;
}

void CKnewWordDlg::PrintWords()
{
    m_html.ExecFuncNoArgs("Print", nullptr);
}

void CKnewWordDlg::ExportRecords()
{
    WaitCursor wait;
    CCsvTable table;
    int nRow = 0;
    // The export follows the list shown: per-day known counts in mode 0, word, phonetic and
    // explanation in mode 1, and an empty table when nothing has been shown yet.
    if (m_nMode == 0) {
        for (const auto& [strDate, nCount] : m_dateCounts) {
            table.SetCell(nRow, 0, AnsiToUnicode(strDate));
            // The row index is raised on the row's last cell, so every cell of one entry lands in
            // the same row.
            table.SetCell(nRow++, 1, AnsiToUnicode(IntToString(nCount)));
        }
    } else if (m_nMode == 1) {
        for (const auto& [key, record] : m_words) {
            table.SetCell(nRow, 0, AnsiToUnicode(record.strWord));
            table.SetCell(nRow, 1, PhoneticToUnicode(record.strPhonetic));
            table.SetCell(nRow++, 2, AnsiToUnicode(ToTraditionalChinese(record.strExplain)));
        }
    }
    table.Export(std::string(), TRUE);
}

LRESULT CKnewWordDlg::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    // wParam carries the address of the command string; a null pointer is ignored.
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    const std::string& cmd = *pCommand;
    // Words and dates travel percent-encoded in the page's links and ids.
    if (str::EqualsNoCase(cmd, "Init")) {
        m_bPageLoaded = true;
        ShowDayList();
    } else if (StartsWithNoCase(cmd, "Click_Speech:")) {
        CVoxtrelCtrl* pSpeech = m_pWordMainPage ? m_pWordMainPage->Context().pSpeech : nullptr;
        // 13 is the length of "Click_Speech:"; the other branches cut their prefixes the same way,
        // 10 for "reexamine:", 8 for "relearn:" and 7 for "record:".
        const std::string strWord = PercentDecode(cmd.substr(13));
        if (pSpeech && !strWord.empty()) {
            pSpeech->SetEnglishMaleVoice();
            pSpeech->Speak(strWord, FALSE, FALSE, TRUE);
        }
    } else if (StartsWithNoCase(cmd, "reexamine:")) {
        KnewWordNumberMap words;
        if (CKnewWordStore* pStore = m_pWordMainPage ? m_pWordMainPage->Context().pKnewWordStore : nullptr)
            pStore->LoadDayWords(PercentDecode(cmd.substr(10)), words, false);
        // The re-examination runs even without a store, in that case with an empty word map.
        RunReExamine(words);
    } else if (StartsWithNoCase(cmd, "relearn:")) {
        Relearn(PercentDecode(cmd.substr(8)));
    } else if (StartsWithNoCase(cmd, "record:")) {
        ResultHistoryMap history;
        if (CWordRecordStore* pStore = m_pWordMainPage ? m_pWordMainPage->Context().pWordRecordStore : nullptr)
            pStore->GetWordHistory(PercentDecode(cmd.substr(7)), history);
        // Likewise, the record dialog opens with an empty history when no record store is
        // reachable.
        RunTimeRecord(history);
    }
    return 0;
}

void CKnewWordDlg::Relearn(const std::string& strWord)
{
    if (strWord.empty())
        return;
    if (ShowMessageBox(str::Format("您确定要重新学习【%s】吗？", strWord.c_str()), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The word's results are reset and the word leaves the known store; each step runs only when
    // its store exists.
    if (m_pWordMainPage) {
        if (CWordRecordStore* pRecords = m_pWordMainPage->Context().pWordRecordStore)
            pRecords->ResetWordResults(strWord);
        if (CKnewWordStore* pKnew = m_pWordMainPage->Context().pKnewWordStore)
            pKnew->RemoveWord(strWord);
    }
    // The row id is "tr_" plus the percent-encoded word, matching the encoded ids the page uses.
    m_html.ExecFuncOneArg("Delete", "tr_" + PercentEncode(strWord), nullptr);
    // LoadAllWords lower-cases the keys of m_words, so the word is lowered before erasing.
    m_words.erase(str::ToLower(strWord));
    ShowCount(static_cast<int>(m_words.size()));
}

void CKnewWordDlg::RunReExamine(const KnewWordNumberMap& words)
{
    // Without a main page or a reExamine hook, the command does nothing.
    if (m_pWordMainPage && m_pWordMainPage->Hooks().reExamine)
        m_pWordMainPage->Hooks().reExamine(*m_pWordMainPage, words, nullptr);
}

void CKnewWordDlg::RunTimeRecord(const ResultHistoryMap& history)
{
    CWordTimeRecordDlg dlg(this);
    // Each history entry is copied into the record dialog's events before the dialog is shown
    // modally.
    for (const auto& [key, item] : history)
        dlg.m_events[key] = item;
    dlg.DoModal();
}
