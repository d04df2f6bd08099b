#include "platform/ownedwindow.h"

#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

void KeepAboveOwner(QWindow* pWindow, QWindow* pOwner)
{
    if (!pWindow || !pOwner || !pWindow->handle() || !pOwner->handle())
        return;
    pWindow->setTransientParent(pOwner);
    // Qt tells the window manager the owner only when a window is shown: a shown
    // window's owner is written here.
    auto* pX11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (!pWindow->isVisible())
        return;
    if (!pX11 || !pX11->connection()) {
        pWindow->raise();
        return;
    }
    const auto owner = static_cast<xcb_window_t>(pOwner->winId());
    xcb_change_property(pX11->connection(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(pWindow->winId()),
                        XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1, &owner);
    xcb_flush(pX11->connection());
    // The owner's new window came up over it.
    pWindow->raise();
}
