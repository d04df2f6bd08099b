// The readers of subtitle and lyric files made by other software.

#include "common/subtitles/medialyricfile.h"

#include "common/subtitles/stdiofileex.h"
#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "common/xml/xmldoc.h"
#include "platform/fileio.h"
#include "platform/strutil.h"

#include <algorithm>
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
        std::string lyric = str::Trimmed(str::Mid(line, nLast + 1));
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
            const auto it = m_mapLines.insert_or_assign(t, std::move(entry)).first;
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
            str::Replace(*text, "<i>", "");
            str::Replace(*text, "</i>", "");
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
        if (nState == 0) {
            if (IsNumberText(line, false)) {
                current.nNumber = nCounter++;
                nState = 1;
            }
        } else if (nState == 1) {
            current.nStart = ParseTimeStamp(GetSubString("-->", line, 0));
            current.nEnd = ParseTimeStamp(GetSubString("-->", line, 1));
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

    bool bInBody = false;
    int nCounter = 1;
    int nLineNo = 0;
    int nLastSync = 0;  // count of the last SYNC line, 0 before the first
    LyricLine current;
    std::string line;
    while (!file.IsEndOfFile()) {
        file.ReadString(line);
        str::Trim(line);
        if (line.empty())
            continue;
        ++nLineNo;
        if (!bInBody) {
            bInBody = str::EqualsNoCase(line, "<BODY>");
            continue;
        }
        // The closing tags do not end the body, and they are no subtitle text either:
        // taken as text they would stick to the last subtitle of every file.
        if (str::EqualsNoCase(str::Left(line, 7), "</BODY>") || str::EqualsNoCase(str::Left(line, 7), "</SAMI>"))
            continue;
        if (str::EqualsNoCase(str::Left(line, 5), "<SYNC")) {
            const int nClose = str::Find(line, '>');
            const int nValue = nClose < 0 ? 0 : str::ToInt(str::Mid(line, 12, nClose - 12));
            if (nLastSync != 0 && nLastSync != nLineNo - 1) {
                // Text came since the last SYNC line: this one ends the subtitle.
                current.nEnd = nValue;
            } else {
                if (nCounter > 1)
                    m_mapLines[current.nStart] = current;
                current = LyricLine();
                current.nNumber = nCounter++;
                current.nStart = nValue;
            }
            nLastSync = nLineNo;
            continue;
        }
        for (const std::string& part : str::Split(line, "<br>"))
            AppendText(ContainsChinese(part) ? current.strChinese : current.strEnglish, part, "<br>");
    }
    if (nCounter > 1)
        m_mapLines[current.nStart] = current;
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
