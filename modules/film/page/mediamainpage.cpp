/*
 * Runs the film page: a player above a subtitle pane with line-practice buttons, a tabbed right
 * column (play list, all subtitles, word pane) and a bottom band of skin-drawn buttons, sliders
 * and time text. The buttons are CImageButton objects held by m_host and drawn in paintEvent.
 * Mouse messages go to m_host, and a released button returns as WM_SKIN_BUTTON; keys and menu
 * commands end in the same handlers. m_nPlayState (stopped, paused, playing) works together with
 * the line-repeat, follow-read and range flags, each run by its own timer in OnTimer. The tick
 * timer moves the progress bar, time text, subtitles and words, and handles key lines and the
 * film's end. Editing, examining, lesson making and folder opening go through callbacks the owner
 * sets, and the volume goes through an IFilmVolume when one is given.
 */
#include "modules/film/page/mediamainpage.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "modules/film/list/addmediafolderdlg.h"
#include "modules/film/list/medialistctrl.h"
#include "modules/film/panes/mediaalllyricctrl.h"
#include "modules/film/panes/medialyricctrl.h"
#include "modules/film/words/mediawordctrl.h"
#include "platform/commondialogs.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "uikit/controls/entabctrl.h"
#include "uikit/controls/folderutil.h"
#include "uikit/controls/imageslider.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/navigation/splitterwndex.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinimage.h"
#include "uikit/skin/skinsettings.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QTabBar>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

// The private message that asks this page to show the word menu.
constexpr UINT kWordMenuMessage = WM_USER + 5084;
// The width in pixels of the strip left of the subtitle pane. The line buttons fill x 3 to 71, and
// the pane starts at 73.
constexpr int kLineButtonStrip = 73;

struct Speed {
    double dRate;
    const char* pMenuText;
    const char* pCaption;
};
// Seven rates, with index 3 the normal speed. ID_RATE_FIRST + i, SetSpeed's 0 to 6 check and the
// rate menu all index into this table.
constexpr Speed kSpeeds[] = {
    {0.5, "0.5 倍速", "速度x0.5倍"}, {0.8, "0.8 倍速", "速度x0.8倍"}, {0.9, "0.9 倍速", "速度x0.9倍"},
    {1.0, "常速播放", "常速播放"},     {1.1, "1.1 倍速", "速度x1.1倍"}, {1.2, "1.2 倍速", "速度x1.2倍"},
    {2.0, "2 倍速", "速度x2.0倍"},
};

const char* ModeImage(int nMode)
{
    switch (nMode) {
    case CMediaMainPage::kInSequence: return "ListMode_Sequence.png";
    case CMediaMainPage::kRepeatAll: return "ListMode_RepeatAll.png";
    // Any mode other than the two above, including kRepeatOne, shows the single-repeat picture.
    default: return "ListMode_RepeatSingle.png";
    }
}

bool IsLineButton(int nID)
{
    // A range test: every id from ID_LINE_REPEAT to ID_SHOW_ENGLISH counts as a line button and
    // follows the full-page hiding rule.
    return nID >= CMediaMainPage::ID_LINE_REPEAT && nID <= CMediaMainPage::ID_SHOW_ENGLISH;
}

bool IsListButton(int nID)
{
    // The same kind of range test for the list buttons, which are shown only on the list tab.
    return nID >= CMediaMainPage::ID_LIST_ADD && nID <= CMediaMainPage::ID_PLAY_MODE;
}

QColor ToQColor(COLORREF color)
{
    // A COLORREF holds red in its lowest byte: 0x00336699 gives red 0x99, green 0x66 and blue
    // 0x33.
    return QColor(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
}

bool OpenWithDesktop(const std::string& strFolder)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(ToDiskPath(strFolder).string())));
}

}  // namespace

// m_openFolder starts as the desktop opener, and the owner can replace it. Every message the page
// handles is bound here, before any window exists.
CMediaMainPage::CMediaMainPage(QWidget* pParent) : Dialog(IDD, pParent), m_openFolder(OpenWithDesktop)
{
    // The default width decides in paintEvent whether the background image is stretched or tiled.
    m_nDefaultWidth = GetPrivateProfileInt("DefaultSize", "Width", 960, GetIniPath());
    OnMessage(WM_SIZE, &CMediaMainPage::OnSize);
    OnMessage(WM_LBUTTONDOWN, &CMediaMainPage::OnLButtonDown);
    OnMessage(WM_MOUSEMOVE, &CMediaMainPage::OnMouseMove);
    OnMessage(WM_LBUTTONUP, &CMediaMainPage::OnLButtonUp);
    OnMessage(WM_SKIN_BUTTON, &CMediaMainPage::OnSkinButton);
    OnMessage(WM_HTML_COMMAND, &CMediaMainPage::OnHtmlCommand);
    OnMessage(WM_SPLITTER_MOVED, &CMediaMainPage::OnSplitterMoved);
    OnMessage(WM_SKIP_TO_LINE, &CMediaMainPage::OnSkipToLine);
    OnMessage(WM_PLAY_RANGE, &CMediaMainPage::OnPlayRange);
    OnMessage(WM_SLIDER_CHANGED, &CMediaMainPage::OnSliderChanged);
    OnMessage(IFilmVolume::kControlChange, &CMediaMainPage::OnVolumeChange);
    OnMessage(WM_PAGE_ACTIVATE, &CMediaMainPage::OnPageActivate);
    OnMessage(WM_PAGE_DEACTIVATE, &CMediaMainPage::OnPageDeactivate);
    OnMessage(WM_SKIN_CHANGED, &CMediaMainPage::OnSkinChanged);
    OnMessage(WM_COMMAND, &CMediaMainPage::OnCommandMessage);
    OnMessage(kWordMenuMessage, &CMediaMainPage::OnWordMenuMessage);
}

CMediaMainPage::~CMediaMainPage()
{
    // The application-wide filter installed in OnInitDialog is removed first, so no event reaches
    // a page being destroyed. All four timers are then stopped.
    qApp->removeEventFilter(this);
    KillTimer(kTickTimer);
    KillTimer(kLineLoopTimer);
    KillTimer(kFollowReadTimer);
    KillTimer(kRangeTimer);
}

// ---- Creation and layout ----------------------------------------------------------------

