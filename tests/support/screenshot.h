#pragma once

// Screenshots under build/screens/ for a person to look at. A web view shows its page
// only once the browser engine has delivered a frame, and on a loaded machine that takes
// longer than any fixed wait; so the picture is taken once what the window shows has
// settled and every visible web view shows more than a blank area, or after a bound.

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QString>
#include <QWebEngineView>
#include <QWidget>

#include <gtest/gtest.h>

namespace screenshot {

inline bool ShowsMoreThanOneColour(const QImage& image)
{
    if (image.isNull())
        return false;
    const QRgb first = image.pixel(0, 0);
    for (int y = 0; y < image.height(); y += 3)
        for (int x = 0; x < image.width(); x += 3)
            if (image.pixel(x, y) != first)
                return true;
    return false;
}

inline bool WebViewsPainted(QWidget& widget)
{
    QList<QWebEngineView*> views = widget.findChildren<QWebEngineView*>();
    if (auto* pView = qobject_cast<QWebEngineView*>(&widget))
        views.append(pView);
    for (QWebEngineView* pView : views)
        if (pView->isVisible() && !pView->size().isEmpty() && !ShowsMoreThanOneColour(pView->grab().toImage()))
            return false;
    return true;
}

inline void ProcessEventsFor(int nMilliseconds)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < nMilliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
}

}  // namespace screenshot

inline bool SaveScreen(QWidget& widget, const char* pszName)
{
    constexpr int kSettleStepMs = 150;
    constexpr int kMostMs = 10000;
    QElapsedTimer timer;
    timer.start();
    QImage image;
    for (;;) {
        screenshot::ProcessEventsFor(kSettleStepMs);
        widget.repaint();
        QImage next = widget.grab().toImage();
        const bool bSettled = next == image && screenshot::WebViewsPainted(widget);
        image = std::move(next);
        if (bSettled || timer.elapsed() > kMostMs)
            break;
    }
    const QString folder = QStringLiteral(KORV_BUILD_DIR "/screens");
    QDir().mkpath(folder);
    const bool bSaved = image.save(folder + u'/' + QString::fromUtf8(pszName));
    EXPECT_TRUE(bSaved) << pszName;
    return bSaved;
}
