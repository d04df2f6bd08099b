// The read-aloud dialog with the speech control as the dialog calls it (by dispatch
// id), and the reading MP3 export: its job with a tone speech stand-in and with the
// real speech control, and its dialog's start, stop and failure.

#include "common/system/filehelpers.h"
#include "common/wrappers/controlwrapper.h"
#include "common/wrappers/voxtrelctrl.h"
#include "controls/voxtrel/speechplayer.h"
#include "controls/voxtrel/voxtrelocxctrl.h"
#include "modules/read/readaloud/readenglishdlg.h"
#include "modules/read/readexport/readexportjob.h"
#include "modules/read/readexport/readexportmp3dlg.h"
#include "platform/commondialogs.h"
#include "platform/dispatch.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "resources/read/readalouddialogs.h"
#include "modules/scriptedspeech.h"
#include "support/failinglame.h"
#include "support/screenshot.h"
#include "support/skinneddialogtest.h"
#include "support/tempfolder.h"
#include "support/wait.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skinsettings.h"
#include "words/export/exporttesting.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextCursor>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

namespace {

// The main window as the word pop-up's owner: what it was asked to look up.
class PopupWindow : public Window {
public:
    // Registers the handler for word pop-up requests. The handler reads wParam as a pointer to the
    // requested word and copies that word into looked, so the record stays valid after the message
    // returns. lParam is kept as nFrom, which the click test compares with the dialog's address.
    PopupWindow() { OnMessage(WM_SHOW_WORD_POPUP, &PopupWindow::OnPopup); }
    LRESULT OnPopup(WPARAM wParam, LPARAM lParam)
    {
        looked.push_back(*reinterpret_cast<const std::string*>(wParam));
        nFrom = lParam;
        return 0;
    }
    // Every word the dialog asked to look up, in the order asked. The click test expects exactly
    // one entry.
    std::vector<std::string> looked;
    LPARAM nFrom = 0;
};

// The dialog with the export replaced by a record of what it would export.
class RecordingReadDlg : public CReadEnglishDlg {
public:
    using CReadEnglishDlg::CReadEnglishDlg;
    // Holds one map for each OpenExport call. Because of the override below, pressing the export
    // button records the sentences and never reaches the export dialog.
    std::vector<StringMap> exports;

protected:
    void OpenExport(const StringMap& sentences) override { exports.push_back(sentences); }
};

// Press sends WM_SKIN_BUTTON with the button ID in wParam. The tests use it to drive skinned
// buttons without a mouse.
class ReadFolderTest : public SkinnedDialogTest {
protected:
    static void Press(CSkinDialog& dlg, int nID) { dlg.SendMessage(WM_SKIN_BUTTON, static_cast<WPARAM>(nID), 0); }
};

// SpokenPart takes the range by reference and may rewrite it. A selection is spoken as it stands.
// A bare caret inside the text reads from there to the end. A caret at 0 or at the end reads
// everything, and a caret at the end (20, the text's length) comes back as 0..0.
TEST(ReadAloudPart, SelectionCaretOrWholeText)
{
    const QString text = "One two. Three four.";
    const struct {
        const char* pszName;
        int nStart, nEnd;
        const char* pszPart;
        int nKeptStart, nKeptEnd;
    } cases[] = {
        {"selection", 4, 7, "two", 4, 7},
        {"caret in the middle: to the end", 9, 9, "Three four.", 9, 9},
        {"caret at the start: everything", 0, 0, "One two. Three four.", 0, 0},
        {"caret at the end: everything", 20, 20, "One two. Three four.", 0, 0},
    };
    for (const auto& test : cases) {
        // These are copies, because SpokenPart writes the kept range back into them.
        int nStart = test.nStart, nEnd = test.nEnd;
        EXPECT_EQ(CReadEnglishDlg::SpokenPart(text, nStart, nEnd).toStdString(), test.pszPart) << test.pszName;
        EXPECT_EQ(nStart, test.nKeptStart) << test.pszName;
        EXPECT_EQ(nEnd, test.nKeptEnd) << test.pszName;
    }
}

// Installs ScriptedSpeech on m_main under kSpeechId, with itself as the hosted dispatch, then
// binds the m_speechCtrl wrapper to that ID. The dialog then reaches the scripted speech through
// the same wrapper it uses for the real control.
class ReadAloud : public ReadFolderTest {
protected:
    void SetUp() override
    {
        ReadFolderTest::SetUp();
        m_pSpeech = new ScriptedSpeech(&m_main);
        SetDlgCtrlID(m_pSpeech, kSpeechId);
        SetHostedDispatch(m_pSpeech, m_pSpeech);
        m_speechCtrl.BindDlgItem(kSpeechId, &m_main);
    }
    // setPosition(nStart) puts the anchor down, and the KeepAnchor move to nEnd selects
    // nStart..nEnd. Equal values leave a bare caret.
    void SetCaret(CReadEnglishDlg& dlg, int nStart, int nEnd)
    {
        QTextCursor cursor = dlg.GetEdit()->textCursor();
        cursor.setPosition(nStart);
        cursor.setPosition(nEnd, QTextCursor::KeepAnchor);
        dlg.GetEdit()->setTextCursor(cursor);
    }
    static std::pair<int, int> Selection(CReadEnglishDlg& dlg)
    {
        const QTextCursor cursor = dlg.GetEdit()->textCursor();
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
    // Appends the events to the scripted queue, then sends WM_SPEECH_EVENT so that the dialog
    // takes them up, as it would for a notification from the engine.
    void Events(CReadEnglishDlg& dlg, std::initializer_list<ScriptedSpeech::Event> events)
    {
        m_pSpeech->m_events.insert(m_pSpeech->m_events.end(), events);
        dlg.SendMessage(WM_SPEECH_EVENT, 0, 0);
    }

    // This ID is the link between SetDlgCtrlID and BindDlgItem, so both places must use the same
    // value.
    static constexpr int kSpeechId = 4713;
    Window m_main;
    ScriptedSpeech* m_pSpeech = nullptr;
    CVoxtrelCtrl m_speechCtrl;
};

TEST_F(ReadAloud, ReadsFromTheCaretAndSelectsTheWordBeingSpoken)
{
    // VoiceType 1 in the settings file is expected to select the female voice when the dialog is
    // created. The voice-radio test shows male when nothing is stored.
    WritePrivateProfileString("Read", "VoiceType", "1", m_app.Gbk("Korvane.ini"));
    RecordingReadDlg dlg("The sun is warm. Birds sing in the trees.", &m_speechCtrl, nullptr);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    EXPECT_EQ(m_pSpeech->m_calls, std::vector<std::string>{"female"});
    EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_READ_ALOUD_FEMALE));
    EXPECT_FALSE(dlg.GetDlgItem(IDC_READ_ALOUD_HINT).widget()->isVisible());
    EXPECT_EQ(m_pSpeech->m_nNotifyWindow, static_cast<std::int64_t>(dlg.GetSafeHwnd()));
    EXPECT_EQ(dlg.GetReadCaption(), "朗读");