BOOL CMediaMainPage::OnInitDialog()
{
    Dialog::OnInitDialog();
    const SkinSettings& skin = GetSkinSettings();
    setAutoFillBackground(false);

    // The placeholders the sliders take the place of.
    for (int nID : {IDC_VOLUME, IDC_PROGRESS}) {
        // The placeholders carry the control ids that CreateFromControl looks up. OnSize positions
        // the sliders later.
        auto* pPlace = new QWidget(this);
        ::SetDlgCtrlID(pPlace, nID);
        pPlace->setGeometry(0, 0, 62, 12);
    }
    m_pVolumeSlider = new CCustomScroll();
    m_pVolumeSlider->m_strTrackImage = skin.strCommonFolder + "VolumeBK.png";
    m_pVolumeSlider->m_strThumbImage = skin.strCommonFolder + "VolumeThumb.png";
    m_pVolumeSlider->CreateFromControl(IDC_VOLUME, this, IDC_VOLUME);
    // The volume slider works only with a volume object that opens. Opening it with this page as
    // owner routes kControlChange here. The slider starts at the average of both channels; for
    // example, 40 and 60 give 50.
    if (m_pVolume && m_pVolume->Open(this)) {
        m_pVolumeSlider->SetRange(m_pVolume->GetMin(), m_pVolume->GetMax());
        int nLeft = 0;
        int nRight = 0;
        if (m_pVolume->GetVolume(nLeft, nRight))
            m_pVolumeSlider->SetPos((nLeft + nRight) / 2);
    }
    m_pProgress = new CCustomScroll();
    m_pProgress->m_strLeftImage = skin.strCommonFolder + "PrograssLeft.png";
    m_pProgress->m_strRightImage = skin.strCommonFolder + "PrograssRight.png";
    m_pProgress->m_strTrackImage = skin.strCommonFolder + "PrograssBK.png";
    m_pProgress->m_strThumbImage = skin.strCommonFolder + "PrograssThumb.png";
    m_pProgress->CreateFromControl(IDC_PROGRESS, this, IDC_PROGRESS);
    // The 0 to 255 range lasts only until a film starts, when TogglePlay sets it to the film's
    // whole seconds. The slider stays disabled while stopped.
    m_pProgress->SetRange(0, 255);
    m_pProgress->EnableSlider(FALSE);

    // The time text stays hidden until playback shows it.
    m_pTime = new QLabel(GbkToQString("00:00/00:00"), this);
    ::SetDlgCtrlID(m_pTime, IDC_TIME);
    m_pTime->setTextFormat(Qt::PlainText);
    m_pTime->setFont(MakeFont("Arial", -12, FW_NORMAL));
    m_pTime->setStyleSheet(QString("color:%1; background:transparent;").arg(ToQColor(skin.crPageBK).name()));
    m_pTime->hide();

    // A page that cannot make the player still lists films and shows subtitles.
    if (m_player.Create("", 0x10000000, QRect(2, 4, 320, 240), this, IDC_PLAYER)) {
        m_player.SetAppName(GetExeTitle());
        if (QWidget* pPlayer = m_player.GetControlWidget())
            pPlayer->update();
    }

    m_pTab = new CEnTabCtrl(this);
    ::SetDlgCtrlID(m_pTab, IDC_TAB);
    // Tab 0 is the list, 1 all subtitles and 2 the words. These indexes are used across the page.
    for (const char* pCaption : {"媒体列表", "所有字幕", "字幕单词"})
        m_pTab->addTab(new QWidget, GbkToQString(ToTraditionalChinese(pCaption)));
    m_pTab->setFont(MakeFont("宋体", -12, FW_NORMAL));
    // The narrowest right column (201 pixels inside the splitter's 208) holds three
    // four-character tabs with 8 pixels either side of each text; less crowds the texts
    // against the tab borders.
    m_pTab->tabBar()->setStyleSheet("QTabBar::tab { padding: 2px 8px; }");
    m_pTab->tabBar()->setUsesScrollButtons(false);
    m_pTab->SetBkgndColor(skin.crPageBK);
    m_pTab->SetPaintMode(2);
    CEnTabCtrl::EnableDraw(CEnTabCtrl::ETC_FLAT | CEnTabCtrl::ETC_COLOR | CEnTabCtrl::ETC_GRADIENT);
    connect(m_pTab, &QTabWidget::currentChanged, this, [this](int nTab) { OnTabChanged(nTab); });

    m_pList = new CMediaListCtrl(this);
    ::SetDlgCtrlID(m_pList, IDC_LIST);
    m_pList->setFont(MakeFont("宋体", -12, FW_NORMAL));
    // The list is loaded before anything asks it for a film.
    m_pList->LoadPlayList();
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* pItem) {
        // Only a film (an item with a parent) plays on double-click.
        if (pItem && pItem->parent())
            PlaySelectedFilm();
    });

    // The vertical bar keeps the left column at least 320 pixels wide and the right column 210.
    // The horizontal bar keeps the player at least 160 pixels tall and the subtitle area 142.
    // OnSize replaces these first rectangles.
    m_pSplitV = new CSplitterWndEx();
    m_pSplitV->Create("", QRect(600, 0, 2, 400), this, IDC_SPLIT_V);
    m_pSplitV->SetType(0);
    m_pSplitV->SetMinPos(320);
    m_pSplitV->SetMaxMargin(210);
    m_pSplitH = new CSplitterWndEx();
    m_pSplitH->Create("", QRect(2, 300, 596, 2), this, IDC_SPLIT_H);
    m_pSplitH->SetType(1);
    m_pSplitH->SetMinPos(160);
    m_pSplitH->SetMaxMargin(142);

    // m_pLyric does not exist yet, so CreateButtons skips the line-state texts, and PlaceButtons
    // puts the line buttons at 180 pixels above the bottom until the pane is laid out.
    CreateButtons();

    m_pLyric = new CMediaLyricCtrl(this);
    ::SetDlgCtrlID(m_pLyric, IDC_LYRIC);
    m_pLyric->SetWordPopupTarget(GetParent());
    // OnHtmlCommand handles "Init0" by applying the saved English and Chinese settings and marking
    // the pane ready.
    m_pLyric->LoadPage(MakeResUrl("MediaLyric.html"), "Init0");
    m_pLyric->RebuildStyles();
    m_pLyric->ClearLines();

    m_pAllLyric = new CMediaAllLyricCtrl(this);
    ::SetDlgCtrlID(m_pAllLyric, IDC_ALL_LYRIC);
    m_pAllLyric->SetWordPopupTarget(GetParent());
    m_pAllLyric->LoadPage(MakeResUrl("MediaAllLyric.html"), "");
    m_pAllLyric->SetLoadCommandWhenShown(true);
    m_pAllLyric->hide();

    // The word pane of the third tab takes the place of its template control and asks
    // this page for its word menu.
    auto* pWordPlace = new QWidget(this);
    ::SetDlgCtrlID(pWordPlace, IDC_WORDS);
    m_pWords = new CMediaWordCtrl(this);
    m_pWords->CreateFromControl(this, IDC_WORDS, this, FALSE);
    // Only the pointers held now are handed over, so SetWordStores must run before OnInitDialog
    // for the word pane to get them.
    m_pWords->SetStores(m_pMainDict, m_pNewWords, m_pKnownWords, m_pSpeech);
    m_pWords->LoadPage(MakeResUrl("MediaWord.html"), "");
    m_pWords->hide();

    // Clicks in the player and right clicks anywhere on the page reach the page through
    // the windows inside them (the video, the web views, the tree).
    qApp->installEventFilter(this);
    // Lays out every part once now that all of them exist.
    OnSize(0, 0);
    return TRUE;
}

void CMediaMainPage::AddButton(int nID, const CRect& rc, const std::string& strCaption, const std::string& strImage,
                               int nFrames)
{
    auto pButton = std::make_unique<CImageButton>(GetSafeHwnd(), nID, rc.left, rc.top, rc.right, rc.bottom,
                                                  strCaption);
    if (!strImage.empty())
        pButton->SetImage(strImage, nFrames);
    // The line buttons and the speed button draw their text in the page background colour.
    if (IsLineButton(nID) || nID == ID_SPEED)
        pButton->m_crText = GetSkinSettings().crPageBK;
    pButton->m_logFont = LogFont();
    pButton->m_logFont.lfHeight = -12;
    pButton->m_logFont.lfFaceName = "宋体";
    m_host.Add(std::move(pButton));
}

void CMediaMainPage::CreateButtons()
{
    // Everything is rebuilt from the page's own state, at startup and on a skin change. Play,
    // mute, mode, speed and line-state pictures and texts therefore carry over into the new skin.
    m_host.DeleteAll();
    const SkinSettings& skin = GetSkinSettings();
    m_background = LoadSkinImage(skin.strSkinFolder + "BK.jpg");
    const std::string strCommon = skin.strCommonFolder;
    const std::string strSkin = skin.strSkinFolder;
    const CRect none{0, 0, 0, 0};
    AddButton(ID_LINE_REPEAT, none, "重 复", strSkin + "LyricButton1.png", 1);
    AddButton(ID_PREVIOUS_LINE, none, "上", strSkin + "LyricButton2.png", 1);
    AddButton(ID_KEY_LINE, none, "重 点", strSkin + "LyricButton1.png", 1);
    AddButton(ID_NEXT_LINE, none, "下", strSkin + "LyricButton2.png", 1);
    AddButton(ID_FOLLOW_READ, none, "跟 读", strSkin + "LyricButton1.png", 1);
    AddButton(ID_SHOW_ENGLISH, none, "英", strSkin + "LyricButton2.png", 1);
    AddButton(ID_EXAMINE, none, "听 写", strSkin + "LyricButton1.png", 1);
    AddButton(ID_SHOW_CHINESE, none, "中", strSkin + "LyricButton2.png", 1);
    AddButton(ID_PLAY, none, "", strCommon + (m_nPlayState == kPlaying ? "Pause.png" : "Play.png"), 2);
    AddButton(ID_STOP, none, "", strCommon + "Stop.png", 2);
    AddButton(ID_PREVIOUS, none, "", strCommon + "Previous.png", 2);
    AddButton(ID_NEXT, none, "", strCommon + "Next.png", 2);
    int nLeft = 0;
    int nRight = 0;
    // Loud unless the mixer reads a sum of 1 or less; for example, 0 and 1 count as muted. With no
    // volume object or a failed read, the page counts as loud. OnVolumeChange uses the same
    // threshold.
    const bool bLoud = !m_pVolume || !m_pVolume->GetVolume(nLeft, nRight) || nLeft + nRight > 1;
    m_bMuted = bLoud ? FALSE : TRUE;
    AddButton(ID_MUTE, none, "", strCommon + (bLoud ? "Volume.png" : "VolumeDisable.png"), 2);
    AddButton(ID_FULL_PAGE, none, "", strCommon + "FullScreen.png", 2);
    AddButton(ID_SPEED, none, kSpeeds[m_nSpeedIndex].pCaption, "", 0);
    AddButton(ID_MAKE_LESSON, none, "", strCommon + "CreatLesson.png", 2);
    AddButton(ID_LIST_ADD, none, "", strCommon + "ListAdd.png", 2);
    AddButton(ID_LIST_REMOVE, none, "", strCommon + "ListDelete.png", 2);
    AddButton(ID_LIST_REFRESH, none, "", strCommon + "ListRefresh.png", 2);
    AddButton(ID_PLAY_MODE, none, "", strCommon + ModeImage(m_nPlayMode), 2);
    if (m_pLyric) {
        const LyricLine& line = m_pLyric->GetCurrentLine();
        SetButtonText(ID_KEY_LINE, line.nData ? "取 消" : "重 点");
        if (!m_pLyric->IsEnglishShown())
            SetButtonImage(ID_SHOW_ENGLISH, strSkin + "LyricButton2_Hide.png", 1);
        if (!m_pLyric->IsChineseShown())
            SetButtonImage(ID_SHOW_CHINESE, strSkin + "LyricButton2_Hide.png", 1);
    }
    SetButtonText(ID_LINE_REPEAT, m_bLineRepeat ? "停 止" : "重 复");
    SetButtonText(ID_FOLLOW_READ, m_bFollowRead ? "停 止" : "跟 读");
    // The buttons were made with empty rectangles; this places them.
    PlaceButtons();
}

CImageButton* CMediaMainPage::FindButton(int nID) const
{
    return dynamic_cast<CImageButton*>(m_host.FindControl(nID));
}

