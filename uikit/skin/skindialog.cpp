/*
 * Implements the skinned frameless dialog. Init registers the message handlers, OnInitDialog
 * creates the windowless buttons in m_host, and paintEvent paints the bands, the controls, the
 * frame and the title. Mouse messages go first to the frame drag, then to hit-testing for edge
 * resizes, then to the control host. A released button is reported with WM_SKIN_BUTTON before
 * Close, Cancel or OK may end the dialog, and OnSize moves the buttons once the size differs from
 * the one they were created for.
 */
#include "uikit/skin/framedrag.h"
#include "uikit/skin/skindialog.h"

#include "common/text/traditional.h"
#include "uikit/skin/drawtext.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinsettings.h"

#include <QCursor>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QWindow>

CSkinDialog::CSkinDialog(int nIDTemplate, QWidget* pParent) : CDownloadDialog(nIDTemplate, pParent)
{
    Init();
}

CSkinDialog::CSkinDialog(const DlgTemplate& tmpl, QWidget* pParent) : CDownloadDialog(tmpl, pParent)
{
    Init();
}

CSkinDialog::~CSkinDialog() = default;

void CSkinDialog::Init()
{
    // FramelessWindowHint removes the system frame, so this class handles moving, resizing and the
    // title.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint);
    // Mouse tracking delivers moves without a pressed button, which the resize cursor and the hot
    // control need.
    setMouseTracking(true);
    setMinimumSize(m_nMinWidth, m_nMinHeight);
    m_logTitleFont.lfHeight = 13;
    m_logTitleFont.lfWeight = FW_NORMAL;
    m_logTitleFont.lfFaceName = "宋体";
    OnMessage(WM_MOUSEMOVE, &CSkinDialog::OnMouseMove);
    OnMessage(WM_MOUSELEAVE, &CSkinDialog::OnMouseLeave);
    OnMessage(WM_LBUTTONDOWN, &CSkinDialog::OnLButtonDown);
    OnMessage(WM_LBUTTONUP, &CSkinDialog::OnLButtonUp);
    OnMessage(WM_LBUTTONDBLCLK, &CSkinDialog::OnLButtonDblClk);
    OnMessage(WM_SIZE, &CSkinDialog::OnSize);
    OnMessage(WM_CLOSE, &CSkinDialog::OnClose);
}

BOOL CSkinDialog::OnInitDialog()
{
    CDownloadDialog::OnInitDialog();
    setMinimumSize(m_nMinWidth, m_nMinHeight);
    // Labels let clicks through to the dialog, so that a free spot under a label
    // still moves it.
    for (QLabel* pLabel : findChildren<QLabel*>())
        pLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The buttons are placed from width() and height() as they are at this point.
    CreateSkinButtons();
    return TRUE;
}

void CSkinDialog::CreateSkinButtons()
{
    // Deleting first makes a second call replace the buttons rather than add more.
    m_host.DeleteAll();
    // This size is remembered so that a WM_SIZE reporting the same size does not lay the buttons
    // out again.
    m_sizeAtCreate = size();
    const SkinSettings& skin = GetSkinSettings();
    const HWND hOwner = GetSafeHwnd();
    const int W = width();
    const int R = width();
    const int B = height();
    const std::string strButton = skin.strCommonFolder + "Button.png";

    // Close sits 8 to 35 pixels from the right edge in the title band. Cancel and OK sit 4 to 26
    // pixels above the bottom, with OK to the left of Cancel.
    auto pClose = std::make_unique<CImageButton>(hOwner, ID_CLOSE, W - 35, 0, W - 8, 20, "");
    pClose->SetImage(skin.strCommonFolder + "Close.png", 3);
    m_host.Add(std::move(pClose));
    if (m_bShowHelp) {
        auto pHelp = std::make_unique<CImageButton>(hOwner, ID_HELP, W - 73, 2, W - 37, 18, "帮助");
        // Help gets no image; only its caption is drawn, in the page colour.
        pHelp->m_crText = skin.crPageBK;
        m_host.Add(std::move(pHelp));
    }
    auto pCancel = std::make_unique<CImageButton>(hOwner, ID_CANCEL, R - 76, B - 26, R - 12, B - 4, m_strCancelText);
    pCancel->SetImage(strButton, 3);
    m_host.Add(std::move(pCancel));
    if (m_bShowOK) {
        auto pOK = std::make_unique<CImageButton>(hOwner, ID_OK, R - 146, B - 26, R - 82, B - 4, m_strOKText);
        pOK->SetImage(strButton, 3);
        m_host.Add(std::move(pOK));
    }
}

