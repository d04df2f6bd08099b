/*
 * Emulates window handles and the Windows message model on Qt widgets. A process-wide registry
 * maps 32-bit handles to widgets, and it is shared through an application-object property so every
 * control library sees the same map. Window registers itself on construction; other widgets get a
 * handle on first request. Window turns Qt events into WM_* messages through Dispatch, which tries
 * its command, notify and message tables before WindowProc. Posted messages and timer ticks may be
 * held by MessageDeferral and flushed later in order, and sends from another thread queue a call
 * to the widget's thread and block on a SendResult.
 */
#include "platform/window.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QScreen>
#include <QThread>
#include <QWheelEvent>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/fonts.h"
#include "platform/gbk.h"
#include "platform/screencolormap.h"

namespace {

// Dynamic property names under which the control id, the registry handle and a progress bar's step
// size are stored on the widget itself.
constexpr char kCtrlIdProperty[] = "korvCtrlId";
constexpr char kHandleProperty[] = "korvHwnd";
constexpr char kStepProperty[] = "korvStep";

// ---- Handle registry ----------------------------------------------------------------

struct HandleEntry {
    // The widget is recorded for every handle, and the Window as well when the widget is one, so a
    // handle can reach either form.
    QWidget* pWidget = nullptr;
    Window* pWindow = nullptr;  // set when the widget is a Window
};

// The QPointer becomes null if the window is destroyed while the entry waits, and Flush then skips
// the entry.
struct HeldMessage {
    QPointer<Window> pWnd;
    bool bTimer = false;
    UINT msg = 0;  // the timer id for timers
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// Window handles and held messages are process-wide. Every control library links its
// own copy of this code, so the state hangs off the application object, where the
// program and all its control libraries find the same one.
struct SharedWindowState {
    std::mutex handleMutex;
    std::unordered_map<HWND, HandleEntry> handles;
    // Handles start at 0x10000 and advance by 4, so 0 never names a window and can stand for none.
    HWND nextHandle = 0x10000;
    // nDeferralDepth counts live MessageDeferral objects, `held` is the FIFO of deferred messages,
    // and bFlushPosted keeps at most one queued Flush outstanding.
    int nDeferralDepth = 0;
    std::deque<HeldMessage> held;
    bool bFlushPosted = false;
};

constexpr char kSharedStateProperty[] = "korvWindowState";

SharedWindowState& Shared()
{
    // Resolved once per copy of this code. The first copy to run stores its pointer as an
    // application property, and later copies read that pointer back. Without an application
    // object, a copy gets private state and keeps it even if an application appears later.
    static SharedWindowState* pState = [] {
        QCoreApplication* pApp = QCoreApplication::instance();
        if (!pApp)
            return new SharedWindowState;
        const QVariant v = pApp->property(kSharedStateProperty);
        if (v.isValid())
            return reinterpret_cast<SharedWindowState*>(v.value<quintptr>());
        auto* pNew = new SharedWindowState;  // lives as long as the process
        pApp->setProperty(kSharedStateProperty, QVariant::fromValue(reinterpret_cast<quintptr>(pNew)));
        return pNew;
    }();
    return *pState;
}

HWND RegisterHandle(QWidget* pWidget, Window* pWindow)
{
    std::lock_guard lock(Shared().handleMutex);
    HWND h;
    // The loop skips handles still in use, which can only occur after the counter wraps. Holding
    // the mutex stops two threads from taking the same handle.
    do {
        h = Shared().nextHandle;
        Shared().nextHandle += 4;
        if (Shared().nextHandle < 0x10000)  // wrapped after four billion windows
            Shared().nextHandle = 0x10000;
    } while (Shared().handles.count(h));
    Shared().handles[h] = HandleEntry{pWidget, pWindow};
    return h;
}

void UnregisterHandle(HWND h)
{
    std::lock_guard lock(Shared().handleMutex);
    Shared().handles.erase(h);
}

// ---- Posted messages ----------------------------------------------------------------

QEvent::Type PostedMessageType()
{
    // A fixed number rather than a registered one, so that a message posted from a
    // control library is recognised by the program's windows and the other way round.
    return static_cast<QEvent::Type>(QEvent::User + 0x4B56);
}

class PostedMessageEvent : public QEvent {
public:
    // Carries a posted message's three values inside a Qt event, which Qt deletes after delivery.
    PostedMessageEvent(UINT msg, WPARAM wParam, LPARAM lParam)
        : QEvent(PostedMessageType()), m_msg(msg), m_wParam(wParam), m_lParam(lParam)
    {
    }
    UINT m_msg;
    WPARAM m_wParam;
    LPARAM m_lParam;
};

// The answer of a message sent from another thread. The sender waits until the
// handler has run or the queued call was dropped with its target window.
class SendResult {
public:
    // Only the first call counts. After a queued call finishes with its real result, the guard's
    // later Finish(0) is ignored; if the call is dropped unrun, the guard's 0 becomes the result.
    void Finish(LRESULT result)
    {
        std::lock_guard lock(m_mutex);
        if (m_bDone)
            return;
        m_result = result;
        m_bDone = true;
        m_cv.notify_all();
    }
    LRESULT Wait()
    {
        std::unique_lock lock(m_mutex);
        // The predicate keeps a spurious wakeup from returning before Finish has run.
        m_cv.wait(lock, [this] { return m_bDone; });
        return m_result;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bDone = false;
    LRESULT m_result = 0;
};

// Lives inside the queued call; when Qt drops the call unrun, it releases the sender.
struct SendGuard {
    explicit SendGuard(std::shared_ptr<SendResult> p) : pResult(std::move(p)) {}
    // Runs when the last holder of the guard is destroyed, whether the call ran or was dropped, so
    // the sender cannot wait forever.
    ~SendGuard() { pResult->Finish(0); }
    SendGuard(const SendGuard&) = delete;
    SendGuard& operator=(const SendGuard&) = delete;
    std::shared_ptr<SendResult> pResult;
};

// Queues `call` to the thread of `pTarget`; the result becomes ready once it ran or
// was dropped with its target. The caller makes sure the target is alive now.
template <class Call>
std::shared_ptr<SendResult> QueueCall(QObject* pTarget, Call call)
{
    auto pResult = std::make_shared<SendResult>();
    // The lambda holds the guard through a shared_ptr, so every copy of the lambda shares one
    // guard and the sender is released only when the last copy goes.
    auto pGuard = std::make_shared<SendGuard>(pResult);
    QMetaObject::invokeMethod(
        pTarget, [pGuard, call]() mutable { pGuard->pResult->Finish(call()); }, Qt::QueuedConnection);
    return pResult;
}

// ---- Keys ---------------------------------------------------------------------------

UINT QtKeyToVk(int key)
{
    // Letters and digits need no table, because Qt::Key_A and the virtual key for A are both 0x41.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<UINT>(key);  // same codes as ASCII upper case and digits
    // F1..F24 are consecutive in both code sets, so Key_F5 maps to VK_F1 + 4.
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    // The shifted and unshifted symbols of one physical key share a code, so ':' and ';' both give
    // VK_OEM_1. Unmapped keys give 0.
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return VK_TAB;
    case Qt::Key_Clear: return VK_CLEAR;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Pause: return VK_PAUSE;
    case Qt::Key_CapsLock: return VK_CAPITAL;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Print: return VK_SNAPSHOT;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    case Qt::Key_Help: return VK_HELP;
    case Qt::Key_Meta: return VK_LWIN;
    case Qt::Key_Menu: return VK_APPS;
    case Qt::Key_NumLock: return VK_NUMLOCK;
    case Qt::Key_ScrollLock: return VK_SCROLL;
    case Qt::Key_Semicolon:
    case Qt::Key_Colon: return VK_OEM_1;
    case Qt::Key_Plus:
    case Qt::Key_Equal: return VK_OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less: return VK_OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return VK_OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater: return VK_OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question: return VK_OEM_2;
    case Qt::Key_QuoteLeft:
    case Qt::Key_AsciiTilde: return VK_OEM_3;
    case Qt::Key_BracketLeft:
    case Qt::Key_BraceLeft: return VK_OEM_4;
    case Qt::Key_Backslash:
    case Qt::Key_Bar: return VK_OEM_5;
    case Qt::Key_BracketRight:
    case Qt::Key_BraceRight: return VK_OEM_6;
    case Qt::Key_Apostrophe:
    case Qt::Key_QuoteDbl: return VK_OEM_7;
    default: return 0;
    }
}

UINT KeyToVk(const QKeyEvent* pKey)
{
    // Keypad digits keep their own codes, as Windows reports them with Num Lock on.
    if ((pKey->modifiers() & Qt::KeypadModifier) && pKey->key() >= Qt::Key_0 && pKey->key() <= Qt::Key_9)
        return VK_NUMPAD0 + static_cast<UINT>(pKey->key() - Qt::Key_0);
    return QtKeyToVk(pKey->key());
}

LPARAM KeyLParam(const QKeyEvent* pKey, bool bUp)
{
    // Repeat count 1; bit 30 the previous key state (auto-repeat); bit 31 key up.
    DWORD v = 1;
    // The low word holds the repeat count 1: a first key down gives 0x00000001, an auto-repeat
    // 0x40000001, and a key up 0xC0000001.
    if (pKey->isAutoRepeat() || bUp)
        v |= 1u << 30;
    if (bUp)
        v |= 1u << 31;
    return static_cast<LPARAM>(v);
}

WPARAM MouseKeys(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods)
{
    // Builds the MK_* flags of mouse messages from Qt's button and modifier state; Alt has no MK_
    // flag.
    WPARAM v = 0;
    if (buttons & Qt::LeftButton) v |= MK_LBUTTON;
    if (buttons & Qt::RightButton) v |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) v |= MK_MBUTTON;
    if (mods & Qt::ShiftModifier) v |= MK_SHIFT;
    if (mods & Qt::ControlModifier) v |= MK_CONTROL;
    return v;
}

LPARAM PointLParam(QPoint pt)
{
    // Each coordinate is cut to 16 bits, so a negative x such as -5 is stored as 0xFFFB in the low
    // word.
    return MAKELPARAM(static_cast<unsigned>(pt.x()) & 0xFFFF, static_cast<unsigned>(pt.y()) & 0xFFFF);
}

// Offers a key message to PreTranslateMessage of each Window from `pTarget` up to
// its top-level window, innermost first; true when one of them swallowed it.
bool PreTranslateUpToWindow(QWidget* pTarget, MSG& msg)
{
    // The walk stops at the first widget that is a window, so a key inside a dialog never reaches
    // the dialog's owner.
    for (QWidget* p = pTarget; p; p = p->parentWidget()) {
        if (auto* pWnd = dynamic_cast<Window*>(p); pWnd && pWnd->PreTranslateMessage(&msg))
            return true;
        if (p->isWindow())
            break;
    }
    return false;
}

// A posted key is taken from the queue as a typed one is: the windows from its target
// up to the top-level window may take it before the target's handler sees it. A window
// that hands a key on to another by posting it (F1 to the main window) relies on this.
// True when one of them took it.
bool PreTranslatePosted(Window* pWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Only messages from WM_KEYFIRST to WM_KEYLAST are offered; anything else goes straight on to
    // Dispatch.
    if (msg < WM_KEYFIRST || msg > WM_KEYLAST)
        return false;
    MSG posted;
    posted.hwnd = pWnd->GetSafeHwnd();
    posted.message = msg;
    posted.wParam = wParam;
    posted.lParam = lParam;
    return PreTranslateUpToWindow(pWnd, posted);
}

// Offers key messages to PreTranslateMessage of each Window from the target widget
// up to its top-level window before the widget sees them.
class KeyPreTranslator : public QObject {
public:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        // Returning false lets Qt deliver the event as usual. Returning true, because a Window
        // swallowed the key, stops it before the target widget.
        if (pEvent->type() != QEvent::KeyPress && pEvent->type() != QEvent::KeyRelease)
            return false;
        auto* pTarget = qobject_cast<QWidget*>(pWatched);
        if (!pTarget)
            return false;
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (IsPropagationStep(pKey, pTarget))
            return false;
        // Popups (an open combo list, a menu) keep their keys.
        if (pTarget->window()->windowType() == Qt::Popup)
            return false;
        MSG msg;
        // GetWidgetHandle registers a plain widget on its first key, so msg.hwnd is always a
        // registered handle.
        msg.hwnd = GetWidgetHandle(pTarget);
        const bool bUp = pEvent->type() == QEvent::KeyRelease;
        const bool bAlt = pKey->modifiers() & Qt::AltModifier;
        // With Alt held, key messages take their WM_SYS* forms, the same choice Window::event
        // makes.
        msg.message = bUp ? (bAlt ? WM_SYSKEYUP : WM_KEYUP) : (bAlt ? WM_SYSKEYDOWN : WM_KEYDOWN);
        msg.wParam = KeyToVk(pKey);
        msg.lParam = KeyLParam(pKey, bUp);
        return PreTranslateUpToWindow(pTarget, msg);
    }

private:
    // Qt offers an ignored key event to each parent in turn, through this filter each
    // time; only its first delivery is translated.
    bool IsPropagationStep(const QKeyEvent* pKey, QWidget* pTarget)
    {
        // A propagation step is recognised when the same event object, timestamp, key and type
        // reach the parent of the previous target. The QPointer keeps a destroyed previous target
        // from matching, and every call records the current event.
        const bool bSame = pKey == m_pLastEvent && pKey->timestamp() == m_nLastTime && pKey->key() == m_nLastKey &&
                           pKey->type() == m_lastType && m_pLastTarget && pTarget == m_pLastTarget->parentWidget();
        m_pLastEvent = pKey;
        m_nLastTime = pKey->timestamp();
        m_nLastKey = pKey->key();
        m_lastType = pKey->type();
        m_pLastTarget = pTarget;
        return bSame;
    }

