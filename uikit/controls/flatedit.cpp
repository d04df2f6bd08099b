/*
 * Gives a line edit a bold 18-point Arial font on a white, frameless ground.
 */
#include "uikit/controls/flatedit.h"

#include "platform/fonts.h"

#include <QPalette>

CFlatEdit::CFlatEdit(QWidget* pParent) : QLineEdit(pParent)
{
    Subclass(this);
}

void CFlatEdit::Subclass(QLineEdit* pEdit)
{
    pEdit->setFont(MakeFont("Arial", 18, FW_BOLD));
    pEdit->setFrame(false);
    QPalette pal = pEdit->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Window, Qt::white);
    pEdit->setPalette(pal);
    // Auto-fill makes the white Window colour actually paint behind the text.
    pEdit->setAutoFillBackground(true);
}
