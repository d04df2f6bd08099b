#include "common/subtitles/medialyricfile.h"

#include "common/system/encodefile.h"
#include "common/system/filehelpers.h"
#include "common/text/scrambler.h"
#include "common/text/traditional.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"
#include "platform/strutil.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

// The ".mls" attribute keys as the stored files have them.
constexpr std::uint16_t kTimeKey = 47219;
constexpr std::uint16_t kEnglishKey = 8302;
constexpr std::uint16_t kChineseKey = 19675;

struct Expect {
    int nStart;
    int nEnd;
    std::string strEnglish;  // GBK
    std::string strChinese;  // GBK
    bool operator==(const Expect&) const = default;
};

void PrintTo(const Expect& e, std::ostream* os)
{
    *os << "{" << e.nStart << ", " << e.nEnd << ", \"" << GbkToUtf8(e.strEnglish) << "\", \""
        << GbkToUtf8(e.strChinese) << "\"}";
}

// The lines as loaded, after checking that they are keyed by start and numbered
// 1 to n without gaps, with the line starts to match.
std::vector<Expect> LoadedLines(const CMediaLyricFile& lyric)
{
    std::vector<Expect> lines;
    int n = 1;
    for (const auto& [start, line] : lyric.m_mapLines) {
        EXPECT_EQ(start, line.nStart);
        EXPECT_EQ(line.nNumber, n);
        const auto it = lyric.GetLineStarts().find(n);
        EXPECT_TRUE(it != lyric.GetLineStarts().end() && it->second == start);
        lines.push_back({line.nStart, line.nEnd, line.strEnglish, line.strChinese});
        ++n;
    }
    EXPECT_EQ(lyric.GetLineStarts().size(), lines.size());
    return lines;
}

std::string Fixture(const std::string& name)
{
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(std::string(KORV_FIXTURES_DIR) + "/subtitles/" + name, bytes)) << name;
    return bytes;
}

std::string FileBytes(const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes));
    return bytes;
}

enum class Encoding { Gbk, Utf8Bom, Utf8, Utf16, Utf16Be };

const char* EncodingName(Encoding e)
{
    switch (e) {
    case Encoding::Gbk: return "GBK";
    case Encoding::Utf8Bom: return "UTF-8 with BOM";
    case Encoding::Utf8: return "UTF-8";
    case Encoding::Utf16: return "UTF-16LE";
    case Encoding::Utf16Be: return "UTF-16BE";
    }
    return "";
}

std::string Encode(const std::string& utf8, Encoding e)
{
    switch (e) {
    case Encoding::Gbk: return Utf8ToGbk(utf8);
    case Encoding::Utf8Bom: return "\xEF\xBB\xBF" + utf8;
    case Encoding::Utf8: return utf8;
    case Encoding::Utf16: {
        std::string utf16;
        EXPECT_TRUE(ConvertEncoding(utf8, "UTF-8", "UTF-16LE", utf16));
        return "\xFF\xFE" + utf16;
    }
    case Encoding::Utf16Be: {
        std::string utf16;
        EXPECT_TRUE(ConvertEncoding(utf8, "UTF-8", "UTF-16BE", utf16));
        return "\xFE\xFF" + utf16;
    }
    }
    return {};
}

// An ".mls" text (GBK) built straight from the stored layout.
std::string MakeMls(const std::vector<Expect>& lines)
{
    std::string text;
    int k = 1;
    for (const Expect& line : lines)
        text += str::Format("<S%d T1=\"%s\" T2=\"%s\" E=\"%s\" C=\"%s\"/>\r\n", k++,
                            ScrambleText(std::to_string(line.nStart), kTimeKey).c_str(),
                            ScrambleText(std::to_string(line.nEnd), kTimeKey).c_str(),
                            ScrambleText(line.strEnglish, kEnglishKey).c_str(),
                            ScrambleText(line.strChinese, kChineseKey).c_str());
    return text;
}

const std::vector<Expect> kSampleLines = {{1000, 2500, "Hello there", "你好"}, {3000, 4500, "Good night", "晚安"}};

