/*
 * Tests CHtmlCtrl through TestHtmlCtrl and TestOwner from the shared support header: the owner
 * records WM_HTML_COMMAND strings, pop-up notices and right clicks, and MessageBoxLog captures
 * message boxes instead of showing them. Each test gets a fresh owner holding a 780x580 control
 * and usually loads a resource page with Load, which waits until the load command reaches the
 * owner. Tests then drive the page with synchronous script calls, synthetic Qt input events or the
 * X server. Because the engine answers asynchronously, they poll with WaitUntil.
 */
#include "htmltest_support.h"

#include "shell/x11driver.h"

#include "support/tempfolder.h"
#include "common/system/filehelpers.h"
#include "common/text/traditional.h"
#include "uikit/html/htmlbrowser.h"
#include "uikit/html/htmlschemes.h"
#include "uikit/html/htmltext.h"

#include "platform/dialog.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/strutil.h"

#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPrinter>
#include <QTcpServer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QWindow>
#include <gtest/gtest.h>
#include <dlfcn.h>

#include <algorithm>
#include <memory>

// Replaces the print dialog: it counts each call, and with no PDF path set it declines. Otherwise
// it points the printer at that PDF file, so Print runs without a real printer.
BOOL TestHtmlCtrl::ChoosePrinter(QPrinter& printer)
{
    ++nPrintDialogs;
    if (strPdfPath.empty())
        return FALSE;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(96);  // enough for a test, and much faster than the printer's default
    printer.setOutputFileName(GbkToQString(strPdfPath));
    return TRUE;
}

namespace {

class HtmlCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The control is created as the owner's child, so resetting owner deletes it; the fixture
        // never deletes html itself.
        owner = std::make_unique<TestOwner>();
        html = new TestHtmlCtrl(owner.get());
        html->setGeometry(0, 0, 780, 580);
        owner->show();
    }

    // Clears the recorded commands first, so the wait ends only on a command raised by this load.
    // Load returns false if none arrives within WaitUntil's default time, and an empty command
    // raises nothing, so it cannot be used with one.
    bool Load(const std::string& strPage, const std::string& strCmd = "Init")
    {
        owner->commands.clear();
        html->LoadPage(MakeResUrl(strPage), strCmd);
        return WaitUntil([&] { return !owner->commands.empty(); });
    }

    // Gives the page function's result as text, or the marker "<failed>", so tests can compare
    // strings directly; a failed call also shows a box, which boxes captures.
    std::string CallText(const std::string& strFunc, const std::vector<std::string>& args = {})
    {
        Variant result;
        if (!html->ExecFunc(strFunc, args, &result))
            return "<failed>";
        return result.ToString();
    }

    // Matches anywhere in the recorded list, so other commands before or after do not stop the
    // wait.
    bool WaitForCommand(const std::string& strCmd)
    {
        return WaitUntil([&] {
            return std::find(owner->commands.begin(), owner->commands.end(), strCmd) != owner->commands.end();
        });
    }

    // The widget that takes input for the web view; tests wait for it to be non-null before
    // sending events to it.
    QWidget* BrowserWidget() const { return html->GetBrowserView()->focusProxy(); }

    // Members are destroyed in reverse order, so the box log outlives the owner and its control.
    MessageBoxLog boxes;
    std::unique_ptr<TestOwner> owner;
    TestHtmlCtrl* html = nullptr;  // owned by `owner`
};

// ---- Commands ---------------------------------------------------------------------------

TEST_F(HtmlCtrlTest, LoadCommandRaisedOncePerCompletionOfThePageItself)
{
    // Load waits for this command; the list holds exactly one, so a single completion raised it
    // once.
    ASSERT_TRUE(Load("Basic.html"));
    EXPECT_EQ(owner->commands, std::vector<std::string>{"Init"});

    // A link to another page completes another address: nothing is raised.
    owner->commands.clear();
    EXPECT_EQ(CallText("clickLink", {"other"}), "True");
    // The link leads to Other.html. Waiting for its info text as well makes sure that page has
    // fully loaded before checking that no command came.
    ASSERT_TRUE(WaitUntil([&] { return html->GetBrowserView()->url().fileName() == u"Other.html"; }));
    std::string strText;
    ASSERT_TRUE(WaitUntil([&] {
        html->GetElementText("info", strText);
        return strText == "other";
    }));
    EXPECT_TRUE(owner->commands.empty());

    // Loading the page again raises it again; an empty load command raises nothing.
    ASSERT_TRUE(Load("Basic.html"));
    EXPECT_EQ(owner->commands, std::vector<std::string>{"Init"});
    owner->commands.clear();
    // With an empty command Load would wait in vain, so the load is started directly and its end
    // is found by polling the page text.
    html->LoadPage(MakeResUrl("Other.html"), "");
    ASSERT_TRUE(WaitUntil([&] {
        html->GetElementText("info", strText);
        return strText == "other";
    }));
    EXPECT_TRUE(owner->commands.empty());
}

// The owner fills such a page from its load command with calls that wait for the
// page's answer: the engine answered them only after a long stall (the call failed
// with a message box) when they came right after the showing.
TEST_F(HtmlCtrlTest, PageLoadedWhileHiddenCanRaiseItsCommandWhenShown)
{
    struct Row {
        const char* pName;
        bool bLoadWhileHidden;  // asked for ahead (LoadWhileHidden) rather than by the view's making
    } rows[] = {{"view made", false}, {"asked for ahead", true}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pName);
        auto* pHtml = new TestHtmlCtrl(owner.get());
        pHtml->setGeometry(0, 0, 400, 300);
        // With this set, the load command waits for the control to be shown, even though the page
        // completes earlier while hidden.
        pHtml->SetLoadCommandWhenShown(true);
        pHtml->hide();
        std::vector<std::string> answers;
        // For this row the handler records the command, then calls into the page and reads an
        // element from inside the handler; both must answer at once, with 42 and the initial text
        // start.
        owner->OnMessagePublic(WM_HTML_COMMAND, [&](WPARAM w, LPARAM) -> LRESULT {
            owner->commands.push_back(*reinterpret_cast<const std::string*>(w));
            Variant result;
            answers.push_back(pHtml->ExecFuncNoArgs("answerNumber", &result) ? result.ToString() : "<failed>");
            std::string strText;
            pHtml->GetElementText("Info", strText);
            answers.push_back(strText);
            return 0;
        });
        owner->commands.clear();
        pHtml->LoadPage(MakeResUrl("Basic.html"), "Init");
        // Either way, the page is made and loaded while the control is still hidden; asking for
        // the browser view brings the view into being.
        if (row.bLoadWhileHidden)
            pHtml->LoadWhileHidden();
        else
            pHtml->GetBrowserView();
        ASSERT_TRUE(WaitUntil([&] { return pHtml->IsPageComplete(); }));
        // The page is complete but the control is hidden, so the command is held back.
        EXPECT_TRUE(owner->commands.empty());

        pHtml->show();
        ASSERT_TRUE(WaitForCommand("Init"));
        EXPECT_EQ(owner->commands, std::vector<std::string>{"Init"});
        EXPECT_EQ(answers, (std::vector<std::string>{"42", "start"}));
        EXPECT_TRUE(boxes.texts.empty());
        delete pHtml;
    }
    // Puts back a handler that only records, since the one above captures per-row locals that no
    // longer exist after the loop.
    owner->OnMessagePublic(WM_HTML_COMMAND, [this](WPARAM w, LPARAM) -> LRESULT {
        owner->commands.push_back(*reinterpret_cast<const std::string*>(w));
        return 0;
    });
}

