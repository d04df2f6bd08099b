#include "controls/playback/mpegaudio.h"
#include "controls/playback/videosurface.h"
#include "controls/playback/vidrona.h"
#include "platform/gbk.h"
#include "platform/window.h"
#include "support/tempfolder.h"
#include "support/testmedia.h"
#include "support/wait.h"

#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// The media of every test, made once.
struct Media {
    TempFolder folder;
    fs::path mp4, mp3, wav, empty, text, cut;
};

Media& TheMedia()
{
    static Media* pMedia = [] {
        auto* p = new Media;
        p->mp4 = testmedia::MakeMp4(p->folder.Path(), "clip.mp4", 2.0);
        p->mp3 = testmedia::MakeMp3(p->folder.Path(), "tone.mp3", 1.5);
        p->wav = testmedia::MakeWav(p->folder.Path(), "tone.wav", 1.0);
        p->empty = testmedia::MakeEmpty(p->folder.Path(), "empty.mp4");
        p->text = testmedia::MakeText(p->folder.Path(), "notes.mp4");
        p->cut = testmedia::MakeCut(p->mp4, p->folder.Path(), "cut.mp4");
        return p;
    }();
    return *pMedia;
}

std::string Gbk(const fs::path& path)
{
    return Utf8ToGbk(path.string());
}

// A host window that counts the graph's notifications.
class NotifyWindow : public Window {
public:
    NotifyWindow()
    {
        OnMessage(WM_GRAPH_NOTIFY, [this](WPARAM, LPARAM lParam) {
            ++nNotices;
            lLastParam = lParam;
            return LRESULT(0);
        });
    }
    int nNotices = 0;
    LPARAM lLastParam = -1;
};

class VidronaPlayback : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(TheMedia().mp4.empty()) << "ffmpeg could not make the test media"; }

    // Opens a file the way the controls do and routes events to the host window.
    bool Open(const fs::path& path)
    {
        vidrona.CreateGraph();
        const bool bOk = vidrona.RenderFile(Gbk(path));
        vidrona.m_pGraph->SetNotifyWindow(host.GetSafeHwnd(), WM_GRAPH_NOTIFY, 0);
        return bOk;
    }
    double Position()
    {
        double d = -1;
        vidrona.GetCurrentPosition(d);
        return d;
    }
    double Duration()
    {
        MediaTime t = 0;
        return vidrona.m_pGraph->GetDuration(t) ? MediaTimeToSeconds(t) : -1;
    }
    long State() { return vidrona.m_pGraph->GetState(10); }

    NotifyWindow host;
    CVidrona vidrona;
};

// ---- opening --------------------------------------------------------------------------

struct OpenCase {
    const char* name;
    fs::path Media::*file;
    double dSeconds;
    long nWidth, nHeight;
};

class VidronaOpens : public VidronaPlayback, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(VidronaOpens, LengthAndPictureAreKnownWhenRenderingReturns)
{
    const OpenCase& c = GetParam();
    ASSERT_TRUE(Open(TheMedia().*c.file)) << vidrona.GetLastError();
    EXPECT_TRUE(vidrona.GetLastError().empty());
    EXPECT_NEAR(Duration(), c.dSeconds, 0.1);
    EXPECT_EQ(vidrona.HasVideo(), c.nWidth > 0);
    EXPECT_EQ(vidrona.m_pGraph->GetSourceWidth(), c.nWidth);
    EXPECT_EQ(vidrona.m_pGraph->GetSourceHeight(), c.nHeight);
    EXPECT_EQ(State(), State_Stopped);
    EXPECT_DOUBLE_EQ(Position(), 0.0);
}

