// Starts Korvane from the built application folder (or the folder given as the
// first argument) a few times, each as a new user would (home and configuration
// folders of its own, made fresh for the run), and prints the median time from
// start to the first painted main window, which the program announces on its output
// and ends after (KORVANE_QUIT_AFTER_PAINT). Then it starts the program a few times more to open the word page once
// the main window has painted, and prints the median time the program reports from
// the page switch to the painted learning-status page. Run under a display (Xvfb).

#include "bench/benchhome.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

constexpr int kRuns = 11;
constexpr long long kStartTargetMs = 300;
constexpr long long kWordPageTargetMs = 300;

struct Run {
    qint64 nPaintedMs = 0;  // start to the program's notice of its first painted main window
    QByteArray output;
};

std::optional<Run> StartKorvane(const QString& program, const char* pProbe)
{
    const BenchHome newUser;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVANE_QUIT_AFTER_PAINT"), QString::fromLatin1(pProbe));
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QElapsedTimer timer;
    timer.start();
    process.start(program, {});
    QByteArray output;
    qint64 nPaintedMs = -1;
    if (process.waitForStarted(10000)) {
        while (nPaintedMs < 0 && process.waitForReadyRead(60000)) {
            output += process.readAllStandardOutput();
            if (output.contains("main window painted\n"))
                nPaintedMs = timer.elapsed();
        }
    }
    if (nPaintedMs < 0 || !process.waitForFinished(60000)) {
        std::fprintf(stderr, "Korvane did not start or did not end: %s (painted at %lld ms, state %d, output: %s)\n", qPrintable(program), static_cast<long long>(nPaintedMs), static_cast<int>(process.state()), output.constData());
        process.kill();
        process.waitForFinished();
        return std::nullopt;
    }
    return Run{nPaintedMs, output + process.readAllStandardOutput()};
}

long long Median(std::vector<long long> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? -1 : values[values.size() / 2];
}

// "word page: N ms ..." from the program's output; -1 when it did not say.
long long WordPageMs(const QByteArray& output)
{
    for (const QByteArray& line : output.split('\n'))
        if (line.startsWith("word page: "))
            return line.mid(11).split(' ').value(0).toLongLong();
    return -1;
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchHome home;
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(KORV_APP_DIR);
    const QString program = folder + QStringLiteral("/Korvane");

    std::vector<long long> starts;
    for (int i = 0; i < kRuns; ++i) {
        const std::optional<Run> run = StartKorvane(program, "1");
        if (!run)
            return 1;
        starts.push_back(run->nPaintedMs);
    }
    std::vector<long long> wordPages;
    for (int i = 0; i < kRuns; ++i) {
        const std::optional<Run> run = StartKorvane(program, "word");
        const long long nMs = run ? WordPageMs(run->output) : -1;
        if (nMs < 0) {
            std::fprintf(stderr, "the word page did not report its painting\n");
            return 1;
        }
        wordPages.push_back(nMs);
    }
    std::printf("start to first painted main window: median %lld ms, best %lld ms of %d new-user runs (target <= %lld ms)\n",
                Median(starts), *std::min_element(starts.begin(), starts.end()), kRuns, kStartTargetMs);
    std::printf("first opening of the word page to its painted learning-status page: median %lld ms of %d runs (target <= %lld ms)\n",
                Median(wordPages), kRuns, kWordPageTargetMs);
    return 0;
}
