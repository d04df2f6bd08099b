#pragma once

// The web page behind a CHtmlCtrl: it turns navigations, new-window requests and
// the page's message boxes into the control's handlers.

#include <QWebEnginePage>

class CHtmlCtrl;

class CHtmlPage : public QWebEnginePage {
    Q_OBJECT
public:
    CHtmlPage(CHtmlCtrl& owner, QWebEngineProfile* profile, QObject* parent);

    // The message that tags a prompt() as a request to the host.
    static const QString& PromptMarker();

protected:
    bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
    QWebEnginePage* createWindow(WebWindowType type) override;
    void javaScriptAlert(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptConfirm(const QUrl& securityOrigin, const QString& msg) override;
    bool javaScriptPrompt(const QUrl& securityOrigin, const QString& msg, const QString& defaultValue,
                          QString* result) override;
    // Silent mode: script errors of a page never show or print anything.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int lineNumber,
                                  const QString& sourceID) override;

private:
    CHtmlCtrl& m_owner;
};
