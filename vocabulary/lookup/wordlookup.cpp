/*
 * Looks words up in the main dictionary index, falls back from an inflected form to its stems, and
 * turns an entry's fields into HTML. LookupInflectedWord tries the word itself, then the "in'"
 * form spelt out, then each stem that InflectionStems derives from kRules, each try going through
 * LookupExact. In the shown code, every CurrentEntry read comes right after the caller's own
 * Lookup, because the index keeps only the answer to its latest look-up. HighlightWordInText and
 * BuildWordDetailHtml escape every dictionary text before they add any markup.
 */
#include "vocabulary/lookup/wordlookup.h"

#include "common/text/texthelpers.h"
#include "platform/strutil.h"
#include "uikit/html/htmltext.h"
#include "vocabulary/dictionaryindex.h"

#include <array>
#include <string_view>

namespace {

// One ending rule: a word of at least nMinLength bytes that ends in ending (case ignored) gives
// the word without ending, plus addition; "studies" (7 bytes, at least 4) under {4, "ies", "y"}
// gives "stud" + "y" = "study".
struct InflectionRule {
    std::size_t nMinLength;  // bytes
    std::string_view ending;
    std::string_view addition;
};

// Tried in this order: the bare stem of "-ing" before the stem with "e", so that
// "singing" finds "sing" and "making" finds "make".
constexpr std::array<InflectionRule, 9> kRules = {{
    {2, "s", ""},
    {2, "d", ""},
    {3, "ed", ""},
    {3, "st", ""},
    {4, "est", ""},
    {4, "ing", ""},
    {4, "ies", "y"},
    {3, "'s", ""},
    {4, "ing", "e"},
}};

bool EndsWithNoCase(std::string_view word, std::string_view ending)
{
    // The size test comes first so the subtraction cannot wrap; the trail-byte test refuses a
    // match that would start inside a double-byte character.
    return word.size() >= ending.size() &&
           !str::IsTrailByte(word, word.size() - ending.size()) &&
           str::EqualsNoCase(word.substr(word.size() - ending.size()), ending);
}

// Looks the candidate up and takes the answer; TRUE when the answer is the candidate.
bool LookupExact(CDictionaryIndex& dict, const std::string& candidate, WordInfo& record)
{
    // The index may answer with a neighbouring headword, so only a non-empty headword equal to the
    // candidate (case ignored) counts; record is overwritten even when it does not match.
    dict.Lookup(candidate);
    record = dict.CurrentEntry();
    return !record.strWord.empty() && str::EqualsNoCase(record.strWord, candidate);
}

void ShortenExplanation(WordInfo& record)
{
    // Keeps only the text before the first "#" sense separator, or all of it when there is none,
    // then joins that sense's parts with ";": "a|b#c" becomes "a;b".
    const int nEnd = str::Find(record.strExplain, '#');
    if (nEnd >= 0)
        record.strExplain.resize(static_cast<std::size_t>(nEnd));
    str::Replace(record.strExplain, '|', ';');
}

// The roots of a formula such as "bio(life)+log(word)+y→biology": for each part
// before the arrow, its leading ASCII letters when something else follows them.
std::vector<std::string> RootsOf(const std::string& strRoots)
{
    std::string formula = strRoots;
    const int nArrow = str::Find(formula, "→");
    if (nArrow >= 0)
        formula.resize(static_cast<std::size_t>(nArrow));
    std::vector<std::string> roots;
    for (std::string part : str::Split(formula, '+')) {
        str::Trim(part);
        std::size_t n = 0;
        while (n < part.size() && ((part[n] >= 'A' && part[n] <= 'Z') || (part[n] >= 'a' && part[n] <= 'z')))
            ++n;
        // Example "bio(life)+log(word)+y→biology": cut at the arrow, the parts give "bio" and
        // "log"; "y" is all letters (n equals its size), so it yields no root.
        if (n > 0 && n < part.size())
            roots.push_back(part.substr(0, n));
    }
    return roots;
}

// The items of a "#"-ended list: as many as there are separators.
std::vector<std::string> ListItems(const std::string& list, int nMax)
{
    std::vector<std::string> items;
    // "a#b#" has two separators and gives "a" and "b"; text after the last "#" is never taken, and
    // nMax caps the count.
    const int nCount = CountSeparators("#", list);
    for (int i = 0; i < nCount && i < nMax; ++i)
        items.push_back(GetSubString("#", list, i));
    return items;
}

// pHead opens a DIV that this closes. With pLinkFormat, the format receives the zero-based index
// and the escaped item, so the first synonym's command is "app:SpeechTongYiCi0"; without it, items
// are plain blue underlined text.
void AppendWordList(std::string& html, const char* pHead, const std::string& list, const char* pLinkFormat)
{
    html += pHead;
    int i = 0;
    // 1 << 30 serves as no practical cap on the list.
    for (const std::string& item : ListItems(list, 1 << 30)) {
        html += "   ";
        html += pLinkFormat ? str::Format(pLinkFormat, i, HtmlEscape(item).c_str())
                            : str::Format("<span style=\"color:blue\"><U>%s</U></span>", HtmlEscape(item).c_str());
        ++i;
    }
    html += "</DIV>";
}

}  // namespace

