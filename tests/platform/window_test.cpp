/*
 * Tests a Win32-style message layer built on Qt widgets. Window subclasses register handlers by
 * message, command or notification, and anything unhandled falls through to WindowProc.
 * SendMessage and PostMessage reach a window by handle from worker threads, and the call runs on
 * the user-interface thread. Handles of destroyed windows resolve to nothing, standard Qt controls
 * answer common control messages, and MessageDeferral holds posted messages and timers until its
 * outermost scope ends. Recorder and its subclasses log each delivery in order, and the helpers
 * pump a QEventLoop so cross-thread calls and queued messages get served without hanging a test.
 */
#include "platform/window.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QSlider>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace {

// These tests need widgets but no display.
const bool g_offscreen = [] {
    // The lambda runs during static initialization of this file, so the setting is in place before
    // any test body creates a widget; a platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return true;
}();

// Both ids lie in the WM_APP range. WM_TEST has an entry in Recorder's handler table, while
// WM_OTHER is answered only by its WindowProc override.
constexpr UINT WM_TEST = WM_APP + 1;
constexpr UINT WM_OTHER = WM_APP + 2;

// Records what reaches it, in order.
class Recorder : public Window {
public:
    // Registers OnTest in the handler table, which is consulted before WindowProc.
    explicit Recorder(QWidget* pParent = nullptr) : Window(pParent)
    {
        OnMessage(WM_TEST, &Recorder::OnTest);
    }
    // Entries in arrival order, each naming the path taken and its wParam, such as "test 5".
    std::vector<std::string> log;
    // Thread on which the latest OnTest ran, so a test can check that a send from a worker was run
    // on the user-interface thread.
    QThread* pHandlerThread = nullptr;

protected:
    LRESULT OnTest(WPARAM w, LPARAM l)
    {
        pHandlerThread = QThread::currentThread();
        log.push_back("test " + std::to_string(w));
        // The result mixes both parameters so a test can see they arrived intact: w 5 with l 1
        // gives 11, and w 6 with l 0 gives 12.
        return static_cast<LRESULT>(w) * 2 + l;
    }
    LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override
    {
        // Reached only for messages no table entry took; WM_OTHER is answered here with 7, and
        // anything else goes on to the base.
        if (msg == WM_OTHER) {
            log.push_back("other " + std::to_string(w));
            return 7;
        }
        return Window::WindowProc(msg, w, l);
    }
    // The layer calls this for WM_TIMER with the timer id, so a timer set with id 3 logs "timer
    // 3".
    void OnTimer(UINT nID) override { log.push_back("timer " + std::to_string(nID)); }
};

// A derived class replaces a handler of its base and adds command and notify handlers.
class DerivedRecorder : public Recorder {
public:
    // Runs after Recorder's constructor, so this WM_TEST entry overwrites the one for OnTest.
    // OnCommand matches both control id and notification code; OnNotify matches the sender's
    // idFrom and the code.
    DerivedRecorder()
    {
        OnMessage(WM_TEST, &DerivedRecorder::OnTestDerived);
        OnCommand(100, BN_CLICKED, &DerivedRecorder::OnButton);
        OnNotify(200, NM_DBLCLK, &DerivedRecorder::OnDblClk);
    }

private:
    // Returns void, so the layer answers the send with 0.
    void OnTestDerived(WPARAM w, LPARAM) { log.push_back("derived " + std::to_string(w)); }
    void OnButton() { log.push_back("button"); }
    // The value stored in *pResult becomes the SendMessage result, here 42.
    void OnDblClk(NMHDR* pHdr, LRESULT* pResult)
    {
        log.push_back("dblclk " + std::to_string(pHdr->idFrom));
        *pResult = 42;
    }
};

