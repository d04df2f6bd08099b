// The spoken MP3 export: the entries of a dialogue and of a phrase book, the audio and
// lyric file one export makes (read back with a standard decoder), its failures, and
// the export dialog with its worker, the way the learner closes it and its settings.

#include "modules/spoken/export/spokenexportjob.h"
#include "modules/spoken/export/spokenexportmp3dlg.h"

#include "common/system/filehelpers.h"
#include "controls/voxtrel/voxtrelocxctrl.h"
#include "platform/commondialogs.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "support/failinglame.h"
#include "support/screenshot.h"
#include "support/skinneddialogtest.h"
#include "support/tempfolder.h"
#include "support/wait.h"
#include "uikit/skin/skinsettings.h"
#include "words/export/exporttesting.h"

#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

// Builds a lesson item whose known flag is 0. Role and voice matter only to dialogues.
SpokenLessonItem Line(const char* pRole, int nSex, const char* pEnglish, const char* pChinese)
{
    return {pRole, nSex, pEnglish, pChinese, 0};
}

SpokenLessonItemMap TwoLines()
{
    return {{1, Line("Tom", 0, "Hello.", "你好。")}, {2, Line("Ann", 1, "Nice to meet you.", "很高兴认识你。")}};
}

// A phrase book: each sentence's Chinese, then its English variants, some with a note.
SpokenLessonItemMap PhraseBook()
{
    // The Chinese field holds the sentence, and the English holds '|'-separated variants. A note
    // written in parentheses or after '*' is split off into its own entry in the Chinese voice, as
    // the expected entry lists below show.
    return {{1, Line("", 0, "How are you?|How's it going? (口语)", "你好吗？")},
            {2, Line("", 0, "Thank you. *正式", "谢谢。")}};
}

class SpokenExportJobTest : public ::testing::Test {
protected:
    // The app folder points at a temporary folder for the whole test and is set back in TearDown.
    // The job speaks through m_speech, which gives each text the duration listed for it, reports
    // progress to m_progress, and appends each status text to m_statuses in order.
    void SetUp() override
    {
        m_strOldApp = GetAppFolder();
        SetAppFolder(m_app.Gbk());
        m_job.strWorkFolder = m_app.Gbk("Record/SpokenMp3");
        m_job.strMp3Path = m_app.Gbk("out/lesson.mp3");
        m_job.strTitle = "日常交际 介绍 对话 1";
        m_job.strEdition = "Korvane";
        m_job.strLyricBy = "by";
        m_job.pSpeech = &m_speech;
        m_job.pProgress = &m_progress;
        m_job.status = [this](const std::string& strText) { m_statuses.push_back(strText); };
        // The output folder must exist beforehand; the unwritable-target case relies on a folder
        // that does not.
        std::filesystem::create_directories(m_app.Path() / "out");
    }
    void TearDown() override { SetAppFolder(m_strOldApp); }

    std::string Lyric() const { return m_app.Gbk("out/lesson.lrc"); }
    // The names are sorted so that comparisons do not depend on the order the directory lists them
    // in.
    std::vector<std::string> OutputFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(m_app.Path() / "out"))
            names.push_back(FromDiskPath(entry.path().filename()));
        std::sort(names.begin(), names.end());
        return names;
    }
    void WriteFile(const std::string& strRelative, const std::string& strBytes) const
    {
        std::filesystem::create_directories((m_app.Path() / strRelative).parent_path());
        std::ofstream(m_app.Path() / strRelative, std::ios::binary) << strBytes;
    }

    TempFolder m_app;
    std::string m_strOldApp;
    ToneSpeech m_speech;
    CountingProgress m_progress;
    SpokenExportJob m_job;
    std::vector<std::string> m_statuses;
};