void CMediaMainPage::PlaceButtons()
{
    const int cx = width();
    const int cy = height();
    // T is the top of the subtitle pane. The line buttons hang from it in rows 24 pixels apart, in
    // two columns.
    const int T = m_pLyric ? m_pLyric->geometry().top() : cy - 180;
    const struct {
        int nID;
        CRect rc;
    } places[] = {
        {ID_PLAY, {6, cy - 35, 38, cy - 3}},
        {ID_STOP, {42, cy - 30, 66, cy - 6}},
        {ID_PREVIOUS, {70, cy - 30, 94, cy - 6}},
        {ID_NEXT, {98, cy - 30, 122, cy - 6}},
        {ID_MUTE, {132, cy - 22, 145, cy - 10}},
        {ID_FULL_PAGE, {cx - 122, cy - 27, cx - 102, cy - 7}},
        {ID_SPEED, {cx - 98, cy - 24, cx - 34, cy - 9}},
        {ID_MAKE_LESSON, {cx - 30, cy - 29, cx - 6, cy - 5}},
        {ID_LIST_ADD, {cx - 206, cy - 56, cx - 158, cy - 40}},
        {ID_LIST_REMOVE, {cx - 155, cy - 56, cx - 107, cy - 40}},
        {ID_LIST_REFRESH, {cx - 104, cy - 56, cx - 56, cy - 40}},
        {ID_PLAY_MODE, {cx - 53, cy - 56, cx - 5, cy - 40}},
        {ID_LINE_REPEAT, {3, T, 45, T + 23}},
        {ID_KEY_LINE, {3, T + 24, 45, T + 47}},
        {ID_FOLLOW_READ, {3, T + 48, 45, T + 71}},
        {ID_EXAMINE, {3, T + 72, 45, T + 95}},
        {ID_PREVIOUS_LINE, {47, T, 71, T + 23}},
        {ID_NEXT_LINE, {47, T + 24, 71, T + 47}},
        {ID_SHOW_ENGLISH, {47, T + 48, 71, T + 71}},
        {ID_SHOW_CHINESE, {47, T + 72, 71, T + 95}},
    };
    // List buttons show only on the list tab outside full page, and line buttons only outside full
    // page. The band buttons are always shown.
    const bool bOnList = !m_pTab || m_pTab->currentIndex() == 0;
    for (const auto& place : places) {
        CControlBase* pButton = m_host.FindControl(place.nID);
        if (!pButton)
            continue;
        pButton->m_rect = place.rc;
        if (IsLineButton(place.nID))
            pButton->SetVisible(!m_bFullPage);
        else if (IsListButton(place.nID))
            pButton->SetVisible(!m_bFullPage && bOnList);
    }
    update();
}

void CMediaMainPage::OnSize(WPARAM, LPARAM)
{
    const int cx = width();
    const int cy = height();
    // Both bars are stored as distances from the right or bottom edge, so the right column and the
    // subtitle area keep their size when the page grows. A width of 1000 with 300 stored puts the
    // bar at 700; a width of 400 gives 100, which is raised to 208.
    if (m_pSplitV && cx > 208) {
        const int nPos = GetPrivateProfileInt("Media", "SplitPosV", 208, GetIniPath());
        m_pSplitV->OnParentResize(cx, cy);
        m_pSplitV->SetBarPos(std::max(cx - std::max(nPos, 208), 208));
    }
    // The same rule applies with a floor of 141: a height of 600 with 200 stored puts the bar at
    // 400.
    if (m_pSplitH && cy > 141) {
        const int nPos = GetPrivateProfileInt("Media", "SplitPosH", 141, GetIniPath());
        m_pSplitH->OnParentResize(cx, cy);
        m_pSplitH->SetBarPos(std::max(cy - std::max(nPos, 141), 141));
    }
    if (m_pVolumeSlider)
        m_pVolumeSlider->setGeometry(148, cy - 27, 62, 24);
    // The progress bar runs from x 218 to 128 pixels before the right edge. The time text sits
    // above it in a strip 178 pixels shorter.
    if (m_pProgress)
        m_pProgress->setGeometry(218, cy - 20, std::max(0, cx - 346), 12);
    if (m_pTime)
        m_pTime->setGeometry(268, cy - 35, std::max(0, cx - 446), 14);
    LayoutPanes();
}

void CMediaMainPage::LayoutPanes()
{
    QWidget* pPlayer = PlayerWindow();
    // Returns early during creation, before the splitters and panes exist.
    if (!m_pSplitV || !m_pSplitH || !m_pLyric)
        return;
    const int cx = width();
    const int cy = height();
    // The bottom 42 pixels belong to the button band.
    const int nBottom = cy - 42;
    const int x = m_pSplitV->GetBarPos();
    const int y = m_pSplitH->GetBarPos();
    const int nTabLeft = x + 4;
    m_pSplitV->setGeometry(x, 0, 2, nBottom);
    m_pSplitH->setGeometry(2, y, std::max(0, x - 4), 2);
    const int T = y + 4;
    if (pPlayer) {
        if (m_bFullPage)
            pPlayer->setGeometry(2, 4, std::max(0, cx - 5), std::max(0, cy - m_nBandHeight - 6));
        else
            pPlayer->setGeometry(2, 4, std::max(0, x - 4), std::max(0, T - 7));
    }
    m_pLyric->setGeometry(kLineButtonStrip, T, std::max(0, x - 2 - kLineButtonStrip), std::max(0, nBottom - T));
    m_pTab->setGeometry(nTabLeft, 4, std::max(0, cx - 3 - nTabLeft), 22);
    // The list stops 58 pixels above the bottom, which leaves room for the list buttons at 56 to
    // 40 pixels above it. The other tab panes reach down to the band.
    m_pList->setGeometry(nTabLeft, 26, std::max(0, cx - 3 - nTabLeft), std::max(0, cy - 58 - 26));
    m_pAllLyric->setGeometry(nTabLeft, 25, std::max(0, cx - 3 - nTabLeft), std::max(0, nBottom - 25));
    m_pWords->setGeometry(nTabLeft, 25, std::max(0, cx - 3 - nTabLeft), std::max(0, nBottom - 25));
    PlaceButtons();
}

LRESULT CMediaMainPage::OnSplitterMoved(WPARAM wParam, LPARAM)
{
    // The player sends its graph events under the same number; only the bars' ids count.
    if (wParam == IDC_SPLIT_V && m_pSplitV) {
        // Written as distances from the edge, which is the form OnSize reads back.
        WritePrivateProfileString("Media", "SplitPosV", str::Format("%d", width() - m_pSplitV->GetBarPos()),
                                  GetIniPath());
    } else if (wParam == IDC_SPLIT_H && m_pSplitH) {
        WritePrivateProfileString("Media", "SplitPosH", str::Format("%d", height() - m_pSplitH->GetBarPos()),
                                  GetIniPath());
    }
    LayoutPanes();
    return 0;
}

void CMediaMainPage::paintEvent(QPaintEvent* pEvent)
{
    // DrawControls repaints only the controls that meet this rectangle.
    m_rcDirty = CRect::FromQRect(pEvent->rect());
    const SkinSettings& skin = GetSkinSettings();
    const int cx = width();
    const int cy = height();
    // Everything is drawn into one image and copied to the screen once, clipped to the dirty area.
    QImage buffer(size(), QImage::Format_RGB32);
    {
        QPainter dc(&buffer);
        dc.fillRect(rect(), ToQColor(skin.crPageBK));
        const QRect band(0, cy - m_nBandHeight, cx, m_nBandHeight);
        dc.fillRect(band, ToQColor(skin.crTitleBK));
        if (!skin.bNoUseBKImage && !m_background.isNull()) {
            // Only the bottom rows of the background fill the band. An image at least as wide as
            // the default width is stretched. A narrower one is tiled; for example, a 480-pixel
            // image on a 1000-pixel page is drawn at 0, 480 and 960.
            const int nRows = std::min(m_nBandHeight, m_background.height());
            const QRect source(0, m_background.height() - nRows, m_background.width(), nRows);
            if (m_background.width() >= m_nDefaultWidth) {
                dc.drawImage(QRect(0, cy - nRows, cx, nRows), m_background, source);
            } else {
                for (int x = 0; x < cx; x += m_background.width())
                    dc.drawImage(QRect(x, cy - nRows, m_background.width(), nRows), m_background, source);
            }
        }
        DrawControls(dc);
    }
    QPainter painter(this);
    painter.setClipRect(pEvent->rect());
    painter.drawImage(0, 0, buffer);
    if (QWidget* pPlayer = PlayerWindow(); pPlayer && pPlayer->isVisible())
        m_player.ResizeVideoWindow(0, 0, pPlayer->width(), pPlayer->height());
}

void CMediaMainPage::DrawControls(QPainter& dc)
{
    for (const auto& pControl : m_host.Controls()) {
        if (pControl->m_bVisible && pControl->m_rect.ToQRect().intersects(m_rcDirty.ToQRect()))
            pControl->Draw(dc, m_host.m_ptMouse, m_rcDirty, m_host.m_bPressed);
    }
}

void CMediaMainPage::OnLButtonDown(WPARAM, LPARAM lParam)
{
    m_host.OnLButtonDown(PointOf(lParam));
    update();
}

void CMediaMainPage::OnMouseMove(WPARAM, LPARAM lParam)
{
    m_host.OnMouseMove(PointOf(lParam));
    update();
}

void CMediaMainPage::OnLButtonUp(WPARAM, LPARAM lParam)
{
    CControlBase* pClicked = m_host.OnLButtonUp(PointOf(lParam));
    update();
    if (pClicked)
        SendMessage(WM_SKIN_BUTTON, static_cast<WPARAM>(pClicked->m_nID), 0);
}

void CMediaMainPage::SetButtonImage(int nID, const std::string& strPath, int nFrames)
{
    if (CImageButton* pButton = FindButton(nID))
        pButton->SetImage(strPath, nFrames);
}

void CMediaMainPage::SetButtonText(int nID, const std::string& strText)
{
    if (CControlBase* pButton = m_host.FindControl(nID))
        pButton->SetText(ToTraditionalChinese(strText));
}

void CMediaMainPage::RedrawButton(int nID)
{
    if (CControlBase* pButton = m_host.FindControl(nID))
        update(pButton->m_rect.ToQRect());
}