// Connecting before start lets a thread that ends at once still quit the loop. The loop keeps this
// thread serving the worker's sends, which would otherwise block the worker forever. wait() lets
// the thread fully exit before its QThread is destroyed.
void RunUntilFinished(QThread* pThread)
{
    QEventLoop loop;
    QObject::connect(pThread, &QThread::finished, &loop, &QEventLoop::quit);
    pThread->start();
    loop.exec();
    pThread->wait();
}

// Runs the event loop until `done` holds; bounded so that a fault fails instead of hanging.
template <class Pred>
bool ProcessUntil(Pred done)
{
    QEventLoop loop;
    QTimer poll;
    int nChecks = 0;
    // Polls every millisecond and quits after 10,000 failed checks even if done is still false, so
    // a lost message fails the assertion instead of hanging the run.
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done() || ++nChecks > 10000)
            loop.quit();
    });
    poll.start(1);
    // Skips the loop when the condition already holds; the final done() call is the answer either
    // way.
    if (!done())
        loop.exec();
    return done();
}

TEST(WindowMessages, HandlerTablesThenWindowProc)
{
    // Every row is sent to this one window in order, and its text persists between rows. So the
    // WM_SETTEXT row must precede the length row and the final GetWindowText check.
    DerivedRecorder w;
    // Fields are hwndFrom, idFrom and code. Only idFrom 200 with NM_DBLCLK matches the registered
    // notify handler, so the copy with 201 is unhandled and answers 0.
    NMHDR hdr{0, 200, NM_DBLCLK};
    NMHDR other{0, 201, NM_DBLCLK};
    struct Row {
        const char* name;
        UINT msg;
        WPARAM w;
        LPARAM l;
        LRESULT result;
        const char* logged;  // nullptr: nothing recorded
    } rows[] = {
        {"derived handler replaces the base's", WM_TEST, 3, 0, 0, "derived 3"},
        {"unhandled message reaches WindowProc", WM_OTHER, 4, 0, 7, "other 4"},
        {"command by id and code", WM_COMMAND, MAKEWPARAM(100, BN_CLICKED), 0, 0, "button"},
        {"command with another code is not the handler's", WM_COMMAND, MAKEWPARAM(100, EN_CHANGE), 0, 0, nullptr},
        {"notify by id and code, with its result", WM_NOTIFY, 200, reinterpret_cast<LPARAM>(&hdr), 42, "dblclk 200"},
        {"notify from another control", WM_NOTIFY, 201, reinterpret_cast<LPARAM>(&other), 0, nullptr},
        {"timer message calls OnTimer", WM_TIMER, 9, 0, 0, "timer 9"},
        {"text set by message", WM_SETTEXT, 0, reinterpret_cast<LPARAM>("标题"), TRUE, nullptr},
        {"text length in GBK bytes", WM_GETTEXTLENGTH, 0, 0, 4, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        w.log.clear();
        // The send runs synchronously on this thread, so the log is complete when it returns; a
        // row without logged text expects the log to stay empty.
        EXPECT_EQ(w.SendMessage(row.msg, row.w, row.l), row.result);
        if (row.logged)
            EXPECT_EQ(w.log, std::vector<std::string>{row.logged});
        else
            EXPECT_TRUE(w.log.empty());
    }
    EXPECT_EQ(w.GetWindowText(), "标题");
}

TEST(WindowMessages, SendFromWorkerRunsOnUiThreadAndReturnsResult)
{
    Recorder w;
    std::atomic<LRESULT> result{0};
    std::atomic<LRESULT> viaHandle{0};
    // The handle is taken here before the worker starts; the worker then sends once through the
    // object and once through the free function on the handle.
    const HWND h = w.GetSafeHwnd();
    std::unique_ptr<QThread> pThread(QThread::create([&] {
        result = w.SendMessage(WM_TEST, 5, 1);
        viaHandle = ::SendMessage(h, WM_TEST, 6, 0);
    }));
    RunUntilFinished(pThread.get());
    EXPECT_EQ(result.load(), 11);
    EXPECT_EQ(viaHandle.load(), 12);
    // Both sends were run here while RunUntilFinished pumped its loop, not on the worker that made
    // them.
    EXPECT_EQ(w.pHandlerThread, QThread::currentThread());
    EXPECT_EQ(w.log, (std::vector<std::string>{"test 5", "test 6"}));
}

TEST(WindowMessages, SendToWindowDestroyedMeanwhileReturnsZero)
{
    // Heap-allocated so it can be deleted while the worker's send may still be outstanding.
    auto* pWnd = new Recorder;
    const HWND h = pWnd->GetSafeHwnd();
    std::atomic<bool> bStarted{false};
    // Starts at -1 so a send that never stored a value cannot pass as 0.
    std::atomic<LRESULT> result{-1};
    std::unique_ptr<QThread> pThread(QThread::create([&] {
        bStarted = true;
        result = ::SendMessage(h, WM_TEST, 5, 0);
    }));
    QEventLoop loop;
    QObject::connect(pThread.get(), &QThread::finished, &loop, &QEventLoop::quit);
    pThread->start();
    // This thread enters no event loop between start and delete. So whether the worker's send is
    // issued before or after the delete, the handler cannot run first, and the send must answer 0
    // either way.
    while (!bStarted)
        QThread::yieldCurrentThread();
    delete pWnd;  // before the user-interface thread could run the call
    // Lets the worker's send resolve against the destroyed window and the worker finish.
    loop.exec();
    pThread->wait();
    EXPECT_EQ(result.load(), 0);
}

TEST(WindowMessages, PostedMessagesKeepTheirOrderAcrossThreads)
{
    Recorder w;
    const HWND h = w.GetSafeHwnd();
    // Captures only the handle; the worker posts wParam 0 to 49 and ends without waiting for any
    // of them.
    std::unique_ptr<QThread> pThread(QThread::create([h] {
        for (int i = 0; i < 50; ++i)
            ::PostMessage(h, WM_TEST, static_cast<WPARAM>(i), 0);
    }));
    RunUntilFinished(pThread.get());
    // Some posts may already have run while RunUntilFinished pumped; this waits for the rest
    // before checking their order.
    ASSERT_TRUE(ProcessUntil([&] { return w.log.size() == 50; }));
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(w.log[i], "test " + std::to_string(i));
}

TEST(WindowMessages, WorkersReachStandardControlsByHandle)
{
    QWidget parent;
    auto* pBar = new QProgressBar(&parent);
    // A plain Qt control that is no Window subclass still gets a handle that maps back to it.
    const HWND h = GetWidgetHandle(pBar);
    EXPECT_EQ(WidgetFromHandle(h), pBar);
    std::atomic<LRESULT> oldPos{-1};
    std::unique_ptr<QThread> pThread(QThread::create([h, &oldPos] {
        ::PostMessage(h, PBM_SETRANGE32, 0, 1000);
        ::PostMessage(h, PBM_SETPOS, 400, 0);
        // The two earlier posts from this thread are applied before the send is answered, so the
        // old position read is 400 and the new one 425.
        oldPos = ::SendMessage(h, PBM_DELTAPOS, 25, 0);
    }));
    RunUntilFinished(pThread.get());
    EXPECT_EQ(oldPos.load(), 400);
    EXPECT_EQ(pBar->maximum(), 1000);
    EXPECT_EQ(pBar->value(), 425);
    delete pBar;
    // Deleting the control drops its handle mapping, and a post to the stale handle reports
    // failure.
    EXPECT_EQ(WidgetFromHandle(h), nullptr);
    EXPECT_FALSE(::PostMessage(h, PBM_SETPOS, 1, 0));
}

TEST(WindowMessages, HandlesOfDestroyedWindowsResolveToNothing)
{
    auto pA = std::make_unique<Recorder>();
    auto pB = std::make_unique<Recorder>();
    const HWND hA = pA->GetSafeHwnd();
    const HWND hB = pB->GetSafeHwnd();
    // Distinct windows get distinct nonzero handles; 0 resolves to no window, as the last check
    // shows.
    EXPECT_NE(hA, 0u);
    EXPECT_NE(hA, hB);
    EXPECT_EQ(Window::FromHandle(hA), pA.get());
    EXPECT_TRUE(IsWindow(hA));

    EXPECT_TRUE(::PostMessage(hA, WM_TEST, 1, 0));  // queued, then dropped with the window
    pA.reset();
    EXPECT_EQ(Window::FromHandle(hA), nullptr);
    EXPECT_FALSE(IsWindow(hA));
    // After destruction a send answers 0 and a post returns false.
    EXPECT_EQ(::SendMessage(hA, WM_TEST, 1, 0), 0);
    EXPECT_FALSE(::PostMessage(hA, WM_TEST, 1, 0));
    // Delivers the message queued before the reset; it must find no window and leave the other
    // window's handle intact.
    QCoreApplication::processEvents();
    EXPECT_EQ(Window::FromHandle(hB), pB.get());
    EXPECT_EQ(Window::FromHandle(0), nullptr);
}

TEST(WindowMessages, AncestorChainSkipsPlainWidgetsAndFollowsLogicalParent)
{
    Recorder top;
    // The plain QWidget is skipped when counting ancestors, so pInner's level 1 is pMiddle and
    // level 2 is top. Qt parenting makes top own all three widgets.
    auto* pPlain = new QWidget(&top);
    auto* pMiddle = new Recorder(pPlain);
    auto* pInner = new Recorder(pMiddle);
    Recorder hosted;  // a control kept outside the widget tree, hosted by pInner
    // Declared after top, so it is destroyed first and its logical parent pInner stays alive for
    // its whole lifetime.
    hosted.SetLogicalParent(pInner);

    // Level 0 is the window itself; level 3 from pInner runs past the top-level window and yields
    // nullptr.
    EXPECT_EQ(pInner->GetAncestorWindow(0), pInner);
    EXPECT_EQ(pInner->GetAncestorWindow(1), pMiddle);
    EXPECT_EQ(pInner->GetAncestorWindow(2), &top);
    EXPECT_EQ(pInner->GetAncestorWindow(3), nullptr);
    EXPECT_EQ(hosted.GetParent(), pInner);
    // From hosted, level 1 is pInner through the logical parent, then pMiddle, then top at level
    // 3.
    EXPECT_EQ(hosted.GetTopLevelWindow(), &top);

    // The message a hosted control sends to its third ancestor arrives at the top.
    ASSERT_NE(hosted.GetAncestorWindow(3), nullptr);
    hosted.GetAncestorWindow(3)->SendMessage(WM_TEST, 8, 0);
    EXPECT_EQ(top.log, std::vector<std::string>{"test 8"});
}

TEST(WindowMessages, DlgItemFindsControlsOfItsOwnScope)
{
    Recorder top;
    // pFrame is a plain widget, so pEdit stays in top's scope. pPage is a Window, so pPageEdit
    // belongs to pPage's scope alone.
    auto* pFrame = new QWidget(&top);
    auto* pEdit = new QLineEdit(pFrame);
    SetDlgCtrlID(pEdit, 1001);
    auto* pPage = new Recorder(&top);
    auto* pPageEdit = new QLineEdit(pPage);
    SetDlgCtrlID(pPageEdit, 1002);

    // GetDlgItem returns a DlgItem that tests false when no control has the id, gives the control
    // through widget(), and forwards window calls through ->.
    EXPECT_EQ(top.GetDlgItem(1001).widget(), pEdit);
    EXPECT_FALSE(top.GetDlgItem(1002));  // inside another window's scope
    EXPECT_EQ(pPage->GetDlgItem(1002).widget(), pPageEdit);
    EXPECT_EQ(top.FindChildControl<QLineEdit>(1001), pEdit);

    // The narrow text reaches the Qt control as Unicode and comes back unchanged through
    // GetWindowText.
    top.GetDlgItem(1001)->SetWindowText("中文 text");
    EXPECT_EQ(pEdit->text(), QString::fromUtf8(u8"中文 text"));
    EXPECT_EQ(top.GetDlgItem(1001)->GetWindowText(), "中文 text");
    top.GetDlgItem(1001)->EnableWindow(FALSE);
    EXPECT_FALSE(pEdit->isEnabled());

    // No control has id 4711; the empty wrapper still accepts calls and answers them with
    // defaults.
    DlgItem missing = top.GetDlgItem(4711);
    EXPECT_FALSE(missing);
    missing->ShowWindow(SW_SHOW);  // does nothing
    EXPECT_EQ(missing->GetWindowText(), "");
}

TEST(WindowMessages, ReplacedControlTakesThePlaceOfTheOld)
{
    Recorder top;
    // The three edits are created in this order, which sets their focus chain; the replacement
    // must take pOld's place in it.
    auto* pBefore = new QLineEdit(&top);
    auto* pOld = new QLineEdit(QStringLiteral("abc"), &top);
    auto* pAfter = new QLineEdit(&top);
    SetDlgCtrlID(pOld, 1010);
    pOld->setGeometry(10, 20, 30, 40);
    pOld->setEnabled(false);
    // Tracks pOld so its later deletion can be seen without touching a dangling pointer.
    QPointer<QWidget> pWatch(pOld);

    // Created without a parent; ReplaceDlgItem moves it under top and copies geometry, text,
    // enabled state and control id from pOld.
    auto* pNew = new Recorder;
    EXPECT_TRUE(top.ReplaceDlgItem(1010, pNew));
    EXPECT_EQ(top.GetDlgItem(1010).widget(), pNew);
    EXPECT_EQ(pNew->parentWidget(), &top);
    EXPECT_EQ(pNew->geometry(), QRect(10, 20, 30, 40));
    EXPECT_EQ(pNew->GetWindowText(), "abc");
    EXPECT_FALSE(pNew->isEnabled());
    EXPECT_EQ(pNew->GetDlgCtrlID(), 1010);
    // The old control is deleted later through the event queue, so deferred deletions are flushed
    // before the QPointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(pWatch.isNull());
    EXPECT_EQ(pBefore->nextInFocusChain(), pNew);
    EXPECT_EQ(pNew->nextInFocusChain(), pAfter);
    // Nothing has that id, so nothing is replaced; the widget passed in already has top as parent
    // and is freed with it.
    EXPECT_FALSE(top.ReplaceDlgItem(4711, new QWidget(&top)));
}

TEST(WindowMessages, StandardControlsAnswerTheirMessages)
{
    QWidget parent;
    auto* pBar = new QProgressBar(&parent);
    auto* pSlider = new QSlider(&parent);
    auto* pCheck = new QCheckBox(&parent);
    auto* pEdit = new QLineEdit(QStringLiteral("abcdef"), &parent);
    // Four bytes hold three characters and the terminator, so WM_GETTEXT of "abcdef" copies "abc"
    // and answers 3; buf is checked after the loop.
    char buf[4] = {};
    struct Row {
        const char* name;
        QWidget* pWidget;
        UINT msg;
        WPARAM w;
        LPARAM l;
        LRESULT result;
    } rows[] = {
        {"progress range 32", pBar, PBM_SETRANGE32, 0, 200, MAKELRESULT(0, 100)},
        {"progress set pos returns old", pBar, PBM_SETPOS, 150, 0, 0},
        {"progress get pos", pBar, PBM_GETPOS, 0, 0, 150},
        {"progress set step", pBar, PBM_SETSTEP, 30, 0, 10},
        {"progress step", pBar, PBM_STEPIT, 0, 0, 150},
        {"progress step past the end wraps", pBar, PBM_STEPIT, 0, 0, 180},
        {"progress after wrap", pBar, PBM_GETPOS, 0, 0, 10},
        {"progress range low", pBar, PBM_GETRANGE, TRUE, 0, 0},
        {"slider range", pSlider, TBM_SETRANGE, TRUE, MAKELPARAM(10, 20), 0},
        {"slider pos", pSlider, TBM_SETPOS, TRUE, 15, 0},
        {"slider get pos", pSlider, TBM_GETPOS, 0, 0, 15},
        {"slider max", pSlider, TBM_GETRANGEMAX, 0, 0, 20},
        {"check set", pCheck, BM_SETCHECK, BST_CHECKED, 0, 0},
        {"check get", pCheck, BM_GETCHECK, 0, 0, BST_CHECKED},
        {"text length", pEdit, WM_GETTEXTLENGTH, 0, 0, 6},
        {"text cut to the buffer", pEdit, WM_GETTEXT, sizeof buf, reinterpret_cast<LPARAM>(buf), 3},
    };
    // Rows share controls and run in order. PBM_SETRANGE32 answers the old range 0..100 packed
    // with MAKELRESULT, and each set or step answers the previous value. Position 150 with step 30
    // goes to 180, then 210, which is past the maximum 200 and wraps to 10.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SendControlMessage(row.pWidget, row.msg, row.w, row.l), row.result);
    }
    EXPECT_STREQ(buf, "abc");
}

