#include "platform/soundrecorder.h"

#include "support/soundserver.h"
#include "support/tempfolder.h"
#include "support/tone.h"
#include "support/wait.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

constexpr int kToneAmplitude = 12000;

// How many streams record from the server now, as the server itself lists them.
int RecordingStreams()
{
    QProcess pactl;
    pactl.start("pactl", {"list", "short", "source-outputs"});
    if (!pactl.waitForFinished(10000) || pactl.exitCode() != 0)
        return -1;
    return static_cast<int>(pactl.readAllStandardOutput().count('\n'));
}

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

struct ToneCase {
    const char* name;
    double dHz;
    double dOtherHz;  // a frequency the recording must not hold
};

void PrintTo(const ToneCase& row, std::ostream* os)
{
    *os << row.name;
}

class SoundRecorderToneTest : public ::testing::TestWithParam<ToneCase> {};

// Two seconds recorded from a source that plays the fixture hold the fixture's tone
// at about its level, and not the other row's tone: the samples are the fixture's,
// not silence or noise.
TEST_P(SoundRecorderToneTest, RecordsTwoSecondsOfTheSourceIntoAWaveFile)
{
    const ToneCase& row = GetParam();
    TempFolder folder;
    const std::string fixture = folder.Gbk("fixture.wav");
    ASSERT_TRUE(WriteToneWave(fixture, row.dHz, 1000, 16000, kToneAmplitude));
    TestSoundServer server;
    ASSERT_TRUE(server.Start(folder.Path() / "fixture.wav")) << server.Error();

    CSoundRecorder recorder;
    ASSERT_TRUE(recorder.Open()) << recorder.GetLastError();
    ASSERT_TRUE(recorder.Record()) << recorder.GetLastError();
    ASSERT_TRUE(WaitUntil([&] { return recorder.GetRecordedMilliseconds() >= 2000; }));
    recorder.Stop();
    const std::string record = folder.Gbk("Record.wav");
    ASSERT_TRUE(recorder.Save(record)) << recorder.GetLastError();
    recorder.Close();

    int nRate = 0;
    const std::vector<std::int16_t> samples = ReadMonoWave(record, &nRate);
    EXPECT_EQ(nRate, 16000);
    ASSERT_GE(samples.size(), 32000u);
    // The last second: the source may start with a short gap before the first samples.
    const std::vector<std::int16_t> tail(samples.end() - 16000, samples.end());
    EXPECT_GT(ToneAmplitude(tail, nRate, row.dHz), kToneAmplitude * 0.7);
    EXPECT_LT(ToneAmplitude(tail, nRate, row.dOtherHz), kToneAmplitude * 0.05);
}

INSTANTIATE_TEST_SUITE_P(Tones, SoundRecorderToneTest,
                         ::testing::Values(ToneCase{"A440", 440, 1250}, ToneCase{"Tone1250", 1250, 440}),
                         [](const auto& info) { return std::string(info.param.name); });

// The input is held while recording and released at Stop, at Close and with the
// recorder itself, so a page that is left or closed frees the microphone.
TEST(SoundRecorderTest, HoldsTheInputOnlyWhileRecording)
{
    TempFolder folder;
    ASSERT_TRUE(WriteToneWave(folder.Gbk("fixture.wav"), 440, 500));
    TestSoundServer server;
    ASSERT_TRUE(server.Start(folder.Path() / "fixture.wav")) << server.Error();

    auto recorder = std::make_unique<CSoundRecorder>();
    ASSERT_TRUE(recorder->Open());
    EXPECT_EQ(RecordingStreams(), 0) << "opening alone takes no input";
    ASSERT_TRUE(recorder->Record());
    EXPECT_TRUE(WaitUntil([] { return RecordingStreams() == 1; }));
    recorder->Stop();
    EXPECT_TRUE(WaitUntil([] { return RecordingStreams() == 0; }));

    ASSERT_TRUE(recorder->Record());
    EXPECT_TRUE(WaitUntil([] { return RecordingStreams() == 1; }));
    recorder->Close();
    EXPECT_TRUE(WaitUntil([] { return RecordingStreams() == 0; }));

    ASSERT_TRUE(recorder->Open());
    ASSERT_TRUE(recorder->Record());
    EXPECT_TRUE(WaitUntil([] { return RecordingStreams() == 1; }));
    recorder.reset();
    EXPECT_TRUE(WaitUntil([] { return RecordingStreams() == 0; }));
}

// A new Record starts a new recording: nothing of the one before is saved.
TEST(SoundRecorderTest, RecordDropsTheEarlierRecording)
{
    TempFolder folder;
    ASSERT_TRUE(WriteToneWave(folder.Gbk("fixture.wav"), 440, 500));
    TestSoundServer server;
    ASSERT_TRUE(server.Start(folder.Path() / "fixture.wav")) << server.Error();
    CSoundRecorder recorder;
    ASSERT_TRUE(recorder.Open());
    ASSERT_TRUE(recorder.Record());
    ASSERT_TRUE(WaitUntil([&] { return recorder.GetRecordedMilliseconds() >= 600; }));
    recorder.Stop();
    ASSERT_TRUE(recorder.Record());
    EXPECT_LT(recorder.GetRecordedMilliseconds(), 600);
}

// Without any sound server there is no input: a clear message and false at once.
TEST(SoundRecorderTest, WithoutASoundServerReportsNoDevice)
{
    TempFolder folder;
    ScopedEnv server("PULSE_SERVER", "unix:" + (folder.Path() / "no-server").string());
    CSoundRecorder recorder;
    EXPECT_FALSE(recorder.Open());
    EXPECT_EQ(recorder.GetLastError(), CSoundRecorder::kNoDeviceMessage);
    EXPECT_FALSE(recorder.Record());
    EXPECT_EQ(recorder.GetLastError(), CSoundRecorder::kNotOpenMessage);
    EXPECT_FALSE(recorder.IsRecording());
}

// A save that cannot be made says so and leaves an earlier recording whole.
TEST(SoundRecorderTest, FailedSaveKeepsTheEarlierFile)
{
    TempFolder folder;
    ASSERT_TRUE(WriteToneWave(folder.Gbk("fixture.wav"), 440, 500));
    TestSoundServer server;
    ASSERT_TRUE(server.Start(folder.Path() / "fixture.wav")) << server.Error();
    const std::string record = folder.Gbk("Record.wav");
    ASSERT_TRUE(WriteToneWave(record, 300, 100));
    const std::string before = ReadBytes(folder.Path() / "Record.wav");

    CSoundRecorder recorder;
    ASSERT_TRUE(recorder.Open());
    EXPECT_FALSE(recorder.Save(record));
    EXPECT_EQ(recorder.GetLastError(), CSoundRecorder::kNothingRecordedMessage);

    ASSERT_TRUE(recorder.Record());
    ASSERT_TRUE(WaitUntil([&] { return recorder.GetRecordedMilliseconds() >= 200; }));
    recorder.Stop();
    EXPECT_FALSE(recorder.Save(folder.Gbk("missing/Record.wav")));
    EXPECT_EQ(recorder.GetLastError(), CSoundRecorder::kCannotSaveMessage);
    EXPECT_EQ(ReadBytes(folder.Path() / "Record.wav"), before);
}

}  // namespace
