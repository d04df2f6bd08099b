#include "controls/undulon/undulonids.h"
#include "controls/undulon/undulonocxctrl.h"

#include "platform/messagebox.h"
#include "support/screenshot.h"
#include "support/soundserver.h"
#include "support/tempfolder.h"
#include "support/tone.h"
#include "support/wait.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QProcess>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kBk = RGB(250, 250, 250);

QRgb Rgb(COLORREF clr)
{
    return qRgb(GetRValue(clr), GetGValue(clr), GetBValue(clr));
}

QRgb Inverted(QRgb rgb)
{
    return qRgb(255 - qRed(rgb), 255 - qGreen(rgb), 255 - qBlue(rgb));
}

// The waveform control as a page creates it, 480 x 100 pixels, driven through its
// dispatch interface and the mouse. Message boxes are answered and kept.
class UndulonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        answerer = std::make_unique<ScopedMessageBoxAnswerer>([this](const MessageBoxRequest& request) {
            boxes.push_back(request);
            return IDOK;
        });
        control = std::make_unique<CUndulonOcxCtrl>();
        control->setAttribute(Qt::WA_DontShowOnScreen);
        control->resize(480, 100);
        control->show();
    }

    HRESULT Call(const char* name, std::vector<Variant> args = {}, Variant* pResult = nullptr)
    {
        return control->InvokeByName(name, DISPATCH_METHOD, args, pResult);
    }

    // A 16 kHz mono tone of `nMilliseconds`, opened: 3 s give 100 frames a pixel.
    void OpenTone(int nMilliseconds = 3000)
    {
        ASSERT_TRUE(WriteToneWave(folder.Gbk("Record.wav"), 200, nMilliseconds));
        ASSERT_EQ(Call("OpenWaveFile", {Variant(folder.Gbk("Record.wav"))}), S_OK);
    }

    void Mouse(QEvent::Type type, int x, Qt::MouseButton button = Qt::LeftButton)
    {
        const QPointF pt(x, 50);
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, pt, Wave().mapToGlobal(pt), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(&Wave(), &event);
    }
    void Drag(int xFrom, int xTo)
    {
        Mouse(QEvent::MouseButtonPress, xFrom);
        Mouse(QEvent::MouseMove, (xFrom + xTo) / 2);
        Mouse(QEvent::MouseMove, xTo);
        Mouse(QEvent::MouseButtonRelease, xTo);
    }

    QImage Shown()
    {
        QImage image(control->size(), QImage::Format_RGB32);
        image.fill(Qt::magenta);
        control->render(&image);
        return image;
    }

    std::int32_t ClickTime()
    {
        Variant result;
        EXPECT_EQ(Call("GetClickTime", {}, &result), S_OK);
        return result.ToInt32();
    }

    CUndulonCtrl& Wave() { return *control->GetWaveWindow(); }

    TempFolder folder;
    std::vector<MessageBoxRequest> boxes;
    std::unique_ptr<ScopedMessageBoxAnswerer> answerer;
    std::unique_ptr<CUndulonOcxCtrl> control;
};

TEST_F(UndulonTest, MembersAnswerByIdAndByName)
{
    const std::vector<std::pair<const char*, DISPID>> members = {
        {"AboutBox", undulon::DISPID_ABOUTBOX},       {"SetBkColor", undulon::DISPID_SETBKCOLOR},
        {"OpenWaveFile", undulon::DISPID_OPENWAVEFILE}, {"SetWaveLineColor", undulon::DISPID_SETWAVELINECOLOR},
        {"Play", undulon::DISPID_PLAY},               {"Clear", undulon::DISPID_CLEAR},
        {"Stop", undulon::DISPID_STOP},               {"GetClickTime", undulon::DISPID_GETCLICKTIME},
    };
    for (const auto& [name, id] : members)
        EXPECT_EQ(control->GetIDsOfNames(name), id) << name;
    EXPECT_EQ(control->GetMembers().size(), members.size());
    Variant result;
    ASSERT_EQ(control->Invoke(undulon::DISPID_GETCLICKTIME, DISPATCH_METHOD, {}, &result), S_OK);
    EXPECT_EQ(result.ToInt32(), 0);
}