TEST(WindowMessages, MouseAndKeyInputArriveAsMessagesWhenHandled)
{
    class Clicks : public Window {
    public:
        Clicks()
        {
            // GET_X_LPARAM and GET_Y_LPARAM unpack the client coordinates packed into lParam, and
            // MK_LBUTTON in wParam marks the left button as down.
            OnMessage(WM_LBUTTONDOWN, [this](WPARAM w, LPARAM l) {
                log.push_back("down " + std::to_string(GET_X_LPARAM(l)) + "," + std::to_string(GET_Y_LPARAM(l)) +
                              ((w & MK_LBUTTON) ? " L" : ""));
                return LRESULT(0);
            });
            OnMessage(WM_KEYDOWN, [this](WPARAM w, LPARAM) {
                log.push_back("key " + std::to_string(w));
                return LRESULT(0);
            });
        }
        std::vector<std::string> log;
    } w;
    // Sized so the press point 12,34 lies inside the widget.
    w.resize(100, 100);
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(12, 34));
    QTest::keyClick(&w, Qt::Key_F1);
    QTest::keyClick(&w, Qt::Key_A);
    // F1 and A arrive as virtual-key codes 112 and 65.
    EXPECT_EQ(w.log, (std::vector<std::string>{"down 12,34 L", "key 112", "key 65"}));
}

