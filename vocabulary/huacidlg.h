#pragma once

// The word pop-up that explains a selected word. Until the dictionary module is
// built it accepts no word, so the main window keeps it hidden.

#include "platform/dialog.h"

#include <QPointer>

#include <string>

class CHuaCiDlg : public Dialog {
public:
    enum { IDD = 142 };

    explicit CHuaCiDlg(QWidget* pParent = nullptr) : Dialog(IDD, pParent) {}

    // FALSE when the text gives no word to explain.
    BOOL ShowWord(const std::string&) { return FALSE; }

    QPointer<Window> m_pSender;  // the window that asked, or none
};
