/*
 * These tests drive the MP3 export dialog through its skin button messages. Each test builds a
 * lesson, gives the dialog a speech object with SetSpeech before Create, sends ID_START, and then
 * polls with WaitUntil, because the export runs on a worker while the dialog stays responsive.
 * Settings live in the WordExportMp3 section of Korvane.ini in the fixture folder: keys written
 * before Create become the dialog's initial state, and clicks are checked by reading the keys
 * back. The fixture records file dialogs in m_fileDialogs and message boxes in m_boxes, and
 * m_strChosen is the answer the file dialog gives. A Gate blocked inside speech.onSave holds the
 * worker at a known call, so the test can inspect the dialog mid-export.
 */
#include "words/export/wordexportmp3dlg.h"

#include "common/system/filehelpers.h"
#include "platform/commondialogs.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "resources/words/export/exportdialogs.h"
#include "support/skinneddialogtest.h"
#include "support/wait.h"
#include "uikit/skin/skinsettings.h"
#include "words/export/exporttesting.h"

#include <QProgressBar>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

namespace {

// Keys run 1 to 5 in list order, because each emplace uses the current size plus one: the first
// word gets 0 + 1 = 1.
WordInfoMap FiveWords()
{
    WordInfoMap words;
    for (const auto& [pWord, pExplain] : {std::pair{"apple", "n. 苹果"}, {"river", "n. 河"}, {"green", "adj. 绿色的"},
                                          {"window", "n. 窗户"}, {"quickly", "adv. 快地"}}) {
        WordInfo info;
        info.strWord = pWord;
        info.strExplain = pExplain;
        words.emplace(static_cast<int>(words.size()) + 1, info);
    }
    return words;
}

class WordExportMp3Dialog : public SkinnedDialogTest {
protected:
    // A missing key reads as "?", which is how a key the dialog never wrote is told apart from "0"
    // or "1".
    std::string Ini(const char* pszKey) const
    {
        return GetPrivateProfileString("WordExportMp3", pszKey, "?", m_app.Gbk("Korvane.ini"));
    }
    // Goes through the same skin button message a click on Start produces, so validation, the file
    // dialog and the worker start all run.
    void Start(CWordExportMp3Dlg& dlg) { dlg.SendMessage(WM_SKIN_BUTTON, CWordExportMp3Dlg::ID_START, 0); }
};

TEST_F(WordExportMp3Dialog, ExportsInTheBackgroundAndClosesWithOk)
{
    // These keys are written before Create, so the dialog starts with spelling on, voice type 1
    // (shown as female below) and repeat 2.
    WritePrivateProfileString("WordExportMp3", "ExportSpell", "1", m_app.Gbk("Korvane.ini"));
    WritePrivateProfileString("WordExportMp3", "VoiceType", "1", m_app.Gbk("Korvane.ini"));
    WritePrivateProfileString("WordExportMp3", "RepeatTimes", "2", m_app.Gbk("Korvane.ini"));
    ToneSpeech speech;
    Gate gate;
    // On the third save the worker blocks until gate.Open, pinning the export mid-way while the
    // test checks the status, the bar and a second Start.
    speech.onSave = [&](int nCall) {
        if (nCall == 3)
            gate.Wait();
    };
    CWordExportMp3Dlg dlg(FiveWords(), "第1课", nullptr);
    dlg.SetSpeech(&speech);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    EXPECT_EQ(dlg.GetStatusText(), "准备导出...");
    EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_EXPORT_SPELL));
    EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_EXPORT_FEMALE));
    EXPECT_EQ(dlg.GetDlgItemText(IDC_EXPORT_REPEAT), "2");

    Start(dlg);
    // Exactly one file dialog, offering the lesson title as the default name.
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].strFilter, "mp3文件(*.mp3)|*.mp3||");
    EXPECT_EQ(m_fileDialogs[0].strFileName, "第1课");
    EXPECT_EQ(m_fileDialogs[0].strTitle, "导出到文件");
    // While the worker speaks, the dialog answers: its status and bar move, a second
    // start does nothing and closing is refused until the worker has stopped.
    ASSERT_TRUE(WaitUntil([&] { return gate.Reached(); }, 20000));
    ASSERT_TRUE(WaitUntil([&] { return dlg.GetStatusText() == "正在生成音频文件..."; }, 5000));
    auto* pBar = dlg.GetDlgItem(IDC_EXPORT_PROGRESS).As<QProgressBar>();
    ASSERT_TRUE(pBar);
    // With the worker held in its third save the bar must have reached 2; for five words repeated
    // twice the maximum is (2 + 2) * 10 = 40.
    ASSERT_TRUE(WaitUntil([&] { return pBar->value() == 2; }, 5000));
    EXPECT_EQ(pBar->maximum(), (2 + 2) * 10);
    // A second Start during the export must not open another file dialog, so the count stays at 1.
    Start(dlg);
    EXPECT_EQ(m_fileDialogs.size(), 1u);
    const std::filesystem::path screens = std::filesystem::path(KORV_BUILD_DIR) / "screens";
    std::filesystem::create_directories(screens);
    dlg.repaint();
    // The screenshot of the mid-export dialog goes to screens/export.png in the build folder, and
    // a failed save fails the test.
    EXPECT_TRUE(dlg.grab().save(QString::fromStdString((screens / "export.png").string())));
    gate.Open();

    // After success the dialog closes itself, so the test waits for it to be hidden with the
    // worker stopped; 60 s leaves room for encoding.
    ASSERT_TRUE(WaitUntil([&] { return !dlg.IsExporting() && !dlg.isVisible(); }, 60000));
    EXPECT_EQ(dlg.GetResult(), IDOK);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_TRUE(FileExists(m_app.Gbk("out/lesson.mp3")));
    EXPECT_TRUE(FileExists(m_app.Gbk("out/lesson.lrc")));
    EXPECT_FALSE(FolderExists(dlg.GetWorkFolder()));
    // Spelled, in the female voice.
    EXPECT_EQ(speech.Spoken().front(), "E1:apple。a,p,p,l,e,");
}

