/*
 * Makes top-level widget windows on X11 use their screen's default colormap.
 * InstallScreenColormaps puts one ScreenColormapFilter on the application. The filter reacts to
 * each WinIdChange of a top-level widget that has a system window and passes that window to
 * UseScreenColormap. UseScreenColormap changes the colormap only when the window uses its screen's
 * root visual.
 */
#include "platform/screencolormap.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <xcb/xcb.h>

#include <memory>

namespace {

void UseScreenColormap(xcb_connection_t* pConn, xcb_window_t window)
{
    // xcb allocates both replies with malloc, so they are released with free; a failed request
    // gives null, and nothing changes.
    const std::unique_ptr<xcb_get_window_attributes_reply_t, decltype(&free)> pAttributes(
        xcb_get_window_attributes_reply(pConn, xcb_get_window_attributes(pConn, window), nullptr), &free);
    const std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> pGeometry(
        xcb_get_geometry_reply(pConn, xcb_get_geometry(pConn, window), nullptr), &free);
    if (!pAttributes || !pGeometry)
        return;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(pConn)); it.rem; xcb_screen_next(&it)) {
        const xcb_screen_t* pScreen = it.data;
        // The root from the geometry reply tells which screen of the connection the window is on.
        if (pScreen->root != pGeometry->root)
            continue;
        // A window on another visual (one with an alpha channel) keeps its own map.
        if (pAttributes->visual != pScreen->root_visual || pAttributes->colormap == pScreen->default_colormap)
            return;
        const uint32_t colormap = pScreen->default_colormap;
        xcb_change_window_attributes(pConn, window, XCB_CW_COLORMAP, &colormap);
        xcb_flush(pConn);
        return;
    }
}

class ScreenColormapFilter : public QObject {
public:
    explicit ScreenColormapFilter(xcb_connection_t* pConn) : m_pConn(pConn) {}

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        // Sent whenever a widget's system window is made, also when Qt makes a shown
        // window anew.
        if (pEvent->type() != QEvent::WinIdChange || !pWatched->isWidgetType())
            return false;
        auto* pWidget = static_cast<QWidget*>(pWatched);
        if (pWidget->isWindow() && pWidget->internalWinId())
            UseScreenColormap(m_pConn, static_cast<xcb_window_t>(pWidget->internalWinId()));
        // Always false, so the event goes on to its normal handling.
        return false;
    }

private:
    xcb_connection_t* m_pConn;
};

}  // namespace

void InstallScreenColormaps()
{
    // One filter for the process: every control library links its own copy of this.
    static constexpr const char* kInstalledProperty = "korvScreenColormaps";
    auto* pApp = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // The flag lives on the single application object, so a second call from any copy returns
    // here. It is set before the X11 check, so other platforms also stop after the first call.
    if (!pApp || pApp->property(kInstalledProperty).toBool())
        return;
    pApp->setProperty(kInstalledProperty, true);
    auto* pX11 = pApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!pX11 || !pX11->connection())
        return;
    auto* pFilter = new ScreenColormapFilter(pX11->connection());
    pFilter->setParent(pApp);
    pApp->installEventFilter(pFilter);
}
