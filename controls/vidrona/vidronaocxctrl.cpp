/*
 * Runs one media file at a time for a hosting program, with the video inside its own window, and
 * switches to an HTML skin page when no picture appears. Hosts call the members listed in the
 * dispatch table. SetMediaFile or OpenMediaFile only stores a path; Play builds a CVidrona graph
 * through OpenMedia, and Stop or the destructor tears it down through CloseMedia. OpenMedia picks
 * the skin page, and the page's command comes back through OnHtmlCommand. That handler fills in
 * the error text, the cover picture or the codec list. A CLyricDlg lies over the whole window to
 * draw the two subtitle lines, with fonts kept in the host's "Font.ini".
 */
#include "controls/vidrona/vidronaocxctrl.h"

#include "common/system/filehelpers.h"
#include "common/text/scrambler.h"
#include "controls/playback/vidrona.h"
#include "controls/vidrona/codecsupport.h"
#include "controls/vidrona/lyricdlg.h"
#include "controls/vidrona/vidronaids.h"
#include "uikit/fonts/subtitlefont.h"
#include "platform/commondialogs.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/strutil.h"
#include "uikit/help/helpwindow.h"
#include "uikit/help/webaddress.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/html/htmltext.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QUrl>

#include <algorithm>
#include <array>

namespace {

// Extensions compared case-insensitively by KindOfPath; any extension in neither list counts as
// audio.
constexpr std::array<const char*, 8> kVideoExtensions = {".avi", ".mpg", ".mpeg", ".mp4", ".wmv", ".mkv", ".flv", ".vob"};
constexpr std::array<const char*, 3> kRealExtensions = {".rm", ".rmvb", ".rmi"};

// The file dialog filter and the GetSupportMediaType result: pairs of a label and a pattern list,
// separated by '|'.
constexpr const char* kSupportMediaType =
    "所有多媒体文件|*.avi;*.mpg;*.mpeg;*.wmv;*.mkv;*.flv;*.wav;*.mp4;*.mp3;*.mpa;*.mpu;*.au;*.mid;*.midi;*.rmi;*.rm;*.rmvb;*.vob|"
    "视频文件|*.avi;*.mpg;*.mpeg;*.mp4;*.wmv;*.mkv;*.flv;*.vob;|"
    "音频文件|*.wav;*mp3;*.mpa;*.mpu;*.au;*.mid;*.midi;)|"
    "Real文件|*.rm;*.rmvb;*.rmi;|";

constexpr int kCoverBox = 360;

// The subtitle lines' font records in "Font.ini".
const FontRecordDefaults kEnglishLyric{"Arial", 28, RGB(255, 255, 255), FW_BOLD};
// Defaults that ReadFontRecord and ChooseFontRecord use for the Chinese subtitle record.
const FontRecordDefaults kChineseLyric{"宋体", 26, RGB(255, 255, 255), FW_BOLD};

// The product's pages that the skin pages' commands open.
constexpr const char* kMediaResourcePath = "/media/index.html";
// Joined to ProductWebSite() by OnHtmlCommand for the "Click_codec" command.
constexpr const char* kCodecHelpPath = "/help/windows/tools/jiemaqi.html";
constexpr const char* kRealCodecHelpPath = "/help/windows/tools/realjiemaqi.html";
constexpr const char* kHelpTopic = "Html/media/index.html";

}  // namespace

// The host folder is kept as given, and SkinPage and the Font.ini paths append to it directly.
CVidronaOcxCtrl::CVidronaOcxCtrl(const std::string& strAppFolder, QWidget* pParent)
    : Window(pParent), m_strAppFolder(strAppFolder)
{
    OnMessage(WM_HTML_COMMAND, &CVidronaOcxCtrl::OnHtmlCommand);

    // The HTML view starts at 0 x 0; ShowBackgroundPage then stretches it to the whole control
    // through ShowPage.
    m_pHtmlCtrl = new CHtmlCtrl(this);
    m_pHtmlCtrl->SetDlgCtrlID(vidrona::kBackgroundViewId);
    m_pHtmlCtrl->m_nCtrlId = vidrona::kBackgroundViewId;
    m_pHtmlCtrl->m_pNotifyWnd = this;
    m_pHtmlCtrl->setGeometry(0, 0, 0, 0);
    m_pHtmlCtrl->show();
    ShowBackgroundPage();

    // The subtitle overlay covers the control, takes both fonts from Font.ini (or the defaults
    // above), and stays hidden until OpenMedia shows it.
    m_pLyricDlg = new CLyricDlg(this);
    m_pLyricDlg->setGeometry(rect());
    LogFont lf;
    COLORREF color = 0;
    ReadSubtitleFont(true, lf, color);
    m_pLyricDlg->SetEnglishFont(lf, color);
    ReadSubtitleFont(false, lf, color);
    m_pLyricDlg->SetChineseFont(lf, color);
    m_pLyricDlg->hide();
}

