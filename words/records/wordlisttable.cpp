/*
 * Builds the shared word-table markup in GBK with str::Format and widens each piece to UTF-16
 * through Wide, so the dialogs join header, rows and buttons into one wide string. Rows and
 * buttons report their ids through external.OnHtmlClick. Words travel in ids percent-encoded and
 * come back through WordFromCommand.
 */
#include "words/records/wordlisttable.h"

#include "common/text/texthelpers.h"
#include "platform/strutil.h"
#include "uikit/html/htmltext.h"

namespace {

std::u16string Wide(const std::string& strGbk)
{
    return AnsiToUnicode(strGbk);
}

}  // namespace

std::u16string WordTableHeader(COLORREF crBackground, const std::string& strExtraCells, const char* pszCommandClass)
{
    return Wide(str::Format("<tr style=\"background:%s\"><td class=\"td_Title\"></td><td class=\"td_Title\">单词</td>"
                            "<td class=\"td_Title\">音标</td><td class=\"td_Title\">解释</td>%s"
                            "<td class=\"%s\">选项</td></tr>",
                            ColorToHtml(crBackground).c_str(), strExtraCells.c_str(), pszCommandClass));
}

std::u16string WordTableRowHtml(int nRow, const WordTableRow& row, const WordTableColors& colors)
{
    // Odd rows are white and even rows take crEvenRow: row 1 is white, row 2 the even colour.
    // Mouse-out restores this same colour.
    const std::string strRowColor = nRow % 2 ? "#FFF" : ColorToHtml(colors.crEvenRow);
    const std::string strHighlight = ColorToHtml(colors.crHighlight);
    std::u16string html = Wide(str::Format(
        "<tr style=\"background:%s\" id=\"%s\" onMouseOver=\"this.style.background='%s';this.style.color='#FFF'\" "
        "onMouseOut=\"this.style.background='%s';this.style.color='#000'\" onClick=\"external.OnHtmlClick(id)\">"
        "<td class=\"td_Index\">%d.</td><td class=\"td_Word\">%s</td><td class=\"td_Pronunciation\">",
        strRowColor.c_str(), WordCommandId("Speech:", row.strWord).c_str(), strHighlight.c_str(), strRowColor.c_str(),
        nRow, HtmlEscape(row.strWord).c_str()));
    // The phonetic is converted to IPA before it is escaped and wrapped in brackets; an empty
    // phonetic leaves the cell empty.
    if (!row.strPhonetic.empty())
        html += u"[<span class=\"Pronunciation\">" + HtmlEscape(PhoneticToUnicode(row.strPhonetic)) + u"</span>]";
    html += u"</td><td class=\"td_Explain\">" + Wide(HtmlEscape(row.strExplain)) + u"</td>";
    // cells and buttons are the caller's markup and are added unescaped.
    return html + row.cells + row.buttons + u"</tr>";
}

std::u16string WordTableButton(const std::string& strId, const char* pszCaption, const char* pszTitle)
{
    return Wide(str::Format("<button id=\"%s\" title=\"%s\" class=\"btn_mouseout\" style=\"width:32px\" "
                            "onMouseOver=\"this.className='btn_mouseover'\" onMouseOut=\"this.className='btn_mouseout'\" "
                            "onMouseDown=\"this.className='btn_mousedown'\" onMouseUp=\"this.className='btn_mouseup'\" "
                            "onClick=\"event.stopPropagation();external.OnHtmlClick(id)\">%s</button>",
                            strId.c_str(), pszTitle, pszCaption));
}

std::string WordCommandId(const std::string& strPrefix, const std::string& strWord)
{
    // Percent-encoding keeps a word with spaces or quotes from breaking the id attribute.
    return strPrefix + PercentEncode(strWord);
}

std::string WordFromCommand(const std::string& strCommand, int nPrefixLength)
{
    // nPrefixLength is the length of the command's prefix, e.g. 13 for "Click_Speech:"; the rest
    // is decoded.
    return PercentDecode(str::Mid(strCommand, nPrefixLength));
}