// Two lines, Chinese on, repeat 2: E1 C1 E1 C1 E2 C2 E2 C2, each followed by a second
// of silence, with a lyric line where each starts and an empty one where it ends.
TEST_F(SpokenExportJobTest, DialogueHeardTwiceWithItsChinese)
{
    m_job.lines = TwoLines();
    m_job.nRepeat = 2;
    m_speech.durations = {{"Hello.", 0.5}, {"你好。", 0.7}, {"Nice to meet you.", 0.6}, {"很高兴认识你。", 0.8}};

    ASSERT_EQ(RunSpokenExport(m_job), ExportResult::Done);

    // With one second of silence after each text: Hello. runs from 0.00 to 0.50 and the silence to
    // 1.50, then 你好。 runs 0.7 s to 2.20 and its silence to 3.20, and the second pass starts there.
    // The last Chinese ends at 12.20, so the MP3 lasts 13.2 s.
    EXPECT_EQ(ReadFileBytes(Lyric()),
              "[ar:Korvane]\r\n[ti:日常交际 介绍 对话 1]\r\n[al:日常交际 介绍 对话 1]\r\n[by:by]\r\n"
              "[00:00.00]Hello.\r\n[00:00.50]\r\n[00:01.50]你好。\r\n[00:02.20]\r\n"
              "[00:03.20]Hello.\r\n[00:03.70]\r\n[00:04.70]你好。\r\n[00:05.40]\r\n"
              "[00:06.40]Nice to meet you.\r\n[00:07.00]\r\n[00:08.00]很高兴认识你。\r\n[00:08.80]\r\n"
              "[00:09.80]Nice to meet you.\r\n[00:10.40]\r\n[00:11.40]很高兴认识你。\r\n[00:12.20]\r\n");
    DecodedMp3 mp3;
    ASSERT_TRUE(DecodeMp3(ToDiskPath(m_job.strMp3Path), mp3));
    EXPECT_NEAR(mp3.Seconds(), 13.2, 0.05);
    // Each text spoken once, in the voice of its speaker; the page goes on in the female voice.
    EXPECT_EQ(m_speech.Spoken(),
              (std::vector<std::string>{"E0:Hello.", "E1:Nice to meet you.", "C0:你好。", "C1:很高兴认识你。"}));
    EXPECT_EQ(m_statuses, (std::vector<std::string>{"正在生成音频文件...", "正在生成歌词文件...", "导出成功！"}));
    EXPECT_EQ(OutputFiles(), (std::vector<std::string>{"lesson.lrc", "lesson.mp3"}));
    // The work folder where the WAV clips were made is removed once the export succeeds.
    EXPECT_FALSE(FolderExists(m_job.strWorkFolder));
    // The progress maximum is (repeat + 2) × entries: with repeat 2 and four entries, that gives
    // 16, and a finished export reaches it.
    EXPECT_EQ(m_progress.nMax, (2 + 2) * 4);
    EXPECT_EQ(m_progress.nPos, m_progress.nMax);
}

TEST_F(SpokenExportJobTest, EntriesOfADialogueAndOfAPhraseBook)
{
    using E = SpokenExportEntry;
    struct Case {
        const char* name;
        int nMode;
        bool bChinese;
        SpokenLessonItemMap lines;
        SpokenExportList expected;
    };
    // An entry is text, voice, Chinese flag and, for phrase books, a sentence-start flag. A
    // dialogue line yields its English and then its Chinese in the speaker's voice. Without
    // Chinese, the Chinese entries stay with empty text, so the numbers do not shift. A phrase
    // book yields the sentence first, marked as the start, then each variant, then the note.
    const Case cases[] = {
        {"dialogue", SpokenExportJob::Dialogue, true, TwoLines(),
         {{0, E{"Hello.", 0, false}}, {1, E{"你好。", 0, true}}, {2, E{"Nice to meet you.", 1, false}},
          {3, E{"很高兴认识你。", 1, true}}}},
        {"dialogue without chinese", SpokenExportJob::Dialogue, false, TwoLines(),
         {{0, E{"Hello.", 0, false}}, {1, E{"", 0, true}}, {2, E{"Nice to meet you.", 1, false}},
          {3, E{"", 1, true}}}},
        {"phrase book", SpokenExportJob::Sentences, true, PhraseBook(),
         {{0, E{"你好吗？", 0, true, true}}, {1, E{"How are you?", 0, false}}, {2, E{"How's it going? ", 0, false}},
          {3, E{"(口语)", 0, true}}, {4, E{"谢谢。", 0, true, true}}, {5, E{"Thank you. ", 0, false}},
          {6, E{"*正式", 0, true}}}},
        {"phrase book without chinese", SpokenExportJob::Sentences, false, PhraseBook(),
         {{0, E{"", 0, true, true}}, {1, E{"How are you?", 0, false}}, {2, E{"How's it going? ", 0, false}},
          {3, E{"", 0, true}}, {4, E{"", 0, true, true}}, {5, E{"Thank you. ", 0, false}}, {6, E{"", 0, true}}}},
    };
    // Compares only the four fields the cases set; entries match by number.
    auto same = [](const SpokenExportList& a, const SpokenExportList& b) {
        if (a.size() != b.size())
            return false;
        for (const auto& [n, e] : a) {
            const auto it = b.find(n);
            if (it == b.end() || it->second.strText != e.strText || it->second.nVoice != e.nVoice ||
                it->second.bChinese != e.bChinese || it->second.bStartsSentence != e.bStartsSentence)
                return false;
        }
        return true;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_job.nMode = c.nMode;
        m_job.bExportChinese = c.bChinese;
        m_job.lines = c.lines;
        EXPECT_TRUE(same(BuildSpokenExportList(m_job), c.expected));
    }
}

