/*
 * A line edit that screens every typed character and every character committed by an input method
 * through AcceptsChar, and refuses the whole key or commit if any one character fails. GetValue
 * reads the leading number back, clamped to int. For example, "99999999999" gives INT_MAX, because
 * strtoll saturates and the clamp does the rest, and "abc" gives 0.
 */
#include "uikit/navigation/numedit.h"

#include "platform/gbk.h"

#include <QInputMethodEvent>
#include <QKeyEvent>

#include <algorithm>
#include <climits>
#include <cstdlib>

CNumEdit::CNumEdit(QWidget* pParent) : QLineEdit(pParent)
{
}

void CNumEdit::SetValue(int nValue)
{
    setText(QString::number(nValue));
}

int CNumEdit::GetValue() const
{
    const std::string strText = QStringToGbk(text());
    const long long nValue = std::strtoll(strText.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(nValue, INT_MIN, INT_MAX));
}

bool CNumEdit::AcceptsChar(QChar ch) const
{
    if (ch.unicode() >= '0' && ch.unicode() <= '9')
        return true;
    if (ch != QLatin1Char('-'))
        return false;
    const int nCaret = cursorPosition();
    const QString strText = text();
    // A minus at the very start is accepted only when the text doesn't already begin with one. At
    // caret 0 with a leading '-', the next test fails because it needs nCaret > 0, so a second
    // sign is refused.
    if (nCaret == 0 && (strText.isEmpty() || !strText.startsWith(QLatin1Char('-'))))
        return true;
    // Otherwise a minus is accepted only right after an 'e' or 'E'. The bound on nCaret keeps the
    // index inside the text.
    return nCaret > 0 && nCaret <= strText.size() &&
           (strText[nCaret - 1] == QLatin1Char('e') || strText[nCaret - 1] == QLatin1Char('E'));
}

void CNumEdit::keyPressEvent(QKeyEvent* pEvent)
{
    // Backspace, keys without a character (arrows, Delete) and shortcuts such as
    // paste keep their normal meaning; typed characters are filtered.
    const QString typed = pEvent->text();
    if (pEvent->key() == Qt::Key_Backspace || typed.isEmpty() || !typed[0].isPrint() ||
        (pEvent->modifiers() & Qt::ControlModifier)) {
        QLineEdit::keyPressEvent(pEvent);
        return;
    }
    // A key can carry more than one character. Accepting the event marks it as handled while
    // nothing is inserted.
    for (QChar ch : typed) {
        if (!AcceptsChar(ch)) {
            pEvent->accept();
            return;
        }
    }
    QLineEdit::keyPressEvent(pEvent);
}

void CNumEdit::inputMethodEvent(QInputMethodEvent* pEvent)
{
    // Characters composed by an input method are typed characters too.
    for (QChar ch : pEvent->commitString()) {
        // Because the base handler is skipped, the whole commit is dropped, including any pre-edit
        // change it carried.
        if (!AcceptsChar(ch)) {
            pEvent->accept();
            return;
        }
    }
    QLineEdit::inputMethodEvent(pEvent);
}
