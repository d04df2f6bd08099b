/*
 * Runs the recitation strip's window. It builds the button row and the two-line text control,
 * places itself from the saved ini position, and passes button presses, timers and speech events
 * to CReciteSteps. CReciteSteps calls back through the timer and display interfaces. The main
 * window is hidden in OnInitDialog and shown again by SavePositionAndRestore. That call runs once
 * per showing, from hideEvent or the destructor, and also saves the position and stops the steps.
 * Dragging the text moves the strip, which is kept on the primary screen.
 */
#include "vocabulary/recite/recitedlg.h"

#include "common/system/filehelpers.h"
#include "platform/profile.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinsettings.h"
#include "vocabulary/services/vocabularyservices.h"
#include "vocabulary/recite/recitesetdlg.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScreen>

#include <algorithm>
#include <charconv>

namespace {

// Speech events arrive as WM_APP.
constexpr UINT kSpeechEventMessage = WM_APP;
// Every button is this tall and centred vertically in the strip.
constexpr int kButtonHeight = 22;
// The strip is never shorter than this, even with small fonts.
constexpr int kStripHeight = 28;
// The gap above and below the text control.
constexpr int kTextTop = 3;

QColor ColorOf(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QRect ScreenRect()
{
    const QScreen* pScreen = QGuiApplication::primaryScreen();
    return pScreen ? pScreen->geometry() : QRect(0, 0, 1024, 768);
}

int ReadPosition(const std::string& strIniPath, const char* key)
{
    // "-1" stands for no saved value. If there are no digits or the number is out of range,
    // from_chars leaves n at -1. For example, "abc" gives -1 and "120" gives 120.
    const std::string text = GetPrivateProfileString("Recite", key, "-1", strIniPath).substr(0, 10);
    int n = -1;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

}  // namespace

CReciteDlg::CReciteDlg(IReciteSpeech& speech, CReciteSteps::LookupFn lookup, QWidget* pMainWnd)
    : m_speech(speech), m_steps(speech, *this, *this, std::move(lookup)), m_pMainWnd(pMainWnd)
{
    OnMessage(WM_SKIN_BUTTON, &CReciteDlg::OnSkinButton);
    OnMessage(kSpeechEventMessage, &CReciteDlg::OnSpeechEvent);
}

CReciteDlg::~CReciteDlg()
{
    SavePositionAndRestore();
}

QRect CReciteDlg::KeepOnScreen(QRect rect, const QRect& screen)
{
    // right() is left + width - 1 on both sides, so the +1s cancel. The left and top checks run
    // last, so a rect larger than the screen keeps its left or top edge on screen. For example,
    // screen 0..1023 and x 1000 with width 200 gives x 824.
    if (rect.right() + 1 > screen.right() + 1)
        rect.moveRight(screen.right());
    if (rect.bottom() + 1 > screen.bottom() + 1)
        rect.moveBottom(screen.bottom());
    if (rect.left() < screen.left())
        rect.moveLeft(screen.left());
    if (rect.top() < screen.top())
        rect.moveTop(screen.top());
    return rect;
}

QPoint CReciteDlg::InitialPosition(const std::string& strIniPath, const QSize& size, const QRect& screen)
{
    int x = ReadPosition(strIniPath, "xPos");
    int y = ReadPosition(strIniPath, "yPos");
    // A position saved on a larger screen would put the strip out of sight.
    if (x >= 0 && y >= 0 && !screen.contains(QRect(QPoint(x, y), size)))
        x = y = -1;
    // If only x is missing, it is centred and the saved y is kept.
    if (x < 0)
        x = screen.left() + (screen.width() - size.width()) / 2;
    if (y < 0)
        y = screen.top();
    return {x, y};
}

BOOL CReciteDlg::OnInitDialog()
{
    CMiniDialog::OnInitDialog();
    // A strip shown again saves its position and restores the main window again when it goes away.
    m_bClosed = false;
    setWindowFlag(Qt::WindowStaysOnTopHint, m_bTopmost);
    if (m_pMainWnd)
        m_pMainWnd->hide();
    // The text control is created only once. The event filter lets a drag on it move the strip.
    if (!m_pTextCtrl) {
        m_pTextCtrl = std::make_unique<CReciteLyricCtrl>(this);
        m_pTextCtrl->installEventFilter(this);
        m_pTextCtrl->setCursor(Qt::SizeAllCursor);
        m_pTextCtrl->show();
    }
    // Tall enough for the English line above the Chinese one, whatever the fonts.
    resize(width(), std::max(kStripHeight, m_pTextCtrl->TwoLineHeight() + 2 * kTextTop));
    // Positioning after the resize lets the fit check use the final size.
    move(InitialPosition(GetIniPath(), size(), ScreenRect()));
    m_speech.SetNotifyWindow(GetSafeHwnd());
    CreateButtons();
    // Only the settings of the current mode, 0 for words and 1 for lines, are read.
    if (m_steps.m_nMode == 0)
        m_steps.m_wordSettings.Read(GetIniPath());
    else
        m_steps.m_spokenSettings.Read(GetIniPath());
    // Starts playing at once through the same path as the play button, so the play and pause
    // buttons are set.
    SendMessage(WM_SKIN_BUTTON, kPlay, 0);
    return TRUE;
}

void CReciteDlg::CreateButtons()
{
    // Clearing first keeps repeated calls from adding duplicate buttons.
    m_host.DeleteAll();
    const int w = width();
    const std::string strSkin = GetSkinSettings().strSkinFolder;
    struct Spec {
        int nID;
        std::string strImage;
        int nLeft, nRight;
        int nFrames;
    };
    // Left buttons sit at fixed x values and right ones are measured from the width. Play and
    // pause share 48–70 and ShowPlaying shows one of them. Only the logo comes from the
    // application folder, with one frame.
    const Spec specs[] = {
        {kLogo, GetAppFolder() + "Skin/" + GetExeTitle() + "/Logo.png", 4, 25, 1},
        {kPrevious, strSkin + "MiniPrevious.png", 26, 48, 2},
        {kPlay, strSkin + "MiniPlay.png", 48, 70, 2},
        {kPause, strSkin + "MiniPause.png", 48, 70, 2},
        {kNext, strSkin + "MiniNext.png", 70, 92, 2},
        {kIKnew, strSkin + "MiniIKnew.png", w - 70, w - 48, 2},
        {kSettings, strSkin + "MiniSet.png", w - 48, w - 26, 2},
        {kClose, strSkin + "MiniClose.png", w - 26, w - 4, 2},
    };
    // For example, height 46 gives top (46 - 22) / 2 = 12.
    const int nButtonTop = (height() - kButtonHeight) / 2;
    for (const Spec& s : specs) {
        auto pButton = std::make_unique<CImageButton>(GetSafeHwnd(), s.nID, s.nLeft, nButtonTop, s.nRight,
                                                      nButtonTop + kButtonHeight, "");
        pButton->SetImage(s.strImage, s.nFrames);
        AddControl(std::move(pButton));
    }
    // The text spans x 96 to w - 74, between the Next button (ends 92) and I-knew (starts w - 70).
    m_pTextCtrl->setGeometry(96, kTextTop, w - 170, height() - 2 * kTextTop);
}

void CReciteDlg::ShowPlaying(bool bPlaying)
{
    if (CControlBase* p = FindControl(kPlay))
        p->SetVisible(!bPlaying);
    if (CControlBase* p = FindControl(kPause))
        p->SetVisible(bPlaying);
    update();
}

LRESULT CReciteDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    switch (static_cast<int>(wParam)) {
    // While playing, the pause button is shown in play's place.
    case kPlay: ShowPlaying(true); m_steps.Play(); break;
    case kPause: ShowPlaying(false); m_steps.Pause(); break;
    case kPrevious: m_steps.Previous(); break;
    case kNext:
    case kIKnew: m_steps.Next(); break;
    case kSettings: RunSettings(); break;
    case kClose: EndDialog(IDOK); break;
    case kLogo:
        // The handler may be unset, and then the logo does nothing.
        if (Vocabulary().openProductWebSite)
            Vocabulary().openProductWebSite(this);
        break;
    default: break;
    }
    return 0;
}

void CReciteDlg::RunSettings()
{
    // The strip takes the dialog's values back also after Cancel.
    if (m_steps.m_nMode == 0) {
        CReciteWordSetDlg dlg(this);
        // DoModal's result is ignored, so edited values are copied back either way.
        dlg.m_settings = m_steps.m_wordSettings;
        dlg.DoModal();
        m_steps.m_wordSettings = dlg.m_settings;
    } else {
        CReciteSpokenSetDlg dlg(this);
        dlg.m_settings = m_steps.m_spokenSettings;
        dlg.DoModal();
        m_steps.m_spokenSettings = dlg.m_settings;
    }
}

LRESULT CReciteDlg::OnSpeechEvent(WPARAM, LPARAM)
{
    m_steps.OnSpeechEvent();
    return 0;
}

void CReciteDlg::OnTimer(UINT nIDEvent)
{
    // The steps handle their own timer ids first. Other ids go to the base class.
    if (!m_steps.OnTimer(nIDEvent))
        CMiniDialog::OnTimer(nIDEvent);
}

void CReciteDlg::SetTexts(const std::string& e, const std::string& p, const std::string& c)
{
    // The text control exists only after OnInitDialog, while the steps may call before that.
    if (m_pTextCtrl)
        m_pTextCtrl->SetTexts(e, p, c);
}

void CReciteDlg::SetSpokenRange(int nStart, int nEnd, int nVoiceKind)
{
    if (m_pTextCtrl)
        m_pTextCtrl->SetSpokenRange(nStart, nEnd, nVoiceKind);
}

void CReciteDlg::paintEvent(QPaintEvent*)
{
    // Painted into a pixmap and copied in one step.
    QPixmap buffer(size());
    QPainter dc(&buffer);
    const QRect rc = rect();
    dc.fillRect(rc, ColorOf(GetSkinSettings().crButtonBK));
    dc.setPen(ColorOf(GetSkinSettings().crTitleBK));
    // Top and bottom border lines are drawn in the title colour.
    dc.drawLine(rc.left(), rc.top(), rc.right(), rc.top());
    dc.drawLine(rc.left(), rc.bottom(), rc.right(), rc.bottom());
    DrawContent(dc, CRect::FromQRect(rc));
    dc.end();
    QPainter(this).drawPixmap(0, 0, buffer);
}

namespace {

// A skin without the strip's button pictures still gets recognisable buttons.
void DrawButtonGlyph(QPainter& dc, int nID, const QRectF& rc)
{
    // Every glyph fits within radius 5 of the button's centre.
    const QPointF c = rc.center();
    const qreal r = 5;
    QPainterPath path;
    switch (nID) {
    case CReciteDlg::kPlay: path.addPolygon(QPolygonF({c + QPointF(-r + 1, -r), c + QPointF(r + 1, 0), c + QPointF(-r + 1, r)})); break;
    case CReciteDlg::kPause:
        path.addRect(QRectF(c.x() - r, c.y() - r, 3.5, 2 * r));
        path.addRect(QRectF(c.x() + r - 3.5, c.y() - r, 3.5, 2 * r));
        break;
    case CReciteDlg::kPrevious:
        path.addRect(QRectF(c.x() - r, c.y() - r, 2, 2 * r));
        path.addPolygon(QPolygonF({c + QPointF(r, -r), c + QPointF(-r + 2, 0), c + QPointF(r, r)}));
        break;
    case CReciteDlg::kNext:
        path.addPolygon(QPolygonF({c + QPointF(-r, -r), c + QPointF(r - 2, 0), c + QPointF(-r, r)}));
        path.addRect(QRectF(c.x() + r - 2, c.y() - r, 2, 2 * r));
        break;
    default: break;
    }
    // Play, pause, previous and next are filled; an empty path fills nothing for the others.
    dc.setRenderHint(QPainter::Antialiasing);
    dc.fillPath(path, Qt::white);
    QPen pen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    dc.setPen(pen);
    // I-knew, close and settings are stroked with the 2-pixel round pen.
    if (nID == CReciteDlg::kIKnew)
        dc.drawPolyline(QPolygonF({c + QPointF(-r, 0), c + QPointF(-1, r - 1), c + QPointF(r, -r + 1)}));
    if (nID == CReciteDlg::kClose) {
        dc.drawLine(c + QPointF(-r + 1, -r + 1), c + QPointF(r - 1, r - 1));
        dc.drawLine(c + QPointF(-r + 1, r - 1), c + QPointF(r - 1, -r + 1));
    }
    if (nID == CReciteDlg::kSettings) {
        dc.drawEllipse(c, r - 1.5, r - 1.5);
        dc.setBrush(Qt::white);
        dc.drawEllipse(c, 1.2, 1.2);
        dc.setBrush(Qt::NoBrush);
    }
    // Antialiasing is turned off again so later drawing with this painter is unaffected.
    dc.setRenderHint(QPainter::Antialiasing, false);
}

}  // namespace

void CReciteDlg::DrawContent(QPainter& dc, const CRect& rcClient)
{
    CMiniDialog::DrawContent(dc, rcClient);
    // The logo has no glyph to fall back on.
    for (int nID : {kPrevious, kPlay, kPause, kNext, kIKnew, kSettings, kClose}) {
        auto* pButton = dynamic_cast<CImageButton*>(FindControl(nID));
        // Only visible buttons whose skin picture failed to load get a glyph.
        if (pButton && pButton->m_bVisible && !pButton->m_pImage) {
            const CRect& r = pButton->m_rect;
            DrawButtonGlyph(dc, nID, QRectF(r.left, r.top, r.Width(), r.bottom - r.top));
        }
    }
}

bool CReciteDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    // Events for other objects go to the base class.
    if (pWatched != m_pTextCtrl.get())
        return CMiniDialog::eventFilter(pWatched, pEvent);
    auto* pMouse = dynamic_cast<QMouseEvent*>(pEvent);
    if (!pMouse)
        return false;
    // Global coordinates keep the drag delta right while the strip itself moves.
    const QPoint ptCursor = pMouse->globalPosition().toPoint();
    if (pEvent->type() == QEvent::MouseButtonPress && pMouse->button() == Qt::LeftButton) {
        m_ptLastCursor = ptCursor;
        m_bDragging = true;
        return true;
    }
    if (pEvent->type() == QEvent::MouseMove && m_bDragging) {
        // Each move shifts the strip by the pointer's motion since the last event. For example,
        // pointer 10 right moves the strip 10 right.
        const QRect moved = geometry().translated(ptCursor - m_ptLastCursor);
        m_ptLastCursor = ptCursor;
        move(KeepOnScreen(moved, ScreenRect()).topLeft());
        return true;
    }
    if (pEvent->type() == QEvent::MouseButtonRelease && m_bDragging) {
        m_bDragging = false;
        return true;
    }
    return false;
}

void CReciteDlg::hideEvent(QHideEvent* pEvent)
{
    // However the strip goes away, the position is kept and the main window comes back.
    SavePositionAndRestore();
    CMiniDialog::hideEvent(pEvent);
}

void CReciteDlg::SavePositionAndRestore()
{
    // Both hideEvent and the destructor call this, and only the first call per showing acts.
    if (m_bClosed)
        return;
    m_bClosed = true;
    const QPoint pos = geometry().topLeft();
    WritePrivateProfileString("Recite", "xPos", std::to_string(pos.x()), GetIniPath());
    WritePrivateProfileString("Recite", "yPos", std::to_string(pos.y()), GetIniPath());
    // The steps stop before the main window comes back.
    m_steps.Stop();
    if (m_pMainWnd)
        m_pMainWnd->show();
}