// ---- Keys and mouse ---------------------------------------------------------------------

BOOL CMediaMainPage::PreTranslateMessage(MSG* pMsg)
{
    // Key-downs are handled here; all other messages go straight to the dialog.
    if (pMsg->message != WM_KEYDOWN)
        return Dialog::PreTranslateMessage(pMsg);
    Window* pMain = GetParent();
    switch (pMsg->wParam) {
    case VK_RETURN:
    case VK_ESCAPE:
        // Enter and Escape only leave full page. They are swallowed in every case, so they never
        // close the page.
        if (m_bFullPage)
            ToggleFullPage();
        return TRUE;
    case VK_SPACE:
        // Only while the film page is the one the learner sees.
        if (isVisible() && HasPlayer())
            TogglePlay();
        return TRUE;
    // Keys are posted as button ids, so they run through OnSkinButton after this key message is
    // done.
    case VK_LEFT: PostMessage(WM_SKIN_BUTTON, ID_PREVIOUS_LINE, 0); return TRUE;
    case VK_RIGHT: PostMessage(WM_SKIN_BUTTON, ID_NEXT_LINE, 0); return TRUE;
    case 'R': PostMessage(WM_SKIN_BUTTON, ID_LINE_REPEAT, 0); return TRUE;
    case 'K':
    case 'G':
    case 'L':
        // Key, follow-read and examine keys do nothing in full page, where their buttons are
        // hidden.
        if (!m_bFullPage) {
            const int nID = pMsg->wParam == 'K' ? ID_KEY_LINE : pMsg->wParam == 'G' ? ID_FOLLOW_READ : ID_EXAMINE;
            PostMessage(WM_SKIN_BUTTON, static_cast<WPARAM>(nID), 0);
        }
        return TRUE;
    case 'C': PostMessage(WM_SKIN_BUTTON, ID_SHOW_CHINESE, 0); return TRUE;
    case 'E': PostMessage(WM_SKIN_BUTTON, ID_SHOW_ENGLISH, 0); return TRUE;
    case 'F': PostMessage(WM_SKIN_BUTTON, ID_FULL_PAGE, 0); return TRUE;
    case VK_F1:
        if (pMain)
            pMain->SendMessage(WM_SKIN_BUTTON, 7, 0);
        return TRUE;
    case VK_F5:
        if (pMain)
            pMain->PostMessage(WM_KEYDOWN, VK_F5, pMsg->lParam);
        return TRUE;
    case VK_F12:
        if (pMain)
            pMain->SendMessage(WM_KEYDOWN, VK_F12, pMsg->lParam);
        // F12 is sent to the main window and then still reaches the dialog, unlike the keys above.
        break;
    default: break;
    }
    return Dialog::PreTranslateMessage(pMsg);
}

bool CMediaMainPage::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (pEvent->type() != QEvent::MouseButtonPress)
        return Dialog::eventFilter(pWatched, pEvent);
    auto* pWidget = qobject_cast<QWidget*>(pWatched);
    // The filter sees every widget in the application. Only presses on widgets inside this visible
    // page are handled.
    if (!pWidget || !isVisible() || !isAncestorOf(pWidget))
        return Dialog::eventFilter(pWatched, pEvent);
    auto* pMouse = static_cast<QMouseEvent*>(pEvent);
    QWidget* pPlayer = PlayerWindow();
    if (pMouse->button() == Qt::LeftButton) {
        if (pPlayer && (pWidget == pPlayer || pPlayer->isAncestorOf(pWidget)))
            TogglePlay();
        // A left click in the video toggles playback and is still passed on.
        return Dialog::eventFilter(pWatched, pEvent);
    }
    if (pMouse->button() != Qt::RightButton)
        return Dialog::eventFilter(pWatched, pEvent);
    const QPoint ptGlobal = pMouse->globalPosition().toPoint();
    if (const int nMenu = ContextMenuAt(ptGlobal))
        ShowMenu(nMenu, ptGlobal);
    // A right press inside the page is always consumed, even when no menu applies, so the panes
    // and the tree never get it.
    return true;
}

// ---- Menus ------------------------------------------------------------------------------

int CMediaMainPage::ContextMenuAt(QPoint ptGlobal) const
{
    const auto contains = [&ptGlobal](const QWidget* pWidget) {
        return pWidget && pWidget->isVisible() && pWidget->rect().contains(pWidget->mapFromGlobal(ptGlobal));
    };
    // In full page only the player has a menu.
    if (m_bFullPage)
        return contains(PlayerWindow()) ? kMenuPlayer : 0;
    if (contains(m_pList)) {
        // The list area has no menu while another tab is showing. A selected film gets the file
        // menu; a group or no selection gets the group menu.
        if (m_pTab->currentIndex() != 0)
            return 0;
        const QTreeWidgetItem* pItem = m_pList->currentItem();
        return pItem && pItem->parent() ? kMenuListFile : kMenuListGroup;
    }
    if (contains(m_pLyric))
        return m_nPlayState == kStopped ? kMenuLyricStopped : kMenuLyricPlaying;
    return 0;
}

std::vector<FilmMenuItem> CMediaMainPage::MenuItems(int nMenu) const
{
    // An item with id 0 (the empty braces) is shown as a separator.
    std::vector<FilmMenuItem> items;
    switch (nMenu) {
    case kMenuListAdd: items = {{ID_ADD_FILES, "添加文件(&L)"}, {ID_ADD_FOLDER, "添加文件夹(&F)"}}; break;
    case kMenuListFile:
        items = {{ID_ADD_FILES, "添加文件(&A)"}, {ID_REMOVE_FILE, "移除文件(&R)"}, {},
                 {ID_CLEAR_FILES, "清空本地文件(&C)"}, {ID_REFRESH_LIST, "刷新列表(&R)"}};
        break;
    case kMenuListGroup:
        items = {{ID_ADD_FILES, "添加文件(&L)"},    {ID_ADD_FOLDER, "添加文件夹(&F)"},    {},
                 {ID_OPEN_FOLDER, "打开文件夹(&O)"}, {ID_REMOVE_FOLDER, "移出文件夹(&F)"}, {},
                 {ID_REFRESH_LIST, "刷新列表(&R)"}};
        break;
    case kMenuLyricStopped:
        items = {{ID_LYRIC_ENGLISH_FONT, "设置英文字幕字体(&N)"}, {ID_LYRIC_CHINESE_FONT, "设置中文字幕字体(&C)"}};
        break;
    case kMenuLyricPlaying:
        items = {{ID_MODIFY_LYRIC, "修改字幕(&M)"},
                 {ID_MODIFY_LYRIC_TIME, "调整字幕时间(&T)"},
                 {},
                 {ID_LYRIC_ENGLISH_FONT, "设置英文字幕字体(&N)"},
                 {ID_LYRIC_CHINESE_FONT, "设置中文字幕字体(&C)"},
                 {},
                 {ID_EXPORT_TEXT, "导出字幕文件(&E)"},
                 {ID_EXPORT_KEY_LINES, "导出重点句(&K)"},
                 {},
                 {ID_CLEAR_KEY_LINES, "删除所有重点句(&D)"}};
        break;
    case kMenuPlayer: {
        // A player type of 1 checks Chinese above. Any other value checks English above.
        const long lType = const_cast<CVidronaCtrl&>(m_player).GetSubtitleShowType();
        items = {{ID_OVERLAY_ENGLISH, "显示英文字幕(&E)", m_pLyric && m_pLyric->IsEnglishShown()},
                 {ID_OVERLAY_CHINESE, "显示中文字幕(&C)", m_pLyric && m_pLyric->IsChineseShown()},
                 {},
                 {ID_CHINESE_ABOVE, "中上英下(&1)", lType == 1},
                 {ID_ENGLISH_ABOVE, "英上中下(&2)", lType != 1},
                 {},
                 {ID_OVERLAY_ENGLISH_FONT, "设置英文字幕字体(&E)"},
                 {ID_OVERLAY_CHINESE_FONT, "设置中文字幕字体(&C)"}};
        break;
    }
    case kMenuRate:
        for (int i = 0; i < 7; ++i)
            items.push_back({ID_RATE_FIRST + static_cast<UINT>(i), kSpeeds[i].pMenuText, i == m_nSpeedIndex});
        break;
    case kMenuMode:
        items = {{ID_MODE_SEQUENCE, "顺序播放(&S)", m_nPlayMode == kInSequence},
                 {ID_MODE_REPEAT_ONE, "单个循环(&I)", m_nPlayMode == kRepeatOne},
                 {ID_MODE_REPEAT_ALL, "全部循环(&X)", m_nPlayMode == kRepeatAll}};
        break;
    default: break;
    }
    return items;
}

