#pragma once

// What the two child pages of the spoken-dialogue page share: an HTML view that fills
// the page, the main window above the spoken page (whose help button F1 presses),
// and Enter and Esc, which a child page keeps from closing anything.

#include "modules/common/modulecontext.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/navigation/propertypageex2.h"

class CSpokenMainPage;

class CSpokenChildPage : public CPropertyPageEx2 {
    Q_OBJECT

public:
    // The view leaves `nRightMargin` pixels of the page free on its right.
    CSpokenChildPage(const DlgTemplate& tmpl, const ModulePageContext& context, int nRightMargin, QWidget* pParent);

    CHtmlCtrl& Html() { return m_html; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // Makes the view over the page's placeholder and loads the program page `pszPage`,
    // which reports "Init" once loaded.
    void CreateHtml(const char* pszPage);
    Window* MainWindow() const;
    void OnOK() override {}
    void OnCancel() override {}

    ModulePageContext m_context;
    CHtmlCtrl m_html;
    CSpokenMainPage* m_pParent = nullptr;

private:
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);

    int m_nRightMargin;
};
