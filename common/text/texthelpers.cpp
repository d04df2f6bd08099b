/*
 * Text helpers for GBK records and display strings, built on the platform string and code-page
 * calls. Every field access takes one path: TabbedRecord turns the separator into tabs and drops
 * line feeds, then TabFields cuts at each tab, so CountSeparators, GetSubString and SplitSentences
 * agree on field boundaries. Character-aware helpers step with str::CharLength, so a lead byte and
 * its trail move together. Nothing is kept between calls.
 */
#include "common/text/texthelpers.h"

#include "platform/gbk.h"
#include "platform/strutil.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// The record with its separators turned into tabs and its line feeds dropped.
std::string TabbedRecord(std::string_view separator, std::string_view record)
{
    std::string text(record);
    if (separator != "\t")
        str::Replace(text, separator, "\t");
    str::Remove(text, '\n');
    return text;
}

// Fields between tabs. A tab is never a trail byte, so bytes can be split directly
// (and in one pass: long records with many fields stay linear).
std::vector<std::string> TabFields(const std::string& text)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    // A text without tabs, the empty one included, yields a single field; "a\t\tb" yields "a", ""
    // and "b", so field numbers count empty fields too.
    for (std::size_t tab = text.find('\t'); tab != std::string::npos; tab = text.find('\t', start)) {
        fields.push_back(text.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(text.substr(start));
    return fields;
}

std::string DropLeadingZeroHours(std::string text)
{
    if (text.rfind("00:", 0) == 0)
        text.erase(0, 3);
    return text;
}

void ReplaceAll(std::string& text, std::initializer_list<std::pair<std::string_view, std::string_view>> pairs)
{
    for (const auto& [from, to] : pairs)
        str::Replace(text, from, to);
}

// Ten passes of "two blanks become one": a run of up to 1024 blanks ends as one.
void CollapseBlanks(std::string& text)
{
    for (int pass = 0; pass < 10; ++pass)
        str::Replace(text, "  ", " ");
}

bool IsAsciiLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int ClampToInt(double value)
{
    // NaN fails every comparison and lands in this branch, where value != value tells it from
    // values below the int range; it gives 0.
    if (!(value >= std::numeric_limits<int>::min()))
        return value != value ? 0 : std::numeric_limits<int>::min();
    if (value > std::numeric_limits<int>::max())
        return std::numeric_limits<int>::max();
    return static_cast<int>(value);
}

// Byte offset after the first `n` characters (a lead byte with its trail is one).
std::size_t CharsToBytes(std::string_view text, int n)
{
    std::size_t pos = 0;
    for (int i = 0; i < n && pos < text.size(); ++i)
        pos += str::CharLength(text, pos);
    return pos;
}

std::string HmsText(long long hours, int minutes, int seconds)
{
    return str::Format("%02lld:%02d:%02d", hours, minutes, seconds);
}

} // namespace

int CountSeparators(std::string_view separator, std::string_view record)
{
    const std::string text = TabbedRecord(separator, record);
    return static_cast<int>(std::count(text.begin(), text.end(), '\t'));
}

std::string GetSubString(std::string_view separator, std::string_view record, int n)
{
    if (n < 0)
        return {};
    const std::vector<std::string> fields = TabFields(TabbedRecord(separator, record));
    // With separator "," and record "x,y,z", n 1 gives "y"; n 3, a negative n or an empty field
    // gives an empty string.
    return static_cast<std::size_t>(n) < fields.size() ? fields[n] : std::string();
}

std::string FormatPlayTime(int nSeconds)
{
    nSeconds = std::max(nSeconds, 0);
    // 3725 seconds gives "01:02:05"; 125 gives "00:02:05", shortened to "02:05".
    return DropLeadingZeroHours(HmsText(nSeconds / 3600, nSeconds % 3600 / 60, nSeconds % 60));
}

std::string FormatPlayTimeFraction(double dSeconds)
{
    // Negative values and NaN both fail this test and read as zero.
    if (!(dSeconds >= 0.0))
        dSeconds = 0.0;
    // The last three characters, ".nn", are appended unchanged after the h:m:s built from the
    // whole seconds, which are first capped at the int maximum.
    const std::string text = str::Format("%.2f", dSeconds);
    // The whole seconds are the text before ".nn", so the rounding of "%.2f" carries
    // into them (59.999 gives 01:00.00).
    const long long whole = std::min<double>(std::atof(text.substr(0, text.size() - 3).c_str()),
                                             static_cast<double>(std::numeric_limits<int>::max()));
    return DropLeadingZeroHours(HmsText(whole / 3600, static_cast<int>(whole % 3600 / 60), static_cast<int>(whole % 60))
                                + text.substr(text.size() - 3));
}

