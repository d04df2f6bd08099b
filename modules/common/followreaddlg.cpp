/*
 * Wires a follow-reading dialog together. The constructor gives the cycle the dialog's timers and
 * the dialog itself as its view, sets where recordings are written, and installs the sound
 * recorder. From then on, timer ticks reach the cycle before the base dialog. The record HTML and
 * script calls that the cycle makes are relayed to the wave view. The cycle is stopped when the
 * dialog is destroyed and when the program itself hides it.
 */
#include "modules/common/followreaddlg.h"

#include "common/system/filehelpers.h"
#include "modules/common/followrecorder.h"
#include "platform/fileio.h"
#include "uikit/skin/skinsettings.h"

#include <QHideEvent>

CFollowReadDlg::CFollowReadDlg(const DlgTemplate& tmpl, QWidget* pParent, FollowReadLayout layout,
                               const std::string& strTempFolder)
    : CSkinDialog(tmpl, pParent), m_timers(*this), m_follow(m_timers, *this, layout)
{
    // The folder is made first so that the record path handed to the cycle on the next line lies
    // in an existing folder.
    CreateFolders(GetTempDataPath(strTempFolder));
    m_follow.SetRecordPath(GetTempDataPath(strTempFolder + "/Record.wav"));
    m_follow.SetWaveBkColor(GetSkinSettings().crPageBK);
    SetRecorder(std::make_unique<CFollowSoundRecorder>());
}

CFollowReadDlg::~CFollowReadDlg()
{
    m_follow.Stop();
}

void CFollowReadDlg::SetRecorder(std::unique_ptr<IFollowRecorder> pRecorder)
{
    // The cycle is cancelled before the move destroys the previous recorder, because the cycle
    // keeps only the raw pointer handed to it below.
    m_follow.Cancel();
    m_pRecorder = std::move(pRecorder);
    m_follow.SetRecorder(m_pRecorder.get());
}

void CFollowReadDlg::CreateViews(int nTextID, const std::string& strTextPage, int nWaveID,
                                 const std::string& strWavePage)
{
    Window* pMain = Window::FromHandle(GetSkinSettings().hMainWnd);
    m_textView.CreateFromControl(this, nTextID, pMain, FALSE);
    m_textView.LoadPage(MakeResUrl(strTextPage), "Init1");
    m_waveView.CreateFromControl(this, nWaveID, pMain, FALSE);
    m_waveView.LoadPage(MakeResUrl(strWavePage), "Init2");
}

void CFollowReadDlg::OnTimer(UINT nIDEvent)
{
    // The cycle sees each tick first; only ids it does not claim go on to the base dialog.
    if (!m_follow.OnTimer(nIDEvent))
        CSkinDialog::OnTimer(nIDEvent);
}

void CFollowReadDlg::hideEvent(QHideEvent* pEvent)
{
    // Minimising hides the window too, but the dialog goes on.
    if (!pEvent->spontaneous())
        m_follow.Stop();
    CSkinDialog::hideEvent(pEvent);
}

void CFollowReadDlg::ShowRecord(const std::string& strHtml)
{
    m_waveView.SetElementHtml("Record", strHtml);
}

void CFollowReadDlg::CallRecordScript(const std::string& strFunc, const std::string& strArg)
{
    // An empty argument selects the no-argument call, so a script function is never passed an
    // empty string.
    if (strArg.empty())
        m_waveView.ExecFuncNoArgs(strFunc, nullptr);
    else
        m_waveView.ExecFuncOneArg(strFunc, strArg, nullptr);
}