INSTANTIATE_TEST_SUITE_P(Kinds, VidronaOpens,
                         ::testing::Values(OpenCase{"h264_aac_mp4", &Media::mp4, 2.0, 320, 240},
                                           OpenCase{"mp3", &Media::mp3, 1.5, 0, 0},
                                           OpenCase{"wav", &Media::wav, 1.0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
    const char* name;
    fs::path Media::*file;  // null: a path that does not exist
};

class VidronaRefuses : public VidronaPlayback, public ::testing::WithParamInterface<BadCase> {};

TEST_P(VidronaRefuses, AFileThatCannotPlayFailsWithAMessageAndAnEmptyGraph)
{
    const BadCase& c = GetParam();
    const fs::path path = c.file ? TheMedia().*c.file : TheMedia().folder.Path() / "missing.mp4";
    EXPECT_FALSE(Open(path));
    const std::string strError = vidrona.GetLastError();
    EXPECT_NE(strError.find(Gbk(path.filename())), std::string::npos) << GbkToUtf8(strError);
    EXPECT_FALSE(vidrona.HasVideo());
    // An empty graph does not run: the caller learns that nothing plays.
    EXPECT_FALSE(vidrona.Play());
    EXPECT_NE(State(), State_Running);
    EXPECT_EQ(Duration(), -1);
    EXPECT_EQ(Position(), -1);
}

INSTANTIATE_TEST_SUITE_P(Broken, VidronaRefuses,
                         ::testing::Values(BadCase{"missing", nullptr}, BadCase{"empty", &Media::empty},
                                           BadCase{"text_named_mp4", &Media::text}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VidronaPlayback, AFileCutInTheMiddleEndsWhereItBreaksWithoutHanging)
{
    if (!Open(TheMedia().cut)) {
        EXPECT_FALSE(vidrona.GetLastError().empty());
        EXPECT_FALSE(vidrona.Play());
        return;
    }
    ASSERT_TRUE(vidrona.Play());
    ASSERT_TRUE(WaitUntil([&] { return host.nNotices > 0; }, 15000));
    const double dHeld = Position();
    EXPECT_LE(dHeld, Duration() + 0.05);
    EXPECT_EQ(State(), State_Running);
    WaitUntil([] { return false; }, 200);
    EXPECT_DOUBLE_EQ(Position(), dHeld);
}

// ---- MP3 files cut short --------------------------------------------------------------

std::uint32_t BigEndian32(const std::string& bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value = value << 8 | static_cast<std::uint8_t>(bytes[at + i]);
    return value;
}

void PutBigEndian(std::string& bytes, std::size_t at, std::uint32_t value, int nBytes)
{
    for (int i = 0; i < nBytes; ++i)
        bytes[at + i] = static_cast<char>(value >> (8 * (nBytes - 1 - i)));
}

// The Xing header of a VBR file left claiming only its frame count (no byte count to
// check it against), as some encoders write it.
void XingFramesOnly(std::string& bytes, std::size_t /*nFrame*/, std::size_t nXing)
{
    PutBigEndian(bytes, nXing + 4, 1, 4);
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(nXing + 12),
              bytes.begin() + static_cast<std::ptrdiff_t>(nXing + 120), '\0');
}

// The Xing header replaced by a Fraunhofer VBRI header, 32 bytes after the first
// frame's 4-byte header, with the whole file's byte and frame counts and no table.
void XingToVbri(std::string& bytes, std::size_t nFrame, std::size_t nXing)
{
    const std::uint32_t nFrames = BigEndian32(bytes, nXing + 8);
    std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(nXing),
              bytes.begin() + static_cast<std::ptrdiff_t>(nXing + 120), '\0');
    const std::size_t at = nFrame + 36;
    bytes.replace(at, 4, "VBRI");
    PutBigEndian(bytes, at + 4, 1, 2);    // version
    PutBigEndian(bytes, at + 8, 50, 2);   // quality
    PutBigEndian(bytes, at + 10, static_cast<std::uint32_t>(bytes.size()), 4);
    PutBigEndian(bytes, at + 14, nFrames, 4);
    PutBigEndian(bytes, at + 20, 1, 2);   // table scale
    PutBigEndian(bytes, at + 22, 2, 2);   // bytes an entry
    PutBigEndian(bytes, at + 24, 1, 2);   // frames an entry
}

// The Xing header of a VBR recording of 90 minutes: frame and byte counts scaled up
// from the file's own (MPEG-2 layer III at 22.05 kHz: 576 samples a frame).
void XingClaimsNinetyMinutes(std::string& bytes, std::size_t /*nFrame*/, std::size_t nXing)
{
    const std::uint32_t nFrames = BigEndian32(bytes, nXing + 8);
    const std::uint32_t nBytes = BigEndian32(bytes, nXing + 12);
    const std::uint32_t nClaimed = 90 * 60 * 22050 / 576;
    PutBigEndian(bytes, nXing + 8, nClaimed, 4);
    PutBigEndian(bytes, nXing + 12, static_cast<std::uint32_t>(std::uint64_t{nBytes} * nClaimed / nFrames), 4);
}

using Mp3Edit = void (*)(std::string& bytes, std::size_t nFrame, std::size_t nXing);

struct CutMp3Case {
    const char* name;
    const char* source;   // what ffmpeg encodes (a lavfi source), mono
    const char* quality;  // LAME's VBR quality
    Mp3Edit edit;
    std::size_t nKeep;    // bytes kept of the file; 0: its first fortieth
    double dSeconds;      // what can be played of what is kept
    double dOpenAtMost;   // the length when opened is at most this
};

void PrintTo(const CutMp3Case& c, std::ostream* os)
{
    *os << c.name;
}

// A VBR MP3 made by ffmpeg, its header changed by `edit`, of which only the first
// bytes are kept: the header still claims the whole recording.
fs::path MakeCutMp3(const fs::path& folder, const CutMp3Case& c)
{
    const std::string name = std::string(c.name) + ".mp3";
    const fs::path full = folder / ("full-" + name);
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i", c.source, "-c:a",
                            "libmp3lame", "-q:a", c.quality, QString::fromStdString(full.string())});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return {};
    std::ifstream in(full, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t nXing = bytes.find("Xing");
    // The first frame's header: its side information, all zero, lies between it and "Xing".
    const std::size_t nFrame = nXing == std::string::npos ? nXing : bytes.rfind('\xff', nXing);
    const std::size_t nKeep = c.nKeep ? c.nKeep : bytes.size() / 40;
    if (nXing == std::string::npos || nFrame == std::string::npos || bytes.size() <= nKeep)
        return {};
    c.edit(bytes, nFrame, nXing);
    std::ofstream(folder / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(nKeep));
    return folder / name;
}

