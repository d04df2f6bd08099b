/*
 * Builds the HTML fragments that the film panes show. These are subtitle text escaped for markup
 * with a few formatting tags kept, inline styles for the subtitle pane's font and colour, the
 * subtitle pane's plain, recording, failure and waveform layouts, and the per-line tables of the
 * all-subtitles pane. SubtitleTextHtml is the shared step: every English and Chinese line passes
 * through it, and KeptTags tracks open tags so that each fragment closes what it opened.
 * LyricExportText turns a line map into plain text for export.
 */
#include "modules/film/panes/filmpanehtml.h"

#include "common/text/texthelpers.h"
#include "platform/gbk.h"
#include "platform/strutil.h"
#include "uikit/html/htmltext.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

// A kept tag is short; looking further for its '>' would make a long line of '<'
// cost the square of its length.
constexpr std::size_t kLongestTag = 64;

bool IsAsciiAlpha(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Only ASCII letters change, so GBK bytes above 0x7F pass through untouched.
std::string AsciiLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// "#rgb", "#rrggbb" or a colour name of letters only; anything else (an expression,
// a url) is no colour.
bool IsPlainColour(std::string_view colour)
{
    // "#abc" (size 4) and "#a1b2c3" (size 7) pass, while "#ab" fails on size and "#ggg" fails on a
    // digit. A bare name may have up to 20 letters, so "red" passes and "rgb(1,2,3)" fails on '('.
    if (!colour.empty() && colour[0] == '#') {
        if (colour.size() != 4 && colour.size() != 7)
            return false;
        for (char c : colour.substr(1))
            if (!IsHexDigit(c))
                return false;
        return true;
    }
    if (colour.empty() || colour.size() > 20)
        return false;
    for (char c : colour)
        if (!IsAsciiAlpha(c))
            return false;
    return true;
}

// The colour of a font tag's attributes ("color=red", "color='#ff0000'"); empty when
// it has none that is plain.
std::string FontColour(std::string_view attributes)
{
    // Example with " color='#ff0000'": the name is found at 1, '=' is at 6, the quote is taken and
    // i is 8, the scan stops at 15 on the closing quote, and the result is "#ff0000". An unquoted
    // value ends at the first character that is not a letter, digit or '#'.
    const std::size_t nName = attributes.find("color");
    if (nName == std::string_view::npos)
        return {};
    std::size_t i = nName + 5;
    while (i < attributes.size() && attributes[i] == ' ')
        ++i;
    if (i >= attributes.size() || attributes[i] != '=')
        return {};
    ++i;
    while (i < attributes.size() && attributes[i] == ' ')
        ++i;
    char quote = 0;
    if (i < attributes.size() && (attributes[i] == '"' || attributes[i] == '\''))
        quote = attributes[i++];
    std::size_t nEnd = i;
    while (nEnd < attributes.size() && (IsAsciiAlpha(attributes[nEnd]) || IsHexDigit(attributes[nEnd]) ||
                                        attributes[nEnd] == '#'))
        ++nEnd;
    if (quote && (nEnd >= attributes.size() || attributes[nEnd] != quote))
        return {};
    const std::string_view colour = attributes.substr(i, nEnd - i);
    return IsPlainColour(colour) ? std::string(colour) : std::string();
}

// Formatting tags kept in subtitle texts, with the tags still open.
class KeptTags {
public:
    // The markup for the tag body between '<' and '>' when it is a kept tag (possibly
    // empty, for a closing tag with nothing open); nothing when it is not one.
    bool Take(std::string_view body, std::string& out)
    {
        // The body is trimmed and lowered, so "< I >" and "</B>" match and the output always uses
        // the lowercase name. A closer of a kept name with nothing open returns true and writes
        // nothing, so a stray "</i>" disappears instead of being escaped.
        std::string tag = AsciiLower(str::Trimmed(std::string(body)));
        if (tag.empty())
            return false;
        if (tag[0] == '/') {
            const std::string name = str::Trimmed(tag.substr(1));
            if (!IsKeptName(name))
                return false;
            Close(name, out);
            return true;
        }
        // Only bare tags are kept, so "<i class=x>" is not taken and the caller escapes its '<'.
        if (tag == "i" || tag == "b" || tag == "u") {
            m_open.push_back(tag);
            out += '<' + tag + '>';
            return true;
        }
        // Of a font tag's attributes only a plain colour survives; face, size and the rest are
        // dropped. "font" is pushed either way so that its closer still matches.
        if (tag == "font" || tag.starts_with("font ")) {
            const std::string colour = FontColour(std::string_view(tag).substr(4));
            m_open.emplace_back("font");
            out += colour.empty() ? std::string("<font>") : "<font color=\"" + colour + "\">";
            return true;
        }
        return false;
    }

    void CloseAll(std::string& out)
    {
        while (!m_open.empty()) {
            out += "</" + m_open.back() + '>';
            m_open.pop_back();
        }
    }

private:
    static bool IsKeptName(const std::string& name) { return name == "i" || name == "b" || name == "u" || name == "font"; }

    // Closes the innermost open tag of that name and every tag opened inside it.
    void Close(const std::string& name, std::string& out)
    {
        // The search runs from the innermost tag. With i, b and u open, "</b>" finds n=2 and
        // writes "</u></b>", leaving i open. A name that is not open writes nothing.
        std::size_t n = m_open.size();
        while (n > 0 && m_open[n - 1] != name)
            --n;
        if (n == 0)
            return;
        while (m_open.size() >= n) {
            out += "</" + m_open.back() + '>';
            m_open.pop_back();
        }
    }

    // Names of the open kept tags, innermost last.
    std::vector<std::string> m_open;
};

// Adds the installed family as a CSS fallback when MapFontFamily gives a different non-empty name,
// for example "Face, Installed".
std::string FontFamilyOf(const std::string& strFace)
{
    std::string strFamily = strFace;
    const std::string strInstalled = QStringToGbk(MapFontFamily(strFace));
    if (!strInstalled.empty() && strInstalled != strFace)
        strFamily += ", " + strInstalled;
    return strFamily;
}

const char* const kSubtitleCell =
    "<td class=\"SubTitle\"><span class=\"English\" id=\"English\"></span><span id=\"Break\"></span>"
    "<span class=\"Chinese\" id=\"Chinese\"></span></td>";

}  // namespace