// Notes what its pre-translation and its handlers see; takes F1 before its handlers
// when told to, as the main window does.
class KeyWatcher : public Window {
public:
    // The log is held by reference, so it must outlive the watcher; the test declares it first.
    KeyWatcher(std::string strName, std::vector<std::string>& log, bool bTakesF1, QWidget* pParent = nullptr)
        : Window(pParent), m_strName(std::move(strName)), m_log(log), m_bTakesF1(bTakesF1)
    {
        OnMessage(WM_KEYDOWN, [this](WPARAM w, LPARAM) {
            m_log.push_back(m_strName + " handler key " + std::to_string(w));
            return LRESULT(0);
        });
        OnMessage(WM_TEST, [this](WPARAM w, LPARAM) {
            m_log.push_back(m_strName + " handler test " + std::to_string(w));
            return LRESULT(0);
        });
    }
    // Logs the message and its wParam, adding "own" when the message targets this window. It
    // returns true, meaning taken, only for an F1 key-down on a watcher built with bTakesF1.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        m_log.push_back(m_strName + " pre " + std::to_string(pMsg->message) + " " + std::to_string(pMsg->wParam) +
                        (pMsg->hwnd == GetSafeHwnd() ? " own" : ""));
        return m_bTakesF1 && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1;
    }

