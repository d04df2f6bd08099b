#pragma once

// The web page behind a view: it hands navigations, new-window requests, the page's
// message boxes and its requests to the host to the hooks of the view's setup.

#include "uikit/html/htmlbrowser.h"

#include <QWebEnginePage>

class CHtmlPage : public QWebEnginePage {
    Q_OBJECT
public:
    CHtmlPage(const HtmlBrowserSetup& setup, QWebEngineProfile* profile, QObject* parent);

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                          QString* result) override;
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;

private:
    const HtmlBrowserSetup& m_setup;
};
