/*
 * Builds skin pages as child dialogs on the skin's content colour. The page template is forced to
 * the child style, whether it is passed in or looked up by id. F12 presses are also sent to the
 * main window.
 */
#include "uikit/navigation/propertypageex2.h"

#include "uikit/skin/drawtext.h"
#include "uikit/skin/skinsettings.h"

#include <QPainter>

namespace {

DlgTemplate PageTemplate(DlgTemplate tmpl)
{
    tmpl.nStyle |= DlgStyle::Child;
    return tmpl;
}

DlgTemplate PageTemplate(int nIDTemplate)
{
    // When no template has this id, an empty template holding only the id is used, still marked as
    // a child.
    if (const DlgTemplate* pTemplate = FindDialogTemplate(nIDTemplate))
        return PageTemplate(*pTemplate);
    DlgTemplate tmpl;
    tmpl.nID = nIDTemplate;
    return PageTemplate(tmpl);
}

}  // namespace

CPropertyPageEx2::CPropertyPageEx2(const DlgTemplate& tmpl, QWidget* pParent)
    : Dialog(PageTemplate(tmpl), pParent)
{
}

CPropertyPageEx2::CPropertyPageEx2(int nIDTemplate, QWidget* pParent)
    : Dialog(PageTemplate(nIDTemplate), pParent)
{
}

CPropertyPageEx2::~CPropertyPageEx2() = default;

BOOL CPropertyPageEx2::PreTranslateMessage(MSG* pMsg)
{
    // F12 is copied to the main window, and the page still handles it through the base dialog.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F12)
        ::SendMessage(GetSkinSettings().hMainWnd, WM_KEYDOWN, VK_F12, pMsg->lParam);
    return Dialog::PreTranslateMessage(pMsg);
}

void CPropertyPageEx2::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    dc.fillRect(rect(), ColorRefToQColor(GetSkinSettings().crContentBK));
}
