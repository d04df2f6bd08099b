#include "vocabulary/dictionaryindex.h"

#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "resources/dicts/dictwriter.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>
#include <vector>

namespace {

const std::string kOpenError = "无法打开词典文件!";  // a built-in text, kept scrambled
const std::string kHeaderError = "获得词典信息出错！";
const std::string kReadError =
    "词典载入文件出错!\n可能是由于电脑不正常关机或者不正常关闭程序引起的，请重新安装程序!";

// Collects the texts the index shows in message boxes.
class MessageLog {
public:
    std::vector<std::string> texts;
    std::vector<UINT> styles;

private:
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& box) {
        texts.push_back(box.strText);
        styles.push_back(box.nType);
        return IDOK;
    }};
};

WordInfo Entry(const std::string& word, const std::string& explain = "")
{
    WordInfo w;
    w.strWord = word;
    w.strPhonetic = "5" + word;
    w.strExplain = explain.empty() ? "n. " + word + "释义" : explain;
    w.strExamples = "a ~" + word + "^ here|这里#";
    w.nLevel = static_cast<int>(word.size());
    return w;
}

DictionaryHeader Header(const std::string& typeCode, DWORD directPrefixLength)
{
    DictionaryHeader h;
    h.Text1 = "测试词典";
    h.TypeCode = typeCode;
    h.DirectPrefixLength = directPrefixLength;
    h.HasExamples = 1;
    h.HasLevel = 1;
    return h;
}

// Added out of order on purpose: the writer sorts case-insensitively.
const char* const kEnglishWords[] = {"take off", "a", "zoo", "abandon", "Apple", "able", "about",
                                     "apply", "bad", "takeaway", "take", "information"};

std::string EnglishBytes(DWORD directPrefixLength = 2, bool withIndex = true, const std::string& code = "00")
{
    CDictionaryWriter writer(Header(code, directPrefixLength), withIndex);
    for (const char* word : kEnglishWords)
        writer.Add(Entry(word));
    std::string bytes, error;
    EXPECT_TRUE(writer.Serialize(bytes, error)) << error;
    return bytes;
}

class DictionaryFile : public ::testing::Test {
protected:
    // Each call writes a new file: the table tests write over a thousand, and
    // truncating one file again and again makes the file system flush every time.
    std::string Write(const std::string& bytes)
    {
        const std::string name = "Test" + std::to_string(m_files++) + ".dic";
        std::ofstream(m_folder.Path() / name, std::ios::binary) << bytes;
        return m_folder.Gbk(name);
    }

    int m_files = 0;

    TempFolder m_folder;
    MessageLog m_log;
};

// A change on disk reaches a mapped dictionary a little after it happens: polls the
// state until it shows the change, within a bound far beyond any real delay.
bool WaitUntilHeard(const std::function<bool()>& heard)
{
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!heard()) {
        if (std::chrono::steady_clock::now() > bound)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

using DictionaryIndex = DictionaryFile;
using DictionaryIndexMalformed = DictionaryFile;

} // namespace

TEST_F(DictionaryIndex, LookupAnswersFirstRecordAtOrAfterTheKey)
{
    struct Row {
        const char* key;
        const char* want;  // "" = current entry stays empty
        std::size_t entriesRead;
    };
    const Row rows[] = {
        // Up to two bytes: straight from the prefix index, one record read.
        {"a", "a", 1},
        {"ab", "abandon", 1},
        {"aq", "a", 1},  // no "aq" prefix: the longest indexed prefix, "a"
        // Longer keys scan from the longest indexed prefix; the match and one more are read.
        {"apple", "Apple", 2},
        {"APPLY", "apply", 2},
        {"  apply ", "apply", 2},
        {"appl", "Apple", 2},
        {"abc", "able", 2},
        {"take", "take", 2},
        {"take off", "take off", 2},
        {"takeaway", "takeaway", 2},
        {"information", "information", 2},
        {"zoo", "zoo", 1},  // the last record: nothing follows it
        {"zzz", "", 0},     // beyond the last record
    };
    const std::string path = Write(EnglishBytes());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        CDictionaryIndex index;
        ASSERT_TRUE(index.Load(path));
        index.SetEntryCount(1);
        index.Lookup(row.key);
        EXPECT_EQ(index.CurrentEntry().strWord, row.want);
        EXPECT_EQ(index.EntryMap().size(), row.entriesRead);
        if (*row.want) {
            EXPECT_EQ(index.CurrentRecordNumber(), index.CurrentEntry().nRecordNumber);
            EXPECT_EQ(index.EntryMap().begin()->first, index.CurrentRecordNumber());
        }
    }
    EXPECT_TRUE(m_log.texts.empty());
}

