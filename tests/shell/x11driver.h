#pragma once

// Drives top-level windows through the X server as a window manager and the user's
// keyboard and mouse do: close requests, key presses and clicks arrive as X events,
// so they pass the same checks as real input (a window blocked by a modal window
// drops them). Also reads what a window manager reads: the owner a window declares
// and the stacking order.

#include <QPoint>

#include <cstdint>
#include <string>
#include <vector>

class QWidget;

struct xcb_connection_t;

class X11Driver {
public:
    X11Driver();
    ~X11Driver();
    X11Driver(const X11Driver&) = delete;
    X11Driver& operator=(const X11Driver&) = delete;

    bool IsOpen() const { return m_pConn != nullptr; }
    // True when a window manager runs on the display.
    bool HasWindowManager();

    // The close request of a title-bar close button: through the window manager
    // when one runs, else as the window manager would send it.
    void RequestClose(const QWidget* pWindow);
    // keysym: an X key symbol (0xff1b Escape, 0xffbe F1, 0xffc1 F4 ...).
    void PressKey(const QWidget* pWindow, std::uint32_t keysym, bool bAlt = false);
    // A key press and release where the keyboard is: the X server's input focus window,
    // whichever window that is when the key arrives (as a typed key goes).
    void TypeKey(std::uint32_t keysym);
    // A left click at a point in the window's own coordinates.
    void Click(const QWidget* pWindow, QPoint ptWindow);
    void DoubleClick(const QWidget* pWindow, QPoint ptWindow);

    // The X window a window declares as its owner (WM_TRANSIENT_FOR), or 0.
    std::uint32_t TransientFor(const QWidget* pWindow);
    // The caption a window manager shows for the window (_NET_WM_NAME, else WM_NAME), UTF-8.
    std::string WindowName(const QWidget* pWindow);
    // True when the X server shows the window (mapped, and every ancestor too).
    bool IsViewable(const QWidget* pWindow);
    // The top-level windows from bottom to top.
    std::vector<std::uint32_t> StackingOrder();
    // True when the X server stacks pUpper's window (or the frame a window manager put
    // it in) above pLower's; also for windows no window manager keeps (menus).
    bool IsStackedAbove(const QWidget* pUpper, const QWidget* pLower);
    static std::uint32_t XWindow(const QWidget* pWindow);

private:
    std::uint32_t Atom(const char* pName);
    std::uint8_t KeyCode(std::uint32_t keysym);
    void SendKey(std::uint32_t window, std::uint32_t keysym, std::uint16_t state);
    void MovePointer(const QWidget* pWindow, QPoint ptWindow);
    void SendButton(const QWidget* pWindow, QPoint ptWindow, std::uint8_t type);
    std::vector<std::uint32_t> WindowListProperty(std::uint32_t window, const char* pProperty);

    xcb_connection_t* m_pConn = nullptr;
    std::uint32_t m_root = 0;
    std::uint32_t m_nTime = 1000;  // event times: far enough apart that no two clicks make a double click
};
