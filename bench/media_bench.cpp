// Times opening a local 720p H.264 film to its first decoded picture, and a seek to
// its middle, through CVidrona, against GStreamer's own command-line player on the
// same generated file in the same run, and prints the ratio of the opening times.

#include "controls/playback/vidrona.h"
#include "platform/gbk.h"
#include "support/testmedia.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 10;
constexpr double kFilmSeconds = 20;
constexpr int kBoundMs = 20000;

bool Wait(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > kBoundMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    }
    return true;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Times {
    double dOpenMs = -1;
    double dSeekMs = -1;
};

// CreateGraph, RenderFile and Play until the first picture arrives; then a seek to
// the middle until a picture from there arrives.
Times TimeVidrona(const std::string& strPath)
{
    Times times;
    QElapsedTimer clock;
    clock.start();
    CVidrona vidrona;
    vidrona.CreateGraph();
    if (!vidrona.RenderFile(strPath) || !vidrona.Play())
        return times;
    CFilterGraph& graph = *vidrona.m_pGraph;
    if (!Wait([&] { return graph.GetFramesDelivered() > 0; }))
        return times;
    times.dOpenMs = clock.nsecsElapsed() / 1e6;

    const double dMiddle = kFilmSeconds / 2;
    const int nFrames = graph.GetFramesDelivered();
    clock.restart();
    vidrona.SetPosition(dMiddle);
    double dPosition = 0;
    if (Wait([&] { return graph.GetFramesDelivered() > nFrames + 1 && vidrona.GetCurrentPosition(dPosition) && dPosition >= dMiddle - 0.1; }))
        times.dSeekMs = clock.nsecsElapsed() / 1e6;
    return times;
}

// gst-launch-1.0 playbin until the pipeline has prerolled, that is until the first
// picture is decoded and at the video sink.
double TimeGstLaunch(const QString& path)
{
    QElapsedTimer clock;
    clock.start();
    QProcess gst;
    gst.start("gst-launch-1.0", {"-m", "playbin", "uri=" + QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded),
                                 "video-sink=fakesink"});
    QByteArray output;
    double dMs = -1;
    while (clock.elapsed() < kBoundMs && gst.state() != QProcess::NotRunning) {
        gst.waitForReadyRead(5);
        output += gst.readAllStandardOutput();
        if (output.contains("async-done")) {
            dMs = clock.nsecsElapsed() / 1e6;
            break;
        }
    }
    gst.kill();
    gst.waitForFinished();
    return dMs;
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const std::filesystem::path film =
        testmedia::MakeMp4(folder.path().toStdString(), "film720.mp4", kFilmSeconds, 1280, 720);
    if (film.empty()) {
        std::fprintf(stderr, "ffmpeg could not make the film\n");
        return 1;
    }
    const std::string strPath = Utf8ToGbk(film.string());
    const QString qPath = QString::fromStdString(film.string());

    // One run of each first: the first player of a process loads the plugins.
    TimeVidrona(strPath);
    TimeGstLaunch(qPath);

    std::vector<double> open, seek, gstOpen;
    for (int i = 0; i < kRuns; ++i) {
        const Times times = TimeVidrona(strPath);
        const double dGst = TimeGstLaunch(qPath);
        if (times.dOpenMs < 0 || times.dSeekMs < 0 || dGst < 0) {
            std::fprintf(stderr, "run %d failed (open %.1f, seek %.1f, gst %.1f)\n", i, times.dOpenMs, times.dSeekMs, dGst);
            return 1;
        }
        open.push_back(times.dOpenMs);
        seek.push_back(times.dSeekMs);
        gstOpen.push_back(dGst);
    }
    std::printf("720p H.264 MP4, %d runs, medians\n", kRuns);
    std::printf("CVidrona open to first picture: %8.1f ms\n", Median(open));
    std::printf("CVidrona seek to the middle:    %8.1f ms\n", Median(seek));
    std::printf("gst-launch-1.0 playbin preroll: %8.1f ms\n", Median(gstOpen));
    std::printf("media open ratio vs gstreamer CLI: %.2f (target <= 1.50)\n", Median(open) / Median(gstOpen));
    return 0;
}