void CMediaMainPage::ShowMenu(int nMenu, QPoint ptGlobal)
{
    QMenu menu(this);
    // Read once per menu, from the subtitle line shown now.
    const bool bHasLine = m_pLyric && m_pLyric->GetCurrentLine().nNumber > 0;
    for (const FilmMenuItem& item : MenuItems(nMenu)) {
        if (item.nID == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* pAction = menu.addAction(GbkToQString(item.strText));
        // Only checked items are made checkable, so unchecked choices show no box.
        pAction->setCheckable(item.bChecked);
        pAction->setChecked(item.bChecked);
        // Editing works on the current line; before the first line there is none.
        if ((item.nID == ID_MODIFY_LYRIC || item.nID == ID_MODIFY_LYRIC_TIME) && !bHasLine)
            pAction->setEnabled(false);
        const UINT nID = item.nID;
        // Every choice comes back as WM_COMMAND through OnCommandMessage into OnMenuCommand.
        connect(pAction, &QAction::triggered, this, [this, nID] { SendMessage(WM_COMMAND, nID, 0); });
    }
    // Applied after all the texts are in the menu.
    ConvertMenuText(&menu);
    menu.exec(ptGlobal);
}

LRESULT CMediaMainPage::OnCommandMessage(WPARAM wParam, LPARAM lParam)
{
    // The low 16 bits carry the id. Ids this page does not know go on to the dialog.
    if (OnMenuCommand(static_cast<UINT>(wParam & 0xFFFF)))
        return 0;
    return Dialog::WindowProc(WM_COMMAND, wParam, lParam);
}

BOOL CMediaMainPage::OnMenuCommand(UINT nID)
{
    if (nID >= ID_RATE_FIRST && nID <= ID_RATE_LAST) {
        // For example, ID_RATE_FIRST + 3 selects index 3, the normal speed.
        SetSpeed(static_cast<int>(nID - ID_RATE_FIRST));
        return TRUE;
    }
    switch (nID) {
    case ID_MODE_SEQUENCE: SetPlayMode(kInSequence); break;
    case ID_MODE_REPEAT_ONE: SetPlayMode(kRepeatOne); break;
    case ID_MODE_REPEAT_ALL: SetPlayMode(kRepeatAll); break;
    case ID_ADD_FILES: {
        FileDialogOptions options;
        options.strFilter = m_player.GetSupportMediaType();
        options.bMultiSelect = true;
        AddFiles(ShowFileDialog(this, options));
        break;
    }
    case ID_ADD_FOLDER: {
        CAddMediaFolderDlg dlg(this);
        // The dialog has already checked and made the folder when it returns IDOK.
        if (dlg.DoModal() == IDOK)
            m_pList->AddFolder(dlg.m_strFolderPath, dlg.m_strDisplayName);
        break;
    }
    case ID_REMOVE_FILE: m_pList->RemoveFile(); break;
    case ID_CLEAR_FILES: m_pList->ClearFiles(); break;
    case ID_OPEN_FOLDER: OpenSelectedFolder(); break;
    case ID_REMOVE_FOLDER: m_pList->RemoveFolder(); break;
    case ID_REFRESH_LIST: m_pList->LoadPlayList(); break;
    case ID_OVERLAY_ENGLISH: ToggleShowEnglish(); break;
    case ID_OVERLAY_CHINESE: ToggleShowChinese(); break;
    case ID_CHINESE_ABOVE: m_player.SetSubtitleShowType(1); break;
    case ID_ENGLISH_ABOVE: m_player.SetSubtitleShowType(2); break;
    case ID_OVERLAY_ENGLISH_FONT: m_player.SetEnglishSubtitleFont(); break;
    case ID_OVERLAY_CHINESE_FONT: m_player.SetChineseSubtitleFont(); break;
    case ID_MODIFY_LYRIC: OnModifyLyric(); break;
    case ID_MODIFY_LYRIC_TIME: OnModifyLyricTime(); break;
    case ID_LYRIC_ENGLISH_FONT: m_pLyric->ChooseEnglishFont(); break;
    case ID_LYRIC_CHINESE_FONT: m_pLyric->ChooseChineseFont(); break;
    case ID_EXPORT_TEXT:
    case ID_EXPORT_KEY_LINES: {
        // Named after the selected list item without its extension: "Friends.S01E01.mkv" gives
        // "Friends.S01E01". With a group selected, the group's name is used. Key lines get the
        // "(重点句)" suffix.
        std::string strName = m_pList->currentItem() ? m_pList->GetItemText(m_pList->currentItem()) : std::string();
        const std::size_t nDot = strName.rfind('.');
        if (nDot != std::string::npos && nDot > 0)
            strName.resize(nDot);
        if (nID == ID_EXPORT_TEXT)
            m_pLyric->ExportText(strName);
        else
            m_pLyric->ExportKeyLines(strName + "(重点句)");
        break;
    }
    case ID_CLEAR_KEY_LINES: m_pLyric->ClearKeyLines(); break;
    case ID_WORD_ADD_NEW:
    case ID_WORD_KNOWN:
    case ID_WORD_REMOVE_NEW: OnWordCommand(nID); break;
    default: return FALSE;
    }
    return TRUE;
}

// ---- Buttons ----------------------------------------------------------------------------

LRESULT CMediaMainPage::OnSkinButton(WPARAM wParam, LPARAM)
{
    switch (static_cast<int>(wParam)) {
    case ID_PLAY:
        TogglePlay();
        // TogglePlay enables the slider only when it succeeds. This also covers the case where the
        // press paused the film.
        if (m_pProgress && m_nPlayState != kStopped)
            m_pProgress->EnableSlider(TRUE);
        break;
    case ID_STOP: StopPlayback(); break;
    case ID_PREVIOUS: PlayPreviousFilm(); break;
    case ID_NEXT: PlayNextFilm(); break;
    case ID_MUTE: ToggleMute(); break;
    case ID_FULL_PAGE: ToggleFullPage(); break;
    case ID_SPEED: {
        // The rate menu opens at the speed button's top-left corner.
        const CControlBase* pButton = m_host.FindControl(ID_SPEED);
        ShowMenu(kMenuRate, mapToGlobal(pButton ? pButton->m_rect.ToQRect().topLeft() : QPoint()));
        break;
    }
    case ID_MAKE_LESSON: MakeWordLesson(); break;
    case ID_LIST_ADD: ShowMenu(kMenuListAdd, QCursor::pos()); break;
    case ID_LIST_REMOVE: m_pList->RemoveFile(); break;
    case ID_LIST_REFRESH: m_pList->LoadPlayList(); break;
    case ID_PLAY_MODE: ShowMenu(kMenuMode, QCursor::pos()); break;
    case ID_LINE_REPEAT: ToggleLineRepeat(); break;
    case ID_KEY_LINE: ToggleKeyLineMark(); break;
    case ID_FOLLOW_READ: ToggleFollowRead(); break;
    case ID_EXAMINE: StartExamine(); break;
    case ID_PREVIOUS_LINE: ShowPreviousLine(); break;
    case ID_NEXT_LINE: ShowNextLine(); break;
    case ID_SHOW_CHINESE: ToggleShowChinese(); break;
    case ID_SHOW_ENGLISH: ToggleShowEnglish(); break;
    case 7:
        // Help asked for by a dialog of the page goes to the main window.
        if (Window* pMain = GetParent())
            pMain->SendMessage(WM_SKIN_BUTTON, 7, 0);
        break;
    default: break;
    }
    return 0;
}

// ---- Playback ---------------------------------------------------------------------------

bool CMediaMainPage::HasPlayer() const
{
    // The player counts as present once its control exists.
    return m_player.GetControlDispatch() != nullptr;
}

QWidget* CMediaMainPage::PlayerWindow() const
{
    // The wrapper holds the control and keeps it at its own size.
    return HasPlayer() ? const_cast<CVidronaCtrl*>(&m_player) : nullptr;
}

void CMediaMainPage::Message(const std::string& strText, UINT nType)
{
    ShowMessageBox(strText, nType);
}

std::string CMediaMainPage::GetTimeText() const
{
    return m_pTime ? QStringToGbk(m_pTime->text()) : std::string();
}

bool CMediaMainPage::IsTimeShown() const
{
    return m_pTime && !m_pTime->isHidden();
}

void CMediaMainPage::ShowTime(bool bShow)
{
    if (m_pTime)
        m_pTime->setVisible(bShow);
}

void CMediaMainPage::SetTimeText(const std::string& strText)
{
    // The text is replaced only when it differs, so a tick that leaves the time the same does not
    // set it again.
    if (m_pTime && !str::EqualsNoCase(GetTimeText(), strText))
        m_pTime->setText(GbkToQString(strText));
}

BOOL CMediaMainPage::TogglePlay()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorBack {
        // The wait cursor is restored on every return.
        ~CursorBack() { QApplication::restoreOverrideCursor(); }
    } cursorBack;
    // Pausing ends line repeat first and drops the key-line tracker's state. If Pause fails, the
    // state stays playing.
    if (m_nPlayState == kPlaying) {
        if (m_bLineRepeat)
            ToggleLineRepeat();
        if (m_player.Pause())
            SetPlayState(kPaused);
        m_keyLine.Drop();
        ShowTime(true);
        return TRUE;
    }
    // A stopped player loads the selected film and its subtitles. A paused one skips this step and
    // resumes.
    if (m_player.IsStopped()) {
        // GetSelectedFilePath may move the selection to a group's first film. The subtitle lookup
        // then follows that film.
        const std::string strPath = m_pList->GetSelectedFilePath();
        const std::string strSubtitle = m_pList->GetSelectedSubtitle();
        if (strPath.empty())
            return FALSE;
        // The selection is saved even for a file that turns out to be missing.
        m_pList->SaveSelection();
        if (!FileExists(strPath)) {
            if (MessageBox(this, str::Format("多媒体文件【%s】不存在，是否移出这个文件？", strPath.c_str()),
                           "提示信息", MB_YESNO | MB_ICONERROR) == IDYES)
                m_pList->RemoveFile();
            return FALSE;
        }
        m_player.SetMediaFile(strPath);
        if (!strSubtitle.empty())
            m_pLyric->OpenSubtitle(strSubtitle);
        // The all-subtitles pane is filled here only when it is empty.
        if (m_pAllLyric->GetLines().empty())
            m_pAllLyric->SetLines(m_pLyric->GetLines(), TRUE);
        m_strCurrentFilm = strPath;
    }
    if (!m_player.Play()) {
        if (m_nPlayState == kStopped) {
            // A film that does not open must not leave its subtitles behind as if it
            // played; the learner hears why and can choose another.
            const std::string strFilm = m_strCurrentFilm;
            StopPlayback();
            Message(str::Format("无法播放【%s】，文件可能已损坏或者格式不受支持。", strFilm.c_str()),
                    MB_OK | MB_ICONERROR);
        }
        return FALSE;
    }
    // The chosen rate is applied on every start, so a new film keeps the speed.
    m_player.SetRate(m_dRate);
    if (m_nPlayState == kStopped) {
        // The duration is read only when starting from stopped. The slider counts whole seconds;
        // for example, 5400.7 s gives 0 to 5400.
        m_dDuration = m_player.GetDuration();
        m_pProgress->SetRange(0, static_cast<int>(m_dDuration));
    }
    SetPlayState(kPlaying);
    m_pProgress->EnableSlider(TRUE);
    ShowTime(true);
    return TRUE;
}