// The application folder of a test, with the two word lists when given.
class AppFolder {
public:
    explicit AppFolder(const std::string& ignore = {}, const std::string& replace = {})
    {
        SetAppFolder(m_dir.Gbk());
        SetTraditionalChinese(FALSE);
        EXPECT_TRUE(CreateFolders(m_dir.Gbk("Audio/Special")));
        if (!ignore.empty()) {
            EXPECT_TRUE(WriteFileAtomic(m_dir.Gbk("Audio/Special/Ignore.txt"), ignore));
        }
        if (!replace.empty()) {
            EXPECT_TRUE(WriteFileAtomic(m_dir.Gbk("Audio/Special/Replace.txt"), replace));
        }
    }
    std::string Path(const std::string& name) const { return m_dir.Gbk(name); }

private:
    TempFolder m_dir;
    // No reader may wait for a user; a box shown is counted.
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest&) {
        ++m_nBoxes;
        return IDOK;
    }};

public:
    int m_nBoxes = 0;
};

} // namespace

// Every format in every encoding, plain and scrambled where the format may be.
TEST(SubtitleFormats, EveryEncodingLoadsTheSameLines)
{
    struct Row {
        const char* extension;
        std::string utf8;
        std::vector<Expect> expected;
        bool bText;       // read through the text file class
        bool bScramble;   // may come scrambled as a whole
    };
    const std::vector<Row> rows = {
        {".mls", GbkToUtf8(MakeMls(kSampleLines)), kSampleLines, false, false},
        {".lmf", Fixture("sample.lmf"), kSampleLines, false, true},
        // A lyric line ends where the next begins.
        {".lrc", Fixture("sample.lrc"), {{1000, 3000, "Hello there", "你好"}, {3000, 0, "Good night", "晚安"}}, true, true},
        {".srt", Fixture("sample.srt"), kSampleLines, true, true},
        {".ssa", Fixture("sample.ssa"), kSampleLines, true, true},
        {".ass", Fixture("sample.ssa"), kSampleLines, true, true},
        {".smi", Fixture("sample.smi"), kSampleLines, true, false},
        {".rdf", Fixture("sample.rdf"), kSampleLines, false, false},
    };
    AppFolder app;
    TempFolder temp;  // where the plain copies of scrambled files go, and go away
    const ScopedEnv tmpdir("TMPDIR", temp.Path().string());
    CMediaLyricFile lyric;  // one object for all: each load starts afresh
    for (const Row& row : rows) {
        for (Encoding encoding : {Encoding::Gbk, Encoding::Utf8Bom, Encoding::Utf8, Encoding::Utf16, Encoding::Utf16Be}) {
            for (bool bScrambled : {false, true}) {
                if (bScrambled && !row.bScramble)
                    continue;
                SCOPED_TRACE(std::string(row.extension) + " " + EncodingName(encoding) + (bScrambled ? " scrambled" : ""));
                const std::string path = app.Path(std::string("lines") + row.extension);
                std::string bytes = Encode(row.utf8, encoding);
                // An XML file without a mark or a declaration is UTF-8.
                if (!row.bText && encoding == Encoding::Gbk)
                    bytes.insert(0, "<?xml version=\"1.0\" encoding=\"GBK\"?>\r\n");
                ASSERT_TRUE(WriteFileAtomic(path, bytes));
                if (bScrambled) {
                    ASSERT_TRUE(lyric.Encode(path));
                }
                const std::string onDisk = FileBytes(path);

                EXPECT_EQ(lyric.Load(path), 1);
                EXPECT_EQ(LoadedLines(lyric), row.expected);
                EXPECT_EQ(FileBytes(path), onDisk) << "the file on disk must not change";
                EXPECT_EQ(lyric.IsDecoded(), bScrambled);
            }
        }
    }
    EXPECT_EQ(app.m_nBoxes, 0);
    // No plain copy is left; the user's own temporary folder may stay.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(temp.Path()))
        EXPECT_TRUE(entry.is_directory()) << entry.path();
}

