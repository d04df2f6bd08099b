#pragma once

// The browser view inside a CHtmlCtrl. It refuses every drop, passes the input of
// its render widgets through the owner's event filter, and leaves the context menu
// to the owner's mode.

#include <QWebEngineView>

class CHtmlView : public QWebEngineView {
    Q_OBJECT
public:
    // inputFilter sees every event of the widgets the browser draws into.
    CHtmlView(QObject& inputFilter, QWidget* parent);

    // The standard menu of the browser for the point under the mouse.
    void ShowStandardMenu(const QPoint& globalPos);

signals:
    void contextMenuAsked(const QPoint& globalPos, bool bEditable, bool bSelection);

protected:
    bool event(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    QObject& m_inputFilter;
};