private:
    std::string m_strName;
    std::vector<std::string>& m_log;
    bool m_bTakesF1;
};

TEST(WindowMessages, PostedKeysPassThePreTranslationUpToTheTopLevelWindow)
{
    std::vector<std::string> log;
    // top takes F1 and child does not; child is a Qt child of top, so pre-translation goes from
    // child up to top.
    KeyWatcher top("top", log, true);
    KeyWatcher child("child", log, false, &top);
    const std::string keyDown = std::to_string(WM_KEYDOWN);
    struct Row {
        const char* pName;
        KeyWatcher& target;
        UINT msg;
        WPARAM wParam;
        bool bHeld;  // posted while a deferral holds posted messages
        std::vector<std::string> expected;
    };
    // F1 posted to child is offered to child and then to top, which takes it, so no handler runs.
    // 'A' is taken by neither and reaches child's handler, and WM_TEST bypasses pre-translation.
    const Row rows[] = {
        {"F1 to the window that takes it", top, WM_KEYDOWN, VK_F1, false, {"top pre " + keyDown + " 112 own"}},
        {"F1 to a child, taken above it", child, WM_KEYDOWN, VK_F1, false,
         {"child pre " + keyDown + " 112 own", "top pre " + keyDown + " 112"}},
        {"a key nobody takes reaches the handler", child, WM_KEYDOWN, 'A', false,
         {"child pre " + keyDown + " 65 own", "top pre " + keyDown + " 65", "child handler key 65"}},
        {"held F1, offered when released", top, WM_KEYDOWN, VK_F1, true, {"top pre " + keyDown + " 112 own"}},
        {"other messages are not offered", child, WM_TEST, VK_F1, false, {"child handler test 112"}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pName);
        log.clear();
        {
            // For held rows the deferral lives only in this block, so the post is released when
            // the block ends.
            std::unique_ptr<MessageDeferral> pDeferral;
            if (row.bHeld)
                pDeferral = std::make_unique<MessageDeferral>();
            row.target.PostMessage(row.msg, row.wParam, 0);
            QCoreApplication::processEvents();
            // While held, a round of event processing must offer the message to no one.
            if (row.bHeld)
                EXPECT_TRUE(log.empty());
        }
        // Waits for at least the expected entries, then runs one more round so any extra entry
        // shows up in the comparison.
        EXPECT_TRUE(ProcessUntil([&] { return log.size() >= row.expected.size(); }));
        QCoreApplication::processEvents();
        EXPECT_EQ(log, row.expected);
    }
}