// m_pHtmlCtrl and m_pLyricDlg are QPointers, so once deleted they read as null. CloseMedia's page
// and overlay steps then do nothing, and only the graph is released.
CVidronaOcxCtrl::~CVidronaOcxCtrl()
{
    delete m_pHtmlCtrl.data();
    delete m_pLyricDlg.data();
    CloseMedia();
}

const DispatchTable<CVidronaOcxCtrl>& CVidronaOcxCtrl::GetDispatchTable()
{
    using namespace vidrona;
    using C = CVidronaOcxCtrl;
    // Built once on first use; each entry binds a dispatch id and its name to one member, and
    // hosts reach the control only through these.
    static const auto table = DispatchTable<C>()
                                  .Method(DISPID_ABOUTBOX, "AboutBox", &C::AboutBox)
                                  .Method(DISPID_PLAY, "Play", &C::Play)
                                  .Method(DISPID_PAUSE, "Pause", &C::Pause)
                                  .Method(DISPID_STOP, "Stop", &C::Stop)
                                  .Method(DISPID_REWIND, "Rewind", &C::Rewind)
                                  .Method(DISPID_FORWARD, "Forward", &C::Forward)
                                  .Method(DISPID_SETAUDIOVOLUME, "SetAudioVolume", &C::SetAudioVolume)
                                  .Method(DISPID_GETAUDIOVOLUME, "GetAudioVolume", &C::GetAudioVolume)
                                  .Method(DISPID_SETAUDIOBALANCE, "SetAudioBalance", &C::SetAudioBalance)
                                  .Method(DISPID_GETAUDIOBALANCE, "GetAudioBalance", &C::GetAudioBalance)
                                  .Method(DISPID_SETMEDIAFILE, "SetMediaFile", &C::SetMediaFile)
                                  .Method(DISPID_OPENMEDIAFILE, "OpenMediaFile", &C::OpenMediaFile)
                                  .Method(DISPID_GETDURATION, "GetDuration", &C::GetDuration)
                                  .Method(DISPID_GETPOSITION, "GetPosition", &C::GetPosition)
                                  .Method(DISPID_SETPOSITION, "SetPosition", &C::SetPosition)
                                  .Method(DISPID_GETSUPPORTMEDIATYPE, "GetSupportMediaType", &C::GetSupportMediaType)
                                  .Method(DISPID_GETFULLSCREEN, "GetFullScreen", &C::GetFullScreen)
                                  .Method(DISPID_SETFULLSCREEN, "SetFullScreen", &C::SetFullScreen)
                                  .Method(DISPID_RESIZEVIDEOWINDOW, "ResizeVideoWindow", &C::ResizeVideoWindow)
                                  .Method(DISPID_SETSTARTSTOPPOSITION, "SetStartStopPosition", &C::SetStartStopPosition)
                                  .Method(DISPID_ISPLAYING, "IsPlaying", &C::IsPlaying)
                                  .Method(DISPID_ISSTOPPED, "IsStopped", &C::IsStopped)
                                  .Method(DISPID_ISPAUSED, "IsPaused", &C::IsPaused)
                                  .Method(DISPID_SETSCREENMODE, "SetScreenMode", &C::SetScreenMode)
                                  .Method(DISPID_GETSCREENMODE, "GetScreenMode", &C::GetScreenMode)
                                  .Method(DISPID_SETRATE, "SetRate", &C::SetRate)
                                  .Method(DISPID_REFRESHHTML, "RefreshHtml", &C::RefreshHtml)
                                  .Method(DISPID_SETSUBTITLE, "SetSubtitle", &C::SetSubtitle)
                                  .Method(DISPID_SHOWENGLISH, "ShowEnglish", &C::ShowEnglish)
                                  .Method(DISPID_SHOWCHINESE, "ShowChinese", &C::ShowChinese)
                                  .Method(DISPID_SETSUBTITLEFORMAT, "SetSubtitleFormat", &C::SetSubtitleFormat)
                                  .Method(DISPID_SETSUBTITLESHOWTYPE, "SetSubtitleShowType", &C::SetSubtitleShowType)
                                  .Method(DISPID_GETSUBTITLESHOWTYPE, "GetSubtitleShowType", &C::GetSubtitleShowType)
                                  .Method(DISPID_SETENGLISHSUBTITLEFONT, "SetEnglishSubtitleFont", &C::SetEnglishSubtitleFont)
                                  .Method(DISPID_SETCHINESESUBTITLEFONT, "SetChineseSubtitleFont", &C::SetChineseSubtitleFont)
                                  .Method(DISPID_SETHTML, "SetHtml", &C::SetHtml)
                                  .Method(DISPID_SETAPPNAME, "SetAppName", &C::SetAppName);
    return table;
}

