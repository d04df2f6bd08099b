#include "words/export/wordmp3exportjob.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "resources/dicts/dictwriter.h"
#include "support/failinglame.h"
#include "words/export/exporttesting.h"
#include "words/storetesting.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

WordInfo Word(const std::string& strWord, const std::string& strExplain)
{
    WordInfo info;
    info.strWord = strWord;
    info.strExplain = strExplain;
    return info;
}

WordInfoMap Words(std::initializer_list<std::pair<const char*, const char*>> list)
{
    WordInfoMap words;
    for (const auto& [pWord, pExplain] : list)
        words.emplace(static_cast<int>(words.size()) + 1, Word(pWord, pExplain));
    return words;
}

class WordExportMp3Job : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The encoder is found through the application folder, as in the program.
        SetAppFolder(m_app.App());
        m_job.strWorkFolder = m_app.App() + "Record/WordMp3";
        m_job.strMp3Path = m_app.App() + "out/lesson1.mp3";
        m_job.strTitle = "第1课";
        m_job.strEdition = "Korvane";
        m_job.strLyricBy = "by";
        m_job.pSpeech = &m_speech;
        m_job.pProgress = &m_progress;
        m_job.nExample = 0;
        m_job.status = [this](const std::string& strText) { m_statuses.push_back(strText); };
        std::filesystem::create_directories(m_app.Disk("out"));
    }

    std::string Lyric() const { return m_app.App() + "out/lesson1.lrc"; }
    bool Exists(const std::string& strGbk) const { return FileExists(strGbk); }

    // The files of the output folder, by name.
    std::vector<std::string> OutputFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_app.Disk("out")))
            names.push_back(FromDiskPath(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }

    StoreTestFolder m_app;
    ToneSpeech m_speech;
    CountingProgress m_progress;
    WordMp3ExportJob m_job;
    std::vector<std::string> m_statuses;
};

// The worked example: one word, Chinese on, repeat 2, an English file of 0.80 s and a
// Chinese one of 1.20 s, each followed by a second of silence.
TEST_F(WordExportMp3Job, WorkedExampleWritesTheLyricTimesOfTheAudio)
{
    m_job.words = Words({{"cat", "n. 猫"}});
    m_job.nRepeat = 2;
    // The Chinese text is spoken with its part of speech in Chinese.
    m_speech.durations = {{"cat", 0.80}, {ConvertPartOfSpeech("n. 猫", true), 1.20}};

    ASSERT_EQ(RunWordMp3Export(m_job), ExportResult::Done);

    EXPECT_EQ(ReadFileBytes(Lyric()), "[ar:Korvane]\r\n[ti:第1课]\r\n[al:第1课]\r\n[by:by]\r\n"
                                      "[00:00.00]cat\r\n[00:00.80]\r\n[00:01.80]n. 猫\r\n[00:03.00]\r\n"
                                      "[00:04.00]cat\r\n[00:04.80]\r\n[00:05.80]n. 猫\r\n[00:07.00]\r\n");
    DecodedMp3 mp3;
    ASSERT_TRUE(DecodeMp3(ToDiskPath(m_job.strMp3Path), mp3));
    EXPECT_NEAR(mp3.Seconds(), 8.0, 0.05);
    EXPECT_EQ(m_statuses, (std::vector<std::string>{"正在生成音频文件...", "正在生成歌词文件...", "导出成功！"}));
    EXPECT_EQ(m_speech.Spoken(), (std::vector<std::string>{"E0:cat", "C0:" + ConvertPartOfSpeech("n. 猫", true)}));
    EXPECT_FALSE(FolderExists(m_job.strWorkFolder));
    EXPECT_EQ(OutputFiles(), (std::vector<std::string>{"lesson1.lrc", "lesson1.mp3"}));
    EXPECT_EQ(m_progress.nPos, m_progress.nMax);
    EXPECT_EQ(m_progress.nMax, (2 + 2) * 2);
}

// Every text line starts where its sound starts in the decoded MP3, also with spelled
// words, Chinese off and a word the engine cannot speak.
TEST_F(WordExportMp3Job, LyricLinesStartWhereTheirSoundStarts)
{
    struct Case {
        const char* name;
        int nSpell, nChinese, nRepeat;
    };
    for (const Case& c : {Case{"chinese", 0, 1, 1}, Case{"spelled, twice", 1, 1, 2}, Case{"english only", 0, 0, 3}}) {
        SCOPED_TRACE(c.name);
        m_job.words = Words({{"one", "num. 一"}, {"mute", "n. 哑"}, {"three", "num. 三"}, {"four", "num. 四"},
                             {"five", "num. 五"}});
        m_job.nSpell = c.nSpell;
        m_job.nChinese = c.nChinese;
        m_job.nRepeat = c.nRepeat;
        m_speech.unspeakable = {"mute", "mute。m,u,t,e,"};
        m_speech.durations = {{"one", 0.41}, {"three", 0.77}, {"four", 0.5}, {"five", 1.13}};
        ASSERT_EQ(RunWordMp3Export(m_job), ExportResult::Done);

        ExpectLyricsOnSound(Lyric(), m_job.strMp3Path,
                            [](const std::string& strText) { return strText.find("mute") != std::string::npos; });
    }
}

