#pragma once

// Window: the base of every dialog, page and windowed control. It carries the
// message model the program is written against: synchronous SendMessage,
// queued PostMessage, handler tables, timers, control ids, GBK window text,
// a 32-bit handle and the parent chain.

#include <QPointer>
#include <QWidget>

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "platform/messages.h"
#include "platform/types.h"

class Window;

// ---- Control ids and text of any widget -------------------------------------------

// Standard controls are plain Qt widgets; their control id is kept on the widget.
void SetDlgCtrlID(QWidget* pWidget, int nID);
// 0 when the widget has no id.
int GetDlgCtrlID(const QWidget* pWidget);

// The first child of `pParent` with control id `nID`: direct children first, then
// deeper children that are not inside another Window (a Window is its own id scope).
QWidget* FindDlgItem(const QWidget* pParent, int nID);

// Window text of any widget as GBK: the caption of a window, the text of a label,
// button, edit or combo box, the title of a group box.
void SetWidgetText(QWidget* pWidget, const std::string& strText);
std::string GetWidgetText(const QWidget* pWidget);

// The messages a standard control understands when it is sent one (button check
// state, progress and slider position and range, window text). 0 for others.
LRESULT SendControlMessage(QWidget* pWidget, UINT msg, WPARAM wParam, LPARAM lParam);

// A non-owning reference to a child control, as GetDlgItem returns it: use it like
// a window pointer (`GetDlgItem(IDC_NAME)->EnableWindow(FALSE)`), test it for null,
// or reach the widget itself. Every call on a null reference does nothing.
class DlgItem {
public:
    DlgItem() = default;
    explicit DlgItem(QWidget* pWidget) : m_pWidget(pWidget) {}

    DlgItem* operator->() { return this; }
    explicit operator bool() const { return !m_pWidget.isNull(); }

    QWidget* widget() const { return m_pWidget.data(); }
    Window* window() const;  // the control when it is a Window, else null
    template <class T> T* As() const { return qobject_cast<T*>(m_pWidget.data()); }

    BOOL ShowWindow(int nCmdShow);
    BOOL EnableWindow(BOOL bEnable);
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(const QRect& rect, BOOL bRepaint = TRUE);
    QRect GetWindowRect() const;  // screen coordinates
    QRect GetClientRect() const;
    void SetWindowText(const std::string& strText);
    std::string GetWindowText() const;
    void SetFocus();
    void Invalidate(BOOL bErase = TRUE);
    int GetDlgCtrlID() const;
    HWND GetSafeHwnd() const;
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

private:
    QPointer<QWidget> m_pWidget;
};

// ---- Window -------------------------------------------------------------------------

class Window : public QWidget {
    Q_OBJECT

public:
    explicit Window(QWidget* pParent = nullptr, Qt::WindowFlags flags = {});
    ~Window() override;

    // The live window of a handle; null for 0 and for handles of destroyed windows.
    // Call on the user-interface thread.
    static Window* FromHandle(HWND hWnd);
    HWND GetSafeHwnd() const { return m_hWnd; }

    // Messages. SendMessage runs the handler now and returns its result; from another
    // thread it waits until the user-interface thread has run it (0 when the window
    // is destroyed first). PostMessage queues the message and returns at once; it is
    // safe from any thread.
    LRESULT SendMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

    // Timers: OnTimer(nIDEvent) every nElapse ms until KillTimer. Setting an id that
    // runs already restarts it with the new period. Returns nIDEvent (0 on failure).
    UINT SetTimer(UINT nIDEvent, UINT nElapse);
    BOOL KillTimer(UINT nIDEvent);

    // Control ids and children.
    void SetDlgCtrlID(int nID);
    int GetDlgCtrlID() const;
    DlgItem GetDlgItem(int nID) const { return DlgItem(FindDlgItem(this, nID)); }
    template <class T = QWidget> T* FindChildControl(int nID) const
    {
        return qobject_cast<T*>(FindDlgItem(this, nID));
    }

    // Puts pNew in the place of the child control nID, as binding a template control
    // to a class of the program does: same parent, rectangle, id, text, state, stacking
    // and tab position. The old control goes away. FALSE when there is no such control.
    BOOL ReplaceDlgItem(int nID, QWidget* pNew);

    // Window text as GBK.
    virtual void SetWindowText(const std::string& strText);
    virtual std::string GetWindowText() const;

    BOOL ShowWindow(int nCmdShow);
    BOOL EnableWindow(BOOL bEnable);
    BOOL IsWindowVisible() const { return isVisible() ? TRUE : FALSE; }
    BOOL IsWindowEnabled() const { return isEnabled() ? TRUE : FALSE; }
    BOOL IsIconic() const { return isMinimized() ? TRUE : FALSE; }
    BOOL IsZoomed() const { return isMaximized() ? TRUE : FALSE; }
    void SetFocus() { setFocus(Qt::OtherFocusReason); }
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
    void MoveWindow(const QRect& rect, BOOL bRepaint = TRUE);
    QRect GetWindowRect() const;  // screen coordinates
    QRect GetClientRect() const { return rect(); }
    void Invalidate(BOOL bErase = TRUE);
    void UpdateWindow() { repaint(); }
    void CenterWindow();

    // Parent chain. GetParent is the logical parent when one is set (a control hosted
    // in an HTML page continues the chain at its host), else the nearest Window up the
    // widget chain. GetAncestorWindow(1) == GetParent(), (2) its parent, and so on.
    Window* GetParent() const;
    Window* GetAncestorWindow(int n) const;
    void SetLogicalParent(Window* pParent) { m_pLogicalParent = pParent; }
    Window* GetTopLevelWindow() const;