    const QKeyEvent* m_pLastEvent = nullptr;
    quint64 m_nLastTime = 0;
    int m_nLastKey = 0;
    QEvent::Type m_lastType = QEvent::None;
    QPointer<QWidget> m_pLastTarget;
};

void InstallKeyPreTranslator()
{
    // One translator for the process: every control library has its own copy of this
    // code, and a second translator would offer each key to the windows once more.
    static constexpr const char* kInstalledProperty = "korvKeyPreTranslator";
    QCoreApplication* pApp = QCoreApplication::instance();
    // The flag lives on the application object, which all copies of this code share, rather than
    // in a static of this copy.
    if (!pApp || pApp->property(kInstalledProperty).toBool())
        return;
    pApp->setProperty(kInstalledProperty, true);
    auto* pFilter = new KeyPreTranslator;
    // The application object becomes the filter's parent and deletes it.
    pFilter->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(pFilter);
}

// WM_GETTEXT: the text into a caller's buffer of `nSize` bytes, cut to fit and ended
// with a zero byte; returns the bytes copied.
LRESULT CopyText(const std::string& text, WPARAM nSize, LPARAM pBuffer)
{
    // With no buffer or a zero size nothing is copied. Otherwise one byte is kept for the
    // terminator: "hello" into a 4-byte buffer gives "hel" and returns 3.
    if (nSize == 0 || !pBuffer)
        return 0;
    const std::size_t n = std::min<std::size_t>(text.size(), nSize - 1);
    std::memcpy(reinterpret_cast<char*>(pBuffer), text.data(), n);
    reinterpret_cast<char*>(pBuffer)[n] = '\0';
    return static_cast<LRESULT>(n);
}

}  // namespace

