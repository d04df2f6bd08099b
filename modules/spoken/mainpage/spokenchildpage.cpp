#include "modules/spoken/mainpage/spokenchildpage.h"

#include "common/system/filehelpers.h"
#include "modules/spoken/mainpage/spokenmainpage.h"
#include "resources/spoken/spokendialogs.h"
#include "uikit/skin/controlbase.h"

#include <algorithm>

CSpokenChildPage::CSpokenChildPage(const DlgTemplate& tmpl, const ModulePageContext& context, int nRightMargin,
                                   QWidget* pParent)
    : CPropertyPageEx2(tmpl, pParent), m_context(context), m_nRightMargin(nRightMargin)
{
    OnMessage(WM_SIZE, &CSpokenChildPage::OnSize);
}

void CSpokenChildPage::CreateHtml(const char* pszPage)
{
    m_pParent = dynamic_cast<CSpokenMainPage*>(parentWidget());
    m_html.CreateFromControl(this, IDC_SPOKEN_HTML, MainWindow(), FALSE);
    m_html.LoadPage(MakeResUrl(pszPage), "Init");
}

Window* CSpokenChildPage::MainWindow() const
{
    return m_pParent ? m_pParent->GetParent() : nullptr;
}

BOOL CSpokenChildPage::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        if (pMsg->wParam == VK_F1) {
            if (Window* pMain = MainWindow())
                pMain->SendMessage(WM_SKIN_BUTTON, 7, 0);
            return TRUE;
        }
        if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)
            return TRUE;
    }
    return CPropertyPageEx2::PreTranslateMessage(pMsg);
}

LRESULT CSpokenChildPage::OnSize(WPARAM, LPARAM)
{
    if (m_html.m_pParentDlg)
        m_html.setGeometry(0, 0, std::max(1, width() - m_nRightMargin), std::max(1, height()));
    return 0;
}
