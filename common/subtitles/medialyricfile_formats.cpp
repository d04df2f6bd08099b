// The readers of subtitle and lyric files made by other software.

#include "common/subtitles/medialyricfile.h"

#include "common/subtitles/stdiofileex.h"
#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "common/xml/xmldoc.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/strutil.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <initializer_list>
#include <iterator>
#include <utility>

namespace {

// An empty text takes the part as it is; otherwise it follows the separator.
void AppendText(std::string& text, const std::string& part, std::string_view separator)
{
    if (text.empty())
        text = part;
    else
        text += std::string(separator) + part;
}

// Removes every block from `open` to the next `close`; stops at an open without close.
void RemoveBlocks(std::string& text, char open, char close)
{
    for (;;) {
        const int nOpen = str::Find(text, open);
        if (nOpen < 0)
            return;
        const int nClose = str::Find(text, close, nOpen + 1);
        if (nClose < 0)
            return;
        text.erase(static_cast<std::size_t>(nOpen), static_cast<std::size_t>(nClose - nOpen + 1));
    }
}

// Field positions of the "Format:" line of the events: the number of commas before
// "START", "END" and "TEXT". A name that is missing or stands first leaves its
// position and the later ones as they were.
void ParseSsaFormat(const std::string& line, int& nStart, int& nEnd, int& nText)
{
    const std::string upper = str::ToUpper(line);
    int* positions[] = {&nStart, &nEnd, &nText};
    const std::string_view names[] = {"START", "END", "TEXT"};
    for (int i = 0; i < 3; ++i) {
        const int nFound = str::Find(upper, names[i]);
        if (nFound <= 0)
            return;
        // A comma is never a GBK trail byte, so counting bytes counts commas.
        *positions[i] = static_cast<int>(std::count(upper.begin(), upper.begin() + nFound, ','));
    }
}

// Adds the text field of a dialogue line to the two texts, each part after "<br>".
void SplitSsaText(const std::string& line, int nTextPos, std::string& english, std::string& chinese)
{
    // The text is what follows the nTextPos-th comma, commas inside it included.
    int nComma = 0;
    for (int i = 0; i < nTextPos; ++i)
        nComma = str::Find(line, ',', nComma + 1);
    std::string text = str::Mid(line, nComma + 1);

    RemoveBlocks(text, '{', '}');
    RemoveBlocks(text, '<', '>');
    str::Replace(text, "\\n", " ");
    str::Replace(text, "\\h", " ");
    str::Trim(text);
    for (std::string& part : str::Split(text, "\\N")) {
        str::Trim(part);
        if (part.empty())
            continue;
        (ContainsChinese(part) ? chinese : english) += "<br>" + part;
    }
    for (std::string* t : {&english, &chinese})
        if (t->starts_with("<br>"))
            t->erase(0, 4);
}

// The time of one side of a SubRip timing line: its first word, so that position
// coordinates after the end time do not spoil it. A time without a fraction
// ("00:01:39") is hours, minutes and seconds.
int ParseSrtTime(std::string_view field)
{
    std::string time = str::Trimmed(field);
    const int nBlank = str::FindOneOf(time, " \t");
    if (nBlank >= 0)
        time.resize(static_cast<std::size_t>(nBlank));
    if (std::count(time.begin(), time.end(), ':') == 2 && str::FindOneOf(time, ".,") < 0)
        time += ",0";
    return ParseTimeStamp(time);
}

// A SubRip timing line: a time, "-->" and a time.
bool IsSrtTimingLine(const std::string& line)
{
    const int nArrow = str::Find(line, "-->");
    if (nArrow <= 0)
        return false;
    const std::string start = str::Trimmed(str::Left(line, nArrow));
    return !start.empty() && IsNumberText(start, true);
}

// The tag at `pos` ("<" ... ">") when its name, with or without "/", is one of
// `names` (lower case, letter case ignored in the text): its length, else 0.
std::size_t KnownTagLength(std::string_view text, std::size_t pos, std::initializer_list<std::string_view> names)
{
    if (text[pos] != '<')
        return 0;
    const std::size_t nClose = text.find('>', pos);
    if (nClose == std::string_view::npos)
        return 0;
    std::size_t nName = pos + 1;
    if (nName < text.size() && text[nName] == '/')
        ++nName;
    std::size_t nEnd = nName;
    while (nEnd < nClose && text[nEnd] != ' ' && text[nEnd] != '\t' && text[nEnd] != '/')
        ++nEnd;
    const std::string name = str::ToLower(text.substr(nName, nEnd - nName));
    return std::find(names.begin(), names.end(), name) != names.end() ? nClose - pos + 1 : 0;
}

// The override tag at `pos` that SubRip files take over from the SubStation formats
// ("{\an8}", "{\i1}", "{\pos(10,20)}"): its length, else 0. Braces that do not open
// with a backslash are text.
std::size_t OverrideTagLength(std::string_view text, std::size_t pos)
{
    if (text[pos] != '{' || pos + 1 >= text.size() || text[pos + 1] != '\\')
        return 0;
    // Walked by characters: "}" is also a GBK trail byte.
    for (std::size_t i = pos + 1; i < text.size(); i += std::max<std::size_t>(1, str::CharLength(text, i)))
        if (text[i] == '}')
            return i - pos + 1;
    return 0;
}

// Removes the formatting tags of SubRip text (italic, bold, underline, strike-out
// and font, opening and closing) and the override tags players do not show; any
// other "<" or "{" stays text.
void RemoveSrtTags(std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t nTag = KnownTagLength(text, i, {"i", "b", "u", "s", "font"});
        if (!nTag)
            nTag = OverrideTagLength(text, i);
        const std::size_t n = nTag ? nTag : std::max<std::size_t>(1, str::CharLength(text, i));
        if (!nTag)
            out.append(text, i, n);
        i += n;
    }
    text = std::move(out);
}

