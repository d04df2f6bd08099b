/*
 * Runs the audio page: the type bar, the lesson tree, an HTML panel with the lesson's lines, a
 * hidden media player, and a slider between position and duration labels. The play button goes
 * through TogglePlay, which loads the selected lesson into the panel and the player when the
 * player is stopped. Timers then move the slider and the position label and highlight the current
 * line. Line clicks in the panel arrive as messages that seek, repeat a span (kRepeatTimer rewinds
 * at its end) or play a range once (kRangeTimer pauses at its end). m_nPlayState is what the page
 * shows, and after a range ends it can say playing while the player is paused. Dialogs and the
 * external program are reached through std::function members set in the constructor.
 */
#include "modules/audio/page/audiopage.h"

#include "common/system/filehelpers.h"
#include "common/system/windowhelpers.h"
#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "modules/audio/editor/modifyaudiolessondlg.h"
#include "modules/audio/list/lessonpaths.h"
#include "modules/audio/panel/audiopanelctrl.h"
#include "modules/audio/record/audiorecorddlg.h"
#include "modules/audio/typebar/audiotypectrl.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/audio/audiodialogs.h"
#include "resources/read/readart.h"
#include "uikit/controls/imageslider.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/drawtext.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinsettings.h"
#include "words/extract/extractworddlg.h"

#include <QAbstractButton>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

constexpr char kSection[] = "Audio";
constexpr char kDefaultType[] = "慢速英语";
constexpr char kDefaultLesson[] = "赴美留学的中国学生人数剧增";

// Compares the first strlen(pszPrefix) characters, ignoring case; a shorter text is never a match.
bool StartsWith(const std::string& strText, const char* pszPrefix)
{
    const std::size_t n = std::strlen(pszPrefix);
    return strText.size() >= n && str::EqualsNoCase(std::string_view(strText).substr(0, n), pszPrefix);
}

// A skin picture: the current skin's own, or the one all skins share.
std::string SkinImage(const char* pszName)
{
    // The skin's own file is used only when a skin folder is set and the file exists there.
    const SkinSettings& skin = GetSkinSettings();
    const std::string strOwn = skin.strSkinFolder + pszName;
    if (!skin.strSkinFolder.empty() && FileExists(strOwn))
        return strOwn;
    return skin.strCommonFolder + pszName;
}

// Seconds become whole milliseconds, truncated: 12.3456 gives 12345. NaN, infinities, zero and
// negative values give 0.
int TruncMs(double dSeconds)
{
    if (!std::isfinite(dSeconds) || dSeconds <= 0)
        return 0;
    return static_cast<int>(std::trunc(dSeconds * 1000.0));
}

}  // namespace

