#pragma once

// The object a page's script reaches as window.external: the fifteen external
// methods of the HTML host, published to the page over a QWebChannel. Each call
// becomes a command for the owning control.

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <string>

class CHtmlExternal : public QObject {
    Q_OBJECT
public:
    // `onCommand` receives each command (GBK); `onPrint` runs for Print().
    CHtmlExternal(std::function<void(std::string)> onCommand, std::function<void()> onPrint,
                  QObject* parent = nullptr);

    // The method names in their dispatch order (id 1 first).
    static const std::array<const char*, 15>& MethodNames();

    Q_INVOKABLE void First();
    Q_INVOKABLE void Previous();
    Q_INVOKABLE void Next();
    Q_INVOKABLE void Last();
    Q_INVOKABLE void GoBack();
    Q_INVOKABLE void Find();
    Q_INVOKABLE void Print();
    Q_INVOKABLE void OnHtmlClick(const QString& id);
    Q_INVOKABLE void OnHtmlDblClick(const QString& id);
    Q_INVOKABLE void OnHtmlFocus(const QString& id);
    Q_INVOKABLE void OnRadioClick(const QString& id);
    Q_INVOKABLE void OnTextGetFocus(const QString& id);
    Q_INVOKABLE void OnTextKeyPress(const QString& id);
    Q_INVOKABLE void OnTextKeyDown(const QString& id);
    Q_INVOKABLE void OnTextKeyUp(const QString& id);

private:
    void Command(const char* prefix, const QString& id = QString());

    std::function<void(std::string)> m_onCommand;
    std::function<void()> m_onPrint;
};
