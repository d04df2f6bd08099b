#include "vocabulary/dictionaryindex.h"

#include "common/text/scrambler.h"
#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "platform/fileio.h"
#include "platform/strutil.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <string_view>

namespace {

// The file-open error is a built-in text kept scrambled like the program's others.
const char* const kOpenErrorScrambled = "GJFYEXAIHFDUBYESGOGWGMFEHCIYFHBFED";
const char* const kHeaderErrorText = "获得词典信息出错！";
const char* const kReadErrorText =
    "词典载入文件出错!\n可能是由于电脑不正常关机或者不正常关闭程序引起的，请重新安装程序!";

// Full-width punctuation becomes ASCII before a lookup; plain ASCII words without
// markup, nearly every lookup, have nothing to replace.
std::string LookupText(const std::string& word)
{
    if (std::all_of(word.begin(), word.end(), [](char c) { return c > 0 && c != '<'; }))
        return word;
    return NormalizePunctuation(word);
}

// The word-list control's own Chinese-text test: punctuation, full-width or not, is
// removed (not converted) and an em dash becomes "-" before a byte above 160 is looked for.
bool ContainsChineseForWordList(std::string text)
{
    static const char* const kRemoved[] = {",", "，", " ", ".", "。", "！", "!", "…", "？", "?", "’", "‘",
                                           "“", "”", ":", "：", "∮", "<br>"};
    for (const char* removed : kRemoved)
        str::Replace(text, removed, "");
    str::Replace(text, "—", "-");
    return std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) > 160; });
}

// A read-only cursor over the mapped dictionary file, in the manner of the loading
// archive: a read that reaches past the file's end is an error, and an error sticks
// until the archive is closed.
class DictArchive {
public:
    DictArchive() = default;
    DictArchive(const DictArchive&) = delete;
    DictArchive& operator=(const DictArchive&) = delete;

    bool Open(DictFileHandle& file, const std::filesystem::path& diskPath) { return file.Map(diskPath, m_view); }

    void Close()
    {
        m_view = {};
        m_pos = 0;
    }

    std::uint64_t Position() const { return m_pos; }
    void Seek(std::uint64_t pos) { m_pos = pos; }

    // No length read from the file can make a read run past its end; a text is at
    // most 65535 bytes by its length field.
    bool Read(void* out, std::size_t n)
    {
        const char* from = Take(n);
        if (!from)
            return false;
        std::memcpy(out, from, n);
        return true;
    }

    bool ReadByte(BYTE& v) { return Read(&v, 1); }

    bool ReadDword(DWORD& v)
    {
        const auto* b = reinterpret_cast<const unsigned char*>(Take(4));
        if (!b)
            return false;
        v = DWORD(b[0]) | DWORD(b[1]) << 8 | DWORD(b[2]) << 16 | DWORD(b[3]) << 24;
        return true;
    }

    // A one-byte length below 255, else 0xFF and a 16-bit length, then the bytes.
    bool ReadString(std::string& s)
    {
        std::string_view text;
        if (!StringAt(text))
            return false;
        s.assign(text);
        return true;
    }

    // The text stays in the file's mapping: records passed over on the way to a word
    // are compared there and never copied.
    bool StringAt(std::string_view& text)
    {
        BYTE len8 = 0;
        if (!ReadByte(len8))
            return false;
        std::size_t len = len8;
        if (len8 == 0xFF) {
            const auto* b = reinterpret_cast<const unsigned char*>(Take(2));
            if (!b)
                return false;
            len = std::size_t(b[0]) | std::size_t(b[1]) << 8;
        }
        const char* from = Take(len);
        if (!from)
            return false;
        text = std::string_view(from, len);
        return true;
    }

    bool Skip(std::size_t n) { return Take(n) != nullptr; }

private:
    const char* Take(std::size_t n)
    {
        if (m_failed || m_pos > m_view.size || n > m_view.size - m_pos) {
            m_failed = true;
            return nullptr;
        }
        const char* from = m_view.data + m_pos;
        m_pos += n;
        return from;
    }