TEST_F(WordExportMp3Dialog, RepeatCountIsClampedAndSaved)
{
    struct Case {
        const char* typed;
        const char* kept;
        const char* message;
    };
    // A typed 0 is raised to 1 and 25 is lowered to 10, each with one warning box; the clamped
    // value is both shown and saved as RepeatTimes.
    for (const Case& c : {Case{"0", "1", "至少重复1次!"}, Case{"25", "10", "最多重复10次!"}}) {
        SCOPED_TRACE(c.typed);
        m_boxes.clear();
        m_strChosen.clear();  // the learner then cancels the file dialog
        ToneSpeech speech;
        CWordExportMp3Dlg dlg(FiveWords(), "第1课", nullptr);
        dlg.SetSpeech(&speech);
        ASSERT_TRUE(dlg.Create());
        dlg.SetDlgItemText(IDC_EXPORT_REPEAT, c.typed);
        Start(dlg);
        EXPECT_EQ(dlg.GetDlgItemText(IDC_EXPORT_REPEAT), c.kept);
        EXPECT_EQ(m_boxes, std::vector<std::string>{c.message});
        EXPECT_EQ(Ini("RepeatTimes"), c.kept);
        EXPECT_FALSE(dlg.IsExporting());
        EXPECT_TRUE(speech.Spoken().empty());
    }
}

TEST_F(WordExportMp3Dialog, ChecksWriteTheirKeysAtOnce)
{
    ToneSpeech speech;
    CWordExportMp3Dlg dlg(FiveWords(), "t", nullptr);
    dlg.SetSpeech(&speech);
    ASSERT_TRUE(dlg.Create());
    // Defaults: examples and Chinese on, spelling off, male voice.
    EXPECT_FALSE(dlg.IsDlgButtonChecked(IDC_EXPORT_SPELL));
    EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_EXPORT_EXAMPLE));
    EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_EXPORT_CHINESE));
    EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_EXPORT_MALE));
    // Each click flips one check at once; ExportExample is never clicked, so its key stays
    // unwritten and reads "?".
    for (int nID : {IDC_EXPORT_SPELL, IDC_EXPORT_CHINESE, IDC_EXPORT_FEMALE})
        QTest::mouseClick(dlg.GetDlgItem(nID).widget(), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(Ini("ExportSpell"), "1");
    EXPECT_EQ(Ini("ExportChinese"), "0");
    EXPECT_EQ(Ini("VoiceType"), "1");
    EXPECT_EQ(Ini("ExportExample"), "?");
}

