/*
 * Refuses drops on the view and on every child widget the browser adds, sends those children's
 * events through the filter object given to the constructor, and turns a right-click into a
 * contextMenuAsked signal instead of a menu. The receiver of that signal decides what to show, and
 * can call ShowStandardMenu for the browser's own menu.
 */
#include "uikit/html/htmlview.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QMenu>
#include <QWebEngineContextMenuRequest>

CHtmlView::CHtmlView(QObject& inputFilter, QWidget* parent)
    : QWebEngineView(parent), m_inputFilter(inputFilter)
{
    setAcceptDrops(false);
}

void CHtmlView::ShowStandardMenu(const QPoint& globalPos)
{
    QMenu* menu = createStandardContextMenu();
    // The menu deletes itself when closed, because popup returns at once and nothing else keeps
    // the pointer.
    menu->setAttribute(Qt::WA_DeleteOnClose, true);
    menu->popup(globalPos);
}

bool CHtmlView::event(QEvent* e)
{
    // The browser draws into a child widget that it may replace (a new render
    // process); every one of them passes its input through the control first.
    if (e->type() == QEvent::ChildAdded || e->type() == QEvent::ChildPolished) {
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child())) {
            // The same child is reported on both ChildAdded and ChildPolished; removing before
            // installing keeps a single copy of the filter on it.
            child->removeEventFilter(&m_inputFilter);
            child->installEventFilter(&m_inputFilter);
            child->setAcceptDrops(false);
        }
    }
    return QWebEngineView::event(e);
}

void CHtmlView::contextMenuEvent(QContextMenuEvent* e)
{
    QWebEngineContextMenuRequest* request = lastContextMenuRequest();
    // With no request both flags are false.
    const bool bEditable = request && request->isContentEditable();
    const bool bSelection = request && !request->selectedText().isEmpty();
    emit contextMenuAsked(e->globalPos(), bEditable, bSelection);
    // The base handler is never called, so the browser shows no menu of its own here; accepting
    // keeps the event from reaching the parent.
    e->accept();
}

void CHtmlView::dragEnterEvent(QDragEnterEvent* e) { e->ignore(); }
void CHtmlView::dragMoveEvent(QDragMoveEvent* e) { e->ignore(); }
void CHtmlView::dragLeaveEvent(QDragLeaveEvent* e) { e->ignore(); }
void CHtmlView::dropEvent(QDropEvent* e) { e->ignore(); }
