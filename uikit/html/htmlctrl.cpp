#include "uikit/html/htmlctrl.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"
#include "platform/strutil.h"
#include "uikit/html/htmlexternal.h"
#include "uikit/html/htmlobjecthost.h"
#include "uikit/html/htmlbrowser.h"
#include "uikit/html/htmlschemes.h"
#include "uikit/html/htmlscripts_p.h"
#include "uikit/html/htmltext.h"
#include "uikit/skin/skinsettings.h"

#include <QApplication>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QTemporaryFile>
#include <QTimer>
#include <QUuid>

#include <cmath>

namespace {

// How long one synchronous call into the page may take before it counts as failed.
// Time the page spends showing its own message box does not count.
constexpr int kScriptTimeoutMs = 5000;
// How long a call waits for the page it calls into to finish loading.
constexpr int kPageLoadTimeoutMs = 10000;
// Set on a modal window whose pages make their web views when first shown.
constexpr char kViewsWhenShown[] = "korvViewsWhenShown";

// Runs `fn` soon, from a timer rather than a posted event. A call into a page waits
// in a nested event loop; nested inside the dispatch of posted events, that loop
// leaves the web engine's own scheduled work undone (its answers and the page's
// dialogs then wait until the loop gives up), while nested inside a timer it does not.
template <typename Fn>
void RunFromTimer(QObject* pContext, Fn fn)
{
    QTimer::singleShot(1, pContext, std::move(fn));
}

// The message that tags a prompt() as a request to the host. Not a secret (only the
// program's own pages get the scripts that use it), but unguessable, so that no text
// a page prompts with is ever taken for a request.
const QString& PromptMarker()
{
    static const QString marker = QStringLiteral("korvane-host:") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    return marker;
}

// Every control alive, for a skin change that reaches all pages at once.
std::vector<CHtmlCtrl*>& LiveControls()
{
    static std::vector<CHtmlCtrl*> controls;
    return controls;
}

QString Quote(const std::string& gbk)
{
    return JsQuote(GbkToQString(gbk));
}

QString Quote(const std::u16string& wide)
{
    return JsQuote(QString::fromUtf16(wide.data(), static_cast<qsizetype>(wide.size())));
}

// An address as LoadPage takes it: a URL with its scheme, or a file path.
QUrl AddressToUrl(const std::string& strAddress)
{
    const QString address = GbkToQString(strAddress);
    const qsizetype colon = address.indexOf(u':');
    // A single letter before the colon is a drive, not a scheme.
    if (colon > 1 && !address.startsWith(u'/')) {
        bool bScheme = true;
        for (qsizetype i = 0; i < colon; ++i)
            bScheme = bScheme && (address[i].isLetterOrNumber() || address[i] == u'+' || address[i] == u'-' ||
                                  address[i] == u'.');
        if (bScheme)
            return QUrl(address);
    }
    return QUrl::fromLocalFile(address);
}

QString UrlKey(const QUrl& url)
{
    return url.adjusted(QUrl::NormalizePathSegments).toString(QUrl::FullyEncoded).toLower();
}

Variant ToVariant(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Bool: return Variant(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (std::floor(d) == d && d >= -2147483648.0 && d <= 2147483647.0)
            return Variant(static_cast<std::int32_t>(d));
        return Variant(d);
    }
    case QMetaType::QString: {
        const QString text = value.toString();
        return Variant(std::u16string(reinterpret_cast<const char16_t*>(text.utf16()),
                                      static_cast<std::size_t>(text.size())));
    }
    default: return Variant();
    }
}

}  // namespace

CHtmlCtrl::CHtmlCtrl(QWidget* pParent, HtmlPageSource source) : Window(pParent), m_source(source)
{
    LiveControls().push_back(this);
    m_pObjects = new CHtmlObjectHost(
        [this](int key, const QString& url) {
            // The pictures live in the page's own world, beside the elements' methods.
            if (m_pBrowser)
                m_pBrowser->RunScript(
                    QStringLiteral("window.__korvPaint && window.__korvPaint(%1, %2);").arg(key).arg(JsQuote(url)),
                    true);
        },
        [this](QWidget* pControl) {
            if (auto* pWindow = dynamic_cast<Window*>(pControl))
                pWindow->SetLogicalParent(this);
        },
        this);
    OnMessage(WM_REFRESH_NEW_WORD, &CHtmlCtrl::OnRefreshNewWord);
}