// The program's main window is modal, yet paints before any of its pages starts the
// web engine: its pages, shown one at a time, make their views when first shown,
// and what the owner writes to a page not asked for yet reaches it after its load
// command, in order.
TEST_F(HtmlCtrlTest, ModalMainWindowMakesItsViewsWhenItsPagesAreShown)
{
    class MainDialog : public Dialog {
    public:
        MainDialog() : Dialog(DlgTemplate{.nID = 1, .strCaption = "main", .cx = 300, .cy = 200})
        {
            // Marks this dialog so that its hidden page controls make their views only when they
            // are shown, not when the dialog itself appears.
            CHtmlCtrl::MakeViewsWhenShown(this);
        }
        TestHtmlCtrl* pHtml = nullptr;
        std::vector<std::string> commands;

    protected:
        BOOL OnInitDialog() override
        {
            OnMessage(WM_HTML_COMMAND, [this](WPARAM w, LPARAM) -> LRESULT {
                commands.push_back(*reinterpret_cast<const std::string*>(w));
                return 0;
            });
            pHtml = new TestHtmlCtrl(this);
            pHtml->setGeometry(0, 0, 300, 200);
            pHtml->hide();
            pHtml->LoadPage(MakeResUrl("Basic.html"), "Init");
            // Both writes come before any view exists; they reach the page after the load command,
            // in order, so the final text is second.
            pHtml->SetElementText("Info", "first");
            pHtml->SetElementText("Info", "second");
            return TRUE;
        }
    };
    MainDialog dialog;
    bool bViewBeforeShowing = true;
    std::string strText;
    // DoModal runs its own loop, so the checks run from a zero timer inside it, and they must end
    // the dialog or DoModal never returns.
    QTimer::singleShot(0, &dialog, [&] {
        WaitUntil([&] { return dialog.isVisible(); });
        // Recorded before the control is shown: a view here would mean the dialog started the
        // engine just by appearing.
        bViewBeforeShowing = dialog.pHtml->findChild<QWebEngineView*>() != nullptr;
        dialog.pHtml->show();
        WaitUntil([&] {
            dialog.pHtml->GetElementText("Info", strText);
            return strText == "second";
        });
        dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(bViewBeforeShowing);
    EXPECT_EQ(dialog.commands, std::vector<std::string>{"Init"});
    EXPECT_EQ(strText, "second");
}

// A page no one sees costs nothing: its view is made and its page loaded when the
// control is first shown, or first called into, and the owner still hears the load
// command before anything it asks of the page.
TEST_F(HtmlCtrlTest, HiddenPageIsMadeWhenFirstShownOrCalledInto)
{
    auto* pShownLater = new TestHtmlCtrl(owner.get());
    pShownLater->hide();
    pShownLater->LoadPage(MakeResUrl("Basic.html"), "Init");
    auto* pCalledInto = new TestHtmlCtrl(owner.get());
    pCalledInto->hide();
    pCalledInto->LoadPage(MakeResUrl("Basic.html"), "Ready");
    // Loading a page in the fixture's control gives the event loop time in which the hidden
    // controls could have made their views; the checks below show they did not.
    ASSERT_TRUE(Load("Other.html", "Shown"));
    EXPECT_EQ(owner->commands, std::vector<std::string>{"Shown"});
    EXPECT_EQ(pShownLater->findChild<QWebEngineView*>(), nullptr);
    EXPECT_EQ(pCalledInto->findChild<QWebEngineView*>(), nullptr);

    pShownLater->show();
    ASSERT_TRUE(WaitForCommand("Init"));
    EXPECT_NE(pShownLater->findChild<QWebEngineView*>(), nullptr);

    owner->commands.clear();
    Variant result;
    // The call makes the view and loads the page on the spot. The Ready command reaches the owner
    // by the time the call returns its answer, and no failure box appears.
    ASSERT_TRUE(pCalledInto->ExecFuncNoArgs("answerNumber", &result));
    EXPECT_EQ(result.ToString(), "42");
    EXPECT_EQ(owner->commands, std::vector<std::string>{"Ready"});
    EXPECT_TRUE(boxes.texts.empty());

    // A hidden page of a window not shown yet (a dialog's other tab) loads when that
    // window is shown, unless it is one of the pages shown one at a time.
    TestOwner dialog;
    auto* pTab = new TestHtmlCtrl(&dialog);
    pTab->hide();
    pTab->LoadPage(MakeResUrl("Basic.html"), "Tab");
    auto* pOneAtATime = new TestHtmlCtrl(&dialog);
    pOneAtATime->hide();
    pOneAtATime->LoadPage(MakeResUrl("Basic.html"), "Later");
    pOneAtATime->SetLoadCommandWhenShown(true);
    dialog.show();
    // Only pTab's command arrives. dialog is a second TestOwner, so its own command list is the
    // one checked.
    ASSERT_TRUE(WaitUntil([&] { return dialog.commands == std::vector<std::string>{"Tab"}; }));
    EXPECT_EQ(pOneAtATime->findChild<QWebEngineView*>(), nullptr);
}

// The web engine comes with the first page view, not with the program.
TEST_F(HtmlCtrlTest, EngineLibraryLoadsWithTheFirstPageView)
{
    auto engineLoaded = [] {
        // RTLD_NOLOAD only finds a library already in the process and never loads one; the
        // reference this takes is dropped again at once.
        void* handle = ::dlopen(kHtmlEngineLibraryName, RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            ::dlclose(handle);
        return handle != nullptr;
    };
    auto* pHidden = new TestHtmlCtrl(owner.get());
    pHidden->hide();
    pHidden->LoadPage(MakeResUrl("Basic.html"), "Init");
    // Writing to the hidden page must not start the engine either; the text is kept for later.
    pHidden->SetElementText("Info", "kept");
    EXPECT_FALSE(engineLoaded());

    pHidden->show();
    ASSERT_TRUE(WaitForCommand("Init"));
    EXPECT_TRUE(engineLoaded());
}

// A modal window's page loaded by its initialisation stays the application's modal
// window: a view made after the window was shown would have its surface remade and
// drop it from the modal windows, so nothing could answer or end it.
TEST_F(HtmlCtrlTest, ModalWindowWithAPageStaysTheModalWindow)
{
    class PageDialog : public Dialog {
    public:
        PageDialog() : Dialog(DlgTemplate{.nID = 1, .strCaption = "page", .cx = 200, .cy = 120}) {}
        TestHtmlCtrl* pHtml = nullptr;

    protected:
        BOOL OnInitDialog() override
        {
            pHtml = new TestHtmlCtrl(this);
            pHtml->setGeometry(0, 0, 200, 120);
            // Shown and loaded during initialisation, before the dialog appears, so the view
            // exists before the window is shown.
            pHtml->show();
            pHtml->LoadPage(MakeResUrl("Basic.html"), "");
            return TRUE;
        }
    };
    PageDialog dialog;
    QWidget* pModalSeen = nullptr;
    QTimer::singleShot(0, &dialog, [&] {
        // Waits for both the view and the dialog's visibility, then reads which widget Qt holds as
        // the active modal one.
        WaitUntil([&] { return dialog.pHtml && dialog.pHtml->findChild<QWebEngineView*>() && dialog.isVisible(); });
        pModalSeen = QApplication::activeModalWidget();
        dialog.EndDialog(IDOK);
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(pModalSeen, &dialog);
}

TEST_F(HtmlCtrlTest, AppLinksReachTheOwnerDecoded)
{
    ASSERT_TRUE(Load("Basic.html"));
    // Each row names a link in the test page and the command its app link should give after
    // decoding; an empty link gives an empty command, which still arrives.
    struct Row {
        const char* link;
        std::string expected;
    } rows[] = {
        {"next", "Next"},
        {"nextCaps", "Next"},
        {"empty", ""},
        {"encoded", "Click_中文\"'"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.link);
        owner->commands.clear();
        // The click happens inside a synchronous script call; the command waits
        // until that call has returned.
        EXPECT_EQ(CallText("clickLink", {row.link}), "True");
        EXPECT_TRUE(owner->commands.empty());
        ASSERT_TRUE(WaitUntil([&] { return !owner->commands.empty(); }));
        EXPECT_EQ(owner->commands, std::vector<std::string>{row.expected});
    }
}

TEST_F(HtmlCtrlTest, StartPrintLinkPrintsInsteadOfReachingTheOwner)
{
    ASSERT_TRUE(Load("Basic.html"));
    owner->commands.clear();
    // The print link goes to ChoosePrinter. With no PDF path set it declines, so only the dialog
    // count shows the link was handled.
    EXPECT_EQ(CallText("clickLink", {"print"}), "True");
    ASSERT_TRUE(WaitUntil([&] { return html->nPrintDialogs == 1; }));
    EXPECT_TRUE(owner->commands.empty());
}

TEST_F(HtmlCtrlTest, ExternalMethodsArriveInOrderAsCommands)
{
    ASSERT_TRUE(Load("Basic.html"));
    owner->commands.clear();
    EXPECT_EQ(CallText("callAllExternal"), "True");
    // Waits for at least 14 commands, then compares exactly, so an extra or repeated command fails
    // the test.
    ASSERT_TRUE(WaitUntil([&] { return owner->commands.size() >= 14; }));
    const std::vector<std::string> expected = {
        "First",         "Previous",        "Next",           "Last",           "GoBack",
        "Find",          "Click_a1",        "DblClick_a2",    "Focus_a3",       "RadioClick_a4",
        "TextGetFocus_a5", "TextKeyPress_a6", "TextKeyDown_a7", "TextKeyUp_a8",
    };
    EXPECT_EQ(owner->commands, expected);
}

TEST_F(HtmlCtrlTest, RefreshNewWordBecomesACommand)
{
    ASSERT_TRUE(Load("Basic.html"));
    owner->commands.clear();
    std::string word = "apple";
    // SendMessage delivers at once, so no wait is needed. The word travels as a pointer to a
    // std::string in WPARAM and comes out as one prefixed command.
    html->SendMessage(WM_REFRESH_NEW_WORD, reinterpret_cast<WPARAM>(&word), 0);
    EXPECT_EQ(owner->commands, std::vector<std::string>{"RefreshNewWordState:apple"});
}

// ---- Script calls -----------------------------------------------------------------------

TEST_F(HtmlCtrlTest, ScriptCallBeforeTheFirstPageFails)
{
    Variant result;
    // No page is loaded yet, so the call fails with the generic failure text in a box that uses
    // the program's caption.
    EXPECT_FALSE(html->ExecFuncNoArgs("answerNumber", &result));
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"函数ExecFunc调用失败！"});
    EXPECT_EQ(boxes.boxes.at(0).strCaption, GetMessageBoxCaption());
    // The string starts as x; GetElementValue fails, and the text read after it leaves the string
    // empty.
    std::string strValue = "x";
    EXPECT_FALSE(html->GetElementValue("name", strValue));
    html->GetElementText("Info", strValue);
    EXPECT_EQ(strValue, "");
    EXPECT_EQ(html->GetBodyHtml(), "");
}

TEST_F(HtmlCtrlTest, ScriptCallsPassArgumentsAndResults)
{
    ASSERT_TRUE(Load("Basic.html"));
    Variant result;
    ASSERT_TRUE(html->ExecFuncTwoArgs("pair", "a", "b", &result));
    EXPECT_EQ(result.ToString(), "a|b");
    ASSERT_TRUE(html->ExecFuncW("pair", {u"a", u"b"}, &result));
    EXPECT_EQ(result.ToString(), "b|a");
    // GBK text with both kinds of quote and a closing script tag arrives unchanged.
    ASSERT_TRUE(html->ExecFuncOneArg("pair", "中文\"引号'</script>", &result));
    EXPECT_EQ(result.ToString(), "中文\"引号'</script>|undefined");

    ASSERT_TRUE(html->ExecFuncNoArgs("answerNumber", &result));
    // Results keep their script type: the integer, the double and the bool compare as those
    // Variant kinds, while an object comes back empty.
    EXPECT_EQ(result, Variant(std::int32_t(42)));
    ASSERT_TRUE(html->ExecFuncNoArgs("answerFraction", &result));
    EXPECT_EQ(result, Variant(2.5));
    ASSERT_TRUE(html->ExecFuncNoArgs("answerBool", &result));
    EXPECT_EQ(result, Variant(true));
    ASSERT_TRUE(html->ExecFuncNoArgs("answerObject", &result));
    EXPECT_TRUE(result.IsEmpty());
    // A null result pointer is accepted: the call runs and its answer is dropped.
    EXPECT_TRUE(html->ExecFuncNoArgs("answerNumber", nullptr));
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(HtmlCtrlTest, ScriptCallFailuresShowTheirMessage)
{
    ASSERT_TRUE(Load("Basic.html"));
    struct Row {
        const char* func;
        std::string message;
    } rows[] = {
        {"noSuchFunction", CHtmlCtrl::FormatErrorText(DISP_E_UNKNOWNNAME)},
        {"fails", CHtmlCtrl::FormatErrorText(DISP_E_EXCEPTION)},
        {"events", CHtmlCtrl::FormatErrorText(DISP_E_UNKNOWNNAME)},  // a variable, not a function
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.func);
        boxes.texts.clear();
        // Preset to 7, which a failed call must leave untouched.
        Variant result(std::int32_t(7));
        EXPECT_FALSE(html->ExecFuncNoArgs(row.func, &result));
        EXPECT_EQ(boxes.texts, std::vector<std::string>{row.message});
        EXPECT_EQ(result, Variant(std::int32_t(7)));
    }
    // E_FAIL gives the fixed fallback text, unlike the two dispatch codes above.
    EXPECT_EQ(CHtmlCtrl::FormatErrorText(E_FAIL), "FormatMessage Netive Error");
}

// Calls sent together run in order and fail one by one as single calls do; the calls
// after a failing one still run.
TEST_F(HtmlCtrlTest, CallsSentTogetherRunInOrderAndReportEachFailure)
{
    ASSERT_TRUE(Load("Basic.html"));
    // An empty batch succeeds and does nothing.
    EXPECT_TRUE(html->ExecFuncs({}));
    EXPECT_TRUE(html->ExecFuncs({{"record", {"a", "中文\"'"}}, {"record", {}}, {"record", {"c"}}}));
    EXPECT_EQ(CallText("record"), "4");  // three before this one
    EXPECT_EQ(CallText("pair", {"x"}), "x|undefined");
    EXPECT_TRUE(boxes.texts.empty());

    // Two calls in this batch fail, and each shows its own box; the final record still runs.
    EXPECT_FALSE(html->ExecFuncs({{"record", {"1"}}, {"noSuchFunction", {}}, {"fails", {}}, {"record", {"2"}}}));
    EXPECT_EQ(boxes.texts, (std::vector<std::string>{CHtmlCtrl::FormatErrorText(DISP_E_UNKNOWNNAME),
                                                     CHtmlCtrl::FormatErrorText(DISP_E_EXCEPTION)}));
    // Its argument was 2. The count then reaches 7: three from the first batch, one direct call,
    // two here, and this call.
    EXPECT_EQ(CallText("lastReceived"), "2");
    EXPECT_EQ(CallText("record"), "7");
}

TEST_F(HtmlCtrlTest, TimerDueDuringAScriptCallIsDeliveredAfterItOnce)
{
    class TimerOwner : public TestOwner {
    public:
        bool bInCall = false;
        int nDuringCall = 0;
        int nAfterCall = 0;

    protected:
        void OnTimer(UINT nIDEvent) override
        {
            // Kills the timer on its first tick, so any count above one would mean a tick was
            // delivered twice.
            KillTimer(nIDEvent);
            ++(bInCall ? nDuringCall : nAfterCall);
        }
    };
    auto timerOwner = std::make_unique<TimerOwner>();
    // The control moves under the timer owner for this test and goes back at the end, so that the
    // fixture's owner deletes it as usual.
    html->setParent(timerOwner.get());
    owner->commands.clear();
    html->LoadPage(MakeResUrl("Basic.html"), "");
    std::string strText;
    ASSERT_TRUE(WaitUntil([&] {
        html->GetElementText("Info", strText);
        return strText == "start";
    }));

    // Timer id 7 with a 10 ms period, started just before the long synchronous call.
    timerOwner->SetTimer(7, 10);
    timerOwner->bInCall = true;
    Variant result;
    // The page is busy for longer than the timer's period, several times over.
    ASSERT_TRUE(html->ExecFuncOneArg("busy", "200", &result));
    timerOwner->bInCall = false;
    EXPECT_EQ(result.ToString(), "done");
    // No tick may run inside the synchronous call, even though many periods pass during it.
    EXPECT_EQ(timerOwner->nDuringCall, 0);
    ASSERT_TRUE(WaitUntil([&] { return timerOwner->nAfterCall > 0; }));
    // Always waits the full 100 ms, giving a second delivery time to show up.
    WaitUntil([] { return false; }, 100);
    EXPECT_EQ(timerOwner->nAfterCall, 1);
    html->setParent(owner.get());
}

// ---- Elements ---------------------------------------------------------------------------

TEST_F(HtmlCtrlTest, ElementValuesByIdOrNameIgnoringCase)
{
    ASSERT_TRUE(Load("Basic.html"));
    // Values come back as text and ids match in any case. The button go, the plain element info
    // and a missing id all fail and leave the string empty.
    struct Row {
        const char* id;
        BOOL bRead;
        std::string value;
    } rows[] = {
        {"name", TRUE, "tom"},     {"NAME", TRUE, "tom"},   {"secret", TRUE, "s1"},
        {"agree", TRUE, "1"},      {"choice", TRUE, "0"},   {"level", TRUE, "0"},
        {"notes", TRUE, "n1"},     {"go", FALSE, ""},       {"info", FALSE, ""},
        {"missing", FALSE, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        std::string strValue;
        EXPECT_EQ(html->GetElementValue(row.id, strValue), row.bRead);
        EXPECT_EQ(strValue, row.value);
    }
    EXPECT_TRUE(html->IsElementChecked("agree"));
    EXPECT_FALSE(html->IsElementChecked("choice"));
}

TEST_F(HtmlCtrlTest, SetElementValueFollowsTheElementKind)
{
    ASSERT_TRUE(Load("Basic.html"));
    // Checkable elements are checked only by writing 1. level takes numbers, and a non-number
    // reads back as 0; the button and a missing id refuse writes.
    struct Row {
        const char* id;
        std::string written;
        BOOL bWritten;
        std::string readBack;
    } rows[] = {
        {"name", "中文 \"quoted\" 'x'", TRUE, "中文 \"quoted\" 'x'"},
        {"notes", "line", TRUE, "line"},
        {"agree", "true", TRUE, "0"},  // only "1" checks
        {"agree", "1", TRUE, "1"},
        {"level", "2", TRUE, "2"},
        {"level", "x", TRUE, "0"},
        {"go", "1", FALSE, ""},
        {"missing", "1", FALSE, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.id) + "=" + row.written);
        EXPECT_EQ(html->SetElementValue(row.id, row.written), row.bWritten);
        std::string strValue;
        html->GetElementValue(row.id, strValue);
        EXPECT_EQ(strValue, row.readBack);
    }
    // Case is ignored for writes too, so LEVEL sets level to 1, as the read at the end confirms.
    EXPECT_TRUE(html->SetElementValueInt("LEVEL", 1));
    EXPECT_TRUE(html->IsElementChecked("agree"));
    html->SetElementChecked("agree", FALSE);
    html->SetElementChecked("choice", TRUE);
    EXPECT_FALSE(html->IsElementChecked("agree"));
    EXPECT_TRUE(html->IsElementChecked("choice"));
    std::string strValue;
    EXPECT_TRUE(html->GetElementValue("level", strValue));
    EXPECT_EQ(strValue, "1");
}

TEST_F(HtmlCtrlTest, TextHtmlAndBody)
{
    ASSERT_TRUE(Load("Basic.html"));
    std::string strText;
    // The string is set as text, so the markup in it stays literal; the id lookup ignores case.
    html->SetElementText("INFO", "准备下载... <b>not bold</b>");
    html->GetElementText("info", strText);
    EXPECT_EQ(strText, "准备下载... <b>not bold</b>");
    html->SetElementTextInt("Info", -12);
    html->GetElementText("Info", strText);
    EXPECT_EQ(strText, "-12");
    html->SetElementTextW("Info", u"宽字符");
    html->GetElementText("Info", strText);
    EXPECT_EQ(strText, "宽字符");
    html->SetElementHtml("Info", "<b id=\"bold\">粗</b>");
    html->GetElementText("bold", strText);
    EXPECT_EQ(strText, "粗");
    html->SetElementHtmlW("Info", u"<i id=\"it\">w</i>");
    html->GetElementText("IT", strText);
    EXPECT_EQ(strText, "w");

    // Missing elements change nothing and read as empty.
    html->SetElementText("missing", "x");
    html->GetElementText("missing", strText);
    EXPECT_EQ(strText, "");

    // For Traditional Chinese users the narrow texts are converted, the wide ones not.
    SetTraditionalChinese(TRUE);
    html->SetElementText("Info", "准备下载");
    html->GetElementText("Info", strText);
    EXPECT_EQ(strText, "準備下載");
    html->SetElementTextW("Info", u"准备");
    html->GetElementText("Info", strText);
    EXPECT_EQ(strText, "准备");
    SetTraditionalChinese(FALSE);

    // FALSE replaces the body and TRUE appends, so the three paragraphs end up in order.
    html->SetBodyHtml("<p id=\"p1\">一</p>", FALSE);
    html->SetBodyHtml("<p id=\"p2\">二</p>", TRUE);
    html->SetBodyHtmlW(u"<p id=\"p3\">three</p>", TRUE);
    EXPECT_EQ(html->GetBodyHtml(), "<p id=\"p1\">一</p><p id=\"p2\">二</p><p id=\"p3\">three</p>");
}

TEST_F(HtmlCtrlTest, BackgroundColourAndFocus)
{
    ASSERT_TRUE(Load("Basic.html"));
    // A COLORREF built with RGB reaches the page as a #rrggbb string in red, green, blue order.
    html->SetBgColor(RGB(0x12, 0x34, 0x56));
    EXPECT_EQ(CallText("bodyColor"), "#123456");
    html->FocusElement("NOTES");
    EXPECT_EQ(CallText("focusedId"), "notes");
}

TEST_F(HtmlCtrlTest, CreateFromControlTakesThePlaceOfTheTemplateControl)
{
    Window dialog;
    dialog.resize(400, 300);
    auto* frame = new QWidget(&dialog);
    frame->setGeometry(10, 20, 300, 200);
    auto* placeholder = new QWidget(frame);
    placeholder->setGeometry(5, 6, 120, 40);
    SetDlgCtrlID(placeholder, 1007);
    QPointer<QWidget> watch(placeholder);

    CHtmlCtrl* created = new CHtmlCtrl;
    // An id with no control fails. Id 1007 finds the placeholder inside frame, deletes it and
    // takes its place directly under the dialog, with the position mapped to dialog coordinates
    // (10+5, 20+6 gives 15,26) and the 120x40 size kept.
    EXPECT_FALSE(created->CreateFromControl(&dialog, 1234, nullptr, FALSE));
    ASSERT_TRUE(created->CreateFromControl(&dialog, 1007, owner.get(), TRUE));
    EXPECT_TRUE(watch.isNull());
    EXPECT_EQ(created->parentWidget(), &dialog);
    EXPECT_EQ(created->geometry(), QRect(15, 26, 120, 40));
    EXPECT_EQ(created->GetDlgCtrlID(), 1007);
    EXPECT_EQ(created->m_nCtrlId, 1007);
    EXPECT_EQ(created->m_pNotifyWnd, owner.get());
    EXPECT_EQ(FindDlgItem(&dialog, 1007), created);
    created->HideCtrl();
    EXPECT_FALSE(created->m_bShown);
    EXPECT_TRUE(created->isHidden());
    created->ShowCtrl();
    EXPECT_TRUE(created->m_bShown);
    EXPECT_FALSE(created->isHidden());
}

TEST_F(HtmlCtrlTest, SelectionReadAndCleared)
{
    ASSERT_TRUE(Load("Basic.html"));
    EXPECT_EQ(html->GetSelectedText(), "");
    // selectWord returns what it selected, spaces included, and GetSelectedText reports exactly
    // the same text.
    EXPECT_EQ(CallText("selectWord"), " apple ");
    EXPECT_EQ(html->GetSelectedText(), " apple ");
    html->ClearSelection();
    EXPECT_EQ(html->GetSelectedText(), "");
}

// ---- Input ------------------------------------------------------------------------------

// A button clicked with the mouse: its handler reads the page and gets the answer, as
// the command runs outside the browser's own handling of the click.
TEST_F(HtmlCtrlTest, HandlerOfAClickedButtonReadsThePage)
{
    ASSERT_TRUE(Load("Basic.html"));
    ASSERT_TRUE(WaitUntil([&] { return BrowserWidget() != nullptr; }));
    std::string strRead = "<not clicked>";
    owner->OnMessagePublic(WM_HTML_COMMAND, [&](WPARAM w, LPARAM) -> LRESULT {
        const std::string strCmd = *reinterpret_cast<const std::string*>(w);
        owner->commands.push_back(strCmd);
        if (strCmd == "Click_go") {
            strRead.clear();
            html->GetElementValue("name", strRead);
        }
        return 0;
    });
    // eval runs the given expression in the page; the trailing 1 gives the comma expression a
    // plain result to return.
    CallText("eval", {"(document.getElementById('go').onclick = function () { external.OnHtmlClick('go'); }, 1)"});
    // The button's centre in page coordinates, returned as x,y text.
    const std::string pos =
        CallText("eval", {"(function () { var r = document.getElementById('go').getBoundingClientRect();"
                          " return Math.round(r.left + r.width / 2) + ',' + Math.round(r.top + r.height / 2); })()"});
    const std::size_t comma = pos.find(',');
    ASSERT_NE(comma, std::string::npos) << pos;
    const QPointF pt(std::stoi(pos.substr(0, comma)), std::stoi(pos.substr(comma + 1)));
    const QPointF global = BrowserWidget()->mapToGlobal(pt);
    // Press and release go straight to the input widget, with the point also mapped to global
    // screen coordinates.
    QMouseEvent down(QEvent::MouseButtonPress, pt, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(BrowserWidget(), &down);
    QMouseEvent up(QEvent::MouseButtonRelease, pt, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(BrowserWidget(), &up);
    ASSERT_TRUE(WaitForCommand("Click_go"));
    // Reading the page inside the handler works and gives the name field's value.
    EXPECT_EQ(strRead, "tom");
}

TEST_F(HtmlCtrlTest, LeftButtonUpShowsOrHidesTheWordPopup)
{
    ASSERT_TRUE(Load("Basic.html"));
    ASSERT_TRUE(WaitUntil([&] { return BrowserWidget() != nullptr; }));
    // The page counts the button-ups it has handled; the host has heard of each one
    // before the page's own handlers run.
    CallText("eval", {"(document.addEventListener('mouseup', function () { window.ups = (window.ups || 0) + 1; }), 1)"});
    int nUps = 0;
    // Each release waits until the page has counted one more button-up, so the host's own handling
    // is done; processEvents then runs anything it posted.
    auto release = [&](Qt::MouseButton button) {
        QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), button, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(BrowserWidget(), &up);
        const std::string strUps = std::to_string(++nUps);
        EXPECT_TRUE(WaitUntil([&] { return CallText("eval", {"String(window.ups || 0)"}) == strUps; }));
        QCoreApplication::processEvents();
    };

    // Without a notify window nothing is sent.
    CallText("selectWord");
    release(Qt::LeftButton);
    // With no notify window yet, the selection produces no notice.
    EXPECT_TRUE(owner->popups.empty());

    html->m_pNotifyWnd = owner.get();
    CallText("selectWord");
    release(Qt::LeftButton);
    // The selection goes out trimmed as show:apple with the control as sender, and the selection
    // is cleared afterwards.
    EXPECT_EQ(owner->popups, std::vector<std::string>{"show:apple"});
    EXPECT_EQ(owner->popupSender, reinterpret_cast<LPARAM>(html));
    EXPECT_EQ(html->GetSelectedText(), "");

    owner->popups.clear();
    // A release with nothing selected sends hide.
    release(Qt::LeftButton);
    EXPECT_EQ(owner->popups, std::vector<std::string>{"hide"});
}

// A double click on a word, by the X server as the learner's mouse makes it: the
// browser selects the word, and the button-up that ends the double click shows the
// pop-up with it, as the button-up of a drag selection does.
TEST_F(HtmlCtrlTest, DoubleClickOnAWordShowsThePopupWithIt)
{
    X11Driver x11;
    ASSERT_TRUE(x11.IsOpen());
    ASSERT_TRUE(Load("Basic.html"));
    ASSERT_TRUE(WaitUntil([&] { return BrowserWidget() != nullptr && owner->windowHandle()->isExposed(); }));
    html->m_pNotifyWnd = owner.get();
    // Centre of characters 4 to 9 in the first text node of the words element, the span that
    // should give apple.
    const std::string pos = CallText(
        "eval", {"(function () { var t = document.getElementById('words').firstChild, r = document.createRange();"
                 " r.setStart(t, 4); r.setEnd(t, 9); var b = r.getBoundingClientRect();"
                 " return Math.round(b.left + b.width / 2) + ',' + Math.round(b.top + b.height / 2); })()"});
    const std::size_t comma = pos.find(',');
    ASSERT_NE(comma, std::string::npos) << pos;
    const QPoint pt(std::stoi(pos.substr(0, comma)), std::stoi(pos.substr(comma + 1)));

    // The point is mapped from the input widget into owner coordinates, the window the X driver is
    // given.
    x11.DoubleClick(owner.get(), BrowserWidget()->mapTo(owner.get(), pt));
    // Any position in the list counts here; the next check requires it to be the last notice.
    ASSERT_TRUE(WaitUntil([&] {
        return std::find(owner->popups.begin(), owner->popups.end(), "show:apple") != owner->popups.end();
    })) << ::testing::PrintToString(owner->popups) << ", selected now: " << html->GetSelectedText();
    EXPECT_EQ(owner->popups.back(), "show:apple");
    EXPECT_EQ(owner->popupSender, reinterpret_cast<LPARAM>(html));
    EXPECT_EQ(html->GetSelectedText(), "");
}

TEST_F(HtmlCtrlTest, RightButtonHidesThePopupAndKeepsTheClipboard)
{
    ASSERT_TRUE(Load("Basic.html"));
    ASSERT_TRUE(WaitUntil([&] { return BrowserWidget() != nullptr; }));
    html->m_pNotifyWnd = owner.get();
    html->m_nCtrlId = 1007;
    QApplication::clipboard()->setText(QStringLiteral("keep me"));

    QMouseEvent down(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::RightButton,
                     Qt::NoModifier);
    QApplication::sendEvent(BrowserWidget(), &down);
    // The press alone reports the control id 1007 to the owner.
    EXPECT_EQ(owner->rightClicks, std::vector<int>{1007});
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::RightButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(BrowserWidget(), &up);
    EXPECT_EQ(owner->popups, std::vector<std::string>{"hide"});
    // The clipboard text set before the click is unchanged afterwards.
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("keep me"));
}

TEST_F(HtmlCtrlTest, HoverMovesAndRefreshKeyNeverReachThePage)
{
    ASSERT_TRUE(Load("Basic.html"));
    ASSERT_TRUE(WaitUntil([&] { return BrowserWidget() != nullptr; }));
    auto move = [&](int x) {
        QMouseEvent ev(QEvent::MouseMove, QPointF(x, 40), BrowserWidget()->mapToGlobal(QPointF(x, 40)),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(BrowserWidget(), &ev);
    };
    auto key = [&](int nKey, const QString& text) {
        QKeyEvent press(QEvent::KeyPress, nKey, Qt::NoModifier, text);
        QApplication::sendEvent(BrowserWidget(), &press);
        QKeyEvent release(QEvent::KeyRelease, nKey, Qt::NoModifier, text);
        QApplication::sendEvent(BrowserWidget(), &release);
    };
    // The move to 11 while mouse moves are off must not reach the page, and neither must F5. After
    // enabling moves, the move to 22 and the key a must both arrive.
    move(11);
    key(Qt::Key_F5, QString());
    html->m_bAllowMouseMove = TRUE;
    move(22);
    key(Qt::Key_A, QStringLiteral("a"));
    std::string strEvents;
    ASSERT_TRUE(WaitUntil([&] {
        strEvents = CallText("eventList");
        return strEvents.find("move:22") != std::string::npos && strEvents.find("key:a") != std::string::npos;
    }));
    EXPECT_EQ(strEvents.find("move:11"), std::string::npos) << strEvents;
    EXPECT_EQ(strEvents.find("F5"), std::string::npos) << strEvents;
}

TEST_F(HtmlCtrlTest, ContextMenuModes)
{
    ASSERT_TRUE(Load("Basic.html"));
    ASSERT_TRUE(WaitUntil([&] { return BrowserWidget() != nullptr; }));
    const std::vector<std::string> input = str::Split(CallText("centerOf", {"name"}), ',');
    ASSERT_EQ(input.size(), 2u);
    const QPoint ptInput(str::ToInt(input[0]), str::ToInt(input[1]));
    const QPoint ptText(5, 5);
    // Mode 0 gives nothing even over the input. Mode 1 gives the standard menu anywhere, mode 2
    // only over an input, and mode 3 the program's own menu instead.
    struct Row {
        int nMode;
        bool bOverInput;
        bool bStandardMenu;
        bool bCustom;
    } rows[] = {
        {0, true, false, false}, {1, false, true, false}, {2, false, false, false},
        {2, true, true, false},  {3, false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(str::Format("mode %d over input %d", row.nMode, row.bOverInput));
        html->m_nContextMenuMode = row.nMode;
        html->nCustomMenus = 0;
        const QPoint pt = row.bOverInput ? ptInput : ptText;
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent ev(type, pt, BrowserWidget()->mapToGlobal(pt), Qt::RightButton,
                           type == QEvent::MouseButtonPress ? Qt::RightButton : Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(BrowserWidget(), &ev);
        }
        const bool bExpectSomething = row.bStandardMenu || row.bCustom;
        // Waits long only where something should appear; where nothing should, 500 ms is enough to
        // see that nothing did.
        const bool bSeen = WaitUntil(
            [&] { return QApplication::activePopupWidget() != nullptr || html->nCustomMenus > 0; },
            bExpectSomething ? 15000 : 500);
        EXPECT_EQ(bSeen, bExpectSomething);
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup != nullptr, row.bStandardMenu);
        // Closed so the next row starts with no popup active.
        if (popup)
            popup->close();
        EXPECT_EQ(html->nCustomMenus, row.bCustom ? 1 : 0);
    }
}

TEST_F(HtmlCtrlTest, DropsAreRefused)
{
    ASSERT_TRUE(Load("Basic.html"));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(QStringLiteral("/etc/hostname"))});
    // Both the view and its input widget must refuse a drag enter carrying a local file.
    for (QWidget* target : {static_cast<QWidget*>(html->GetBrowserView()), BrowserWidget()}) {
        ASSERT_NE(target, nullptr);
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction | Qt::LinkAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(target, &enter);
        EXPECT_FALSE(enter.isAccepted());
    }
}

// ---- Page message boxes and windows -----------------------------------------------------

TEST_F(HtmlCtrlTest, AlertsAndConfirmsUseTheSystemCaption)
{
    ASSERT_TRUE(Load("Basic.html"));
    EXPECT_EQ(CallText("showAlert", {"注意"}), "after");
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].strText, "注意");
    // The default caption for page boxes, used until m_strMsgCaption is set.
    EXPECT_EQ(boxes.boxes[0].strCaption, "提示信息");
    EXPECT_EQ(boxes.boxes[0].nType & MB_TYPEMASK, MB_OK);

    html->m_strMsgCaption = "下载";
    boxes.nConfirmAnswer = IDCANCEL;
    EXPECT_EQ(CallText("askConfirm", {"继续?"}), "no");
    boxes.nConfirmAnswer = IDOK;
    EXPECT_EQ(CallText("askConfirm", {"继续?"}), "yes");
    // Three boxes: the alert and two confirms. The last one uses the caption set above and has OK
    // and Cancel buttons.
    ASSERT_EQ(boxes.boxes.size(), 3u);
    EXPECT_EQ(boxes.boxes[2].strCaption, "下载");
    EXPECT_EQ(boxes.boxes[2].nType & MB_TYPEMASK, MB_OKCANCEL);
}