class VidronaCutMp3 : public VidronaPlayback, public ::testing::WithParamInterface<CutMp3Case> {};

// A cut MP3 whose header claims the whole recording has a length as soon as it is
// open, and the length that was played once it has played to its end.
TEST_P(VidronaCutMp3, TheLengthIsWhatCanBePlayed)
{
    const CutMp3Case& c = GetParam();
    const fs::path cut = MakeCutMp3(TheMedia().folder.Path(), c);
    ASSERT_FALSE(cut.empty()) << "ffmpeg could not make the MP3";
    ASSERT_TRUE(Open(cut)) << vidrona.GetLastError();
    EXPECT_GE(Duration(), c.dSeconds - 0.3);
    EXPECT_LE(Duration(), c.dOpenAtMost);
    EXPECT_DOUBLE_EQ(Position(), 0.0);
    EXPECT_EQ(State(), State_Stopped);
    ASSERT_TRUE(vidrona.Play());
    ASSERT_TRUE(WaitUntil([&] { return host.nNotices > 0; }, 15000));
    EXPECT_EQ(State(), State_Running);
    EXPECT_NEAR(Position(), c.dSeconds, 0.3);
    EXPECT_DOUBLE_EQ(Duration(), Position());
    // Played again from the start, it plays through (a seek that ends the stream at
    // once jumps to the end) and ends at the same place.
    ASSERT_TRUE(vidrona.SetPosition(0));
    bool bThroughTheMiddle = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const double dAt = Position();
            bThroughTheMiddle = bThroughTheMiddle || (dAt > 0.3 && dAt < c.dSeconds - 0.3);
            return host.nNotices > 1;
        },
        15000));
    EXPECT_TRUE(bThroughTheMiddle);
    EXPECT_NEAR(Position(), c.dSeconds, 0.3);
    EXPECT_DOUBLE_EQ(Duration(), Position());
}