// ---- Control ids, text and messages of any widget -------------------------------------

void SetDlgCtrlID(QWidget* pWidget, int nID)
{
    if (pWidget)
        pWidget->setProperty(kCtrlIdProperty, nID);
}

int GetDlgCtrlID(const QWidget* pWidget)
{
    // A null widget, or one never given an id, reads as 0.
    return pWidget ? pWidget->property(kCtrlIdProperty).toInt() : 0;
}

QWidget* FindDlgItem(const QWidget* pParent, int nID)
{
    if (!pParent)
        return nullptr;
    // Breadth first: a dialog's own controls are its direct children.
    std::deque<const QWidget*> pending{pParent};
    while (!pending.empty()) {
        const QWidget* p = pending.front();
        pending.pop_front();
        for (QObject* pChild : p->children()) {
            auto* pWidget = qobject_cast<QWidget*>(pChild);
            // Separate top-level windows are skipped. A Window child can itself match, but its own
            // children are not searched.
            if (!pWidget || pWidget->isWindow())
                continue;
            if (GetDlgCtrlID(pWidget) == nID)
                return pWidget;
            if (!dynamic_cast<Window*>(pWidget))
                pending.push_back(pWidget);
        }
    }
    return nullptr;
}

void SetWidgetText(QWidget* pWidget, const std::string& strText)
{
    if (!pWidget)
        return;
    // A Window is tested first, because it may derive from any of the widget kinds below, and it
    // takes the text through its own SetWindowText. A plain-text edit gets CR LF turned into LF, a
    // non-editable combo box ignores the text, and any other widget gets it as its window title.
    const QString text = GbkToQString(strText);
    if (auto* pWnd = dynamic_cast<Window*>(pWidget))
        pWnd->SetWindowText(strText);
    else if (auto* pLabel = qobject_cast<QLabel*>(pWidget))
        pLabel->setText(text);
    else if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget))
        pButton->setText(text);
    else if (auto* pEdit = qobject_cast<QLineEdit*>(pWidget))
        pEdit->setText(text);
    else if (auto* pText = qobject_cast<QPlainTextEdit*>(pWidget))
        pText->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    else if (auto* pCombo = qobject_cast<QComboBox*>(pWidget)) {
        if (pCombo->isEditable())
            pCombo->setEditText(text);
    } else if (auto* pGroup = qobject_cast<QGroupBox*>(pWidget))
        pGroup->setTitle(text);
    else
        pWidget->setWindowTitle(text);
}

