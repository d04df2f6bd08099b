#include "common/system/windowhelpers.h"

#include <QCoreApplication>
#include <QFont>
#include <QMouseEvent>
#include <QPointer>
#include <QRect>
#include <QWidget>

BOOL SetChildFontProc(QWidget* child, const QFont* font)
{
    if (child) {
        child->setFont(font ? *font : QFont());
        child->update();
    }
    return TRUE;
}

BOOL ScaleChildForDpiProc(QWidget* child, QWidget* dialog)
{
    if (!child || !dialog || child == dialog || child->logicalDpiX() <= 0)
        return TRUE;
    const double factor = 96.0 / child->logicalDpiX();
    const QPoint topLeft = child->mapTo(dialog, QPoint(0, 0));
    // Edges as the original rectangles had them: right and bottom lie one past the child.
    const int left = static_cast<int>(topLeft.x() * factor);
    const int top = static_cast<int>(topLeft.y() * factor);
    const int right = static_cast<int>((topLeft.x() + child->width()) * factor);
    const int bottom = static_cast<int>((topLeft.y() + child->height()) * factor);
    QPoint position(left, top);
    if (QWidget* parent = child->parentWidget(); parent && parent != dialog)
        position = parent->mapFrom(dialog, position);
    child->setGeometry(position.x(), position.y(), right - left, bottom - top);
    child->update();
    return TRUE;
}

void RedrawWindowArea(QWidget* dialog)
{
    if (dialog)
        dialog->update();
}

void ClickWindowAt(QWidget* window, int x, int y)
{
    if (!window)
        return;
    const QPoint point(x, y);
    QWidget* child = window->childAt(point);
    QPointer<QWidget> target = child ? child : window;
    const QPointF local = target->mapFrom(window, point);
    const QPointF global = window->mapToGlobal(point);
    // A click of the hand gives the keyboard focus to what it lands on; a press made
    // as an event does not, so the focus moves here as the click would move it: to
    // the first widget from the target up that takes focus by a click.
    for (QWidget* p = target; p; p = p->parentWidget()) {
        QWidget* pTaker = p;
        while (pTaker->focusProxy())
            pTaker = pTaker->focusProxy();
        if (p->isEnabled() && (p->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus &&
            (pTaker->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            p->setFocus(Qt::MouseFocusReason);
            break;
        }
        if (p->isWindow() || pTaker->hasFocus())
            break;
    }
    QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &press);
    // The press may have closed or destroyed the target.
    if (!target)
        return;
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &release);
}