// A drag either way selects the same stretch; it shows inverted, with the blue line
// at its smaller edge.
TEST_F(UndulonTest, SelectionIsDrawnInvertedWithTheBlueLineAtItsStart)
{
    OpenTone();
    const QImage before = Shown();
    for (const auto& [xFrom, xTo] : {std::pair{300, 100}, std::pair{100, 300}}) {
        SCOPED_TRACE(xFrom);
        Drag(xFrom, xTo);
        EXPECT_EQ(std::min(Wave().GetSelectionStart(), Wave().GetSelectionEnd()), 10000);
        EXPECT_EQ(std::max(Wave().GetSelectionStart(), Wave().GetSelectionEnd()), 30000);
        const QImage shown = Shown();
        for (int y = 20; y < 100; y += 7) {
            EXPECT_EQ(shown.pixel(100, y), qRgb(0, 0, 255)) << y;
            EXPECT_EQ(shown.pixel(101, y), Inverted(before.pixel(101, y))) << y;
            EXPECT_EQ(shown.pixel(299, y), Inverted(before.pixel(299, y))) << y;
            EXPECT_EQ(shown.pixel(300, y), before.pixel(300, y)) << y;
            EXPECT_EQ(shown.pixel(99, y), before.pixel(99, y)) << y;
        }
        // Releasing played (or tried to): stop before the next drag.
        Call("Stop");
    }
    EXPECT_EQ(Shown().pixel(450, 95), Rgb(kBk));
}

// No output device: the Part's message, and the control is not left playing.
TEST_F(UndulonTest, OutputThatCannotOpenLeavesTheControlNotPlaying)
{
    ScopedEnv noServer("PULSE_SERVER", "unix:" + folder.Gbk("no-server"));
    OpenTone();
    // A click at x = 120 with 100 frames a pixel plays from frame 12000 on: 750 ms.
    Mouse(QEvent::MouseButtonPress, 120);
    Mouse(QEvent::MouseButtonRelease, 120);
    EXPECT_EQ(ClickTime(), 750);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, "Cannot Open the Audio Device");
    EXPECT_EQ(boxes[0].strCaption, "Error");
    EXPECT_EQ(boxes[0].nType, UINT(MB_OK));
    EXPECT_FALSE(Wave().IsPlaying());
    // So the next click tries again instead of only clearing a stale playing state.
    Mouse(QEvent::MouseButtonPress, 120);
    Mouse(QEvent::MouseButtonRelease, 120);
    EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(UndulonTest, NothingToPlayPlaysNothing)
{
    // No recording yet.
    EXPECT_FALSE(Wave().Play());
    OpenTone(1000);
    // A click past the end of the data: the stretch from there to the end is empty.
    Mouse(QEvent::MouseButtonPress, 490);
    Mouse(QEvent::MouseButtonRelease, 490);
    EXPECT_GE(Wave().GetSelectionStart(), 16000);
    EXPECT_FALSE(Wave().IsPlaying());
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(ClickTime(), 0);
}

TEST_F(UndulonTest, UnreadableOrRefusedFiles)
{
    OpenTone(1000);
    const QImage shown = Shown();
    EXPECT_TRUE(FAILED(Call("OpenWaveFile", {Variant(folder.Gbk("missing.wav"))})));
    // 24-bit samples: refused, and the recording shown stays.
    ASSERT_TRUE(WritePcmWave(folder.Gbk("wide.wav"), {1, 2, 3, 4, 5, 6}, 16000));
    {
        std::FILE* f = std::fopen((folder.Path() / "wide.wav").c_str(), "r+b");
        ASSERT_NE(f, nullptr);
        const std::uint16_t n24 = 24;
        std::fseek(f, 34, SEEK_SET);
        std::fwrite(&n24, 2, 1, f);
        std::fclose(f);
    }
    EXPECT_EQ(Call("OpenWaveFile", {Variant(folder.Gbk("wide.wav"))}), S_OK);
    EXPECT_EQ(Wave().GetWaveData().TotalFrames(), 16000u);
    EXPECT_EQ(Shown(), shown);
}

