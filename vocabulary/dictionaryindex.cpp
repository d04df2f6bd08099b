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
#include <csetjmp>
#include <csignal>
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

// Another program may shorten the dictionary file in place while it is mapped; the
// pages past its new end then raise SIGBUS when read. Reads of the mapping run under a
// guard that the handler jumps back to, so that such a read fails like any other.
struct ReadGuard {
    sigjmp_buf env;
    const char* begin;
    const char* end;
};

thread_local ReadGuard* t_pGuard = nullptr;
struct sigaction g_previousBusAction {};

void OnBusError(int signal, siginfo_t* info, void* context)
{
    const ReadGuard* guard = t_pGuard;
    const char* at = static_cast<const char*>(info->si_addr);
    if (guard && at >= guard->begin && at < guard->end)
        siglongjmp(const_cast<ReadGuard*>(guard)->env, 1);
    // Not a read of ours: it goes where it went before.
    if (g_previousBusAction.sa_flags & SA_SIGINFO) {
        g_previousBusAction.sa_sigaction(signal, info, context);
    } else if (g_previousBusAction.sa_handler == SIG_DFL || g_previousBusAction.sa_handler == SIG_IGN) {
        // The access runs again on return and meets the default action.
        ::signal(SIGBUS, SIG_DFL);
    } else {
        g_previousBusAction.sa_handler(signal);
    }
}

void InstallBusHandler()
{
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_sigaction = OnBusError;
        // A guarded read leaves the handler by siglongjmp without restoring the signal
        // mask (that would take a system call per read), so the handler must not block
        // the signal while it runs.
        action.sa_flags = SA_SIGINFO | SA_NODEFER | SA_ONSTACK;
        sigemptyset(&action.sa_mask);
        return ::sigaction(SIGBUS, &action, &g_previousBusAction) == 0;
    }();
    (void)installed;
}

// A read-only cursor over dictionary bytes, in the manner of the loading archive: a
// read that reaches past the file's end is an error, and an error sticks until the
// archive is closed. Bytes come from a view (a private copy, or the mapping itself
// inside a guarded read) or from copies of the mapping taken chunk by chunk.
template <class Bytes>
class BasicArchive {
public:
    explicit BasicArchive(const Bytes& bytes) : m_bytes(bytes) {}
    BasicArchive(const BasicArchive&) = delete;
    BasicArchive& operator=(const BasicArchive&) = delete;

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

    // The text stays where the bytes are: records passed over on the way to a word are
    // compared there and never copied. Valid until the next read.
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

    // True when a copy failed because the file shrank while mapped.
    bool Shrunk() const { return m_bytes.Shrunk(); }

private:
    const char* Take(std::size_t n)
    {
        if (m_failed || m_pos > m_bytes.Size() || n > m_bytes.Size() - m_pos) {
            m_failed = true;
            return nullptr;
        }
        const char* from = m_bytes.At(m_pos, n);
        if (!from) {
            m_failed = true;
            return nullptr;
        }
        m_pos += n;
        return from;
    }

    Bytes m_bytes;
    std::uint64_t m_pos = 0;
    bool m_failed = false;
};

// Bytes that can be read directly.
struct ViewBytes {
    DictFileHandle::View view;
    std::uint64_t Size() const { return view.size; }
    const char* At(std::uint64_t pos, std::size_t) const { return view.data + pos; }
    bool Shrunk() const { return false; }
};

struct CopyRequest {
    std::uint64_t pos;
    std::size_t n;
    char* out;
};

void CopyOut(const DictFileHandle::View& view, void* context)
{
    const auto* request = static_cast<const CopyRequest*>(context);
    std::memcpy(request->out, view.data + request->pos, request->n);
}

// Copies [pos, pos + n) of the mapping, which the caller has checked lies within it.
bool CopyGuarded(const DictFileHandle::View& view, std::uint64_t pos, std::size_t n, char* out)
{
    CopyRequest request{pos, n, out};
    return n == 0 || DictFileHandle::ReadGuarded(view, CopyOut, &request);
}