TEST(SubtitleFormats, BrokenFilesLoadWhatTheyCan)
{
    struct Row {
        const char* name;
        std::vector<Expect> expected;
    };
    const std::vector<Row> rows = {
        // Garbage before a block is passed over; a block without times is dropped;
        // reversed and overlapping times are kept as given; the last block has no end
        // line and takes the garbage after it as text.
        {"broken.srt",
         {{5000, 4000, "Reversed times", "倒序"}, {7000, 9000, "Overlap one", ""}, {8000, 8500, "Overlap two x 00:00:0", ""}}},
        // A tag that is no time gives 0; two tags give two lines; a cut tag is passed over.
        {"broken.lrc",
         {{0, 1000, "Not a time tag", ""}, {1000, 0, "Twice", "两次"}, {2000, 4000, "Second line", ""}, {4000, 0, "Twice", "两次"}}},
        // Before the format line the whole line after its first character is text; an
        // unclosed block stays; a second dialogue at a start merges into the first.
        {"broken.ssa",
         {{0, 0, "ialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Early No start", ""},
          {3000, 4000, "{\\i1 unclosed block", "同一开始"},
          {7000, 0, "0:00:07.00", ""}}},
        // Text before the first SYNC is lost; a SYNC without a number counts 0 and,
        // without text, is no line but ends the one before; a SYNC without ">" ends
        // with its line.
        {"broken.smi", {{1000, 0, "One", ""}, {3000, 5000, "", "Two 二"}}},
        // S3 is missing, so S4 and the cut S5 are not read.
        {"broken.lmf", {{0, 0, "No start", ""}, {1000, 2000, "One", "一"}}},
        {"broken.rdf", {{0, 0, "No times", ""}, {1000, 2000, "One", "一"}, {4000, 3000, "Reversed", ""}}},
    };
    AppFolder app;
    CMediaLyricFile lyric;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = app.Path(row.name);
        const bool bXml = str::Right(row.name, 4) == ".lmf" || str::Right(row.name, 4) == ".rdf";
        ASSERT_TRUE(WriteFileAtomic(path, bXml ? Fixture(row.name) : Utf8ToGbk(Fixture(row.name))));
        EXPECT_EQ(lyric.Load(path), 1);
        EXPECT_EQ(LoadedLines(lyric), row.expected);
    }
}

TEST(SubtitleFormats, TruncatedFilesNeverFail)
{
    AppFolder app;
    CMediaLyricFile lyric;
    for (const char* name : {"sample.lrc", "sample.srt", "sample.ssa", "sample.smi", "sample.lmf", "sample.rdf"}) {
        for (Encoding encoding : {Encoding::Gbk, Encoding::Utf16}) {
            const std::string whole = Encode(Fixture(name), encoding);
            for (std::size_t n = 0; n < whole.size(); ++n) {
                SCOPED_TRACE(std::string(name) + " " + EncodingName(encoding) + " cut at " + std::to_string(n));
                const std::string path = app.Path(name);
                ASSERT_TRUE(WriteFileAtomic(path, whole.substr(0, n)));
                const int nResult = lyric.Load(path);
                const bool bXml = str::Right(name, 4) == ".lmf" || str::Right(name, 4) == ".rdf";
                // An empty text file reads as nothing; every other cut reads.
                if (bXml) {
                    EXPECT_TRUE(nResult == 0 || nResult == 1);
                }
                else
                    EXPECT_EQ(nResult, n == 0 ? 0 : 1);
                EXPECT_LE(LoadedLines(lyric).size(), 2u);
            }
        }
    }
}

TEST(SubtitleFormats, WrongKeyReadsAsPlainAndStaysOnDisk)
{
    class OtherKey : public CEncodeFile {
    public:
        OtherKey() : CEncodeFile("Charon") {}
    };
    AppFolder app;
    CMediaLyricFile lyric;
    for (const char* name : {"sample.lrc", "sample.srt", "sample.ssa", "sample.lmf"}) {
        SCOPED_TRACE(name);
        const std::string path = app.Path(name);
        ASSERT_TRUE(WriteFileAtomic(path, Utf8ToGbk(Fixture(name))));
        OtherKey other;
        ASSERT_TRUE(other.Encode(path));
        const std::string onDisk = FileBytes(path);
        EXPECT_EQ(lyric.Load(path), 1);
        EXPECT_FALSE(lyric.IsDecoded());
        LoadedLines(lyric);
        EXPECT_EQ(FileBytes(path), onDisk);
    }
}