// Text longer than kLongestShownText bytes is cut at the last character boundary that fits. It
// steps by str::CharLength so a double-byte character is never split, and the step is at least 1
// so a zero length cannot stall the loop.
std::string SubtitleTextHtml(std::string_view text)
{
    bool bCut = false;
    if (text.size() > kLongestShownText) {
        std::size_t nEnd = 0;
        while (nEnd < text.size()) {
            const std::size_t nNext = nEnd + std::max<std::size_t>(1, str::CharLength(text, nEnd));
            if (nNext > kLongestShownText)
                break;
            nEnd = nNext;
        }
        text = text.substr(0, nEnd);
        bCut = true;
    }
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    KeptTags tags;
    // '<', '>', '&' and the quotes are never the trail byte of a GBK character, so a
    // walk over bytes is safe here.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '<') {
            // The '>' is sought only within kLongestTag bytes after '<'. An unmatched '<' or one
            // that is not a kept tag becomes "&lt;", and the bytes after it are handled as
            // ordinary text.
            const std::size_t nClose = text.substr(i + 1, kLongestTag).find('>');
            if (nClose != std::string_view::npos && tags.Take(text.substr(i + 1, nClose), out)) {
                // With '<' at i and a body of nClose bytes, the '>' sits at i+nClose+1, so the
                // loop's ++i resumes just after it.
                i += nClose + 1;
                continue;
            }
            out += "&lt;";
        } else if (c == '>') {
            out += "&gt;";
        } else if (c == '&') {
            out += "&amp;";
        } else if (c == '"') {
            out += "&quot;";
        } else if (c == '\'') {
            out += "&#39;";
        } else {
            out += c;
        }
    }
    // Tags still open are closed before the ellipsis, so an unclosed "<i>" cannot italicise what
    // follows it in the page.
    tags.CloseAll(out);
    if (bCut)
        out += "……";
    return out;
}

std::string LyricPaneStyle(const LogFont& font, COLORREF color)
{
    // The absolute value of lfHeight is used, so a negative height gives a positive pixel size.
    // The face is escaped because it goes inside the style attribute.
    return str::Format("color:%s; font-size:%dpx; font-family:%s; font-weight:%d; vertical-align:top;",
                       ColorToHtml(color).c_str(), static_cast<int>(std::abs(font.lfHeight)),
                       HtmlEscape(FontFamilyOf(font.lfFaceName)).c_str(), static_cast<int>(font.lfWeight));
}

std::string LyricPaneSpan(const std::string& strStyle, const std::string& strText)
{
    // The style goes in as given; only the text is escaped.
    return "<span style=\"" + strStyle + "\">" + SubtitleTextHtml(strText) + "</span>";
}

std::string LyricSubtitleLayout()
{
    return std::string("<table width=\"100%\" height=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr>") +
           kSubtitleCell + "</tr></table>";
}