// The mapped file read through copies taken under the read guard, a chunk at a time:
// for the reads done once per load or per row (header, prefix index, a row's offset).
class CopiedBytes {
public:
    explicit CopiedBytes(const DictFileHandle::View& file) : m_file(file) {}

    std::uint64_t Size() const { return m_file.size; }
    bool Shrunk() const { return m_shrunk; }

    const char* At(std::uint64_t pos, std::size_t n)
    {
        if (pos < m_start || pos - m_start > m_buffer.size() || n > m_buffer.size() - (pos - m_start)) {
            constexpr std::size_t kChunk = 64 * 1024;
            const std::size_t nCopy = static_cast<std::size_t>(std::min<std::uint64_t>(
                std::max(n, kChunk), m_file.size - pos));
            m_buffer.resize(nCopy);
            m_start = pos;
            if (!CopyGuarded(m_file, pos, nCopy, m_buffer.data())) {
                m_buffer.clear();
                m_shrunk = true;
                return nullptr;
            }
        }
        return m_buffer.data() + (pos - m_start);
    }

private:
    DictFileHandle::View m_file;
    std::string m_buffer;
    std::uint64_t m_start = 0;
    bool m_shrunk = false;
};

using DictArchive = BasicArchive<ViewBytes>;
using FileArchive = BasicArchive<CopiedBytes>;

bool OpenForReading(DictFileHandle& file, const std::filesystem::path& path, DictFileHandle::View& view)
{
    if (file.Map(path, view))
        return true;
    ShowMessageBox(DecodeText(kOpenErrorScrambled, 0), MB_ICONERROR);
    return false;
}

BOOL ReadFailed(DictFileHandle& file)
{
    file.Close();
    ShowMessageBox(kReadErrorText);
    return FALSE;
}

// A record's fields start out empty and keep their buffers, so that records reused
// from one lookup to the next allocate nothing.
void ResetEntry(WordInfo& w)
{
    // Three numbers, ten texts, three numbers: a field added to WordInfo must be reset here too.
    static_assert(sizeof(WordInfo) == 16 + 10 * sizeof(std::string) + 16);
    const WordInfo blank;
    w.byFlag = blank.byFlag;
    w.nNumber = blank.nNumber;
    w.nRecordNumber = blank.nRecordNumber;
    for (std::string* text : {&w.strWord, &w.strPhonetic, &w.strThird, &w.strExplain, &w.strExamples,
                              &w.strRoots, &w.strForms, &w.strSynonyms, &w.strAntonyms, &w.strEnglishExplain})
        text->clear();
    w.nLevel = blank.nLevel;
    w.nLessonNumber = blank.nLessonNumber;
    w.nPhraseFlag = blank.nPhraseFlag;
}

