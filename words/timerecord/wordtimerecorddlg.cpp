/*
 * Renders one word's learning history as an HTML table and shows it in a skinned dialog.
 * BuildTimeRecordTable writes a header row and then one row per event in the map's key order. It
 * turns learn types and result letters into display names through two fixed lookup tables.
 * OnInitDialog loads the page resource, and OnHtmlCommand puts the table into element "Info" on an
 * "Init" command. The table is built from m_events as it stands at that moment, so the events must
 * be filled before the dialog runs.
 */
#include "words/timerecord/wordtimerecorddlg.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "platform/strutil.h"
#include "resources/words/worddialogs.h"
#include "uikit/html/htmltext.h"
#include "uikit/skin/skinsettings.h"

namespace {

const char* TypeName(int nLearnType)
{
    static const std::map<int, const char*> kNames = {
        {0, "初步记忆"},     {1, "词义强化"},    {2, "拼写强化"},    {3, "听写强化"},     {10, "看义填词"},
        {11, "听音填词"},    {12, "词义选择"},   {13, "句子填空"},   {1000, "8小时复习"}, {1001, "1天复习"},
        {1002, "2天复习"},   {1004, "4天复习"},  {1007, "7天复习"},  {1015, "15天复习"},  {1030, "30天复习"},
        {1060, "60天复习"},  {1100, "100天复习"}, {1180, "180天复习"},
    };
    // A type missing from the table, such as 5 or a review stage like 1003, gives an empty cell
    // rather than a failure.
    const auto it = kNames.find(nLearnType);
    return it == kNames.end() ? "" : it->second;
}

const char* ResultName(const std::string& strLetter)
{
    static const std::map<std::string, const char*> kNames = {{"P", "通过"}, {"E", "错误"}, {"F", "遗忘"}, {"K", "已会"}};
    const auto it = kNames.find(strLetter);
    return it == kNames.end() ? "" : it->second;
}

}  // namespace

std::string BuildTimeRecordTable(const std::map<int, TimeLineRecord>& events, COLORREF crHeader)
{
    // Colours are written without quotes inside the style, the form a browser applies.
    std::string table = "<table class=\"Record\" width=100% border=0 cellspacing=1 cellpadding=1>";
    table += str::Format("<tr style=\"background:%s;\">"
                         "<td class=\"td_title\">日期</td><td class=\"td_title\">类型</td>"
                         "<td class=\"td_title\">状态</td><td class=\"td_title\"></td></tr>",
                         ColorToHtml(crHeader).c_str());
    for (const auto& [key, event] : events) {
        // Only the letters E and F mark a row as failed. P, K and any other letter get black text
        // on white.
        const bool bFailed = event.S == "E" || event.S == "F";
        table += str::Format("<tr style=\"background:%s; color:%s\">"
                             "<td class=\"td_Time\">%s</td><td class=\"td_Type\">%s</td>"
                             "<td class=\"td_State\">%s</td><td></td></tr>",
                             bFailed ? "#F00" : "#FFF", bFailed ? "#FFF" : "#000", HtmlEscape(event.V).c_str(),
                             TypeName(event.T), ResultName(event.S));
    }
    return table + "</table>";
}

CWordTimeRecordDlg::CWordTimeRecordDlg(QWidget* pParent) : CSkinDialog(WordTimeRecordTemplate(), pParent)
{
    OnMessage(WM_HTML_COMMAND, &CWordTimeRecordDlg::OnHtmlCommand);
}

CWordTimeRecordDlg::~CWordTimeRecordDlg() = default;

BOOL CWordTimeRecordDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    m_html.CreateFromControl(this, IDC_WORD_HTML, nullptr, FALSE);
    m_html.LoadPage(MakeResUrl("WordTimeRecord.html"), "Init");
    return TRUE;
}

LRESULT CWordTimeRecordDlg::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    // wParam carries a pointer to the command text. A null pointer is ignored, and "Init" is
    // matched regardless of case.
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (pCommand && str::EqualsNoCase(*pCommand, "Init"))
        m_html.SetElementHtml("Info", BuildTimeRecordTable(m_events, GetSkinSettings().crButtonBK));
    return 0;
}
