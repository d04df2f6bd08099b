#pragma once

// Screenshots under build/screens/ for a person to look at, read from the screen as
// the X server shows it in the widget's rectangle (not the widget's own drawing, which
// shows a window even where the screen does not). A web view shows its page only once
// the browser engine has delivered a frame, and on a loaded machine that takes longer
// than any fixed wait; so the picture is taken once what the screen shows has settled
// and every visible web view shows more than a blank area, or after a bound.

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QRegion>
#include <QScreen>
#include <QString>
#include <QWebEngineView>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>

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

// True when the widget is on a screen that can be read (an X display, not the
// offscreen platform) and shown there (its window exposed: a window kept off the
// screen never is).
inline bool IsOnScreen(const QWidget& widget)
{
    const QWindow* pWindow = widget.window()->windowHandle();
    return QGuiApplication::platformName() == u"xcb" && widget.isVisible() && widget.screen() &&
           !widget.size().isEmpty() && pWindow && pWindow->isExposed();
}

// What the screen shows in the widget's rectangle (the root window's pixels); null
// when the widget is not on a screen.
inline QImage ScreenImage(const QWidget& widget)
{
    if (!IsOnScreen(widget))
        return {};
    QScreen* pScreen = widget.screen();
    const QPoint topLeft = widget.mapToGlobal(QPoint(0, 0)) - pScreen->geometry().topLeft();
    return pScreen->grabWindow(0, topLeft.x(), topLeft.y(), widget.width(), widget.height())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The widget's own drawing, as it would show unobscured.
inline QImage OwnImage(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// The windows the widget's window owns (its open dialogs and menus), shown.
inline QList<QWidget*> OwnedWindows(QWidget& widget)
{
    QList<QWidget*> owned;
    const std::function<void(QWidget*)> collect = [&](QWidget* pOwner) {
        for (QWidget* pTop : QApplication::topLevelWidgets())
            if (pTop != pOwner && pTop->isVisible() && pTop->parentWidget() && pTop->parentWidget()->window() == pOwner &&
                !owned.contains(pTop)) {
                owned.append(pTop);
                collect(pTop);
            }
    };
    collect(widget.window());
    return owned;
}

// The share (0 to 1) of the widget's rectangle where the screen shows the widget's
// own drawing, leaving out where windows it owns lie over it. Colours may differ a
// little (the screen's depth).
inline double ShareShowingOwnDrawing(QWidget& widget, const QImage& screen, const QImage& own)
{
    if (screen.isNull() || own.isNull() || screen.size() != own.size())
        return 0;
    QRegion covered;
    for (QWidget* pOwned : OwnedWindows(widget))
        if (pOwned != &widget && !pOwned->isAncestorOf(&widget))
            covered += QRect(widget.mapFromGlobal(pOwned->geometry().topLeft()), pOwned->size());
    const auto close = [](QRgb a, QRgb b) {
        return std::abs(qRed(a) - qRed(b)) <= 24 && std::abs(qGreen(a) - qGreen(b)) <= 24 &&
               std::abs(qBlue(a) - qBlue(b)) <= 24;
    };
    int nCompared = 0, nSame = 0;
    for (int y = 0; y < own.height(); y += 3)
        for (int x = 0; x < own.width(); x += 3) {
            if (covered.contains(QPoint(x, y)))
                continue;
            ++nCompared;
            if (close(screen.pixel(x, y), own.pixel(x, y)))
                ++nSame;
        }
    return nCompared ? static_cast<double>(nSame) / nCompared : 1.0;
}

// Other programs' windows on a shared test display may lie over the widget: its window
// comes to the front, and then the windows it owns (its open dialogs), in the order
// they were made, so that what the learner would see of them stays over it.
inline void BringToFront(QWidget& widget)
{
    QWidget* pWindow = widget.window();
    pWindow->raise();
    for (QWidget* pOwned : OwnedWindows(*pWindow))
        pOwned->raise();
}

}  // namespace screenshot

// Saves what the screen shows of the widget; a widget that is not on a screen (the
// offscreen platform) is saved as it draws itself.
inline bool SaveScreen(QWidget& widget, const char* pszName)
{
    constexpr int kSettleStepMs = 150;
    constexpr int kMostMs = 10000;
    const bool bOnScreen = screenshot::IsOnScreen(widget);
    if (bOnScreen) {
        // A window reaching past the screen's edge shows the learner only a part of it.
        const QRect shown(widget.mapToGlobal(QPoint(0, 0)), widget.size());
        EXPECT_TRUE(widget.screen()->geometry().contains(shown))
            << pszName << ": " << shown.x() << "," << shown.y() << " " << shown.width() << "x" << shown.height()
            << " lies partly off the screen";
        screenshot::BringToFront(widget);
    }
    QElapsedTimer timer;
    timer.start();
    qint64 nRaisedAt = 0;
    QImage image;
    for (;;) {
        screenshot::ProcessEventsFor(kSettleStepMs);
        widget.repaint();
        QImage next = bOnScreen ? screenshot::ScreenImage(widget) : screenshot::OwnImage(widget);
        bool bSettled = next == image && screenshot::WebViewsPainted(widget);
        // A window of another test that came up over the widget meanwhile goes behind;
        // not at every step, so that two tests taking pictures at once both get theirs.
        if (bOnScreen && bSettled &&
            screenshot::ShareShowingOwnDrawing(widget, next, screenshot::OwnImage(widget)) < 0.9) {
            if (timer.elapsed() - nRaisedAt > 1000) {
                screenshot::BringToFront(widget);
                nRaisedAt = timer.elapsed();
            }
            bSettled = false;
        }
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