TEST(WindowTimers, TimerFiresUntilKilled)
{
    Recorder w;
    // SetTimer answers the id it was given. A second call with the same id restarts that timer
    // rather than adding one, so every entry is "timer 3".
    EXPECT_EQ(w.SetTimer(3, 1), 3u);
    EXPECT_EQ(w.SetTimer(3, 1), 3u);  // restarts the same timer
    ASSERT_TRUE(ProcessUntil([&] { return w.log.size() >= 3; }));
    for (const std::string& entry : w.log)
        EXPECT_EQ(entry, "timer 3");
    // The first kill removes the timer; a repeat kill, or one for an id never set, returns false.
    EXPECT_TRUE(w.KillTimer(3));
    EXPECT_FALSE(w.KillTimer(3));
    EXPECT_FALSE(w.KillTimer(4));
}

// Counts the timer events Qt delivers to a window, held or not, and can act on them.
class TimerEventWatch : public QObject {
public:
    // Receives the running count for each timer event; the count rises only while onTimer is set,
    // because && stops before ++count otherwise.
    std::function<void(int)> onTimer;
    int count = 0;
    bool eventFilter(QObject*, QEvent* pEvent) override
    {
        if (pEvent->type() == QEvent::Timer && onTimer)
            onTimer(++count);
        // Returning false passes each timer event on to the window unchanged.
        return false;
    }
};

