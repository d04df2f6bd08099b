/*
 * Tests the word extraction job: numbered text lines are split into words, the words are looked up
 * in a main dictionary, only entries within the chosen level are kept, and each kept entry is
 * stored once in the job's results. The tests also load lines from subtitle and lyric files in
 * three encodings, stop a run part way, and add results to a new-word book while leaving out known
 * words. SetUp writes and loads a small dictionary in a test folder. Extract runs one job over the
 * given lines and returns the result keys in map order.
 */
#include "words/extract/wordextractjob.h"

#include "common/system/filehelpers.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"
#include "platform/strutil.h"
#include "resources/dicts/dictwriter.h"
#include "vocabulary/newwordstore.h"
#include "words/export/exporttesting.h"
#include "words/knewwordstore.h"
#include "words/storetesting.h"

#include <QString>
#include <gtest/gtest.h>

#include <fstream>

namespace {

// Builds an entry whose phonetic and explanation come from the word, so later checks can predict
// them; the explanation holds two senses split by '#', e.g. "look" gets "释义 look#第二义".
WordInfo Entry(const std::string& strWord, int nLevel)
{
    WordInfo info;
    info.strWord = strWord;
    info.strPhonetic = "'" + strWord;
    info.strExplain = "释义 " + strWord + "#第二义";
    info.nLevel = nLevel;
    return info;
}

class ExtractWordJob : public ::testing::Test {
protected:
    void SetUp() override
    {
        DictionaryHeader header;
        header.TypeCode = "00";
        header.HasLevel = 1;
        CDictionaryWriter writer(header);
        // Ten entries: "look after" is a phrase, "D" has level 0, and "river" appears only in the
        // huge-file text, so the other tests never find it.
        for (const WordInfo& w : {Entry("look", 1), Entry("look after", 2), Entry("after", 1), Entry("yourself", 2),
                                  Entry("please", 1), Entry("sing", 3), Entry("well-known", 4), Entry("don't", 5),
                                  Entry("D", 0), Entry("river", 2)})
            writer.Add(w);
        std::string strError;
        // An ASSERT in SetUp ends the test before any job runs if the dictionary cannot be written
        // or loaded; the writer's error text is printed.
        ASSERT_TRUE(writer.Save(m_app.App() + "Main.dic", strError)) << strError;
        ASSERT_TRUE(m_dict.Load(m_app.App() + "Main.dic"));
        m_dict.SetEntryCount(1);
        SetAppFolder(m_app.App());
    }

    // Runs the job over the lines at a level; the stored words, and the count of stores.
    std::vector<std::string> Extract(const ExtractLineMap& lines, int nLevel, int* pCount = nullptr)
    {
        WordExtractJob job;
        job.lines = lines;
        // mainDict is an optional; emplace constructs the job's dictionary from the fixture's
        // loaded index.
        job.mainDict.emplace(m_dict);
        job.nLevel = nLevel;
        int nCount = 0;
        // Each notify call is one stored lookup, so the count shows how many lookups hit the
        // dictionary, not how many results exist.
        job.notify = [&](int) { ++nCount; };
        EXPECT_EQ(RunWordExtract(job), ExtractResult::Finished);
        if (pCount)
            *pCount = nCount;
        std::vector<std::string> words;
        // Results come back in key order, with capitals first: "D" sorts before "after".
        for (const auto& [strWord, info] : job.results)
            words.push_back(strWord);
        return words;
    }