    DictFileHandle::View m_view;
    std::uint64_t m_pos = 0;
    bool m_failed = false;
};

bool OpenForReading(DictArchive& ar, DictFileHandle& file, const std::filesystem::path& path)
{
    if (ar.Open(file, path))
        return true;
    ShowMessageBox(DecodeText(kOpenErrorScrambled, 0), MB_ICONERROR);
    return false;
}

BOOL ReadFailed(DictArchive& ar, DictFileHandle& file)
{
    ar.Close();
    file.Close();
    ShowMessageBox(kReadErrorText);
    return FALSE;
}

// One record in file order; absent optional fields stay empty.
bool ReadRecord(DictArchive& ar, const DictionaryHeader& h, WordInfo& w)
{
    DWORD number = 0;
    if (!ar.ReadString(w.strWord) || !ar.ReadDword(number) || !ar.ReadString(w.strPhonetic) ||
        !ar.ReadString(w.strExplain))
        return false;
    w.nRecordNumber = static_cast<int>(number);
    struct Optional {
        BYTE present;
        std::string* field;
    };
    const Optional optional[] = {
        {h.HasThirdField, &w.strThird},   {h.HasExamples, &w.strExamples},
        {h.HasRoots, &w.strRoots},        {h.HasForms, &w.strForms},
        {h.HasSynonyms, &w.strSynonyms},  {h.HasAntonyms, &w.strAntonyms},
        {h.HasEnglishExplanations, &w.strEnglishExplain},
    };
    for (const Optional& o : optional)
        if (o.present && !ar.ReadString(*o.field))
            return false;
    DWORD level = 0;
    if (h.HasLevel && !ar.ReadDword(level))
        return false;
    w.nLevel = static_cast<int>(level);
    return true;
}

// Passes over a record whose word was already read, without building its texts.
bool SkipRecordAfterWord(DictArchive& ar, const DictionaryHeader& h)
{
    std::string_view text;
    if (!ar.Skip(4) || !ar.StringAt(text) || !ar.StringAt(text))
        return false;
    for (BYTE present : {h.HasThirdField, h.HasExamples, h.HasRoots, h.HasForms, h.HasSynonyms, h.HasAntonyms,
                         h.HasEnglishExplanations})
        if (present && !ar.StringAt(text))
            return false;
    return !h.HasLevel || ar.Skip(4);
}

bool StartsWith(const std::string& s, const char* prefix)
{
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

} // namespace

DictFileHandle::~DictFileHandle()
{
    Close();
}

void DictFileHandle::Close()
{
    if (m_view.data)
        ::munmap(const_cast<char*>(m_view.data), m_view.size);
    m_view = {};
    m_mapped = false;
}