CAudioPage::CAudioPage(QWidget* pParent) : Dialog(AudioMainPageTemplate(), pParent), m_tree(this)
{
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_startProgram = [](const std::string& strPath, const std::vector<std::string>& args) {
        return WinExec(strPath, args, SW_SHOW);
    };
    // Returns true only for IDOK, which the editor returns when it has saved, so OnModifyLesson
    // reloads the panel only then.
    m_editLesson = [this](const std::string& strPath) {
        CModifyAudioLessonDlg dlg(strPath, this);
        return dlg.DoModal() == IDOK;
    };
    m_chooseFolder = [this] {
        CAudioDownloadFolderSetDlg dlg(this);
        return dlg.DoModal() == IDOK;
    };
    m_openRecorder = [this](const std::string& strLessonPath, const LyricLine& line) {
        CAudioRecordDlg dlg(this, strLessonPath, line);
        dlg.DoModal();
    };
    OnMessage(WM_HTML_COMMAND, &CAudioPage::OnHtmlCommand);
    OnMessage(WM_SKIP_TO_LINE, &CAudioPage::OnSkipToLine);
    OnMessage(WM_PLAY_RANGE, &CAudioPage::OnPlayRange);
    OnMessage(WM_SLIDER_CHANGED, &CAudioPage::OnSliderChanged);
    OnMessage(WM_SKIN_BUTTON, &CAudioPage::OnSkinButton);
    OnMessage(WM_SKIN_CHANGED, &CAudioPage::OnSkinChanged);
    OnMessage(WM_PAGE_ACTIVATE, &CAudioPage::OnActivatePage);
    OnMessage(WM_PAGE_DEACTIVATE, &CAudioPage::OnDeactivatePage);
    OnMessage(WM_PAGES_NOTIFY, &CAudioPage::OnPagesNotify);
    // Right clicks from the panel view open the panel menu; other IDs are ignored.
    OnMessage(WM_HTML_RIGHT_CLICK, [this](WPARAM wParam, LPARAM) -> LRESULT {
        // Shown once the press has been handled, not inside the view's mouse event.
        if (static_cast<int>(wParam) == IDC_AUDIO_PANEL)
            QTimer::singleShot(0, this, [this] { ShowPanelMenu(QCursor::pos()); });
        return 0;
    });
    OnMessage(WM_LBUTTONDOWN, &CAudioPage::OnLButtonDown);
    OnMessage(WM_MOUSEMOVE, &CAudioPage::OnMouseMove);
    OnMessage(WM_LBUTTONUP, &CAudioPage::OnLButtonUp);
    OnCommand(IDC_AUDIO_DOWNLOAD, BN_CLICKED, &CAudioPage::OnDownloadLessons);
    OnCommand(IDC_AUDIO_MODIFY, BN_CLICKED, &CAudioPage::OnModifyLesson);
    OnCommand(IDC_AUDIO_EXPORT, BN_CLICKED, &CAudioPage::OnExportMp3);
    OnCommand(IDC_AUDIO_EXTRACT, BN_CLICKED, &CAudioPage::OnExtractWords);
    OnCommand(IDC_AUDIO_PRINT, BN_CLICKED, &CAudioPage::OnPrint);
    OnCommand(IDC_AUDIO_FOLDER, BN_CLICKED, &CAudioPage::OnSetDownloadFolder);
    OnCommand(IDC_AUDIO_ENGLISH, BN_CLICKED, &CAudioPage::OnLanguageMode);
    OnCommand(IDC_AUDIO_BOTH, BN_CLICKED, &CAudioPage::OnLanguageMode);
}

CAudioPage::~CAudioPage()
{
    // The image buttons and the raw type bar pointer are released here; the tree is a member.
    m_host.DeleteAll();
    delete m_pTypeBar;
}

BOOL CAudioPage::OnInitDialog()
{
    Dialog::OnInitDialog();
    if (GetTraditionalChinese())
        for (QWidget* pChild : findChildren<QWidget*>())
            ConvertChildTextProc(pChild, 0);

    // The category key is read once at start, defaulting to "news"; the "AudioType_" command
    // writes the same key.
    const std::string strType = GetPrivateProfileString(kSection, "CurrType", "news", 100, GetIniPath());
    // The type bar is created only when it does not exist yet.
    if (!m_pTypeBar) {
        m_pTypeBar = new CAudioTypeCtrl();
        m_pTypeBar->Create(this);
        m_pTypeBar->SetCurrentType(strType);
    }

    ::SetDlgCtrlID(&m_tree, IDC_AUDIO_TREE);
    m_tree.LoadList(strType);
    m_tree.setContextMenuPolicy(Qt::CustomContextMenu);
    connect(&m_tree, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& pt) { ShowTreeMenu(m_tree.viewport()->mapToGlobal(pt)); });
    connect(&m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { OnTreeDoubleClick(); });
    // The flag is set by the first press, so OnTreeSelectionChanged offers a download only after
    // the user has clicked the tree, not for selections made at start-up.
    connect(&m_tree, &QTreeWidget::itemPressed, this, [this] { m_bTreeClicked = true; });
    connect(&m_tree, &QTreeWidget::currentItemChanged, this, [this] { OnTreeSelectionChanged(); });
    m_tree.show();

    m_pPanel = new CAudioPanelCtrl(this);
    m_pPanel->CreateFromControl(this, IDC_AUDIO_PANEL, Window::FromHandle(GetSkinSettings().hMainWnd), TRUE);
    m_pPanel->SetLoadCommandWhenShown(true);
    // The "Init" command is handled in OnHtmlCommand, which selects the saved lesson and loads it
    // into the panel.
    m_pPanel->LoadPage(MakeResUrl("Audio.html"), "Init");
    m_pPanel->BuildStyles();
    // The clipboard belongs to the user: the page leaves it as it is.

    const struct {
        int nID;
        ReadPicture icon;
    } buttons[] = {
        {IDC_AUDIO_DOWNLOAD, ReadPicture::Download}, {IDC_AUDIO_MODIFY, ReadPicture::Modify},
        {IDC_AUDIO_EXPORT, ReadPicture::ExportMp3},  {IDC_AUDIO_EXTRACT, ReadPicture::Extract},
        {IDC_AUDIO_PRINT, ReadPicture::Print},       {IDC_AUDIO_FOLDER, ReadPicture::Folder},
    };
    // A button is kept even when subclassing fails, so SetButtonColours and OnSkinChanged go over
    // all six entries.
    for (const auto& entry : buttons) {
        auto pButton = std::make_unique<CButtonST>();
        if (pButton->SubclassDlgItem(entry.nID, this))
            pButton->SetIcon(DrawReadPicture(entry.icon));
        m_buttons.push_back(std::move(pButton));
    }
    SetButtonColours();

    m_pSlider = std::make_unique<CCustomScroll>();
    m_pSlider->m_strLeftImage = SkinImage("PrograssLeft.png");
    m_pSlider->m_strRightImage = SkinImage("PrograssRight.png");
    m_pSlider->m_strTrackImage = SkinImage("PrograssBK.png");
    m_pSlider->m_strThumbImage = SkinImage("PrograssThumb.png");
    // The range is a placeholder; TogglePlay sets it to 0 through the lesson's duration in whole
    // seconds.
    if (m_pSlider->CreateFromControl(IDC_AUDIO_SLIDER, this, 999)) {
        m_pSlider->SetRange(0, 255);
        m_pSlider->RedrawInParent();
    }
    CheckRadioButton(IDC_AUDIO_ENGLISH, IDC_AUDIO_BOTH, IDC_AUDIO_ENGLISH);
    // The slider stays disabled until something plays.
    m_pSlider->EnableSlider(FALSE);

    // The player plays; the page shows the controls, so the player's own face stays hidden.
    m_player.Create("", 0x10000000, QRect(0, 0, 1, 1), this, IDC_AUDIO_PLAYER);
    if (QWidget* pPlayer = m_player.GetControlWidget())
        pPlayer->hide();

    CreateImageButtons();
    Layout();
    return TRUE;
}