std::string DictTextToHtml(const std::string& text)
{
    // Escaping first keeps the <B> tags added afterwards as the only markup; in the other order
    // they would be escaped too.
    std::string html = HtmlEscape(text);
    str::Replace(html, "~", "<B>");
    str::Replace(html, "^", "</B>");
    return html;
}

BOOL IsEmptyEntry(WordInfo& record)
{
    // The record is changed in place: callers keep the trimmed word and explanation.
    str::Trim(record.strWord);
    str::Trim(record.strExplain);
    return record.strWord.empty() || record.strExplain.empty();
}

std::vector<std::string> InflectionStems(const std::string& word)
{
    std::vector<std::string> stems;
    // Every rule that fits adds a stem, in kRules order, so "making" gives "mak" and then "make",
    // and the look-up takes the first stem that is a headword.
    for (const InflectionRule& rule : kRules)
        if (word.size() >= rule.nMinLength && EndsWithNoCase(word, rule.ending))
            stems.push_back(word.substr(0, word.size() - rule.ending.size()) + std::string(rule.addition));
    return stems;
}

BOOL LookupInflectedWord(CDictionaryIndex& dict, std::string word, WordInfo& record, BOOL bShortExplanation)
{
    word = TitleToFileName(std::move(word));
    dict.Lookup(word);
    record = dict.CurrentEntry();
    // A blank answer from the index ends the search at once, before the "in'" form or any stem is
    // tried.
    if (IsEmptyEntry(record))
        return FALSE;
    bool bFound = str::EqualsNoCase(record.strWord, word);
    if (!bFound && EndsWithNoCase(word, "in'")) {
        // A dropped "g" is spelt out before any ending is taken off.
        word.replace(word.size() - 3, 3, "ing");
        bFound = LookupExact(dict, word, record);
    }
    if (!bFound)
        for (const std::string& candidate : InflectionStems(word))
            if ((bFound = LookupExact(dict, candidate, record)))
                break;
    // Here record still holds whatever the last look-up answered, which is why callers must not
    // use it after FALSE.
    if (!bFound)
        return FALSE;
    if (bShortExplanation)
        ShortenExplanation(record);
    return TRUE;
}

std::string HighlightWordInText(CDictionaryIndex& dict, const std::string& word)
{
    dict.Lookup(word);
    const WordInfo& entry = dict.CurrentEntry();
    std::string text = HtmlEscape(word);
    // Only an exact headword that names roots gets coloured; anything else is just the escaped
    // word.
    if (!str::EqualsNoCase(entry.strWord, word) || entry.strRoots.empty())
        return text;
    const std::vector<std::string> roots = RootsOf(entry.strRoots);
    for (std::size_t i = 0; i < roots.size(); ++i) {
        const std::string& root = roots[i];
        const char* pColour = i % 2 == 0 ? "#FFFF00" : "#00FFFF";
        // The search starts after the last '>', so each root is looked for after the tags of the
        // roots already wrapped: for "biology" with roots "bio" and "log", "log" is searched for
        // in "logy" after "</font>".
        const int nLastTag = str::ReverseFind(text, '>');
        const int nStart = nLastTag < 0 ? 0 : nLastTag + 1;
        const int nFound = str::Find(text, root, nStart);
        // A root that is not found still uses up its colour, so the next root gets the other
        // colour.
        if (nFound < 0)
            continue;
        // head ends just after the found root; tail is copied back unchanged.
        const std::size_t nHead = static_cast<std::size_t>(nFound) + root.size();
        std::string head = text.substr(0, nHead);
        const std::string tail = text.substr(nHead);
        // Earlier tags hold "font" and "color": masked so that a root such as "col"
        // is never wrapped inside them.
        str::Replace(head, "font", "****");
        str::Replace(head, "color", "#####");
        str::Replace(head, root, str::Format("<font color='%s'>%s</font>", pColour, root.c_str()));
        // The masks are undone in the reverse order of masking.
        str::Replace(head, "#####", "color");
        str::Replace(head, "****", "font");
        text = head + tail;
    }
    return text;
}

