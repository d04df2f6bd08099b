/*
 * Draws and drives a frameless skinned window. The constructor reads the default size and
 * registers the mouse, size and close handlers. OnInitDialog bounds that size to the screen and
 * styles the labels, and CreateSkinControls fills m_host with windowless image and tool-bar
 * buttons. Each paint lays down the page colour, the bands and picture, the controls, a frame and
 * the title text. Mouse events go to m_frameDrag first, then m_host, and a click on a control ends
 * in ClickControl, which handles the window buttons itself and sends every other id as
 * WM_SKIN_BUTTON.
 */
#include "shell/korvdialog.h"

#include "common/system/filehelpers.h"
#include "common/text/traditional.h"
#include "platform/fileio.h"
#include "platform/profile.h"
#include "shell/korvaneapp.h"
#include "uikit/skin/framedrag.h"
#include "uikit/skin/drawtext.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skindialog.h"
#include "uikit/skin/skinimage.h"
#include "uikit/skin/toolbarbutton.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLabel>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {

// Falls back to the primary screen when the widget has none yet, and to a fixed 1024 by 768
// rectangle when there is no screen at all.
QRect WorkingArea(const QWidget* pWidget)
{
    const QScreen* pScreen = pWidget->screen() ? pWidget->screen() : QGuiApplication::primaryScreen();
    return pScreen ? pScreen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The version every program of the system carries in its own image. Reading it
// from there spares scanning the whole executable file at the first paint.
extern "C" __attribute__((weak)) const char korv_embedded_file_version[];

std::string RunningProgramVersion()
{
    // A weak symbol that no image defines has a null address, so only then is the executable file
    // read below.
    if (korv_embedded_file_version) {
        std::string_view text(korv_embedded_file_version);
        const std::size_t colon = text.find(':');
        std::string version(colon == std::string_view::npos ? std::string_view() : text.substr(colon + 1));
        // As the version helper cuts it: a trailing ".0.0" or ".0" goes.
        if (version.size() >= 4 && version.ends_with(".0.0"))
            version.resize(version.size() - 4);
        else if (version.size() >= 2 && version.ends_with(".0"))
            version.resize(version.size() - 2);
        return version;
    }
    const std::string strExe =
        FromDiskPath(std::filesystem::path(QCoreApplication::applicationFilePath().toStdString()));
    return GetFileVersionString(strExe, true);
}

// One row of LayoutButtons' table: a control id and the rectangle it moves to.
struct ButtonPlace {
    int nID;
    CRect rc;
};

}  // namespace

CKorvDialog::CKorvDialog(int nIDTemplate, QWidget* pParent) : CDownloadDialog(nIDTemplate, pParent)
{
    // The window draws its own frame and title but keeps the system menu and the minimise and
    // maximise hints.
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint);
    // With tracking on, move events arrive with no button held, which the hover state and the edge
    // cursors rely on.
    setMouseTracking(true);
    m_logTitleFont.lfHeight = 13;
    m_logTitleFont.lfWeight = FW_BOLD;
    m_logTitleFont.lfFaceName = "宋体";
    const std::string& strIni = theApp().m_strIniPath;
    // The default size comes from the DefaultSize section of the settings file, 960 by 750 when a
    // key is missing; OnInitDialog bounds it later.
    m_nDefaultWidth = GetPrivateProfileInt("DefaultSize", "Width", 960, strIni);
    m_nDefaultHeight = GetPrivateProfileInt("DefaultSize", "Height", 750, strIni);
    OnMessage(WM_MOUSEMOVE, &CKorvDialog::OnMouseMove);
    OnMessage(WM_MOUSELEAVE, &CKorvDialog::OnMouseLeave);
    OnMessage(WM_LBUTTONDOWN, &CKorvDialog::OnLButtonDown);
    OnMessage(WM_LBUTTONUP, &CKorvDialog::OnLButtonUp);
    OnMessage(WM_LBUTTONDBLCLK, &CKorvDialog::OnLButtonDblClk);
    OnMessage(WM_SIZE, &CKorvDialog::OnSize);
    OnMessage(WM_CLOSE, &CKorvDialog::OnClose);
    OnMessage(WM_BACKGROUND_PAINTED, &CKorvDialog::OnBackgroundPaintedMessage);
}

CKorvDialog::~CKorvDialog() = default;