TEST(MessageDeferral, HoldsTimersAndPostsUntilTheScopeEnds)
{
    Recorder w;
    TimerEventWatch watch;
    w.installEventFilter(&watch);
    QEventLoop nested;
    // At the third timer event the nested loop ends. An hour-long period keeps the timer
    // registered without further firings that would make the count uncertain.
    watch.onTimer = [&](int n) {
        if (n == 3) {
            w.SetTimer(7, 3600 * 1000);  // keep it alive but quiet from here on
            nested.quit();
        }
    };
    {
        MessageDeferral deferral;
        EXPECT_TRUE(MessageDeferral::IsActive());
        w.SetTimer(7, 1);
        w.PostMessage(WM_TEST, 1);
        w.PostMessage(WM_TEST, 2);
        EXPECT_EQ(w.SendMessage(WM_TEST, 9), 18);  // never held
        nested.exec();                              // as the page host waits for a script
        // Only the send got through; the three firings and both posts are still held.
        EXPECT_EQ(w.log, std::vector<std::string>{"test 9"});
        w.PostMessage(WM_TEST, 3);
    }
    EXPECT_FALSE(MessageDeferral::IsActive());
    w.PostMessage(WM_TEST, 4);  // arrives after the held ones
    // Six entries are expected: "test 9", one "timer 7" and tests 1 to 4. The extra round of
    // events would expose any further timer entry.
    ASSERT_TRUE(ProcessUntil([&] { return w.log.size() >= 6; }));
    QCoreApplication::processEvents();

    std::vector<std::string> posts;
    int nTimers = 0;
    // Starts at 1 to skip "test 9"; the timer entry's place among the posts is not fixed, so it is
    // counted apart.
    for (std::size_t i = 1; i < w.log.size(); ++i) {
        if (w.log[i] == "timer 7")
            ++nTimers;
        else
            posts.push_back(w.log[i]);
    }
    EXPECT_EQ(nTimers, 1);  // fell due three times while held, delivered once
    EXPECT_EQ(posts, (std::vector<std::string>{"test 1", "test 2", "test 3", "test 4"}));
}

