#pragma once

// The browser view inside a CHtmlCtrl. It refuses every drop and leaves the
// context menu to the control's mode.

#include <QWebEngineView>

class CHtmlCtrl;

class CHtmlView : public QWebEngineView {
    Q_OBJECT
public:
    CHtmlView(CHtmlCtrl& owner, QWidget* parent);

    // The standard menu of the browser for the point under the mouse.
    void ShowStandardMenu(const QPoint& globalPos);

protected:
    bool event(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void dragEnterEvent(QDragEnterEvent* e) override;
    void dragMoveEvent(QDragMoveEvent* e) override;
    void dragLeaveEvent(QDragLeaveEvent* e) override;
    void dropEvent(QDropEvent* e) override;

private:
    CHtmlCtrl& m_owner;
};