BOOL CKorvDialog::OnInitDialog()
{
    CDownloadDialog::OnInitDialog();
    const QRect rcWork = WorkingArea(this);
    // A settings file may hold nonsense; the window never starts smaller than a
    // title band, a tool bar and a status band.
    m_nDefaultWidth = std::max(200, std::min(m_nDefaultWidth, rcWork.width()));
    // Each side is capped by the working area and then raised to its floor, so the floor wins on a
    // tiny screen: a stored width of 5000 on a 1920-wide area gives 1920, and a width of 50 gives
    // 200.
    m_nDefaultHeight = std::max(160, std::min(m_nDefaultHeight, rcWork.height()));
    // The default size is also the minimum, so the window can never be shrunk below it.
    setMinimumSize(m_nDefaultWidth, m_nDefaultHeight);
    resize(m_nDefaultWidth, m_nDefaultHeight);

    // The labels of the status band show the band through them, in the page colour.
    const CKorvaneApp& app = theApp();
    // Labels let mouse events fall through to the window, so its own handlers and windowless
    // buttons still get them.
    for (QLabel* pLabel : findChildren<QLabel*>()) {
        pLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
        pLabel->setFont(app.m_font);
        QPalette palette = pLabel->palette();
        palette.setColor(QPalette::WindowText, ColorRefToQColor(app.m_crPageBK));
        pLabel->setPalette(palette);
        pLabel->setAutoFillBackground(false);
    }
    // The buttons come after the resize, since their places derive from width() and height().
    CreateSkinControls();
    return TRUE;
}

void CKorvDialog::CreateSkinControls()
{
    const CKorvaneApp& app = theApp();
    // Deleting everything first lets this run again without doubling the buttons.
    m_host.DeleteAll();
    m_pBkImage.reset();
    m_nBkWidth = m_nBkHeight = 0;
    auto pImage = std::make_unique<QImage>(LoadSkinImage(app.m_strSkinFolder + "BK.jpg"));
    // A picture that fails to load leaves the pointer empty and both sizes zero, which
    // DrawBackground takes as no picture.
    if (!pImage->isNull()) {
        m_nBkWidth = pImage->width();
        m_nBkHeight = pImage->height();
        m_pBkImage = std::move(pImage);
    }

    const HWND hOwner = GetSafeHwnd();
    const std::string& strCommon = app.m_strCommonFolder;
    // Title-bar buttons are anchored to the right edge and status-band buttons to the bottom;
    // LayoutButtons moves them again after each resize.
    const int W = width();
    const int R = width();
    const int T = 0;
    const int B = height();

    auto addImage = [&](int nID, CRect rc, const std::string& strText, const char* pImage, int nFrames,
                        BOOL bVisible = TRUE) {
        auto pButton = std::make_unique<CImageButton>(hOwner, nID, rc.left, rc.top, rc.right, rc.bottom, strText,
                                                      bVisible);
        if (pImage)
            pButton->SetImage(strCommon + pImage, nFrames);
        return static_cast<CImageButton*>(m_host.Add(std::move(pButton)));
    };
    addImage(ID_CLOSE, {W - 35, 0, W - 8, 20}, "", "Close.png", 3);
    addImage(ID_MAX, {W - 68, 0, W - 41, 20}, "", "Max.png", 3);
    addImage(ID_RESTORE, {W - 68, 0, W - 41, 20}, "", "Restore.png", 3, FALSE);
    addImage(ID_MIN, {W - 101, 0, W - 74, 20}, "", "Min.png", 3);
    addImage(ID_MENU, {W - 134, 0, W - 107, 20}, "", "Menu.png", 3);
    addImage(ID_SKIN, {W - 157, 2, W - 135, 20}, "", "Skin.png", 3);
    // With no picture, SetImage is skipped and the button shows only its caption, in the page
    // colour.
    addImage(ID_HELP, {W - 193, 2, W - 157, 18}, "帮助", nullptr, 0)->m_crText = app.m_crPageBK;

    static const struct {
        const char* pCaption;
        const char* pIcon;
    } pages[] = {
        {"主页", "Toolbar_Main.png"},       {"背单词", "Toolbar_Word.png"},   {"常用口语", "Toolbar_Spoken.png"},
        {"美文名著", "Toolbar_Read.png"}, {"听力歌曲", "Toolbar_audio.png"}, {"电影美剧", "Toolbar_Media.png"},
    };
    // Six buttons 80 pixels wide side by side from x = 2, in rows 24 to 99 of the top band; the
    // last spans 402 to 482.
    for (int i = 0; i < 6; ++i) {
        const int nLeft = 2 + 80 * i;
        auto pButton = std::make_unique<CToolbarButton>(hOwner, ID_PAGE_FIRST + i, nLeft, T + 24, nLeft + 80, T + 99,
                                                        pages[i].pCaption);
        pButton->SetImages(strCommon + pages[i].pIcon, strCommon + "Toolbar_BK.png",
                           ID_PAGE_FIRST + i == ID_WORD_PAGE ? strCommon + "You.png" : std::string());
        m_host.Add(std::move(pButton));
    }

    addImage(ID_DICTIONARY, {R - 120, T + 54, R - 68, T + 78}, "查字典", "GreenButton.png", 3)->m_crText = 0xFFFFFF;
    addImage(ID_NEW_WORDS, {R - 64, T + 54, R - 12, T + 78}, "生词本", "GreenButton.png", 3)->m_crText = 0xFFFFFF;
    addImage(ID_MUTE, {42, B - 21, 55, B - 9}, "", "Volume.png", 2);
    addImage(ID_RATE, {180, B - 25, 212, B - 6}, "正常", nullptr, 0)->m_crText = app.m_crPageBK;
    addImage(ID_READ_ALOUD, {R - 108, B - 27, R - 28, B - 5}, "   随意听", "Speak.png", 3);
}