// 60 s of MPEG-1 (44.1 kHz) cut to 1.5 s; the header claiming only frames stands
// until the stream has been played to its end.
constexpr const char* kMinuteTone = "sine=frequency=440:sample_rate=44100:duration=60";
// 8 s of MPEG-2 (22.05 kHz, noise of a fixed seed) cut after 16 KB, about 4.3 s of sound.
constexpr const char* kEightSecondNoise = "anoisesrc=sample_rate=22050:duration=8:amplitude=0.3:seed=1";

INSTANTIATE_TEST_SUITE_P(
    Headers, VidronaCutMp3,
    ::testing::Values(CutMp3Case{"vbri", kMinuteTone, "4", XingToVbri, 0, 1.5, 1.8},
                      CutMp3Case{"xing_frames", kMinuteTone, "4", XingFramesOnly, 0, 1.5, 61},
                      CutMp3Case{"mpeg2_xing_ninety_minutes", kEightSecondNoise, "7", XingClaimsNinetyMinutes, 16384,
                                 4.34, 4.64}),
    [](const auto& info) { return std::string(info.param.name); });

// The frames counted of MPEG audio bytes, built here: MPEG-2 layer III frames at
// 22.05 kHz, mono, 32 kbit/s (104 bytes, 576 samples each).
std::string Mp3Frames(int nFrames)
{
    std::string frame(104, '\0');
    frame.replace(0, 4, "\xff\xf3\x40\xc0");
    std::string bytes;
    for (int i = 0; i < nFrames; ++i)
        bytes += frame;
    return bytes;
}

// A Xing frame (56 kbit/s, 182 bytes, as LAME writes it) that claims 90 minutes: flags
// (frames, bytes, table of contents), 206718 frames, 19.9 MB.
std::string XingFrame()
{
    std::string frame(182, '\0');
    frame.replace(0, 4, "\xff\xf3\x70\xc0");
    frame.replace(4 + 9, 16, std::string("Xing\0\0\0\x07\0\x03\x27\x7e\x01\x2f\xec\x17", 16));
    return frame;
}

// A VBRI frame that claims the same, with a table of 100 entries.
std::string VbriFrame()
{
    std::string frame = Mp3Frames(1);
    frame.replace(36, 20, std::string("VBRI\0\x01\0\0\0\x32\x01\x2f\xec\x17\0\x03\x27\x7e\0\x64", 20));
    return frame;
}

// An ID3v2 tag of `nBody` bytes after its 10-byte header (the size in 7-bit bytes).
std::string Id3(std::uint32_t nBody)
{
    std::string tag("ID3\x04\x00\x00", 6);
    for (int shift = 21; shift >= 0; shift -= 7)
        tag += static_cast<char>((nBody >> shift) & 0x7F);
    return tag + std::string(std::min<std::uint32_t>(nBody, 64), ' ');
}

struct CountCase {
    const char* name;
    std::string bytes;
    long nSamples;  // -1: not MPEG audio
};

TEST(MpegAudioCount, TheFramesAFileHoldsAreCounted)
{
    const std::string junk = "not a frame \xff\xf3 at all";
    const CountCase cases[] = {
        {"frames", Mp3Frames(10), 10 * 576},
        {"last_frame_cut_short", Mp3Frames(10) + Mp3Frames(1).substr(0, 50), 10 * 576},
        {"xing_frame_holds_no_sound", XingFrame() + Mp3Frames(9), 9 * 576},
        {"id3v2_in_front", Id3(64) + Mp3Frames(10), 10 * 576},
        {"junk_between_frames", Mp3Frames(5) + junk + Mp3Frames(5), 10 * 576},
        {"id3v1_at_the_end", Mp3Frames(10) + "TAG" + std::string(125, 'x'), 10 * 576},
        // Not MPEG audio.
        {"empty", "", -1},
        {"text", "1\r\n00:00:01,000 --> 00:00:02,500\r\nHello\r\n", -1},
        {"one_lone_header", junk, -1},
        {"id3v2_larger_than_the_file", Id3(100000) + Mp3Frames(10), -1},
        {"only_an_id3v2_tag", Id3(64), -1},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto length = CountMpegAudio(c.bytes);
        ASSERT_EQ(length.has_value(), c.nSamples >= 0);
        if (length) {
            EXPECT_EQ(length->nSamples, c.nSamples);
            EXPECT_EQ(length->nSampleRate, 22050);
        }
    }
}