// The listening order, by entry number: empty texts are neither spoken nor heard.
TEST_F(SpokenExportJobTest, ListeningOrderLeavesEmptyTextsOut)
{
    struct Case {
        const char* name;
        int nMode;
        bool bChinese;
        int nRepeat;
        SpokenLessonItemMap lines;
        std::vector<int> heard;
    };
    // In the third case the entries are 0 (empty English), 1 只有中文。, 2 English only., 3 a single
    // blank, 4 Hi. and 5 嗨。. Only 1, 2, 4 and 5 are heard, so a text of blanks also counts as
    // empty. A phrase book plays each sentence's whole group repeat times before the next
    // sentence.
    const Case cases[] = {
        {"dialogue", SpokenExportJob::Dialogue, true, 2, TwoLines(), {0, 1, 0, 1, 2, 3, 2, 3}},
        {"english only", SpokenExportJob::Dialogue, false, 2, TwoLines(), {0, 0, 2, 2}},
        {"empty english, empty chinese", SpokenExportJob::Dialogue, true, 1,
         {{1, Line("A", 0, "", "只有中文。")}, {2, Line("B", 1, "English only.", " ")}, {3, Line("C", 0, "Hi.", "嗨。")}},
         {1, 2, 4, 5}},
        {"phrase book", SpokenExportJob::Sentences, true, 2, PhraseBook(), {0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6, 4, 5, 6}},
        {"phrase book without chinese", SpokenExportJob::Sentences, false, 1, PhraseBook(), {1, 2, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_job.nMode = c.nMode;
        m_job.bExportChinese = c.bChinese;
        m_job.nRepeat = c.nRepeat;
        m_job.lines = c.lines;
        const SpokenExportList list = BuildSpokenExportList(m_job);
        const SpeechExportPlan plan = MakeSpokenExportPlan(m_job, list);
        std::vector<int> heard;
        // The plan's groups are read in play order and flattened into the numbers of the clips
        // heard.
        for (const auto& group : plan.groups)
            for (const SpeechCue& cue : group)
                heard.push_back(cue.nClip);
        EXPECT_EQ(heard, c.heard);
        // Every clip heard is spoken once, and only those.
        std::set<int> spoken;
        for (const SpeechClip& clip : plan.clips)
            EXPECT_TRUE(spoken.insert(clip.nNumber).second);
        EXPECT_EQ(spoken, std::set<int>(c.heard.begin(), c.heard.end()));
        // Empty entries still count toward the maximum. For example, the phrase book's seven
        // entries with repeat 2 give (2 + 2) × 7 = 28.
        EXPECT_EQ(plan.nProgressMax, (c.nRepeat + 2) * static_cast<int>(list.size()));
    }
}

// Every text line starts within 50 ms of where its sound starts in the decoded MP3, and
// the audio ends a second after the last text, for both kinds of lesson.
TEST_F(SpokenExportJobTest, LyricLinesStartWhereTheirSoundStarts)
{
    struct Case {
        const char* name;
        int nMode;
        bool bChinese;
        int nRepeat;
        SpokenLessonItemMap lines;
        std::size_t nTexts;
    };
    const Case cases[] = {
        {"dialogue with gaps", SpokenExportJob::Dialogue, true, 1,
         {{1, Line("A", 0, "", "只有中文。")}, {2, Line("B", 1, "English only.", "")}, {3, Line("C", 0, "Hi.", "嗨。")}},
         4},
        {"dialogue three times", SpokenExportJob::Dialogue, false, 3, TwoLines(), 6},
        {"phrase book", SpokenExportJob::Sentences, true, 2, PhraseBook(), 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_job.nMode = c.nMode;
        m_job.bExportChinese = c.bChinese;
        m_job.nRepeat = c.nRepeat;
        m_job.lines = c.lines;
        // The durations differ from text to text, so a lyric time that drifts from its sound shows
        // up against the decoded audio.
        m_speech.durations = {{"只有中文。", 0.93}, {"English only.", 0.41}, {"Hi.", 0.27}, {"嗨。", 0.66},
                              {"How are you?", 0.71}, {"(口语)", 0.52}, {"Thank you. ", 0.38}};
        ASSERT_EQ(RunSpokenExport(m_job), ExportResult::Done);

        // The count of lyric texts found on their sound equals the number heard: 4 in the gapped
        // dialogue, 2 × 3 = 6 for three passes, and 14 for the phrase book with repeat 2.
        EXPECT_EQ(ExpectLyricsOnSound(Lyric(), m_job.strMp3Path), c.nTexts);
        // Each text's line is closed by an empty one where its sound ends.
        const std::vector<LyricTimeLine> lines = ReadLyricTimes(Lyric());
        // Lyric lines come in pairs: a text line, then an empty line marking where that text's
        // sound ends.
        for (std::size_t i = 0; i < lines.size(); i += 2) {
            EXPECT_FALSE(lines[i].strText.empty());
            EXPECT_TRUE(i + 1 < lines.size() && lines[i + 1].strText.empty());
        }
    }
}

TEST_F(SpokenExportJobTest, FailuresLeaveNoMp3AndNeverReportSuccess)
{
    const std::string strOld = "an older export that must survive";
    struct Case {
        const char* name;
        SpokenLessonItemMap lines;
        std::string strTarget;
        ExportResult expected;
        const char* pszEncoderFails;  // the step at which the encoder fails; none
    };
    // A line of blanks also counts as nothing to say. Whatever the cause, an older lesson.mp3 must
    // keep its bytes, no .lrc may appear, and the last status must be the failure text.
    const Case cases[] = {
        {"nothing to say", {{1, Line("A", 0, "", "")}, {2, Line("B", 0, "  ", "")}}, "out/lesson.mp3",
         ExportResult::NoWords, nullptr},
        {"unwritable folder", TwoLines(), "no such folder/lesson.mp3", ExportResult::TargetFailed, nullptr},
        {"encoder fails", TwoLines(), "out/lesson.mp3", ExportResult::AudioFailed, "encode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<ScopedFailingEncoder> encoder;
        // The optional holds a failing encoder only for the case that names a step, and it
        // releases it when the loop iteration ends.
        if (c.pszEncoderFails)
            encoder.emplace(m_app.Path(), c.pszEncoderFails);
        WriteFile("out/lesson.mp3", strOld);
        m_job.lines = c.lines;
        m_job.strMp3Path = m_app.Gbk(c.strTarget);
        m_statuses.clear();
        EXPECT_EQ(RunSpokenExport(m_job), c.expected);
        EXPECT_EQ(m_statuses.back(), "导出失败！");
        EXPECT_EQ(std::count(m_statuses.begin(), m_statuses.end(), "导出成功！"), 0);
        EXPECT_EQ(OutputFiles(), std::vector<std::string>{"lesson.mp3"});
        EXPECT_EQ(ReadFileBytes(m_app.Gbk("out/lesson.mp3")), strOld);
    }
}

// Files an earlier export left in the work folder (a joined file, the WAV of a text
// the engine now fails to speak) are gone before anything is spoken.
TEST_F(SpokenExportJobTest, WorkFolderIsClearedBeforeTheExport)
{
    {
        // A four-second clip is made and copied into the work folder under two names, as leftovers
        // from an earlier export.
        ToneSpeech stale;
        stale.durations = {{"x", 4.0}};
        ASSERT_TRUE(stale.SaveAsWav("x", m_app.Gbk("stale.wav")));
    }
    const std::string strStale = ReadFileBytes(m_app.Gbk("stale.wav"));
    WriteFile("Record/SpokenMp3/Fanial.wav", strStale);
    WriteFile("Record/SpokenMp3/0.wav", strStale);
    bool bClearedFirst = false;
    // The first save is where the first text is spoken, so both leftovers must already be gone by
    // then.
    m_speech.onSave = [&](int nCall) {
        if (nCall == 1)
            bClearedFirst = !std::filesystem::exists(m_app.Path() / "Record/SpokenMp3/Fanial.wav") &&
                            !std::filesystem::exists(m_app.Path() / "Record/SpokenMp3/0.wav");
    };
    m_speech.unspeakable = {"Hello."};
    m_job.lines = TwoLines();
    m_job.bExportChinese = false;
    ASSERT_EQ(RunSpokenExport(m_job), ExportResult::Done);
    EXPECT_TRUE(bClearedFirst);
    // The failed text is a silent sample, not the four seconds of the old file.
    DecodedMp3 mp3;
    ASSERT_TRUE(DecodeMp3(ToDiskPath(m_job.strMp3Path), mp3));
    // The expected length adds the unspeakable Hello. as zero seconds, its second of silence, 0.3
    // s for the other line, and its second of silence.
    EXPECT_NEAR(mp3.Seconds(), 0.0 + 1.0 + 0.3 + 1.0, 0.05);
}

class SpokenExportDialog : public SkinnedDialogTest {
protected:
    std::string Ini(const char* pszKey) const
    {
        // A missing key reads as "?", so an unwritten setting cannot pass for a stored value.
        return GetPrivateProfileString("SpokenExportMp3", pszKey, "?", m_app.Gbk("Korvane.ini"));
    }
    void Start(CSpokenExportMp3Dlg& dlg) { dlg.SendMessage(WM_SKIN_BUTTON, CSpeechExportDlg::ID_START, 0); }
    bool OutputExists(const char* pszName) const { return std::filesystem::exists(m_app.Path() / "out" / pszName); }
};

TEST_F(SpokenExportDialog, ExportsInTheBackgroundAndClosesWithOk)
{
    // The stored repeat count must appear in the dialog's repeat box.
    WritePrivateProfileString("SpokenExportMp3", "RepeatTimes", "2", m_app.Gbk("Korvane.ini"));
    ToneSpeech speech;
    Gate gate;
    // The worker blocks at its third speech save until the gate opens, which holds the export in
    // progress while the test looks at the dialog.
    speech.onSave = [&](int nCall) {
        if (nCall == 3)
            gate.Wait();
    };
    CSpokenExportMp3Dlg dlg("日常交际 介绍 对话 1", TwoLines(), SpokenExportJob::Dialogue, nullptr);
    dlg.SetSpeech(&speech);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    EXPECT_EQ(dlg.GetStatusText(), "准备导出...");
    EXPECT_TRUE(dlg.IsDlgButtonChecked(CSpeechExportDlg::IDC_CHINESE));
    EXPECT_EQ(dlg.GetDlgItemText(CSpeechExportDlg::IDC_REPEAT), "2");

    Start(dlg);
    // The fixture answers the save dialog; the title given to the dialog is the suggested file
    // name, and the filter allows only MP3.
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].strFileName, "日常交际 介绍 对话 1");
    EXPECT_EQ(m_fileDialogs[0].strFilter, "mp3文件(*.mp3)|*.mp3||");
    ASSERT_TRUE(WaitUntil([&] { return gate.Reached(); }, 20000));
    ASSERT_TRUE(WaitUntil([&] { return dlg.GetStatusText() == "正在生成音频文件..."; }, 5000));
    auto* pBar = dlg.GetDlgItem(CSpeechExportDlg::IDC_PROGRESS).As<QProgressBar>();
    ASSERT_TRUE(pBar);
    ASSERT_TRUE(WaitUntil([&] { return pBar->value() == 2; }, 5000));
    // 2 entries per line × 2 lines = 4 entries, and with repeat 2 that gives (2 + 2) × 4 = 16.
    EXPECT_EQ(pBar->maximum(), (2 + 2) * 4);
    // A second start does nothing while the worker runs.
    Start(dlg);
    EXPECT_EQ(m_fileDialogs.size(), 1u);
    SaveScreen(dlg, "spoken-export.png");
    gate.Open();

    // On success the dialog closes itself with IDOK and shows no message box.
    ASSERT_TRUE(WaitUntil([&] { return !dlg.IsExporting() && !dlg.isVisible(); }, 60000));
    EXPECT_EQ(dlg.GetResult(), IDOK);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(OutputExists("lesson.mp3"));
    EXPECT_TRUE(OutputExists("lesson.lrc"));
    EXPECT_FALSE(FolderExists(dlg.GetWorkFolder()));
}

// Every way of closing while the export runs stops it: the dialog stays until the
// worker has removed what it made, then closes with nothing written.
TEST_F(SpokenExportDialog, ClosingWhileExportingCancelsIt)
{
    struct Case {
        const char* name;
        std::function<void(CSpokenExportMp3Dlg&)> close;
    };
    const Case cases[] = {
        {"cancel button", [](CSpokenExportMp3Dlg& dlg) { dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_CANCEL, 0); }},
        {"window closed", [](CSpokenExportMp3Dlg& dlg) { dlg.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ToneSpeech speech;
        Gate gate;
        // Here the worker blocks at the second save, before the export can finish.
        speech.onSave = [&](int nCall) {
            if (nCall == 2)
                gate.Wait();
        };
        CSpokenExportMp3Dlg dlg("t", TwoLines(), SpokenExportJob::Dialogue, nullptr);
        dlg.SetSpeech(&speech);
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        Start(dlg);
        ASSERT_TRUE(WaitUntil([&] { return gate.Reached(); }, 20000));
        c.close(dlg);
        // The close request only asks the worker to stop, so the dialog stays open while the
        // worker still runs.
        EXPECT_TRUE(dlg.isVisible());
        EXPECT_TRUE(dlg.IsExporting());
        gate.Open();
        ASSERT_TRUE(WaitUntil([&] { return !dlg.IsExporting() && !dlg.isVisible(); }, 20000));
        EXPECT_EQ(dlg.GetResult(), IDCANCEL);
        // The worker stops at the next point where it checks for the cancel, so no more than the
        // two texts already reached are spoken.
        EXPECT_LE(speech.Spoken().size(), 2u);
        EXPECT_FALSE(OutputExists("lesson.mp3"));
        EXPECT_FALSE(OutputExists("lesson.lrc"));
        EXPECT_FALSE(FolderExists(dlg.GetWorkFolder()));
    }
}

TEST_F(SpokenExportDialog, ChineseChoiceAndRepeatCountAreKept)
{
    ToneSpeech speech;
    CSpokenExportMp3Dlg dlg("t", TwoLines(), SpokenExportJob::Dialogue, nullptr);
    dlg.SetSpeech(&speech);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    // Clicking the Chinese box stores ExportChinese as 0 straight away, before any export starts.
    QTest::mouseClick(dlg.GetDlgItem(CSpeechExportDlg::IDC_CHINESE).widget(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(Ini("ExportChinese"), "0");
    dlg.SetDlgItemText(CSpeechExportDlg::IDC_REPEAT, "3");
    Start(dlg);
    ASSERT_TRUE(WaitUntil([&] { return !dlg.IsExporting() && !dlg.isVisible(); }, 60000));
    EXPECT_EQ(dlg.GetResult(), IDOK);
    EXPECT_EQ(Ini("RepeatTimes"), "3");
    // Without Chinese only the English texts are spoken, each heard three times.
    EXPECT_EQ(speech.Spoken(), (std::vector<std::string>{"E0:Hello.", "E1:Nice to meet you."}));
    // Two English texts heard three times each, with each text line followed by its closing empty
    // line, make 2 × 3 × 2 = 12 lyric lines.
    EXPECT_EQ(ReadLyricTimes(m_app.Gbk("out/lesson.lrc")).size(), 12u);

    // A cancelled file dialog leaves the start button disabled: one export per dialog.
    // Closing a dialog that never exported keeps the count typed.
    CSpokenExportMp3Dlg second("t", TwoLines(), SpokenExportJob::Dialogue, nullptr);
    second.SetSpeech(&speech);
    ASSERT_TRUE(second.Create());
    // The second dialog reads the stored ExportChinese of 0, so its box starts unchecked.
    EXPECT_FALSE(second.IsDlgButtonChecked(CSpeechExportDlg::IDC_CHINESE));
    second.SetDlgItemText(CSpeechExportDlg::IDC_REPEAT, "5");
    // With no chosen file set, the fixture answers the next file dialog with no file.
    m_strChosen.clear();
    const std::size_t nDialogs = m_fileDialogs.size();
    Start(second);
    // The second Start opens no dialog, because the first one left the start button disabled.
    Start(second);
    EXPECT_EQ(m_fileDialogs.size(), nDialogs + 1);
    EXPECT_TRUE(second.FindControl(CSpeechExportDlg::ID_START)->m_bDisabled);
    EXPECT_FALSE(second.IsExporting());
    second.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_CANCEL, 0);
    // Cancel on a dialog that never exported still stores the repeat count typed into it.
    EXPECT_EQ(Ini("RepeatTimes"), "5");
}

// The real speech control: a short dialogue decodes to the length its lyric file says,
// and each lyric line starts where its speech does.
TEST_F(SpokenExportDialog, RealSpeechDialogueMatchesItsLyrics)
{
    CVoxtrelOcxCtrl control(m_app.Gbk(), nullptr);
    control.Init();
    // The test runs only when the speech control has both an English and a Chinese voice.
    if (!control.HasEnglishVoice() || !control.HasChineseVoice())
        GTEST_SKIP() << "no speech engine";
    VoxtrelControlSpeech speech(control);
    CSpokenExportMp3Dlg dlg("t", TwoLines(), SpokenExportJob::Dialogue, nullptr);
    dlg.SetSpeech(&speech);
    ASSERT_TRUE(dlg.Create());
    Start(dlg);
    ASSERT_TRUE(WaitUntil([&] { return !dlg.IsExporting() && !dlg.isVisible(); }, 120000));
    ASSERT_EQ(dlg.GetResult(), IDOK) << dlg.GetStatusText();

    const std::vector<LyricTimeLine> lines = ReadLyricTimes(m_app.Gbk("out/lesson.lrc"));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].strText, "Hello.");
    EXPECT_EQ(lines[2].strText, "你好。");
    DecodedMp3 mp3;
    ASSERT_TRUE(DecodeMp3(ToDiskPath(m_app.Gbk("out/lesson.mp3")), mp3));
    // The last lyric line is the closing line of the last text, and one second of silence follows
    // it, so the MP3 ends one second after it.
    EXPECT_NEAR(mp3.Seconds(), lines.back().dSeconds + 1.0, 0.05);
    // Speech starts softly ("H" is breath): any sound above a low level counts.
    const std::vector<double> onsets = SoundOnsets(mp3, 0.9, 300);
    // One onset per spoken text: Hello., 你好。, Nice to meet you. and 很高兴认识你。. Each is matched
    // against the even lyric lines, which are the text lines.
    ASSERT_EQ(onsets.size(), 4u);
    for (std::size_t i = 0; i < onsets.size(); ++i)
        EXPECT_NEAR(onsets[i], lines[2 * i].dSeconds, 0.05) << "line " << i;
}

}  // namespace
