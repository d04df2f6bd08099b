// Speed of a dictionary look-up as the learner sees it: from a keystroke in the
// dictionary window, or from a selection handed to the word pop-up, until the page
// holds the entry (a synchronous read of the page, which runs after every write).
//
// Run under a display after a build, e.g.:
//   QTWEBENGINE_DISABLE_SANDBOX=1 QTWEBENGINE_CHROMIUM_FLAGS="--disable-gpu --no-sandbox" xvfb-run -a build/bench/vocabulary_bench build/Korvane/Dicts/MainDict.dic

#include "bench/benchhome.h"
#include "uikit/html/htmlschemes.h"
#include "uikit/skin/skinsettings.h"
#include "vocabulary/dictionary/dictionarydlg.h"
#include "vocabulary/dictionaryindex.h"
#include "vocabulary/popup/huacidlg.h"
#include "vocabulary/newwordstore.h"
#include "vocabulary/services/vocabularyservices.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

// Twelve words over ten rounds give 120 timed look-ups in each view.
const char* const kWords[] = {"apple", "beautiful", "running", "categories", "teacher", "happily",
                              "water", "studies", "making", "computer", "language", "children"};
constexpr int kRounds = 10;

// With an even count, this returns the upper of the two middle values: for 120, the one at index
// 60.
double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Polls with events processed for up to 30 s. The last check of done() decides the result, so a
// page that fills just at the limit still counts.
bool WaitFor(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

// The text starts empty, so it stays empty unless GetElementText writes into it.
std::string WordShown(CHtmlCtrl& html)
{
    std::string strText;
    html.GetElementText("Word", strText);
    return strText;
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchHome home;
    // This runs before the QApplication is constructed.
    RegisterHtmlSchemes();
    QApplication app(argc, argv);
    // The argument is checked only after the application exists, and a wrong count exits with 2.
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <MainDict.dic>\n", argv[0]);
        return 2;
    }
    CDictionaryIndex dict;
    if (!dict.Load(argv[1]))
        return 1;
    dict.SetEntryCount(1);
    QTemporaryDir folder;
    CNewWordStore book;
    book.SetRootFolder(folder.path().toStdString() + "/");
    // The shared services point at local objects here. They are reset at the end, before these
    // objects are destroyed.
    Vocabulary().pDict = &dict;
    Vocabulary().pNewWords = &book;

    CDictionaryDlg window;
    window.Create();
    window.show();
    // Warm-up: this waits until the window's Word element starts with "a" (rfind at position 0),
    // before any timing.
    if (!WaitFor([&] { return WordShown(window.Html()).rfind("a", 0) == 0; }))
        return 1;
    CHuaCiDlg popup;
    popup.Create();
    // The pop-up is warmed up the same way, with any non-empty word counting as shown.
    popup.ShowWord("a");
    if (!WaitFor([&] { return !WordShown(popup.Html()).empty(); }))
        return 1;

    std::vector<double> windowMs, popupMs;
    for (int round = 0; round < kRounds; ++round) {
        for (const char* pWord : kWords) {
            QElapsedTimer clock;
            clock.start();
            window.SearchWord(pWord);
            // The page is read at once, so the time runs from the search call through to the
            // synchronous read. An empty word ends the bench with status 1.
            const std::string shown = WordShown(window.Html());
            windowMs.push_back(clock.nsecsElapsed() / 1e6);
            if (shown.empty())
                return 1;

            clock.restart();
            const BOOL bShown = popup.ShowWord(pWord);
            // The page is read only when ShowWord reports success, but the time is recorded either
            // way.
            if (bShown)
                WordShown(popup.Html());
            popupMs.push_back(clock.nsecsElapsed() / 1e6);
        }
    }
    std::printf("dictionary window, keystroke to entry: median %.2f ms over %zu look-ups\n", Median(windowMs),
                windowMs.size());
    std::printf("word pop-up, selection to entry: median %.2f ms over %zu look-ups\n", Median(popupMs),
                popupMs.size());
    // Resets the shared services to a default-constructed value, so they no longer point at the
    // dictionary and word book.
    Vocabulary() = VocabularyServices();
    return 0;
}