void CHtmlCtrl::CreateBrowser()
{
    if (m_pBrowser)
        return;
    const bool bRemote = m_source == HtmlPageSource::Remote;
    m_pExternal = new CHtmlExternal([this](std::string cmd) { DeliverCommand(std::move(cmd), true); },
                                    [this] {
                                        if (IsOwnPage())
                                            Print();
                                    },
                                    this);
    HtmlBrowserSetup setup;
    setup.profile = bRemote ? HtmlProfileKind::Remote : HtmlProfileKind::Program;
    setup.bControlView = true;
    setup.pInputFilter = this;
    if (!bRemote) {
        setup.pExternal = m_pExternal;
        setup.strPromptMarker = PromptMarker();
        setup.scripts = {{QStringLiteral("korv-host"), HostHelperScript(PromptMarker()), false},
                         {QStringLiteral("korv-external"), ExternalScript(), true},
                         {QStringLiteral("korv-objects"), ObjectScript(PromptMarker()), true}};
    }
    setup.acceptNavigation = [this](const QUrl& url, bool, bool bMainFrame) { return OnBeforeNavigate2(url, bMainFrame); };
    setup.blockNewWindow = [this] { return OnNewWindow2(); };
    setup.alert = [this](const QString& text) { ShowPageMessage(text, false); };
    setup.confirm = [this](const QString& text) { return ShowPageMessage(text, true); };
    setup.hostRequest = [this](const QString& request, QString* pAnswer) {
        if (!IsOwnPage())
            return false;
        *pAnswer = OnHostRequest(request);
        return true;
    };
    setup.contextMenu = [this](const QPoint& pt, bool bEditable, bool bSelection) {
        OnShowContextMenu(pt, bEditable, bSelection);
    };
    // The engine reports the load from a posted event; the owner's load command, which
    // calls into the page, runs from a timer (RunFromTimer).
    setup.loadFinished = [this](bool bOk) { RunFromTimer(this, [this, bOk] { OnDocumentComplete(bOk); }); };
    setup.printFinished = [this](bool bSuccess) {
        m_pPrinter.reset();
        Q_EMIT printFinished(bSuccess);
    };
    m_pBrowser = HtmlEngine().CreateBrowser(std::move(setup), this);
    m_pView = m_pBrowser->Widget();
    m_pView->setGeometry(contentsRect());
    m_pView->show();
}

CHtmlCtrl::~CHtmlCtrl()
{
    std::erase(LiveControls(), this);
    // The controls of the page go first: their windows may still call back.
    m_pObjects->Clear();
}

QWebEngineView* CHtmlCtrl::GetBrowserView()
{
    return GetBrowser()->WebView();
}

IHtmlBrowser* CHtmlCtrl::GetBrowser()
{
    StartWaitingLoad();
    CreateBrowser();
    return m_pBrowser;
}

BOOL CHtmlCtrl::CreateFromControl(Window* pParentDlg, int nCtrlId, Window* pNotifyWnd, BOOL bBorder)
{
    if (!pParentDlg)
        return FALSE;
    QWidget* pPlaceholder = FindDlgItem(pParentDlg, nCtrlId);
    if (!pPlaceholder || pPlaceholder == this)
        return FALSE;
    const QRect rc(pPlaceholder->mapTo(pParentDlg, QPoint(0, 0)), pPlaceholder->size());
    delete pPlaceholder;

    setParent(pParentDlg);
    setGeometry(rc);
    SetDlgCtrlID(nCtrlId);
    m_pParentDlg = pParentDlg;
    m_pNotifyWnd = pNotifyWnd;
    m_nCtrlId = nCtrlId;
    m_bBorder = bBorder != FALSE;
    setContentsMargins(m_bBorder ? QMargins(1, 1, 1, 1) : QMargins());
    if (m_pView)
        m_pView->setGeometry(contentsRect());
    show();
    return TRUE;
}

void CHtmlCtrl::resizeEvent(QResizeEvent* pEvent)
{
    Window::resizeEvent(pEvent);
    if (m_pView)
        m_pView->setGeometry(contentsRect());
}