void CKorvDialog::SetToolbarChecked(int nID, BOOL bChecked)
{
    // An id that is absent or not a tool-bar button is ignored.
    if (auto* pButton = dynamic_cast<CToolbarButton*>(FindControl(nID))) {
        pButton->m_bChecked = bChecked;
        pButton->Redraw();
    }
}

void CKorvDialog::SetWordBadge(BOOL bShow)
{
    if (auto* pButton = dynamic_cast<CToolbarButton*>(FindControl(ID_WORD_PAGE))) {
        pButton->m_bShowBadge = bShow;
        pButton->Redraw();
    }
}

void CKorvDialog::LayoutButtons(int left, int top, int right, int bottom)
{
    const int W = right - left;
    const int R = right;
    const int T = top;
    const int B = bottom;
    // Only the buttons in this table move; the page buttons keep their left-anchored places. Title
    // buttons follow the width W and the others the right and bottom edges, which agree when left
    // is 0, as OnSize passes.
    const ButtonPlace places[] = {
        {ID_CLOSE, {W - 35, 0, W - 8, 20}},
        {ID_MAX, {W - 62, 0, W - 35, 20}},
        {ID_RESTORE, {W - 62, 0, W - 35, 20}},
        {ID_MIN, {W - 89, 0, W - 62, 20}},
        {ID_MENU, {W - 116, 0, W - 89, 20}},
        {ID_SKIN, {W - 139, 2, W - 117, 20}},
        {ID_HELP, {W - 175, 2, W - 139, 18}},
        {ID_DICTIONARY, {R - 120, T + 54, R - 68, T + 78}},
        {ID_NEW_WORDS, {R - 64, T + 54, R - 12, T + 78}},
        {ID_MUTE, {39, B - 21, 52, B - 9}},
        {ID_RATE, {178, B - 25, 210, B - 6}},
        {ID_READ_ALOUD, {R - 108, B - 27, R - 28, B - 5}},
    };
    for (const ButtonPlace& place : places) {
        if (CControlBase* pControl = FindControl(place.nID))
            pControl->m_rect = place.rc;
    }
}

void CKorvDialog::OnCancel()
{
    // Escape through OnCancel takes the same path as the close button.
    OnCloseButton();
}

void CKorvDialog::OnCloseButton()
{
    // While a download runs it is stopped first; the window closes once it has.
    CDownloadDialog::OnCancel();
}

void CKorvDialog::Minimize()
{
    showMinimized();
}

// The new state is stored as ShowMax in the settings file; the result is TRUE when the window ends
// up maximised.
BOOL CKorvDialog::ToggleMaximize()
{
    const std::string& strIni = theApp().m_strIniPath;
    if (isMaximized()) {
        RestoreWindow();
        WritePrivateProfileString("Korvane", "ShowMax", "0", strIni);
        return FALSE;
    }
    MaximizeWindow();
    WritePrivateProfileString("Korvane", "ShowMax", "1", strIni);
    return TRUE;
}

void CKorvDialog::MaximizeWindow()
{
    // The size is saved only from the normal state, so maximising twice does not replace it with
    // the maximised size.
    if (!isMaximized())
        m_sizeRestore = size();
    // Sizing a maximised window would end its maximised state: the size goes first.
    setGeometry(WorkingArea(this));
    showMaximized();
}

void CKorvDialog::RestoreWindow()
{
    showNormal();
    const QSize defaultSize(m_nDefaultWidth, m_nDefaultHeight);
    // The saved size is never used smaller than the default: 800 by 600 saved with a 960 by 750
    // default gives 960 by 750.
    resize(m_sizeRestore.isEmpty() ? defaultSize : m_sizeRestore.expandedTo(defaultSize));
    CenterWindow();
}

