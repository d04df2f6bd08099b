// The speech control on a real synthesiser: speaking with events, interruption,
// WAV files and durations, voice choice and fallbacks, recordings, bad input.

#include "voxtrelfixture.h"

#include "common/audio/wavejoin.h"
#include "common/system/filehelpers.h"
#include "controls/voxtrel/scrambledwordname.h"
#include "controls/voxtrel/voicetokens.h"
#include "platform/fileio.h"
#include "support/filesizelimit.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QWidget>

#include <cstring>
#include <filesystem>

namespace {

// Copies 4 raw bytes in host order; this matches the little-endian WAV fields on little-endian
// hosts. The caller must keep at + 4 within bytes, which the size checks before each use ensure.
std::uint32_t U32At(const std::string& bytes, std::size_t at)
{
    std::uint32_t v = 0;
    std::memcpy(&v, bytes.data() + at, 4);
    return v;
}

std::uint16_t U16At(const std::string& bytes, std::size_t at)
{
    std::uint16_t v = 0;
    std::memcpy(&v, bytes.data() + at, 2);
    return v;
}

// ---- Speaking out loud ---------------------------------------------------------------

using VoxtrelSpeak = VoxtrelFixture;

TEST_F(VoxtrelSpeak, HelloWorldReportsItsWordsInOrderThenEnds)
{
    MakeControl();
    // The flags mark markup text, wait for the end, and interrupt current speech; here it is
    // plain, asynchronous and interrupting.
    ASSERT_TRUE(m_pControl->Speak("hello world", false, false, true));
    // Event 1 starts a text, 2 ends it, and 5 reports a word with its start and end offsets. For
    // "hello world" the words are characters 0 to 5 and 6 to 11.
    ASSERT_TRUE(m_pSink->WaitFor(2));
    const auto& events = m_pSink->events;
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().nId, 1);
    EXPECT_EQ(events.back().nId, 2);
    EXPECT_EQ(m_pSink->Words(), (std::vector<DrainedEvent>{{5, 0, 5}, {5, 6, 11}}));
    // Exactly one end event arrives for one text.
    EXPECT_EQ(m_pSink->Count(2), 1);
}

// The private folder is shared by every Korvane program of the user: measuring leaves
// another program's file alone and leaves no file of its own behind.
TEST_F(VoxtrelSpeak, MeasuringKeepsToAFileOfItsOwn)
{
    MakeControl();
    const std::string strFolder = GetTempFolder();
    ASSERT_FALSE(strFolder.empty());
    const std::filesystem::path folder = ToDiskPath(strFolder);
    const std::filesystem::path other = folder / "speech-other-program.wav";
    ASSERT_TRUE(WriteFileAtomic(FromDiskPath(other.string()), "RIFF"));
    // Counts the folder's entries before measuring, so any file the measurement leaves behind
    // would change the count.
    const auto before = std::distance(std::filesystem::directory_iterator(folder), {});

    EXPECT_GT(m_pControl->GetDuration("hello world"), 0.3);
    EXPECT_TRUE(std::filesystem::exists(other));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), before);
    std::filesystem::remove(other);
}

TEST_F(VoxtrelSpeak, TakesAboutAsLongAsTheSpeechLasts)
{
    MakeControl();
    const double dSeconds = m_pControl->GetDuration("hello world");
    ASSERT_GT(dSeconds, 0.3);
    QElapsedTimer timer;
    timer.start();
    ASSERT_TRUE(m_pControl->Speak("hello world", false, false, true));
    ASSERT_TRUE(m_pSink->WaitFor(2));
    // The end comes when the last sample would have been heard, not at once (the
    // measured file also holds a closing pause that speaking leaves out).
    EXPECT_GT(timer.elapsed(), dSeconds * 1000 * 0.6);
}

TEST_F(VoxtrelSpeak, WordRangesCountInTheCallersText)
{
    MakeControl();
    // The tags and "sth." are changed before speaking; ranges still point at the words passed.
    ASSERT_TRUE(m_pControl->Speak("<b>Take</b> sth. home", false, false, true));
    ASSERT_TRUE(m_pSink->WaitFor(2));
    const auto words = m_pSink->Words();
    ASSERT_FALSE(words.empty());
    EXPECT_EQ(words.front(), (DrainedEvent{5, 3, 7}));
    EXPECT_EQ(words.back(), (DrainedEvent{5, 17, 21}));
}

