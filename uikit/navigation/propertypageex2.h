#pragma once

// The base of the sub-pages of the word and dialogue modules: modeless child
// dialogs on a plain content-coloured ground that pass F12 on to the main window.

#include "platform/dialog.h"

class CPropertyPageEx2 : public Dialog {
    Q_OBJECT

public:
    // The template is made a child page whatever its own style says.
    explicit CPropertyPageEx2(const DlgTemplate& tmpl, QWidget* pParent = nullptr);
    explicit CPropertyPageEx2(int nIDTemplate, QWidget* pParent = nullptr);
    ~CPropertyPageEx2() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
};