void CAudioPage::CreateImageButtons()
{
    // Clearing first keeps a second call from adding the buttons twice.
    m_host.DeleteAll();
    // Created with an empty rectangle; Layout gives the real positions.
    auto pPlay = std::make_unique<CImageButton>(GetSafeHwnd(), ID_PLAY, 0, 0, 0, 0, "");
    pPlay->SetImage(SkinImage("Play.png"), 2);
    m_host.Add(std::move(pPlay));
    auto pStop = std::make_unique<CImageButton>(GetSafeHwnd(), ID_STOP, 0, 0, 0, 0, "");
    pStop->SetImage(SkinImage("Stop.png"), 2);
    m_host.Add(std::move(pStop));
}

void CAudioPage::SetButtonColours()
{
    // The three background colours of each button and the page palette follow the skin's page
    // colour.
    const COLORREF crPage = GetSkinSettings().crPageBK;
    for (auto& pButton : m_buttons) {
        pButton->SetColor(CButtonST::BTNST_COLOR_BK_IN, crPage);
        pButton->SetColor(CButtonST::BTNST_COLOR_BK_OUT, crPage);
        pButton->SetColor(CButtonST::BTNST_COLOR_BK_FOCUS, crPage);
    }
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(GetRValue(crPage), GetGValue(crPage), GetBValue(crPage)));
    setPalette(palette);
}

void CAudioPage::resizeEvent(QResizeEvent* pEvent)
{
    Dialog::resizeEvent(pEvent);
    Layout();
}

void CAudioPage::Layout()
{
    // Fixed layout: a left column 179 wide with the type bar above the tree, and the panel on the
    // right. Along the top run play, stop, position, slider and duration.
    const int cx = width();
    const int cy = height();
    if (m_pTypeBar)
        m_pTypeBar->setGeometry(2, 3, 179, 160);
    m_tree.setGeometry(2, 163, 179, std::max(0, cy - 167));
    if (m_pPanel)
        m_pPanel->setGeometry(184, 66, std::max(0, cx - 188), std::max(0, cy - 70));
    if (CControlBase* pPlay = m_host.FindControl(ID_PLAY))
        pPlay->m_rect = {184, 30, 216, 62};
    if (CControlBase* pStop = m_host.FindControl(ID_STOP))
        pStop->m_rect = {221, 34, 245, 58};
    QWidget* pPosition = FindDlgItem(this, IDC_AUDIO_POSITION);
    QWidget* pDuration = FindDlgItem(this, IDC_AUDIO_DURATION);
    if (m_pSlider && pPosition && pDuration) {
        pPosition->setGeometry(251, 41, 36, 15);
        // The slider runs from x 289 to cx - 40, and the duration label starts at cx - 39. With cx
        // 800 the slider is 471 wide and the label sits at x 761.
        const QRect rcSlider(289, 44, std::max(0, cx - 329), 12);
        if (QWidget* pPlaceholder = FindDlgItem(this, IDC_AUDIO_SLIDER))
            pPlaceholder->setGeometry(rcSlider);
        m_pSlider->setGeometry(rcSlider);
        m_pSlider->RedrawInParent();
        pDuration->setGeometry(cx - 39, 41, 36, 15);
    }
    update();
}