TEST_F(VoxtrelSpeak, InterruptingCutsTheFirstTextShort)
{
    MakeControl();
    ASSERT_TRUE(m_pControl->Speak("one two three four five six seven eight nine ten eleven twelve", false, false, true));
    // Waits for word events so the long text is surely being spoken before it is interrupted.
    ASSERT_TRUE(m_pSink->WaitFor(5));
    m_pSink->events.clear();
    // The fourth flag interrupts, so the long text never reports its own end.
    ASSERT_TRUE(m_pControl->Speak("hello", false, false, true));
    ASSERT_TRUE(m_pSink->WaitFor(2));
    WaitQuiet();
    EXPECT_EQ(m_pSink->Count(2), 1);
    for (const DrainedEvent& word : m_pSink->Words())
        EXPECT_EQ(word, (DrainedEvent{5, 0, 5}));
}

TEST_F(VoxtrelSpeak, TwoTextsInARowWithoutBreakBothEnd)
{
    MakeControl();
    ASSERT_TRUE(m_pControl->Speak("first", false, false, false));
    ASSERT_TRUE(m_pControl->Speak("second", false, false, false));
    // Waits for two end events. Neither call interrupts, so the second text queues behind the
    // first.
    ASSERT_TRUE(m_pSink->WaitFor(2, 2));
    // Each text's offsets start from 0 within that text: "first" is 0 to 5 and "second" is 0 to 6.
    EXPECT_EQ(m_pSink->Words(), (std::vector<DrainedEvent>{{5, 0, 5}, {5, 0, 6}}));
}

TEST_F(VoxtrelSpeak, StopEndsSpeakingWithoutAnEndEvent)
{
    MakeControl();
    ASSERT_TRUE(m_pControl->Speak("one two three four five six seven eight nine ten", false, false, true));
    // The start event shows speech is under way, so Stop has something to stop and returns true.
    ASSERT_TRUE(m_pSink->WaitFor(1));
    EXPECT_TRUE(m_pControl->Stop());
    WaitQuiet();
    EXPECT_EQ(m_pSink->Count(2), 0);
}

TEST_F(VoxtrelSpeak, SynchronousSpeakingReturnsAfterTheEnd)
{
    MakeControl();
    // The third flag makes the call wait until the speech has ended before it returns.
    ASSERT_TRUE(m_pControl->Speak("yes", false, true, true));
    // Its end event is already waiting for the page.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pSink->Count(2), 1);
}

TEST_F(VoxtrelSpeak, SpeechMarkupIsReadNotSpoken)
{
    MakeControl();
    const double dPlain = m_pControl->GetDuration("hello");
    // The second flag reads the text as markup. The bookmark raises one event 4, and only "hello"
    // is reported as a word.
    ASSERT_TRUE(m_pControl->Speak("hello<silence msec=\"800\"/><bookmark mark=\"m\"/>", true, false, true));
    ASSERT_TRUE(m_pSink->WaitFor(2));
    EXPECT_EQ(m_pSink->Count(4), 1);
    EXPECT_EQ(m_pSink->Words(), (std::vector<DrainedEvent>{{5, 0, 5}}));
    // The pause lengthens the speech instead of being read out, which would take seconds.
    const std::string strFile = m_app.Gbk("xml.wav");
    ASSERT_TRUE(m_pControl->SaveAsWav("hello<silence msec=\"800\"/>", strFile, true));
    // The 800-millisecond silence must add between 0.3 and 1.2 seconds over plain "hello".
    EXPECT_GT(GetWaveDuration(strFile) - dPlain, 0.3);
    EXPECT_LT(GetWaveDuration(strFile) - dPlain, 1.2);
}

// ---- WAV files and durations ------------------------------------------------------------

using VoxtrelWave = VoxtrelFixture;

TEST_F(VoxtrelWave, SavesPcm22050MonoWithAnEighteenByteFormat)
{
    MakeControl();
    const std::string strFile = m_app.Gbk("hello.wav");
    ASSERT_TRUE(m_pControl->SaveAsWav("hello", strFile, false));
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(strFile, bytes));
    // Over 46 bytes guarantees the header is whole and at least one data byte follows.
    ASSERT_GT(bytes.size(), 46u);
    EXPECT_EQ(bytes.substr(0, 4), "RIFF");
    EXPECT_EQ(U32At(bytes, 4), bytes.size() - 8);
    EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
    // A format chunk of 18 bytes carries 2 extra bytes after the standard 16. That puts "data" at
    // 38 instead of 36, its size at 42, and the samples from 46.
    EXPECT_EQ(U32At(bytes, 16), 18u);
    EXPECT_EQ(U16At(bytes, 20), 1);       // PCM
    EXPECT_EQ(U16At(bytes, 22), 1);       // mono
    EXPECT_EQ(U32At(bytes, 24), 22050u);
    // Byte rate 44100 = 22050 samples a second × 2 bytes per 16-bit mono sample, which is also the
    // block align of 2 below.
    EXPECT_EQ(U32At(bytes, 28), 44100u);
    EXPECT_EQ(U16At(bytes, 32), 2);
    EXPECT_EQ(U16At(bytes, 34), 16);
    EXPECT_EQ(bytes.substr(38, 4), "data");
    EXPECT_EQ(U32At(bytes, 42), bytes.size() - 46);
}

