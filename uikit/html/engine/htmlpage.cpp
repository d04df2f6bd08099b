/*
 * A page that sends navigations, new-window requests, alert, confirm and prompt boxes and console
 * output to the hooks of the HtmlBrowserSetup it holds. Any empty hook leaves the base
 * QWebEnginePage behaviour in place. The setup is held by reference, so it must outlive the page;
 * CHtmlView passes its own member and is the page's parent.
 */
#include "uikit/html/engine/htmlpage.h"

#include <QWebEngineView>

CHtmlPage::CHtmlPage(const HtmlBrowserSetup& setup, QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent), m_setup(setup)
{
}

bool CHtmlPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    // The hook learns only whether the navigation was a link click; a false answer cancels it
    // before the base class sees it.
    if (m_setup.acceptNavigation && !m_setup.acceptNavigation(url, type == NavigationTypeLinkClicked, isMainFrame))
        return false;
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage* CHtmlPage::createWindow(WebWindowType)
{
    // A null page tells the engine to open no window at all.
    if (m_setup.blockNewWindow && m_setup.blockNewWindow())
        return nullptr;
    // A plain browser window of its own: its pages never reach the owner.
    auto* pView = new QWebEngineView;
    pView->setAttribute(Qt::WA_DeleteOnClose);
    // Parented to the view, so the page is deleted along with it when the window closes.
    auto* pPage = new QWebEnginePage(profile(), pView);
    pView->setPage(pPage);
    pView->resize(800, 600);
    pView->show();
    return pPage;
}

void CHtmlPage::javaScriptAlert(const QUrl& securityOrigin, const QString& msg)
{
    if (m_setup.alert)
        m_setup.alert(msg);
    else
        QWebEnginePage::javaScriptAlert(securityOrigin, msg);
}

bool CHtmlPage::javaScriptConfirm(const QUrl& securityOrigin, const QString& msg)
{
    return m_setup.confirm ? m_setup.confirm(msg) : QWebEnginePage::javaScriptConfirm(securityOrigin, msg);
}

bool CHtmlPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                                 QString* result)
{
    // An empty marker turns this path off. With a marker, defaultValue carries the request, and an
    // empty hostRequest refuses it.
    if (!m_setup.strPromptMarker.isEmpty() && msg == m_setup.strPromptMarker)
        return m_setup.hostRequest && m_setup.hostRequest(defaultValue, result);
    return QWebEnginePage::javaScriptPrompt(securityOrigin, msg, defaultValue, result);
}

void CHtmlPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                         const QString& sourceID)
{
    // Silent mode: script errors of the program's views never show or print anything.
    if (!m_setup.bControlView)
        QWebEnginePage::javaScriptConsoleMessage(level, message, lineNumber, sourceID);
}
