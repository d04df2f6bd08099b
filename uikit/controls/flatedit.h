#pragma once

// The word search box of the main window: a bold Arial edit on a plain white
// ground without a frame.

#include <QLineEdit>

class CFlatEdit : public QLineEdit {
    Q_OBJECT

public:
    explicit CFlatEdit(QWidget* pParent = nullptr);
    // Gives an edit of a dialog the same font and ground.
    static void Subclass(QLineEdit* pEdit);
};