BOOL CKorvDialog::PreTranslateMessage(MSG* pMsg)
{
    // Escape and Enter never reach the base dialog's key handling.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    return CDownloadDialog::PreTranslateMessage(pMsg);
}

void CKorvDialog::OnSize(WPARAM wParam, LPARAM)
{
    // A minimised window keeps its buttons and edges as they were.
    if (wParam == SIZE_MINIMIZED)
        return;
    const bool bMax = isMaximized();
    // A maximised window has no resize edge; otherwise the edge is 3 pixels wide.
    m_nBorderX = m_nBorderY = bMax ? 0 : 3;
    if (CControlBase* pMax = FindControl(ID_MAX))
        pMax->m_bVisible = bMax ? FALSE : TRUE;
    if (CControlBase* pRestore = FindControl(ID_RESTORE))
        pRestore->m_bVisible = bMax ? TRUE : FALSE;
    // The pair shares one place: the button that just went out of sight must not stay
    // the one under the mouse, or the click on its partner there would be lost.
    if (m_host.m_pHotControl && !m_host.m_pHotControl->m_bVisible)
        m_host.m_pHotControl = nullptr;
    LayoutButtons(0, 0, width(), height());
    update();
}

void CKorvDialog::changeEvent(QEvent* pEvent)
{
    CDownloadDialog::changeEvent(pEvent);
    // A window system may change the state without changing the size (or before
    // it): the edges and the Max/Restore pair follow the state itself.
    if (pEvent->type() == QEvent::WindowStateChange && !isMinimized())
        Dispatch(WM_SIZE, isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED, MAKELPARAM(width(), height()));
}

void CKorvDialog::paintEvent(QPaintEvent* pEvent)
{
    // Stored before any drawing, since DrawControls hands it to the host.
    m_rcUpdate = CRect::FromQRect(pEvent->rect());
    const CKorvaneApp& app = theApp();
    const QRect rcClient = rect();
    // Qt paints widgets through its own back buffer, so the scene reaches the screen
    // in one piece; only the update rectangle is drawn.
    QPainter dc(this);
    dc.setClipRect(pEvent->rect());
    // This order fixes what covers what, with the title text drawn last, on top.
    dc.fillRect(rcClient, ColorRefToQColor(app.m_crPageBK));
    DrawBackground(dc, rcClient);
    DrawControls(dc, rcClient);

    const int W = rcClient.width();
    const int H = rcClient.height();
    // The half-transparent one-pixel frame is drawn only in the normal state, one strip per edge.
    if (!isMaximized()) {
        const QColor frame(0x80, 0x80, 0x80, 128);
        dc.fillRect(QRect(0, 0, 1, H), frame);
        dc.fillRect(QRect(1, 0, W - 1, 1), frame);
        dc.fillRect(QRect(W - 1, 0, 1, H), frame);
        dc.fillRect(QRect(1, H - 1, W - 1, 1), frame);
    }
    DrawTitle(dc, W);
}

void CKorvDialog::DrawBackground(QPainter& dc, const QRect& rcClient)
{
    const CKorvaneApp& app = theApp();
    const int W = rcClient.width();
    const QColor title = ColorRefToQColor(app.m_crTitleBK);
    dc.fillRect(QRect(0, 0, W, m_nTopHeight), title);
    // The status band covers m_nStatusHeight plus two rows: with height 750 and 30 it starts at
    // row 718 and fills 32 rows.
    const int nStatusTop = rcClient.height() - m_nStatusHeight - 2;
    dc.fillRect(QRect(0, nStatusTop, W, rcClient.height() - nStatusTop), title);

    // The picture covers only the top band and is skipped when the application turns pictures off
    // or none was loaded.
    if (!app.m_bNoUseBKImage && m_pBkImage && m_nBkWidth > 0 && m_nBkHeight > 0) {
        const QRect rcSource(0, 0, m_nBkWidth, std::min(m_nTopHeight, m_nBkHeight));
        // A picture at least as wide as the default width is stretched across; a narrower one
        // repeats: 400 wide in a 960 client is drawn at x = 0, 400 and 800.
        if (m_nBkWidth >= m_nDefaultWidth) {
            dc.drawImage(QRect(0, 0, W, m_nTopHeight), *m_pBkImage, rcSource);
        } else {
            for (int x = 0; x < W; x += m_nBkWidth)
                dc.drawImage(QRect(x, 0, m_nBkWidth, rcSource.height()), *m_pBkImage, rcSource);
        }
    }
    // Each background paint ends by reaching OnBackgroundPainted through this message, registered
    // in the constructor.
    SendMessage(WM_BACKGROUND_PAINTED, 0, 0);
}