void CAudioPage::paintEvent(QPaintEvent* pEvent)
{
    // The dirty rectangle is kept for DrawControls as well as used for the fill.
    m_rcUpdate = CRect::FromQRect(pEvent->rect());
    QPainter dc(this);
    dc.fillRect(pEvent->rect(), ColorRefToQColor(GetSkinSettings().crPageBK));
    m_host.DrawControls(dc, m_rcUpdate, true);
}

void CAudioPage::OnLButtonDown(WPARAM, LPARAM lParam)
{
    const QPoint pt = PointOf(lParam);
    // A press reaches the host only inside the hot control, so a press elsewhere does not arm a
    // button.
    if (m_host.m_pHotControl && m_host.m_pHotControl->m_rect.PtInRect(pt))
        m_host.OnLButtonDown(pt);
}

void CAudioPage::OnMouseMove(WPARAM, LPARAM lParam)
{
    m_host.OnMouseMove(PointOf(lParam));
}

void CAudioPage::OnLButtonUp(WPARAM, LPARAM lParam)
{
    // A completed click is sent on as WM_SKIN_BUTTON with the button's ID, which OnSkinButton
    // handles.
    if (CControlBase* pClicked = m_host.OnLButtonUp(PointOf(lParam)))
        SendMessage(WM_SKIN_BUTTON, static_cast<WPARAM>(pClicked->m_nID), 0);
}

LRESULT CAudioPage::OnSkinButton(WPARAM wParam, LPARAM)
{
    if (wParam == ID_PLAY) {
        TogglePlay();
        if (m_nPlayState != kStopped && m_pSlider)
            m_pSlider->EnableSlider(TRUE);
    } else if (wParam == ID_STOP) {
        StopPlay();
    }
    return 0;
}

// ---- Playback ---------------------------------------------------------------------------

void CAudioPage::StartTimer(UINT nID, UINT nElapse)
{
    // m_timers records which timer IDs are running.
    SetTimer(nID, nElapse);
    m_timers.insert(nID);
}

void CAudioPage::StopTimer(UINT nID)
{
    KillTimer(nID);
    m_timers.erase(nID);
}

void CAudioPage::SetPlayImage(bool bPlaying)
{
    if (auto* pPlay = dynamic_cast<CImageButton*>(m_host.FindControl(ID_PLAY))) {
        pPlay->SetImage(SkinImage(bPlaying ? "Pause.png" : "Play.png"), 2);
        update(pPlay->m_rect.ToQRect());
    }
}

void CAudioPage::SetPlayState(int nState)
{
    // The position timer runs every 500 ms only while playing; every other state stops it.
    if (nState == kPlaying)
        StartTimer(kPositionTimer, 500);
    else
        StopTimer(kPositionTimer);
    SetPlayImage(nState == kPlaying);
    m_nPlayState = nState;
}

