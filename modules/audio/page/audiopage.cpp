#include "modules/audio/page/audiopage.h"

#include "common/system/filehelpers.h"
#include "modules/audio/panel/audiopanelctrl.h"
#include "modules/audio/typebar/audiotypectrl.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/pages/pagemessages.h"

CAudioPage::CAudioPage(QWidget* pParent) : Dialog(IDD, pParent), m_tree(this)
{
    OnMessage(WM_HTML_COMMAND, &CAudioPage::OnHtmlCommand);
    OnMessage(WM_SKIP_TO_LINE, &CAudioPage::OnSkipToLine);
    m_positionTimer.setInterval(500);
    QObject::connect(&m_positionTimer, &QTimer::timeout, this, [this] { UpdatePosition(); });
}

BOOL CAudioPage::OnInitDialog()
{
    Dialog::OnInitDialog();
    const std::string strType = GetPrivateProfileString("Audio", "CurrType", "news", 100, GetIniPath());
    m_pTypeBar = new CAudioTypeCtrl();
    m_pTypeBar->Create(this);
    m_pTypeBar->SetCurrentType(strType);
    m_tree.LoadList(strType);
    m_pPanel = new CAudioPanelCtrl(this);
    m_pPanel->LoadPage(MakeResUrl("Audio.html"), "Init");
    // The clipboard belongs to the user: the page leaves it as it is.
    m_player.Create("", 0x10000000, QRect(184, 30, 400, 18), this, IDC_PLAYER);
    Layout();
    return TRUE;
}

void CAudioPage::resizeEvent(QResizeEvent* pEvent)
{
    Dialog::resizeEvent(pEvent);
    Layout();
}

void CAudioPage::Layout()
{
    const QRect client = rect();
    if (m_pTypeBar)
        m_pTypeBar->setGeometry(2, 3, 179, 160);
    m_tree.setGeometry(2, 163, 179, std::max(0, client.bottom() - 167));
    if (QWidget* pPlayer = m_player.GetControlWidget())
        pPlayer->setGeometry(184, 30, std::max(0, client.right() - 188), 18);
    if (m_pPanel)
        m_pPanel->setGeometry(184, 66, std::max(0, client.right() - 188), std::max(0, client.bottom() - 70));
}

void CAudioPage::SetPlayState(int nState)
{
    if (nState == kPlaying)
        m_positionTimer.start();
    else
        m_positionTimer.stop();
    m_nPlayState = nState;
}

BOOL CAudioPage::TogglePlay()
{
    if (m_nPlayState == kPlaying) {
        if (m_player.Pause())
            SetPlayState(kPaused);
        return TRUE;
    }
    const bool bWasStopped = m_player.IsStopped();
    if (bWasStopped) {
        const std::string strAudio = m_tree.GetLessonAudioPath();
        const std::string strLesson = m_tree.GetLessonPath();
        if (strAudio.empty())
            return FALSE;
        m_tree.WriteSelection();
        if (!FileExists(strAudio)) {
            MessageBox(this, "听力文件【" + strAudio + "】不存在!");
            return FALSE;
        }
        m_pPanel->LoadLesson(strLesson);
        m_player.SetMediaFile(strAudio);
    }
    if (!m_player.Play())
        return FALSE;
    if (bWasStopped)
        m_dDuration = m_player.GetDuration();
    SetPlayState(kPlaying);
    return TRUE;
}

BOOL CAudioPage::StopPlay()
{
    m_player.Stop();
    SetPlayState(kStopped);
    return TRUE;
}

void CAudioPage::UpdatePosition()
{
    if (m_pPanel)
        m_pPanel->HighlightAt(m_player.GetPosition());
}

LRESULT CAudioPage::OnSkipToLine(WPARAM wParam, LPARAM)
{
    if (m_nPlayState == kStopped && !TogglePlay())
        return 0;
    m_player.SetPosition(static_cast<double>(wParam));
    UpdatePosition();
    return 0;
}

LRESULT CAudioPage::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    const std::string& strCmd = *reinterpret_cast<const std::string*>(wParam);
    if (str::EqualsNoCase(std::string_view(strCmd).substr(0, 10), "AudioType_")) {
        const std::string strKey = strCmd.substr(10);
        WritePrivateProfileString("Audio", "CurrType", strKey, GetIniPath());
        m_tree.LoadList(strKey);
    } else if (str::EqualsNoCase(std::string_view(strCmd).substr(0, 10), "StopRepeat")) {
        StopPlay();
    }
    return 0;
}
