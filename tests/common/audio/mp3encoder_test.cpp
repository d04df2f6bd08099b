/*
 * Tests EncodeSondrel and CMp3Encoder on WAV files built byte by byte in a temporary folder. A
 * good input must decode, through the test's mp3 decoder, to the export's fixed stream settings,
 * while a failure must return -1, leave no output file and raise at most one error box, which the
 * fixture records instead of showing. The library tests check that a copy in the application's DLL
 * folder is loaded before the system's, and that a box raised on a worker thread appears only when
 * the interface thread runs its event queue.
 */
#include "common/audio/mp3encoder.h"

#include "common/audio/wavebytes.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "support/mp3decode.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cmath>
#include <numbers>
#include <thread>

using namespace wavebytes;

namespace {

// A tone of `dSeconds` at `nRate` Hz, the same in every channel.
std::string Tone(unsigned nRate, unsigned nChannels, double dSeconds)
{
    std::vector<std::int16_t> samples;
    // nFrames is truncated, and each frame repeats the sample nChannels times, so 2.0 s of stereo
    // at 44100 Hz is 88200 frames and 176400 samples.
    const int nFrames = int(nRate * dSeconds);
    for (int i = 0; i < nFrames; ++i) {
        // Amplitude 8000 keeps the 440 Hz sine well inside 16-bit range; its RMS, 8000/√2 ≈ 5657,
        // is what the first test expects back.
        const auto v = std::int16_t(8000 * std::sin(2 * std::numbers::pi * 440 * i / nRate));
        samples.insert(samples.end(), nChannels, v);
    }
    return Pcm16(samples);
}

class Mp3Encode : public ::testing::Test {
protected:
    TempFolder m_tmp;
    std::vector<std::string> m_messages;
    // Answers every box with IDOK and records it as "caption|text", so tests compare messages
    // without a real dialog; each box must be an error box with only an OK button.
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& box) {
        EXPECT_EQ(box.nType, UINT(MB_OK | MB_ICONERROR));
        m_messages.push_back(box.strCaption + "|" + box.strText);
        return IDOK;
    }};
};

} // namespace