BOOL CAudioPage::TogglePlay()
{
    if (m_nPlayState == kPlaying) {
        // After a range play the player already waits; its pause would play on.
        if (IsPlayerWaiting() || m_player.Pause())
            SetPlayState(kPaused);
        return TRUE;
    }
    // Only a stopped player loads a lesson; from a pause, Play resumes the file already set.
    const bool bWasStopped = m_player.IsStopped() != FALSE;
    if (bWasStopped) {
        const std::string strAudio = m_tree.GetLessonAudioPath();
        const std::string strLesson = m_tree.GetLessonPath();
        // A lesson without a record has no path of its own: ".mp3" alone names nothing.
        if (strAudio.empty() || strAudio == ".mp3")
            return FALSE;
        // The selection is saved before the existence check, so even a lesson whose file is
        // missing is remembered.
        m_tree.WriteSelection();
        if (!FileExists(strAudio)) {
            MessageBox(this, ToTraditionalChinese("听力文件【" + strAudio + "】不存在!"));
            return FALSE;
        }
        m_pPanel->SetLanguageMode(m_nLanguageMode);
        m_pPanel->LoadLesson(strLesson);
        m_player.SetMediaFile(strAudio);
    }
    if (!m_player.Play())
        return FALSE;
    if (bWasStopped) {
        // The duration is in seconds: 125.7 gives a slider range of 0 to 125 and a duration label
        // built from 125 seconds.
        m_dDuration = m_player.GetDuration();
        const int nSeconds = static_cast<int>(std::max(0.0, std::trunc(m_dDuration)));
        if (m_pSlider)
            m_pSlider->SetRange(0, nSeconds);
        SetTimeText(IDC_AUDIO_DURATION, FormatPlayTime(nSeconds));
    }
    SetPlayState(kPlaying);
    if (m_pSlider)
        m_pSlider->EnableSlider(TRUE);
    return TRUE;
}

BOOL CAudioPage::StopPlay()
{
    // Stopping also ends any repeat or range play and resets both labels and the slider.
    m_player.Stop();
    if (m_bRepeat) {
        m_bRepeat = false;
        StopTimer(kRepeatTimer);
    }
    if (m_bRange) {
        m_bRange = false;
        StopTimer(kRangeTimer);
    }
    if (m_pSlider) {
        m_pSlider->SetPos(0);
        m_pSlider->EnableSlider(FALSE);
    }
    SetTimeText(IDC_AUDIO_POSITION, "00:00");
    SetTimeText(IDC_AUDIO_DURATION, "00:00");
    SetPlayState(kStopped);
    return TRUE;
}

void CAudioPage::SetTimeText(int nID, const std::string& strText)
{
    if (auto* pLabel = FindChildControl<QLabel>(nID)) {
        pLabel->setText(GbkToQString(strText));
        pLabel->update();
    }
}

std::string CAudioPage::GetPositionText() const
{
    const auto* pLabel = FindChildControl<QLabel>(IDC_AUDIO_POSITION);
    return pLabel ? QStringToGbk(pLabel->text()) : std::string();
}

std::string CAudioPage::GetDurationText() const
{
    const auto* pLabel = FindChildControl<QLabel>(IDC_AUDIO_DURATION);
    return pLabel ? QStringToGbk(pLabel->text()) : std::string();
}

void CAudioPage::UpdatePosition()
{
    const double p = m_player.GetPosition();
    // GetPosition gives seconds, while SetPosition takes milliseconds, as the slider's seconds
    // times 1000 show.
    const int nSeconds = std::isfinite(p) && p > 0 ? static_cast<int>(std::trunc(p)) : 0;
    if (m_pSlider)
        m_pSlider->SetPos(nSeconds);
    if (m_pPanel)
        m_pPanel->HighlightAt(p);
    const std::string strTime = FormatPlayTime(nSeconds);
    // The label is rewritten only when its text changes.
    if (!str::EqualsNoCase(strTime, GetPositionText()))
        SetTimeText(IDC_AUDIO_POSITION, strTime);
}

void CAudioPage::OnTimer(UINT nIDEvent)
{
    // Without a player widget the page ignores its own timers.
    if (!m_player.GetControlWidget()) {
        Dialog::OnTimer(nIDEvent);
        return;
    }
    if (nIDEvent == kPositionTimer) {
        // Updates wait until a duration over 1 ms is known.
        if (m_dDuration > 0.001)
            UpdatePosition();
    } else if (nIDEvent == kRepeatTimer) {
        if (!m_bRepeat || m_dDuration <= 0.001) {
            StopTimer(kRepeatTimer);
        } else {
            UpdatePosition();
            // Every 10 ms the position is compared with the span's end, and playback jumps back to
            // its start once the end is reached.
            if (TruncMs(m_player.GetPosition()) >= m_nRepeatEnd)
                m_player.SetPosition(m_nRepeatStart);
        }
    } else if (nIDEvent == kRangeTimer) {
        UpdatePosition();
        // The player pauses at the range's end, but m_nPlayState stays kPlaying; IsPlayerWaiting
        // detects this state.
        if (TruncMs(m_player.GetPosition()) >= m_nRangeEnd) {
            m_bRange = false;
            StopTimer(kRangeTimer);
            m_player.Pause();
        }
    }
    Dialog::OnTimer(nIDEvent);
}