// Removes the word timings of "enhanced" lyrics: "<mm:ss.xx>" before each word.
void RemoveWordTimes(std::string& text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '<') {
            const std::size_t nClose = text.find('>', i);
            const std::string_view inside =
                nClose == std::string::npos ? std::string_view() : std::string_view(text).substr(i + 1, nClose - i - 1);
            if (inside.find(':') != std::string_view::npos && IsNumberText(inside, true)) {
                i = nClose + 1;
                continue;
            }
        }
        const std::size_t n = std::max<std::size_t>(1, str::CharLength(text, i));
        out.append(text, i, n);
        i += n;
    }
    text = std::move(out);
}

// Adds `part` to `text` after a blank, unless `text` already holds just that.
void MergeText(std::string& text, const std::string& part)
{
    if (!part.empty() && text != part)
        AppendText(text, part, " ");
}

// Position of `name` in `text` from `start`, letter case ignored; npos when absent.
std::size_t FindNoCase(std::string_view text, std::string_view name, std::size_t start = 0)
{
    for (std::size_t i = start; i + name.size() <= text.size(); i += std::max<std::size_t>(1, str::CharLength(text, i)))
        if (str::EqualsNoCase(text.substr(i, name.size()), name))
            return i;
    return std::string_view::npos;
}

// The Start attribute of a SYNC tag, wherever it stands and quoted or not; 0 when
// the tag has none.
int SyncStart(std::string_view tag)
{
    for (std::size_t at = FindNoCase(tag, "start"); at != std::string_view::npos; at = FindNoCase(tag, "start", at + 5)) {
        std::size_t q = at + 5;
        while (q < tag.size() && (tag[q] == ' ' || tag[q] == '\t'))
            ++q;
        if (q >= tag.size() || tag[q] != '=' || (at > 0 && std::isalnum(static_cast<unsigned char>(tag[at - 1]))))
            continue;
        ++q;
        while (q < tag.size() && (tag[q] == ' ' || tag[q] == '\t' || tag[q] == '"' || tag[q] == '\''))
            ++q;
        return str::ToInt(tag.substr(q));
    }
    return 0;
}