std::string GetWidgetText(const QWidget* pWidget)
{
    if (!pWidget)
        return {};
    // The kinds are tried in the same order as in SetWidgetText, so text set through one reads
    // back through the other. The exception is a read-only combo box, which reports its current
    // item.
    if (auto* pWnd = qobject_cast<const Window*>(pWidget))
        return pWnd->GetWindowText();
    if (auto* pLabel = qobject_cast<const QLabel*>(pWidget))
        return QStringToGbk(pLabel->text());
    if (auto* pButton = qobject_cast<const QAbstractButton*>(pWidget))
        return QStringToGbk(pButton->text());
    if (auto* pEdit = qobject_cast<const QLineEdit*>(pWidget))
        return QStringToGbk(pEdit->text());
    if (auto* pText = qobject_cast<const QPlainTextEdit*>(pWidget))  // lines end in CR LF, as in an edit control
        return QStringToGbk(pText->toPlainText().replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
    if (auto* pCombo = qobject_cast<const QComboBox*>(pWidget))
        return QStringToGbk(pCombo->currentText());
    if (auto* pGroup = qobject_cast<const QGroupBox*>(pWidget))
        return QStringToGbk(pGroup->title());
    return QStringToGbk(pWidget->windowTitle());
}

LRESULT SendControlMessage(QWidget* pWidget, UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (!pWidget)
        return 0;
    // A Window handles every message through its own SendMessage. Other widgets understand only
    // the messages below, and anything else returns 0.
    if (auto* pWnd = dynamic_cast<Window*>(pWidget))
        return pWnd->SendMessage(msg, wParam, lParam);
    switch (msg) {
    case WM_SETTEXT:
        // lParam is read as a zero-terminated GBK string, and 0 clears the text.
        SetWidgetText(pWidget, lParam ? reinterpret_cast<const char*>(lParam) : "");
        return TRUE;
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(GetWidgetText(pWidget).size());
    case WM_GETTEXT:
        return CopyText(GetWidgetText(pWidget), wParam, lParam);
    default: break;
    }
    if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget)) {
        switch (msg) {
        case BM_GETCHECK: return pButton->isChecked() ? BST_CHECKED : BST_UNCHECKED;
        case BM_SETCHECK: pButton->setChecked(wParam == BST_CHECKED); return 0;
        case BM_CLICK: pButton->click(); return 0;
        default: return 0;
        }
    }
    if (auto* pBar = qobject_cast<QProgressBar*>(pWidget)) {
        // Each progress message returns the old position. It is raised to the minimum when the bar
        // shows no value, because Qt then reports one below the minimum.
        const int nOld = pBar->value() < pBar->minimum() ? pBar->minimum() : pBar->value();
        // The step is 10 until PBM_SETSTEP stores one in the widget property.
        const int nStep = pBar->property(kStepProperty).isValid() ? pBar->property(kStepProperty).toInt() : 10;
        switch (msg) {
        case PBM_SETRANGE: {
            // The old range is returned with the minimum in the low word and the maximum in the
            // high word. PBM_SETRANGE takes 16-bit bounds from lParam, and PBM_SETRANGE32 takes
            // full ints from wParam and lParam.
            const LRESULT old = MAKELRESULT(pBar->minimum(), pBar->maximum());
            pBar->setRange(LOWORD(lParam), HIWORD(lParam));
            return old;
        }
        case PBM_SETRANGE32: {
            const LRESULT old = MAKELRESULT(pBar->minimum(), pBar->maximum());
            pBar->setRange(static_cast<int>(wParam), static_cast<int>(lParam));
            return old;
        }
        // A nonzero wParam asks for the low limit, zero for the high one.
        case PBM_GETRANGE: return wParam ? pBar->minimum() : pBar->maximum();
        case PBM_SETPOS: pBar->setValue(std::clamp(static_cast<int>(wParam), pBar->minimum(), pBar->maximum())); return nOld;
        case PBM_DELTAPOS: pBar->setValue(std::clamp(nOld + static_cast<int>(wParam), pBar->minimum(), pBar->maximum())); return nOld;
        case PBM_GETPOS: return nOld;
        case PBM_SETSTEP: pBar->setProperty(kStepProperty, static_cast<int>(wParam)); return nStep;
        case PBM_STEPIT: {
            // Stepping past the end starts again from the beginning.
            int nNew = nOld + nStep;
            if (nNew > pBar->maximum())
                nNew = pBar->minimum() + (nNew - pBar->maximum());
            pBar->setValue(std::clamp(nNew, pBar->minimum(), pBar->maximum()));
            return nOld;
        }
        default: return 0;
        }
    }
    if (auto* pSlider = qobject_cast<QAbstractSlider*>(pWidget)) {
        switch (msg) {
        case TBM_GETPOS: return pSlider->value();
        case TBM_GETRANGEMIN: return pSlider->minimum();
        case TBM_GETRANGEMAX: return pSlider->maximum();
        case TBM_SETPOS: pSlider->setValue(static_cast<int>(lParam)); return 0;
        // TBM_SETRANGE packs the minimum and maximum as 16-bit words of lParam.
        case TBM_SETRANGE: pSlider->setRange(LOWORD(lParam), HIWORD(lParam)); return 0;
        case TBM_SETRANGEMIN: pSlider->setMinimum(static_cast<int>(lParam)); return 0;
        case TBM_SETRANGEMAX: pSlider->setMaximum(static_cast<int>(lParam)); return 0;
        default: return 0;
        }
    }
    return 0;
}

// ---- DlgItem ------------------------------------------------------------------------

Window* DlgItem::window() const
{
    // Null when the item is a plain widget or has been destroyed.
    return dynamic_cast<Window*>(m_pWidget.data());
}

BOOL DlgItem::ShowWindow(int nCmdShow)
{
    if (!m_pWidget)
        return FALSE;
    if (Window* pWnd = window())
        return pWnd->ShowWindow(nCmdShow);
    // Reports whether the widget was explicitly shown, not whether it is on screen. Any command
    // other than SW_HIDE shows it.
    const BOOL bWasVisible = m_pWidget->isHidden() ? FALSE : TRUE;
    m_pWidget->setVisible(nCmdShow != SW_HIDE);
    return bWasVisible;
}

BOOL DlgItem::EnableWindow(BOOL bEnable)
{
    if (!m_pWidget)
        return FALSE;
    // Returns the widget's own previous disabled state; a disabled parent does not count.
    const BOOL bWasDisabled = m_pWidget->testAttribute(Qt::WA_Disabled) ? TRUE : FALSE;
    m_pWidget->setEnabled(bEnable != FALSE);
    return bWasDisabled;
}

BOOL DlgItem::IsWindowVisible() const
{
    return m_pWidget && m_pWidget->isVisible() ? TRUE : FALSE;
}

BOOL DlgItem::IsWindowEnabled() const
{
    return m_pWidget && m_pWidget->isEnabled() ? TRUE : FALSE;
}

void DlgItem::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    MoveWindow(QRect(x, y, nWidth, nHeight), bRepaint);
}

void DlgItem::MoveWindow(const QRect& rect, BOOL bRepaint)
{
    if (Window* pWnd = window())
        pWnd->MoveWindow(rect, bRepaint);
    else if (m_pWidget)
        m_pWidget->setGeometry(rect.x(), rect.y(), std::max(0, rect.width()), std::max(0, rect.height()));
}

QRect DlgItem::GetWindowRect() const
{
    if (!m_pWidget)
        return {};
    // The top-left corner in screen coordinates with the widget's size; no frame is included.
    return QRect(m_pWidget->mapToGlobal(QPoint(0, 0)), m_pWidget->size());
}