void CMediaMainPage::SetPlayState(int nState)
{
    const std::string strCommon = GetSkinSettings().strCommonFolder;
    // Playing starts the 500 ms tick and ends follow-read. Any other state ends line repeat
    // directly and stops the tick.
    if (nState == kPlaying) {
        SetTimer(kTickTimer, 500);
        SetButtonImage(ID_PLAY, strCommon + "Pause.png", 2);
        EndFollowRead();
    } else {
        if (m_bLineRepeat) {
            m_bLineRepeat = FALSE;
            KillTimer(kLineLoopTimer);
            SetButtonText(ID_LINE_REPEAT, "重 复");
        }
        KillTimer(kTickTimer);
        SetButtonImage(ID_PLAY, strCommon + "Play.png", 2);
    }
    RedrawButton(ID_PLAY);
    // The range timer stops on every change of state.
    KillTimer(kRangeTimer);
    m_nPlayState = nState;
}

void CMediaMainPage::EndLineRepeat()
{
    if (m_bLineRepeat)
        ToggleLineRepeat();
}

void CMediaMainPage::EndFollowRead()
{
    if (m_bFollowRead) {
        m_bFollowRead = FALSE;
        KillTimer(kFollowReadTimer);
        SetButtonText(ID_FOLLOW_READ, "跟 读");
        RedrawButton(ID_FOLLOW_READ);
    }
    if (m_pLyric)
        m_pLyric->RestorePane();
}

void CMediaMainPage::EndRange()
{
    if (!m_bRange)
        return;
    m_bRange = FALSE;
    KillTimer(kRangeTimer);
    // Range play pauses and returns to the range's start.
    m_player.Pause();
    m_player.SetPosition(m_dRangeStart);
}

BOOL CMediaMainPage::StopPlayback()
{
    // The practice modes end before the player stops, then the panes, words, slider and time text
    // are reset.
    EndLineRepeat();
    EndFollowRead();
    EndRange();
    m_player.Stop();
    m_pLyric->ClearLines();
    m_pAllLyric->ClearLines();
    ClearFilmWords();
    m_pProgress->SetPos(0);
    SetTimeText("00:00/00:00");
    ShowTime(false);
    SetPlayState(kStopped);
    m_pProgress->EnableSlider(FALSE);
    m_strCurrentFilm.clear();
    m_keyLine.Drop();
    return TRUE;
}

void CMediaMainPage::PlaySelectedFilm()
{
    // Stopping first makes TogglePlay load the film selected now, not resume the old one.
    StopPlayback();
    TogglePlay();
}

void CMediaMainPage::PlayPreviousFilm()
{
    // At the first film the selection stays, so that film starts again.
    m_pList->SelectPrevious();
    if (!m_pList->GetSelectedFilePath().empty())
        PlaySelectedFilm();
}

void CMediaMainPage::PlayNextFilm()
{
    m_pList->SelectNext();
    if (!m_pList->GetSelectedFilePath().empty())
        PlaySelectedFilm();
}

void CMediaMainPage::OnTimer(UINT nIDEvent)
{
    // Without a player, timers go only to the dialog.
    if (!HasPlayer())
        return Dialog::OnTimer(nIDEvent);
    switch (nIDEvent) {
    case kTickTimer:
        // A duration of 1 ms or less means none is known, and the tick does nothing.
        if (m_dDuration > 0.001) {
            UpdatePlayback();
            const double dPos = m_player.GetPosition();
            // A tick handled by key-line practice skips the end check.
            if (CheckKeyLine())
                break;
            if (m_dDuration <= dPos)
                OnFilmEnd();
        }
        break;
    case kLineLoopTimer:
        // Every 10 ms the line is checked. With a line from 12.5 s to 15.2 s, any position at or
        // past 15.2 s jumps back to 12.5 s.
        if (!m_bLineRepeat || m_dDuration <= 0.001) {
            KillTimer(kLineLoopTimer);
            break;
        }
        UpdatePlayback();
        if (m_player.GetPosition() >= m_dRepeatEnd)
            m_player.SetPosition(m_dRepeatStart);
        break;
    case kFollowReadTimer:
        if (!m_bFollowRead) {
            m_dFollowElapsed = 0;
            m_dFollowAllowed = 0;
            KillTimer(kFollowReadTimer);
            break;
        }
        // Each 500 ms tick adds 0.5 s. With 6 s allowed each tick adds 33, and on the twelfth
        // tick, at 6.0 s, the bar is filled and follow-read ends.
        m_dFollowElapsed += 0.5;
        if (m_dFollowAllowed > 0)
            m_pLyric->AddRecordProgress(static_cast<int>(200 / m_dFollowAllowed));
        if (m_dFollowAllowed <= m_dFollowElapsed) {
            m_pLyric->FillRecordProgress();
            ToggleFollowRead();
        }
        break;
    case kRangeTimer:
        // Every 100 ms until the range end. Range play then stops and pauses where it is, unlike
        // EndRange, which returns to the start.
        if (m_bRange && m_dDuration > 0.001) {
            UpdatePlayback();
            if (m_player.GetPosition() < m_dRangeEnd)
                break;
        }
        m_bRange = FALSE;
        KillTimer(kRangeTimer);
        m_player.Pause();
        break;
    default: break;
    }
    Dialog::OnTimer(nIDEvent);
}

void CMediaMainPage::UpdatePlayback()
{
    const double dPos = m_player.GetPosition();
    // Slider and time text take whole seconds.
    m_pProgress->SetPos(static_cast<int>(dPos));
    SetTimeText(FormatPlayTime(static_cast<int>(dPos)) + "/" + FormatPlayTime(static_cast<int>(m_dDuration)));
    m_pLyric->UpdatePosition(dPos);
    m_pAllLyric->UpdatePosition(dPos);
    const LyricLine& line = m_pLyric->GetCurrentLine();
    UpdateFilmWords(line.strEnglish);
    if (m_bFullPage)
        m_player.SetSubtitle(line.strEnglish, line.strChinese);
}

void CMediaMainPage::OnFilmEnd()
{
    switch (m_nPlayMode) {
    // In sequence, the next film of the same group plays. After a group's last film the page stays
    // stopped.
    case kInSequence:
        StopPlayback();
        if (m_pList->SelectNext())
            TogglePlay();
        break;
    case kRepeatAll:
        StopPlayback();
        // Repeat-all wraps to the group's first film when there is no next one.
        if (!m_pList->SelectNext())
            m_pList->SelectFirstInGroup();
        TogglePlay();
        break;
    // Repeat-one returns to the start without stopping.
    default: m_player.SetPosition(0); break;
    }
}

void CMediaMainPage::SetPlayMode(int nMode)
{
    m_nPlayMode = nMode;
    SetButtonImage(ID_PLAY_MODE, GetSkinSettings().strCommonFolder + ModeImage(nMode), 2);
    RedrawButton(ID_PLAY_MODE);
}

void CMediaMainPage::SetSpeed(int nIndex)
{
    // Seven entries, matching kSpeeds.
    if (nIndex < 0 || nIndex > 6)
        return;
    m_nSpeedIndex = nIndex;
    m_dRate = kSpeeds[nIndex].dRate;
    m_player.SetRate(m_dRate);
    SetButtonText(ID_SPEED, kSpeeds[nIndex].pCaption);
    RedrawButton(ID_SPEED);
}

LRESULT CMediaMainPage::OnPlayRange(WPARAM wParam, LPARAM lParam)
{
    EndLineRepeat();
    EndRange();
    // Both values come in milliseconds: wParam 65000 and lParam 70500 play from 65.0 s to 70.5 s.
    // Play state and buttons are not changed.
    m_dRangeStart = static_cast<unsigned>(wParam) / 1000.0;
    m_dRangeEnd = static_cast<int>(lParam) / 1000.0;
    // A range of 1 ms or less plays nothing and returns -1.
    if (std::fabs(m_dRangeEnd - m_dRangeStart) * 1000 <= 1)
        return -1;
    // An end of 0 means the film's end.
    if (m_dRangeEnd <= 0.001)
        m_dRangeEnd = m_player.GetDuration();
    m_player.SetPosition(m_dRangeStart);
    m_player.Play();
    SetTimer(kRangeTimer, 100);
    m_bRange = TRUE;
    return 0;
}

LRESULT CMediaMainPage::OnSliderChanged(WPARAM wParam, LPARAM)
{
    if (wParam == IDC_PROGRESS) {
        m_pProgress->update();
        EndLineRepeat();
        // The slider counts seconds. The subtitle pane moves at once instead of waiting for the
        // next tick.
        m_player.SetPosition(m_pProgress->GetPos());
        m_pLyric->UpdatePosition(m_pProgress->GetPos());
    } else if (wParam == IDC_VOLUME && m_pVolume) {
        // Both channels get the slider's value.
        m_pVolume->SetVolume(m_pVolumeSlider->GetPos(), m_pVolumeSlider->GetPos());
        m_pVolumeSlider->update();
    }
    return 0;
}