bool DictFileHandle::Map(const std::filesystem::path& diskPath, View& view)
{
    struct stat now {};
    if (diskPath.empty() || ::stat(diskPath.c_str(), &now) != 0) {
        Close();
        return false;
    }
    const auto same = [](const struct stat& a, const struct stat& b) {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
               a.st_mtim.tv_sec == b.st_mtim.tv_sec && a.st_mtim.tv_nsec == b.st_mtim.tv_nsec;
    };
    if (m_mapped && same(now, m_identity)) {
        view = m_view;
        return true;
    }
    // A file replaced or rewritten on disk since it was mapped is read anew.
    Close();
    const int fd = ::open(diskPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    if (::fstat(fd, &m_identity) == 0 && m_identity.st_size >= 0) {
        m_view.size = static_cast<std::uint64_t>(m_identity.st_size);
        if (m_view.size == 0) {
            m_mapped = true;
        } else {
            void* data = ::mmap(nullptr, m_view.size, PROT_READ, MAP_SHARED, fd, 0);
            m_mapped = data != MAP_FAILED;
            m_view.data = m_mapped ? static_cast<const char*>(data) : nullptr;
        }
    }
    ::close(fd);
    if (!m_mapped) {
        m_view = {};
        return false;
    }
    view = m_view;
    return true;
}

CDictionaryIndex::CDictionaryIndex(Variant variant)
    : m_variant(variant)
{
}

BOOL CDictionaryIndex::Load(const std::string& path)
{
    if (!FileExists(path))
        return FALSE;
    m_strPath = str::Trimmed(path);
    // Resolved once: the on-disk name does not change between lookups.
    m_diskPath = m_strPath.empty() ? std::filesystem::path() : ToDiskPath(m_strPath);
    m_file.Close();
    m_header = DictionaryHeader{};
    // A second Load must not answer from the previous file's index or entry.
    m_prefixIndex.clear();
    m_entryMap.clear();
    m_curEntry.Clear();
    m_nCurRecord = 0;
    if (!ReadHeader()) {
        ShowMessageBox(kHeaderErrorText);
        return FALSE;
    }
    return ReadIndex();
}

BOOL CDictionaryIndex::ReadHeader()
{
    if (m_strPath.empty())
        return FALSE;
    DictArchive ar;
    if (!OpenForReading(ar, m_file, m_diskPath))
        return FALSE;
    DictionaryHeader& h = m_header;
    bool ok = ar.ReadString(h.Text1) && ar.ReadString(h.Text2) && ar.ReadString(h.Text3) &&
              ar.ReadString(h.Text4) && ar.ReadString(h.TypeCode) && ar.ReadString(h.Text6) &&
              ar.ReadString(h.Text7) && ar.ReadDword(h.DirectPrefixLength) && ar.ReadDword(h.RecordCount) &&
              ar.ReadByte(h.HasThirdField) && ar.ReadByte(h.HasExamples) && ar.ReadByte(h.HasRoots) &&
              ar.ReadByte(h.HasForms) && ar.ReadByte(h.HasSynonyms) && ar.ReadByte(h.HasAntonyms) &&
              ar.ReadByte(h.HasEnglishExplanations) && ar.ReadByte(h.HasLevel) && ar.ReadDword(h.IndexSize) &&
              ar.ReadDword(h.OffsetTableSize) && ar.ReadDword(h.RecordAreaSize);
    if (!ok)
        return ReadFailed(ar, m_file);
    return TRUE;
}

BOOL CDictionaryIndex::ReadIndex()
{
    if (m_header.IndexSize < 1)
        return TRUE;
    DictArchive ar;
    if (!OpenForReading(ar, m_file, m_diskPath))
        return FALSE;
    ar.Seek(m_header.Size());
    DWORD count = 0;
    if (!ar.ReadDword(count))
        return ReadFailed(ar, m_file);
    std::string key;
    // Every pair takes at least five bytes, so a garbage count ends at the file's end.
    for (DWORD i = 0; i < count; ++i) {
        DWORD offset = 0;
        if (!ar.ReadString(key) || !ar.ReadDword(offset))
            return ReadFailed(ar, m_file);
        m_prefixIndex[key] = offset;
    }
    return TRUE;
}

void CDictionaryIndex::Lookup(const std::string& word)
{
    std::string text = m_variant == Variant::MainProgram ? LookupText(word) : word;
    if (m_header.TypeCode == "0001") {
        const bool chinese =
            m_variant == Variant::MainProgram ? ContainsChinese(text) : ContainsChineseForWordList(text);
        if (chinese)
            return;
    }
    if (str::EqualsNoCase(text, m_curEntry.strWord))
        return;
    str::Trim(text);
    m_curEntry.Clear();
    m_strSearchKey = str::ToLower(text);
    DWORD offset = 0;
    if (FindStartOffset(offset))
        ReadEntries(offset);
}

BOOL CDictionaryIndex::FindStartOffset(DWORD& offset) const
{
    if (m_strSearchKey.empty() || m_prefixIndex.empty()) {
        offset = 0;
        return TRUE;
    }
    if (StartsWith(m_header.TypeCode, "01")) {
        if (m_strSearchKey.size() < 2)
            return FALSE;
        auto it = m_prefixIndex.find(m_strSearchKey.substr(0, 2));
        if (it == m_prefixIndex.end())
            return FALSE;
        offset = it->second;
        return TRUE;
    }
    BOOL found = FALSE;
    for (std::size_t i = 1; i <= 3 && i <= m_strSearchKey.size(); ++i) {
        auto it = m_prefixIndex.find(m_strSearchKey.substr(0, i));
        if (it != m_prefixIndex.end()) {
            offset = it->second;
            found = TRUE;
        }
    }
    return found;
}

BOOL CDictionaryIndex::ReadEntries(DWORD offset)
{
    if (m_nEntryCount <= 0)
        return FALSE;
    const DictionaryHeader& h = m_header;
    const std::uint64_t start = h.Size() + h.IndexSize + h.OffsetTableSize;
    const std::uint64_t end = start + h.RecordAreaSize;
    std::uint64_t pos = start + offset;
    if (pos >= end)
        return TRUE;

    DictArchive ar;
    if (!OpenForReading(ar, m_file, m_diskPath))
        return FALSE;
    m_entryMap.clear();
    ar.Seek(pos);

    if (m_strSearchKey.size() > h.DirectPrefixLength) {
        const bool english = StartsWith(h.TypeCode, "00");
        if (!english && !StartsWith(h.TypeCode, "01"))
            return FALSE;
        std::string_view word;
        for (;;) {
            const std::uint64_t recordStart = ar.Position();
            if (!ar.StringAt(word))
                return ReadFailed(ar, m_file);
            bool match;
            if (english) {
                // The record's word cut to the key's length, against the whole key.
                match = str::CompareNoCase(word.substr(0, std::min(word.size(), m_strSearchKey.size())),
                                           m_strSearchKey) >= 0;
            } else {
                match = word.compare(m_strSearchKey) >= 0;
            }
            if (match) {
                ar.Seek(recordStart);
                WordInfo record;
                if (!ReadRecord(ar, h, record))
                    return ReadFailed(ar, m_file);
                pos = ar.Position();
                m_entryMap[record.nRecordNumber] = std::move(record);
                break;
            }
            if (!SkipRecordAfterWord(ar, h))
                return ReadFailed(ar, m_file);
            pos = ar.Position();
            if (pos >= end)
                return TRUE;
        }
    }

    for (int i = 0; i < m_nEntryCount && pos < end; ++i) {
        WordInfo record;
        if (!ReadRecord(ar, h, record))
            return ReadFailed(ar, m_file);
        pos = ar.Position();
        m_entryMap[record.nRecordNumber] = std::move(record);
    }

    if (!m_entryMap.empty()) {
        m_curEntry = m_entryMap.begin()->second;
        m_nCurRecord = m_entryMap.begin()->first;
    }
    return TRUE;
}

BOOL CDictionaryIndex::SeekToRow(int row, bool bReread)
{
    const std::int64_t last = std::int64_t(m_header.RecordCount) - 1;
    std::int64_t clamped = row;
    if (clamped > last)
        clamped = last;
    if (clamped < 0)
        clamped = 0;
    if (clamped == m_nCurRecord && !bReread)
        return TRUE;
    m_nCurRecord = static_cast<int>(clamped);

    DictArchive ar;
    if (!OpenForReading(ar, m_file, m_diskPath))
        return FALSE;
    ar.Seek(m_header.Size() + m_header.IndexSize + 4u * std::uint64_t(clamped));
    DWORD offset = 0;
    if (!ar.ReadDword(offset))
        return ReadFailed(ar, m_file);
    ar.Close();
    return ReadEntries(offset);
}

void CDictionaryIndex::SelectEntryAt(int /*x*/, int y)
{
    if (m_entryMap.empty())
        return;
    // Without a row height every position is the first row.
    std::size_t index = m_nRowHeight > 0 && y > 0 ? std::size_t(y / m_nRowHeight) : 0;
    auto it = m_entryMap.begin();
    if (index >= m_entryMap.size())
        it = std::prev(m_entryMap.end());
    else
        std::advance(it, index);
    m_curEntry = it->second;
}
