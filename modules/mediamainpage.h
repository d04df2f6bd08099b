#pragma once

// The film module's main page: an empty page until the module is built. The main window creates it,
// shows it in its page area and sends it the page messages.

#include "platform/dialog.h"

class CMediaMainPage : public Dialog {
public:
    enum { IDD = 130 };

    explicit CMediaMainPage(QWidget* pParent = nullptr) : Dialog(IDD, pParent)
    {
        setAutoFillBackground(true);
        QPalette palette = this->palette();
        palette.setColor(QPalette::Window, Qt::white);
        setPalette(palette);
    }
};