TEST_F(DictionaryIndex, RecordsReadBackFieldByField)
{
    DictionaryHeader h = Header("00", 2);
    h.HasThirdField = h.HasRoots = h.HasForms = h.HasSynonyms = h.HasAntonyms = h.HasEnglishExplanations = 1;
    CDictionaryWriter writer(h);
    WordInfo full = Entry("beautiful", "adj. 美丽的；美好的" + std::string(300, 'x'));  // long form of a length
    full.strThird = "t";
    full.strRoots = "beauty+ful";
    full.strForms = "beauty#";
    full.strSynonyms = "pretty#";
    full.strAntonyms = "ugly#";
    full.strEnglishExplain = "delighting the senses#";
    writer.Add(Entry("apple"));
    writer.Add(full);
    std::string bytes, error;
    ASSERT_TRUE(writer.Serialize(bytes, error)) << error;

    CDictionaryIndex index;
    ASSERT_TRUE(index.Load(Write(bytes)));
    EXPECT_EQ(index.Header().RecordCount, 2u);
    EXPECT_EQ(index.Header().Text1, "测试词典");
    index.SetEntryCount(1);
    index.Lookup("beautiful");
    WordInfo want = full;
    want.nRecordNumber = 1;
    const WordInfo& got = index.CurrentEntry();
    EXPECT_EQ(got.nRecordNumber, 1);
    for (auto field : {&WordInfo::strWord, &WordInfo::strPhonetic, &WordInfo::strThird, &WordInfo::strExplain,
                       &WordInfo::strExamples, &WordInfo::strRoots, &WordInfo::strForms, &WordInfo::strSynonyms,
                       &WordInfo::strAntonyms, &WordInfo::strEnglishExplain})
        EXPECT_EQ(got.*field, want.*field);
    EXPECT_EQ(got.nLevel, want.nLevel);
}

TEST_F(DictionaryIndex, SameWordAgainReadsNothingAndIgnoresCase)
{
    const std::string path = Write(EnglishBytes());
    CDictionaryIndex index;
    ASSERT_TRUE(index.Load(path));
    index.SetEntryCount(1);
    index.Lookup("apple");
    ASSERT_EQ(index.CurrentEntry().strWord, "Apple");
    // With the file gone, any read would report it. A second reader of the same file
    // shows when its removal has been heard.
    CDictionaryIndex probe;
    ASSERT_TRUE(probe.Load(path));
    probe.SetEntryCount(1);
    probe.Lookup("apple");
    std::filesystem::remove(ToDiskPath(path));
    ASSERT_TRUE(WaitUntilHeard([&] {
        probe.Lookup(probe.CurrentEntry().strWord == "apply" ? "apple" : "apply");
        return !m_log.texts.empty();
    }));
    const std::size_t reported = m_log.texts.size();
    index.Lookup("APPLE");
    EXPECT_EQ(index.CurrentEntry().strWord, "Apple");
    EXPECT_EQ(m_log.texts.size(), reported);
    index.Lookup("apply");
    ASSERT_EQ(m_log.texts.size(), reported + 1);
    EXPECT_EQ(m_log.texts.back(), kOpenError);
    EXPECT_EQ(m_log.styles.back(), MB_ICONERROR);
}

TEST_F(DictionaryIndex, ChineseTextIsIgnoredOnlyByTheEnglishOnlyCode)
{
    for (const char* code : {"0001", "00"}) {
        SCOPED_TRACE(code);
        CDictionaryIndex index;
        ASSERT_TRUE(index.Load(Write(EnglishBytes(2, true, code))));
        index.SetEntryCount(1);
        index.Lookup("apple");
        index.Lookup("苹果");
        EXPECT_EQ(index.CurrentEntry().strWord == "Apple", std::string(code) == "0001");
    }
}