// ---- helpers without a window ----------------------------------------------------------

CVidronaOcxCtrl::MediaKind CVidronaOcxCtrl::KindOfPath(const std::string& strPath)
{
    // With no dot, the whole path serves as the extension. "clip.RMVB" gives ".RMVB", which
    // matches ".rmvb" and so counts as Real. "song" matches nothing and counts as Audio.
    const int nDot = str::ReverseFind(strPath, '.');
    const std::string strExt = nDot < 0 ? strPath : strPath.substr(static_cast<std::size_t>(nDot));
    const auto matches = [&](const char* pExt) { return str::EqualsNoCase(strExt, pExt); };
    if (std::any_of(kVideoExtensions.begin(), kVideoExtensions.end(), matches))
        return MediaKind::Video;
    if (std::any_of(kRealExtensions.begin(), kRealExtensions.end(), matches))
        return MediaKind::Real;
    return MediaKind::Audio;
}

void CVidronaOcxCtrl::FitCover(int& nWidth, int& nHeight)
{
    // Only the longer side is pinned to 360, and the other is scaled by the same ratio. 720 x 480
    // becomes 360 x 240, 500 x 500 becomes 360 x 360, and 300 x 200 already fits, so it is left
    // alone.
    if (nWidth > nHeight && nWidth > kCoverBox) {
        nHeight = static_cast<int>(static_cast<double>(kCoverBox) / nWidth * nHeight);
        nWidth = kCoverBox;
    } else if (nHeight >= nWidth && nHeight > kCoverBox) {
        nWidth = static_cast<int>(static_cast<double>(kCoverBox) / nHeight * nWidth);
        nHeight = kCoverBox;
    }
}

std::string CVidronaOcxCtrl::CoverMarkup(const std::string& strPicturePath, int nWidth, int nHeight)
{
    // A path may hold quotes, '<', '#' or '%': as a percent-encoded file URL, escaped
    // once more for the attribute, it can neither end the attribute nor be misread.
    const QString url = QUrl::fromLocalFile(QString::fromStdString(ToDiskPath(strPicturePath).string()))
                            .toString(QUrl::FullyEncoded);
    return str::Format("<img class=\"Image\" width=\"%d\" height=\"%d\" src=\"%s\" />", nWidth, nHeight,
                       HtmlEscape(QStringToGbk(url)).c_str());
}

// ---- window ------------------------------------------------------------------------------

void CVidronaOcxCtrl::paintEvent(QPaintEvent*)
{
    // Fills the areas that neither the video nor the page covers with black.
    QPainter(this).fillRect(rect(), Qt::black);
}