void CAudioPage::ToggleRepeat()
{
    // Playback is started first so that a duration is known.
    if (m_nPlayState == kStopped)
        TogglePlay();
    if (m_bRepeat) {
        m_bRepeat = false;
        StopTimer(kRepeatTimer);
        if (m_nPlayState == kPlaying)
            StartTimer(kPositionTimer, 500);
        return;
    }
    // A repeat needs playback and a span of at least 2 ms. The repeat timer updates the position
    // itself, so the position timer is stopped.
    if (m_nPlayState == kPlaying && m_nRepeatEnd - m_nRepeatStart >= 2) {
        m_bRepeat = true;
        m_player.SetPosition(m_nRepeatStart);
        StartTimer(kRepeatTimer, 10);
        StopTimer(kPositionTimer);
    }
}

bool CAudioPage::IsPlayerWaiting()
{
    return m_nPlayState == kPlaying && m_player.IsPaused();
}

LRESULT CAudioPage::OnSkipToLine(WPARAM wParam, LPARAM lParam)
{
    if (m_bRepeat)
        ToggleRepeat();
    // A range play that has ended left the player waiting while the page still
    // plays: the page goes on with it, as from a pause.
    if (IsPlayerWaiting())
        SetPlayState(kPaused);
    if (m_player.IsPaused() || m_player.IsStopped())
        TogglePlay();
    // wParam is the start and lParam the end, in milliseconds; an end of 0 means a plain seek to
    // wParam.
    const int nEnd = static_cast<int>(lParam);
    if (nEnd != 0) {
        m_nRepeatStart = static_cast<int>(wParam);
        m_nRepeatEnd = nEnd;
        const int nAll = TruncMs(m_dDuration);
        // A negative end or one past the lesson is clipped to the whole duration: a 90.5 s lesson
        // gives 90500.
        if (nEnd <= 0 || nEnd > nAll)
            m_nRepeatEnd = nAll;
        ToggleRepeat();
    } else {
        // wParam is read as an unsigned millisecond position.
        m_player.SetPosition(static_cast<double>(static_cast<unsigned>(wParam)));
    }
    return 0;
}

LRESULT CAudioPage::OnPlayRange(WPARAM wParam, LPARAM lParam)
{
    if (m_nPlayState == kStopped)
        TogglePlay();
    if (m_bRepeat)
        ToggleRepeat();
    if (m_bRange) {
        m_bRange = false;
        StopTimer(kRangeTimer);
    }
    m_nRangeStart = static_cast<int>(wParam);
    m_nRangeEnd = static_cast<int>(lParam);
    const int nAll = TruncMs(m_dDuration);
    // An end below 1 ms or past the lesson becomes the whole duration.
    if (m_nRangeEnd < 1 || m_nRangeEnd > nAll)
        m_nRangeEnd = nAll;
    m_player.SetPosition(m_nRangeStart);
    StartTimer(kRangeTimer, 100);
    m_bRange = true;
    return 0;
}

LRESULT CAudioPage::OnSliderChanged(WPARAM wParam, LPARAM)
{
    if (wParam != IDC_AUDIO_SLIDER || !m_pSlider)
        return 0;
    m_pSlider->RedrawInParent();
    // The slider counts seconds and the player takes milliseconds.
    m_player.SetPosition(m_pSlider->GetPos() * 1000.0);
    return 0;
}

// ---- Page events ------------------------------------------------------------------------

LRESULT CAudioPage::OnActivatePage(WPARAM, LPARAM)
{
    ClickWindowAt(this, 180, 1);
    return 0;
}

LRESULT CAudioPage::OnDeactivatePage(WPARAM, LPARAM)
{
    // Leaving the page pauses playback; a paused or stopped page is left alone.
    if (m_nPlayState == kPlaying)
        TogglePlay();
    return 0;
}

LRESULT CAudioPage::OnSkinChanged(WPARAM, LPARAM)
{
    SetButtonColours();
    for (auto& pButton : m_buttons)
        if (pButton->Button())
            pButton->Button()->update();
    // The body HTML is set again only once the panel's page is ready.
    if (m_pPanel && m_pPanel->IsPageReady())
        m_pPanel->SetBodyHtml(m_pPanel->GetBodyHtml(), FALSE);
    update();
    return 0;
}