void CSkinDialog::LayoutButtons(int left, int /*top*/, int right, int bottom)
{
    const int W = right - left;
    const int R = right;
    const int B = bottom;
    // Each button that is found moves to its place for the new size; a button that was never
    // created is skipped.
    if (auto* p = FindControl(ID_CLOSE))
        p->m_rect = {W - 35, 0, W - 8, 20};
    if (auto* p = FindControl(ID_HELP))
        p->m_rect = {W - 73, 2, W - 37, 18};
    if (auto* p = FindControl(ID_CANCEL))
        p->m_rect = {R - 76, B - 26, R - 12, B - 4};
    if (auto* p = FindControl(ID_OK))
        p->m_rect = {R - 144, B - 26, R - 80, B - 4};
}

void CSkinDialog::OnCloseButton()
{
    // When CancelDownload returns true, the dialog stays open.
    if (!CancelDownload())
        Dialog::OnCancel();
}

void CSkinDialog::Minimize()
{
    showMinimized();
}

BOOL CSkinDialog::ToggleMaximize()
{
    if (isMaximized()) {
        showNormal();
        return FALSE;
    }
    showMaximized();
    return TRUE;
}

void CSkinDialog::DrawControls(QPainter& dc, const CRect&)
{
    m_host.DrawControls(dc, m_rcUpdate, true);
}

void CSkinDialog::ScaleForDpi()
{
    // Child texts are converted only for Traditional Chinese users.
    if (GetTraditionalChinese()) {
        for (QWidget* pChild : findChildren<QWidget*>())
            ConvertChildTextProc(pChild, 0);
    }
    CenterWindow();
}

BOOL CSkinDialog::PreTranslateMessage(MSG* pMsg)
{
    // Enter is swallowed so it triggers no default button. F1 sends the main window the Help
    // button's ID, and WM_HELP is swallowed.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
        return TRUE;
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1) {
        ::SendMessage(GetSkinSettings().hMainWnd, WM_SKIN_BUTTON, ID_HELP, 0);
        return TRUE;
    }
    if (pMsg->message == WM_HELP)
        return TRUE;
    return CDownloadDialog::PreTranslateMessage(pMsg);
}

int CSkinDialog::HitTest(QPoint pt, QSize size, int bx, int by)
{
    const int x = pt.x();
    const int y = pt.y();
    const int Wd = size.width();
    const int Ht = size.height();
    // Corners are tested before edges, so a point in both a border column and a border row gets
    // the corner code. E.g. with a 3-pixel border in a 300-by-200 window, (1, 198) gives
    // HTBOTTOMLEFT.
    if (x < bx && y < by)
        return HTTOPLEFT;
    if (x <= bx && y >= Ht - by)
        return HTBOTTOMLEFT;
    if (x > Wd - bx && y < by)
        return HTTOPRIGHT;
    if (x >= Wd - bx && y >= Ht - by)
        return HTBOTTOMRIGHT;
    if (x < bx)
        return HTLEFT;
    if (x >= Wd - bx)
        return HTRIGHT;
    if (y < by)
        return HTTOP;
    if (y > Ht - by)
        return HTBOTTOM;
    return HTCLIENT;
}