std::uint32_t Field(const std::string& bytes, std::size_t at)
{
    return BigEndian32(bytes, at);
}

// A cut file's header is made to tell the frames and bytes the file holds; a file
// without one is left as it is.
TEST(MpegAudioCount, ACutFilesHeaderIsMadeToTellWhatTheFileHolds)
{
    std::string xing = Id3(64) + XingFrame() + Mp3Frames(9) + "cut";
    auto length = CountMpegAudio(xing);
    ASSERT_TRUE(length.has_value());
    EXPECT_EQ(length->nFrames, 9);
    EXPECT_EQ(length->nFirstFrame, 74u);
    EXPECT_EQ(length->nStreamBytes, 182u + 9 * 104);
    ASSERT_TRUE(CorrectVbrHeader(xing, *length));
    EXPECT_EQ(Field(xing, 74 + 13 + 8), 9u);
    EXPECT_EQ(Field(xing, 74 + 13 + 12), 182u + 9 * 104);
    EXPECT_EQ(static_cast<std::uint8_t>(xing[74 + 13 + 16 + 50]), 128);  // half the time, half the bytes

    std::string vbri = VbriFrame() + Mp3Frames(9);
    length = CountMpegAudio(vbri);
    ASSERT_TRUE(length.has_value());
    EXPECT_EQ(length->nFrames, 10);  // a VBRI frame is decoded as sound
    ASSERT_TRUE(CorrectVbrHeader(vbri, *length));
    EXPECT_EQ(Field(vbri, 36 + 10), 10u * 104);
    EXPECT_EQ(Field(vbri, 36 + 14), 10u);
    EXPECT_EQ(vbri.substr(36 + 18, 2), std::string(2, '\0'));  // no table

    const std::string plain = Mp3Frames(10);
    std::string bytes = plain;
    length = CountMpegAudio(bytes);
    ASSERT_TRUE(length.has_value());
    EXPECT_FALSE(CorrectVbrHeader(bytes, *length));
    EXPECT_EQ(bytes, plain);
}

// ---- running to the end ------------------------------------------------------------------

TEST_F(VidronaPlayback, AtTheEndTheGraphKeepsRunningWithThePositionAtTheLength)
{
    ASSERT_TRUE(Open(TheMedia().mp3));
    ASSERT_TRUE(vidrona.Play());
    EXPECT_EQ(State(), State_Running);
    ASSERT_TRUE(WaitUntil([&] { return host.nNotices > 0; }, 15000));
    EXPECT_EQ(host.lLastParam, 0);
    EXPECT_EQ(State(), State_Running);
    EXPECT_DOUBLE_EQ(Position(), Duration());
    // Running again changes nothing until the position moves.
    EXPECT_TRUE(vidrona.Play());
    EXPECT_DOUBLE_EQ(Position(), Duration());
    // Stopping keeps the position; moving it lets the stream run again from there.
    EXPECT_TRUE(vidrona.Stop());
    EXPECT_EQ(State(), State_Stopped);
    EXPECT_DOUBLE_EQ(Position(), Duration());
    ASSERT_TRUE(vidrona.SetPosition(0));
    ASSERT_TRUE(vidrona.Play());
    ASSERT_TRUE(WaitUntil([&] { return Position() > 0.3; }));
    EXPECT_LT(Position(), Duration());
    ASSERT_TRUE(WaitUntil([&] { return host.nNotices > 1; }, 15000));
    EXPECT_DOUBLE_EQ(Position(), Duration());
}

