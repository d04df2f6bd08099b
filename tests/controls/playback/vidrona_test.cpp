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

// A 60 s VBR MP3 made by ffmpeg, its header changed by `edit`, of which the first
// 1.5 s worth of bytes are kept: the header still claims the whole minute.
fs::path MakeCutMp3(const fs::path& folder, const std::string& name,
                    void (*edit)(std::string& bytes, std::size_t nFrame, std::size_t nXing))
{
    const fs::path full = folder / ("full-" + name);
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-f", "lavfi", "-i",
                            "sine=frequency=440:sample_rate=44100:duration=60", "-c:a", "libmp3lame", "-q:a", "4",
                            QString::fromStdString(full.string())});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0)
        return {};
    std::ifstream in(full, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::size_t nXing = bytes.find("Xing");
    const std::size_t nFrame = bytes.find("\xff\xfb");
    if (nXing == std::string::npos || nFrame == std::string::npos || nFrame > nXing || bytes.size() < 100000)
        return {};
    edit(bytes, nFrame, nXing);
    std::ofstream(folder / name, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size() / 40));
    return folder / name;
}

struct CutMp3Case {
    const char* name;
    void (*edit)(std::string& bytes, std::size_t nFrame, std::size_t nXing);
};

void PrintTo(const CutMp3Case& c, std::ostream* os)
{
    *os << c.name;
}

class VidronaCutMp3 : public VidronaPlayback, public ::testing::WithParamInterface<CutMp3Case> {};

// A cut MP3 whose header claims the whole recording has a length as soon as it is
// open, and the length that was played once it has played to its end.
TEST_P(VidronaCutMp3, TheLengthIsWhatCanBePlayed)
{
    const CutMp3Case& c = GetParam();
    const fs::path cut = MakeCutMp3(TheMedia().folder.Path(), std::string(c.name) + ".mp3", c.edit);
    ASSERT_FALSE(cut.empty()) << "ffmpeg could not make the MP3";
    ASSERT_TRUE(Open(cut)) << vidrona.GetLastError();
    EXPECT_GT(Duration(), 0.5);
    EXPECT_DOUBLE_EQ(Position(), 0.0);
    EXPECT_EQ(State(), State_Stopped);
    ASSERT_TRUE(vidrona.Play());
    ASSERT_TRUE(WaitUntil([&] { return host.nNotices > 0; }, 15000));
    EXPECT_EQ(State(), State_Running);
    EXPECT_NEAR(Position(), 1.5, 0.3);
    EXPECT_DOUBLE_EQ(Duration(), Position());
    // Played again from the start, it ends at the same place.
    ASSERT_TRUE(vidrona.SetPosition(0));
    ASSERT_TRUE(WaitUntil([&] { return host.nNotices > 1; }, 15000));
    EXPECT_NEAR(Position(), 1.5, 0.3);
    EXPECT_DOUBLE_EQ(Duration(), Position());
}

INSTANTIATE_TEST_SUITE_P(Headers, VidronaCutMp3,
                         ::testing::Values(CutMp3Case{"vbri", XingToVbri}, CutMp3Case{"xing_frames", XingFramesOnly}),
                         [](const auto& info) { return std::string(info.param.name); });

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
