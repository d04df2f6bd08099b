/*
 * Loads lyric and subtitle files of several formats into lines keyed by start time, and writes
 * lines back as scrambled ".mls". Load picks a reader by file extension, and the reader fills
 * m_mapLines. The ignore words and replace rules read at construction then drop lines and rewrite
 * English text. The remaining lines are numbered, and m_mapLineStarts maps each number to its
 * start. SaveMls writes m_mapLines in start order as consecutive S elements, which ReadMls reads
 * back.
 */
#include "common/subtitles/medialyricfile.h"

#include "common/subtitles/subtitlefilter.h"
#include "common/text/scrambler.h"
#include "common/text/traditional.h"
#include "common/xml/xmldoc.h"
#include "platform/fileio.h"
#include "platform/strutil.h"

#include <QCursor>
#include <QGuiApplication>

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace {

// Attribute keys of ".mls" files; the audio-lesson download program writes the same.
constexpr std::uint16_t kTimeKey = 47219;
constexpr std::uint16_t kEnglishKey = 8302;
constexpr std::uint16_t kChineseKey = 19675;

// The wait cursor while a file is read; nothing to show without a display.
class WaitCursor {
public:
    // Only a QGuiApplication can show a cursor; the flag makes the destructor restore only an
    // override that was actually set.
    WaitCursor()
        : m_bShown(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_bShown)
            QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    }
    ~WaitCursor()
    {
        if (m_bShown)
            QGuiApplication::restoreOverrideCursor();
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    bool m_bShown;
};

} // namespace

// Both times zero, or both texts blank after trimming: a line at 0 to 0 counts as empty even when
// it has text.
bool IsEmptyLyricLine(const LyricLine& line)
{
    return (line.nStart == 0 && line.nEnd == 0)
           || (str::Trimmed(line.strEnglish).empty() && str::Trimmed(line.strChinese).empty());
}

CMediaLyricFile::CMediaLyricFile()
    : CEncodeFile("Pluto"), m_listIgnore(LoadIgnoreWords()), m_listReplace(LoadReplaceRules())
{
}

CMediaLyricFile::~CMediaLyricFile() = default;

int CMediaLyricFile::Load(std::string_view strPath)
{
    const WaitCursor cursor;
    m_mapLines.clear();
    m_mapLineStarts.clear();
    m_bDecoded = 0;

    using Reader = int (CMediaLyricFile::*)(std::string_view);
    static constexpr std::array<std::pair<std::string_view, Reader>, 8> kReaders = {{
        {".mls", &CMediaLyricFile::ReadMls},
        {".lmf", &CMediaLyricFile::ReadLmf},
        {".lrc", &CMediaLyricFile::ReadLrc},
        {".srt", &CMediaLyricFile::ReadSrt},
        {".ssa", &CMediaLyricFile::ReadSsa},
        {".ass", &CMediaLyricFile::ReadAss},
        {".smi", &CMediaLyricFile::ReadSmi},
        {".rdf", &CMediaLyricFile::ReadRdf},
    }};
    // The last four characters pick the reader, letter case ignored: "Song.SRT" goes to ReadSrt;
    // an unknown extension reads nothing and returns 0.
    const std::string extension = str::Right(strPath, 4);
    int nResult = 0;
    for (const auto& [name, reader] : kReaders) {
        if (str::EqualsNoCase(extension, name)) {
            nResult = (this->*reader)(strPath);
            break;
        }
    }
    // The file on disk stayed scrambled; this drops the plain copy.
    if (m_bDecoded)
        Encode(strPath);

    m_mapLoadedLines.clear();
    int n = 1;
    // Lines whose English or Chinese contains an ignore word are dropped, and the rest are
    // numbered from 1 in start order. For lines at 1000, 2500 and 4000 with the middle one
    // ignored, numbers 1 and 2 map to starts 1000 and 4000.
    for (auto& [start, line] : m_mapLines) {
        if (IsIgnoredText(line.strEnglish) || IsIgnoredText(line.strChinese))
            continue;
        line.nNumber = n++;
        str::Replace(line.strEnglish, "<br>", " ");
        str::Replace(line.strChinese, "<br>", " ");
        line.strEnglish = RewriteEnglish(std::move(line.strEnglish));
        line.strChinese = ToTraditionalChinese(line.strChinese);
        m_mapLineStarts[line.nNumber] = line.nStart;
        m_mapLoadedLines[start] = line;
    }
    m_mapLines = m_mapLoadedLines;
    return nResult;
}