TEST(MessageDeferral, DropsKilledTimersAndMessagesToDestroyedWindows)
{
    Recorder w;
    auto pGone = std::make_unique<Recorder>();
    TimerEventWatch watch;
    w.installEventFilter(&watch);
    QEventLoop nested;
    // By the second timer event one firing is already held, and killing the timer now must drop
    // that held firing too.
    watch.onTimer = [&](int n) {
        if (n == 2) {  // the first one is held by now
            w.KillTimer(5);
            nested.quit();
        }
    };
    {
        MessageDeferral deferral;
        w.SetTimer(5, 1);
        // pGone is reset before the deferral ends, so its held message has no window left to
        // reach.
        pGone->PostMessage(WM_TEST, 1);
        w.PostMessage(WM_TEST, 2);
        nested.exec();
        pGone.reset();
    }
    ASSERT_TRUE(ProcessUntil([&] { return !w.log.empty(); }));
    QCoreApplication::processEvents();
    // Neither the killed timer's held firing nor the destroyed window's message survives the
    // release.
    EXPECT_EQ(w.log, std::vector<std::string>{"test 2"});
}

TEST(MessageDeferral, NestedScopesReleaseOnlyAtTheOuterEnd)
{
    Recorder w;
    {
        MessageDeferral outer;
        {
            MessageDeferral inner;
            // Ending the inner scope must not release the post while outer still holds.
            w.PostMessage(WM_TEST, 1);
        }
        // Two rounds give a released message every chance to run, so an empty log means it is
        // still held.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.log.empty());
    }
    ASSERT_TRUE(ProcessUntil([&] { return !w.log.empty(); }));
    EXPECT_EQ(w.log, std::vector<std::string>{"test 1"});
}

}  // namespace