TEST_F(VidronaPlayback, AStopPositionHoldsThePlaybackThereWhileStillRunning)
{
    ASSERT_TRUE(Open(TheMedia().mp4));
    ASSERT_TRUE(vidrona.SetStartStopPositions(0.5, 1.0));
    MediaTime stop = 0;
    ASSERT_TRUE(vidrona.m_pGraph->GetStopPosition(stop));
    EXPECT_EQ(stop, 10000000);
    // Setting positions does not start a stopped graph.
    EXPECT_EQ(State(), State_Stopped);
    ASSERT_TRUE(vidrona.Play());
    ASSERT_TRUE(WaitUntil([&] { return host.nNotices > 0; }, 15000));
    EXPECT_EQ(State(), State_Running);
    EXPECT_DOUBLE_EQ(Position(), 1.0);
    WaitUntil([] { return false; }, 200);
    EXPECT_DOUBLE_EQ(Position(), 1.0);
}

TEST_F(VidronaPlayback, PausingKeepsThePositionAndSeekingMovesIt)
{
    ASSERT_TRUE(Open(TheMedia().mp4));
    ASSERT_TRUE(vidrona.SetPosition(1.25));
    EXPECT_NEAR(Position(), 1.25, 0.001);
    ASSERT_TRUE(vidrona.Play());
    ASSERT_TRUE(WaitUntil([&] { return Position() > 1.4; }));
    ASSERT_TRUE(vidrona.Pause());
    EXPECT_EQ(State(), State_Paused);
    const double dPaused = Position();
    WaitUntil([] { return false; }, 200);
    EXPECT_NEAR(Position(), dPaused, 0.05);
    EXPECT_EQ(host.nNotices, 0);
}

TEST_F(VidronaPlayback, EachStateCallIsTrueWhenTheGraphIsAlreadyThere)
{
    // Without a graph nothing works.
    EXPECT_FALSE(vidrona.Play());
    EXPECT_FALSE(vidrona.Pause());
    EXPECT_FALSE(vidrona.Stop());
    EXPECT_FALSE(vidrona.SetPosition(1));
    EXPECT_FALSE(vidrona.SetVideoWindow(host.GetSafeHwnd()));
    double dUnchanged = 7;
    EXPECT_FALSE(vidrona.GetCurrentPosition(dUnchanged));
    EXPECT_EQ(dUnchanged, 7);

    ASSERT_TRUE(Open(TheMedia().wav));
    EXPECT_FALSE(vidrona.CreateGraph());  // a second graph is refused
    EXPECT_TRUE(vidrona.Stop());
    EXPECT_TRUE(vidrona.Pause());
    EXPECT_TRUE(vidrona.Pause());
    EXPECT_EQ(State(), State_Paused);
    EXPECT_TRUE(vidrona.Play());
    EXPECT_TRUE(vidrona.Play());
    EXPECT_EQ(State(), State_Running);
    vidrona.ReleaseGraph();
    EXPECT_FALSE(vidrona.Play());
}

TEST_F(VidronaPlayback, RateAndAudioSettingsArePassedThrough)
{
    ASSERT_TRUE(Open(TheMedia().mp3));
    CFilterGraph& graph = *vidrona.m_pGraph;
    EXPECT_TRUE(graph.PutVolume(-2500));
    EXPECT_EQ(graph.GetVolume(), -2500);
    EXPECT_TRUE(graph.PutBalance(-4000));
    EXPECT_EQ(graph.GetBalance(), -4000);
    EXPECT_FALSE(graph.SetRate(0));
    EXPECT_TRUE(graph.SetRate(2.0));
    ASSERT_TRUE(vidrona.Play());
    EXPECT_EQ(graph.GetRate(), 2.0);
    // At twice the speed the 1.5 s tone reaches its end; the rate survives the start.
    ASSERT_TRUE(WaitUntil([&] { return host.nNotices > 0; }, 15000));
    EXPECT_EQ(graph.GetRate(), 2.0);
}

// ---- volume ------------------------------------------------------------------------------

TEST(VidronaVolume, HundredthsOfADecibelBecomeALoudnessFactor)
{
    const struct {
        long lVolume;
        float fLinear;
    } rows[] = {
        {0, 1.0f}, {-2000, 0.1f}, {-4000, 0.01f}, {-600, 0.501187f}, {-10000, 0.0f}, {-12000, 0.0f},
        {500, 1.0f},  // above full volume stays full
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lVolume);
        EXPECT_NEAR(VolumeToLinear(row.lVolume), row.fLinear, 1e-5);
    }
}