TEST_F(VoxtrelWave, LastsAsLongAsTheSynthesisersOwnOutput)
{
    MakeControl();
    const char* pText = "The quick brown fox jumps over the lazy dog";
    const std::string strOurs = m_app.Gbk("ours.wav");
    ASSERT_TRUE(m_pControl->SaveAsWav(pText, strOurs, false));
    const std::string strTheirs = m_app.Gbk("theirs.wav");
    // The espeak-ng voice name follows whether installed voice tokens are found, so the reference
    // uses the same voice family as the control.
    const std::string strVoice = InstalledVoiceTokens().empty() ? "en-us" : "gmw/en-US";
    // espeak-ng with -w writes its own output to a file, giving a reference length that does not
    // depend on the control.
    ASSERT_EQ(QProcess::execute(QStringLiteral("espeak-ng"),
                                {QStringLiteral("-v"), QString::fromStdString(strVoice), QStringLiteral("-w"),
                                 QString::fromStdString(ToDiskPath(strTheirs).string()), QString::fromLatin1(pText)}),
              0);
    const double dTheirs = GetWaveDuration(strTheirs);
    ASSERT_GT(dTheirs, 1.0);
    // The saved file and the measured duration must both be within 10% of the reference.
    EXPECT_NEAR(GetWaveDuration(strOurs), dTheirs, dTheirs * 0.1);
    EXPECT_NEAR(m_pControl->GetDuration(pText), dTheirs, dTheirs * 0.1);
}

TEST_F(VoxtrelWave, AFileThatCannotBeWrittenFails)
{
    MakeControl();
    EXPECT_FALSE(m_pControl->SaveAsWav("hello", m_app.Gbk("no/such/folder/x.wav"), false));
    // A 300-character file name is longer than the usual 255-byte name limit of common
    // filesystems, so creating it fails.
    EXPECT_FALSE(m_pControl->SaveAsWav("hello", m_app.Gbk(std::string(300, 'n') + ".wav"), false));
    EXPECT_FALSE(FileExists(m_app.Gbk("no/such/folder/x.wav")));
}

// A full disk or a file-size limit: the control reports the failure, and what it
// leaves behind never passes for a whole recording (its header does not match its size).
TEST_F(VoxtrelWave, AFailedWriteOrCloseFailsAndLeavesNoCompleteFile)
{
    MakeControl();
    const char* pText = "The quick brown fox jumps over the lazy dog";  // well over 16 KB of samples
    // Every write to /dev/full fails with no space left, so the save must report failure.
    EXPECT_FALSE(m_pControl->SaveAsWav(pText, "/dev/full", false)) << "full device";

    const std::string strFile = m_app.Gbk("limited.wav");
    bool bSaved = true;
    {
        // The size limit holds only inside these braces; the last save below runs without it.
        ScopedFileSizeLimit limit(16 * 1024);
        bSaved = m_pControl->SaveAsWav(pText, strFile, false);
    }
    EXPECT_FALSE(bSaved) << "file-size limit";
    std::string bytes;
    // A failed save may leave no file or a partial one, so a file is checked only when it can be
    // read.
    if (FileExists(strFile) && ReadWholeFile(strFile, bytes)) {
        EXPECT_LE(bytes.size(), 16u * 1024u);
        const bool bClaimsComplete =
            bytes.size() >= 46 && U32At(bytes, 4) == bytes.size() - 8 && U32At(bytes, 42) == bytes.size() - 46;
        EXPECT_FALSE(bClaimsComplete) << bytes.size() << " bytes";
    }
    // The limit gone, the same file is written whole.
    EXPECT_TRUE(m_pControl->SaveAsWav(pText, strFile, false));
}

