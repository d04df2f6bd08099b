#pragma once

// Reader of the ".dic" dictionary files. Load keeps only the header and a small
// prefix index in memory; every lookup seeks near the word through the prefix index
// and reads the few records it needs from the file, which stays mapped while it is
// the same file on disk.

#include "common/lessons/wordinfo.h"
#include "platform/types.h"
#include "vocabulary/dictfilewatch.h"

#include <filesystem>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <sys/stat.h>

// The file's header, field by field in file order. Strings are GBK.
struct DictionaryHeader {
    std::string Text1, Text2, Text3, Text4;
    // First two characters choose the comparison: "00" English-keyed (case-insensitive),
    // "01" Chinese-keyed (byte order); exactly "0001" also ignores Chinese search texts.
    std::string TypeCode;
    std::string Text6, Text7;
    DWORD DirectPrefixLength = 2;  // keys up to this many bytes are answered without a scan
    DWORD RecordCount = 0;
    BYTE HasThirdField = 0;
    BYTE HasExamples = 0;
    BYTE HasRoots = 0;
    BYTE HasForms = 0;
    BYTE HasSynonyms = 0;
    BYTE HasAntonyms = 0;
    BYTE HasEnglishExplanations = 0;
    BYTE HasLevel = 0;
    DWORD IndexSize = 0;
    DWORD OffsetTableSize = 0;
    DWORD RecordAreaSize = 0;

    // Bytes before the prefix index: the seven one-byte string lengths, 2 DWORDs,
    // 8 BYTEs and 3 DWORDs, plus the string bytes. Header strings are always in the
    // one-byte length form; a longer one puts the file outside the format.
    std::uint64_t Size() const
    {
        return 35u + Text1.size() + Text2.size() + Text3.size() + Text4.size() + TypeCode.size() +
               Text6.size() + Text7.size();
    }
};

// The dictionary file, mapped into memory between lookups. A file replaced or changed
// on disk (another device, inode, size or modification time) is mapped anew, as
// reopening it for every lookup would. Its identity is checked again only after the
// file's watch reported a change (or on every lookup where the file cannot be watched).
// A copy starts without the file and maps its own.
class DictFileHandle {
public:
    struct View {
        const char* data = nullptr;
        std::uint64_t size = 0;
    };

    DictFileHandle() = default;
    DictFileHandle(const DictFileHandle&) {}
    DictFileHandle& operator=(const DictFileHandle& other)
    {
        if (this != &other)
            Close();
        return *this;
    }
    ~DictFileHandle();

    // The file's bytes at diskPath; false when it cannot be opened. An empty file is
    // an empty view.
    bool Map(const std::filesystem::path& diskPath, View& view);
    void Close();

    // Runs read(view, context) and tells whether it could read: another program that
    // shortens the file in place while it is mapped leaves pages that can no longer be
    // read, and such a read ends the call with false instead of the process. A read
    // that fails so is left without unwinding, so it must own nothing that needs
    // destroying (plain values and views only).
    static bool ReadGuarded(const View& view, void (*read)(const View&, void*), void* context);

    // Asks the processor to start fetching bytes of the current mapping that a read is
    // about to need, so that they arrive while the mapping is made ready (and the file's
    // identity checked, after a change). Touches nothing: a hint about a shortened file
    // is simply dropped.
    void Prefetch(std::uint64_t pos, std::size_t n) const;

    // How often Map asked the system for the file's identity.
    std::uint64_t IdentityChecks() const { return m_nIdentityChecks; }

private:
    bool m_mapped = false;
    View m_view;
    struct stat m_identity {};
    std::shared_ptr<DictFileWatch> m_watch;  // null: checked on every Map
    std::uint64_t m_nSeenGeneration = 0;     // the watch's generation when last checked
    std::uint64_t m_nIdentityChecks = 0;
};

// The keys of the prefix index that lookups ask for (one to three bytes), packed into
// numbers in an open-addressed table: a lookup finds its start offset with one or two
// memory reads instead of hashing texts.
class PrefixTable {
public:
    void Clear() { m_slots.clear(); m_nUsed = 0; }
    // A repeated key keeps the last offset, as in the prefix index.
    void Set(std::string_view key, DWORD offset);
    bool Find(std::string_view key, DWORD& offset) const;

private:
    static std::uint32_t Code(std::string_view key);
    std::size_t Slot(std::uint32_t code) const;

    std::vector<std::uint64_t> m_slots;  // code << 32 | offset; code 0 marks a free slot
    std::size_t m_nUsed = 0;
};

// Records of the entry map kept for the next lookup, so that their texts keep their
// buffers; not part of the index's value, so a copy starts without any.
class SpareEntries {
public:
    SpareEntries() = default;
    SpareEntries(const SpareEntries&) {}
    SpareEntries& operator=(const SpareEntries&) { return *this; }

    // Moves every record of the map here, leaving it empty.
    void Take(WordInfoMap& map);
    // A record for the map: a kept one, or a new one.
    WordInfoMap::node_type Get();

private:
    std::vector<WordInfoMap::node_type> m_nodes;
};

class CDictionaryIndex {
public:
    // The main program normalises full-width punctuation of a lookup word; the
    // word-list control looks words up as given.
    enum class Variant { MainProgram, WordListControl };

    explicit CDictionaryIndex(Variant variant = Variant::MainProgram);
    CDictionaryIndex(const CDictionaryIndex&) = default;
    CDictionaryIndex& operator=(const CDictionaryIndex&) = default;
    virtual ~CDictionaryIndex() = default;

    BOOL Load(const std::string& path);
    // The answer is the first record at or after the word, which need not be the word
    // itself: callers compare CurrentEntry().strWord with what they asked for.
    void Lookup(const std::string& word);

    BOOL ReadHeader();
    BOOL ReadIndex();
    BOOL FindStartOffset(DWORD& offset) const;
    BOOL ReadEntries(DWORD offset);

    // Word-list control: reads the records from a row on / picks the entry under a
    // client y coordinate. The row it already stands on is read again only when asked
    // (a list grown taller shows more rows).
    BOOL SeekToRow(int row, bool bReread = false);
    void SelectEntryAt(int x, int y);

    const WordInfo& CurrentEntry() const { return m_curEntry; }
    int CurrentRecordNumber() const { return m_nCurRecord; }
    const WordInfoMap& EntryMap() const { return m_entryMap; }
    const std::string& SearchKey() const { return m_strSearchKey; }
    const std::string& FilePath() const { return m_strPath; }
    const DictionaryHeader& Header() const { return m_header; }
    const std::unordered_map<std::string, DWORD>& PrefixIndex() const { return m_prefixIndex; }

    int EntryCount() const { return m_nEntryCount; }
    void SetEntryCount(int count) { m_nEntryCount = count; }
    int RowHeight() const { return m_nRowHeight; }
    void SetRowHeight(int height) { m_nRowHeight = height; }

private:
    int m_nCurRecord = 0;
    WordInfo m_curEntry;
    WordInfoMap m_entryMap;
    std::string m_strSearchKey;
    std::string m_strPath;
    int m_nEntryCount = 0;  // records read after the start record; 0 disables reading
    int m_nRowHeight = 0;
    DictionaryHeader m_header;
    std::unordered_map<std::string, DWORD> m_prefixIndex;  // key -> offset into the record area
    PrefixTable m_prefixTable;  // the same keys, as lookups ask for them
    Variant m_variant;
    std::filesystem::path m_diskPath;
    DictFileHandle m_file;
    SpareEntries m_spare;
    std::string m_records;  // the records a read builds, copied out of the file
};
