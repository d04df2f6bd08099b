/*
 * Shows a frameless line editor over one grid cell and reports the final text back to the grid.
 * The constructor sizes, aligns and focuses it, then treats the key that opened it as a caret
 * placement, a select-all or a first typed character. While open, it keeps Tab, Enter, Alt
 * combinations and shortcuts from reaching the dialog, and it widens as the text grows. Losing
 * focus, except to a popup, runs EndEdit once: it sends the grid row, column and GBK text, then
 * hides the editor and schedules its deletion.
 */
#include "uikit/grid/inplaceedit.h"

#include "platform/gbk.h"
#include "platform/window.h"
#include "uikit/skin/drawtext.h"

#include <QFocusEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QPalette>

#include <algorithm>

namespace {

// Splits a packed code into GBK bytes. Above 0xFF, bits 8..15 are the lead byte and the low byte
// is the trail, so 0xB0A1 becomes the two bytes B0 A1. A smaller code gives one byte.
QString CharToQString(UINT nChar)
{
    std::string bytes;
    if (nChar > 0xFF)
        bytes += static_cast<char>((nChar >> 8) & 0xFF);
    bytes += static_cast<char>(nChar & 0xFF);
    return GbkToQString(bytes);
}

}  // namespace

CInPlaceEdit::CInPlaceEdit(QWidget* pGrid, const CRect& rect, UINT nStyle, int nID, int nRow, int nColumn,
                           const std::string& strInitText, UINT nFirstChar, const LogFont& lf)
    : QLineEdit(pGrid), m_nRow(nRow), m_nColumn(nColumn), m_strInitText(strInitText)
{
    setAttribute(Qt::WA_DeleteOnClose);
    ::SetDlgCtrlID(this, nID);
    setFrame(false);
    // ES_RIGHT is tested before ES_CENTER, so a style with both bits aligns right.
    setAlignment((nStyle & ES_RIGHT) ? Qt::AlignRight | Qt::AlignVCenter
                 : (nStyle & ES_CENTER) ? Qt::AlignHCenter | Qt::AlignVCenter
                                        : Qt::AlignLeft | Qt::AlignVCenter);
    setTextMargins(0, 0, 0, 0);
    setFont(MakeFont(lf));
    setGeometry(rect.ToQRect());
    SetBkColour(kNormalBk);
    setText(GbkToQString(strInitText));
    show();
    setFocus(Qt::OtherFocusReason);

    // In the caret cases the whole text is kept. Otherwise the text is selected first, so a typed
    // character replaces all of it, while a backspace after end() removes only the final
    // character.
    if (nFirstChar == 1 || nFirstChar == 13) {
        end(false);
    } else if (nFirstChar == 8) {
        end(false);
        SetBkColour(kTypingBk);
        TypeCharacter(8);
    } else if (nFirstChar == 9 || (nFirstChar >= 33 && nFirstChar <= 40)) {
        selectAll();
    } else {
        selectAll();
        SetBkColour(kTypingBk);
        TypeCharacter(nFirstChar);
    }
}

std::string CInPlaceEdit::GetText() const
{
    return QStringToGbk(text());
}

void CInPlaceEdit::SetBkColour(COLORREF cr)
{
    m_crBk = cr;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, ColorRefToQColor(cr));
    pal.setColor(QPalette::Window, ColorRefToQColor(cr));
    setPalette(pal);
    setAutoFillBackground(true);
}

void CInPlaceEdit::TypeCharacter(UINT nChar)
{
    if (nChar == 8)
        backspace();
    else
        insert(CharToQString(nChar));
    GrowToText();
}

// Text longer than the cell widens the editor, up to the grid's right edge.
void CInPlaceEdit::GrowToText()
{
    const QFontMetrics fm(font());
    // Two trailing spaces leave room for the caret. Example: at x 100 with width 80, text needing
    // 120 pixels and a grid contents rect ending at right() 199, nRight is min(220, 200) = 200 and
    // the width grows to 100.
    const int nTextWidth = fm.horizontalAdvance(text() + QStringLiteral("  "));
    if (nTextWidth <= width())
        return;
    int nRight = x() + nTextWidth;
    if (QWidget* pGrid = parentWidget())
        nRight = std::min(nRight, pGrid->contentsRect().right() + 1);
    // The editor only grows; a cap at or left of its current right edge changes nothing.
    if (nRight > x() + width())
        setGeometry(x(), y(), nRight - x(), height());
}

bool CInPlaceEdit::event(QEvent* pEvent)
{
    // Tab and Enter belong to the cell being edited, not to the dialog.
    if (pEvent->type() == QEvent::KeyPress) {
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->key() == Qt::Key_Tab || pKey->key() == Qt::Key_Backtab) {
            pKey->accept();
            return true;
        }
    } else if (pEvent->type() == QEvent::ShortcutOverride) {
        pEvent->accept();  // the editor keeps every key while it is open
        return true;
    }
    return QLineEdit::event(pEvent);
}

void CInPlaceEdit::keyPressEvent(QKeyEvent* pEvent)
{
    // Alt combinations would reach the dialog's mnemonics; the editor swallows them.
    if ((pEvent->modifiers() & Qt::AltModifier) && !pEvent->text().isEmpty()) {
        pEvent->accept();
        return;
    }
    // The text goes back first, so the focus-out caused by moving focus to the grid reports the
    // starting text.
    if (pEvent->key() == Qt::Key_Escape) {
        setText(GbkToQString(m_strInitText));
        if (QWidget* pGrid = parentWidget())
            pGrid->setFocus(Qt::OtherFocusReason);
        pEvent->accept();
        return;
    }
    if (pEvent->key() == Qt::Key_Return || pEvent->key() == Qt::Key_Enter) {
        pEvent->accept();
        return;
    }
    QLineEdit::keyPressEvent(pEvent);
    if (!pEvent->text().isEmpty())
        GrowToText();
    pEvent->accept();
}

void CInPlaceEdit::focusOutEvent(QFocusEvent* pEvent)
{
    QLineEdit::focusOutEvent(pEvent);
    // A popup (the context menu of the edit) takes the focus only for a moment.
    if (pEvent->reason() == Qt::PopupFocusReason)
        return;
    EndEdit();
}

void CInPlaceEdit::EndEdit()
{
    // Focus can leave again while the editor hides, so the flag keeps the grid from getting a
    // second notification.
    if (m_bEnded)
        return;
    m_bEnded = true;
    GridEndEditInfo info;
    info.hdr.hwndFrom = GetWidgetHandle(this);
    info.hdr.idFrom = static_cast<std::uintptr_t>(::GetDlgCtrlID(this));
    info.hdr.code = LVN_ENDLABELEDIT;
    info.nRow = m_nRow;
    info.nColumn = m_nColumn;
    info.strText = GetText();
    // The grid gets the address of the local info, so it must read it before this call returns.
    if (QWidget* pGrid = parentWidget())
        ::SendMessage(GetWidgetHandle(pGrid), WM_NOTIFY, info.hdr.idFrom, reinterpret_cast<LPARAM>(&info));
    hide();
    deleteLater();
}