TEST_F(VoxtrelWave, EachDurationMeasuresItsOwnText)
{
    MakeControl();
    const double dShort = m_pControl->GetDuration("go");
    const double dLong = m_pControl->GetDuration("go to the station and wait for the train");
    EXPECT_GT(dShort, 0.1);
    EXPECT_GT(dLong, dShort * 3);
    // A voice that cannot speak gives 0, not the length of the text before.
    m_pControl->SetVoice("No Such Voice");
    // A failed measurement gives 0 and does not reuse the length measured just before.
    EXPECT_EQ(m_pControl->GetDuration("go"), 0.0);
}

TEST_F(VoxtrelWave, APageMayWriteOnlyIntoTheProgramsFolders)
{
    // The HTML host keeps a page's controls in a holder that never shows on screen.
    QWidget holder;
    holder.setAttribute(Qt::WA_DontShowOnScreen);
    // Built directly with the program folder and the hidden holder, the way a page's control is
    // made. It needs Init and a chosen voice before it can save.
    CVoxtrelOcxCtrl control(m_app.Gbk(), &holder);
    control.Init();
    control.SetEnglishMaleVoice();
    TempFolder elsewhere;
    EXPECT_FALSE(control.SaveAsWav("hello", elsewhere.Gbk("out.wav"), false));
    // "../" climbs out of the program folder, so this path is refused like any outside folder.
    EXPECT_FALSE(control.SaveAsWav("hello", m_app.Gbk("../escape.wav"), false));
    EXPECT_FALSE(FileExists(elsewhere.Gbk("out.wav")));
    EXPECT_TRUE(control.SaveAsWav("hello", m_app.Gbk("in.wav"), false));
    // The program's own windows are not held to that.
    MakeControl();
    // The fixture's control belongs to the program's own windows and may write into the outside
    // folder.
    EXPECT_TRUE(m_pControl->SaveAsWav("hello", elsewhere.Gbk("out.wav"), false));
}

// ---- Voices and their fallbacks -------------------------------------------------------------

using VoxtrelVoices = VoxtrelFixture;

TEST_F(VoxtrelVoices, DefaultsAreTheInstalledVoices)
{
    MakeControl();
    EXPECT_TRUE(m_pControl->HasEnglishMaleVoice());
    EXPECT_TRUE(m_pControl->HasEnglishFemaleVoice());
    EXPECT_TRUE(m_pControl->HasChineseMaleVoice());
    EXPECT_TRUE(m_pControl->HasChineseFemaleVoice());
    EXPECT_EQ(m_pControl->GetCurrentVoice(), "English (America) Male");
    // English voice 1 is the female voice and 0 the male voice.
    m_pControl->SetEnglishVoice(1);
    EXPECT_EQ(m_pControl->GetCurrentVoice(), "English (America) Female");
    m_pControl->SetChineseVoice(0);
    // Choosing a Chinese voice makes the voice type 1.
    EXPECT_EQ(m_pControl->GetVoiceType(), 1);
}

TEST_F(VoxtrelVoices, UnknownEnglishNamesFallBackToThePronunciationsMainVoice)
{
    // Write stores each value in the Speech section of the fixture's settings file, which
    // MakeControl then reads. None of these names is an installed voice.
    Write("EnglishMale", "VW Paul");
    Write("EnglishFemale", "IVONA 2 Amy");
    Write("ChineseMale", "VW Liang");
    Write("EnglishVoiceType", "2");
    MakeControl();
    // With English voice type 2, the unknown male name falls back to the Great Britain male voice.
    EXPECT_EQ(m_pControl->GetCurrentVoice(), "English (Great Britain) Male");
    m_pControl->SetEnglishFemaleVoice();
    EXPECT_EQ(m_pControl->GetCurrentVoice(), "English (Great Britain) Female");
    // Chinese has no fallback; asking for it still reports Chinese.
    EXPECT_FALSE(m_pControl->HasChineseMaleVoice());
    EXPECT_TRUE(m_pControl->HasChineseVoice());
    m_pControl->SetChineseMaleVoice();
    // No Chinese male voice exists, so the current voice is the empty name while the type still
    // says Chinese.
    EXPECT_EQ(m_pControl->GetCurrentVoice(), "");
    EXPECT_EQ(m_pControl->GetVoiceType(), 1);
    // The settings keep what the learner wrote.
    EXPECT_EQ(GetPrivateProfileString("Speech", "EnglishMale", "", Ini()), "VW Paul");
}