    // Position 17 is just after "The sun is warm. ". Reading starts at "Birds", and every offset
    // in a speech event is shifted by 17 to find its place in the box.
    SetCaret(dlg, 17, 17);
    Press(dlg, CReadEnglishDlg::ID_READ);
    EXPECT_EQ(m_pSpeech->m_spoken, std::vector<std::string>{"Birds sing in the trees."});
    EXPECT_EQ(dlg.GetReadCaption(), "停止");
    // "sing" is at 6..10 of the spoken part, 23..27 of the box.
    Events(dlg, {{5, 6, 10}});
    // Word offsets 6..10 in the spoken part plus the start at 17 give the selection 23..27.
    EXPECT_EQ(Selection(dlg), std::make_pair(23, 27));
    SaveScreen(dlg, "read-aloud.png");
    // The end of speech puts the caret back where reading started.
    Events(dlg, {{2, 0, 0}});
    // The caret returns to 17..17, where reading started, and not to the last spoken word.
    EXPECT_EQ(Selection(dlg), std::make_pair(17, 17));
    EXPECT_EQ(dlg.GetReadCaption(), "朗读");

    // "停止" stops, and as stopped speech sends no end-of-speech event, the reading
    // ends at once: the caret goes back and the button reads again.
    for (const int nVoiceButton : {0, IDC_READ_ALOUD_MALE}) {
        // Each pass starts reading and moves the selection with one event. It then stops either
        // with the read button (the 0 entry) or by clicking the male radio. Both ways must call
        // Stop exactly once and restore the caret.
        Press(dlg, CReadEnglishDlg::ID_READ);
        EXPECT_EQ(dlg.GetReadCaption(), "停止");
        Events(dlg, {{5, 0, 5}});
        const int nStops = m_pSpeech->m_nStops;
        if (nVoiceButton)
            dlg.SendMessage(WM_COMMAND, MAKEWPARAM(nVoiceButton, BN_CLICKED), 0);
        else
            Press(dlg, CReadEnglishDlg::ID_READ);
        EXPECT_EQ(m_pSpeech->m_nStops, nStops + 1);
        EXPECT_EQ(dlg.GetReadCaption(), "朗读");
        EXPECT_EQ(Selection(dlg), std::make_pair(17, 17));
    }
    // Three readings in all: the first one, plus one for each pass of the loop.
    EXPECT_EQ(m_pSpeech->m_spoken.size(), 3u);
}