QRect DlgItem::GetClientRect() const
{
    return m_pWidget ? m_pWidget->rect() : QRect();
}

void DlgItem::SetWindowText(const std::string& strText)
{
    SetWidgetText(m_pWidget.data(), strText);
}

std::string DlgItem::GetWindowText() const
{
    return GetWidgetText(m_pWidget.data());
}

void DlgItem::SetFocus()
{
    if (m_pWidget)
        m_pWidget->setFocus(Qt::OtherFocusReason);
}

void DlgItem::Invalidate(BOOL)
{
    // The erase flag is ignored; update() schedules a repaint.
    if (m_pWidget)
        m_pWidget->update();
}

int DlgItem::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(m_pWidget.data());
}

HWND DlgItem::GetSafeHwnd() const
{
    // Asking for the handle of a plain widget registers one.
    return m_pWidget ? GetWidgetHandle(m_pWidget.data()) : 0;
}

LRESULT DlgItem::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return SendControlMessage(m_pWidget.data(), msg, wParam, lParam);
}

BOOL DlgItem::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    return m_pWidget ? ::PostMessage(GetWidgetHandle(m_pWidget.data()), msg, wParam, lParam) : FALSE;
}

// ---- Window -------------------------------------------------------------------------

Window::Window(QWidget* pParent, Qt::WindowFlags flags) : QWidget(pParent, flags)
{
    // The handle is registered first and also stored as a property, so that GetWidgetHandle on
    // this widget returns the same number.
    m_hWnd = RegisterHandle(this, this);
    setProperty(kHandleProperty, static_cast<uint>(m_hWnd));
    setMouseTracking(true);  // every move is reported, as windows get WM_MOUSEMOVE
    InstallFontSubstitutions();
    // Each Window makes this call, but only the first in the process installs a translator.
    InstallKeyPreTranslator();
    InstallScreenColormaps();
}

Window::~Window()
{
    // Once unregistered, the window is no longer found by FromHandle, IsWindow or the handle-based
    // calls.
    UnregisterHandle(m_hWnd);
}

Window* Window::FromHandle(HWND hWnd)
{
    std::lock_guard lock(Shared().handleMutex);
    auto it = Shared().handles.find(hWnd);
    // Null for an unknown handle and for the handle of a plain widget.
    return it == Shared().handles.end() ? nullptr : it->second.pWindow;
}

LRESULT Window::SendMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // On the window's own thread the message runs at once. From another thread it is queued to the
    // window's thread, and the caller blocks until it runs, or gets 0 if the call is dropped.
    if (QThread::currentThread() == thread())
        return Dispatch(msg, wParam, lParam);
    // The lambda captures `this` and skips the registry, so the caller must keep the window alive
    // until the call is queued.
    return QueueCall(this, [this, msg, wParam, lParam] { return Dispatch(msg, wParam, lParam); })->Wait();
}

BOOL Window::PostMessage(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Always reports success; the event takes the posted-message path in event(), where it may be
    // held or taken by PreTranslateMessage first.
    QCoreApplication::postEvent(this, new PostedMessageEvent(msg, wParam, lParam));
    return TRUE;
}

UINT Window::SetTimer(UINT nIDEvent, UINT nElapse)
{
    // Setting an existing id again restarts it with the new interval. Intervals above 0x7FFFFFFF
    // are cut to fit startTimer's int, and a failed start returns 0 and leaves the id unset.
    KillTimer(nIDEvent);
    const int nQtId = startTimer(static_cast<int>(std::min<UINT>(nElapse, 0x7FFFFFFF)));
    if (nQtId == 0)
        return 0;
    m_timers[nIDEvent] = nQtId;
    return nIDEvent;
}

BOOL Window::KillTimer(UINT nIDEvent)
{
    auto it = m_timers.find(nIDEvent);
    // Returns FALSE for an id that is not running.
    if (it == m_timers.end())
        return FALSE;
    killTimer(it->second);
    m_timers.erase(it);
    return TRUE;
}

void Window::SetDlgCtrlID(int nID)
{
    ::SetDlgCtrlID(this, nID);
}

int Window::GetDlgCtrlID() const
{
    return ::GetDlgCtrlID(this);
}

BOOL Window::ReplaceDlgItem(int nID, QWidget* pNew)
{
    // The replacement takes over the old control's parent, geometry, id, text, enabled state,
    // focus policy, stacking, tab position and visibility, so code that finds the control by id
    // reaches the new one.
    QWidget* pOld = FindDlgItem(this, nID);
    if (!pOld || !pNew || pOld == pNew)
        return FALSE;
    QWidget* pParent = pOld->parentWidget();
    pNew->setParent(pParent);
    pNew->setGeometry(pOld->geometry());
    ::SetDlgCtrlID(pNew, nID);
    const std::string strText = GetWidgetText(pOld);
    // Empty text is not copied, so the replacement keeps any text of its own.
    if (!strText.empty())
        SetWidgetText(pNew, strText);
    pNew->setEnabled(pOld->isEnabled());
    pNew->setFocusPolicy(pOld->focusPolicy());
    pNew->stackUnder(pOld);
    QWidget::setTabOrder(pOld, pNew);
    pNew->setVisible(!pOld->isHidden());
    // Out of the way at once, deleted later: the caller may be inside one of its signals.
    ::SetDlgCtrlID(pOld, 0);
    pOld->hide();
    pOld->deleteLater();
    return TRUE;
}

void Window::SetWindowText(const std::string& strText)
{
    setWindowTitle(GbkToQString(strText));
}

std::string Window::GetWindowText() const
{
    return QStringToGbk(windowTitle());
}

BOOL Window::ShowWindow(int nCmdShow)
{
    const BOOL bWasVisible = isHidden() ? FALSE : TRUE;
    // Minimise, maximise and restore apply only to top-level windows; a child window is simply
    // shown. The previous explicit visibility is returned.
    const bool bTop = isWindow();
    switch (nCmdShow) {
    case SW_HIDE: hide(); break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
        if (bTop) showMinimized(); else show();
        break;
    case SW_SHOWMAXIMIZED:
        if (bTop) showMaximized(); else show();
        break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
        if (bTop) showNormal(); else show();
        break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
        // The attribute stays set, so later ShowWindow calls also skip activateWindow.
        setAttribute(Qt::WA_ShowWithoutActivating);
        show();
        return bWasVisible;
    default: show(); break;
    }
    // The other ways of showing a top-level window activate it, so that it takes the
    // keys: a window manager activates a new window, but without one nothing would.
    if (bTop && nCmdShow != SW_HIDE && nCmdShow != SW_SHOWMINIMIZED && nCmdShow != SW_MINIMIZE &&
        nCmdShow != SW_SHOWMINNOACTIVE && !testAttribute(Qt::WA_ShowWithoutActivating))
        activateWindow();
    return bWasVisible;
}

