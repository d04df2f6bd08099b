/*
 * A frameless tool window that fills itself with the skin's page colour and hands drawing and
 * mouse input to its CControlHost. When a mouse release lands on a control, the host returns that
 * control, and its id goes to this same dialog as WM_SKIN_BUTTON. Key handling swallows Enter and
 * help requests and passes F1 on to the main window.
 */
#include "uikit/html/minidialog.h"

#include "resources/uikit/uikitdialogs.h"
#include "uikit/skin/skinsettings.h"

#include <QPainter>

namespace {

QColor ColorOf(COLORREF color)
{
    // The GetRValue, GetGValue and GetBValue macros take the channels out of the COLORREF,
    // whatever its byte order.
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

}  // namespace

CMiniDialog::CMiniDialog(QWidget* pParent) : Dialog(MiniDialogTemplate(), pParent)
{
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint);
    setMouseTracking(true);
    OnMessage(WM_MOUSEMOVE, &CMiniDialog::OnMouseMove);
    OnMessage(WM_MOUSELEAVE, &CMiniDialog::OnMouseLeave);
    OnMessage(WM_LBUTTONDOWN, &CMiniDialog::OnLButtonDown);
    OnMessage(WM_LBUTTONUP, &CMiniDialog::OnLButtonUp);
}

CMiniDialog::~CMiniDialog() = default;

BOOL CMiniDialog::OnInitDialog()
{
    return Dialog::OnInitDialog();
}

BOOL CMiniDialog::PreTranslateMessage(MSG* pMsg)
{
    // Returning TRUE keeps Enter from reaching the dialog's default handling.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
        return TRUE;
    // There is no return here, so after F1 is posted to the main window the key still goes on to
    // Dialog::PreTranslateMessage.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1)
        ::PostMessage(GetSkinSettings().hMainWnd, WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
    if (pMsg->message == WM_HELP)
        return TRUE;
    return Dialog::PreTranslateMessage(pMsg);
}

void CMiniDialog::paintEvent(QPaintEvent*)
{
    // Straight onto the window, no off-screen buffer.
    QPainter dc(this);
    dc.fillRect(rect(), ColorOf(GetSkinSettings().crPageBK));
    // Anything the controls draw leaves the filled background showing.
    dc.setBackgroundMode(Qt::TransparentMode);
    DrawContent(dc, CRect::FromQRect(rect()));
}

void CMiniDialog::DrawContent(QPainter& dc, const CRect& rcClient)
{
    m_host.DrawControls(dc, rcClient, false);
}

void CMiniDialog::OnMouseMove(WPARAM, LPARAM lParam)
{
    m_host.OnMouseMove(PointOf(lParam));
}

void CMiniDialog::OnMouseLeave(WPARAM, LPARAM)
{
    m_host.OnMouseLeave();
}

void CMiniDialog::OnLButtonDown(WPARAM, LPARAM lParam)
{
    // A press away from the controls is left to the window's default handling; the
    // strip does not move.
    m_host.OnLButtonDown(PointOf(lParam));
}

void CMiniDialog::OnLButtonUp(WPARAM, LPARAM lParam)
{
    // The host returns null unless the press and the release fell on the same clickable control.
    // SendMessage is handled before this returns.
    if (CControlBase* pClicked = m_host.OnLButtonUp(PointOf(lParam)))
        SendMessage(WM_SKIN_BUTTON, static_cast<WPARAM>(pClicked->m_nID), 0);
}