void CSkinDialog::paintEvent(QPaintEvent* pEvent)
{
    // Kept so DrawControls can hand the host the region being repainted.
    m_rcUpdate = CRect::FromQRect(pEvent->rect());
    const SkinSettings& skin = GetSkinSettings();
    const int W = width();
    const int H = height();
    QPainter dc(this);
    dc.fillRect(rect(), ColorRefToQColor(skin.crTitleBK));
    // The page colour covers everything except the title band on top and the bottom band, which
    // keep the title colour.
    dc.fillRect(QRect(0, m_nTitleHeight, W, H - m_nBottomHeight - m_nTitleHeight), ColorRefToQColor(skin.crPageBK));

    DrawControls(dc, CRect{0, 0, W, H});

    // The frame, one pixel of half-transparent grey on each side, is left out while maximized.
    if (!isMaximized()) {
        const QColor frame(0x80, 0x80, 0x80, 128);
        dc.fillRect(QRect(0, 0, 1, H), frame);
        dc.fillRect(QRect(W - 1, 0, 1, H), frame);
        dc.fillRect(QRect(1, 0, W - 2, 1), frame);
        dc.fillRect(QRect(1, H - 1, W - 2, 1), frame);
    }

    if (m_bShowTitle) {
        // An empty title is filled once from the window text and then kept.
        if (m_strTitle.empty())
            m_strTitle = GetWindowText();
        const std::string strTitle = ToTraditionalChinese(m_strTitle);
        const CRect rc{8, 4, W - 36, m_nTitleHeight - 2};
        const UINT nFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;
        dc.setFont(MakeFont(m_logTitleFont));
        dc.setPen(Qt::black);
        // Black is drawn first, then white one pixel up and left, which gives the title a dark
        // shadow. The right end at W - 36 keeps the text clear of the Close button.
        DrawSkinText(dc, strTitle, rc, nFormat);
        dc.setPen(Qt::white);
        DrawSkinText(dc, strTitle, rc.Offset(-1, -1), nFormat);
    }
}

void CSkinDialog::UpdateCursor(QPoint pt)
{
    // A maximized window is not resized by its edges, so the cursor stays an arrow.
    const int nHit = isMaximized() ? HTCLIENT : HitTest(pt, size(), m_nBorderX, m_nBorderY);
    setCursor(CursorOfHit(nHit));
}

void CSkinDialog::OnMouseMove(WPARAM, LPARAM lParam)
{
    const QPoint pt = PointOf(lParam);
    // While a manual drag runs, mouse moves only drive the drag; the cursor and the hot control
    // are not updated.
    if (m_frameDrag.Follow(this, QSize(m_nMinWidth, m_nMinHeight)))
        return;
    UpdateCursor(pt);
    m_host.OnMouseMove(pt);
}

void CSkinDialog::OnMouseLeave(WPARAM, LPARAM)
{
    std::optional<QPoint> keep;
    // Only while maximized does the host get the cursor's current point; otherwise it gets none.
    if (isMaximized())
        keep = mapFromGlobal(QCursor::pos());
    m_host.OnMouseLeave(keep);
}

void CSkinDialog::OnLButtonDown(WPARAM, LPARAM lParam)
{
    const QPoint pt = PointOf(lParam);
    const int nHit = isMaximized() ? HTCLIENT : HitTest(pt, size(), m_nBorderX, m_nBorderY);
    if (nHit != HTCLIENT) {
        m_frameDrag.StartResize(this, nHit);
        return;
    }
    // A press on a control keeps the mouse: Qt grabs it for the widget until release.
    if (m_host.PressAt(pt) || isMaximized())
        return;
    m_frameDrag.StartMove(this);
}

void CSkinDialog::OnLButtonUp(WPARAM, LPARAM lParam)
{
    // A release that ends a manual drag clicks no control.
    if (m_frameDrag.End())
        return;
    CControlBase* pClicked = m_host.OnLButtonUp(PointOf(lParam));
    if (!pClicked)
        return;
    const int nID = pClicked->m_nID;
    // The WM_SKIN_BUTTON handler may destroy the dialog, so the guarded pointer is checked before
    // any member is touched.
    QPointer<CSkinDialog> pSelf(this);
    SendMessage(WM_SKIN_BUTTON, static_cast<WPARAM>(nID), 0);
    if (!pSelf)
        return;
    // Close always closes the dialog; Cancel and OK end it only when their flags allow.
    if (nID == ID_CLOSE || (nID == ID_CANCEL && m_bCancelEndsDialog))
        OnCloseButton();
    else if (nID == ID_OK && m_bOKEndsDialog)
        Dialog::OnOK();
}

void CSkinDialog::OnLButtonDblClk(WPARAM, LPARAM lParam)
{
    m_host.OnLButtonDblClk(PointOf(lParam));
}

void CSkinDialog::OnSize(WPARAM wParam, LPARAM)
{
    // A minimized size needs no layout.
    if (wParam == SIZE_MINIMIZED)
        return;
    // Showing the window reports the size it was made with: not a change.
    if (size() == m_sizeAtCreate)
        return;
    // Cleared so that a later return to that same size is laid out too.
    m_sizeAtCreate = QSize();
    LayoutButtons(0, 0, width(), height());
    update();
}

void CSkinDialog::OnClose(WPARAM, LPARAM)
{
    OnCloseButton();
}