    StoreTestFolder m_app;
    CDictionaryIndex m_dict;
};

// Words are runs of letters that may hold an inner apostrophe or hyphen; digits and signs split
// them, so "3D" yields "D" and "Where?" yields "Where".
TEST_F(ExtractWordJob, SegmentsSplitIntoWords)
{
    struct Case {
        const char* segment;
        std::vector<std::string> words;
    };
    const Case cases[] = {
        {"Look after yourself,", {"Look", "after", "yourself"}},
        {"- Where is it?", {"Where", "is", "it"}},
        {"don't stop, well-known", {"don't", "stop", "well-known"}},
        {"3D film", {"D", "film"}},
        {"照顾好你自己。", {}},
        // A trail byte of a Chinese character may be a letter: it is no word.
        {"\x81\x41\x81\x61 ok", {"ok"}},
        {"", {}},
    };
    // The segment is GBK, so the failure message converts it to UTF-8 to make it readable.
    for (const Case& c : cases)
        EXPECT_EQ(SplitSegmentWords(c.segment), c.words) << GbkToUtf8(c.segment);
}

TEST_F(ExtractWordJob, CollectsWordsAndPhrasesUpToTheLevel)
{
    const ExtractLineMap lines = {{1, "Look after yourself, please."}, {2, "They were singing."},
                                  {3, "A well-known 3D film, don't you think?"}, {4, "河边的房子"}};
    struct Case {
        int nLevel;
        std::vector<std::string> words;
    };
    // Level 0 takes every entry, including the level-0 "D"; a level n above 0 takes levels 1 to n,
    // so 5 adds "sing" (3), "well-known" (4) and "don't" (5) but still leaves out "D". "singing"
    // is found as "sing"; the Chinese line adds nothing.
    const Case cases[] = {
        {0, {"D", "after", "don't", "look", "look after", "please", "sing", "well-known", "yourself"}},
        {1, {"after", "look", "please"}},
        // Level index 2 takes levels 1 and 2, never a word without a level.
        {2, {"after", "look", "look after", "please", "yourself"}},
        {5, {"after", "don't", "look", "look after", "please", "sing", "well-known", "yourself"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Extract(lines, c.nLevel), c.words) << "level " << c.nLevel;
}

TEST_F(ExtractWordJob, CountsEveryStoredLookupButStoresAWordOnce)
{
    int nCount = 0;
    // "looks" finds "look" again under another form: counted, stored once. "Look" is
    // the same word in other letters: neither looked up nor counted again.
    EXPECT_EQ(Extract({{1, "look looks Look"}}, 0, &nCount), std::vector<std::string>{"look"});
    EXPECT_EQ(nCount, 2);
    // An empty line map still finishes, with no results and no notifications; nCount is
    // overwritten to 0 rather than kept at 2.
    EXPECT_EQ(Extract({}, 0, &nCount), std::vector<std::string>{});
    EXPECT_EQ(nCount, 0);
}

TEST_F(ExtractWordJob, StopsBeforeTheNextSegment)
{
    WordExtractJob job;
    job.lines = {{1, "look, please."}, {2, "after, yourself"}};
    job.mainDict.emplace(m_dict);
    CountingProgress progress;
    job.pProgress = &progress;
    // The first store sets bAbort, so "please" is never stored, although it is in the same line as
    // "look": the check comes before each comma-separated segment.
    job.notify = [&](int) { job.bAbort = true; };
    EXPECT_EQ(RunWordExtract(job), ExtractResult::Stopped);
    EXPECT_EQ(job.results.size(), 1u);
    // nMax is the number of lines (2), set even though the run stops after the first store.
    EXPECT_EQ(progress.nMax, 2);
}

TEST_F(ExtractWordJob, KnownWordsStayOutOfTheNewWordBook)
{
    CKnewWordStore known;
    known.SetRootFolder(m_app.App());
    known.AddWord("please", "", "adv. 请", "");
    CNewWordStore newWords;
    newWords.SetRootFolder(m_app.App());

    WordExtractJob job;
    job.lines = {{1, "Look after yourself, please."}};
    job.mainDict.emplace(m_dict);
    ASSERT_EQ(RunWordExtract(job), ExtractResult::Finished);
    // Of the five results ("after", "look", "look after", "please", "yourself"), only the known
    // "please" is skipped, so four are added and the call returns 4.
    EXPECT_EQ(AddToNewWordBook(job.results, &known, newWords), 4);
    std::vector<std::string> book;
    for (const auto& [n, info] : newWords.LoadAllWords())
        book.push_back(info.strWord + "|" + info.strPhonetic + "|" + info.strExplain);
    // The short explanation: the first sense only.
    EXPECT_EQ(book, (std::vector<std::string>{"after|'after|释义 after", "look|'look|释义 look",
                                              "look after|'look after|释义 look after",
                                              "yourself|'yourself|释义 yourself"}));
}

// Writes little-endian UTF-16 with the FF FE byte-order mark, low byte first for each code unit:
// "A" (0x0041) becomes "\x41\x00".
std::string Utf16(const std::string& strUtf8)
{
    const std::u16string text = QString::fromUtf8(strUtf8.c_str()).toStdU16String();
    std::string bytes = "\xFF\xFE";
    for (char16_t ch : text)
        bytes += std::string{char(ch & 0xFF), char(ch >> 8)};
    return bytes;
}

// Each of the five formats is written in GBK, UTF-8 and UTF-16 and must load as exactly two
// English lines keyed 1 and 2. The Chinese second line (after a line break, "<|>" or "\N") and the
// "[ti:]" tag never become lines.
TEST_F(ExtractWordJob, ReadsEveryLyricFormatInEveryEncoding)
{
    // UTF-8 sources; each is also written as GBK and as UTF-16 with a byte-order mark.
    struct Format {
        const char* ext;
        const char* utf8;
    };
    const Format formats[] = {
        {"srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nLook after yourself.\r\n照顾好自己。\r\n\r\n"
                "2\r\n00:00:03,000 --> 00:00:04,000\r\nPlease sing.\r\n\r\n"},
        {"lrc", "[ti:歌]\r\n[00:01.00]Look after yourself.<|>照顾好自己。\r\n[00:03.00]Please sing.\r\n"},
        {"ass", "[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
                "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Look after yourself.\\N照顾好自己。\r\n"
                "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,Please sing.\r\n"},
        {"ssa", "[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\r\n"
                "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Look after yourself.\\N照顾好自己。\r\n"
                "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,Please sing.\r\n"},
        {"smi", "<SAMI><BODY>\r\n<SYNC Start=1000>Look after yourself.\r\n<SYNC Start=3000>Please sing.\r\n"
                "<SYNC Start=4000>\r\n</BODY></SAMI>\r\n"},
    };
    for (const Format& f : formats) {
        const std::string strGbk = Utf8ToGbk(f.utf8);
        for (const auto& [pszEncoding, bytes] :
             {std::pair<const char*, std::string>{"gbk", strGbk}, {"utf-8", f.utf8}, {"utf-16", Utf16(f.utf8)}}) {
            SCOPED_TRACE(std::string(f.ext) + " " + pszEncoding);
            const std::string strName = std::string("sub-") + pszEncoding + "." + f.ext;
            m_app.Write(strName, bytes);
            ExtractLineMap lines;
            // Source kind 1 is used for subtitle and lyric files; kind 0 is used below for a
            // reading lesson.
            ASSERT_TRUE(LoadExtractLines(1, m_app.App() + strName, lines));
            ASSERT_EQ(lines.size(), 2u);
            EXPECT_EQ(lines.at(1), "Look after yourself.");
            EXPECT_EQ(lines.at(2), "Please sing.");
            EXPECT_EQ(Extract(lines, 0), (std::vector<std::string>{"after", "look", "look after", "please", "sing",
                                                                    "yourself"}));
        }
    }
}

TEST_F(ExtractWordJob, BrokenAndMissingSourcesGiveCleanResults)
{
    // Answers every message box with IDOK, so a load failure that shows a box cannot block the
    // test.
    ScopedMessageBoxAnswerer quiet([](const MessageBoxRequest&) { return IDOK; });
    // The map starts with a stale line; after the two calls below it must be empty, so stale
    // content never survives a failed or empty load.
    ExtractLineMap lines = {{9, "stale"}};
    EXPECT_FALSE(LoadExtractLines(1, m_app.App() + "missing.srt", lines));
    // A reading lesson that cannot be read gives an empty run, not a failure.
    EXPECT_TRUE(LoadExtractLines(0, m_app.App() + "missing.xml", lines));
    EXPECT_TRUE(lines.empty());

    // Cut off in the middle of its second cue: the whole cues before it are read.
    m_app.Write("cut.srt", "1\r\n00:00:01,000 --> 00:00:02,000\r\nLook after yourself.\r\n\r\n2\r\n00:00:03,0");
    // The same map is reused; the cut-off second cue must not be read, but the complete first cue
    // must.
    ASSERT_TRUE(LoadExtractLines(1, m_app.App() + "cut.srt", lines));
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.at(1), "Look after yourself.");
}

// A subtitle file of 50 MB loads, and the extraction over it can be stopped at once.
TEST_F(ExtractWordJob, HugeSubtitleFileLoadsAndStops)
{
    {
        std::ofstream out(m_app.Disk("huge.srt"), std::ios::binary);
        const std::string strText = "Look after yourself, please. The river runs past the old well-known house.\r\n";
        std::size_t nBytes = 0;
        // Each cue is about 117 bytes, so 50 MiB gives roughly 448,000 cues, well above the
        // 300,000 checked below.
        for (int n = 1; nBytes < 50u * 1024 * 1024; ++n) {
            // A cue every tenth of a second keeps the hours at two digits.
            const int s = n / 10;
            const int ms = n % 10 * 100;
            // The end time is 50 ms after the start: at most 900 + 50 = 950, so the milliseconds
            // always stay three digits.
            const std::string cue = std::to_string(n) + "\r\n" +
                                    str::Format("%02d:%02d:%02d,%03d --> %02d:%02d:%02d,%03d\r\n", s / 3600,
                                                s / 60 % 60, s % 60, ms, s / 3600, s / 60 % 60, s % 60, ms + 50) +
                                    strText + "\r\n";
            out << cue;
            nBytes += cue.size();
        }
    }
    WordExtractJob job;
    ASSERT_TRUE(LoadExtractLines(1, m_app.App() + "huge.srt", job.lines));
    EXPECT_GT(job.lines.size(), 300000u);
    job.mainDict.emplace(m_dict);
    CountingProgress progress;
    job.pProgress = &progress;
    int nNotes = 0;
    // The third stored lookup sets bAbort, so the run must stop long before the hundreds of
    // thousands of lines are done.
    job.notify = [&](int) {
        if (++nNotes == 3)
            job.bAbort = true;
    };
    EXPECT_EQ(RunWordExtract(job), ExtractResult::Stopped);
    // nMax still equals the full line count, even though the run stops early.
    EXPECT_EQ(progress.nMax, static_cast<int>(job.lines.size()));
}

}  // namespace