// The character an entity of SAMI text stands for, in GBK; the entity itself when
// it is none that is known.
std::string DecodeEntity(std::string_view entity)
{
    static const std::pair<std::string_view, std::string_view> kNamed[] = {
        {"&nbsp;", " "}, {"&amp;", "&"}, {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}};
    for (const auto& [name, value] : kNamed)
        if (str::EqualsNoCase(entity, name))
            return std::string(value);
    if (entity.size() > 3 && entity[1] == '#') {
        const bool bHex = entity[2] == 'x' || entity[2] == 'X';
        const std::string digits(entity.substr(bHex ? 3 : 2, entity.size() - (bHex ? 4 : 3)));
        char* pEnd = nullptr;
        const unsigned long nCode = std::strtoul(digits.c_str(), &pEnd, bHex ? 16 : 10);
        if (!digits.empty() && *pEnd == '\0' && nCode > 0 && nCode <= 0x10FFFF && (nCode < 0xD800 || nCode > 0xDFFF)) {
            std::u16string wide;
            if (nCode > 0xFFFF) {
                wide += static_cast<char16_t>(0xD800 + ((nCode - 0x10000) >> 10));
                wide += static_cast<char16_t>(0xDC00 + ((nCode - 0x10000) & 0x3FF));
            } else {
                wide += static_cast<char16_t>(nCode);
            }
            return Utf16ToGbk(wide);
        }
    }
    return std::string(entity);
}

// True when `text` is the start of an entity cut off by the end of the line.
bool IsCutEntity(std::string_view text)
{
    if (text.size() > 1 && text[1] == '#')
        return text.size() <= 9 && std::all_of(text.begin() + 2, text.end(), [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) || c == 'x' || c == 'X'; });
    for (std::string_view name : {"&nbsp", "&amp", "&lt", "&gt", "&quot", "&apos"})
        if (text.size() <= name.size() && str::EqualsNoCase(text, name.substr(0, text.size())))
            return true;
    return false;
}

// One line of SAMI text as it shows: tags removed and entities decoded.
std::string SamiPlainText(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        // A tag opens with a letter, "/" or "!" (a "<" at the end is a tag cut off);
        // "<" before anything else is text.
        const bool bTag = text[i] == '<'
                          && (i + 1 == text.size() || std::isalpha(static_cast<unsigned char>(text[i + 1]))
                              || text[i + 1] == '/' || text[i + 1] == '!');
        if (bTag) {
            const std::size_t nClose = text.find('>', i);
            i = nClose == std::string_view::npos ? text.size() : nClose + 1;
            continue;
        }
        if (text[i] == '&') {
            const std::size_t nEnd = text.find_first_of("; <&", i + 1);
            if (nEnd != std::string_view::npos && text[nEnd] == ';' && nEnd - i <= 10) {
                out += DecodeEntity(text.substr(i, nEnd - i + 1));
                i = nEnd + 1;
                continue;
            }
            if (IsCutEntity(text.substr(i)))
                break;
        }
        const std::size_t n = std::max<std::size_t>(1, str::CharLength(text, i));
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

// Removes every HTML comment; an unclosed one runs to the end.
void RemoveComments(std::string& text)
{
    for (std::size_t at = text.find("<!--"); at != std::string::npos; at = text.find("<!--", at)) {
        const std::size_t nEnd = text.find("-->", at + 4);
        text.erase(at, nEnd == std::string::npos ? std::string::npos : nEnd + 3 - at);
    }
}

} // namespace

