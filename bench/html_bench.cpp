// Speed of the HTML host: how soon a page is ready after LoadPage, and what one
// element write and one synchronous element read cost.
//
// Run under a display, e.g.:
//   QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox" xvfb-run -a build/bench/html_bench

#include "bench/benchhome.h"
#include "platform/window.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/html/htmlschemes.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// kCalls is the size of each write and read batch. kLoads is the number of timed loads after the
// first one.
constexpr int kCalls = 1000;
constexpr int kLoads = 10;

// The writes target the Info div and the reads target the answer input, whose value makes each
// read return "apple".
const char kPage[] = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>bench</title></head>
<body><div id="Info">0</div><input type="text" id="answer" value="apple"></body></html>)";

// Any WM_HTML_COMMAND sets bReady, whatever it carries. The load loop clears the flag before each
// LoadPage, so only a command arriving after that call ends the wait.
class BenchOwner : public Window {
public:
    BenchOwner()
    {
        OnMessage(WM_HTML_COMMAND, [this](WPARAM, LPARAM) -> LRESULT {
            bReady = true;
            return 0;
        });
    }
    bool bReady = false;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

bool WaitReady(BenchOwner& owner)
{
    QElapsedTimer clock;
    clock.start();
    // Pumps events for at most 5 ms at a time until the page is ready or 30 seconds have passed.
    // The result tells which of the two happened.
    while (!owner.bReady && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return owner.bReady;
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchHome home;
    RegisterHtmlSchemes();
    QApplication app(argc, argv);

    QTemporaryDir folder;
    const QString pagePath = folder.filePath(QStringLiteral("bench.html"));
    QFile page(pagePath);
    // Gives up with status 1 if the temporary folder is invalid or the page cannot be opened or
    // written.
    if (!folder.isValid() || !page.open(QIODevice::WriteOnly) || page.write(kPage) < 0)
        return 1;
    page.close();
    SetHtmlAppFolder(folder.path().toStdString());

    BenchOwner owner;
    owner.resize(640, 480);
    auto* html = new CHtmlCtrl(&owner);
    html->setGeometry(0, 0, 640, 480);
    owner.show();

    // The first load also starts the browser's processes; it is shown on its own.
    std::vector<double> loads;
    // Runs kLoads + 1 times, because pass 0 is printed alone and left out of the median.
    for (int i = 0; i <= kLoads; ++i) {
        owner.bReady = false;
        QElapsedTimer clock;
        clock.start();
        html->LoadPage(pagePath.toStdString(), "Init");
        if (!WaitReady(owner)) {
            std::fprintf(stderr, "page never became ready\n");
            return 1;
        }
        // nsecsElapsed / 1e6 keeps fractions of a millisecond, which elapsed() would drop.
        const double ms = clock.nsecsElapsed() / 1e6;
        if (i == 0)
            std::printf("first LoadPage to load command (browser start): %.1f ms\n", ms);
        else
            loads.push_back(ms);
    }
    std::printf("LoadPage to load command: median %.1f ms, worst %.1f ms over %d loads (target <= 300 ms)\n",
                Median(loads), *std::max_element(loads.begin(), loads.end()), kLoads);

    // Writes are queued in order without waiting; the read after them waits for all.
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kCalls; ++i)
        html->SetElementText("Info", std::to_string(i));
    // Read after the last call returns, so this covers only the queuing. Dividing by kCalls gives
    // the per-call figure, for example 50 ms over 1000 calls prints 0.0500.
    const double queued = clock.nsecsElapsed() / 1e6;
    std::string text;
    // After all the writes, the text read back should be "999", the last value written.
    html->GetElementText("Info", text);
    const double total = clock.nsecsElapsed() / 1e6;
    std::printf("SetElementText: %.4f ms per call to queue, %.4f ms per call until done (%d calls, last text %s)\n",
                queued / kCalls, total / kCalls, kCalls, text.c_str());

    std::vector<double> reads;
    reads.reserve(kCalls);
    std::string value;
    for (int i = 0; i < kCalls; ++i) {
        QElapsedTimer one;
        one.start();
        // Each read is timed on its own, so the median and the worst case come from single calls.
        html->GetElementValue("answer", value);
        reads.push_back(one.nsecsElapsed() / 1e6);
    }
    std::printf("GetElementValue: median %.4f ms, worst %.4f ms per call (%d calls, value %s; target median <= 1 ms)\n",
                Median(reads), *std::max_element(reads.begin(), reads.end()), kCalls, value.c_str());
    return 0;
}