void CHtmlCtrl::paintEvent(QPaintEvent* pEvent)
{
    Window::paintEvent(pEvent);
    if (!m_bBorder)
        return;
    // The static edge: a one-pixel sunken line around the page.
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void CHtmlCtrl::LoadPage(const std::string& strUrl, const std::string& strLoadCmd)
{
    m_strPageUrl = strUrl;
    str::Replace(m_strPageUrl, '\\', '/');
    m_strLoadCmd = strLoadCmd;
    m_bLoadCmdPending = false;
    m_pageUrl = AddressToUrl(m_strPageUrl);
    m_bLoadRetryLeft = true;
    m_bLoadWaitTimedOut = false;
    // A page no one sees yet costs nothing: its view is made and its page asked for
    // when the control is first shown or first called into, or, unless it is one of
    // the pages shown one at a time (SetLoadCommandWhenShown, or every page of a
    // window given to MakeViewsWhenShown), when its window is first shown: a hidden
    // page of an open dialog is filled by its load command.
    // A modal window takes its web view before it is shown: made later, the view
    // has the shown window's surface remade, which drops it from the modal windows.
    QWidget* pWindow = window();
    const bool bOneAtATime = pWindow->property(kViewsWhenShown).toBool();
    const bool bViewBeforeShown = pWindow->windowModality() != Qt::NonModal && !bOneAtATime;
    m_keptScripts.clear();
    m_bLoadWaiting = !m_pView && !isVisible() && !bViewBeforeShown;
    if (!m_bLoadWaiting) {
        StartLoad();
        return;
    }
    if (pWindow != this && !pWindow->isVisible() && !bOneAtATime) {
        m_pWatchedWindow = pWindow;
        pWindow->installEventFilter(this);
    }
}

void CHtmlCtrl::StartWaitingLoad()
{
    if (!m_bLoadWaiting)
        return;
    m_bLoadWaiting = false;
    StartLoad();
}

void CHtmlCtrl::StartLoad()
{
    CreateBrowser();
    // Chromium drops, or now and then quietly runs twice, a navigation asked for while
    // another page is still loading; that page is stopped and ours asked for once it ends.
    if (m_pBrowser->IsLoading()) {
        m_bLoadDeferred = true;
        m_pBrowser->Stop();
        return;
    }
    m_pBrowser->Load(m_pageUrl);
}

void CHtmlCtrl::OnDocumentComplete(bool bOk)
{
    m_bDocument = true;
    if (m_bLoadDeferred) {
        m_bLoadDeferred = false;
        QMetaObject::invokeMethod(this, [this] { m_pBrowser->Load(m_pageUrl); }, Qt::QueuedConnection);
        return;
    }
    const bool bOurPage = UrlKey(m_pBrowser->Url()) == UrlKey(m_pageUrl);
    if (!bOurPage && m_bLoadRetryLeft) {
        // A page the user or a script opened may have started loading after ours was
        // asked for, and Chromium then drops ours; once that page is done, ask again, once.
        m_bLoadRetryLeft = false;
        m_pBrowser->Load(m_pageUrl);
        return;
    }
    const bool bWasLoading = m_bLoadRetryLeft;
    m_bLoadRetryLeft = false;
    // Every page comes in the skin in force, whenever it loads; the owner's load
    // command, which may choose other colours, runs after it.
    if (bOk)
        ApplySkinColors();
    if (bOk && bOurPage && !m_strLoadCmd.empty()) {
        if (!m_bLoadCmdWhenShown || isVisible()) {
            QPointer<CHtmlCtrl> self(this);
            OnAppCmd(m_strLoadCmd);
            if (!self)
                return;
            Q_EMIT loadCommandHandled();
        } else
            m_bLoadCmdPending = true;
    }
    // What the owner said to the page before anyone asked for it comes after the
    // load command, as it would have had the page loaded at once.
    std::vector<QString> kept;
    kept.swap(m_keptScripts);
    if (bOk && bOurPage && IsOwnPage())
        for (const QString& script : kept)
            RunScriptLater(script);
    if (bWasLoading)
        Q_EMIT pageCompleted();
}

void CHtmlCtrl::SetLoadCommandWhenShown(bool bWhenShown)
{
    m_bLoadCmdWhenShown = bWhenShown;
}

void CHtmlCtrl::LoadWhileHidden()
{
    // A load command run while the page is hidden would call into a page the engine
    // has not shown, which it answers late or not at all.
    if (m_bLoadCmdWhenShown)
        StartWaitingLoad();
}

void CHtmlCtrl::showEvent(QShowEvent* pEvent)
{
    Window::showEvent(pEvent);
    StartWaitingLoad();
    if (!m_bLoadCmdPending)
        return;
    m_bLoadCmdPending = false;
    RunFromTimer(this, [this] {
        if (!m_bDocument || !IsOwnPage())
            return;
        QPointer<CHtmlCtrl> self(this);
        OnAppCmd(m_strLoadCmd);
        if (self)
            Q_EMIT loadCommandHandled();
    });
}

void CHtmlCtrl::OnAppCmd(std::string strCmd)
{
    if (str::EqualsNoCase(strCmd, "StartPrint")) {
        StartPrint();
        return;
    }
    if (!m_pParentDlg)
        m_pParentDlg = GetParent();
    if (m_pParentDlg)
        m_pParentDlg->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCmd), 0);
}