    // Offered every key message aimed at this window or a widget inside it before the
    // widget sees it, innermost Window first; TRUE swallows the message.
    virtual BOOL PreTranslateMessage(MSG* pMsg);

protected:
    // Handler tables, filled in constructors; a later entry for the same key replaces
    // an earlier one, so a derived class overrides its base's handler.
    // Message handlers: LRESULT or void (T::*)(WPARAM, LPARAM).
    template <class T, class R>
    void OnMessage(UINT msg, R (T::*pfn)(WPARAM, LPARAM))
    {
        T* pSelf = Self<T>();
        m_messageHandlers[msg] = [pSelf, pfn](WPARAM w, LPARAM l) -> LRESULT {
            if constexpr (std::is_void_v<R>) {
                (pSelf->*pfn)(w, l);
                return 0;
            } else {
                return static_cast<LRESULT>((pSelf->*pfn)(w, l));
            }
        };
    }
    void OnMessage(UINT msg, std::function<LRESULT(WPARAM, LPARAM)> fn)
    {
        m_messageHandlers[msg] = std::move(fn);
    }
    // WM_COMMAND from control nID with notification code (BN_CLICKED, EN_CHANGE, ...).
    template <class T>
    void OnCommand(int nID, UINT nCode, void (T::*pfn)())
    {
        T* pSelf = Self<T>();
        m_commandHandlers[CommandKey(nID, nCode)] = [pSelf, pfn] { (pSelf->*pfn)(); };
    }
    void OnCommand(int nID, UINT nCode, std::function<void()> fn)
    {
        m_commandHandlers[CommandKey(nID, nCode)] = std::move(fn);
    }
    // WM_NOTIFY from control nID with code (NM_CLICK, LVN_ITEMCHANGED, ...).
    template <class T>
    void OnNotify(int nID, UINT nCode, void (T::*pfn)(NMHDR*, LRESULT*))
    {
        T* pSelf = Self<T>();
        m_notifyHandlers[NotifyKey(nID, nCode)] = [pSelf, pfn](NMHDR* p, LRESULT* r) { (pSelf->*pfn)(p, r); };
    }
    void OnNotify(int nID, UINT nCode, std::function<void(NMHDR*, LRESULT*)> fn)
    {
        m_notifyHandlers[NotifyKey(nID, nCode)] = std::move(fn);
    }

    // Messages no table entry handled. The base turns WM_TIMER into OnTimer and leaves
    // input messages (mouse, keys, focus, close) to the widget's default behaviour.
    virtual LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam);
    virtual void OnTimer(UINT nIDEvent);

    // Runs the tables, then WindowProc. Used by SendMessage and message delivery.
    LRESULT Dispatch(UINT msg, WPARAM wParam, LPARAM lParam);

    bool event(QEvent* pEvent) override;

private:
    friend class MessageDeferral;

    template <class T> T* Self()
    {
        static_assert(std::is_base_of_v<Window, T>, "handlers must be members of a Window class");
        return static_cast<T*>(this);
    }
    static std::uint64_t CommandKey(int nID, UINT nCode)
    {
        return (static_cast<std::uint64_t>(static_cast<WORD>(nID)) << 32) | static_cast<WORD>(nCode);
    }
    static std::uint64_t NotifyKey(int nID, UINT nCode)
    {
        return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(nID)) << 32) | nCode;
    }
    bool DispatchInput(UINT msg, WPARAM wParam, LPARAM lParam);
    bool HandleTimerEvent(int nQtTimerId);
    void DeliverTimer(UINT nIDEvent);
    bool HasTimer(UINT nIDEvent) const { return m_timers.count(nIDEvent) != 0; }

    HWND m_hWnd = 0;
    QPointer<Window> m_pLogicalParent;
    std::unordered_map<UINT, std::function<LRESULT(WPARAM, LPARAM)>> m_messageHandlers;
    std::unordered_map<std::uint64_t, std::function<void()>> m_commandHandlers;
    std::unordered_map<std::uint64_t, std::function<void(NMHDR*, LRESULT*)>> m_notifyHandlers;
    std::map<UINT, int> m_timers;  // our timer id -> Qt timer id
    bool m_bDefaultInput = false;  // the last input message reached default processing
};

// Handle-based calls, for handles that travel through messages and dispatch calls.
// A dead or unknown handle makes them do nothing and return 0 / FALSE.
LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);
BOOL IsWindow(HWND hWnd);
// The handle of any widget; plain Qt controls get one on first request.
HWND GetWidgetHandle(QWidget* pWidget);
// The client point that mouse messages carry in lParam (signed 16-bit x and y).
QPoint PointOf(LPARAM lParam);
// The widget of a handle, a Window or a plain control; null when it is gone.
QWidget* WidgetFromHandle(HWND hWnd);

// ---- Deferral ----------------------------------------------------------------------

// While at least one MessageDeferral lives, timers and posted messages of every
// Window are held back; once the last one ends they are delivered, in the order they
// arrived, each once (a timer that fell due several times fires once, a killed timer
// not at all, messages to destroyed windows are dropped). SendMessage is never held.
// Used while C++ waits in a nested event loop for a page script, so that no handler
// is re-entered by our own messages. User-interface thread only.
class MessageDeferral {
public:
    MessageDeferral();
    ~MessageDeferral();
    MessageDeferral(const MessageDeferral&) = delete;
    MessageDeferral& operator=(const MessageDeferral&) = delete;

    static bool IsActive();

private:
    friend class Window;
    static bool ShouldHold();
    static void HoldMessage(Window* pWnd, UINT msg, WPARAM wParam, LPARAM lParam);
    static void HoldTimer(Window* pWnd, UINT nIDEvent);
    static void PostFlush();
    static void Flush();
};