BOOL Window::EnableWindow(BOOL bEnable)
{
    const BOOL bWasDisabled = testAttribute(Qt::WA_Disabled) ? TRUE : FALSE;
    setEnabled(bEnable != FALSE);
    return bWasDisabled;
}

void Window::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint)
{
    MoveWindow(QRect(x, y, nWidth, nHeight), bRepaint);
}

void Window::MoveWindow(const QRect& rc, BOOL bRepaint)
{
    setGeometry(rc.x(), rc.y(), std::max(0, rc.width()), std::max(0, rc.height()));
    if (bRepaint)
        update();
}

QRect Window::GetWindowRect() const
{
    // A top-level window reports its frame, and a child reports its own rectangle in screen
    // coordinates.
    if (isWindow())
        return frameGeometry();
    return QRect(mapToGlobal(QPoint(0, 0)), size());
}

void Window::Invalidate(BOOL)
{
    update();
}

void Window::CenterWindow()
{
    QRect area;
    // The area is the owner's top-level frame, or otherwise the screen's work area; a child window
    // centres in its parent's client rectangle instead.
    if (QWidget* pOwner = parentWidget())
        area = pOwner->window()->frameGeometry();
    else if (QScreen* pScreen = screen())
        area = pScreen->availableGeometry();
    if (!isWindow()) {
        if (QWidget* p = parentWidget())
            area = p->rect();
    }
    if (!area.isValid())
        return;
    QPoint topLeft = area.center() - QPoint(width() / 2, height() / 2);
    // Centred on a small owner near the edge of the screen, a larger window would reach
    // past the screen and the learner could not see or reach its buttons: it is kept
    // within the screen's work area, its top left corner first when it is larger still.
    QScreen* pScreen = parentWidget() ? parentWidget()->window()->screen() : screen();
    if (isWindow() && pScreen) {
        const QRect work = pScreen->availableGeometry();
        // In a work area 0..1919 wide, a 600-wide window centred at x 1800 would start at 1500 and
        // reach past the edge, so it is moved to start at 1320. The outer max puts the left edge
        // on the work area when the window is wider than the area.
        topLeft.setX(std::max(std::min(topLeft.x(), work.right() + 1 - width()), work.left()));
        topLeft.setY(std::max(std::min(topLeft.y(), work.bottom() + 1 - height()), work.top()));
    }
    move(topLeft);
}

Window* Window::GetParent() const
{
    // A logical parent, when set, wins over the widget tree. Otherwise the nearest Window ancestor
    // is returned, skipping plain widgets in between.
    if (m_pLogicalParent)
        return m_pLogicalParent.data();
    for (QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (auto* pWnd = dynamic_cast<Window*>(p))
            return pWnd;
    return nullptr;
}

Window* Window::GetAncestorWindow(int n) const
{
    auto* p = const_cast<Window*>(this);
    // n = 0 gives this window, and a count past the top gives null.
    for (int i = 0; i < n && p; ++i)
        p = p->GetParent();
    return p;
}

Window* Window::GetTopLevelWindow() const
{
    auto* p = const_cast<Window*>(this);
    // Follows GetParent, so the chain may leave the Qt widget tree through logical parents.
    while (Window* pParent = p->GetParent())
        p = pParent;
    return p;
}

BOOL Window::PreTranslateMessage(MSG*)
{
    // The default lets every key through to normal delivery.
    return FALSE;
}

LRESULT Window::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    switch (msg) {
    case WM_TIMER:
        // The timer id arrives in wParam; the default OnTimer does nothing.
        OnTimer(static_cast<UINT>(wParam));
        return 0;
    case WM_SETTEXT:
        SetWindowText(lParam ? reinterpret_cast<const char*>(lParam) : "");
        return TRUE;
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(GetWindowText().size());
    case WM_GETTEXT:
        return CopyText(GetWindowText(), wParam, lParam);
    default:
        // A message that no handler table and no case above took sets m_bDefaultInput, which tells
        // DispatchInput to let Qt's own processing run.
        m_bDefaultInput = true;  // the widget's own behaviour handles input messages
        return 0;
    }
}

void Window::OnTimer(UINT)
{
}

LRESULT Window::Dispatch(UINT msg, WPARAM wParam, LPARAM lParam)
{
    if (msg == WM_COMMAND) {
        // A WM_COMMAND is matched by its (id, notification code) from LOWORD and HIWORD of wParam,
        // and a WM_NOTIFY by (idFrom, code) of its NMHDR. Either falls through to the message
        // table and then to WindowProc when no handler matches.
        auto it = m_commandHandlers.find(CommandKey(LOWORD(wParam), HIWORD(wParam)));
        if (it != m_commandHandlers.end()) {
            auto fn = it->second;  // a handler may replace its own entry
            fn();
            return 0;
        }
    } else if (msg == WM_NOTIFY && lParam) {
        auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
        auto it = m_notifyHandlers.find(NotifyKey(static_cast<int>(pHdr->idFrom), pHdr->code));
        if (it != m_notifyHandlers.end()) {
            auto fn = it->second;
            // A notify handler answers through the result pointer; the answer is 0 unless the
            // handler sets it.
            LRESULT result = 0;
            fn(pHdr, &result);
            return result;
        }
    }
    auto it = m_messageHandlers.find(msg);
    if (it != m_messageHandlers.end()) {
        auto fn = it->second;
        return fn(wParam, lParam);
    }
    return WindowProc(msg, wParam, lParam);
}

bool Window::DispatchInput(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // The flag is saved and restored, so a message dispatched from inside a handler does not
    // change the outer answer. Handled means Dispatch ended anywhere except WindowProc's default
    // branch.
    const bool bSaved = m_bDefaultInput;
    m_bDefaultInput = false;
    Dispatch(msg, wParam, lParam);
    const bool bHandled = !m_bDefaultInput;
    m_bDefaultInput = bSaved;
    return bHandled;
}