bool CHtmlCtrl::OnBeforeNavigate2(const QUrl& url, bool bMainFrame)
{
    if (url.scheme() == u"app") {
        if (IsOwnPage()) {
            // Whatever follows "app:", percent-decoded: the page may carry any text.
            const QString encoded = url.toString(QUrl::FullyEncoded);
            DeliverCommand(PercentDecode(encoded.mid(4).toStdString()), true);
        }
        return false;
    }
    if (bMainFrame)
        m_pObjects->Clear();
    return true;
}

bool CHtmlCtrl::OnNewWindow2()
{
    return m_bBlockNewWindow != FALSE;
}

void CHtmlCtrl::DeliverCommand(std::string strCmd, bool bFromPage)
{
    if (bFromPage && !IsOwnPage())
        return;
    // A page can only talk while C++ waits for it when our own script call made it
    // do so; its commands then wait until that call has returned, so that no
    // handler of the owner runs inside another.
    if (m_nSyncDepth > 0) {
        m_heldCommands.push_back(std::move(strCmd));
        return;
    }
    // A command from the page arrives inside the browser's own task, in which the
    // answer to a script call cannot arrive: a handler that reads the page would wait
    // in vain. It runs from the event loop instead, in the order the page sent it.
    if (bFromPage) {
        m_heldCommands.push_back(std::move(strCmd));
        RunFromTimer(this, [this] { FlushHeldCommands(); });
        return;
    }
    OnAppCmd(std::move(strCmd));
}

void CHtmlCtrl::FlushHeldCommands()
{
    if (m_nSyncDepth > 0)
        return;
    std::vector<std::string> held;
    held.swap(m_heldCommands);
    for (std::string& cmd : held)
        OnAppCmd(std::move(cmd));
}

LRESULT CHtmlCtrl::OnRefreshNewWord(WPARAM wParam, LPARAM)
{
    const auto* pWord = reinterpret_cast<const std::string*>(wParam);
    OnAppCmd("RefreshNewWordState:" + (pWord ? *pWord : std::string()));
    return 0;
}

void CHtmlCtrl::ShowCtrl()
{
    m_bShown = TRUE;
    show();
}

void CHtmlCtrl::HideCtrl()
{
    m_bShown = FALSE;
    hide();
}

QString CHtmlCtrl::SkinColorScript() const
{
    const SkinSettings& skin = GetSkinSettings();
    return QStringLiteral("(function () { var s = document.documentElement.style;"
                          " s.setProperty('--title-bk', %1); s.setProperty('--button-bk', %2);"
                          " s.setProperty('--page-bk', %3); })();")
        .arg(Quote(ColorToHtml(skin.crTitleBK)), Quote(ColorToHtml(skin.crButtonBK)), Quote(ColorToHtml(skin.crPageBK)));
}

void CHtmlCtrl::ApplySkinColors()
{
    SendScript(SkinColorScript());
}

void CHtmlCtrl::MakeViewsWhenShown(QWidget* pModalWindow)
{
    pModalWindow->setProperty(kViewsWhenShown, true);
}

void CHtmlCtrl::ApplySkinColorsToAll()
{
    for (CHtmlCtrl* pCtrl : LiveControls())
        pCtrl->ApplySkinColors();
}

void CHtmlCtrl::SetBgColor(COLORREF color)
{
    SendScript(QStringLiteral("__korvHost.setBgColor(%1);").arg(Quote(ColorToHtml(color))));
}

// ---- Script calls ---------------------------------------------------------------------

bool CHtmlCtrl::IsOwnPage() const
{
    if (!m_pBrowser)
        return false;
    const QUrl url = m_pBrowser->Url();
    // The print snapshot is the control's own private copy of a page it showed.
    return IsLocalPageUrl(url) || (m_pSnapshot && url.isLocalFile() && url.toLocalFile() == m_pSnapshot->fileName());
}

bool CHtmlCtrl::CanScript()
{
    WaitForPage();
    return m_bDocument && IsOwnPage();
}

void CHtmlCtrl::WaitForPage()
{
    StartWaitingLoad();
    // The owner calls in as it would into a page loaded long before: the call waits
    // for the page LoadPage asked for, whose load command, when due, arrives first.
    // Only the program's own pages answer calls; a page that does not arrive within
    // the wait is not waited for again.
    if (!m_bLoadRetryLeft || m_nLoadWaitDepth > 0 || m_bLoadWaitTimedOut || !IsLocalPageUrl(m_pageUrl))
        return;
    QPointer<CHtmlCtrl> self(this);
    QEventLoop loop;
    QMetaObject::Connection done = connect(this, &CHtmlCtrl::pageCompleted, &loop, &QEventLoop::quit);
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    MessageDeferral deferral;
    ++m_nLoadWaitDepth;
    timeout.start(kPageLoadTimeoutMs);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (self) {
        --m_nLoadWaitDepth;
        disconnect(done);
        m_bLoadWaitTimedOut = m_bLoadRetryLeft;
    }
}