TEST_F(HtmlCtrlTest, NewWindowsAreRefused)
{
    ASSERT_TRUE(Load("Basic.html"));
    EXPECT_EQ(CallText("openWindow"), "True");
    // The page sees its opened window gone, and the control's own page stays Basic.html.
    EXPECT_TRUE(WaitUntil([&] { return CallText("openedWindowGone") == "True"; }));
    EXPECT_EQ(html->GetBrowserView()->url().fileName(), QStringLiteral("Basic.html"));
}

// ---- Bad pages and outside pages --------------------------------------------------------

TEST_F(HtmlCtrlTest, ScriptErrorsInAPageAreSilent)
{
    ASSERT_TRUE(Load("BadScript.html"));
    EXPECT_EQ(CallText("works"), "ok");
    EXPECT_TRUE(boxes.texts.empty());
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(HtmlCtrlTest, PageThatNeverCompletesRaisesNothingAndCallsFail)
{
    QTcpServer silent;  // accepts and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    html->LoadPage("http://127.0.0.1:" + std::to_string(silent.serverPort()) + "/never.html", "Init");
    // Always waits 300 ms, long enough for a load command to show up if one were raised.
    WaitUntil([] { return false; }, 300);
    EXPECT_TRUE(owner->commands.empty());
    Variant result;
    // While the page is incomplete, calls fail with the same box text as before any page was
    // loaded.
    EXPECT_FALSE(html->ExecFuncNoArgs("anything", &result));
    EXPECT_EQ(boxes.texts, std::vector<std::string>{"函数ExecFunc调用失败！"});
}

TEST_F(HtmlCtrlTest, PageAskedForWhileAnotherStillLoadsArrivesOnce)
{
    QTcpServer silent;  // accepts and never answers
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    // Asking for the view first makes it now, so its page can be watched while the request hangs
    // on the silent server.
    QWebEnginePage* pPage = html->GetBrowserView()->page();
    html->LoadPage("http://127.0.0.1:" + std::to_string(silent.serverPort()) + "/never.html", "");
    ASSERT_TRUE(WaitUntil([&] { return pPage->isLoading(); }));

    owner->commands.clear();
    int nStarted = 0;
    // Counts loads that start after the second request.
    QObject::connect(pPage, &QWebEnginePage::loadStarted, [&] { ++nStarted; });
    html->LoadPage(MakeResUrl("Basic.html"), "Init");
    ASSERT_TRUE(WaitForCommand("Init"));
    // What the owner writes on the command stays: no second load replaces the page.
    html->SetElementText("Info", "written");
    std::string strText;
    EXPECT_TRUE(WaitUntil([&] {
        html->GetElementText("Info", strText);
        return strText == "written";
    }));
    // Gives a stray second load 300 ms to start; the text must still read written after it.
    WaitUntil([&] { return pPage->isLoading(); }, 300);
    html->GetElementText("Info", strText);
    EXPECT_EQ(strText, "written");
    // It loaded as a page of its own, not folded into the stopped page's load.
    EXPECT_GE(nStarted, 1);
    EXPECT_EQ(owner->commands, std::vector<std::string>{"Init"});
}

TEST_F(HtmlCtrlTest, OnlyLocalPagesReachTheOwner)
{
    TempFolder app;
    TempFolder outside;
    QFile::copy(QStringLiteral(":/pages/Basic.html"), QString::fromStdString((outside.Path() / "Basic.html").string()));
    QFile::copy(QStringLiteral(":/pages/Basic.html"), QString::fromStdString((app.Path() / "Basic.html").string()));
    // Pages count as local only under this folder; it is reset to empty at the end of the test.
    SetHtmlAppFolder(app.Gbk());

    // A page outside the application folder: no commands, no script calls.
    html->LoadPage(outside.Gbk("Basic.html"), "Init");
    // An outside page still raises its load command; only script calls and the commands the page
    // itself raises are refused.
    ASSERT_TRUE(WaitForCommand("Init"));
    owner->commands.clear();
    Variant result;
    EXPECT_FALSE(html->ExecFuncOneArg("clickLink", "next", &result));
    std::string strValue;
    EXPECT_FALSE(html->GetElementValue("name", strValue));
    // Runs script straight on the engine page, bypassing the control, to show that calls from the
    // page to the host are dropped.
    html->GetBrowserView()->page()->runJavaScript(QStringLiteral("callAllExternal(); clickLink('next');"));
    WaitUntil([] { return false; }, 300);
    EXPECT_TRUE(owner->commands.empty());

    // The same page inside the application folder, given with backslashes.
    std::string strPath = app.Gbk("Basic.html");
    std::replace(strPath.begin(), strPath.end(), '/', '\\');
    html->LoadPage(strPath, "Init");
    ASSERT_TRUE(WaitForCommand("Init"));
    // The stored address has the backslashes turned back into slashes, in the same form the folder
    // helper gives.
    EXPECT_EQ(html->m_strPageUrl, app.Gbk("Basic.html"));
    owner->commands.clear();
    EXPECT_TRUE(html->ExecFuncOneArg("clickLink", "next", &result));
    EXPECT_TRUE(WaitForCommand("Next"));
    SetHtmlAppFolder("");
}

// ---- Printing ---------------------------------------------------------------------------

TEST_F(HtmlCtrlTest, PrintWritesAPrivateSnapshotAndPrintsIt)
{
    TempFolder out;
    // NoBodyTag.html has no body tag; its snapshot is expected to start at <body> with no head
    // kept.
    struct Row {
        const char* page;
        bool bHeadKept;
    } rows[] = {{"Basic.html", true}, {"NoBodyTag.html", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.page);
        ASSERT_TRUE(Load(row.page));
        html->SetElementText("Info", "打印");
        html->strPdfPath = out.Gbk(std::string(row.page) + ".pdf");
        bool bFinished = false, bSuccess = false;
        auto connection = QObject::connect(html, &CHtmlCtrl::printFinished, [&](bool b) {
            bFinished = true;
            bSuccess = b;
        });
        html->Print();
        // Printing to PDF can be slow, hence the 30 s limit.
        ASSERT_TRUE(WaitUntil([&] { return bFinished; }, 30000));
        QObject::disconnect(connection);
        EXPECT_TRUE(bSuccess);
        // Showing the snapshot does not raise the load command again.
        EXPECT_TRUE(owner->commands == std::vector<std::string>{"Init"});

        // The snapshot the control now shows.
        const QString snapshot = GbkToQString(html->m_strPageUrl);
        QFile file(snapshot);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The snapshot is UTF-8 with a byte order mark and always ends with CRLF-separated closing
        // body and html tags.
        EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
        EXPECT_EQ(bytes.mid(3).startsWith("<body>"), !row.bHeadKept);
        EXPECT_EQ(bytes.contains("<title>"), row.bHeadKept);
        EXPECT_TRUE(bytes.endsWith("\r\n</body>\r\n</html>"));
        EXPECT_TRUE(bytes.contains(GbkToUtf8("打印").c_str()));
        // Group and others get no read permission on the snapshot.
        EXPECT_EQ(QFileInfo(snapshot).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
        EXPECT_GT(QFileInfo(GbkToQString(html->strPdfPath)).size(), 0);

        // The snapshot is the control's own page: the owner can still read it.
        std::string strText;
        html->GetElementText("Info", strText);
        EXPECT_EQ(strText, "打印");
    }
}

}  // namespace