// Sections appear only for non-empty fields, always in this order. The speech commands count from
// 0 while the shown numbers count from 1, so row "1." plays "app:SpeechSample0".
std::string BuildWordDetailHtml(const WordInfo& record)
{
    std::string html;
    if (!record.strRoots.empty()) {
        html += "<DIV class=\"Etyma\">词根词缀: <SPAN class=\"EtymaText\">";
        html += HtmlEscape(record.strRoots);
        html += "</SPAN></DIV>";
    }
    if (!record.strSynonyms.empty())
        AppendWordList(html, "<DIV class=\"TongYiCi\"><B>同义词: </B>", record.strSynonyms,
                       "<a href=\"app:SpeechTongYiCi%d\"><span style=\"color:blue\"><U>%s</U></span></a>");
    if (!record.strAntonyms.empty())
        AppendWordList(html, "<DIV class=\"FanYiCi\"><B>反义词: </B>", record.strAntonyms,
                       "<a href=\"app:SpeechFanYiCi%d\"><span style=\"color:blue\"><U>%s</U></span></a>");
    if (!record.strForms.empty())
        AppendWordList(html, "<DIV class=\"CiXing\"><B>词性转换: </B>", record.strForms, nullptr);

    const std::vector<std::string> examples = ListItems(record.strExamples, 5);
    if (!examples.empty()) {
        html += "<DIV class=\"JieShi\">例句与用法:</DIV><table width=\"100%\" border=0>";
        for (std::size_t i = 0; i < examples.size(); ++i) {
            // Each example is "english|chinese"; part 0 is the English text and part 1 the
            // Chinese.
            const std::string english = DictTextToHtml(GetSubString("|", examples[i], 0));
            const std::string chinese = DictTextToHtml(GetSubString("|", examples[i], 1));
            html += str::Format("<tr><td class=\"Index\">%d.</td><td style=\"color:#003;\">", static_cast<int>(i) + 1);
            html += str::Format("<span class=\"English\">%s</span>\t\t\t\t\t\t\t  <A href=\"app:SpeechSample%d\"><img "
                                "height=16 hspace=3 src=\"Speech.gif\" width=16 align=absMiddle border=0 /></A><BR>"
                                "\t\t\t\t\t\t\t  <span class=\"Chinese\">%s</span>",
                                english.c_str(), static_cast<int>(i), chinese.c_str());
            html += "</td></tr>";
        }
        html += "</table>";
    }
    // English explanations are capped at five, like the examples, and take the same speech-button
    // layout with their own command.
    const std::vector<std::string> explains = ListItems(record.strEnglishExplain, 5);
    if (!explains.empty()) {
        html += "<DIV class=\"JieShi\">英英翻译:</DIV><table width=\"100%\" border=0>";
        for (std::size_t i = 0; i < explains.size(); ++i) {
            html += str::Format("<tr><td class=\"Index\">%d.</td><td style=\"color:#003;\">", static_cast<int>(i) + 1);
            html += str::Format("<span class=\"English\">%s</span>\t\t\t\t\t\t\t  <A href=\"app:SpeechSameLanExplain%d\">"
                                "<img height=16 hspace=3 src=\"Speech.gif\" width=16 align=absMiddle border=0 /></A>",
                                DictTextToHtml(explains[i]).c_str(), static_cast<int>(i));
            html += "</td></tr>";
        }
        html += "</table>";
    }
    return html;
}