void CKorvDialog::DrawControls(QPainter& dc, const QRect&)
{
    m_host.DrawControls(dc, m_rcUpdate, true);
}

void CKorvDialog::DrawTitle(QPainter& dc, int nWidth)
{
    // The title is built once, on the first paint, from the window text and the running program's
    // version, and then kept.
    if (m_strTitle.empty())
        m_strTitle = GetWindowText() + RunningProgramVersion();
    const std::string strTitle = ToTraditionalChinese(m_strTitle);
    const CRect rc{8, 4, nWidth - 36, m_nTitleHeight - 2};
    const UINT nFormat = DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER;
    dc.setFont(MakeFont(m_logTitleFont));
    dc.setPen(QColor(0x6C, 0x6C, 0x6C));
    // Drawn twice, grey and then white one pixel up and to the left, so the grey shows as a shadow
    // below and to the right.
    DrawSkinText(dc, strTitle, rc, nFormat);
    dc.setPen(Qt::white);
    DrawSkinText(dc, strTitle, rc.Offset(-1, -1), nFormat);
}

LRESULT CKorvDialog::OnBackgroundPaintedMessage(WPARAM, LPARAM)
{
    OnBackgroundPainted();
    return 0;
}

int CKorvDialog::HitTestEdges(QPoint pt) const
{
    // A maximised window has no edges to drag, so every point counts as client.
    return isMaximized() ? HTCLIENT : CSkinDialog::HitTest(pt, size(), m_nBorderX, m_nBorderY);
}

void CKorvDialog::OnMouseMove(WPARAM, LPARAM lParam)
{
    const QPoint pt = PointOf(lParam);
    // When the frame drag reports it took the move, the cursor shape and the buttons' hover state
    // are left alone.
    if (m_frameDrag.Follow(this, QSize(m_nDefaultWidth, m_nDefaultHeight)))
        return;
    setCursor(CursorOfHit(HitTestEdges(pt)));
    m_host.OnMouseMove(pt);
}

void CKorvDialog::OnMouseLeave(WPARAM, LPARAM)
{
    std::optional<QPoint> keep;
    // Only a maximised window hands the host the cursor's current place; otherwise the host gets
    // none.
    if (isMaximized())
        keep = mapFromGlobal(QCursor::pos());
    m_host.OnMouseLeave(keep);
}

void CKorvDialog::OnLButtonDown(WPARAM, LPARAM lParam)
{
    const QPoint pt = PointOf(lParam);
    const int nHit = HitTestEdges(pt);
    if (nHit != HTCLIENT) {
        m_frameDrag.StartResize(this, nHit);
        return;
    }
    // A press on a control, or anywhere in a maximised window, never starts a move; any other free
    // spot drags the window.
    if (m_host.PressAt(pt) || isMaximized())
        return;
    m_frameDrag.StartMove(this);
}

void CKorvDialog::OnLButtonUp(WPARAM, LPARAM lParam)
{
    // The release that ends a drag or resize is not a click.
    if (m_frameDrag.End())
        return;
    CControlBase* pClicked = m_host.OnLButtonUp(PointOf(lParam));
    // The double-click flag lasts only until the next release.
    m_bDblClick = FALSE;
    if (pClicked)
        ClickControl(pClicked);
}

void CKorvDialog::OnLButtonDblClk(WPARAM, LPARAM lParam)
{
    const QPoint pt = PointOf(lParam);
    if (m_host.OnLButtonDblClk(pt)) {
        m_bDblClick = TRUE;
        return;
    }
    // A double-click that no control takes toggles maximising if it falls in the top band, tool
    // bar included.
    if (pt.y() >= 0 && pt.y() < m_nTopHeight)
        ToggleMaximize();
}

void CKorvDialog::ClickControl(CControlBase* pControl)
{
    // Hidden and disabled controls ignore clicks, which matters for the Max and Restore pair
    // sharing one place.
    if (pControl->m_bDisabled || !pControl->m_bVisible)
        return;
    switch (pControl->m_nID) {
    case ID_CLOSE: OnCloseButton(); break;
    case ID_MAX:
    case ID_RESTORE: ToggleMaximize(); break;
    case ID_MIN: Minimize(); break;
    // Every other control's id is sent in wParam.
    default: SendMessage(WM_SKIN_BUTTON, static_cast<WPARAM>(pControl->m_nID), 0); break;
    }
}

void CKorvDialog::OnClose(WPARAM, LPARAM)
{
    // A close request from the window system takes the close button's path too.
    OnCloseButton();
}
