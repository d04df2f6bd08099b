/*
 * Builds the HTML table of a word list and reads back the speech commands its rows send,
 * converting the GBK pieces to UTF-16 as it goes.
 */
#include "words/export/wordlisthtml.h"

#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "platform/strutil.h"
#include "uikit/html/htmltext.h"

namespace {

std::u16string U(const std::string& strGbk)
{
    return AnsiToUnicode(strGbk);
}

}  // namespace

std::u16string PhoneticHtml(const std::string& strPhonetic)
{
    if (strPhonetic.empty())
        return {};
    return u"[<span class=\"Pronunciation\">" + HtmlEscape(PhoneticToUnicode(strPhonetic)) + u"</span>]";
}

std::string RowColor(int n, const std::string& strPageColor)
{
    // Row 1 takes the page colour and row 2 white, so the colours alternate from the top.
    return n % 2 == 0 ? "#FFF" : strPageColor;
}

std::string WordOfSpeechCommand(const std::string& strCommand)
{
    // The size check comes first so a shorter command is never cut; "Click_Speech:ice%20cream"
    // gives "ice cream".
    if (strCommand.size() < 13 || !str::EqualsNoCase(str::Left(strCommand, 13), "Click_Speech:"))
        return {};
    return PercentDecode(strCommand.substr(13));
}

std::u16string BuildWordListHtml(const WordInfoMap& words, const WordListColumns& columns,
                                 const WordListStyle& style)
{
    std::u16string html = u"<table width=100% border=0 cellspacing=1 cellpadding=1>";
    // Rows are numbered from 1 in map order, and the same number names the row's check box:
    // chk_ExportType1, chk_ExportType2 and so on with the default prefix.
    int n = 0;
    for (const auto& [key, info] : words) {
        ++n;
        const std::string strColor = RowColor(n, style.strPageColor);
        const std::string strBox = str::Format("%s%d", style.pszBoxIdPrefix, n);
        // Hovering paints the row in the highlight colour with white text, and leaving restores
        // its own colour. A click sends the row id to the host.
        html += U(str::Format("<tr style=\"background:%s\" id=\"Speech:%s\" "
                              "onMouseOver=\"this.style.background='%s';this.style.color='#FFF'\" "
                              "onMouseOut=\"this.style.background='%s';this.style.color='#000'\" "
                              "onClick=\"window.external.OnHtmlClick(this.id)\">",
                              strColor.c_str(), PercentEncode(info.strWord).c_str(), style.strHighlightColor.c_str(),
                              strColor.c_str()));
        html += U(str::Format("<td class=\"td_Index\">%d.</td>", n));
        if (columns.bWord)
            html += u"<td class=\"td_Word\">" + U(HtmlEscape(info.strWord)) + u"</td>";
        // With the phonetic column off but bAlwaysPhoneticCell set, an empty cell is still
        // written, so every row keeps the same number of cells.
        if (columns.bPhonetic || style.bAlwaysPhoneticCell)
            html += u"<td class=\"td_Pronunciation\">" + (columns.bPhonetic ? PhoneticHtml(info.strPhonetic) : u"") +
                    u"</td>";
        if (columns.bExplain)
            html += u"<td class=\"td_Explain\">" + U(HtmlEscape(ToTraditionalChinese(info.strExplain))) + u"</td>";
        // A click on the box also reaches the row, which speaks the word, as it always did.
        html += U(str::Format("<td class=\"%s\"><input type=\"Checkbox\" id=\"%s\" checked=1 "
                              "onClick=\"window.external.OnHtmlClick(this.id)\"></input>"
                              "<label for=\"%s\">%s</label></td></tr>",
                              style.pszBoxCellClass, strBox.c_str(), strBox.c_str(),
                              ToTraditionalChinese(style.pszBoxLabel).c_str()));
    }
    html += u"</table>";
    return html;
}