TEST_F(WordExportMp3Job, ItemsPairEnglishWithChinese)
{
    // Examples come from the main dictionary: one chosen at random among several, the
    // English part alone when the Chinese one is missing, none for a word the
    // dictionary lacks (even though the look-up lands on a neighbouring entry).
    DictionaryHeader header;
    header.TypeCode = "00";
    header.HasExamples = 1;
    CDictionaryWriter writer(header);
    WordInfo apple = Word("apple", "n. 苹果");
    apple.strExamples = "An ~apple^ a day.|一天一个苹果。#";
    WordInfo pear = Word("pear", "n. 梨");
    pear.strExamples = "A|a#B|b#";
    WordInfo plum = Word("plum", "n. 李子");
    plum.strExamples = "Plums are sweet.";
    for (const WordInfo& w : {apple, pear, plum})
        writer.Add(w);
    std::string strError;
    ASSERT_TRUE(writer.Save(m_app.App() + "Main.dic", strError)) << strError;
    CDictionaryIndex dict;
    ASSERT_TRUE(dict.Load(m_app.App() + "Main.dic"));
    dict.SetEntryCount(1);

    struct Case {
        const char* name;
        int nSpell, nChinese, nExample;
        const char* pWord;
        const char* pExplain;
        ExportItemMap expected;
    };
    const Case cases[] = {
        {"plain", 0, 1, 0, "apple", "n. 苹果", {{0, "apple"}, {1, "n. 苹果"}}},
        {"spelled", 1, 1, 0, "apple", "n. 苹果", {{0, "apple。a,p,p,l,e,"}, {1, "n. 苹果"}}},
        {"no chinese", 0, 0, 0, "apple", "n. 苹果", {{0, "apple"}, {1, ""}}},
        {"example", 0, 1, 1, "apple", "n. 苹果",
         {{0, "apple"}, {1, "n. 苹果"}, {2, "An apple a day."}, {3, "一天一个苹果。"}}},
        {"example, no chinese", 0, 0, 1, "apple", "n. 苹果", {{0, "apple"}, {1, ""}, {2, "An apple a day."}, {3, ""}}},
        {"example without chinese part", 0, 1, 1, "plum", "n. 李子",
         {{0, "plum"}, {1, "n. 李子"}, {2, "Plums are sweet."}, {3, ""}}},
        {"not in the dictionary", 0, 1, 1, "apricot", "n. 杏", {{0, "apricot"}, {1, "n. 杏"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_job.words = Words({{c.pWord, c.pExplain}});
        m_job.nSpell = c.nSpell;
        m_job.nChinese = c.nChinese;
        m_job.nExample = c.nExample;
        m_job.mainDict.emplace(dict);
        EXPECT_EQ(BuildExportItems(m_job), c.expected);
    }

    m_job.words = Words({{"pear", "n. 梨"}});
    m_job.nChinese = 1;
    std::set<std::string> picked;
    for (int i = 0; i < 40; ++i) {
        const ExportItemMap items = BuildExportItems(m_job);
        ASSERT_EQ(items.size(), 4u);
        picked.insert(items.at(2) + "|" + items.at(3));
    }
    EXPECT_EQ(picked, (std::set<std::string>{"A|a", "B|b"}));
}

TEST_F(WordExportMp3Job, FailuresLeaveNoMp3AndSayWhy)
{
    const std::string strOld = "an older export that must survive";
    struct Case {
        const char* name;
        std::function<void()> arrange;
        ExportResult expected;
    };
    const Case cases[] = {
        {"empty lesson", [&] { m_job.words.clear(); }, ExportResult::NoWords},
        {"unwritable folder", [&] { m_job.strMp3Path = m_app.App() + "no such folder/第1课.mp3"; },
         ExportResult::TargetFailed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_app.Write("out/lesson1.mp3", strOld);
        m_job.words = Words({{"cat", "n. 猫"}});
        m_job.strMp3Path = m_app.App() + "out/lesson1.mp3";
        m_statuses.clear();
        c.arrange();
        EXPECT_EQ(RunWordMp3Export(m_job), c.expected);
        EXPECT_EQ(m_statuses.back(), "导出失败！");
        EXPECT_EQ(OutputFiles(), std::vector<std::string>{"lesson1.mp3"});
        EXPECT_EQ(m_app.Read("out/lesson1.mp3"), strOld);
    }
}

// The encoder itself fails, at each of its steps: the export fails for its audio (not
// for its target), leaves no MP3 and no lyric file, and an older MP3 stays whole.
TEST_F(WordExportMp3Job, EncoderFailureFailsTheExport)
{
    struct Case {
        const char* step;
        const char* message;  // what the encoder says; "" for nothing
    };
    const Case cases[] = {
        {"init", "Error opening encoding stream (beInitStream)"},
        {"encode", ""},
        {"flush", ""},
    };
    std::vector<std::string> boxes;
    ScopedMessageBoxAnswerer answerer([&](const MessageBoxRequest& request) {
        boxes.push_back(request.strText);
        return IDOK;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        ScopedFailingEncoder encoder(m_app.Disk(""), c.step);
        m_app.Write("out/lesson1.mp3", "older");
        m_job.words = Words({{"cat", "n. 猫"}, {"dog", "n. 狗"}});
        m_statuses.clear();
        boxes.clear();
        EXPECT_EQ(RunWordMp3Export(m_job), ExportResult::AudioFailed);
        EXPECT_EQ(m_statuses.back(), "导出失败！");
        EXPECT_EQ(std::count(m_statuses.begin(), m_statuses.end(), "导出成功！"), 0);
        EXPECT_EQ(OutputFiles(), std::vector<std::string>{"lesson1.mp3"});
        EXPECT_EQ(m_app.Read("out/lesson1.mp3"), "older");
        EXPECT_EQ(boxes, *c.message ? std::vector<std::string>{c.message} : std::vector<std::string>{});
    }
}

// A full disk stops the join: the export fails, and neither the half-joined file nor a
// joined file of an earlier export is ever encoded.
TEST_F(WordExportMp3Job, FullDiskFailsTheJoinWithoutEncodingAStaleFile)
{
    m_job.words = Words({{"one", "num. 一"}, {"two", "num. 二"}, {"three", "num. 三"}});
    m_speech.onSave = [this](int nCall) {
        if (nCall == 1)  // an earlier export's joined file, left in the work folder
            m_app.Write("Record/WordMp3/Fanial.wav", ReadFileBytes(m_app.App() + "stale.wav"));
    };
    {
        ToneSpeech stale;
        stale.durations = {{"x", 5.0}};
        ASSERT_TRUE(stale.SaveAsWav("x", m_app.App() + "stale.wav"));
    }
    ExportResult result;
    {
        // Each spoken file fits; the joined file with its seconds of silence does not.
        ScopedFileSizeLimit limit(100 * 1024);
        result = RunWordMp3Export(m_job);
    }
    EXPECT_EQ(result, ExportResult::AudioFailed);
    EXPECT_EQ(OutputFiles(), std::vector<std::string>{});
    EXPECT_FALSE(FileExists(JoinedWavPath(m_job)));
    // The spoken files stay for a look at what went wrong.
    EXPECT_TRUE(FileExists(ItemWavPath(m_job, 0)));
}

// Stopping at any point ends with no new MP3 and no lyric file, an older MP3 intact,
// and the work folder gone.
TEST_F(WordExportMp3Job, CancellingAtEveryStageLeavesNothingHalfDone)
{
    // Two words, Chinese on, repeat 1: steps 1-2 English files, 3-4 Chinese files,
    // 5-8 joined files, 9 encoding, 10-11 lyric lines.
    for (int nStopAt : {0, 1, 3, 6, 9, 10}) {
        SCOPED_TRACE("stop at step " + std::to_string(nStopAt));
        m_app.Write("out/lesson1.mp3", "older");
        m_job.words = Words({{"one", "num. 一"}, {"two", "num. 二"}});
        m_job.bAbort = nStopAt == 0;
        m_progress = CountingProgress();
        m_progress.onStep = [&](int nStep) {
            if (nStep == nStopAt)
                m_job.bAbort = true;
        };
        m_statuses.clear();
        EXPECT_EQ(RunWordMp3Export(m_job), ExportResult::Cancelled);
        EXPECT_EQ(OutputFiles(), std::vector<std::string>{"lesson1.mp3"});
        EXPECT_EQ(m_app.Read("out/lesson1.mp3"), "older");
        EXPECT_FALSE(FolderExists(m_job.strWorkFolder));
        EXPECT_EQ(m_statuses.back(), "导出已取消");
    }
}

}  // namespace