// One record in file order; absent optional fields stay empty.
bool ReadRecord(DictArchive& ar, const DictionaryHeader& h, WordInfo& w)
{
    ResetEntry(w);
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

bool SkipRecord(DictArchive& ar, const DictionaryHeader& h)
{
    std::string_view word;
    return ar.StringAt(word) && SkipRecordAfterWord(ar, h);
}

bool StartsWith(const std::string& s, const char* prefix)
{
    return s.compare(0, std::strlen(prefix), prefix) == 0;
}

// str::CompareNoCase without its two lowered copies: ASCII capitals compare as small
// letters, bytes of double-byte characters as they stand.
int CompareNoCase(std::string_view a, std::string_view b)
{
    std::size_t nInCharA = 0;
    std::size_t nInCharB = 0;
    const auto lowered = [](std::string_view s, std::size_t i, std::size_t& nInChar) {
        auto c = static_cast<unsigned char>(s[i]);
        if (nInChar > 0) {
            --nInChar;
        } else if (c >= 0x80) {
            nInChar = str::CharLength(s, i) - 1;
        } else if (c >= 'A' && c <= 'Z') {
            c = static_cast<unsigned char>(c - 'A' + 'a');
        }
        return c;
    };
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = lowered(a, i, nInCharA);
        const unsigned char y = lowered(b, i, nInCharB);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
}

// Where the records a read answers with lie in the file, found in the mapping before
// anything is built. Plain values and views only: it runs under the read guard.
struct RecordSearch {
    const DictionaryHeader* header = nullptr;
    std::string_view key;
    std::uint64_t pos = 0;
    std::uint64_t end = 0;
    int entryCount = 0;
    bool scan = false;     // compare words with the key until one matches
    bool english = false;  // the English comparison rule, else byte order

    std::uint64_t first = 0;  // the records to build lie in [first, last)
    std::uint64_t last = 0;
    int records = 0;
    bool failed = false;  // a record runs past the file's end

    // Where the records are copied when they fit, so that one guarded read does both.
    char* copy = nullptr;
    std::size_t copyRoom = 0;
    bool copied = false;
};

void FindRecords(const DictFileHandle::View& view, void* context)
{
    RecordSearch& s = *static_cast<RecordSearch*>(context);
    DictArchive ar(ViewBytes{view});
    ar.Seek(s.pos);
    bool matched = false;
    if (s.scan) {
        std::string_view word;
        for (;;) {
            const std::uint64_t recordStart = ar.Position();
            if (!ar.StringAt(word)) {
                s.failed = true;
                return;
            }
            // English: the record's word cut to the key's length, against the whole key.
            if (s.english ? CompareNoCase(word.substr(0, std::min(word.size(), s.key.size())), s.key) >= 0
                          : word.compare(s.key) >= 0) {
                ar.Seek(recordStart);
                matched = true;
                break;
            }
            if (!SkipRecordAfterWord(ar, *s.header)) {
                s.failed = true;
                return;
            }
            if (ar.Position() >= s.end)
                return;
        }
    }
    s.first = s.last = ar.Position();
    // The matching record, then up to the entry count more while the record area lasts.
    for (int i = matched ? -1 : 0; i < s.entryCount && (i < 0 || ar.Position() < s.end); ++i) {
        if (!SkipRecord(ar, *s.header)) {
            s.failed = true;
            return;
        }
        s.last = ar.Position();
        ++s.records;
    }
    if (s.last - s.first <= s.copyRoom) {
        std::memcpy(s.copy, view.data + s.first, static_cast<std::size_t>(s.last - s.first));
        s.copied = true;
    }
}

} // namespace

void SpareEntries::Take(WordInfoMap& map)
{
    while (!map.empty())
        m_nodes.push_back(map.extract(map.begin()));
}

WordInfoMap::node_type SpareEntries::Get()
{
    if (m_nodes.empty()) {
        // A node is only made by a map: one made empty there and taken out.
        WordInfoMap one;
        one.emplace(0, WordInfo{});
        return one.extract(one.begin());
    }
    WordInfoMap::node_type node = std::move(m_nodes.back());
    m_nodes.pop_back();
    return node;
}

std::uint32_t PrefixTable::Code(std::string_view key)
{
    std::uint32_t code = static_cast<std::uint32_t>(key.size()) << 24;
    for (std::size_t i = 0; i < key.size(); ++i)
        code |= std::uint32_t(static_cast<unsigned char>(key[i])) << (16 - 8 * i);
    return code;
}

std::size_t PrefixTable::Slot(std::uint32_t code) const
{
    return static_cast<std::size_t>((code * 0x9E3779B1u) >> 7) & (m_slots.size() - 1);
}

void PrefixTable::Set(std::string_view key, DWORD offset)
{
    if (key.empty() || key.size() > 3)
        return;
    if (2 * (m_nUsed + 1) > m_slots.size()) {
        std::vector<std::uint64_t> old;
        old.swap(m_slots);
        m_slots.assign(std::max<std::size_t>(64, old.size() * 2), 0);
        for (std::uint64_t entry : old)
            if (entry)
                for (std::size_t i = Slot(static_cast<std::uint32_t>(entry >> 32));; i = (i + 1) & (m_slots.size() - 1))
                    if (!m_slots[i]) {
                        m_slots[i] = entry;
                        break;
                    }
    }
    const std::uint32_t code = Code(key);
    for (std::size_t i = Slot(code);; i = (i + 1) & (m_slots.size() - 1)) {
        if (!m_slots[i])
            ++m_nUsed;
        if (!m_slots[i] || m_slots[i] >> 32 == code) {
            m_slots[i] = std::uint64_t(code) << 32 | offset;
            return;
        }
    }
}