TEST_F(ReadAloud, ClickInTheTextLooksTheSelectionUp)
{
    PopupWindow main;
    // The main window handle is swapped so the pop-up request reaches this PopupWindow. It is
    // restored before the checks.
    const HWND hOldMain = GetSkinSettings().hMainWnd;
    GetSkinSettings().hMainWnd = main.GetSafeHwnd();
    RecordingReadDlg dlg("The sun is warm.", &m_speechCtrl, nullptr);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    // Another window took the speech events meanwhile.
    m_pSpeech->m_nNotifyWindow = 0;
    // Offsets 8..10 select "is" in "The sun is warm.".
    SetCaret(dlg, 8, 10);
    QWidget* pViewport = dlg.GetEdit()->viewport();
    // The mouse release on the viewport triggers the look-up. The result is awaited with WaitUntil
    // rather than checked at once.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), pViewport->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(pViewport, &release);
    EXPECT_TRUE(WaitUntil([&] { return !main.looked.empty(); }));
    GetSkinSettings().hMainWnd = hOldMain;
    EXPECT_EQ(main.looked, std::vector<std::string>{"is"});
    // The dialog passes its own CReadEnglishDlg address as lParam, so the owner can tell which
    // window asked.
    EXPECT_EQ(main.nFrom, reinterpret_cast<LPARAM>(static_cast<CReadEnglishDlg*>(&dlg)));
    EXPECT_EQ(m_pSpeech->m_nNotifyWindow, static_cast<std::int64_t>(dlg.GetSafeHwnd()));
}

// With no stored voice the dialog starts on male. Clicking the female radio stops any reading,
// switches the voice and reports GetVoice 1. The settings file keeps no VoiceType key, because
// reading it returns the "?" default.
TEST_F(ReadAloud, VoiceRadiosStopAndSwitchWithoutWritingSettings)
{
    RecordingReadDlg dlg("Hello.", &m_speechCtrl, nullptr);
    ASSERT_TRUE(dlg.Create());
    EXPECT_TRUE(dlg.IsDlgButtonChecked(IDC_READ_ALOUD_MALE));
    static_cast<QRadioButton*>(dlg.GetDlgItem(IDC_READ_ALOUD_FEMALE).widget())->click();
    EXPECT_EQ(m_pSpeech->m_calls, (std::vector<std::string>{"male", "female"}));
    EXPECT_EQ(m_pSpeech->m_nStops, 1);
    EXPECT_EQ(dlg.GetVoice(), 1);
    EXPECT_EQ(GetPrivateProfileString("Read", "VoiceType", "?", m_app.Gbk("Korvane.ini")), "?");
}

TEST_F(ReadAloud, ExportTakesTheSentencesOfTheSpokenPart)
{
    const struct {
        const char* pszName;
        const char* pszText;
        int nStart, nEnd;
        StringMap expected;
    } cases[] = {
        {"caret at the end: the whole text", "The sun is warm. Birds sing!", 28, 28, {{0, "The sun is warm."}, {1, "Birds sing!"}}},
        {"caret in the middle: from there", "The sun is warm. Birds sing!", 17, 17, {{0, "Birds sing!"}}},
        {"blank selection: nothing", "The sun is warm.   Birds sing!", 16, 19, {}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszName);
        RecordingReadDlg dlg(test.pszText, &m_speechCtrl, nullptr);
        ASSERT_TRUE(dlg.Create());
        SetCaret(dlg, test.nStart, test.nEnd);
        const int nStops = m_pSpeech->m_nStops;
        Press(dlg, CSkinDialog::ID_OK);
        // The export button always stops speech once, even when nothing is exported.
        EXPECT_EQ(m_pSpeech->m_nStops, nStops + 1);
        if (test.expected.empty())
            EXPECT_TRUE(dlg.exports.empty());
        else
            EXPECT_EQ(dlg.exports, std::vector<StringMap>{test.expected});
        EXPECT_EQ(dlg.GetResult(), 0);  // "导出MP3" never ends the dialog
    }
}