int CMediaLyricFile::OpenTextFile(std::string_view strPath, bool bMayBeScrambled, CStdioFileEx& file)
{
    if (!FileExists(strPath))
        return 0;
    const std::string strReadPath = bMayBeScrambled ? DecodeForReading(strPath) : std::string(strPath);
    std::string strError;
    if (!file.Open(strReadPath, CStdioFileEx::modeRead | CStdioFileEx::shareDenyNone | CStdioFileEx::typeText,
                   &strError)) {
        ShowMessageBox(str::Format("无法打开文件 %s：%s", std::string(strPath).c_str(), strError.c_str()),
                       MB_OK | MB_ICONWARNING);
        return 0;
    }
    return file.GetLength() > 0 ? 1 : 0;
}

int CMediaLyricFile::ReadLmf(std::string_view strPath)
{
    if (!FileExists(strPath))
        return 0;
    std::string strDoc, strResult;
    int nDocFlags = 0;
    if (!CXmlDoc::ReadTextFile(DecodeForReading(strPath), strDoc, strResult, nDocFlags))
        return 0;
    CXmlDoc doc;
    doc.SetDoc(strDoc);
    for (int k = 1; doc.FindElement(str::Format("S%d", k)); ++k) {
        LyricLine line;
        line.nNumber = k;
        line.nStart = str::ToInt(doc.GetAttribute("Start"));
        line.nEnd = str::ToInt(doc.GetAttribute("End"));
        line.strEnglish = doc.GetAttribute("English");
        line.strChinese = doc.GetAttribute("Chinese");
        m_mapLines[line.nStart] = std::move(line);
    }
    return 1;
}

int CMediaLyricFile::ReadLrc(std::string_view strPath)
{
    CStdioFileEx file;
    if (!OpenTextFile(strPath, true, file))
        return 0;
    int nCounter = 1;
    std::string line;
    while (!file.IsEndOfFile()) {
        file.ReadString(line);
        str::Trim(line);
        const int nLast = str::ReverseFind(line, ']');
        if (line.empty() || nLast < 0)
            continue;
        std::string lyric = str::Mid(line, nLast + 1);
        RemoveWordTimes(lyric);
        str::Trim(lyric);
        if (lyric.empty())
            continue;
        lyric = NormalizePunctuation(std::move(lyric));

        for (int nOpen = str::Find(line, '['); nOpen >= 0; nOpen = str::Find(line, '[', nOpen + 1)) {
            const int nClose = str::Find(line, ']', nOpen + 1);
            if (nClose < 0)
                break;
            const int t = ParseTimeStamp(str::Mid(line, nOpen + 1, nClose - nOpen - 1));
            LyricLine entry;
            entry.nNumber = nCounter++;
            entry.nStart = t;
            if (str::Find(lyric, "<|>") >= 0) {
                entry.strEnglish = GetSubString("<|>", lyric, 0);
                entry.strChinese = GetSubString("<|>", lyric, 1);
            } else {
                const int p = FindChineseStart(lyric);
                if (p < 0) {
                    entry.strEnglish = lyric;
                } else {
                    entry.strEnglish = str::Left(lyric, p);
                    entry.strChinese = str::Mid(lyric, p);
                }
            }
            str::Trim(entry.strEnglish);
            str::Trim(entry.strChinese);
            if (entry.strEnglish.empty() && entry.strChinese.empty())
                continue;
            // Bilingual lyrics give a line and its translation the same time: the
            // two make one line.
            auto it = m_mapLines.find(t);
            if (it == m_mapLines.end()) {
                it = m_mapLines.emplace(t, std::move(entry)).first;
            } else {
                MergeText(it->second.strEnglish, entry.strEnglish);
                MergeText(it->second.strChinese, entry.strChinese);
            }
            if (it != m_mapLines.begin())
                std::prev(it)->second.nEnd = t;
        }
    }
    return 1;
}