TEST_F(VoxtrelVoices, AMissingEnglishVoiceIsStandedInByTheOther)
{
    Write("EnglishMale", "");
    Write("EnglishFemale", "English (America) Female");
    Write("EnglishVoiceType", "0");
    MakeControl(false);
    // After MakeControl(false) the test calls Init itself, so the settings above are read with no
    // voice chosen afterwards.
    m_pControl->Init();
    // The empty name is tried as the main voice first: both roles are filled.
    EXPECT_TRUE(m_pControl->HasEnglishMaleVoice());
    m_pControl->SetEnglishVoice(0);
    EXPECT_EQ(m_pControl->GetCurrentVoice(), "English (America) Male");
}

TEST_F(VoxtrelVoices, NothingIsReportedBeforeAVoiceIsChosen)
{
    MakeControl(false);
    m_pControl->Init();
    // No voice is chosen yet, so no window can be registered for notifications and each query
    // below fails or gives 0.
    EXPECT_FALSE(m_pControl->SetNotifyWindowMessage(m_pSink->GetSafeHwnd()));
    EXPECT_FALSE(m_pControl->GetEvent());
    EXPECT_EQ(m_pControl->GetEventValue(), 0);
    EXPECT_FALSE(m_pControl->Stop());
    EXPECT_FALSE(m_pControl->GetStatus());
    EXPECT_EQ(m_pControl->GetAudioVolume(), 0);
    m_pControl->SetAudioVolume(-500);
    // Setting the volume without a voice is ignored; it stays 0.
    EXPECT_EQ(m_pControl->GetAudioVolume(), 0);
    // With no voice every text goes to the ready-made files, and there are none here.
    EXPECT_FALSE(m_pControl->Speak("hello", false, false, true));
    EXPECT_EQ(m_pControl->GetDuration("hello"), 0.0);
    // The save reports success but writes no file, since there is neither a voice nor a ready-made
    // file for "hello".
    EXPECT_TRUE(m_pControl->SaveAsWav("hello", m_app.Gbk("none.wav"), false));
    EXPECT_FALSE(FileExists(m_app.Gbk("none.wav")));
}

// ---- Ready-made files and recordings ----------------------------------------------------------

using VoxtrelRecordings = VoxtrelFixture;

TEST_F(VoxtrelRecordings, WordCacheIsUsedWithoutAVoiceAndCannotLeaveItsFolder)
{
    MakeControl();
    ASSERT_TRUE(CreateFolders(m_app.Gbk("Word/Speech")));
    // The cache file is named after its text. A second copy one folder higher gives "../secret"
    // something to reach.
    ASSERT_TRUE(m_pControl->SaveAsWav("apple", m_app.Gbk("Word/Speech/apple.wav"), false));
    ASSERT_TRUE(m_pControl->SaveAsWav("apple", m_app.Gbk("Word/secret.wav"), false));
    const double dApple = GetWaveDuration(m_app.Gbk("Word/Speech/apple.wav"));
    // The empty name leaves the control with no voice, so "apple" can only come from the cache.
    m_pControl->SetVoice("");
    EXPECT_TRUE(m_pControl->Speak("apple", false, false, true));
    // The same duration as the cache file proves that file was used.
    EXPECT_DOUBLE_EQ(m_pControl->GetDuration("apple"), dApple);
    // "../secret" would lead out of the cache folder, so it finds nothing and measures 0.
    EXPECT_EQ(m_pControl->GetDuration("../secret"), 0.0);
    // A ".." passed to SetSpokenInfo likewise keeps Speak2 from finding a file.
    m_pControl->SetSpokenInfo("..", "x", 1);
    EXPECT_FALSE(m_pControl->Speak2("x", false, false, true));
}

TEST_F(VoxtrelRecordings, ARecordingIsPlayedInsteadOfSynthesis)
{
    MakeControl();
    const std::string strFolder = m_app.Gbk("Word/Speech/us/a") + "/";
    ASSERT_TRUE(CreateFolders(strFolder));
    // Recordings sit in a folder named after the word's first letter, under a name from
    // ScrambledWordName with kRecordingNameKey and the .wsf extension.
    const std::string strRecording = strFolder + ScrambledWordName("apple", kRecordingNameKey) + ".wsf";
    // The recording holds a longer phrase, so its length differs from synthesised "apple"; a
    // matching duration shows the recording was chosen.
    ASSERT_TRUE(m_pControl->SaveAsWav("apple pie and more", strRecording, false));
    const double dRecording = GetWaveDuration(strRecording);

    EXPECT_TRUE(m_pControl->Speak("apple", false, false, true));
    WaitQuiet();
    // A recording is played without any speech events.
    EXPECT_TRUE(m_pSink->events.empty());
    EXPECT_DOUBLE_EQ(m_pControl->GetDuration("apple"), dRecording);
    // Another text is measured for itself.
    EXPECT_LT(m_pControl->GetDuration("an"), dRecording);
    // Speech markup never looks for a recording.
    EXPECT_TRUE(m_pControl->Speak("apple", true, false, true));
    // Markup goes to the synthesiser, which reports an end event.
    EXPECT_TRUE(m_pSink->WaitFor(2));
}