TEST(SubtitleFormats, ReaderRules)
{
    struct Row {
        const char* name;
        const char* file;  // GBK
        std::vector<Expect> expected;
    };
    const std::vector<Row> rows = {
        // The first Chinese character after an opening parenthesis at 0 keeps it English.
        {"lrc parenthesis", "[00:01.00](你好) there\r\n", {{1000, 0, "(你好) there", ""}}},
        {"lrc separator", "[00:01.00]Hi<|>嗨<|>more\r\n", {{1000, 0, "Hi", "嗨"}}},
        {"srt zero times dropped", "1\r\n00:00:00,000 --> 00:00:00,000\r\nNothing\r\n", {}},
        // A block with the start of an earlier one extends it.
        {"srt same start", "1\n00:00:01,000 --> 00:00:02,000\nOne\n\n2\n00:00:01,000 --> 00:00:03,000\nmore\n一个\n",
         {{1000, 2000, "One more", "一个"}}},
        {"srt empty file", "", {}},
        {"ssa commas in text",
         "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n"
         "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\b1}Yes, <i>no</i>\\hand\\nmore\\N是\n",
         {{1000, 2000, "Yes, no and more", "是"}}},
        {"smi parts", "<BODY>\n<SYNC Start=1000>\nOne<br>two\n<SYNC Start=2000>\n", {{1000, 2000, "One two", ""}}},
        {"smi text on sync line", "<body>\n<SYNC Start=1000>Kept\n<SYNC Start=2000>\n", {{1000, 2000, "Kept", ""}}},
        // Each language its own run of SYNC tags at the same times, the first run without
        // a closing SYNC: both texts of a start survive, as when they share one SYNC.
        {"smi language runs",
         "<BODY>\n<SYNC Start=1000><P Class=ENCC>One\n<SYNC Start=2000><P Class=ENCC>&nbsp;\n"
         "<SYNC Start=3000><P Class=ENCC>Two\n"
         "<SYNC Start=1000><P Class=KRCC>一\n<SYNC Start=2000><P Class=KRCC>&nbsp;\n"
         "<SYNC Start=3000><P Class=KRCC>二\n<SYNC Start=4000><P Class=KRCC>&nbsp;\n",
         {{1000, 2000, "One", "一"}, {3000, 4000, "Two", "二"}}},
        {"smi languages share a sync",
         "<BODY>\n<SYNC Start=1000>\n<P Class=ENCC>One\n<P Class=KRCC>一\n<SYNC Start=2000><P Class=ENCC>&nbsp;\n"
         "<SYNC Start=3000>\n<P Class=ENCC>Two\n<P Class=KRCC>二\n<SYNC Start=4000><P Class=ENCC>&nbsp;\n",
         {{1000, 2000, "One", "一"}, {3000, 4000, "Two", "二"}}},
        // Override tags of the SubStation formats anywhere in a cue are dropped; other
        // braces stay text.
        {"srt override tags",
         "1\n00:00:01,000 --> 00:00:02,000\n{\\an8}Top {\\i1}line{\\i0}\n{\\pos(10,20)}上面\n\n"
         "2\n00:00:03,000 --> 00:00:04,000\nKeep {this} and {} {\\b1}bold{\\b0}\n{\\an2}\n",
         {{1000, 2000, "Top line", "上面"}, {3000, 4000, "Keep {this} and {} bold", ""}}},
    };
    AppFolder app;
    CMediaLyricFile lyric;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = app.Path(std::string("rule") + str::Left(row.name, 3).insert(0, "."));
        ASSERT_TRUE(WriteFileAtomic(path, row.file));
        EXPECT_EQ(lyric.Load(path), *row.file ? 1 : 0);
        EXPECT_EQ(LoadedLines(lyric), row.expected);
    }
}