int CMediaLyricFile::ReadSrt(std::string_view strPath)
{
    CStdioFileEx file;
    if (!OpenTextFile(strPath, true, file))
        return 0;
    int nState = 0;
    int nCounter = 1;
    LyricLine current;
    const auto endBlock = [&] {
        for (std::string* text : {&current.strEnglish, &current.strChinese}) {
            RemoveSrtTags(*text);
            // A tag on a line of its own leaves the blank that joined the lines.
            str::Trim(*text);
        }
        if (!IsEmptyLyricLine(current))
            m_mapLines[current.nStart] = current;
        current = LyricLine();
        nState = 0;
    };

    std::string line;
    while (!file.IsEndOfFile()) {
        file.ReadString(line);
        str::Trim(line);
        if (line.empty()) {
            endBlock();
            continue;
        }
        // A timing line starts a cue, also where the number line or the empty line
        // before it is missing.
        if (nState != 1 && IsSrtTimingLine(line)) {
            if (nState == 2)
                endBlock();
            current.nNumber = nCounter++;
            nState = 1;
        }
        if (nState == 0) {
            if (IsNumberText(line, false)) {
                current.nNumber = nCounter++;
                nState = 1;
            }
        } else if (nState == 1) {
            current.nStart = ParseSrtTime(GetSubString("-->", line, 0));
            current.nEnd = ParseSrtTime(GetSubString("-->", line, 1));
            nState = 2;
        } else {
            // A block with the start time of an earlier one extends that one.
            const auto it = m_mapLines.find(current.nStart);
            const bool bTaken = it != m_mapLines.end();
            if (bTaken)
                current = it->second;
            AppendText(ContainsChinese(line) ? current.strChinese : current.strEnglish, line, " ");
            if (bTaken)
                m_mapLines[current.nStart] = current;
        }
    }
    if (nState == 2)
        endBlock();

    int n = 1;
    for (auto& [start, entry] : m_mapLines)
        entry.nNumber = n++;
    return 1;
}

int CMediaLyricFile::ReadAss(std::string_view strPath)
{
    return ReadSsa(strPath);
}

int CMediaLyricFile::ReadSsa(std::string_view strPath)
{
    CStdioFileEx file;
    if (!OpenTextFile(strPath, true, file))
        return 0;
    int nStartPos = -1, nEndPos = -1, nTextPos = -1;
    int nCounter = 1;
    std::string line;
    while (!file.IsEndOfFile()) {
        file.ReadString(line);
        str::Trim(line);
        if (line.empty() || str::EqualsNoCase(line, "[Events]"))
            continue;
        if (str::EqualsNoCase(str::Left(line, 7), "Format:")) {
            ParseSsaFormat(line, nStartPos, nEndPos, nTextPos);
        } else if (str::EqualsNoCase(str::Left(line, 8), "Dialogue")) {
            const int nStart = ParseTimeStamp(GetSubString(",", line, nStartPos));
            LyricLine entry;
            if (const auto it = m_mapLines.find(nStart); it != m_mapLines.end()) {
                entry = it->second;
            } else {
                entry.nNumber = nCounter++;
                entry.nStart = nStart;
                entry.nEnd = ParseTimeStamp(GetSubString(",", line, nEndPos));
            }
            SplitSsaText(line, nTextPos, entry.strEnglish, entry.strChinese);
            m_mapLines[nStart] = std::move(entry);
        }
    }
    return 1;
}