TEST_F(DictionaryIndex, ChineseKeyedDictionaryComparesBytes)
{
    CDictionaryWriter writer(Header("01", 2));
    for (const char* word : {"苹果树", "跑", "苹果", "美丽", "信息"})
        writer.Add(Entry(word, "apple"));
    std::string bytes, error;
    ASSERT_TRUE(writer.Serialize(bytes, error)) << error;
    const std::string path = Write(bytes);

    struct Row {
        const char* key;
        const char* want;
    };
    const Row rows[] = {
        {"跑", "跑"},          // one character: the prefix index alone
        {"苹果", "苹果"},
        {"苹果树", "苹果树"},
        {"苹果园", "信息"},    // after every "苹" word: the scan goes on to the next character
        {"a", ""},             // one byte: nothing is read
        {"天空", ""},          // first character not in the index
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        CDictionaryIndex index;
        ASSERT_TRUE(index.Load(path));
        index.SetEntryCount(1);
        index.Lookup(row.key);
        EXPECT_EQ(index.CurrentEntry().strWord, row.want);
    }
    EXPECT_TRUE(m_log.texts.empty());
}

TEST_F(DictionaryIndex, WithoutPrefixIndexEveryScanStartsAtTheFirstRecord)
{
    CDictionaryIndex index;
    ASSERT_TRUE(index.Load(Write(EnglishBytes(2, false))));
    EXPECT_EQ(index.Header().IndexSize, 0u);
    index.SetEntryCount(1);
    index.Lookup("take off");
    EXPECT_EQ(index.CurrentEntry().strWord, "take off");
    index.Lookup("zo");  // short keys read the first record
    EXPECT_EQ(index.CurrentEntry().strWord, "a");
}

TEST_F(DictionaryIndex, ZeroEntryCountReadsNothing)
{
    CDictionaryIndex index;
    ASSERT_TRUE(index.Load(Write(EnglishBytes())));
    index.Lookup("apple");
    EXPECT_TRUE(index.CurrentEntry().strWord.empty());
    EXPECT_TRUE(index.EntryMap().empty());
}

TEST_F(DictionaryIndex, LoadingAnotherFileForgetsTheFirst)
{
    CDictionaryWriter writer(Header("00", 2));
    writer.Add(Entry("zebra"));
    std::string other, error;
    ASSERT_TRUE(writer.Serialize(other, error));

    CDictionaryIndex index;
    ASSERT_TRUE(index.Load(Write(EnglishBytes())));
    index.SetEntryCount(1);
    index.Lookup("apple");
    ASSERT_TRUE(index.Load(Write(other)));
    EXPECT_TRUE(index.CurrentEntry().strWord.empty());
    EXPECT_EQ(index.PrefixIndex().count("a"), 0u);
    index.Lookup("zebra");
    EXPECT_EQ(index.CurrentEntry().strWord, "zebra");
}

TEST_F(DictionaryIndex, CopiesCarryBothMaps)
{
    CDictionaryIndex index(CDictionaryIndex::Variant::WordListControl);
    ASSERT_TRUE(index.Load(Write(EnglishBytes())));
    index.SetEntryCount(2);
    index.Lookup("bad");
    CDictionaryIndex copy(index);
    EXPECT_EQ(copy.PrefixIndex(), index.PrefixIndex());
    EXPECT_EQ(copy.EntryMap().size(), index.EntryMap().size());
    EXPECT_EQ(copy.CurrentEntry().strWord, "bad");
    copy.Lookup("zoo");
    EXPECT_EQ(index.CurrentEntry().strWord, "bad");
}

TEST_F(DictionaryIndex, SeekToRowClampsAndSelectsByPosition)
{
    const std::string path = Write(EnglishBytes());
    const int last = static_cast<int>(std::size(kEnglishWords)) - 1;
    CDictionaryIndex index(CDictionaryIndex::Variant::WordListControl);
    ASSERT_TRUE(index.Load(path));
    index.SetEntryCount(3);
    index.SetRowHeight(10);

    struct Row {
        int row;
        int firstRow;
        std::size_t entries;
        const char* firstWord;
    };
    const Row rows[] = {
        {5, 5, 3, "apply"},  // the row and the next ones, three in all
        {-3, 0, 3, "a"},
        {1000, last, 1, "zoo"},
        {1, 1, 3, "abandon"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.row);
        ASSERT_TRUE(index.SeekToRow(row.row));
        EXPECT_EQ(index.CurrentRecordNumber(), row.firstRow);
        EXPECT_EQ(index.EntryMap().size(), row.entries);
        EXPECT_EQ(index.CurrentEntry().strWord, row.firstWord);
    }

    index.SelectEntryAt(0, 15);
    EXPECT_EQ(index.CurrentEntry().strWord, "able");
    index.SelectEntryAt(0, 400);
    EXPECT_EQ(index.CurrentEntry().strWord, "about");

    // The current row again reads nothing, even with the file gone.
    std::filesystem::remove(ToDiskPath(path));
    EXPECT_TRUE(index.SeekToRow(1));
    EXPECT_TRUE(m_log.texts.empty());
}

