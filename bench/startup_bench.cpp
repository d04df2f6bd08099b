// Starts Korvane from the built application folder (or the folder given as the
// first argument) a few times, each with KORVANE_QUIT_AFTER_PAINT set so that the
// program ends after the first painting of its main window, and prints the time
// from start to exit of each run and the best one. Run under a display (Xvfb).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

#include <algorithm>
#include <vector>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString folder = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(KORV_APP_DIR);
    const QString program = folder + QStringLiteral("/Korvane");
    constexpr int kRuns = 5;

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("KORVANE_QUIT_AFTER_PAINT"), QStringLiteral("1"));
    std::vector<qint64> times;
    for (int i = 0; i < kRuns; ++i) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QElapsedTimer timer;
        timer.start();
        process.start(program, {});
        if (!process.waitForStarted(10000) || !process.waitForFinished(60000)) {
            std::fprintf(stderr, "Korvane did not start or did not end: %s\n", qPrintable(program));
            process.kill();
            return 1;
        }
        const qint64 nElapsed = timer.elapsed();
        times.push_back(nElapsed);
        std::printf("run %d: %lld ms to the first painted main window and exit (code %d)\n", i + 1,
                    static_cast<long long>(nElapsed), process.exitCode());
    }
    std::sort(times.begin(), times.end());
    std::printf("best %lld ms, median %lld ms of %d runs (target 1500 ms)\n", static_cast<long long>(times.front()),
                static_cast<long long>(times[times.size() / 2]), kRuns);
    return 0;
}
