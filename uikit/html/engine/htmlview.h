#pragma once

// A page view of the engine library. The view of a CHtmlCtrl refuses every drop,
// passes the input of its render widgets through the owner's event filter, and
// leaves the context menu to the owner.

#include "uikit/html/htmlbrowser.h"

#include <QWebEngineView>

class CHtmlView : public QWebEngineView, public IHtmlBrowser {
    Q_OBJECT
public:
    CHtmlView(HtmlBrowserSetup setup, QWebEngineProfile* pProfile, QWidget* parent);

    QWidget* Widget() override { return this; }
    QWebEngineView* WebView() override { return this; }
    void Load(const QUrl& url) override;
    void SetHtml(const QString& html) override;
    QUrl Url() const override;
    bool IsLoading() const override;
    void Stop() override;
    void RunScript(const QString& script, bool bMainWorld, std::function<void(const QVariant&)> onResult) override;
    void Print(QPrinter* pPrinter) override;
    void ShowStandardMenu(const QPoint& globalPos) override;

protected:
    bool event(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    const HtmlBrowserSetup m_setup;
};