bool CHtmlCtrl::RunScript(const QString& strScript, bool bPageWorld, QVariant* pResult)
{
    struct Wait {
        QEventLoop* pLoop = nullptr;
        bool bDone = false;
        QVariant value;
    };
    auto wait = std::make_shared<Wait>();
    QEventLoop loop;
    wait->pLoop = &loop;
    m_pBrowser->RunScript(strScript, bPageWorld, [wait](const QVariant& value) {
                               wait->value = value;
                               wait->bDone = true;
                               if (wait->pLoop)
                                   wait->pLoop->quit();
                           });
    if (!wait->bDone) {
        QPointer<CHtmlCtrl> self(this);
        MessageDeferral deferral;
        QTimer timeout;
        timeout.setSingleShot(true);
        connect(&timeout, &QTimer::timeout, &loop, [&] {
            if (self && self->m_nDialogDepth > 0)
                timeout.start(kScriptTimeoutMs);
            else
                loop.quit();
        });
        ++m_nSyncDepth;
        timeout.start(kScriptTimeoutMs);
        loop.exec(QEventLoop::ExcludeUserInputEvents);
        wait->pLoop = nullptr;
        if (!self)
            return false;
        --m_nSyncDepth;
        if (m_nSyncDepth == 0 && !m_heldCommands.empty())
            RunFromTimer(this, [this] { FlushHeldCommands(); });
    }
    wait->pLoop = nullptr;
    if (!wait->bDone)
        return false;
    if (pResult)
        *pResult = wait->value;
    return true;
}

void CHtmlCtrl::RunScriptLater(const QString& strScript)
{
    // Runs after every call sent before it, in order; nothing waits for it.
    m_pBrowser->RunScript(strScript, false);
}

void CHtmlCtrl::SendScript(const QString& strScript)
{
    // Writing to a page no one has seen or asked for does not make it load: the
    // main window's hidden pages are told their resting state while it starts.
    if (m_bLoadWaiting) {
        m_keptScripts.push_back(strScript);
        return;
    }
    if (CanScript())
        RunScriptLater(strScript);
}

bool CHtmlCtrl::CallHost(const QString& strCall, QVariant* pResult)
{
    if (!CanScript())
        return false;
    return RunScript(QStringLiteral("__korvHost.") + strCall, false, pResult);
}

std::string CHtmlCtrl::FormatErrorText(HRESULT hr)
{
    switch (hr) {
    case DISP_E_UNKNOWNNAME: return "未知名称。";
    case DISP_E_EXCEPTION: return "发生意外。";
    case DISP_E_BADPARAMCOUNT: return "无效的参数数目。";
    case DISP_E_TYPEMISMATCH: return "类型不匹配。";
    default: return "FormatMessage Netive Error";
    }
}

BOOL CHtmlCtrl::ExecFuncArgs(const std::string& strFunc, const QStringList& args, Variant* pResult)
{
    if (!CanScript()) {
        ShowFailureMessage("函数ExecFunc调用失败！");
        return FALSE;
    }
    // The answer says what happened: no such function, the function threw, or its
    // result (only numbers, text and booleans travel back; anything else is empty).
    const QString script = QStringLiteral(
        "(function (name, args) {"
        " var f = window[name];"
        " if (typeof f !== 'function') return { status: 'name' };"
        " try { var r = f.apply(window, args);"
        "  var t = typeof r;"
        "  return { status: 'ok', value: (t === 'string' || t === 'number' || t === 'boolean') ? r : null };"
        " } catch (e) { return { status: 'exception' }; }"
        "})(%1, [%2])")
                               .arg(JsQuote(GbkToQString(strFunc)), args.join(u','));
    QVariant answer;
    if (!RunScript(script, true, &answer)) {
        ShowFailureMessage("函数ExecFunc调用失败！");
        return FALSE;
    }
    return ReportCallStatus(answer.toMap(), pResult);
}

BOOL CHtmlCtrl::ReportCallStatus(const QVariantMap& reply, Variant* pResult)
{
    const QString status = reply.value(QStringLiteral("status")).toString();
    if (status == u"name") {
        ShowFailureMessage(FormatErrorText(DISP_E_UNKNOWNNAME));
        return FALSE;
    }
    if (status != u"ok") {
        ShowFailureMessage(FormatErrorText(DISP_E_EXCEPTION));
        return FALSE;
    }
    if (pResult)
        *pResult = ToVariant(reply.value(QStringLiteral("value")));
    return TRUE;
}