LRESULT CMediaMainPage::OnVolumeChange(WPARAM, LPARAM lParam)
{
    int nLeft = 0;
    int nRight = 0;
    // Change messages for other mixer controls are ignored.
    if (!m_pVolume || static_cast<DWORD>(lParam) != m_pVolume->GetControlID() || !m_pVolume->GetVolume(nLeft, nRight))
        return 0;
    const std::string strCommon = GetSkinSettings().strCommonFolder;
    // The mute picture follows the same threshold as CreateButtons. The slider then shows the
    // average of both channels.
    if (nLeft + nRight > 1 && m_bMuted) {
        m_bMuted = FALSE;
        SetButtonImage(ID_MUTE, strCommon + "Volume.png", 2);
    } else if (nLeft + nRight <= 1 && !m_bMuted) {
        m_bMuted = TRUE;
        SetButtonImage(ID_MUTE, strCommon + "VolumeDisable.png", 2);
    }
    RedrawButton(ID_MUTE);
    m_pVolumeSlider->SetPos((nLeft + nRight) / 2);
    return 0;
}

void CMediaMainPage::ToggleMute()
{
    const std::string strCommon = GetSkinSettings().strCommonFolder;
    // Unmuting restores the channels and slider position saved by the last mute through this
    // button.
    if (m_bMuted) {
        m_bMuted = FALSE;
        SetButtonImage(ID_MUTE, strCommon + "Volume.png", 2);
        if (m_pVolume)
            m_pVolume->SetVolume(m_nSavedLeft, m_nSavedRight);
        m_pVolumeSlider->SetPos(m_nSavedSliderPos);
    } else {
        m_bMuted = TRUE;
        if (m_pVolume)
            m_pVolume->GetVolume(m_nSavedLeft, m_nSavedRight);
        m_nSavedSliderPos = m_pVolumeSlider->GetPos();
        SetButtonImage(ID_MUTE, strCommon + "VolumeDisable.png", 2);
        if (m_pVolume)
            m_pVolume->SetVolume(0, 0);
        m_pVolumeSlider->SetPos(0);
    }
    RedrawButton(ID_MUTE);
    m_pVolumeSlider->update();
}

// ---- Line practice ----------------------------------------------------------------------

int CMediaMainPage::ReadRepeatTimes() const
{
    // The count comes from the ini's KeyPoint section, with 3 as the default.
    return GetPrivateProfileInt("KeyPoint", "RepeatTimes", 3, GetIniPath());
}