bool PrefixTable::Find(std::string_view key, DWORD& offset) const
{
    if (m_slots.empty() || key.empty() || key.size() > 3)
        return false;
    const std::uint32_t code = Code(key);
    for (std::size_t i = Slot(code); m_slots[i]; i = (i + 1) & (m_slots.size() - 1))
        if (m_slots[i] >> 32 == code) {
            offset = static_cast<DWORD>(m_slots[i]);
            return true;
        }
    return false;
}

void DictFileHandle::Prefetch(std::uint64_t pos, std::size_t n) const
{
    if (!m_view.data || pos >= m_view.size)
        return;
    const std::uint64_t end = std::min<std::uint64_t>(m_view.size, pos + n);
    for (std::uint64_t at = pos; at < end; at += 64)
        __builtin_prefetch(m_view.data + at);
}

bool DictFileHandle::ReadGuarded(const View& view, void (*read)(const View&, void*), void* context)
{
    InstallBusHandler();
    ReadGuard guard;
    guard.begin = view.data;
    guard.end = view.data + view.size;
    ReadGuard* const pOuter = t_pGuard;
    if (sigsetjmp(guard.env, 0) != 0) {
        t_pGuard = pOuter;
        return false;
    }
    t_pGuard = &guard;
    read(view, context);
    t_pGuard = pOuter;
    return true;
}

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
    m_watch.reset();
}

