#pragma once

// The word module's main page: an empty page until the module is built. The main window creates it,
// shows it in its page area and sends it the page messages.

#include "platform/dialog.h"

class CWordMainPage : public Dialog {
public:
    enum { IDD = 2114 };

    explicit CWordMainPage(QWidget* pParent = nullptr) : Dialog(IDD, pParent)
    {
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Qt::white);
        setPalette(palette);
    }
};
