#include "uikit/html/htmlpage.h"

#include "uikit/html/htmlctrl.h"

#include <QUuid>
#include <QWebEngineView>

CHtmlPage::CHtmlPage(CHtmlCtrl& owner, QWebEngineProfile* profile, QObject* parent)
    : QWebEnginePage(profile, parent), m_owner(owner)
{
}

const QString& CHtmlPage::PromptMarker()
{
    // Not a secret (only the program's own pages get the scripts that use it), but
    // unguessable, so that no text a page prompts with is ever taken for a request.
    static const QString marker = QStringLiteral("korvane-host:") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    return marker;
}

bool CHtmlPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    if (!m_owner.OnBeforeNavigate2(url, isMainFrame))
        return false;
    return QWebEnginePage::acceptNavigationRequest(url, type, isMainFrame);
}

QWebEnginePage* CHtmlPage::createWindow(WebWindowType)
{
    if (m_owner.OnNewWindow2())
        return nullptr;
    // A plain browser window of its own: its pages never reach the owner.
    auto* pView = new QWebEngineView;
    pView->setAttribute(Qt::WA_DeleteOnClose);
    auto* pPage = new QWebEnginePage(profile(), pView);
    pView->setPage(pPage);
    pView->resize(800, 600);
    pView->show();
    return pPage;
}

void CHtmlPage::javaScriptAlert(const QUrl&, const QString& msg)
{
    m_owner.ShowPageMessage(msg, false);
}

bool CHtmlPage::javaScriptConfirm(const QUrl&, const QString& msg)
{
    return m_owner.ShowPageMessage(msg, true);
}

bool CHtmlPage::javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                                 QString* result)
{
    if (msg == PromptMarker()) {
        if (!m_owner.IsOwnPage())
            return false;
        *result = m_owner.OnHostRequest(defaultValue);
        return true;
    }
    return QWebEnginePage::javaScriptPrompt(securityOrigin, msg, defaultValue, result);
}

void CHtmlPage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString&, int, const QString&) {}