TEST_F(VoxtrelRecordings, BritishSettingUsesTheBritishFolder)
{
    Write("EnglishVoiceType", "2");
    Write("UKRealSpeechFolder", m_app.Gbk("uk"));
    MakeControl();
    const std::string strPath = m_pControl->RecordingPath("apple");
    // The path is the British folder, then the first letter, then the scrambled name with .wsf.
    EXPECT_EQ(strPath, m_app.Gbk("uk") + "/a/" + ScrambledWordName("apple", kRecordingNameKey) + ".wsf");
    // A name starting with "/" and an empty name both give no path.
    EXPECT_EQ(m_pControl->RecordingPath("/etc"), "");
    EXPECT_EQ(m_pControl->RecordingPath(""), "");
}

// ---- Bad input ------------------------------------------------------------------------------------

struct BadInput {
    const char* name;
    std::string text;
    bool bXml;
};

// Lets gtest show each case by its name instead of dumping its text.
void PrintTo(const BadInput& c, std::ostream* os)
{
    *os << c.name;
}

class VoxtrelBadInput : public VoxtrelFixture, public ::testing::WithParamInterface<BadInput> {};

TEST_P(VoxtrelBadInput, SpeaksMeasuresAndStopsWithoutHanging)
{
    MakeControl();
    const BadInput& c = GetParam();
    EXPECT_TRUE(m_pControl->Speak(c.text, c.bXml, false, true));
    // Even an empty text raises a start event, so every case can be stopped once it has begun.
    ASSERT_TRUE(m_pSink->WaitFor(1));
    EXPECT_TRUE(m_pControl->Stop());
    WaitQuiet();
    // The 100 000-character case is only spoken and stopped; the other cases are also saved and
    // measured.
    if (c.text.size() < 10000) {
        EXPECT_TRUE(m_pControl->SaveAsWav(c.text, m_app.Gbk("bad.wav"), c.bXml));
        EXPECT_GE(m_pControl->GetDuration(c.text), 0.0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, VoxtrelBadInput,
    ::testing::Values(BadInput{"empty", "", false},
                      BadInput{"empty_xml", "", true},
                      BadInput{"hundred_thousand_characters", std::string(100000, 'a') + " end", false},
                      BadInput{"markup_characters", "<<<>>>&&&;;;\"\"''</></><?xml?><!---->", false},
                      BadInput{"markup_characters_as_xml", "<<<>>>&&&;;;\"\"''</></><?xml?><!---->", true},
                      BadInput{"lone_lead_bytes", std::string("a") + char(0x81) + " b" + char(0xFE), false},
                      BadInput{"unclosed_tag_xml", "<rate speed=\"5\">fast and never closed", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(VoxtrelBadInput, AnUnknownVoiceNameFailsEveryCall)
{
    MakeControl();
    // An unknown name leaves the control with no usable voice, and each call below fails or gives
    // 0.
    m_pControl->SetVoice("No Such Voice");
    EXPECT_FALSE(m_pControl->Speak("hello", false, false, true));
    EXPECT_FALSE(m_pControl->SaveAsWav("hello", m_app.Gbk("x.wav"), false));
    EXPECT_FALSE(m_pControl->Stop());
    EXPECT_FALSE(m_pControl->GetEvent());
    EXPECT_EQ(m_pControl->GetVoiceType(), 0);
}

TEST_F(VoxtrelBadInput, AMissingRecordingFolderFallsBackToTheVoice)
{
    // The configured recording folder does not exist, so "apple" is synthesised and ends with
    // event 2.
    Write("USRealSpeechFolder", m_app.Gbk("missing/folder"));
    MakeControl();
    EXPECT_TRUE(m_pControl->Speak("apple", false, false, true));
    EXPECT_TRUE(m_pSink->WaitFor(2));
}

}  // namespace