BOOL CHtmlCtrl::ExecFuncs(const std::vector<FuncCall>& calls)
{
    if (calls.empty())
        return TRUE;
    if (!CanScript()) {
        for (std::size_t i = 0; i < calls.size(); ++i)
            ShowFailureMessage("函数ExecFunc调用失败！");
        return FALSE;
    }
    QStringList list;
    for (const FuncCall& call : calls) {
        QStringList quoted;
        for (const std::string& arg : call.args)
            quoted << Quote(arg);
        list << QStringLiteral("[%1, [%2]]").arg(JsQuote(GbkToQString(call.strFunc)), quoted.join(u','));
    }
    const QString script = QStringLiteral(
        "(function (calls) {"
        " return calls.map(function (call) {"
        "  var f = window[call[0]];"
        "  if (typeof f !== 'function') return { status: 'name' };"
        "  try { f.apply(window, call[1]); return { status: 'ok' }; } catch (e) { return { status: 'exception' }; }"
        " });"
        "})([%1])")
                               .arg(list.join(u','));
    QVariant answer;
    if (!RunScript(script, true, &answer)) {
        for (std::size_t i = 0; i < calls.size(); ++i)
            ShowFailureMessage("函数ExecFunc调用失败！");
        return FALSE;
    }
    BOOL bAllRan = TRUE;
    for (const QVariant& reply : answer.toList())
        if (!ReportCallStatus(reply.toMap(), nullptr))
            bAllRan = FALSE;
    return bAllRan;
}

BOOL CHtmlCtrl::ExecFunc(const std::string& strFunc, const std::vector<std::string>& args, Variant* pResult)
{
    QStringList quoted;
    for (const std::string& arg : args)
        quoted << Quote(arg);
    return ExecFuncArgs(strFunc, quoted, pResult);
}

BOOL CHtmlCtrl::ExecFuncNoArgs(const std::string& strFunc, Variant* pResult)
{
    return ExecFunc(strFunc, {}, pResult);
}

BOOL CHtmlCtrl::ExecFuncOneArg(const std::string& strFunc, const std::string& strArg, Variant* pResult)
{
    return ExecFunc(strFunc, {strArg}, pResult);
}

BOOL CHtmlCtrl::ExecFuncTwoArgs(const std::string& strFunc, const std::string& strArg1, const std::string& strArg2,
                                Variant* pResult)
{
    return ExecFunc(strFunc, {strArg1, strArg2}, pResult);
}

BOOL CHtmlCtrl::ExecFuncW(const std::string& strFunc, const std::vector<std::u16string>& args, Variant* pResult)
{
    // Kept from the original: the wide list fills the argument array from its
    // first entry, which the script receives as its last argument.
    QStringList quoted;
    for (auto it = args.rbegin(); it != args.rend(); ++it)
        quoted << Quote(*it);
    return ExecFuncArgs(strFunc, quoted, pResult);
}

// ---- Elements -------------------------------------------------------------------------

void CHtmlCtrl::GetElementText(const std::string& strId, std::string& strText)
{
    strText.clear();
    QVariant value;
    if (CallHost(QStringLiteral("getText(%1)").arg(Quote(strId)), &value) && value.typeId() == QMetaType::QString)
        strText = QStringToGbk(value.toString());
}

void CHtmlCtrl::SetElementText(const std::string& strId, const std::string& strText)
{
    SendScript(QStringLiteral("__korvHost.setText(%1, %2);").arg(Quote(strId), Quote(ToTraditionalChinese(strText))));
}

void CHtmlCtrl::SetElementTextW(const std::string& strId, const std::u16string& strText)
{
    SendScript(QStringLiteral("__korvHost.setText(%1, %2);").arg(Quote(strId), Quote(strText)));
}

void CHtmlCtrl::SetElementTextInt(const std::string& strId, int nValue)
{
    SetElementText(strId, str::Format("%d", nValue));
}

void CHtmlCtrl::SetElementHtml(const std::string& strId, const std::string& strHtml)
{
    SendScript(QStringLiteral("__korvHost.setHtml(%1, %2);").arg(Quote(strId), Quote(ToTraditionalChinese(strHtml))));
}

void CHtmlCtrl::SetElementHtmlW(const std::string& strId, const std::u16string& strHtml)
{
    SendScript(QStringLiteral("__korvHost.setHtml(%1, %2);").arg(Quote(strId), Quote(strHtml)));
}

BOOL CHtmlCtrl::GetElementValue(const std::string& strId, std::string& strValue)
{
    QVariant value;
    if (!CallHost(QStringLiteral("getValue(%1)").arg(Quote(strId)), &value) || value.typeId() != QMetaType::QString)
        return FALSE;
    strValue = QStringToGbk(value.toString());
    return TRUE;
}