std::string FormatPlayTimeMs(int nMilliseconds)
{
    nMilliseconds = std::max(nMilliseconds, 0);
    const int seconds = nMilliseconds / 1000;
    // 61005 ms gives 61 s and 5 ms: "00:01:01.005", shown as "01:01.005".
    return DropLeadingZeroHours(str::Format("%02d:%02d:%02d.%03d", seconds / 3600, seconds % 3600 / 60,
                                            seconds % 60, nMilliseconds % 1000));
}

bool IsNumberText(std::string_view text, bool bIgnoreSigns)
{
    if (text.empty())
        return false;
    std::string rest(text);
    if (bIgnoreSigns) {
        // With bIgnoreSigns the separators are removed before the digit test, so "1:02.5" passes;
        // a text made only of these signs passes too, since all_of holds on an empty rest.
        str::Remove(rest, ':');
        str::Remove(rest, '.');
        str::Remove(rest, ',');
    }
    return std::all_of(rest.begin(), rest.end(), [](char c) { return c >= '0' && c <= '9'; });
}

int ParseTimeStamp(std::string_view text)
{
    std::string stamp = str::Trimmed(text);
    if (!IsNumberText(stamp, true))
        return 0;
    // Dot and comma become colons, so the fraction is one more field: "1:02.5" turns into
    // "1:02:5", is padded to "00:1:02:5" and gives 62 s plus 0.5 s, 62500 ms.
    str::Replace(stamp, '.', ':');
    str::Replace(stamp, ',', ':');
    const int colons = CountSeparators(":", stamp);
    if (colons == 1)
        stamp = "00:00:" + stamp;
    else if (colons == 2)
        stamp = "00:" + stamp;
    // Fields are read as doubles so that an absurd number of hours saturates instead
    // of overflowing; the sum itself is the one the files were made with.
    auto field = [&](int n) { return std::atof(GetSubString(":", stamp, n).c_str()); };
    // Field 3 is read as digits behind "0.", so "5" is 500 ms and "05" is 50 ms; any later field
    // is ignored.
    const double fraction = std::atof(("0." + GetSubString(":", stamp, 3)).c_str());
    return ClampToInt(std::trunc(((field(0) * 60 + field(1)) * 60 + field(2)) * 1000 + fraction * 1000));
}

bool IsEnglishWord(std::string_view text)
{
    return std::all_of(text.begin(), text.end(), [](char c) {
        return IsAsciiLetter(static_cast<unsigned char>(c)) || c == '-' || c == '\'';
    });
}

bool ContainsChinese(std::string_view text)
{
    // Normalising only turns punctuation into ASCII, so a text without such a byte
    // (nearly every looked-up word) has none afterwards either.
    const auto high = [](char c) { return static_cast<unsigned char>(c) > 0xA0; };
    if (std::none_of(text.begin(), text.end(), high))
        return false;
    const std::string normal = NormalizePunctuation(std::string(text));
    return std::any_of(normal.begin(), normal.end(), high);
}

int FindChineseStart(std::string_view text)
{
    // Gives the byte offset of the first byte of 0xA1 or above, or -1; when the only byte before
    // it is one of ( , . " ' the result is also -1, while a leading letter gives 1.
    const auto it = std::find_if(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0xA1; });
    if (it == text.end())
        return -1;
    const int pos = static_cast<int>(it - text.begin());
    if (pos == 1 && std::string_view("(,.\"'").find(text[0]) != std::string_view::npos)
        return -1;
    return pos;
}

bool BeginsWith01(std::string_view text)
{
    return text.substr(0, 2) == "01";
}

bool MapContainsNoCase(std::string_view text, const StringMap& map)
{
    // Compares against the map's values, not its keys, trimming only the searched text; an empty
    // or all-blank text always counts as contained.
    const std::string wanted = str::Trimmed(text);
    if (wanted.empty())
        return true;
    return std::any_of(map.begin(), map.end(),
                       [&](const auto& entry) { return str::EqualsNoCase(entry.second, wanted); });
}

std::string NormalizePunctuation(std::string text)
{
    // Full-width and typographic signs become ASCII forms, each pair applied over the whole text
    // in list order; the last two pairs delete their text outright.
    ReplaceAll(text, {{"，", ","}, {"。", "."}, {"！", "!"}, {"？", "?"}, {"’", "'"}, {"‘", "'"},
                      {"“", "\""}, {"”", "\""}, {"：", ":"}, {"’", "'"}, {"é", "e"}, {"…", "..."},
                      {"＇", "'"}, {"—", "-"}, {"∮", ""}, {"<br>", ""}});
    return text;
}