// A recording that another program wrote with a LIST chunk before its samples draws
// exactly as the same samples behind the plain 44-byte header.
TEST_F(UndulonTest, ListChunkBeforeTheDataDrawsAsThePlainFile)
{
    OpenTone();
    const QImage plain = Shown();
    // ffmpeg copies the samples and puts its LIST/INFO chunk between format and data.
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-hide_banner", "-loglevel", "error", "-y", "-i",
                            QString::fromStdString((folder.Path() / "Record.wav").string()), "-c:a", "copy",
                            QString::fromStdString((folder.Path() / "Listed.wav").string())});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0) << ffmpeg.readAllStandardError().toStdString();
    QFile listed(QString::fromStdString((folder.Path() / "Listed.wav").string()));
    ASSERT_TRUE(listed.open(QIODevice::ReadOnly));
    const QByteArray bytes = listed.readAll();
    ASSERT_GT(bytes.indexOf("LIST"), 0);
    ASSERT_GT(bytes.indexOf("data"), bytes.indexOf("LIST"));

    ASSERT_EQ(Call("OpenWaveFile", {Variant(folder.Gbk("Listed.wav"))}), S_OK);
    EXPECT_EQ(Wave().GetWaveData().TotalFrames(), 48000u);
    EXPECT_TRUE(Shown() == plain);
}

// The hint stays on its line at the top left; the waveform's peaks stay below it, for a
// mono and a stereo recording alike, and still reach close under it.
TEST_F(UndulonTest, HintLineStaysClearOfTheWaveform)
{
    const QRect hint = Wave().HintRect();
    ASSERT_GT(hint.height(), 0);
    ASSERT_LT(hint.width(), control->width());
    for (const int nChannels : {1, 2}) {
        SCOPED_TRACE(nChannels);
        std::vector<std::int16_t> samples(16000 * nChannels);
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(20000 * std::sin(2 * M_PI * 200 * (i / nChannels) / 16000.0));
        ASSERT_TRUE(WritePcmWave(folder.Gbk("Hint.wav"), samples, 16000, nChannels));
        ASSERT_EQ(Call("OpenWaveFile", {Variant(folder.Gbk("Hint.wav"))}), S_OK);
        const QImage shown = Shown();
        const QRgb wave = qRgb(0, 255, 0);
        for (int y = hint.top(); y <= hint.bottom(); ++y)
            for (int x = hint.left(); x <= hint.right(); ++x)
                ASSERT_NE(shown.pixel(x, y), wave) << "the waveform runs through the hint at " << x << "," << y;
        int nTop = control->height();
        for (int y = 0; y < control->height() && nTop == control->height(); ++y)
            for (int x = 0; x < control->width(); ++x)
                if (shown.pixel(x, y) == wave) {
                    nTop = y;
                    break;
                }
        EXPECT_LT(nTop - hint.bottom(), control->height() / 5) << "the peaks keep far below the hint";
    }
}

// A colour change draws the empty picture: background and centre line until the
// window is resized or a file is opened again.
TEST_F(UndulonTest, ColourChangeShowsAnEmptyPictureUntilTheNextRendering)
{
    OpenTone();
    ASSERT_EQ(Call("SetBkColor", {Variant(std::uint32_t(RGB(255, 255, 222)))}), S_OK);
    ASSERT_EQ(Call("SetWaveLineColor", {Variant(std::uint32_t(RGB(0, 0, 200)))}), S_OK);
    QImage shown = Shown();
    EXPECT_EQ(shown.pixel(300, 20), qRgb(255, 255, 222));
    EXPECT_EQ(shown.pixel(300, 50), qRgb(0, 255, 0));
    control->resize(481, 100);
    shown = Shown();
    // The tone's peak is 0.8 of the half lane, the lane starting under the hint's line.
    const int nTop = Wave().HintRect().height();
    const int nHalfLane = (100 - nTop) / 2;
    const int nPeak = nTop + nHalfLane - nHalfLane * 8 / 10;
    bool bWave = false;
    for (int y = nPeak - 2; y < nPeak + 4; ++y)
        bWave = bWave || shown.pixel(300, y) == qRgb(0, 0, 200);
    EXPECT_TRUE(bWave);
    ASSERT_EQ(Call("Clear"), S_OK);
    EXPECT_EQ(Shown().pixel(300, 20), qRgb(255, 255, 222));
}