// The overlay always follows the control's size. The page is squeezed to 0 x 0 while a video is
// visible so that it does not hide the picture; otherwise it fills the control and its body is set
// again.
void CVidronaOcxCtrl::resizeEvent(QResizeEvent* pEvent)
{
    Window::resizeEvent(pEvent);
    if (m_pLyricDlg) {
        m_pLyricDlg->setGeometry(rect());
        m_pLyricDlg->Refresh();
    }
    if (!m_pHtmlCtrl)
        return;
    if (m_pVidrona && m_pVidrona->HasVideo()) {
        m_pHtmlCtrl->setGeometry(0, 0, 0, 0);
    } else {
        m_pHtmlCtrl->setGeometry(rect());
        RefreshHtml();
    }
}

std::string CVidronaOcxCtrl::SkinPage(const char* pName) const
{
    // Relies on m_strAppFolder ending in '/', as the constructor's caller supplies it.
    return m_strAppFolder + "Skin/Vidrona/" + pName;
}

void CVidronaOcxCtrl::ShowPage(const std::string& strPage, const std::string& strLoadCmd)
{
    if (!m_pHtmlCtrl)
        return;
    // Undoes the 0 x 0 size used while a video plays, so every page load makes the page visible
    // over the whole control.
    m_pHtmlCtrl->setGeometry(rect());
    m_pHtmlCtrl->LoadPage(strPage, strLoadCmd);
}

void CVidronaOcxCtrl::ShowBackgroundPage()
{
    ShowPage(SkinPage("Background.html"), std::string());
}

// ---- opening and closing -----------------------------------------------------------------

void CVidronaOcxCtrl::OpenMedia()
{
    // An open graph is kept as it is; Play closes it first whenever it needs a fresh one.
    if (m_pVidrona)
        return;
    m_pVidrona = std::make_unique<CVidrona>();
    m_pVidrona->CreateGraph();
    m_pVidrona->RenderFile(m_strMediaPath);
    m_pVidrona->SetVideoWindow(GetSafeHwnd());
    const Window* pParent = GetParent();
    // The graph's notifications go to the parent window, so the host receives them; with no parent
    // the handle is 0.
    m_pVidrona->m_pGraph->SetNotifyWindow(pParent ? pParent->GetSafeHwnd() : 0, WM_GRAPH_NOTIFY, 0);
    if (m_pLyricDlg) {
        // Raised so that the subtitles stay above the video window that was just attached.
        m_pLyricDlg->show();
        m_pLyricDlg->raise();
    }
    // No video stream: the page explains why, and its load command "Music" or "Codec" matches the
    // branch of OnHtmlCommand that fills in that page.
    if (m_pVidrona->HasVideo()) {
        if (m_pHtmlCtrl)
            m_pHtmlCtrl->setGeometry(0, 0, 0, 0);
        return;
    }
    // The codec pages name what this system cannot decode; the music page shows the
    // cover picture. Each says why a file did not open.
    switch (KindOfPath(m_strMediaPath)) {
    case MediaKind::Video:
        ShowPage(SkinPage("DownloadCodec.html"), "Codec");
        break;
    case MediaKind::Real:
        ShowPage(SkinPage("DownloadRealCodec.html"), "Codec");
        break;
    case MediaKind::Audio:
        ShowPage(SkinPage("Music.html"), "Music");
        break;
    }
}

// Clears the media path as well, so after Stop the host must call SetMediaFile or OpenMediaFile
// again before Play can start.
void CVidronaOcxCtrl::CloseMedia()
{
    if (!m_pVidrona)
        return;
    m_strMediaPath.clear();
    m_pVidrona->SetPosition(0);
    m_pVidrona->Stop();
    // The notify window and the video window are detached before the graph is destroyed, so that
    // neither keeps pointing at a released graph.
    m_pVidrona->m_pGraph->SetNotifyWindow(0, WM_GRAPH_NOTIFY, 0);
    m_pVidrona->SetVideoWindow(0);
    m_pVidrona.reset();
    if (m_pLyricDlg)
        m_pLyricDlg->hide();
    ShowBackgroundPage();
}

long CVidronaOcxCtrl::GraphState() const
{
    // Returns -1 when no graph exists, so IsPlaying and IsPaused report false in that case.
    return m_pVidrona && m_pVidrona->m_pGraph ? m_pVidrona->m_pGraph->GetState(10) : -1;
}