bool Window::HandleTimerEvent(int nQtTimerId)
{
    // The Qt timer id is mapped back to the id given to SetTimer; a timer not started that way is
    // left to QWidget.
    for (const auto& [nIDEvent, nQtId] : m_timers) {
        if (nQtId != nQtTimerId)
            continue;
        if (MessageDeferral::ShouldHold())
            MessageDeferral::HoldTimer(this, nIDEvent);
        else
            DeliverTimer(nIDEvent);
        return true;
    }
    return false;
}

void Window::DeliverTimer(UINT nIDEvent)
{
    Dispatch(WM_TIMER, nIDEvent, 0);
}

bool Window::event(QEvent* pEvent)
{
    const QEvent::Type type = pEvent->type();
    if (type == PostedMessageType()) {
        auto* pMsg = static_cast<PostedMessageEvent*>(pEvent);
        // Posted messages are consumed here in every case. While a deferral is active or anything
        // is held, they join the held queue so that their order is kept.
        if (MessageDeferral::ShouldHold())
            MessageDeferral::HoldMessage(this, pMsg->m_msg, pMsg->m_wParam, pMsg->m_lParam);
        else if (!PreTranslatePosted(this, pMsg->m_msg, pMsg->m_wParam, pMsg->m_lParam))
            Dispatch(pMsg->m_msg, pMsg->m_wParam, pMsg->m_lParam);
        return true;
    }
    switch (type) {
    case QEvent::Timer:
        if (HandleTimerEvent(static_cast<QTimerEvent*>(pEvent)->timerId()))
            return true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick: {
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        const int nButton = pMouse->button() == Qt::LeftButton ? 0 : pMouse->button() == Qt::RightButton ? 1
                          : pMouse->button() == Qt::MiddleButton ? 2 : -1;
        // Only the left, right and middle buttons map; other buttons go to Qt unchanged.
        if (nButton < 0)
            break;
        static constexpr UINT kDown[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
        static constexpr UINT kUp[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};
        static constexpr UINT kDbl[] = {WM_LBUTTONDBLCLK, WM_RBUTTONDBLCLK, WM_MBUTTONDBLCLK};
        const UINT msg = type == QEvent::MouseButtonPress ? kDown[nButton]
                       : type == QEvent::MouseButtonRelease ? kUp[nButton] : kDbl[nButton];
        // position() is relative to this widget, which is the client point a mouse message
        // carries.
        if (DispatchInput(msg, MouseKeys(pMouse->buttons(), pMouse->modifiers()), PointLParam(pMouse->position().toPoint())))
            return true;
        break;
    }
    case QEvent::MouseMove: {
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (DispatchInput(WM_MOUSEMOVE, MouseKeys(pMouse->buttons(), pMouse->modifiers()), PointLParam(pMouse->position().toPoint())))
            return true;
        break;
    }
    case QEvent::Leave:
        DispatchInput(WM_MOUSELEAVE, 0, 0);
        break;
    case QEvent::Wheel: {
        auto* pWheel = static_cast<QWheelEvent*>(pEvent);
        // The key flags go in the low word and the vertical delta (120 per notch) in the high
        // word. Unlike the other mouse messages, the point is in screen coordinates.
        const WPARAM w = MAKEWPARAM(static_cast<unsigned>(MouseKeys(pWheel->buttons(), pWheel->modifiers())),
                                    static_cast<unsigned>(pWheel->angleDelta().y()) & 0xFFFF);
        if (DispatchInput(WM_MOUSEWHEEL, w, PointLParam(pWheel->globalPosition().toPoint())))
            return true;
        break;
    }
    case QEvent::KeyPress: {
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        const bool bAlt = pKey->modifiers() & Qt::AltModifier;
        bool bHandled = DispatchInput(bAlt ? WM_SYSKEYDOWN : WM_KEYDOWN, KeyToVk(pKey), KeyLParam(pKey, false));
        // Characters follow as WM_CHAR, a double-byte character as its two GBK bytes.
        if (!pKey->text().isEmpty() && !(pKey->modifiers() & Qt::ControlModifier)) {
            // Ctrl combinations send no WM_CHAR. A typed Chinese character becomes two WM_CHAR
            // messages carrying its two GBK bytes, and the key counts as handled if any of these
            // messages was taken.
            for (unsigned char c : QStringToGbk(pKey->text()))
                bHandled = DispatchInput(bAlt ? WM_SYSCHAR : WM_CHAR, c, KeyLParam(pKey, false)) || bHandled;
        }
        if (bHandled)
            return true;
        break;
    }
    case QEvent::KeyRelease: {
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        const bool bAlt = pKey->modifiers() & Qt::AltModifier;
        if (DispatchInput(bAlt ? WM_SYSKEYUP : WM_KEYUP, KeyToVk(pKey), KeyLParam(pKey, true)))
            return true;
        break;
    }
    case QEvent::ContextMenu: {
        auto* pMenu = static_cast<QContextMenuEvent*>(pEvent);
        // wParam carries this window's handle, and the point is in screen coordinates.
        if (DispatchInput(WM_CONTEXTMENU, m_hWnd, PointLParam(pMenu->globalPos())))
            return true;
        break;
    }
    case QEvent::FocusIn:
        // Focus, show, resize and move are notifications: the result is ignored and Qt's own
        // handling always follows.
        DispatchInput(WM_SETFOCUS, 0, 0);
        break;
    case QEvent::FocusOut:
        DispatchInput(WM_KILLFOCUS, 0, 0);
        break;
    case QEvent::Show:
    case QEvent::Hide:
        DispatchInput(WM_SHOWWINDOW, type == QEvent::Show ? TRUE : FALSE, 0);
        break;
    case QEvent::Resize: {
        const QSize size = static_cast<QResizeEvent*>(pEvent)->size();
        // The size type comes from the window state, and the new size is packed with the width low
        // and the height high.
        const UINT nType = isMinimized() ? SIZE_MINIMIZED : isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED;
        DispatchInput(WM_SIZE, nType, MAKELPARAM(size.width(), size.height()));
        break;
    }
    case QEvent::Move:
        DispatchInput(WM_MOVE, 0, PointLParam(static_cast<QMoveEvent*>(pEvent)->pos()));
        break;
    case QEvent::Close:
        // A handler of WM_CLOSE decides itself whether the window closes.
        if (DispatchInput(WM_CLOSE, 0, 0)) {
            // Ignoring the event keeps Qt from closing the window; with no handler, Qt's default
            // close goes ahead.
            pEvent->ignore();
            return true;
        }
        break;
    default: break;
    }
    return QWidget::event(pEvent);
}

// ---- Handle-based calls ---------------------------------------------------------------

LRESULT SendMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    std::unique_lock lock(Shared().handleMutex);
    auto it = Shared().handles.find(hWnd);
    // Unknown handles answer 0. On the widget's own thread the lock is released before the call,
    // so a handler may send or post by handle again without blocking on the registry mutex.
    if (it == Shared().handles.end())
        return 0;
    const HandleEntry entry = it->second;
    if (QThread::currentThread() == entry.pWidget->thread()) {
        lock.unlock();
        return entry.pWindow ? entry.pWindow->SendMessage(msg, wParam, lParam)
                             : SendControlMessage(entry.pWidget, msg, wParam, lParam);
    }
    // Queued while the registry is locked, so the window cannot go away before the
    // call is in its queue; destroying it afterwards drops the call and frees us.
    QWidget* pWidget = entry.pWidget;
    // For a Window target, SendControlMessage calls the Window's own SendMessage on its thread, so
    // the full Dispatch path is used.
    auto pResult = QueueCall(pWidget, [pWidget, msg, wParam, lParam] { return SendControlMessage(pWidget, msg, wParam, lParam); });
    lock.unlock();
    return pResult->Wait();
}