std::string NormalizeExplanation(std::string text)
{
    str::Trim(text);
    CollapseBlanks(text);
    // Order matters: the ellipsis sign becomes "..." before dot runs are shortened, longer runs go
    // before shorter ones so six dots end as three, and "|" and "#" become ";" before "; " loses
    // its blank.
    ReplaceAll(text, {{"）", ")"}, {"（", "("}, {") ", ")"}, {" (", "("}, {"，", ","}, {"？", "?"},
                      {"！", "!"}, {"；", ";"}, {"…", "..."}, {"......", "..."}, {".....", "..."},
                      {"....", "..."}, {". ", "."}, {", ", ","}, {"& ", "&"}, {"|", ";"}, {"#", ";"},
                      {"adj.", "a."}, {"adv.", "ad."}, {"／", "&"}, {"; ", ";"}, {"/;", "&"}});
    CollapseBlanks(text);
    return text;
}

std::string NormalizeWordKey(std::string word)
{
    // "Don't Stop" gives "dont+stop": trimmed, lowered, blanks turned into '+', then the listed
    // signs removed.
    str::Trim(word);
    str::MakeLower(word);
    str::Replace(word, ' ', '+');
    for (char c : std::string_view("='\\/;*?:\"<|!"))
        str::Remove(word, c);
    return word;
}

std::string TitleToFileName(std::string title)
{
    // Entities are decoded before the signs below are stripped, so "&amp;" survives as "&"; ':'
    // becomes '-' and '?' its full-width form rather than being removed.
    ReplaceAll(title, {{"%20", " "}, {":", "-"}, {"&nbsp;", " "}, {"&amp;", "&"}, {"&#39;", "'"},
                       {"·", "."}, {"?", "？"}});
    for (char c : std::string_view("\"\\/|><"))
        str::Remove(title, c);
    return title;
}

std::string ConvertPartOfSpeech(std::string explanation, bool bToChinese)
{
    // Longer abbreviations come first because some end in shorter ones: "pron." ends in "n." and
    // "adv." in "v.", so replacing "n." or "v." first would leave "pro" or "ad" behind.
    static constexpr std::pair<std::string_view, std::string_view> kParts[] = {
        {"prep.", "(介词)"}, {"pron.", "(代名词)"}, {"conj.", "(连接词)"}, {"abbr.", "(缩略词)"},
        {"adj.", "(形容词)"}, {"adv.", "(副词)"}, {"art.", "(冠词)"}, {"num.", "(数词)"},
        {"int.", "(感叹词)"}, {"aux.", "(助动词)"}, {"vt.", "(及物动词)"}, {"vi.", "(不及物动词)"},
        {"ad.", "(副词)"}, {"a.", "(形容词)"}, {"n.", "(名词)"}, {"v.", "(动词)"},
    };
    // The full-width stop becomes '.' first so abbreviations written with it match too; with
    // bToChinese false each abbreviation is simply removed.
    str::Replace(explanation, "．", ".");
    for (const auto& [abbreviation, name] : kParts)
        str::Replace(explanation, abbreviation, bToChinese ? name : std::string_view());
    return explanation;
}

std::string MaskNonSpaces(std::string_view text)
{
    std::string mask(text);
    std::replace_if(mask.begin(), mask.end(), [](char c) { return c != ' '; }, '*');
    return mask;
}

std::string MaskLetters(std::string_view text)
{
    std::string mask(text);
    // Steps by whole characters, so only lead positions are tested and a trail byte that looks
    // like a letter stays.
    for (std::size_t i = 0; i < mask.size(); i += str::CharLength(mask, i))
        if (IsAsciiLetter(static_cast<unsigned char>(mask[i])))
            mask[i] = '*';
    return mask;
}

std::string SeparateLetters(std::string_view text)
{
    std::string result;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t len = str::CharLength(text, i);
        result.append(text.substr(i, len)).push_back(',');
        i += len;
    }
    return result;
}

bool SameLetters(std::string_view answer, std::string_view expected)
{
    auto letters = [](std::string_view text) {
        std::string result;
        // Only one-byte ASCII letters are kept, lowered with | 0x20, so case, blanks, signs and
        // Chinese are ignored: "Don't" matches "dont".
        for (std::size_t i = 0; i < text.size(); i += str::CharLength(text, i))
            if (str::CharLength(text, i) == 1 && IsAsciiLetter(static_cast<unsigned char>(text[i])))
                result += static_cast<char>(text[i] | 0x20);
        return result;
    };
    return letters(answer) == letters(expected);
}