// Empty text shows the hint, and the export button then records nothing.
TEST_F(ReadAloud, EmptyTextShowsTheHint)
{
    RecordingReadDlg dlg("", &m_speechCtrl, nullptr);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    EXPECT_TRUE(dlg.GetDlgItem(IDC_READ_ALOUD_HINT).widget()->isVisible());
    Press(dlg, CSkinDialog::ID_OK);
    EXPECT_TRUE(dlg.exports.empty());
}

// The dialog with the real speech control: "导出MP3" pressed while it reads, with the
// real export behind it.
class ReadAloudRealSpeech : public ReadAloud {
protected:
    void SetUp() override
    {
        // Calls ReadFolderTest::SetUp and not ReadAloud::SetUp. No ScriptedSpeech is made, and the
        // real control takes kSpeechId instead. The test is skipped when the machine has no
        // English voice.
        ReadFolderTest::SetUp();
        m_pControl = new CVoxtrelOcxCtrl(m_app.Gbk(), &m_main);
        SetDlgCtrlID(m_pControl, kSpeechId);
        SetHostedDispatch(m_pControl, m_pControl);
        m_speechCtrl.BindDlgItem(kSpeechId, &m_main);
        m_pControl->Init();
        if (!m_pControl->HasEnglishVoice())
            GTEST_SKIP() << "no speech engine";
    }
    // Presses "导出MP3" and, once the export dialog is up, its "开始"; returns when the
    // export dialog has ended.
    void ExportAndStart(CReadEnglishDlg& dlg)
    {
        // Pressing OK runs the export dialog modally and returns only after that dialog ends. The
        // 20 ms timer fires inside that modal loop, finds the export dialog, stops itself and
        // presses start. bStarted shows this happened.
        bool bStarted = false;
        QTimer timer;
        QObject::connect(&timer, &QTimer::timeout, [&] {
            if (auto* pExport = dynamic_cast<CReadExportMp3Dlg*>(QApplication::activeModalWidget())) {
                timer.stop();
                bStarted = true;
                Press(*pExport, CReadExportMp3Dlg::ID_START);
            }
        });
        timer.start(20);
        Press(dlg, CSkinDialog::ID_OK);
        EXPECT_TRUE(bStarted);
    }

    CVoxtrelOcxCtrl* m_pControl = nullptr;
};

TEST_F(ReadAloudRealSpeech, ExportWhileReadingEndsTheReadingAndExportsTheLearnersChoice)
{
    const QString text = "The sun is warm. Birds sing in the trees.";
    const struct {
        const char* pszName;
        int nStart, nEnd;
        std::vector<std::string> sentences;
        const char* pszFile;
    } cases[] = {
        {"the learner's selection", 17, 41, {"Birds sing in the trees."}, "out/selection"},
        {"caret at the end: the whole text", 41, 41, {"The sun is warm.", "Birds sing in the trees."}, "out/whole"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.pszName);
        // m_strChosen is the path the save-file dialog answers with. Each case writes its own MP3
        // and lyric file.
        m_strChosen = m_app.Gbk(std::string(test.pszFile) + ".mp3");
        CReadEnglishDlg dlg(QStringToGbk(text), &m_speechCtrl, nullptr);
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        SetCaret(dlg, test.nStart, test.nEnd);
        // The learner's range is kept so the wait can see the reading move the selection away from
        // it.
        const std::pair<int, int> learners = Selection(dlg);
        Press(dlg, CReadEnglishDlg::ID_READ);
        ASSERT_EQ(dlg.GetReadCaption(), "停止");
        // The reading selects the word being spoken.
        ASSERT_TRUE(WaitUntil([&] {
            // A non-empty selection that differs from the learner's means the engine has reported
            // a spoken word.
            const auto selection = Selection(dlg);
            return selection.first < selection.second && selection != learners;
        }, 20000));

        ExportAndStart(dlg);
        EXPECT_EQ(dlg.GetReadCaption(), "朗读");
        EXPECT_FALSE(CSpeechPlayer::Instance().IsBusy()) << "nothing speaks";
        // Sentence lines and blank end-of-sound lines alternate in the lyric, so the even indices
        // hold the sentences.
        const std::vector<LyricTimeLine> lines = ReadLyricTimes(m_app.Gbk(std::string(test.pszFile) + ".lrc"));
        std::vector<std::string> sentences;
        for (std::size_t i = 0; i < lines.size(); i += 2)
            sentences.push_back(lines[i].strText);
        EXPECT_EQ(sentences, test.sentences);
        ASSERT_FALSE(lines.empty());
        DecodedMp3 mp3;
        ASSERT_TRUE(DecodeMp3(ToDiskPath(m_strChosen), mp3));
        // The MP3 lasts one second past the last lyric time, within 0.06 s.
        EXPECT_NEAR(mp3.Seconds(), lines.back().dSeconds + 1.0, 0.06);

        // "朗读" reads again.
        Press(dlg, CReadEnglishDlg::ID_READ);
        // Stop is called at the end so the next case starts with no speech playing.
        EXPECT_EQ(dlg.GetReadCaption(), "停止");
        EXPECT_TRUE(CSpeechPlayer::Instance().IsBusy());
        m_pControl->Stop();
    }
}