BOOL CMediaMainPage::ToggleLineRepeat()
{
    if (m_nPlayState == kStopped) {
        Message("影片尚未开始，不能重复播放歌词!", MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    if (m_bLineRepeat) {
        m_bLineRepeat = FALSE;
        KillTimer(kLineLoopTimer);
        // The loop timer moved the player while repeating; the tick takes over again if the film
        // plays.
        if (m_nPlayState == kPlaying)
            SetTimer(kTickTimer, 500);
        SetButtonText(ID_LINE_REPEAT, "重 复");
    } else {
        // A paused film resumes before the loop starts.
        if (m_nPlayState == kPaused)
            TogglePlay();
        const LyricLine line = m_pLyric->GetCurrentLine();
        m_dRepeatStart = line.nStart / 1000.0;
        m_dRepeatEnd = line.nEnd / 1000.0;
        if (std::fabs(m_dRepeatEnd - m_dRepeatStart) * 1000 <= 1)
            return FALSE;
        m_bLineRepeat = TRUE;
        // A line with end 0 loops to the film's end.
        if (m_dRepeatEnd <= 0.001)
            m_dRepeatEnd = m_player.GetDuration();
        m_player.SetPosition(m_dRepeatStart);
        SetTimer(kLineLoopTimer, 10);
        if (m_nPlayState == kPlaying)
            KillTimer(kTickTimer);
        SetButtonText(ID_LINE_REPEAT, "停 止");
    }
    if (!m_bFullPage)
        RedrawButton(ID_LINE_REPEAT);
    return TRUE;
}

BOOL CMediaMainPage::CheckKeyLine()
{
    const LyricLine& current = m_pLyric->GetCurrentLine();
    const int nOpenEnd = CKeyLineTracker::OpenEndOf(current, m_pLyric->GetLines(), m_dDuration);
    // The lambda means the repeat count is read from the ini only when the tracker asks for it.
    const CKeyLineTracker::Step step =
        m_keyLine.Check(m_player.GetPosition(), current, nOpenEnd, [this] { return ReadRepeatTimes(); });
    // The tracker only decides; the seek happens here, and UpdatePlayback moves the panes with it.
    if (step.bSeek) {
        m_player.SetPosition(step.dSeekTo);
        UpdatePlayback();
    }
    return step.bHandled;
}

void CMediaMainPage::ToggleKeyLineMark()
{
    if (m_nPlayState == kStopped)
        return;
    m_pLyric->ToggleKeyLine();
    // The tracker starts over, so the changed mark takes effect.
    m_keyLine.Drop();
}

BOOL CMediaMainPage::ToggleFollowRead()
{
    if (m_nPlayState == kStopped) {
        Message("影片尚未开始，不能跟读!", MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    const LyricLine line = m_pLyric->GetCurrentLine();
    // A line with no length cannot be read after.
    if (line.nEnd == line.nStart)
        return FALSE;
    // Playback pauses before recording starts.
    if (m_nPlayState == kPlaying)
        TogglePlay();
    EndLineRepeat();
    if (m_bFollowRead) {
        m_dFollowElapsed = 0;
        m_dFollowAllowed = 0;
        KillTimer(kFollowReadTimer);
        m_bFollowRead = FALSE;
        SetButtonText(ID_FOLLOW_READ, "跟 读");
        m_pLyric->StopRecording();
        m_pLyric->ShowRecordedWave();
    } else {
        m_bFollowRead = TRUE;
        SetButtonText(ID_FOLLOW_READ, "停 止");
        m_pLyric->StartRecording();
        // The learner gets one and a half times the line's length: 2000 to 6000 ms gives 6 s. A
        // negative length (end before start) uses the rest of the film instead. For example, end 0
        // and start 5000 in a 65 s film give 90 s.
        m_dFollowAllowed = (line.nEnd - line.nStart) / 1000.0 * 1.5;
        if (m_dFollowAllowed < 0)
            m_dFollowAllowed = (m_dDuration - line.nStart / 1000.0) * 1.5;
        m_dFollowElapsed = 0;
        SetTimer(kFollowReadTimer, 500);
    }
    RedrawButton(ID_FOLLOW_READ);
    return TRUE;
}

void CMediaMainPage::ShowPreviousLine()
{
    if (m_nPlayState == kStopped) {
        Message("影片尚未开始，不能跳转到上一句歌词!", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Line jumps are ignored while follow-read records.
    if (m_bFollowRead)
        return;
    EndLineRepeat();
    m_pLyric->ShowPreviousLine();
    const double dStart = m_pLyric->GetCurrentLine().nStart / 1000.0;
    // Player and slider both go to the new line's start.
    m_player.SetPosition(dStart);
    m_pProgress->SetPos(static_cast<int>(dStart));
    m_pLyric->RestorePane();
}

void CMediaMainPage::ShowNextLine()
{
    if (m_nPlayState == kStopped) {
        Message("影片尚未开始，不能跳转到下一句歌词!", MB_OK | MB_ICONINFORMATION);
        return;
    }
    if (m_bFollowRead)
        return;
    EndLineRepeat();
    m_pLyric->ShowNextLine();
    const double dStart = m_pLyric->GetCurrentLine().nStart / 1000.0;
    m_player.SetPosition(dStart);
    m_pProgress->SetPos(static_cast<int>(dStart));
    m_pLyric->RestorePane();
}

LRESULT CMediaMainPage::OnSkipToLine(WPARAM wParam, LPARAM)
{
    EndLineRepeat();
    // A paused or stopped film starts playing first.
    if (m_player.IsPaused() || m_player.IsStopped())
        TogglePlay();
    const int nLine = static_cast<int>(wParam);
    if (nLine != 0) {
        double dStart = 0;
        if (m_pLyric->GetLineStart(nLine, dStart))
            m_player.SetPosition(dStart);
    } else {
        OnFilmEnd();
    }
    return 0;
}

void CMediaMainPage::StartExamine()
{
    if (m_nPlayState == kStopped) {
        Message("影片尚未开始，不能生成试卷!", MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Playback pauses and the practice modes end before the callback gets the lines.
    if (m_nPlayState == kPlaying)
        TogglePlay();
    EndFollowRead();
    EndLineRepeat();
    OnExamine();
}

// ---- Page commands ----------------------------------------------------------------------

void CMediaMainPage::ToggleFullPage()
{
    m_bFullPage = !m_bFullPage;
    // The main window learns of the mode: 1 for full page, 0 for normal.
    if (Window* pMain = GetParent())
        pMain->SendMessage(WM_COMPACT_MODE, m_bFullPage ? 1 : 0, 0);
    const int nTab = m_pTab->currentIndex();
    for (QWidget* pWidget : {static_cast<QWidget*>(m_pSplitV), static_cast<QWidget*>(m_pSplitH),
                             static_cast<QWidget*>(m_pTab), static_cast<QWidget*>(m_pLyric)})
        pWidget->setVisible(!m_bFullPage);
    // Leaving full page shows only the current tab's pane.
    m_pList->setVisible(!m_bFullPage && nTab == 0);
    m_pAllLyric->setVisible(!m_bFullPage && nTab == 1);
    m_pWords->setVisible(!m_bFullPage && nTab == 2);
    if (m_bFullPage) {
        // Subtitles over the video appear only in full page, following the pane's English and
        // Chinese choices.
        m_player.ShowEnglish(m_pLyric->IsEnglishShown());
        m_player.ShowChinese(m_pLyric->IsChineseShown());
        const LyricLine& line = m_pLyric->GetCurrentLine();
        m_player.SetSubtitle(line.strEnglish, line.strChinese);
    } else {
        m_player.ShowEnglish(FALSE);
        m_player.ShowChinese(FALSE);
    }
    LayoutPanes();
}

void CMediaMainPage::ToggleShowEnglish()
{
    const BOOL bShown = m_pLyric->IsEnglishShown();
    // The ini gets the new state: "0" when the text becomes hidden.
    WritePrivateProfileString("Media", "ShowEnglish", bShown ? "0" : "1", GetIniPath());
    SetButtonImage(ID_SHOW_ENGLISH,
                   GetSkinSettings().strSkinFolder + (bShown ? "LyricButton2_Hide.png" : "LyricButton2.png"), 1);
    // The video shows the language only in full page.
    m_player.ShowEnglish(m_bFullPage && !bShown);
    m_pLyric->ShowEnglish(!bShown);
    if (!m_bFullPage)
        RedrawButton(ID_SHOW_ENGLISH);
}

void CMediaMainPage::ToggleShowChinese()
{
    const BOOL bShown = m_pLyric->IsChineseShown();
    WritePrivateProfileString("Media", "ShowChinese", bShown ? "0" : "1", GetIniPath());
    SetButtonImage(ID_SHOW_CHINESE,
                   GetSkinSettings().strSkinFolder + (bShown ? "LyricButton2_Hide.png" : "LyricButton2.png"), 1);
    m_player.ShowChinese(m_bFullPage && !bShown);
    m_pLyric->ShowChinese(!bShown);
    if (!m_bFullPage)
        RedrawButton(ID_SHOW_CHINESE);
}

void CMediaMainPage::AddFiles(const std::vector<std::string>& paths)
{
    for (const std::string& strPath : paths)
        m_pList->AddFile(strPath);
}

void CMediaMainPage::OpenSelectedFolder()
{
    // Empty for the fixed group or with nothing selected. A missing folder is made first.
    const std::string strFolder = m_pList->GetSelectedFolderPath();
    if (strFolder.empty())
        return;
    if (!FolderExists(strFolder))
        CFolderUtil().CreateFolder(strFolder, FALSE);
    // Only a real folder goes to the desktop's opener: a path that names a file (or
    // anything else) would be run or opened by whatever program claims it.
    if (FolderExists(strFolder) && std::filesystem::is_directory(ToDiskPath(strFolder)) && m_openFolder)
        m_openFolder(strFolder);
}

LRESULT CMediaMainPage::MakeWordLesson()
{
    // Deactivating pauses playback and ends the practice modes before the lesson is made.
    SendMessage(WM_PAGE_DEACTIVATE, 0, 0);
    const std::string strSubtitle = m_pList->GetSelectedSubtitle();
    if (!strSubtitle.empty() && FileExists(strSubtitle)) {
        if (m_makeWordLesson)
            m_makeWordLesson(strSubtitle);
        return 0;
    }
    // Returns -1 when the selected film has no subtitle file.
    Message("没有字幕文件，不能创建教材！", MB_OK | MB_ICONERROR);
    return -1;
}

void CMediaMainPage::OnModifyLyric()
{
    // Needs a current line, the same rule that greys out the menu entry.
    if (m_pLyric->GetCurrentLine().nNumber <= 0)
        return;
    if (m_modifyLyric)
        m_modifyLyric(*this);
}

void CMediaMainPage::OnModifyLyricTime()
{
    if (m_pLyric->GetCurrentLine().nNumber <= 0)
        return;
    if (m_modifyLyricTime)
        m_modifyLyricTime(*this);
}

void CMediaMainPage::OnExamine()
{
    if (m_examine)
        m_examine(*this, m_pLyric->GetLines());
}

void CMediaMainPage::SetWordStores(const CDictionaryIndex* pMainDict, CNewWordStore* pNewWords,
                                   CKnewWordStore* pKnown, CVoxtrelCtrl* pSpeech)
{
    // Only stored. OnInitDialog hands these to the word pane, so they must be set before it runs.
    m_pMainDict = pMainDict;
    m_pNewWords = pNewWords;
    m_pKnownWords = pKnown;
    m_pSpeech = pSpeech;
}

void CMediaMainPage::UpdateFilmWords(const std::string& strEnglish)
{
    m_pWords->UpdateFilmWords(strEnglish);
}

void CMediaMainPage::ClearFilmWords()
{
    m_pWords->ClearFilmWords();
}

void CMediaMainPage::OnWordMenu()
{
    m_pWords->ShowWordMenu(this);
}

void CMediaMainPage::OnWordCommand(UINT nID)
{
    m_pWords->OnWordCommand(nID);
}

LRESULT CMediaMainPage::OnWordMenuMessage(WPARAM, LPARAM)
{
    // The menu opens only while the cursor is over this page.
    if (rect().contains(mapFromGlobal(QCursor::pos())))
        OnWordMenu();
    return 0;
}

void CMediaMainPage::RefreshAllLyric()
{
    // A hidden list is emptied, so that showing its tab fills it from the saved lines.
    if (m_pTab->currentIndex() == 1)
        m_pAllLyric->SetLines(m_pLyric->GetLines(), TRUE);
    else
        m_pAllLyric->SetLines({}, FALSE);
}

void CMediaMainPage::OnTabChanged(int nTab)
{
    // Tab 1 is filled on first showing, or after RefreshAllLyric emptied it.
    if (nTab == 1 && m_pAllLyric->GetLines().empty())
        m_pAllLyric->SetLines(m_pLyric->GetLines(), TRUE);
    m_pList->setVisible(nTab == 0);
    m_pAllLyric->setVisible(nTab == 1);
    m_pWords->setVisible(nTab == 2);
    // The list buttons follow the tab.
    PlaceButtons();
}

// ---- Messages from the panes and the main window ----------------------------------------

LRESULT CMediaMainPage::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    // wParam points to the sender's string, which is read only during this call.
    const std::string& strCmd = *reinterpret_cast<const std::string*>(wParam);
    if (str::EqualsNoCase(strCmd, "Init0")) {
        // The pane starts with both languages shown. Each one saved as 0 is hidden by toggling it.
        if (GetPrivateProfileInt("Media", "ShowEnglish", 1, GetIniPath()) == 0)
            ToggleShowEnglish();
        if (GetPrivateProfileInt("Media", "ShowChinese", 1, GetIniPath()) == 0)
            ToggleShowChinese();
        m_pLyric->RebuildStyles();
        m_pLyric->ClearLines();
        m_bLyricReady = TRUE;
    } else if (str::EqualsNoCase(strCmd, "IsKeyPoint") || str::EqualsNoCase(strCmd, "IsNotKeyPoint")) {
        if (!m_bFullPage) {
            // The key button shows "取 消" on a key line, which cancels the mark.
            SetButtonText(ID_KEY_LINE, str::EqualsNoCase(strCmd, "IsKeyPoint") ? "取 消" : "重 点");
            RedrawButton(ID_KEY_LINE);
        }
    } else if (str::EqualsNoCase(std::string_view(strCmd).substr(0, 18), "Click_SkipToIndex:")) {
        std::string strCopy = strCmd;
        m_pAllLyric->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCopy), 0);
    }
    return 0;
}

LRESULT CMediaMainPage::OnPageActivate(WPARAM, LPARAM)
{
    // Returning to the page in full page brings back the video's subtitles.
    if (m_bFullPage) {
        m_player.ShowEnglish(m_pLyric->IsEnglishShown());
        m_player.ShowChinese(m_pLyric->IsChineseShown());
    }
    return 0;
}

LRESULT CMediaMainPage::OnPageDeactivate(WPARAM, LPARAM)
{
    EndLineRepeat();
    // Practice modes end directly here. Range play returns to its start and a playing film pauses.
    if (m_bFollowRead) {
        m_bFollowRead = FALSE;
        KillTimer(kFollowReadTimer);
        SetButtonText(ID_FOLLOW_READ, "跟 读");
        m_pLyric->RestorePane();
    }
    if (m_bRange) {
        KillTimer(kRangeTimer);
        m_bRange = FALSE;
        m_player.Pause();
        m_player.SetPosition(m_dRangeStart);
    }
    if (m_nPlayState == kPlaying)
        TogglePlay();
    if (m_bFullPage) {
        m_player.ShowEnglish(FALSE);
        m_player.ShowChinese(FALSE);
    }
    return 0;
}

LRESULT CMediaMainPage::OnSkinChanged(WPARAM, LPARAM)
{
    m_pTab->SetBkgndColor(GetSkinSettings().crPageBK);
    m_pTab->update();
    if (m_pTime)
        m_pTime->setStyleSheet(
            QString("color:%1; background:transparent;").arg(ToQColor(GetSkinSettings().crPageBK).name()));
    // Rebuilding the buttons keeps their state.
    CreateButtons();
    // The subtitle pane shows its line again in the styles read anew.
    m_pLyric->RebuildStyles();
    // Setting each language to its current value draws it again in the new styles.
    m_pLyric->ShowEnglish(m_pLyric->IsEnglishShown());
    m_pLyric->ShowChinese(m_pLyric->IsChineseShown());
    if (m_pTab->currentIndex() == 2)
        m_pWords->RenderFilmWords();
    m_player.RefreshHtml();
    update();
    return 0;
}