// ---- the video window -----------------------------------------------------------------

TEST(VidronaFit, TheBoxKeepsThePictureRatioCentred)
{
    const struct {
        const char* name;
        int nMode;
        double dAspect;
        long w, h;                  // the box
        long fw, fh, left, top;     // fitted
    } rows[] = {
        {"narrow_box_letterboxed", 0, 4.0 / 3, 400, 400, 400, 300, 0, 50},
        {"wide_box_pillarboxed", 0, 4.0 / 3, 800, 300, 400, 300, 200, 0},
        {"exact_ratio_takes_the_wide_branch", 0, 4.0 / 3, 640, 480, 640, 480, 0, 0},
        {"truncated_toward_zero", 0, 16.0 / 9, 333, 333, 333, 187, 0, 73},
        {"stretch_mode_fills", CVidrona::kStretch, 4.0 / 3, 400, 400, 400, 400, 0, 0},
        {"other_modes_keep_the_ratio", 3, 4.0 / 3, 400, 400, 400, 300, 0, 50},
        {"empty_box_unchanged", 0, 4.0 / 3, 0, 300, 0, 300, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        CVidrona vidrona;
        vidrona.m_nScreenMode = row.nMode;
        vidrona.m_dAspectRatio = row.dAspect;
        long w = row.w, h = row.h, left = 0, top = 0;
        vidrona.FitVideoRect(w, h, left, top);
        EXPECT_EQ(w, row.fw);
        EXPECT_EQ(h, row.fh);
        EXPECT_EQ(left, row.left);
        EXPECT_EQ(top, row.top);
    }
}

TEST_F(VidronaPlayback, TheVideoWindowIsFittedIntoItsOwnerAndShowsThePicture)
{
    host.resize(400, 400);
    host.setAttribute(Qt::WA_DontShowOnScreen);
    host.show();
    ASSERT_TRUE(Open(TheMedia().mp4));
    ASSERT_TRUE(vidrona.SetVideoWindow(host.GetSafeHwnd()));
    EXPECT_DOUBLE_EQ(vidrona.m_dAspectRatio, 320.0 / 240);
    CVideoSurface* pSurface = vidrona.m_pGraph->GetVideoSurface();
    ASSERT_NE(pSurface, nullptr);
    EXPECT_EQ(pSurface->parentWidget(), &host);
    EXPECT_TRUE(pSurface->isVisible());
    EXPECT_EQ(pSurface->geometry(), QRect(0, 50, 400, 300));
    EXPECT_EQ(vidrona.m_pGraph->GetMessageDrain(), host.GetSafeHwnd());

    ASSERT_TRUE(vidrona.ResizeVideoWindow(0, 0, 800, 300));
    EXPECT_EQ(pSurface->geometry(), QRect(200, 0, 400, 300));
    EXPECT_TRUE(pSurface->isVisible());

    ASSERT_TRUE(vidrona.Play());
    ASSERT_TRUE(WaitUntil([&] { return !pSurface->CurrentImage().isNull(); }));
    EXPECT_GT(vidrona.m_pGraph->GetFramesDelivered(), 0);

    ASSERT_TRUE(vidrona.SetVideoWindow(0));
    EXPECT_FALSE(pSurface->isVisible());
    EXPECT_EQ(pSurface->parentWidget(), nullptr);
}

TEST_F(VidronaPlayback, AnAudioFileStillGivesTheOwnerItsWindowButNoRatio)
{
    host.resize(300, 200);
    ASSERT_TRUE(Open(TheMedia().wav));
    ASSERT_TRUE(vidrona.SetVideoWindow(host.GetSafeHwnd()));
    EXPECT_EQ(vidrona.m_dAspectRatio, 0.0);
    EXPECT_EQ(vidrona.m_pGraph->GetOwner(), host.GetSafeHwnd());
    EXPECT_EQ(vidrona.m_pGraph->GetMessageDrain(), host.GetSafeHwnd());
    EXPECT_TRUE(vidrona.m_pGraph->GetVisible());
}

}  // namespace