bool DictFileHandle::Map(const std::filesystem::path& diskPath, View& view)
{
    if (m_mapped && m_watch && m_watch->Generation() == m_nSeenGeneration &&
        m_watch->Path().native() == diskPath.native()) {
        view = m_view;
        return true;
    }
    if (diskPath.empty() || (m_watch && m_watch->Path().native() != diskPath.native())) {
        Close();
        if (diskPath.empty())
            return false;
    }
    // The generation is read and the watch armed before the identity: a change after
    // the check then always moves the generation again.
    if (m_watch) {
        m_nSeenGeneration = m_watch->Generation();
        if (!m_watch->Arm())
            m_watch.reset();
    }
    ++m_nIdentityChecks;
    struct stat now {};
    if (::stat(diskPath.c_str(), &now) != 0) {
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
    m_watch = DictFileWatch::Watch(diskPath);
    if (m_watch)
        m_nSeenGeneration = m_watch->Generation();
    const int fd = ::open(diskPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        m_watch.reset();
        return false;
    }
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
        m_watch.reset();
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
    m_prefixTable.Clear();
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
    DictFileHandle::View view;
    if (!OpenForReading(m_file, m_diskPath, view))
        return FALSE;
    FileArchive ar{CopiedBytes(view)};
    DictionaryHeader& h = m_header;
    bool ok = ar.ReadString(h.Text1) && ar.ReadString(h.Text2) && ar.ReadString(h.Text3) &&
              ar.ReadString(h.Text4) && ar.ReadString(h.TypeCode) && ar.ReadString(h.Text6) &&
              ar.ReadString(h.Text7) && ar.ReadDword(h.DirectPrefixLength) && ar.ReadDword(h.RecordCount) &&
              ar.ReadByte(h.HasThirdField) && ar.ReadByte(h.HasExamples) && ar.ReadByte(h.HasRoots) &&
              ar.ReadByte(h.HasForms) && ar.ReadByte(h.HasSynonyms) && ar.ReadByte(h.HasAntonyms) &&
              ar.ReadByte(h.HasEnglishExplanations) && ar.ReadByte(h.HasLevel) && ar.ReadDword(h.IndexSize) &&
              ar.ReadDword(h.OffsetTableSize) && ar.ReadDword(h.RecordAreaSize);
    if (!ok)
        return ReadFailed(m_file);
    return TRUE;
}

BOOL CDictionaryIndex::ReadIndex()
{
    if (m_header.IndexSize < 1)
        return TRUE;
    DictFileHandle::View view;
    if (!OpenForReading(m_file, m_diskPath, view))
        return FALSE;
    FileArchive ar{CopiedBytes(view)};
    ar.Seek(m_header.Size());
    DWORD count = 0;
    if (!ar.ReadDword(count))
        return ReadFailed(m_file);
    std::string key;
    // Every pair takes at least five bytes, so a garbage count ends at the file's end.
    for (DWORD i = 0; i < count; ++i) {
        DWORD offset = 0;
        if (!ar.ReadString(key) || !ar.ReadDword(offset))
            return ReadFailed(m_file);
        m_prefixIndex[key] = offset;
        m_prefixTable.Set(key, offset);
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
    if (text.size() == m_curEntry.strWord.size() && CompareNoCase(text, m_curEntry.strWord) == 0)
        return;
    str::Trim(text);
    ResetEntry(m_curEntry);
    m_strSearchKey = text;
    str::MakeLower(m_strSearchKey);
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
    const std::string_view key = m_strSearchKey;
    if (StartsWith(m_header.TypeCode, "01"))
        return key.size() >= 2 && m_prefixTable.Find(key.substr(0, 2), offset);
    BOOL found = FALSE;
    for (std::size_t i = 1; i <= 3 && i <= key.size(); ++i)
        if (m_prefixTable.Find(key.substr(0, i), offset))
            found = TRUE;
    return found;
}

BOOL CDictionaryIndex::ReadEntries(DWORD offset)
{
    if (m_nEntryCount <= 0)
        return FALSE;
    const DictionaryHeader& h = m_header;
    const std::uint64_t start = h.Size() + h.IndexSize + h.OffsetTableSize;
    const std::uint64_t end = start + h.RecordAreaSize;
    const std::uint64_t pos = start + offset;
    if (pos >= end)
        return TRUE;

    // The first records are on their way while the mapping is made ready.
    m_file.Prefetch(pos, 512);
    DictFileHandle::View view;
    if (!OpenForReading(m_file, m_diskPath, view))
        return FALSE;
    m_spare.Take(m_entryMap);

    RecordSearch search;
    search.header = &h;
    search.key = m_strSearchKey;
    search.pos = pos;
    search.end = end;
    search.entryCount = m_nEntryCount;
    if (m_strSearchKey.size() > h.DirectPrefixLength) {
        search.english = StartsWith(h.TypeCode, "00");
        if (!search.english && !StartsWith(h.TypeCode, "01"))
            return FALSE;
        search.scan = true;
    }
    // Found in the mapping, then copied out of it, then built: only the first two
    // steps read the mapping, and both under the guard.
    // The buffer only grows: a lookup that fits needs no second read of the mapping.
    if (m_records.empty())
        m_records.resize(4096);
    search.copy = m_records.data();
    search.copyRoom = m_records.size();
    if (!DictFileHandle::ReadGuarded(view, FindRecords, &search))
        return ReadFailed(m_file);
    const std::size_t nBytes = static_cast<std::size_t>(search.last - search.first);
    if (!search.copied) {
        m_records.resize(nBytes);
        if (!CopyGuarded(view, search.first, nBytes, m_records.data()))
            return ReadFailed(m_file);
    }

    DictArchive ar(ViewBytes{{m_records.data(), nBytes}});
    for (int i = 0; i < search.records; ++i) {
        WordInfoMap::node_type node = m_spare.Get();
        if (!ReadRecord(ar, h, node.mapped()))
            return ReadFailed(m_file);
        node.key() = node.mapped().nRecordNumber;
        const auto inserted = m_entryMap.insert(std::move(node));
        if (!inserted.inserted)
            inserted.position->second = std::move(inserted.node.mapped());
    }
    if (search.failed)
        return ReadFailed(m_file);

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

    DictFileHandle::View view;
    if (!OpenForReading(m_file, m_diskPath, view))
        return FALSE;
    FileArchive ar{CopiedBytes(view)};
    ar.Seek(m_header.Size() + m_header.IndexSize + 4u * std::uint64_t(clamped));
    DWORD offset = 0;
    if (!ar.ReadDword(offset))
        return ReadFailed(m_file);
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