// Files as other players and subtitle sites write them: one row for each way they
// differ from the plain files.
TEST(SubtitleRealWorld, FilesPeopleHave)
{
    struct Row {
        const char* name;  // the fixture
        std::vector<Expect> expected;
    };
    const std::vector<Row> rows = {
        // UTF-8 without a byte-order mark.
        {"utf8_nobom.srt", {{1000, 2000, "See you", "再见"}, {3000, 4000, "Thank you", "谢谢"}}},
        // UTF-16 big-endian with its mark.
        {"utf16be_bom.lrc", {{1000, 2500, "Morning", "早上好"}, {2500, 0, "Evening", "晚上好"}}},
        // CR-only line endings, and CR, LF and CR LF mixed in one file.
        {"cr_only.srt", {{1000, 2000, "One line", ""}, {3000, 4000, "Two line", ""}}},
        {"mixed_endings.ssa", {{1000, 2000, "First", "第一"}, {3000, 4000, "Second", ""}, {5000, 6000, "Third", ""}}},
        // Times without a fraction; position coordinates after the end time.
        {"times.srt", {{99000, 101000, "No fraction", ""}, {120500, 123250, "With position", ""}}},
        // Blocks without number lines, the last also without the empty line before it.
        {"no_numbers.srt", {{1000, 2000, "First", ""}, {3000, 4000, "Second", "第二"}, {5000, 6000, "Third", ""}}},
        // Bold, underline, strike-out and font tags; a "<" that opens no tag stays.
        {"tags.srt", {{1000, 2000, "Bold under gone", "黄色"}, {3000, 4000, "Both 2 < 3", ""}}},
        // A line and its translation at the same time; word timings.
        {"bilingual.lrc",
         {{10000, 15000, "Yesterday all my troubles", "昨天我所有的烦恼"}, {15000, 0, "Seemed so far away", "似乎都很遥远"}}},
        // Text on the SYNC line, Start anywhere and quoted, one line per SYNC, entities,
        // comments and closing tags.
        {"layouts.smi", {{1000, 2000, "Tom & Jerry", ""}, {3000, 4000, "Don't go", "别走"}, {4000, 5000, "Next one", ""}}},
        // Characters GBK lacks are kept (the literals compile to GB18030 bytes).
        {"foreign.srt", {{1000, 2000, "Ärger Café", "한국어 😀 𠀀"}}},
    };
    AppFolder app;
    CMediaLyricFile lyric;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string path = app.Path(row.name);
        ASSERT_TRUE(WriteFileAtomic(path, Fixture(row.name)));
        EXPECT_EQ(lyric.Load(path), 1);
        EXPECT_EQ(LoadedLines(lyric), row.expected);
    }
    EXPECT_EQ(app.m_nBoxes, 0);
}

// Text that GBK cannot hold survives the program's own format and goes back to
// UTF-8 unchanged.
TEST(SubtitleMls, CharactersOutsideGbkRoundTrip)
{
    AppFolder app;
    const std::string path = app.Path("foreign.srt");
    ASSERT_TRUE(WriteFileAtomic(path, Fixture("foreign.srt")));
    CMediaLyricFile lyric;
    ASSERT_EQ(lyric.Load(path), 1);
    ASSERT_TRUE(lyric.SaveMls(path));
    CMediaLyricFile reader;
    ASSERT_EQ(reader.Load(app.Path("foreign.mls")), 1);
    ASSERT_EQ(reader.m_mapLines.size(), 1u);
    const LyricLine& line = reader.m_mapLines.begin()->second;
    EXPECT_EQ(GbkToUtf8(line.strEnglish + "\n" + line.strChinese), "\xC3\x84rger Caf\xC3\xA9\n"
              "\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xF0\x9F\x98\x80 \xF0\xA0\x80\x80");
}

TEST(LyricLoad, ExtensionsAndMissingFiles)
{
    AppFolder app;
    CMediaLyricFile lyric;
    const std::string srt = Utf8ToGbk(Fixture("sample.srt"));
    struct Row {
        const char* name;
        bool bWrite;
        int nResult;
    };
    for (const Row& row : std::vector<Row>{{"UPPER.SRT", true, 1}, {"Mixed.Srt", true, 1}, {"sample.txt", true, 0},
                                           {"srt", true, 0}, {"missing.srt", false, 0}, {"missing.mls", false, 0},
                                           {"missing.rdf", false, 0}}) {
        SCOPED_TRACE(row.name);
        if (row.bWrite) {
            ASSERT_TRUE(WriteFileAtomic(app.Path(row.name), srt));
        }
        EXPECT_EQ(lyric.Load(app.Path(row.name)), row.nResult);
        EXPECT_EQ(LoadedLines(lyric).size(), row.nResult ? 2u : 0u);
    }
    EXPECT_EQ(app.m_nBoxes, 0);
}

