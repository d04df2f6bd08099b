#include "shell/startupprobe.h"

#include "shell/korvanedlg.h"
#include "shell/mainlayout.h"
#include "uikit/html/htmlbrowser.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/html/htmlschemes.h"
#include "uikit/navigation/propertypageex2.h"
#include "words/mainpage/wordmainpage.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>

namespace StartupProbe {

namespace {

constexpr int kPollMs = 2;

// True once the page has produced two animation frames since the first ask: the
// second one is drawn with whatever the first one showed.
const char* const kFramesShownScript =
    "(function () {"
    " if (!window.__korvProbeFrames) {"
    "  window.__korvProbeFrames = 1;"
    "  requestAnimationFrame(function () { requestAnimationFrame(function () { window.__korvProbeFrames = 2; }); });"
    " }"
    " return window.__korvProbeFrames === 2;"
    "})()";

void End(CKorvaneDlg& wnd)
{
    QMetaObject::invokeMethod(&wnd, [pWnd = &wnd] { pWnd->EndDialog(IDCANCEL); }, Qt::QueuedConnection);
}

CHtmlCtrl* StatusPageHtml(CKorvaneDlg& wnd)
{
    auto* pWordPage = dynamic_cast<CWordMainPage*>(wnd.GetPage(kWordPage));
    CPropertyPageEx2* pStatusPage = pWordPage ? pWordPage->GetSubPage(0) : nullptr;
    return pStatusPage ? pStatusPage->findChild<CHtmlCtrl*>() : nullptr;
}

// The program has settled once the page it loads in the background after its start
// has loaded (or there is none); then the learner opens the word page.
void WhenSettled(CKorvaneDlg& wnd, std::function<void()> fn)
{
    CHtmlCtrl* pHtml = StatusPageHtml(wnd);
    if (!pHtml || pHtml->IsPageComplete()) {
        fn();
        return;
    }
    QObject::connect(pHtml, &CHtmlCtrl::pageCompleted, &wnd, std::move(fn), Qt::SingleShotConnection);
}

void TimeWordPage(CKorvaneDlg& wnd)
{
    CHtmlCtrl* pFound = StatusPageHtml(wnd);
    if (!pFound) {
        std::printf("word page: no learning-status page\n");
        End(wnd);
        return;
    }
    QPointer<CHtmlCtrl> pHtml = pFound;
    // The page is ready once its owner has filled it from its load command.
    auto pLoaded = std::make_shared<bool>(false);
    QObject::connect(pHtml, &CHtmlCtrl::loadCommandHandled, pHtml, [pLoaded] { *pLoaded = true; });
    auto pClock = std::make_shared<QElapsedTimer>();
    pClock->start();
    wnd.SwitchPage(kWordPage);

    auto* pPoll = new QTimer(&wnd);
    auto pAsking = std::make_shared<bool>(false);
    QObject::connect(pPoll, &QTimer::timeout, &wnd, [&wnd, pHtml, pLoaded, pClock, pPoll, pAsking] {
        if (!pHtml) {
            pPoll->stop();
            End(wnd);
            return;
        }
        if (!*pLoaded || *pAsking)
            return;
        *pAsking = true;
        pHtml->GetBrowser()->RunScript(
            QString::fromLatin1(kFramesShownScript), true, [&wnd, pClock, pPoll, pAsking](const QVariant& shown) {
                *pAsking = false;
                if (!shown.toBool() || !pPoll->isActive())
                    return;
                pPoll->stop();
                std::printf("word page: %lld ms to the painted learning-status page\n",
                            static_cast<long long>(pClock->elapsed()));
                std::fflush(stdout);
                End(wnd);
            });
    });
    pPoll->start(kPollMs);
}

}  // namespace

Mode ModeFromEnvironment()
{
    const char* pValue = std::getenv("KORVANE_QUIT_AFTER_PAINT");
    if (!pValue)
        return Mode::Off;
    return std::strcmp(pValue, "word") == 0 ? Mode::TimeWordPage : Mode::QuitAfterPaint;
}

void OnFirstPaint(CKorvaneDlg& wnd, Mode mode)
{
    if (mode == Mode::Off)
        return;
    // The bench stamps the time when this line arrives, so the program's shutdown does not count.
    std::printf("main window painted\n");
    std::fflush(stdout);
    switch (mode) {
    case Mode::Off: break;
    case Mode::QuitAfterPaint: End(wnd); break;
    case Mode::TimeWordPage:
        // A learner opens the page once the program has settled after its start,
        // outside the painting that reported itself.
        QTimer::singleShot(0, &wnd, [pWnd = QPointer<CKorvaneDlg>(&wnd)] {
            WarmUpHtmlEngine([pWnd] {
                if (pWnd)
                    WhenSettled(*pWnd, [pWnd] {
                        if (pWnd)
                            QMetaObject::invokeMethod(pWnd, [pWnd] { TimeWordPage(*pWnd); }, Qt::QueuedConnection);
                    });
            });
        });
        break;
    }
}

}  // namespace StartupProbe