BOOL PostMessage(HWND hWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    std::lock_guard lock(Shared().handleMutex);
    auto it = Shared().handles.find(hWnd);
    if (it == Shared().handles.end())
        return FALSE;
    // A Window receives the message through its posted-event path. A plain widget gets a queued
    // SendControlMessage whose result is discarded.
    if (it->second.pWindow)
        return it->second.pWindow->PostMessage(msg, wParam, lParam);
    QWidget* pWidget = it->second.pWidget;
    QMetaObject::invokeMethod(
        pWidget, [pWidget, msg, wParam, lParam] { SendControlMessage(pWidget, msg, wParam, lParam); },
        Qt::QueuedConnection);
    return TRUE;
}

BOOL IsWindow(HWND hWnd)
{
    std::lock_guard lock(Shared().handleMutex);
    // True only while the handle is registered, that is, until the window's destructor or the
    // plain widget's destroyed signal has run.
    return Shared().handles.count(hWnd) ? TRUE : FALSE;
}

QPoint PointOf(LPARAM lParam)
{
    return QPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
}

HWND GetWidgetHandle(QWidget* pWidget)
{
    if (!pWidget)
        return 0;
    if (auto* pWnd = dynamic_cast<Window*>(pWidget))
        return pWnd->GetSafeHwnd();
    // Once registered, a plain widget keeps its handle in a property, and its destroyed signal
    // unregisters the handle.
    const QVariant v = pWidget->property(kHandleProperty);
    if (v.isValid())
        return static_cast<HWND>(v.toUInt());
    const HWND h = RegisterHandle(pWidget, nullptr);
    pWidget->setProperty(kHandleProperty, static_cast<uint>(h));
    QObject::connect(pWidget, &QObject::destroyed, [h] { UnregisterHandle(h); });
    return h;
}

QWidget* WidgetFromHandle(HWND hWnd)
{
    std::lock_guard lock(Shared().handleMutex);
    auto it = Shared().handles.find(hWnd);
    return it == Shared().handles.end() ? nullptr : it->second.pWidget;
}

// ---- Deferral -----------------------------------------------------------------------

MessageDeferral::MessageDeferral()
{
    // Deferrals nest; messages are held while any deferral is alive.
    ++Shared().nDeferralDepth;
}

MessageDeferral::~MessageDeferral()
{
    // Only the last deferral to end schedules a flush, and only when something was held.
    if (--Shared().nDeferralDepth == 0 && !Shared().held.empty())
        PostFlush();
}

bool MessageDeferral::IsActive()
{
    return Shared().nDeferralDepth > 0;
}

// Once something is held, later arrivals queue behind it until the queue is empty,
// so nothing overtakes a held message.
bool MessageDeferral::ShouldHold()
{
    return Shared().nDeferralDepth > 0 || !Shared().held.empty();
}

void MessageDeferral::HoldMessage(Window* pWnd, UINT msg, WPARAM wParam, LPARAM lParam)
{
    Shared().held.push_back(HeldMessage{pWnd, false, msg, wParam, lParam});
    // With no deferral active, the message was held only to queue behind earlier ones, so a flush
    // is scheduled straight away.
    if (Shared().nDeferralDepth == 0)
        PostFlush();
}

void MessageDeferral::HoldTimer(Window* pWnd, UINT nIDEvent)
{
    // A timer that fell due again while held still fires once, as WM_TIMER does.
    for (const HeldMessage& h : Shared().held)
        if (h.bTimer && h.pWnd == pWnd && h.msg == nIDEvent)
            return;
    Shared().held.push_back(HeldMessage{pWnd, true, nIDEvent, 0, 0});
    if (Shared().nDeferralDepth == 0)
        PostFlush();
}

void MessageDeferral::PostFlush()
{
    // At most one flush is queued at a time. Without an application object nothing is queued, and
    // held messages stay held.
    if (Shared().bFlushPosted || !QCoreApplication::instance())
        return;
    Shared().bFlushPosted = true;
    // Queued on the application object, so the flush runs from the event loop rather than inside
    // the destructor or handler that triggered it.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [] { Flush(); }, Qt::QueuedConnection);
}

// Delivers one at a time, so that a handler that runs a modal loop lets the rest
// (and anything new, queued behind them) through a nested flush.
void MessageDeferral::Flush()
{
    // Cleared before delivery starts, so a handler that causes new holds can queue another flush.
    Shared().bFlushPosted = false;
    // Stops as soon as a handler opens a new deferral; that deferral's destructor posts the next
    // flush for what remains.
    while (Shared().nDeferralDepth == 0 && !Shared().held.empty()) {
        HeldMessage h = Shared().held.front();
        Shared().held.pop_front();
        // Entries whose window was destroyed in the meantime are dropped.
        if (!h.pWnd)
            continue;
        if (h.bTimer) {
            // A timer killed while its tick was held is not delivered.
            if (h.pWnd->HasTimer(h.msg))
                h.pWnd->DeliverTimer(h.msg);
        } else if (!PreTranslatePosted(h.pWnd, h.msg, h.wParam, h.lParam)) {
            h.pWnd->Dispatch(h.msg, h.wParam, h.lParam);
        }
    }
}