// Inputs of several formats all come out as the export's stream: 22050 Hz mono at
// 96 kbit/s constant, CRC protected, original, with an information frame first.
TEST_F(Mp3Encode, OutputPlaysWithTheExportSettings)
{
    struct Row {
        const char* name;
        std::string wav;
        double dSeconds;
    };
    // The last row puts a 5000-byte LIST chunk after the samples; read as sound it would add 2500
    // samples, more than the 1152 the length check allows, so encoding must stop at the end of the
    // data chunk.
    const Row rows[] = {
        {"joined file, 18-byte fmt", Wave({1, 1, 22050, 16}, Tone(22050, 1, 3.0)), 3.0},
        {"16-byte fmt", Wave({1, 1, 22050, 16}, Tone(22050, 1, 2.0), 16), 2.0},
        {"44100 Hz stereo", Wave({1, 2, 44100, 16}, Tone(44100, 2, 2.0)), 2.0},
        {"samples then a tag chunk", Riff(Fmt({1, 1, 22050, 16}) + Chunk("data", Tone(22050, 1, 1.0)) + Chunk("LIST", std::string(5000, 'z'))), 1.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Save(m_tmp.Path() / "in.wav", row.wav);
        ASSERT_EQ(EncodeSondrel(m_tmp.Gbk("in.wav"), m_tmp.Gbk("out.mp3")), 0);
        const std::string mp3 = Load(m_tmp.Path() / "out.mp3");
        // The information frame must show up within the first 400 bytes of the file.
        EXPECT_NE(mp3.substr(0, 400).find("Info"), std::string::npos);
        DecodedMp3 d;
        ASSERT_TRUE(DecodeMp3(m_tmp.Path() / "out.mp3", d));
        EXPECT_EQ(d.nRate, 22050);
        EXPECT_EQ(d.nChannels, 1);
        EXPECT_EQ(d.info.layer, 3);
        EXPECT_EQ(d.info.mode, MPG123_M_MONO);
        EXPECT_EQ(d.info.bitrate, 96);
        EXPECT_EQ(d.info.vbr, MPG123_CBR);
        EXPECT_EQ(d.info.flags & (MPG123_CRC | MPG123_ORIGINAL), MPG123_CRC | MPG123_ORIGINAL);
        // Length within two frames; the tone's loudness kept (RMS of 8000 * sin).
        EXPECT_NEAR(double(d.samples.size()), row.dSeconds * 22050, 2 * 576);
        EXPECT_NEAR(d.Rms(), 8000 / std::sqrt(2.0), 500);
        EXPECT_TRUE(m_messages.empty());
    }
}

TEST_F(Mp3Encode, EmptyDataGivesOnlyTheLastFrames)
{
    Save(m_tmp.Path() / "in.wav", Wave({1, 1, 22050, 16}, ""));
    ASSERT_EQ(EncodeSondrel(m_tmp.Gbk("in.wav"), m_tmp.Gbk("out.mp3")), 0);
    const auto nSize = std::filesystem::file_size(m_tmp.Path() / "out.mp3");
    // An empty data chunk still yields a non-empty file, yet under 4000 bytes, about a third of a
    // second at 96 kbit/s, so no sound was invented.
    EXPECT_GT(nSize, 0u);
    EXPECT_LT(nSize, 4000u);
}

TEST_F(Mp3Encode, FailuresLeaveNoFileAndSayWhy)
{
    struct Row {
        const char* name;
        const char* library;
        std::string wav;
        const char* message;  // "" for none
    };
    const std::string tone = Tone(22050, 1, 0.5);
    // The first two rows fail while loading the library, one missing and one without the encoder's
    // entry points; the third makes the encoder refuse a three-channel stream; the last three fail
    // with no box at all, marked by an empty message.
    const Row rows[] = {
        {"no encoder library", "libkorv-no-such-encoder.so.0", Wave({1, 1, 22050, 16}, tone), "mp3Encoder Class|Unable to load LAME dll Library!"},
        {"library without the entry points", "libz.so.1", Wave({1, 1, 22050, 16}, tone), "mp3Encoder Class|Unable to get LAME interfaces"},
        {"stream the encoder refuses", CMp3Encoder::kLibraryName, Wave({1, 3, 22050, 16}, Tone(22050, 3, 0.5)), "mp3Encoder Class|Error opening encoding stream (beInitStream)"},
        {"8-bit samples", CMp3Encoder::kLibraryName, Wave({1, 1, 22050, 8}, std::string(1000, '\x80')), ""},
        {"not a wave file", CMp3Encoder::kLibraryName, "ID3 this is not a wave", ""},
        {"truncated wave", CMp3Encoder::kLibraryName, Wave({1, 1, 22050, 16}, tone).substr(0, 500), ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_messages.clear();
        Save(m_tmp.Path() / "in.wav", row.wav);
        // Each row builds its own encoder from the temp folder and the row's library name, so one
        // row's library does not carry over to the next.
        CMp3Encoder encoder(m_tmp.Gbk(), row.library);
        EXPECT_EQ(EncodeSondrel(encoder, m_tmp.Gbk("in.wav"), m_tmp.Gbk("out.mp3")), -1);
        // No output file may remain, whichever stage failed.
        EXPECT_FALSE(std::filesystem::exists(m_tmp.Path() / "out.mp3"));
        if (*row.message)
            EXPECT_EQ(m_messages, std::vector<std::string>{row.message});
        else
            EXPECT_TRUE(m_messages.empty());
    }
    // A missing input file also gives -1, through the encoder used by default.
    EXPECT_EQ(EncodeSondrel(m_tmp.Gbk("missing.wav"), m_tmp.Gbk("out.mp3")), -1);
}

TEST(Mp3EncoderLibrary, ApplicationCopyComesBeforeTheSystemOne)
{
    // With an empty folder argument the encoder must still load, from an absolute path starting
    // with '/', and report a version.
    CMp3Encoder system("");
    ASSERT_EQ(system.GetLoadState(), CMp3Encoder::LoadState::Ready);
    ASSERT_FALSE(system.GetLibraryPath().empty());
    EXPECT_EQ(system.GetLibraryPath().front(), '/');
    EXPECT_FALSE(system.GetVersion().empty());

    TempFolder app;
    std::filesystem::create_directory(app.Path() / "DLL");
    // A copy of the system library goes to DLL/ under a fresh folder; the encoder made for that
    // folder must report the copy's path, so the application's copy wins.
    std::filesystem::copy_file(ToDiskPath(system.GetLibraryPath()), app.Path() / "DLL" / CMp3Encoder::kLibraryName);
    CMp3Encoder local(app.Gbk());
    EXPECT_EQ(local.GetLoadState(), CMp3Encoder::LoadState::Ready);
    EXPECT_EQ(local.GetLibraryPath(), app.Gbk("DLL/libmp3lame.so.0"));
}

// An export worker does not wait for the box: it appears once the user-interface
// thread runs its queue.
TEST_F(Mp3Encode, MessageFromAWorkerIsShownByTheInterfaceThread)
{
    Save(m_tmp.Path() / "in.wav", Wave({1, 1, 22050, 16}, Tone(22050, 1, 0.1)));
    CMp3Encoder encoder(m_tmp.Gbk(), "libkorv-no-such-encoder.so.0");
    int nResult = 0;
    std::thread worker([&] { nResult = EncodeSondrel(encoder, m_tmp.Gbk("in.wav"), m_tmp.Gbk("out.mp3")); });
    // The worker returns before any box is recorded, so the encoder did not wait for an answer;
    // only processEvents on this thread delivers the queued box.
    worker.join();
    EXPECT_EQ(nResult, -1);
    EXPECT_TRUE(m_messages.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(m_messages, std::vector<std::string>{"mp3Encoder Class|Unable to load LAME dll Library!"});
}