BOOL CHtmlCtrl::SetElementValue(const std::string& strId, const std::string& strValue)
{
    QVariant written;
    return CallHost(QStringLiteral("setValue(%1, %2, %3)").arg(Quote(strId), Quote(strValue)).arg(str::ToInt(strValue)),
                    &written) &&
                   written.toBool()
               ? TRUE
               : FALSE;
}

BOOL CHtmlCtrl::SetElementValueInt(const std::string& strId, int nValue)
{
    return SetElementValue(strId, str::Format("%d", nValue));
}

void CHtmlCtrl::SetElementChecked(const std::string& strId, BOOL bChecked)
{
    SendScript(QStringLiteral("__korvHost.setChecked(%1, %2);")
                   .arg(Quote(strId), bChecked ? QStringLiteral("true") : QStringLiteral("false")));
}

BOOL CHtmlCtrl::IsElementChecked(const std::string& strId)
{
    std::string strValue;
    return GetElementValue(strId, strValue) && strValue == "1" ? TRUE : FALSE;
}

void CHtmlCtrl::FocusElement(const std::string& strId)
{
    SendScript(QStringLiteral("__korvHost.focus(%1);").arg(Quote(strId)));
}

// ---- Whole document -------------------------------------------------------------------

std::string CHtmlCtrl::GetBodyHtml()
{
    QVariant value;
    if (CallHost(QStringLiteral("getBody()"), &value) && value.typeId() == QMetaType::QString)
        return QStringToGbk(value.toString());
    return {};
}

void CHtmlCtrl::SetBodyHtml(const std::string& strHtml, BOOL bAppend)
{
    SendScript(QStringLiteral("__korvHost.setBody(%1, %2);")
                   .arg(Quote(ToTraditionalChinese(strHtml)),
                        bAppend ? QStringLiteral("true") : QStringLiteral("false")));
}

void CHtmlCtrl::SetBodyHtmlW(const std::u16string& strHtml, BOOL bAppend)
{
    SendScript(QStringLiteral("__korvHost.setBody(%1, %2);")
                   .arg(Quote(strHtml), bAppend ? QStringLiteral("true") : QStringLiteral("false")));
}

std::string CHtmlCtrl::GetSelectedText()
{
    QVariant value;
    if (CallHost(QStringLiteral("selection()"), &value))
        return QStringToGbk(value.toString());
    return {};
}

void CHtmlCtrl::ClearSelection()
{
    SendScript(QStringLiteral("__korvHost.clearSelection();"));
}

// ---- Printing -------------------------------------------------------------------------

void CHtmlCtrl::Print()
{
    QVariant source;
    if (!CallHost(QStringLiteral("getSource()"), &source))
        return;
    const std::string strSource = QStringToGbk(source.toString());
    const int nBody = str::Find(strSource, "<body>");
    std::string strHtml = nBody >= 0 ? strSource.substr(0, static_cast<std::size_t>(nBody)) : std::string();
    strHtml += "<body>" + GetBodyHtml() + "\r\n" + "</body>\r\n" + "</html>";

    // A private file of this user with a name no one else can guess or take over.
    const std::string strTemp = GetTempFolder();
    if (strTemp.empty())
        return;
    auto pFile = std::make_unique<QTemporaryFile>(GbkToQString(strTemp) + QStringLiteral("KorvanePrint-XXXXXX.html"));
    if (!pFile->open())
        return;
    pFile->write("\xEF\xBB\xBF");
    pFile->write(QByteArray::fromStdString(GbkToUtf8(strHtml)));
    pFile->close();
    const std::string strPath = QStringToGbk(pFile->fileName());
    m_pSnapshot = std::move(pFile);
    LoadPage(strPath, "StartPrint");
}

void CHtmlCtrl::StartPrint()
{
    if (m_pPrinter)
        return;  // one print job at a time
    auto pPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (!ChoosePrinter(*pPrinter))
        return;
    m_pPrinter = std::move(pPrinter);
    CreateBrowser();
    m_pBrowser->Print(m_pPrinter.get());
}

BOOL CHtmlCtrl::ChoosePrinter(QPrinter& printer)
{
    QPrintDialog dialog(&printer, this);
    ++m_nDialogDepth;
    const bool bAccepted = dialog.exec() == QDialog::Accepted;
    --m_nDialogDepth;
    return bAccepted ? TRUE : FALSE;
}

// ---- Controls of the page -------------------------------------------------------------

::Dispatch* CHtmlCtrl::GetControl(const std::string& strId) const
{
    return m_pObjects->FindControl(strId);
}

QWidget* CHtmlCtrl::GetControlWindow(const std::string& strId) const
{
    return m_pObjects->FindWidget(strId);
}