int CMediaLyricFile::ReadSmi(std::string_view strPath)
{
    CStdioFileEx file;
    if (!OpenTextFile(strPath, false, file))
        return 0;

    // The body as one text, its lines ending in "\n": comments and SYNC tags may
    // span lines, and text may share a line with its SYNC tag.
    bool bInBody = false;
    std::string body;
    std::string line;
    while (!file.IsEndOfFile()) {
        file.ReadString(line);
        str::Trim(line);
        if (!bInBody) {
            const std::size_t nBody = FindNoCase(line, "<BODY");
            const std::size_t nClose = nBody == std::string::npos ? nBody : line.find('>', nBody);
            if (nClose == std::string::npos)
                continue;
            bInBody = true;
            line.erase(0, nClose + 1);
        }
        body += line + "\n";
    }
    RemoveComments(body);

    // Each SYNC tag starts a subtitle and ends the one before; a subtitle without
    // text is none. Text before the first SYNC belongs to no subtitle.
    const auto storeLine = [this](LyricLine& current, int nEnd) {
        // A SYNC that starts the next language's run over from an earlier time ends
        // nothing.
        if (current.nEnd == 0 && nEnd > current.nStart)
            current.nEnd = nEnd;
        if (current.strEnglish.empty() && current.strChinese.empty())
            return;
        const auto it = m_mapLines.find(current.nStart);
        if (it == m_mapLines.end()) {
            m_mapLines[current.nStart] = current;
            return;
        }
        // Files may give each language its own run of SYNC tags at the same times:
        // the texts of one start join, as when the languages share a SYNC.
        LyricLine& earlier = it->second;
        for (auto [pText, pPart] : {std::pair{&earlier.strEnglish, &current.strEnglish},
                                    std::pair{&earlier.strChinese, &current.strChinese}})
            if (!pPart->empty() && *pText != *pPart)
                AppendText(*pText, *pPart, "<br>");
        if (earlier.nEnd == 0)
            earlier.nEnd = current.nEnd;
    };
    int nCounter = 1;
    LyricLine current;
    bool bStarted = false;
    for (std::size_t nSync = FindNoCase(body, "<SYNC"); nSync != std::string::npos;) {
        // A tag without ">" ends with its line.
        const std::size_t nTagEnd = std::min(body.find('>', nSync), body.find('\n', nSync));
        const int nValue = SyncStart(std::string_view(body).substr(nSync + 5, nTagEnd - nSync - 5));
        if (bStarted)
            storeLine(current, nValue);
        current = LyricLine();
        current.nNumber = nCounter++;
        current.nStart = nValue;
        bStarted = true;

        const std::size_t nTextStart = body[nTagEnd] == '>' ? nTagEnd + 1 : nTagEnd;
        nSync = FindNoCase(body, "<SYNC", nTextStart);
        const std::string text = body.substr(nTextStart, nSync == std::string::npos ? std::string::npos : nSync - nTextStart);
        for (const std::string& textLine : str::Split(text, '\n')) {
            std::string rest = textLine;
            for (std::size_t nBreak = FindNoCase(rest, "<br>");; nBreak = FindNoCase(rest, "<br>")) {
                std::string part = str::Trimmed(SamiPlainText(std::string_view(rest).substr(0, nBreak)));
                if (!part.empty())
                    AppendText(ContainsChinese(part) ? current.strChinese : current.strEnglish, part, "<br>");
                if (nBreak == std::string::npos)
                    break;
                rest.erase(0, nBreak + 4);
            }
        }
    }
    if (bStarted)
        storeLine(current, 0);
    return 1;
}

int CMediaLyricFile::ReadRdf(std::string_view strPath)
{
    if (!FileExists(strPath))
        return 0;
    std::string strDoc, strResult;
    int nDocFlags = 0;
    if (!CXmlDoc::ReadTextFile(strPath, strDoc, strResult, nDocFlags))
        return 0;
    CXmlDoc doc;
    doc.SetDoc(strDoc);
    if (!doc.FindElement("resource") || !doc.EnterElement() || !doc.FindElement("script") || !doc.EnterElement()
        || !doc.FindElement("sn") || !doc.EnterElement())
        return 1;
    for (int k = 1; doc.FindElement("s"); ++k) {
        LyricLine line;
        line.nNumber = k;
        line.nStart = str::ToInt(doc.GetAttribute("b"));
        line.nEnd = str::ToInt(doc.GetAttribute("e"));
        line.strEnglish = doc.GetAttribute("v");
        if (doc.EnterElement()) {
            if (doc.FindElement("t"))
                line.strChinese = doc.GetAttribute("v");
            doc.LeaveElement();
        }
        m_mapLines[line.nStart] = std::move(line);
    }
    return 1;
}