TEST(LyricLoad, IgnoreAndReplaceListsCleanTheLines)
{
    AppFolder app("www.example\r\n", "1|gonna|going to\r\n0|night|day\r\n");
    const std::string path = app.Path("clean.lrc");
    ASSERT_TRUE(WriteFileAtomic(path, "[00:01.00]I'm gonna go 走\r\n"
                                      "[00:02.00]visit www.example.com\r\n"
                                      "[00:03.00]中文 gonna\r\n"
                                      "[00:04.00]Good night 晚安\r\n"
                                      "[00:05.00]WWW.EXAMPLE.COM\r\n"));
    CMediaLyricFile lyric;
    EXPECT_TRUE(lyric.IsIgnoredText("see www.example.com"));
    EXPECT_FALSE(lyric.IsIgnoredText("WWW.EXAMPLE.COM"));
    ASSERT_EQ(lyric.Load(path), 1);
    // The dropped line leaves no gap in the numbers; the Chinese text is never rewritten.
    const std::vector<Expect> expected = {{1000, 2000, "I'm going to go", "走"},
                                          {3000, 4000, "", "中文 gonna"},
                                          {4000, 5000, "Good night", "晚安"},
                                          {5000, 0, "WWW.EXAMPLE.COM", ""}};
    EXPECT_EQ(LoadedLines(lyric), expected);
    EXPECT_EQ(lyric.GetLoadedLines().size(), 4u);
}

TEST(LyricLoad, TraditionalUsersGetTraditionalChinese)
{
    AppFolder app;
    const std::string path = app.Path("t.lrc");
    // (Not "学习" alone: its GBK bytes happen to be well-formed UTF-8.)
    ASSERT_TRUE(WriteFileAtomic(path, "[00:01.00]Study 学习了\r\n"));
    SetTraditionalChinese(TRUE);
    CMediaLyricFile lyric;
    EXPECT_EQ(lyric.Load(path), 1);
    SetTraditionalChinese(FALSE);
    EXPECT_EQ(LoadedLines(lyric), (std::vector<Expect>{{1000, 0, "Study", "學習了"}}));
}

TEST(SubtitleMls, RoundTripsChineseAndEveryByteValue)
{
    AppFolder app;
    std::string everyByte = "A";
    for (int b = 0; b < 256; ++b)
        everyByte += static_cast<char>(b);
    everyByte += "Z";
    CMediaLyricFile lyric;
    lyric.m_mapLines[1000] = {0, 1000, 2500, "  Hello there ", "你好，世界", 0};
    lyric.m_mapLines[2000] = {0, 2000, 0, " ", "\t", 0};  // blank: no element
    lyric.m_mapLines[3000] = {0, 3000, 4000, everyByte, everyByte, 0};
    lyric.m_mapLines[-5] = {0, -5, 2147483647, "Edge", "", 0};
    ASSERT_TRUE(lyric.SaveMls(app.Path("song.lrc")));

    const std::string text = FileBytes(app.Path("song.mls"));
    EXPECT_EQ(text.find("<S4"), std::string::npos);
    EXPECT_NE(text.find("<S3 T1=\""), std::string::npos);
    EXPECT_EQ(text.find("Hello"), std::string::npos) << "texts are stored scrambled";

    const std::vector<Expect> expected = {{-5, 2147483647, "Edge", ""},
                                          {1000, 2500, "Hello there", "你好，世界"},
                                          {3000, 4000, everyByte, everyByte}};
    CMediaLyricFile reader;
    ASSERT_EQ(reader.ReadMls(app.Path("song.mls")), 1);
    std::vector<Expect> read;
    for (const auto& entry : reader.m_mapLines)
        read.push_back({entry.second.nStart, entry.second.nEnd, entry.second.strEnglish, entry.second.strChinese});
    EXPECT_EQ(read, expected);
    ASSERT_EQ(reader.Load(app.Path("song.mls")), 1);
    EXPECT_EQ(LoadedLines(reader), expected);
}

TEST(SubtitleMls, MissingElementEndsTheFile)
{
    AppFolder app;
    const std::string path = app.Path("gap.mls");
    std::string text = MakeMls({{1000, 2000, "One", "一"}, {2000, 3000, "Two", "二"}, {3000, 0, "Three", ""}});
    str::Replace(text, "<S3 ", "<S4 ");
    ASSERT_TRUE(WriteFileAtomic(path, text));
    CMediaLyricFile lyric;
    EXPECT_EQ(lyric.Load(path), 1);
    EXPECT_EQ(LoadedLines(lyric), (std::vector<Expect>{{1000, 2000, "One", "一"}, {2000, 3000, "Two", "二"}}));
}