QString CHtmlCtrl::OnHostRequest(const QString& strRequest)
{
    const QJsonObject request = QJsonDocument::fromJson(strRequest.toUtf8()).object();
    if (request.value(QStringLiteral("op")).toString() == u"buttonup") {
        // The page waits for this answer: the owner, which may call into the page,
        // hears of the button-up from the event loop.
        QPointer<Window> pNotify = m_pNotifyWnd;
        std::string strText = QStringToGbk(request.value(QStringLiteral("text")).toString());
        QMetaObject::invokeMethod(
            this, [this, pNotify, strText = std::move(strText)] { OnLeftButtonUp(pNotify, strText); },
            Qt::QueuedConnection);
        return QString();
    }
    return m_pObjects->HandleRequest(strRequest);
}

// ---- Message boxes and menus ----------------------------------------------------------

bool CHtmlCtrl::ShowPageMessage(const QString& strText, bool bConfirm)
{
    ++m_nDialogDepth;
    const int nChoice = OnShowMessage(QStringToGbk(strText), m_strMsgCaption,
                                      bConfirm ? (MB_OKCANCEL | MB_ICONQUESTION) : (MB_OK | MB_ICONEXCLAMATION));
    --m_nDialogDepth;
    return nChoice == IDOK;
}

int CHtmlCtrl::OnShowMessage(const std::string& strText, const std::string& strCaption, UINT nType)
{
    return MessageBox(this, strText, strCaption, nType);
}

void CHtmlCtrl::ShowFailureMessage(const std::string& strText)
{
    ++m_nDialogDepth;
    ShowMessageBox(strText);
    --m_nDialogDepth;
}

void CHtmlCtrl::OnShowContextMenu(const QPoint& ptScreen, bool bEditable, bool bSelection)
{
    switch (m_nContextMenuMode) {
    case 1: m_pBrowser->ShowStandardMenu(ptScreen); break;
    case 2:
        if (bEditable || bSelection)
            m_pBrowser->ShowStandardMenu(ptScreen);
        break;
    case 3:
        if (bSelection)
            m_pBrowser->ShowStandardMenu(ptScreen);
        else
            OnCustomContextMenu(ptScreen);
        break;
    default: break;
    }
}

void CHtmlCtrl::OnCustomContextMenu(const QPoint&) {}

// ---- Input ----------------------------------------------------------------------------

bool CHtmlCtrl::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pWatched == m_pWatchedWindow && pEvent->type() == QEvent::Show) {
        m_pWatchedWindow->removeEventFilter(this);
        m_pWatchedWindow = nullptr;
        if (!m_bLoadCmdWhenShown)
            StartWaitingLoad();
        return false;
    }
    if (PreTranslateInput(pEvent))
        return true;
    return Window::eventFilter(pWatched, pEvent);
}

void CHtmlCtrl::OnLeftButtonUp(const QPointer<Window>& pNotify, std::string strText)
{
    if (!pNotify)
        return;
    str::Trim(strText);
    if (strText.empty()) {
        pNotify->SendMessage(WM_HIDE_WORD_POPUP, 0, 0);
        return;
    }
    QPointer<CHtmlCtrl> self(this);
    pNotify->SendMessage(WM_SHOW_WORD_POPUP, reinterpret_cast<WPARAM>(&strText), reinterpret_cast<LPARAM>(this));
    if (self)
        ClearSelection();
}

bool CHtmlCtrl::PreTranslateInput(QEvent* pEvent)
{
    switch (pEvent->type()) {
    case QEvent::MouseButtonRelease: {
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (pMouse->button() == Qt::LeftButton) {
            // The program's own pages report the button-up once they have handled it
            // (OnHostRequest); no other page's selection can be read.
            if (!IsOwnPage())
                OnLeftButtonUp(m_pNotifyWnd, std::string());
        } else if (pMouse->button() == Qt::RightButton && m_pNotifyWnd) {
            // The clipboard is left alone: it belongs to the user.
            m_pNotifyWnd->SendMessage(WM_HIDE_WORD_POPUP, 0, 0);
        }
        return false;
    }
    case QEvent::MouseButtonPress: {
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        if (pMouse->button() == Qt::RightButton) {
            if (Window* pParent = GetParent())
                pParent->SendMessage(WM_HTML_RIGHT_CLICK, static_cast<WPARAM>(m_nCtrlId), 0);
        }
        return false;
    }
    case QEvent::MouseMove:
        // Hover effects are off unless the owner asks for them; a move with a button
        // held is a selection or a drag and always goes through.
        return !m_bAllowMouseMove && static_cast<QMouseEvent*>(pEvent)->buttons() == Qt::NoButton;
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
        return static_cast<QKeyEvent*>(pEvent)->key() == Qt::Key_F5;
    default: return false;
    }
}
