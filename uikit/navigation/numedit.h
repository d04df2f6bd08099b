#pragma once

// An edit box for whole numbers: typing is limited to digits and a leading minus
// sign. Pasted text is not filtered.

#include <QLineEdit>

class CNumEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CNumEdit(QWidget* pParent = nullptr);

    void SetValue(int nValue);
    // The text's leading number (blanks, a sign, digits); 0 when there is none. A
    // number beyond the int range gives the nearest int.
    int GetValue() const;

protected:
    void keyPressEvent(QKeyEvent* pEvent) override;
    void inputMethodEvent(QInputMethodEvent* pEvent) override;

private:
    // Whether a typed character goes into the text at the caret.
    bool AcceptsChar(QChar ch) const;
};