// Playing through a real sound server: a click plays to the end, a click while
// playing stops, a selection ends by itself.
TEST_F(UndulonTest, PlaysTheSelectionThroughTheSoundServer)
{
    TestSoundServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    OpenTone();
    Mouse(QEvent::MouseButtonPress, 120);
    Mouse(QEvent::MouseButtonRelease, 120);
    EXPECT_EQ(ClickTime(), 750);
    ASSERT_TRUE(Wave().IsPlaying());
    ASSERT_TRUE(WaitUntil([&] { return Wave().GetPlayPosition() > 12000; }));
    Mouse(QEvent::MouseButtonPress, 200);
    Mouse(QEvent::MouseButtonRelease, 200);
    EXPECT_FALSE(Wave().IsPlaying());

    // 0.2 s from 1 s on.
    Drag(160, 180);
    EXPECT_EQ(ClickTime(), 1000);
    ASSERT_TRUE(Wave().IsPlaying());
    EXPECT_TRUE(WaitUntil([&] { return !Wave().IsPlaying(); }));
    EXPECT_TRUE(boxes.empty());

    Drag(200, 300);
    ASSERT_TRUE(Wave().IsPlaying());
    ASSERT_EQ(Call("Stop"), S_OK);
    EXPECT_FALSE(Wave().IsPlaying());
}

// What the sound server is playing now, one line a stream ("... s16le 2ch 16000Hz").
QString PlayingStreams()
{
    QProcess pactl;
    pactl.start("pactl", {"list", "short", "sink-inputs"});
    pactl.waitForFinished(10000);
    return QString::fromUtf8(pactl.readAllStandardOutput());
}

// A stereo recording plays as stereo from its interleaved data, a mono one as mono.
TEST_F(UndulonTest, PlaysWithTheRecordingsChannels)
{
    TestSoundServer server;
    ASSERT_TRUE(server.Start()) << server.Error();
    for (int nChannels : {1, 2}) {
        SCOPED_TRACE(nChannels);
        std::vector<std::int16_t> samples(std::size_t(16000) * 2 * nChannels, 1000);
        ASSERT_TRUE(WritePcmWave(folder.Gbk("Record.wav"), samples, 16000, nChannels));
        ASSERT_EQ(Call("OpenWaveFile", {Variant(folder.Gbk("Record.wav"))}), S_OK);
        Mouse(QEvent::MouseButtonPress, 10);
        Mouse(QEvent::MouseButtonRelease, 10);
        ASSERT_TRUE(Wave().IsPlaying());
        const QString expected = QString("s16le %1ch 16000Hz").arg(nChannels);
        EXPECT_TRUE(WaitUntil([&] { return PlayingStreams().contains(expected); })) << PlayingStreams().toStdString();
        ASSERT_EQ(Call("Stop"), S_OK);
        EXPECT_TRUE(WaitUntil([&] { return PlayingStreams().isEmpty(); })) << "the device is closed at Stop";
    }
}

TEST_F(UndulonTest, Screenshot)
{
    // Three spoken-like bursts: a 180 Hz tone under a rising and falling envelope.
    std::vector<std::int16_t> samples(48000);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = i / 16000.0;
        const double envelope = std::max(0.0, std::sin(M_PI * std::fmod(t, 1.0) / 0.8)) * (std::fmod(t, 1.0) < 0.8);
        samples[i] = static_cast<std::int16_t>(9000 * envelope * std::sin(2 * M_PI * 180 * t) * (1 + 0.3 * (i / 16000)));
    }
    ASSERT_TRUE(WritePcmWave(folder.Gbk("Record.wav"), samples, 16000));
    ASSERT_EQ(Call("SetBkColor", {Variant(std::uint32_t(RGB(255, 255, 255)))}), S_OK);
    ASSERT_EQ(Call("OpenWaveFile", {Variant(folder.Gbk("Record.wav"))}), S_OK);
    ScopedEnv noServer("PULSE_SERVER", "unix:" + folder.Gbk("no-server"));
    Drag(140, 290);
    control->setAttribute(Qt::WA_DontShowOnScreen, false);
    SaveScreen(*control, "undulon.png");
}

}  // namespace