// ---- The export ----------------------------------------------------------------------

class ReadExport : public ReadFolderTest {
protected:
    void SetUp() override
    {
        ReadFolderTest::SetUp();
        // The default save path. The lyric is expected next to it with the same stem, as
        // reading.mp3 and reading.lrc.
        m_strChosen = m_app.Gbk("out/reading.mp3");
    }
    void FillJob(ReadExportJob& job, CExportSpeech& speech, const std::string& strMp3)
    {
        job.strTitle = "朗读文本";
        // The work folder for the per-sentence audio. A finished export removes it, as checked
        // after the first export test.
        job.strWorkFolder = m_app.Gbk("Record/SpokenMp3");
        job.strMp3Path = strMp3;
        job.pSpeech = &speech;
        job.strEdition = "Korvane";
        job.strLyricBy = "Korvane";
    }
    void Start(CReadExportMp3Dlg& dlg) { Press(dlg, CReadExportMp3Dlg::ID_START); }
};

TEST_F(ReadExport, TwoSentencesGiveAnMp3AndALyricInStep)
{
    ToneSpeech speech;
    // With these durations the lyric works out as follows. Sentence 1 starts at 0.0 and ends at
    // 0.6. One second of silence follows, so sentence 2 starts at 1.6 and ends at 0.6+1.0+0.9 =
    // 2.5.
    speech.durations = {{"The sun is warm.", 0.6}, {"Birds sing.", 0.9}};
    ReadExportJob job;
    FillJob(job, speech, m_app.Gbk("out/park.mp3"));
    // Voice 1 shows up as the "E1:" prefix in what the tone speech records.
    job.nVoice = 1;
    job.sentences = {{1, "The sun is warm."}, {2, "Birds sing."}};
    // Left over from an export that failed: never part of this one.
    std::filesystem::create_directories(m_app.Path() / "Record/SpokenMp3");
    std::ofstream(m_app.Path() / "Record/SpokenMp3/3.wav") << "old";

    ASSERT_EQ(RunReadMp3Export(job), ExportResult::Done);
    EXPECT_EQ(speech.Spoken(), (std::vector<std::string>{"E1:The sun is warm.", "E1:Birds sing."}));
    const std::string strLyric = ReadFileBytes(m_app.Gbk("out/park.lrc"));
    for (const char* pszTag : {"[ar:Korvane]", "[ti:朗读文本]", "[al:朗读文本]", "[by:Korvane]"})
        EXPECT_NE(strLyric.find(pszTag), std::string::npos) << pszTag;
    // The artist tag must come before the title tag.
    EXPECT_LT(strLyric.find("[ar:"), strLyric.find("[ti:"));
    const std::vector<LyricTimeLine> lines = ReadLyricTimes(m_app.Gbk("out/park.lrc"));
    ASSERT_EQ(lines.size(), 4u);
    const std::pair<double, std::string> expected[] = {
        {0.0, "The sun is warm."}, {0.6, ""}, {1.6, "Birds sing."}, {2.5, ""}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(lines[i].dSeconds, expected[i].first, 0.011) << i;
        EXPECT_EQ(lines[i].strText, expected[i].second) << i;
    }
    // Each sentence, then a second of silence: 3.5 s, every line where its sound starts.
    EXPECT_EQ(ExpectLyricsOnSound(m_app.Gbk("out/park.lrc"), m_app.Gbk("out/park.mp3")), 2u);
    // The whole work folder is gone, including the stale 3.wav placed in it.
    EXPECT_FALSE(FolderExists(job.strWorkFolder));
}