std::string MbcsLeft(std::string_view text, int n)
{
    // A non-positive count returns the whole text, unlike MbcsSplit, which puts everything into
    // rest for such a count.
    if (n <= 0)
        return std::string(text);
    return std::string(text.substr(0, CharsToBytes(text, n)));
}

void MbcsSplit(std::string_view text, int n, std::string& head, std::string& rest)
{
    const std::size_t cut = CharsToBytes(text, std::max(n, 0));
    head.assign(text.substr(0, cut));
    rest.assign(text.substr(cut));
}

std::string HighlightText(std::string_view text, int nStart, int nEnd)
{
    const std::size_t start = CharsToBytes(text, std::max(nStart, 0));
    // Both bounds count characters and the end is raised to the start, so nEnd before nStart
    // highlights nothing. "ab", a two-byte character, "c" with 1 and 3 wraps bytes 1 to 4.
    const std::size_t end = std::max(start, CharsToBytes(text, std::max(nEnd, 0)));
    return std::string(text.substr(0, start)) + "<span style=\"background-color:#ff8048;color:white\">"
           + std::string(text.substr(start, end - start)) + "</span>" + std::string(text.substr(end));
}

StringMap SplitSentences(std::string_view text)
{
    std::string marked(text);
    // Each sign gets a '#' after it and '#' becomes the separator, so a '#' or tab already in the
    // text splits too.
    for (std::string_view sign : {",", "，", ".", "。", "！", "!", "？", "?", ":", "：", ";", "；"})
        str::Replace(marked, sign, std::string(sign) + "#");
    // Every field before the last separator, as GetSubString would give it one by one.
    StringMap parts;
    const std::vector<std::string> fields = TabFields(TabbedRecord("#", marked));
    // The field after the final sign is dropped, as are parts of one byte or less; keys keep the
    // field index, so they can have gaps. "Hi. Go" gives only {0: "Hi."}.
    for (std::size_t i = 0; i + 1 < fields.size(); ++i) {
        std::string part = str::Trimmed(fields[i]);
        if (part.size() > 1)
            parts[static_cast<int>(i)] = std::move(part);
    }
    if (parts.empty())
        parts[0] = std::string(text);
    return parts;
}

std::string IntToString(int n)
{
    return str::Format("%d", n);
}

std::string ColorToHtml(COLORREF color)
{
    return str::Format("#%02x%02x%02x", GetRValue(color), GetGValue(color), GetBValue(color));
}

std::u16string AnsiToUnicode(std::string_view text)
{
    return GbkToUtf16(text);
}

std::string UnicodeToAnsi(std::u16string_view text)
{
    return Utf16ToGbk(text);
}

int GbkToUtf8(std::string_view gbk, std::string* out)
{
    // An empty input returns 0 and clears out, whereas Utf8ToGbk returns 1 for an empty input.
    if (gbk.empty()) {
        if (out)
            out->clear();
        return 0;
    }
    std::string utf8 = GbkToUtf8(gbk);
    const int length = static_cast<int>(utf8.size()) + 1;
    if (out)
        *out = std::move(utf8);
    return length;
}

int Utf8ToGbk(std::string_view utf8, std::string* out)
{
    std::string gbk = Utf8ToGbk(utf8);
    const int length = static_cast<int>(gbk.size()) + 1;
    if (out)
        *out = std::move(gbk);
    return length;
}

std::u16string PhoneticToUnicode(std::string_view phonetic)
{
    std::u16string text = AnsiToUnicode(phonetic);
    for (char16_t& c : text) {
        switch (c) {
        // Stress and length as the IPA writes them, the marks a phonetic font draws
        // for the apostrophe and colon.
        case u'`': case u'5': case u'\'': c = u'\u02C8'; break;
        case u'7': c = u'\u02CC'; break;
        case u':': c = u'\u02D0'; break;
        case u'3': c = u'\u025C'; break;
        case u'A': c = u'\u00E6'; break;
        case u'B': c = u'\u0251'; break;
        case u'C': c = u'\u0254'; break;
        case u'E': c = u'\u0259'; break;
        case u'F': c = u'\u0283'; break;
        case u'I': c = u'\u026A'; break;
        case u'J': c = u'\u028A'; break;
        case u'N': c = u'\u014B'; break;
        case u'Q': c = u'\u028C'; break;
        case u'T': c = u'\u00F0'; break;
        case u'V': c = u'\u0292'; break;
        case u'W': c = u'\u03B8'; break;
        case u'Z': c = u'\u025B'; break;
        case u'^': c = u'\u0261'; break;
        default: break;
        }
    }
    return text;
}
