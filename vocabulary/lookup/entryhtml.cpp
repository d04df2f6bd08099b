/*
 * Builds the HTML fragments of a dictionary entry view: the word head with its phonetic, image
 * links whose "app:" targets carry commands, the word-level image, and explanation blocks.
 * Explanation texts are split on separator strings, so each item or sense becomes its own row or
 * block.
 */
#include "vocabulary/lookup/entryhtml.h"

#include "common/text/texthelpers.h"
#include "platform/gbk.h"
#include "platform/strutil.h"
#include "uikit/html/htmltext.h"
#include "vocabulary/lookup/wordlookup.h"

std::u16string WordHeadHtml(const std::string& word, const std::string& phonetic, bool bBlanksAfter)
{
    // The word is escaped and then converted from GBK; with no phonetic, only the bold word is
    // returned.
    std::u16string html = u"<b>" + GbkToUtf16(HtmlEscape(word)) + u"</b>";
    if (phonetic.empty())
        return html;
    html += u"<span id=\"LeftBracket\" style=\"color: #000033;\">  [</span>";
    html += u"<span id=\"Pronunciation\" style=\"font-family: lucida sans unicode; color: #008800;\">";
    html += HtmlEscape(PhoneticToUnicode(phonetic));
    // With bBlanksAfter, two spaces follow the closing bracket to separate the head from what
    // comes next.
    html += bBlanksAfter ? u"</span><span id=\"RightBracket\" style=\"color: #000033;\">]  </span>"
                         : u"</span><span id=\"RightBracket\" style=\"color: #000033;\">]</span>";
    return html;
}

std::string SpeechImageHtml(const std::string& strCommand)
{
    return "<A href=\"app:" + strCommand +
           "\"><IMG height=16 hspace=2 src=\"Speech.gif\" width=16 align=absMiddle border=0 /></A>";
}

std::string NewWordButtonHtml(bool bInBook)
{
    return bInBook ? "<A href=\"app:RemoveNewWord\"><IMG height=16 hspace=2 src=\"RemoveNewWord.jpg\" width=105 "
                     "align=absMiddle border=0 /></A>"
                   : "<A href=\"app:AddNewWord\"><IMG height=16 hspace=2 src=\"AddNewWord.jpg\" width=105 "
                     "align=absMiddle border=0 /></A>";
}

std::string WordLevelHtml(int nLevel)
{
    // Levels below 1 give no image; level 3 gives WordLevel3.gif.
    if (nLevel < 1)
        return {};
    return str::Format("<img src=\"WordLevel%d.gif\" height=15 width=15 hspace=0 align=absMiddle border=0 />", nLevel);
}

std::string DictionaryExplainHtml(const std::string& explain)
{
    std::string html = HtmlEscape(explain);
    // Escaping runs before the replacement, so the inserted <br> tags are not escaped themselves;
    // each '#' becomes a line break.
    str::Replace(html, "#", "<br>");
    return html;
}

std::string ChineseExplainHtml(const std::string& explain)
{
    std::string html = "<table width=\"100%\" border=0 class=\"Explain\">";
    // n separators give n+1 rows: "a; b" yields two, and an empty text still yields one empty row.
    // Each row's speech link carries its item percent-encoded.
    const int nItems = CountSeparators("; ", explain) + 1;
    for (int i = 0; i < nItems; ++i) {
        const std::string item = GetSubString("; ", explain, i);
        html += str::Format("<tr><td>%s\t\t\t\t\t\t  <A href=\"app:SpeechExplain%s\"><img height=16 hspace=3 "
                            "src=\"Speech.gif\" width=16 align=absMiddle border=0 /></A>\t\t\t\t\t\t  </td></tr>",
                            HtmlEscape(item).c_str(), PercentEncode(item).c_str());
    }
    html += "</table>";
    return html;
}

std::string PopupExplainHtml(const std::string& explain)
{
    if (explain.empty())
        return {};
    std::string html;
    // "n.|book#v.|reserve" gives two DIVs; in each, the part before the first '|' goes through
    // DictTextToHtml and the second part is only escaped.
    const int nSenses = CountSeparators("#", explain) + 1;
    for (int i = 0; i < nSenses; ++i) {
        const std::string sense = GetSubString("#", explain, i);
        html += "<DIV style=\"MARGIN: 4px 0px\">";
        html += DictTextToHtml(GetSubString("|", sense, 0));
        html += "<BR>";
        html += HtmlEscape(GetSubString("|", sense, 1));
        html += "</DIV>";
    }
    return html;
}