TEST_F(DictionaryIndex, MissingFileFailsQuietly)
{
    CDictionaryIndex index;
    EXPECT_FALSE(index.Load(m_folder.Gbk("Nothing.dic")));
    EXPECT_FALSE(index.Load(""));
    EXPECT_TRUE(m_log.texts.empty());
}

TEST_F(DictionaryIndexMalformed, PinnedBreakagesGiveTheirMessages)
{
    const std::string good = EnglishBytes();
    CDictionaryIndex probe;
    ASSERT_TRUE(probe.Load(Write(good)));
    const std::size_t headerSize = probe.Header().Size();
    const std::size_t recordStart = headerSize + probe.Header().IndexSize + probe.Header().OffsetTableSize;

    auto withDword = [&](std::size_t at, DWORD v) {
        std::string b = good;
        for (int i = 0; i < 4; ++i)
            b[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        return b;
    };
    struct Row {
        const char* name;
        std::string bytes;
        bool loads;
        std::vector<std::string> loadMessages;
        const char* lookup;
        std::vector<std::string> lookupMessages;  // of the lookup when loaded
    };
    std::string hugeString = good;
    hugeString[recordStart] = '\xFF';  // first record's word claims 0xFFFF bytes
    hugeString[recordStart + 1] = '\xFF';
    hugeString[recordStart + 2] = '\xFF';
    const Row rows[] = {
        {"empty file", "", false, {kReadError, kHeaderError}, "", {}},
        {"cut in the header", good.substr(0, headerSize - 3), false, {kReadError, kHeaderError}, "", {}},
        {"cut in the prefix index", good.substr(0, headerSize + 20), false, {kReadError}, "", {}},
        {"prefix count far too large", withDword(headerSize, 0xFFFFFFFF), false, {kReadError}, "", {}},
        {"cut in the records", good.substr(0, good.size() - 5), true, {}, "zoo", {kReadError}},
        // "zoo" is found; the record after it lies beyond the file's end.
        {"record area larger than the file", withDword(headerSize - 4, 0x7FFFFFFF), true, {}, "zoo", {kReadError}},
        {"text longer than the file", hugeString, true, {}, "a", {kReadError}},
        {"intact", good, true, {}, "zoo", {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_log.texts.clear();
        CDictionaryIndex index;
        EXPECT_EQ(index.Load(Write(row.bytes)), row.loads);
        EXPECT_EQ(m_log.texts, row.loadMessages);
        if (!row.loads)
            continue;
        m_log.texts.clear();
        index.SetEntryCount(1);
        index.Lookup(row.lookup);
        EXPECT_EQ(m_log.texts, row.lookupMessages);
    }
}

TEST_F(DictionaryIndexMalformed, EveryTruncationAndByteFlipFailsCleanly)
{
    const std::string good = EnglishBytes();
    auto exercise = [&](const std::string& bytes) {
        CDictionaryIndex index(CDictionaryIndex::Variant::WordListControl);
        if (!index.Load(Write(bytes)))
            return;
        index.SetEntryCount(2);
        index.SetRowHeight(5);
        for (const char* word : kEnglishWords)
            index.Lookup(word);
        index.Lookup("zzzz");
        index.SeekToRow(3);
        index.SeekToRow(100);
        index.SelectEntryAt(0, 7);
    };
    for (std::size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        exercise(good.substr(0, n));
        std::string flipped = good;
        flipped[n] = static_cast<char>(flipped[n] ^ 0xFF);
        exercise(flipped);
    }
    // Reaching here without a crash or an out-of-bounds read is the assertion;
    // every failure went through the message handler.
    EXPECT_FALSE(m_log.texts.empty());
}

// The file stays mapped between lookups, yet a dictionary changed on disk is read anew,
// however it was changed: written in place (same size, newer time), replaced by another
// file under the same name, removed and written again, its folder replaced by another,
// or the link it is reached by pointed at another file; a file gone, or its folder
// renamed away, gives the open error. Either way a later change to whatever file is
// then at the path is read too.
TEST_F(DictionaryIndex, FileChangedOnDiskIsReadAnew)
{
    const auto bytesWith = [](const std::string& explain) {
        CDictionaryWriter writer(Header("00", 2));
        writer.Add(Entry("apple", explain));
        writer.Add(Entry("zebra"));
        std::string bytes, error;
        EXPECT_TRUE(writer.Serialize(bytes, error)) << error;
        return bytes;
    };
    namespace fs = std::filesystem;
    const auto writeFile = [](const fs::path& at, const std::string& bytes) {
        std::ofstream(at, std::ios::binary) << bytes;
    };
    enum class Change { InPlace, Replaced, RemovedAndWritten, FolderReplaced, LinkRetargeted, Removed, FolderRenamedAway };
    const struct {
        Change change;
        const char* name;
        bool readsNewer;  // else the open error
    } rows[] = {
        {Change::InPlace, "in place", true},
        {Change::Replaced, "replaced by rename", true},
        {Change::RemovedAndWritten, "removed, then written again", true},
        {Change::FolderReplaced, "folder renamed away, another in its place", true},
        {Change::LinkRetargeted, "link pointed at another file", true},
        {Change::Removed, "removed", false},
        {Change::FolderRenamedAway, "folder renamed away", false},
    };
    // The same size, so that a write in place changes only the time and the bytes.
    const std::string texts[] = {"n. 一号", "n. 二号", "n. 三号"};
    const std::string older = bytesWith(texts[0]);
    const std::string newer = bytesWith(texts[1]);
    const std::string third = bytesWith(texts[2]);
    ASSERT_EQ(newer.size(), older.size());
    ASSERT_EQ(third.size(), older.size());
    const auto writeInPlace = [](const fs::path& at, const std::string& bytes) {
        const auto before = fs::last_write_time(at);
        std::fstream(at, std::ios::binary | std::ios::in | std::ios::out) << bytes;
        fs::last_write_time(at, before + std::chrono::seconds(1));
    };
    int nRow = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const fs::path folder = m_folder.Path() / ("Row" + std::to_string(nRow++));
        const fs::path disk = folder / "Dicts" / "Main.dic";
        fs::create_directories(disk.parent_path());
        if (row.change == Change::LinkRetargeted) {
            writeFile(folder / "v1.dic", older);
            fs::create_symlink(folder / "v1.dic", disk);
        } else {
            writeFile(disk, older);
        }
        CDictionaryIndex index;
        ASSERT_TRUE(index.Load(FromDiskPath(disk)));
        index.SetEntryCount(1);
        index.Lookup("apple");
        ASSERT_EQ(index.CurrentEntry().strExplain, texts[0]);
        // A second reader of the file, as a worker's copy is, shares what watches it.
        CDictionaryIndex copy(index);
        copy.Lookup("zebra");
        m_log.texts.clear();
        // Each pass reads the file: the same word twice in a row would not.
        const auto waitForText = [&](const std::string& text) {
            return WaitUntilHeard([&] {
                index.Lookup("zebra");
                index.Lookup("apple");
                return text.empty() ? !m_log.texts.empty() : index.CurrentEntry().strExplain == text;
            });
        };

        switch (row.change) {
        case Change::InPlace:
            writeInPlace(disk, newer);
            break;
        case Change::Replaced:
            writeFile(folder / "new.dic", newer);
            fs::rename(folder / "new.dic", disk);
            break;
        case Change::RemovedAndWritten:
            fs::remove(disk);
            writeFile(disk, newer);
            break;
        case Change::FolderReplaced:
            fs::rename(disk.parent_path(), folder / "Old");
            fs::create_directory(disk.parent_path());
            writeFile(disk, newer);
            break;
        case Change::LinkRetargeted:
            writeFile(folder / "v2.dic", newer);
            fs::create_symlink(folder / "v2.dic", folder / "Dicts" / "link");
            fs::rename(folder / "Dicts" / "link", disk);
            break;
        case Change::Removed:
            fs::remove(disk);
            break;
        case Change::FolderRenamedAway:
            fs::rename(disk.parent_path(), folder / "Old");
            break;
        }
        if (row.readsNewer) {
            EXPECT_TRUE(waitForText(texts[1]));
            EXPECT_TRUE(m_log.texts.empty());
            writeInPlace(disk, third);
        } else {
            EXPECT_TRUE(waitForText(""));
            EXPECT_TRUE(index.CurrentEntry().strWord.empty());
            ASSERT_FALSE(m_log.texts.empty());
            EXPECT_EQ(m_log.texts.back(), kOpenError);
            fs::create_directories(disk.parent_path());
            writeFile(disk, third);
        }
        EXPECT_TRUE(waitForText(texts[2]));
    }
}

// Once mapped, an unchanged file is not asked about again; a change to another file
// in its folder leaves it alone, while a change to the file itself, even of its time
// alone, has it checked again. All the files share one watching thread, which ends,
// with its system handles, when the last file closes.
TEST(DictFileHandleWatch, OnlyAChangeToTheFileHasItCheckedAgain)
{
    namespace fs = std::filesystem;
    const auto count = [](const char* folder) {
        return std::distance(fs::directory_iterator(folder), fs::directory_iterator());
    };
    const auto threadsBefore = count("/proc/self/task");
    const auto handlesBefore = count("/proc/self/fd");
    {
        TempFolder folder;
        DictFileHandle files[8];
        DictFileHandle::View views[8];
        for (int i = 0; i < 8; ++i) {
            const fs::path path = folder.Path() / ("D" + std::to_string(i) + ".dic");
            std::ofstream(path, std::ios::binary) << std::string(100, 'x');
            ASSERT_TRUE(files[i].Map(path, views[i]));
        }
        EXPECT_EQ(count("/proc/self/task"), threadsBefore + 1);
        const fs::path first = folder.Path() / "D0.dic";
        const fs::path second = folder.Path() / "D1.dic";
        for (int i = 0; i < 100; ++i)
            ASSERT_TRUE(files[0].Map(first, views[0]));
        EXPECT_EQ(files[0].IdentityChecks(), 1u);

        // Reports come in order: once the second file's change is heard, any report the
        // first file would get from it has come too.
        std::ofstream(second, std::ios::binary | std::ios::app) << "more";
        ASSERT_TRUE(WaitUntilHeard([&] { return files[1].Map(second, views[1]) && views[1].size == 104; }));
        ASSERT_TRUE(files[0].Map(first, views[0]));
        EXPECT_EQ(files[0].IdentityChecks(), 1u);

        fs::last_write_time(first, fs::last_write_time(first) + std::chrono::seconds(1));
        ASSERT_TRUE(WaitUntilHeard([&] { return files[0].Map(first, views[0]) && files[0].IdentityChecks() > 1; }));
        EXPECT_EQ(views[0].size, 100u);
        EXPECT_EQ(std::string(views[0].data, 3), "xxx");
    }
    EXPECT_EQ(count("/proc/self/task"), threadsBefore);
    EXPECT_EQ(count("/proc/self/fd"), handlesBefore);
}

// Another program may shorten the mapped file in place while a lookup reads it: the
// pages past its new end can no longer be read. Such a read fails instead of ending
// the process, and reads after it, failing or not, still behave.
TEST(DictFileHandleGuard, ReadPastAFileShortenedInPlaceFails)
{
    TempFolder folder;
    const std::filesystem::path path = folder.Path() / "Shortened.dic";
    std::ofstream(path, std::ios::binary) << std::string(3 * 4096, 'x');
    DictFileHandle file;
    DictFileHandle::View view;
    ASSERT_TRUE(file.Map(path, view));
    ASSERT_EQ(view.size, 3u * 4096);
    std::filesystem::resize_file(path, 100);

    struct ByteRead {
        std::uint64_t pos;
        char byte;
    };
    const auto readByte = [](const DictFileHandle::View& v, void* context) {
        auto* read = static_cast<ByteRead*>(context);
        read->byte = v.data[read->pos];
    };
    const struct {
        std::uint64_t pos;
        bool readable;
    } cases[] = {{10, true}, {2 * 4096 + 5, false}, {4096, false}, {99, true}, {3 * 4096 - 1, false}};
    for (const auto& c : cases) {
        ByteRead read{c.pos, 0};
        EXPECT_EQ(DictFileHandle::ReadGuarded(view, readByte, &read), c.readable) << c.pos;
        if (c.readable)
            EXPECT_EQ(read.byte, 'x') << c.pos;
    }
}