std::string LyricRecordingLayout()
{
    // Adds a row with a 400-wide bar whose RecordProgress cell starts at width 0.
    return std::string("<table width=\"100%\" height=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\" "
                       "style=\"background:url(Recording.gif) no-repeat center\"><tr>") +
           kSubtitleCell +
           "</tr><tr><td align=\"center\" valign=\"top\">"
           "<table width=\"400\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr>"
           "<td bgcolor=\"#99CCFF\" height=\"5\">"
           "<table align=\"left\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr>"
           "<td id=\"RecordProgress\" width=\"0\" bgcolor=\"#FF6633\" height=\"5\"></td>"
           "</tr></table></td></tr></table></td></tr></table>";
}

std::string LyricRecordFailureLayout(const std::string& strMessage)
{
    // The message is escaped before it goes into the RecordInfo cell.
    return std::string("<table width=\"100%\" height=\"100%\" border=\"0\" cellpadding=\"0\" cellspacing=\"0\"><tr>") +
           kSubtitleCell +
           "</tr><tr><td id=\"RecordInfo\" align=\"center\" valign=\"top\" "
           "style=\"color:#FF0000; font-size:14px\">" +
           HtmlEscape(strMessage) + "</td></tr></table>";
}

std::string LyricWaveformLayout()
{
    return "<object id=\"Undulon\" class=\"Undulon\" classid=\"CLSID:{E119C497-EF0B-4FC1-8753-5467AB28E4C5}\"></object>";
}

std::string AllLyricIndexStyle(int nNumber)
{
    // The index column widens with the digit count: 7 gives 26px, 250 gives 32px and 4321 gives
    // 38px. From 10000 up the style is empty.
    if (nNumber < 100)
        return "width:26px; height:20px; vertical-align:top;";
    if (nNumber < 1000)
        return "width:32px; height:20px; vertical-align:top;";
    if (nNumber < 10000)
        return "width:38px; height:20px; vertical-align:top;";
    return {};
}

std::string AllLyricLineTable(const LyricLine& line, bool bLit)
{
    // Each id carries the line number, for example "SkipToIndex:12", "English12" or "Chinese12",
    // so the click handler that receives the id learns both the line and the part. bLit selects
    // the class "Current" or "Normal".
    const int n = line.nNumber;
    const std::string strIndexStyle = AllLyricIndexStyle(n);
    return str::Format("<table class=\"%s\">", bLit ? "Current" : "Normal") +
           str::Format("<tr>\t\t\t\t  <td style=\"%s\"><input type=\"button\" id=\"SkipToIndex:%d\" value=\"%d\" "
                       "title=\"跳转到第%d句\" class=\"btnIndex\" onClick=\"external.OnHtmlClick(id)\"/></td>"
                       "\t\t\t\t  <td class=\"td_English\" id=\"English%d\" onClick=\"external.OnHtmlClick(id)\">",
                       strIndexStyle.c_str(), n, n, n, n) +
           SubtitleTextHtml(line.strEnglish) +
           str::Format("</td>\t\t\t\t  </tr>\t\t\t\t  <tr>\t\t\t\t  <td style=\"%s\"></td>\t\t\t\t  "
                       "<td class=\"td_Chinese\" id=\"Chinese%d\" onClick=\"external.OnHtmlClick(id)\">",
                       strIndexStyle.c_str(), n) +
           SubtitleTextHtml(line.strChinese) + "</td>\t\t\t\t  </tr></table>";
}

std::string AllLyricLineBlock(const LyricLine& line)
{
    // Focusable, so that giving it the focus scrolls the list to it.
    return str::Format("<div id=\"SubTitle%d\" name=\"SubTitle%d\" class=\"SubTitle\" tabindex=\"-1\">", line.nNumber,
                       line.nNumber) +
           AllLyricLineTable(line, false) + "</div>";
}

bool SameLyricLine(const LyricLine& a, const LyricLine& b)
{
    // Every field is compared, nData and both times included.
    return a.nNumber == b.nNumber && a.nStart == b.nStart && a.nEnd == b.nEnd && a.strEnglish == b.strEnglish &&
           a.strChinese == b.strChinese && a.nData == b.nData;
}

// The number counts every line in map order, skipped ones included, so with key lines only the
// gaps remain: key lines at places 2 and 5 export as [2] and [5]. Here a nonzero nData marks a key
// line. Each kept line gives English and then Chinese under one number with CRLF endings, followed
// by a blank line. An empty map gives an empty string.
std::string LyricExportText(const LyricLineMap& lines, bool bKeyLinesOnly)
{
    std::string out;
    int i = 0;
    for (const auto& [nStart, line] : lines) {
        ++i;
        if (bKeyLinesOnly && line.nData == 0)
            continue;
        out += str::Format("[%d].", i) + line.strEnglish + "\r\n" + str::Format("[%d].", i) + line.strChinese +
               "\r\n\r\n";
    }
    return out;
}