TEST_F(WordExportMp3Dialog, MissingVoicesStopBeforeTheFileIsChosen)
{
    struct Case {
        const char* name;
        BOOL bEnglish, bChinese;
        const char* pszChineseKey;
        bool bExports;
    };
    // A missing English voice always stops the export; a missing Chinese voice stops it only while
    // ExportChinese is 1, and with 0 the export reaches the file dialog with Chinese unchecked.
    const Case cases[] = {
        {"no english voice", FALSE, TRUE, "1", false},
        {"no chinese voice, chinese wanted", TRUE, FALSE, "1", false},
        {"no chinese voice, chinese not wanted", TRUE, FALSE, "0", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_boxes.clear();
        m_fileDialogs.clear();
        m_strChosen.clear();
        WritePrivateProfileString("WordExportMp3", "ExportChinese", c.pszChineseKey, m_app.Gbk("Korvane.ini"));
        ToneSpeech speech;
        speech.bEnglish = c.bEnglish;
        speech.bChinese = c.bChinese;
        CWordExportMp3Dlg dlg(FiveWords(), "t", nullptr);
        dlg.SetSpeech(&speech);
        ASSERT_TRUE(dlg.Create());
        Start(dlg);
        EXPECT_EQ(m_fileDialogs.size(), c.bExports ? 1u : 0u);
        EXPECT_EQ(m_boxes.size(), c.bExports ? 0u : 1u);
        if (c.bExports) {
            EXPECT_FALSE(dlg.IsDlgButtonChecked(IDC_EXPORT_CHINESE));
        }
    }
}

TEST_F(WordExportMp3Dialog, ClosingWhileExportingStopsItAndKeepsNothing)
{
    ToneSpeech speech;
    Gate gate;
    // Holding the second save lets Cancel arrive mid-export: the dialog stays open until the
    // worker stops, then closes with IDCANCEL.
    speech.onSave = [&](int nCall) {
        if (nCall == 2)
            gate.Wait();
    };
    CWordExportMp3Dlg dlg(FiveWords(), "第1课", nullptr);
    dlg.SetSpeech(&speech);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    Start(dlg);
    ASSERT_TRUE(WaitUntil([&] { return gate.Reached(); }, 20000));
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_CANCEL, 0);
    EXPECT_TRUE(dlg.isVisible());
    gate.Open();
    ASSERT_TRUE(WaitUntil([&] { return !dlg.IsExporting() && !dlg.isVisible(); }, 20000));
    EXPECT_EQ(dlg.GetResult(), IDCANCEL);
    // At most the two saves begun before the cancel were spoken.
    EXPECT_LE(speech.Spoken().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(m_app.Path() / "out" / "lesson.mp3"));
    EXPECT_FALSE(std::filesystem::exists(m_app.Path() / "out" / "lesson.lrc"));
}

TEST_F(WordExportMp3Dialog, AFailedExportSaysSoAndStaysOpen)
{
    ToneSpeech speech;
    // The chosen target lies in a folder that does not exist, so the export fails after speaking;
    // rfind at 0 checks that the box text starts with the failure message.
    m_strChosen = m_app.Gbk("no such folder/lesson.mp3");
    CWordExportMp3Dlg dlg(FiveWords(), "t", nullptr);
    dlg.SetSpeech(&speech);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    Start(dlg);
    ASSERT_TRUE(WaitUntil([&] { return !dlg.IsExporting() && !m_boxes.empty(); }, 60000));
    EXPECT_EQ(dlg.GetStatusText(), "导出失败！");
    EXPECT_EQ(m_boxes.front().rfind("创建音频失败!", 0), 0u) << m_boxes.front();
    EXPECT_TRUE(dlg.isVisible());
    // A failed export may be closed.
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_CANCEL, 0);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(WordExportMp3Dialog, RealSpeechFiveWordLessonDecodesToTheLyricLength)
{
    // This test uses the real speech control and is skipped on machines without an English voice.
    CVoxtrelOcxCtrl control(m_app.Gbk(), nullptr);
    control.Init();
    if (!control.HasEnglishVoice())
        GTEST_SKIP() << "no speech engine";
    VoxtrelControlSpeech speech(control);
    CWordExportMp3Dlg dlg(FiveWords(), "第1课", nullptr);
    dlg.SetSpeech(&speech);
    ASSERT_TRUE(dlg.Create());
    Start(dlg);
    ASSERT_TRUE(WaitUntil([&] { return !dlg.IsExporting() && !dlg.isVisible(); }, 120000));
    ASSERT_EQ(dlg.GetResult(), IDOK) << dlg.GetStatusText();

    const std::vector<LyricTimeLine> lines = ReadLyricTimes(m_app.Gbk("out/lesson.lrc"));
    // Five words, English and Chinese once each: a start and an end line per text.
    ASSERT_EQ(lines.size(), 20u);
    // Lines come in pairs: a start line with the text and an empty end line that comes later. The
    // next start follows the previous end by one second of pause, within 0.011 s, since lyric
    // times have hundredths.
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        EXPECT_FALSE(lines[i].strText.empty());
        EXPECT_TRUE(lines[i + 1].strText.empty());
        EXPECT_GT(lines[i + 1].dSeconds, lines[i].dSeconds);  // something was said
        if (i + 2 < lines.size()) {
            EXPECT_NEAR(lines[i + 2].dSeconds, lines[i + 1].dSeconds + 1.0, 0.011);  // the pause
        }
    }
    EXPECT_EQ(lines[0].strText, "apple");
    EXPECT_EQ(lines[2].strText, "n. 苹果");
    DecodedMp3 mp3;
    ASSERT_TRUE(DecodeMp3(ToDiskPath(m_app.Gbk("out/lesson.mp3")), mp3));
    // The decoded MP3 lasts until the last end line plus the trailing second of silence, within
    // 0.05 s.
    EXPECT_NEAR(mp3.Seconds(), lines.back().dSeconds + 1.0, 0.05);
}

}  // namespace
