/*
 * Shows the help pages of one folder in a dialog that hosts an HTML browser. The browser's
 * navigation filter keeps local pages inside that folder, hands web links clicked in the main
 * frame to the system browser and refuses everything else. TopicPage turns a topic into a checked
 * file path, and ShowTopic loads that page or shows a notice instead. Open keeps one window in a
 * static guarded pointer, replaces it when the folder changes and gives it the current modal or
 * active window as its owner.
 */
#include "uikit/help/helpwindow.h"


#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/strutil.h"
#include "uikit/html/htmlbrowser.h"
#include "uikit/html/htmltext.h"

#include <QApplication>
#include <QDesktopServices>
#include <QPointer>
#include <QVBoxLayout>

#include <system_error>

namespace {

// The canonical form of a path, or the path as it is when it cannot be resolved.
std::filesystem::path Canonical(const std::filesystem::path& path)
{
    std::error_code ec;
    // weakly_canonical resolves the part of the path that exists and normalises the rest, so ".."
    // parts are gone before the comparison; on error the raw path is compared.
    std::filesystem::path result = std::filesystem::weakly_canonical(path, ec);
    return ec ? path : result;
}

bool IsInside(const std::filesystem::path& folder, const std::filesystem::path& path)
{
    const std::filesystem::path base = Canonical(folder);
    const std::filesystem::path target = Canonical(path);
    // The target must begin with every non-empty element of the base. For example, base "/a/Help/"
    // and "/a/Help/x.html" match on "/", "a" and "Help" and skip the trailing empty element, so
    // the result is true; "/a/Other/x" fails at "Help".
    auto b = base.begin();
    auto t = target.begin();
    for (; b != base.end(); ++b, ++t) {
        if (b->empty())
            continue;  // the trailing separator of a folder
        if (t == target.end() || *b != *t)
            return false;
    }
    return true;
}

// Pages of the help folder stay in the window; web addresses go to the browser;
// anything else is refused.
bool AcceptHelpNavigation(const std::filesystem::path& folder, const QUrl& url, bool bLinkClicked, bool bMainFrame)
{
    // data: and about: pages, such as the notice that ShowTopic sets, pass without a folder check.
    if (url.scheme() == u"data" || url.scheme() == u"about")
        return true;
    if (url.isLocalFile())
        return IsInside(folder, std::filesystem::path(url.toLocalFile().toStdString()));
    // Only a link clicked in the main frame opens the system browser; the navigation itself is
    // still refused, so the help window keeps its page.
    if (bMainFrame && bLinkClicked && (url.scheme() == u"http" || url.scheme() == u"https"))
        QDesktopServices::openUrl(url);
    return false;
}

QPointer<CHelpWindow>& TheHelpWindow()
{
    // The pointer turns null once the window, deleted on close, is gone, so Open then makes a new
    // one.
    static QPointer<CHelpWindow> pWindow;
    return pWindow;
}

}  // namespace