TEST(SubtitleMls, SavedNextToTheFileAndNowhereElse)
{
    struct Row {
        const char* name;
        const char* saved;  // empty: refused
    };
    const std::vector<Row> rows = {
        {"film.srt", "film.mls"},
        {"电影.ass", "电影.mls"},
        {"ab.c", ".mls"},
        // Too short to have an extension: replacing four characters would reach into
        // the folder name.
        {"abc", ""},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TempFolder dir;
        ASSERT_TRUE(CreateFolders(dir.Gbk("sub")));
        CMediaLyricFile lyric;
        lyric.m_mapLines[1000] = {0, 1000, 2000, "One", "一", 0};
        EXPECT_EQ(lyric.SaveMls(dir.Gbk("sub/") + row.name), *row.saved != 0);
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.Path()))
            if (entry.is_regular_file())
                files.push_back(FromDiskPath(entry.path().lexically_relative(dir.Path())));
        EXPECT_EQ(files, *row.saved ? std::vector<std::string>{std::string("sub/") + row.saved}
                                    : std::vector<std::string>{});
    }
}

// Random damage to every format: the readers never crash or hang, keep their map
// consistent and never change the file on disk.
TEST(SubtitleFuzz, RandomMutations)
{
    AppFolder app;
    std::vector<std::pair<std::string, std::string>> seeds;  // extension, bytes
    for (const char* ext : {".lrc", ".srt", ".ssa", ".smi", ".lmf", ".rdf"}) {
        const std::string utf8 = Fixture(std::string("sample") + ext);
        seeds.emplace_back(ext, Utf8ToGbk(utf8));
        seeds.emplace_back(ext, Encode(utf8, Encoding::Utf16));
        seeds.emplace_back(ext, Utf8ToGbk(Fixture(std::string("broken") + ext)));
    }
    // The files of other software, as they are.
    for (const auto& entry : std::filesystem::directory_iterator(std::string(KORV_FIXTURES_DIR) + "/subtitles"))
        seeds.emplace_back(entry.path().extension().string(), Fixture(entry.path().filename().string()));
    seeds.emplace_back(".mls", MakeMls(kSampleLines));
    {
        // A scrambled seed, so that damaged trailers are tried too.
        CMediaLyricFile scrambler;
        std::string bytes = Utf8ToGbk(Fixture("sample.srt"));
        ASSERT_TRUE(scrambler.EncodeBytes(bytes));
        seeds.emplace_back(".srt", bytes);
    }

    std::mt19937 random(20260);
    CMediaLyricFile lyric;
    const std::string specials = "[]<>{}\\,:.-|\r\n\xA1\xFF\xFE\xEF\xBB\xBF";
    for (const auto& [ext, seed] : seeds) {
        for (int round = 0; round < 150; ++round) {
            std::string bytes = seed;
            const int nEdits = 1 + static_cast<int>(random() % 6);
            for (int e = 0; e < nEdits && !bytes.empty(); ++e) {
                const std::size_t at = random() % bytes.size();
                switch (random() % 5) {
                case 0: bytes[at] = static_cast<char>(random()); break;
                case 1: bytes.insert(at, 1, specials[random() % specials.size()]); break;
                case 2: bytes.erase(at, 1 + random() % 16); break;
                case 3: bytes.insert(at, bytes.substr(random() % bytes.size(), 1 + random() % 32)); break;
                case 4: bytes.resize(at); break;
                }
            }
            SCOPED_TRACE(ext + " round " + std::to_string(round));
            const std::string path = app.Path("fuzz" + ext);
            ASSERT_TRUE(WriteFileAtomic(path, bytes));
            const int nResult = lyric.Load(path);
            EXPECT_TRUE(nResult == 0 || nResult == 1);
            LoadedLines(lyric);
            EXPECT_EQ(FileBytes(path), bytes);
            if (::testing::Test::HasFailure())
                return;
        }
    }
    EXPECT_EQ(app.m_nBoxes, 0);
}