TEST_F(ReadExport, DialogExportsInTheBackgroundAndEndsWithOk)
{
    ToneSpeech speech;
    CReadExportMp3Dlg dlg({{1, "Good morning."}, {2, "How are you?"}}, "朗读文本", nullptr);
    dlg.SetSpeech(&speech);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    EXPECT_EQ(dlg.GetStatusText(), "准备导出...");
    Start(dlg);
    // Start opens exactly one save dialog. It offers the title as the file name, with mp3 as the
    // filter and default extension, and asks before overwriting.
    ASSERT_EQ(m_fileDialogs.size(), 1u);
    EXPECT_EQ(m_fileDialogs[0].strTitle, "导出到文件");
    EXPECT_EQ(m_fileDialogs[0].strFilter, "mp3文件(*.mp3)|*.mp3||");
    EXPECT_EQ(m_fileDialogs[0].strDefExt, "mp3");
    EXPECT_EQ(m_fileDialogs[0].strFileName, "朗读文本");
    EXPECT_TRUE(m_fileDialogs[0].bOverwritePrompt);
    // The export runs in the background. The dialog is polled until the worker is done and the
    // dialog has closed itself with IDOK.
    ASSERT_TRUE(WaitUntil([&] { return !dlg.IsExporting() && !dlg.isVisible(); }, 60000));
    EXPECT_EQ(dlg.GetResult(), IDOK);
    EXPECT_EQ(dlg.GetStatusText(), "导出成功！");
    EXPECT_TRUE(FileExists(m_app.Gbk("out/reading.mp3")));
    EXPECT_TRUE(FileExists(m_app.Gbk("out/reading.lrc")));
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(ReadExport, CancelledFileChoiceLeavesStartDisabled)
{
    // An empty chosen path makes the save dialog answer as cancelled.
    m_strChosen.clear();
    ToneSpeech speech;
    CReadExportMp3Dlg dlg({{1, "Hello."}}, "朗读文本", nullptr);
    dlg.SetSpeech(&speech);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    SaveScreen(dlg, "read-export.png");
    Start(dlg);
    EXPECT_FALSE(dlg.IsExporting());
    EXPECT_TRUE(dlg.FindControl(CReadExportMp3Dlg::ID_START)->m_bDisabled);
    // The disabled start button ignores this press, so no second save dialog is opened.
    Start(dlg);
    EXPECT_EQ(m_fileDialogs.size(), 1u);
    Press(dlg, CSkinDialog::ID_CANCEL);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(ReadExport, CancelWhileRunningStopsAndLeavesNothing)
{
    ToneSpeech speech;
    Gate gate;
    // The worker blocks on the second saved sentence until the gate opens, which leaves the export
    // running at a known point.
    speech.onSave = [&](int nCall) {
        if (nCall == 2)
            gate.Wait();
    };
    CReadExportMp3Dlg dlg({{1, "One."}, {2, "Two."}, {3, "Three."}}, "朗读文本", nullptr);
    dlg.SetSpeech(&speech);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    Start(dlg);
    ASSERT_TRUE(WaitUntil([&] { return gate.Reached(); }, 30000));
    // Cancel while the worker runs does not close the dialog. It shows the stopping status and
    // waits for the worker.
    Press(dlg, CSkinDialog::ID_CANCEL);
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.GetStatusText(), "正在停止导出，请稍等...");
    gate.Open();
    ASSERT_TRUE(WaitUntil([&] { return !dlg.IsExporting() && !dlg.isVisible(); }, 30000));
    EXPECT_NE(dlg.GetResult(), IDOK);
    EXPECT_FALSE(FileExists(m_app.Gbk("out/reading.mp3")));
    EXPECT_FALSE(FileExists(m_app.Gbk("out/reading.lrc")));
    EXPECT_FALSE(FolderExists(dlg.GetWorkFolder()));
    // The third sentence is never spoken once the cancel is seen.
    EXPECT_LT(speech.Spoken().size(), 3u);
}

TEST_F(ReadExport, NoEnglishVoiceExportsNothing)
{
    ToneSpeech speech;
    // The voice is checked before the save dialog. Without an English voice the dialog shows one
    // message box, opens no save dialog and keeps its ready status.
    speech.bEnglish = FALSE;
    CReadExportMp3Dlg dlg({{1, "Hello."}}, "朗读文本", nullptr);
    dlg.SetSpeech(&speech);
    ASSERT_TRUE(dlg.Create());
    Start(dlg);
    EXPECT_FALSE(dlg.IsExporting());
    EXPECT_TRUE(m_fileDialogs.empty());
    EXPECT_EQ(m_boxes.size(), 1u);  // where English voices come from
    EXPECT_EQ(dlg.GetStatusText(), "准备导出...");
    EXPECT_FALSE(FileExists(m_app.Gbk("out/reading.mp3")));
}

TEST_F(ReadExport, UnwritableTargetIsReportedAndTheDialogMayClose)
{
    // The folder "missing" does not exist, so writing the target fails.
    m_strChosen = m_app.Gbk("missing/reading.mp3");
    ToneSpeech speech;
    CReadExportMp3Dlg dlg({{1, "Hello."}}, "朗读文本", nullptr);
    dlg.SetSpeech(&speech);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    Start(dlg);
    ASSERT_TRUE(WaitUntil([&] { return !dlg.IsExporting() && !m_boxes.empty(); }, 60000));
    ASSERT_EQ(m_boxes.size(), 1u);
    // rfind with position 0 tests whether the message begins with the text, so detail may follow
    // it.
    EXPECT_EQ(m_boxes[0].rfind("创建音频失败!", 0), 0u) << m_boxes[0];
    EXPECT_EQ(dlg.GetStatusText(), "导出失败！");
    // After a failure the dialog stays open until the learner closes it.
    EXPECT_TRUE(dlg.isVisible());
    Press(dlg, CSkinDialog::ID_CANCEL);
    EXPECT_FALSE(dlg.isVisible());
}

// The encoder fails on the first block of samples: the learner is told that the audio
// could not be made (not that the file could not be written), and no MP3 is left.
TEST_F(ReadExport, EncoderFailureIsReportedAndLeavesNoMp3)
{
    ScopedFailingEncoder encoder(m_app.Path(), "encode");
    ToneSpeech speech;
    CReadExportMp3Dlg dlg({{1, "Hello."}}, "朗读文本", nullptr);
    dlg.SetSpeech(&speech);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    Start(dlg);
    ASSERT_TRUE(WaitUntil([&] { return !dlg.IsExporting() && !m_boxes.empty(); }, 60000));
    // Here the box holds exactly this text with nothing appended.
    EXPECT_EQ(m_boxes, std::vector<std::string>{"创建音频失败!"});
    EXPECT_EQ(dlg.GetStatusText(), "导出失败！");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(FileExists(m_app.Gbk("out/reading.mp3")));
    EXPECT_FALSE(FileExists(m_app.Gbk("out/reading.lrc")));
}

TEST_F(ReadExport, RealSpeechDecodesToTheLyricLength)
{
    CVoxtrelOcxCtrl control(m_app.Gbk(), nullptr);
    control.Init();
    if (!control.HasEnglishVoice())
        GTEST_SKIP() << "no speech engine";
    VoxtrelControlSpeech speech(control);
    ReadExportJob job;
    FillJob(job, speech, m_app.Gbk("out/real.mp3"));
    // SplitSentences must give two sentences, cut after the "." and the "!".
    job.sentences = SplitSentences("Children play on the grass. The sun is warm!");
    ASSERT_EQ(job.sentences.size(), 2u);
    ASSERT_EQ(RunReadMp3Export(job), ExportResult::Done);
    const std::vector<LyricTimeLine> lines = ReadLyricTimes(m_app.Gbk("out/real.lrc"));
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].strText, "Children play on the grass.");
    EXPECT_EQ(lines[2].strText, "The sun is warm!");
    EXPECT_GT(lines[1].dSeconds, 0.5);  // something was said
    // The second sentence starts one second of silence after the first one ends.
    EXPECT_NEAR(lines[2].dSeconds, lines[1].dSeconds + 1.0, 0.011);
    // A voice starts a little after its file does, so only the length is held to the lyric.
    DecodedMp3 mp3;
    ASSERT_TRUE(DecodeMp3(ToDiskPath(m_app.Gbk("out/real.mp3")), mp3));
    EXPECT_NEAR(mp3.Seconds(), lines.back().dSeconds + 1.0, 0.06);
}

}  // namespace