CHelpWindow::CHelpWindow(const std::string& strHelpFolder, QWidget* pParent)
    : Window(pParent, Qt::Dialog | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      m_strHelpFolder(strHelpFolder)
{
    SetWindowText("Korvane 帮助");
    HtmlBrowserSetup setup;
    setup.profile = HtmlProfileKind::Default;
    // The folder is converted once and captured by value, so the filter never reads the window.
    setup.acceptNavigation = [folder = ToDiskPath(m_strHelpFolder)](const QUrl& url, bool bLinkClicked,
                                                                     bool bMainFrame) {
        return AcceptHelpNavigation(folder, url, bLinkClicked, bMainFrame);
    };
    setup.blockNewWindow = [] { return true; };
    m_pBrowser = HtmlEngine().CreateBrowser(std::move(setup), this);
    auto* pLayout = new QVBoxLayout(this);
    pLayout->setContentsMargins(0, 0, 0, 0);
    pLayout->addWidget(m_pBrowser->Widget());
    resize(960, 680);
}

CHelpWindow::~CHelpWindow() = default;

QWebEngineView* CHelpWindow::View() const
{
    return m_pBrowser->WebView();
}

std::filesystem::path CHelpWindow::TopicPage(const std::string& strHelpFolder, const std::string& strTopic)
{
    std::string strTopicPath = strTopic;
    str::Replace(strTopicPath, '\\', '/');
    std::string strPath = strHelpFolder;
    if (!strPath.empty() && strPath.back() != '/')
        strPath += '/';
    bool bAny = false;
    // Backslashes are already turned into slashes, so "Html\word\index.html" is joined to the
    // folder as "Html/word/index.html"; any name that fails IsPlainName rejects the whole topic.
    for (const std::string& strName : str::Split(strTopicPath, '/')) {
        if (strName.empty())
            continue;  // a leading "/" as in "file.chm::/topic"
        if (!IsPlainName(strName))
            return {};
        strPath += (bAny ? "/" : "") + strName;
        bAny = true;
    }
    // A topic made only of separators, or one that names no existing file, gives an empty path.
    if (!bAny || !FileExists(strPath))
        return {};
    return ToDiskPath(strPath);
}

BOOL CHelpWindow::ShowTopic(const std::string& strTopic)
{
    const std::filesystem::path page = TopicPage(m_strHelpFolder, strTopic);
    if (!page.empty()) {
        m_pBrowser->Load(QUrl::fromLocalFile(QString::fromStdString(page.string())));
        return TRUE;
    }
    const QString notice = QStringLiteral(
                               "<!DOCTYPE html><html><head><meta charset=\"utf-8\"></head>"
                               "<body style=\"font:14px sans-serif;color:#333;margin:40px;\"><h2>%1</h2><p>%2</p>"
                               "</body></html>")
                               .arg(GbkToQString("找不到帮助主题"), GbkToQString(HtmlEscape(strTopic)));
    m_pBrowser->SetHtml(notice);
    return FALSE;
}

BOOL CHelpWindow::PreTranslateMessage(MSG* pMsg)
{
    // Only these two keys are caught here; every other message goes to the base class.
    const bool bEscape = pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE;
    const bool bAltF4 = pMsg->message == WM_SYSKEYDOWN && pMsg->wParam == VK_F4;
    if (!bEscape && !bAltF4)
        return Window::PreTranslateMessage(pMsg);
    close();
    return TRUE;
}

CHelpWindow* CHelpWindow::Open(const std::string& strAppFolder, const std::string& strTopic)
{
    QPointer<CHelpWindow>& pWindow = TheHelpWindow();
    const std::string strHelpFolder = strAppFolder + "Help/";
    // A window that shows another help folder is closed and replaced by a new one.
    if (pWindow && pWindow->HelpFolder() != strHelpFolder) {
        pWindow->close();
        pWindow = nullptr;
    }
    QWidget* pOwner = QApplication::activeModalWidget();
    if (!pOwner)
        pOwner = QApplication::activeWindow();
    // When the asking window is the help window itself, or lies inside it, the window keeps its
    // present owner, so it is never made its own parent.
    if (pOwner && (pOwner == pWindow || pOwner->window() == pWindow))
        pOwner = pWindow->parentWidget();
    if (!pWindow) {
        pWindow = new CHelpWindow(strHelpFolder, pOwner);
        pWindow->setAttribute(Qt::WA_DeleteOnClose);
        pWindow->CenterWindow();
    } else if (pWindow->parentWidget() != pOwner) {
        // Passing the current flags keeps the window a dialog when it moves to a new owner;
        // showNormal below shows it again.
        pWindow->setParent(pOwner, pWindow->windowFlags());
    }
    pWindow->ShowTopic(strTopic);
    pWindow->showNormal();
    pWindow->raise();
    pWindow->activateWindow();
    return pWindow;
}