LRESULT CAudioPage::OnPagesNotify(WPARAM, LPARAM lParam)
{
    // lParam 1 reports one downloaded lesson through the "Sonvault" section of the settings file;
    // any other value reloads the whole tree.
    if (lParam == 1) {
        const std::string strIni = GetIniPath();
        m_tree.AddDownloadedLesson(GetPrivateProfileString("Sonvault", "Type", "", 255, strIni),
                                   GetPrivateProfileString("Sonvault", "Name", "", 255, strIni),
                                   GetPrivateProfileString("Sonvault", "File", "", 255, strIni));
    } else {
        m_tree.LoadList();
    }
    return 0;
}

BOOL CAudioPage::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_SPACE) {
        // Space plays and pauses wherever the focus is on the page; no control gets it.
        // The main window shows one page at a time: this one when it is visible.
        if (isVisible() && m_player.GetControlWidget())
            TogglePlay();
        // Space is consumed even when the page is hidden or has no player widget.
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1) {
        if (Window* pParent = GetParent())
            pParent->SendMessage(WM_SKIN_BUTTON, 7, 0);
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F12) {
        if (Window* pMain = Window::FromHandle(GetSkinSettings().hMainWnd))
            pMain->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
    }
    return Dialog::PreTranslateMessage(pMsg);
}

// ---- Commands ---------------------------------------------------------------------------

LRESULT CAudioPage::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    // wParam points at the sender's string, which is copied before use.
    const std::string strCmd = *reinterpret_cast<const std::string*>(wParam);
    if (str::EqualsNoCase(strCmd, "Init")) {
        const std::string strIni = GetIniPath();
        // Type and Lesson are the values OnTreeDoubleClick saves, with built-in defaults when
        // missing.
        const std::string strType = GetPrivateProfileString(kSection, "Type", kDefaultType, 1023, strIni);
        const std::string strLesson = GetPrivateProfileString(kSection, "Lesson", kDefaultLesson, 1023, strIni);
        m_tree.SelectItemByPath(strType, strLesson);
        // Names from the settings file never lead out of the lessons folder.
        const std::string strPath = ListLessonPathUnder(ReadDownloadFolder(1) + "/Audio", strType, strLesson);
        m_pPanel->SetLanguageMode(m_nLanguageMode);
        if (!strPath.empty())
            m_pPanel->LoadLesson(strPath + ".mls");
    } else if (StartsWith(strCmd, "AudioType_")) {
        // "AudioType_" is 10 characters long, so "AudioType_news" gives "news", which is saved and
        // loaded into the tree.
        const std::string strKey = strCmd.substr(10);
        WritePrivateProfileString(kSection, "CurrType", strKey, GetIniPath());
        m_tree.LoadList(strKey);
    } else if (StartsWith(strCmd, "StopRepeat")) {
        StopPlay();
    } else if (StartsWith(strCmd, "ListenRead")) {
        StopPlay();
        // "ListenRead" is 10 characters long; atoi of the rest gives the line, so "ListenRead3"
        // gives 3 and a missing number gives 0.
        OpenRecorder(std::atoi(strCmd.c_str() + 10));
    }
    return 0;
}

void CAudioPage::OpenRecorder(int nLine)
{
    const LyricLine line = m_pPanel ? m_pPanel->GetLineRecord(nLine) : LyricLine();
    if (m_openRecorder)
        m_openRecorder(m_pPanel ? m_pPanel->GetLessonPath() : std::string(), line);
}

void CAudioPage::OnTreeDoubleClick()
{
    const std::string strIni = GetIniPath();
    // Saved so that the next "Init" selects this lesson again.
    WritePrivateProfileString(kSection, "Type", m_tree.GetParentItemText(), strIni);
    WritePrivateProfileString(kSection, "Lesson", m_tree.GetTreeItemText(), strIni);
    // Stopping first makes TogglePlay load the double-clicked lesson even while another one plays.
    StopPlay();
    TogglePlay();
}

void CAudioPage::OnTreeSelectionChanged()
{
    if (m_tree.IsLoading() || !m_bTreeClicked)
        return;
    QTreeWidgetItem* pItem = m_tree.currentItem();
    // Only a top-level item without children, that is an empty list, leads to the download
    // question.
    if (!pItem || pItem->parent() || pItem->childCount() > 0)
        return;
    const std::string strList = m_tree.GetParentItemText();
    if (MessageBox(this, ToTraditionalChinese("【" + strList + "】中没有教材，现在是否下载？"), {},
                   MB_YESNO | MB_ICONQUESTION) == IDYES)
        OnDownloadList();
}