// ---- dispatch members ----------------------------------------------------------------------

void CVidronaOcxCtrl::AboutBox()
{
    // Modal box parented to the active window; the texts are GBK and are converted to QString.
    QMessageBox box(QMessageBox::NoIcon, GbkToQString("关于 Vidrona Control"), GbkToQString("Vidrona Control 1.0 版"),
                    QMessageBox::NoButton, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // The single accept button also serves as the escape button, so Esc closes the box as the
    // button does.
    box.setEscapeButton(box.addButton(GbkToQString("确定"), QMessageBox::AcceptRole));
    box.exec();
}

bool CVidronaOcxCtrl::Play()
{
    if (m_strMediaPath.empty())
        return false;
    // A paused graph resumes where it stopped; in every other state the file is reopened from the
    // start.
    if (GraphState() == State_Paused)
        return m_pVidrona->Play();
    // The path is copied because CloseMedia clears m_strMediaPath, and OpenMedia reads it again.
    const std::string strPath = m_strMediaPath;
    CloseMedia();
    m_strMediaPath = strPath;
    OpenMedia();
    if (!m_pVidrona->Play())
        return false;
    update();
    return true;
}

bool CVidronaOcxCtrl::Pause()
{
    return m_pVidrona && m_pVidrona->Pause();
}

bool CVidronaOcxCtrl::Stop()
{
    CloseMedia();
    update();
    return true;
}

bool CVidronaOcxCtrl::Rewind()
{
    return false;
}

bool CVidronaOcxCtrl::Forward()
{
    return false;
}

void CVidronaOcxCtrl::SetAudioVolume(std::int32_t lVolume)
{
    if (m_pVidrona && m_pVidrona->m_pGraph)
        m_pVidrona->m_pGraph->PutVolume(lVolume);
}

std::int32_t CVidronaOcxCtrl::GetAudioVolume()
{
    return m_pVidrona && m_pVidrona->m_pGraph ? m_pVidrona->m_pGraph->GetVolume() : 0;
}

void CVidronaOcxCtrl::SetAudioBalance(std::int32_t lBalance)
{
    if (m_pVidrona && m_pVidrona->m_pGraph)
        m_pVidrona->m_pGraph->PutBalance(lBalance);
}

std::int32_t CVidronaOcxCtrl::GetAudioBalance()
{
    return m_pVidrona && m_pVidrona->m_pGraph ? m_pVidrona->m_pGraph->GetBalance() : 0;
}

void CVidronaOcxCtrl::SetMediaFile(const std::string& strMediaFile)
{
    // Only stores the unscrambled path; nothing opens until Play.
    m_strMediaPath = UnscrambleText(strMediaFile, vidrona::kArgumentKey);
}

void CVidronaOcxCtrl::OpenMediaFile()
{
    FileDialogOptions options;
    options.strFilter = kSupportMediaType;
    const std::vector<std::string> chosen = ShowFileDialog(this, options);
    // A cancelled dialog leaves the path unchanged. The path is replaced only when the choice
    // differs from the current one, ignoring case. The file is not opened here.
    if (!chosen.empty() && !str::EqualsNoCase(chosen.front(), m_strMediaPath))
        m_strMediaPath = chosen.front();
}

double CVidronaOcxCtrl::GetDuration()
{
    MediaTime duration = 0;
    // 0 when there is no graph or the duration cannot be read; otherwise the graph's MediaTime is
    // converted to seconds.
    if (!m_pVidrona || !m_pVidrona->m_pGraph || !m_pVidrona->m_pGraph->GetDuration(duration))
        return 0;
    return MediaTimeToSeconds(duration);
}

double CVidronaOcxCtrl::GetPosition()
{
    double dSeconds = 0;
    return m_pVidrona && m_pVidrona->GetCurrentPosition(dSeconds) ? dSeconds : 0;
}

void CVidronaOcxCtrl::SetPosition(double dPos)
{
    if (m_pVidrona)
        m_pVidrona->SetPosition(dPos);
}

std::u16string CVidronaOcxCtrl::GetSupportMediaType()
{
    return GbkToUtf16(kSupportMediaType);
}

bool CVidronaOcxCtrl::GetFullScreen()
{
    return m_pVidrona && m_pVidrona->m_pGraph && m_pVidrona->m_pGraph->GetFullScreenMode();
}

void CVidronaOcxCtrl::SetFullScreen(bool bFull)
{
    if (m_pVidrona && m_pVidrona->m_pGraph)
        m_pVidrona->m_pGraph->PutFullScreenMode(bFull);
}

void CVidronaOcxCtrl::ResizeVideoWindow(std::int32_t lLeft, std::int32_t lTop, std::int32_t lWidth, std::int32_t lHeight)
{
    if (m_pVidrona)
        m_pVidrona->ResizeVideoWindow(lLeft, lTop, lWidth, lHeight);
}

bool CVidronaOcxCtrl::SetStartStopPosition(double dStart, double dStop)
{
    // Each bound is divided by 1000 before it is passed on, so 1500 arrives as 1.5.
    return m_pVidrona && m_pVidrona->SetStartStopPositions(dStart / 1000, dStop / 1000);
}

bool CVidronaOcxCtrl::IsPlaying()
{
    return GraphState() == State_Running;
}

bool CVidronaOcxCtrl::IsStopped()
{
    // With no graph at all, the control counts as stopped.
    return !m_pVidrona || GraphState() == State_Stopped;
}

bool CVidronaOcxCtrl::IsPaused()
{
    return GraphState() == State_Paused;
}

void CVidronaOcxCtrl::SetScreenMode(std::int32_t nScreenMode)
{
    if (!m_pVidrona)
        return;
    // The mode is stored first, and the video window is attached again so that the new mode takes
    // effect. The overlay is then raised back above the video.
    m_pVidrona->m_nScreenMode = nScreenMode;
    m_pVidrona->SetVideoWindow(GetSafeHwnd());
    if (m_pLyricDlg)
        m_pLyricDlg->raise();
}

std::int32_t CVidronaOcxCtrl::GetScreenMode()
{
    return m_pVidrona ? m_pVidrona->m_nScreenMode : 0;
}

void CVidronaOcxCtrl::SetRate(double dRate)
{
    if (m_pVidrona && m_pVidrona->m_pGraph)
        m_pVidrona->m_pGraph->SetRate(dRate);
}

bool CVidronaOcxCtrl::RefreshHtml()
{
    // Sets the body to its own current HTML.
    if (m_pHtmlCtrl)
        m_pHtmlCtrl->SetBodyHtml(m_pHtmlCtrl->GetBodyHtml(), FALSE);
    return false;
}

void CVidronaOcxCtrl::SetSubtitle(const std::string& strEnglish, const std::string& strChinese)
{
    if (m_pLyricDlg)
        m_pLyricDlg->SetText(UnscrambleText(strEnglish, vidrona::kArgumentKey),
                             UnscrambleText(strChinese, vidrona::kArgumentKey));
}

void CVidronaOcxCtrl::ShowEnglish(bool bShow)
{
    if (!m_pLyricDlg)
        return;
    m_pLyricDlg->m_bShowEnglish = bShow ? TRUE : FALSE;
    m_pLyricDlg->Refresh();
}

void CVidronaOcxCtrl::ShowChinese(bool bShow)
{
    if (!m_pLyricDlg)
        return;
    m_pLyricDlg->m_bShowChinese = bShow ? TRUE : FALSE;
    m_pLyricDlg->Refresh();
}

void CVidronaOcxCtrl::SetSubtitleFormat()
{
}

void CVidronaOcxCtrl::SetSubtitleShowType(std::int32_t nType)
{
    if (!m_pLyricDlg)
        return;
    m_pLyricDlg->m_nShowType = nType;
    m_pLyricDlg->Refresh();
}

std::int32_t CVidronaOcxCtrl::GetSubtitleShowType()
{
    // 1 while the overlay does not exist.
    return m_pLyricDlg ? m_pLyricDlg->m_nShowType : 1;
}

void CVidronaOcxCtrl::SetEnglishSubtitleFont()
{
    ChooseSubtitleFont(true);
}

void CVidronaOcxCtrl::SetChineseSubtitleFont()
{
    ChooseSubtitleFont(false);
}

void CVidronaOcxCtrl::SetHtml(const std::string& strHtml)
{
    ShowPage(strHtml, std::string());
}

void CVidronaOcxCtrl::SetAppName(const std::string& strAppName)
{
    m_strAppName = strAppName;
}

// ---- subtitle fonts ------------------------------------------------------------------------

void CVidronaOcxCtrl::ReadSubtitleFont(bool bEnglish, LogFont& lf, std::uint32_t& color) const
{
    // Sections "EnglishLyric2" and "ChineseLyric2" in the host's Font.ini, with the matching
    // constants as defaults.
    ReadFontRecord(m_strAppFolder + "Font.ini", bEnglish ? "EnglishLyric2" : "ChineseLyric2",
                   bEnglish ? kEnglishLyric : kChineseLyric, lf, color);
}

void CVidronaOcxCtrl::ChooseSubtitleFont(bool bEnglish)
{
    LogFont lf;
    COLORREF color = 0;
    // Nothing changes when the font dialog returns false or the overlay is gone.
    if (!ChooseFontRecord(this, m_strAppFolder + "Font.ini", bEnglish ? "EnglishLyric2" : "ChineseLyric2",
                          bEnglish ? kEnglishLyric : kChineseLyric, lf, color) ||
        !m_pLyricDlg)
        return;
    if (bEnglish)
        m_pLyricDlg->SetEnglishFont(lf, color);
    else
        m_pLyricDlg->SetChineseFont(lf, color);
}

// ---- page commands -------------------------------------------------------------------------

void CVidronaOcxCtrl::ShowCoverPicture()
{
    // The cover is a ".jpg" file named after the media path. A missing file or an unreadable size
    // leaves the page's "PictureInfo" element as it was.
    const std::string strPicture = GetFileNamePart(m_strMediaPath, true, false) + ".jpg";
    int nWidth = 0;
    int nHeight = 0;
    if (!FileExists(strPicture) || !GetImageSize(strPicture, nWidth, nHeight))
        return;
    FitCover(nWidth, nHeight);
    // The caller, OnHtmlCommand, has already checked m_pHtmlCtrl.
    m_pHtmlCtrl->SetElementHtml("PictureInfo", CoverMarkup(strPicture, nWidth, nHeight));
}

void CVidronaOcxCtrl::ShowCodecInfo()
{
    std::string strList;
    for (const std::string& strKind : UndecodableMedia())
        strList += "<li>" + HtmlEscape(strKind) + "</li>";
    // Each kind is HTML-escaped inside its own list item; an empty list shows a single placeholder
    // item instead.
    m_pHtmlCtrl->SetElementHtml("MissingList", strList.empty() ? "<li>（无）</li>" : strList);
}

LRESULT CVidronaOcxCtrl::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    // wParam points to the command string for the duration of this call only.
    const std::string& strCmd = *reinterpret_cast<const std::string*>(wParam);
    if (!m_pHtmlCtrl)
        return 0;
    // Every page says why a file could not be opened.
    if ((str::EqualsNoCase(strCmd, "Music") || str::EqualsNoCase(strCmd, "Codec")) && m_pVidrona)
        m_pHtmlCtrl->SetElementText("ErrorInfo", m_pVidrona->GetLastError());
    // Commands match case-insensitively; any other command is ignored, and the handler always
    // returns 0.
    if (str::EqualsNoCase(strCmd, "Music"))
        ShowCoverPicture();
    else if (str::EqualsNoCase(strCmd, "Codec"))
        ShowCodecInfo();
    else if (str::EqualsNoCase(strCmd, "ad_help"))
        CHelpWindow::Open(m_strAppFolder, kHelpTopic);
    else if (str::EqualsNoCase(strCmd, "ad_resource"))
        OpenWebAddress(this, ProductWebSite() + kMediaResourcePath);
    else if (str::EqualsNoCase(strCmd, "Click_codec"))
        OpenWebAddress(this, ProductWebSite() + kCodecHelpPath);
    else if (str::EqualsNoCase(strCmd, "Click_real_codec"))
        OpenWebAddress(this, ProductWebSite() + kRealCodecHelpPath);
    return 0;
}
