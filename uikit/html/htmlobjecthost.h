#pragma once

// The system's controls that a page places with <object classid="CLSID:...">. Each
// is created through the component registry inside a holder window that is never
// shown on screen; the page shows a picture of it, taken again whenever it
// repaints, and sends it the mouse and wheel input that lands on that picture.

#include "platform/dispatch.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class QJsonObject;
class QWidget;

class CHtmlObjectHost : public QObject {
    Q_OBJECT
public:
    // `onPaint` puts a new picture (a data: URL) into the page for the control `key`.
    // `onCreated` lets the owner tie the new control window to its page.
    CHtmlObjectHost(std::function<void(int key, const QString& dataUrl)> onPaint,
                    std::function<void(QWidget*)> onCreated, QObject* parent = nullptr);
    ~CHtmlObjectHost() override;

    // One request of the page's object script (JSON text in, JSON text out).
    QString HandleRequest(const QString& requestJson);

    // Destroys every control: the page they belonged to is going away.
    void Clear();

    // The control whose element has this id or name (case ignored); null when none.
    Dispatch* FindControl(const std::string& strId) const;
    QWidget* FindWidget(const std::string& strId) const;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Hosted;

    Hosted* Find(int key) const;
    QJsonObject Create(const QJsonObject& request);
    QJsonObject Invoke(Hosted& hosted, const QJsonObject& request, unsigned flags);
    void Forward(Hosted& hosted, const QJsonObject& request, bool bWheel);
    void Watch(QWidget* widget);
    void SchedulePaint(Hosted& hosted);
    void Paint(int key);

    std::function<void(int, const QString&)> m_onPaint;
    std::function<void(QWidget*)> m_onCreated;
    std::vector<std::unique_ptr<Hosted>> m_hosted;
    int m_nNextKey = 1;
    bool m_bRendering = false;
};