std::vector<std::string> CAudioPage::SonvaultArguments(const std::string& strCaption, const std::string& strListId,
                                                       const std::string& strListName)
{
    // Either one caption alone or one argument joined by "|": caption "X", id "7" and name "News"
    // give "X|7|News".
    if (strListId.empty() || strListName.empty())
        return {strCaption};
    return {strCaption + "|" + strListId + "|" + strListName};
}

bool CAudioPage::StartSonvault(const std::vector<std::string>& args)
{
    WriteDownloadFolder(ReadDownloadFolder(1), 1);
    const std::string strProgram = GetAppFolder() + "Sonvault";
    // Any running copy at the same full path is ended before a new one starts.
    EndProcesses(strProgram, ProcessMatch::FullPath);
    // A program that is missing fails quietly, as the page has always done.
    return m_startProgram && m_startProgram(strProgram, args);
}

void CAudioPage::OnDownloadLessons()
{
    // Without a list id and name the program gets only the caption.
    StartSonvault(SonvaultArguments(GetEditionCode(), {}, {}));
}

void CAudioPage::OnDownloadList()
{
    StartSonvault(SonvaultArguments(GetEditionCode(), m_tree.GetListId(), m_tree.GetParentItemText()));
}

void CAudioPage::OnModifyLesson()
{
    const std::string strPath = m_tree.GetLessonPath();
    // A path that may be empty is handed to the editor; the panel reloads only after a save.
    if (m_editLesson && m_editLesson(strPath) && m_pPanel)
        m_pPanel->LoadLesson(strPath);
}

void CAudioPage::OnExportMp3()
{
    if (m_pPanel)
        m_pPanel->ExportMp3();
}

void CAudioPage::OnExtractWords()
{
    CExtractWordDlg dlg(this);
    dlg.m_nLyric = 1;
    dlg.m_strSourcePath = m_tree.GetLessonPath();
    // The optional hook can adjust the dialog before it is shown.
    if (m_prepareExtract)
        m_prepareExtract(dlg);
    dlg.DoModal();
}

void CAudioPage::OnPrint()
{
    if (m_pPanel && m_pPanel->IsPageReady())
        m_pPanel->ExecFuncNoArgs("Print", nullptr);
}

void CAudioPage::OnSetDownloadFolder()
{
    if (m_chooseFolder && m_chooseFolder())
        m_tree.LoadList();
}

void CAudioPage::OnLanguageMode()
{
    // Mode 1 shows both languages and 0 English only; the panel renders the lesson again with the
    // new mode.
    m_nLanguageMode = GetCheckedRadioButton(IDC_AUDIO_ENGLISH, IDC_AUDIO_BOTH) == IDC_AUDIO_BOTH ? 1 : 0;
    if (m_pPanel) {
        m_pPanel->SetLanguageMode(m_nLanguageMode);
        m_pPanel->RenderLesson();
    }
}

void CAudioPage::OnChooseFont(bool bChinese)
{
    if (m_pPanel)
        m_pPanel->ChooseAudioFont(bChinese ? "ChineseAudio" : "EnglishAudio");
}

void CAudioPage::OnDeleteLesson()
{
    m_tree.DeleteLesson();
}

void CAudioPage::OnDeleteAllLessons()
{
    m_tree.DeleteAllLessons();
}

void CAudioPage::ShowTreeMenu(const QPoint& ptGlobal)
{
    // The menu runs modally at the pressed point; each action calls the same handler as the
    // matching page command.
    QMenu menu(this);
    menu.addAction(GbkToQString("下载教材(&D)"), this, [this] { OnDownloadList(); });
    menu.addAction(GbkToQString("设置下载目录(&S)"), this, [this] { OnSetDownloadFolder(); });
    menu.addSeparator();
    menu.addAction(GbkToQString("删除听力教材(&D)"), this, [this] { OnDeleteLesson(); });
    menu.addAction(GbkToQString("删除所有听力教材(&C)"), this, [this] { OnDeleteAllLessons(); });
    ConvertMenuText(&menu);
    menu.exec(ptGlobal);
}

void CAudioPage::ShowPanelMenu(const QPoint& ptGlobal)
{
    QMenu menu(this);
    menu.addAction(GbkToQString("设置英文字体(&E)"), this, [this] { OnChooseFont(false); });
    menu.addAction(GbkToQString("设置中文字体(&C)"), this, [this] { OnChooseFont(true); });
    ConvertMenuText(&menu);
    menu.exec(ptGlobal);
}