bool CMediaLyricFile::IsIgnoredText(std::string_view strText) const
{
    return std::any_of(m_listIgnore.begin(), m_listIgnore.end(),
                       [&](const std::string& word) { return strText.find(word) != std::string_view::npos; });
}

// Rules read "flag|from|to", and only those with flag 1 apply. They run in list order, so a later
// rule can match what an earlier one wrote.
std::string CMediaLyricFile::RewriteEnglish(std::string strText) const
{
    for (const std::string& rule : m_listReplace) {
        if (str::ToInt(GetSubString("|", rule, 0)) != 1)
            continue;
        str::Replace(strText, GetSubString("|", rule, 1), GetSubString("|", rule, 2));
    }
    return strText;
}

std::string CMediaLyricFile::DecodeForReading(std::string_view strPath)
{
    Decode(strPath);
    return GetReadPath(strPath);
}

int CMediaLyricFile::ReadMls(std::string_view strPath)
{
    if (!FileExists(strPath))
        return 0;
    m_bDecoded = 0;
    std::string strDoc, strResult;
    int nDocFlags = 0;
    if (!CXmlDoc::ReadTextFile(strPath, strDoc, strResult, nDocFlags))
        return 0;
    // Several top-level elements and no root: the well-formed verdict does not matter.
    CXmlDoc doc;
    doc.SetDoc(strDoc);
    // S1, S2 and so on are read while the numbers run on, and the first missing number ends the
    // reading: S1, S2, S4 gives two lines. A later line with the same start replaces the earlier
    // one. The result is 1 once the file was read, even with no lines.
    for (int k = 1; doc.FindElement(str::Format("S%d", k)); ++k) {
        LyricLine line;
        line.nNumber = k;
        line.nStart = str::ToInt(UnscrambleText(doc.GetAttribute("T1"), kTimeKey));
        line.nEnd = str::ToInt(UnscrambleText(doc.GetAttribute("T2"), kTimeKey));
        line.strEnglish = UnscrambleText(doc.GetAttribute("E"), kEnglishKey);
        line.strChinese = UnscrambleText(doc.GetAttribute("C"), kChineseKey);
        m_mapLines[line.nStart] = std::move(line);
    }
    return 1;
}

bool CMediaLyricFile::SaveMls(std::string_view strPath)
{
    // Only the file name's extension is replaced: a name too short to have one, or
    // one that would become ".." or the like, gives no file rather than a file in
    // another folder.
    const int nSeparator = std::max(str::ReverseFind(strPath, '/'), str::ReverseFind(strPath, '\\'));
    const std::string strFolder = str::Left(strPath, nSeparator + 1);
    std::string strName = str::Mid(strPath, nSeparator + 1);
    if (strName.size() < 4)
        return false;
    // For example, "talk.lrc" becomes "talk.mls" in the same folder.
    strName = strName.substr(0, strName.size() - 4) + ".mls";
    if (!IsPlainName(strName))
        return false;

    CXmlDoc doc;
    int k = 1;
    // Texts are trimmed in place, so the loaded lines change too. Lines blank in both texts are
    // skipped without using a number, which keeps the S elements consecutive for ReadMls.
    for (auto& [start, line] : m_mapLines) {
        str::Trim(line.strEnglish);
        str::Trim(line.strChinese);
        if (line.strEnglish.empty() && line.strChinese.empty())
            continue;
        doc.AddElement(str::Format("S%d", k++));
        doc.SetAttribute("T1", ScrambleText(std::to_string(line.nStart), kTimeKey));
        doc.SetAttribute("T2", ScrambleText(std::to_string(line.nEnd), kTimeKey));
        doc.SetAttribute("E", ScrambleText(line.strEnglish, kEnglishKey));
        doc.SetAttribute("C", ScrambleText(line.strChinese, kChineseKey));
    }
    return doc.Save(strFolder + strName);
}
