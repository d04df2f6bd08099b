#pragma once

// CFollowReadDlg: what the reading and listening follow-reading dialogs share. A text
// view above a wave view, both program pages over the template's placeholders; the
// follow-reading cycle on the dialog's timers with the program's microphone, writing
// into the wave view's "Record" element and calling its "Undulon.js". Hiding the
// dialog (it ends) or destroying it stops the microphone, the timers and the
// waveform's playback, and keeps nothing of a recording under way.

#include "modules/common/followread.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skindialog.h"

#include <memory>
#include <string>

class CFollowReadDlg : public CSkinDialog, private IFollowReadView {
public:
    // strTempFolder: the folder of the program's temporary data that holds
    // "Record.wav"; it is made when missing.
    CFollowReadDlg(const DlgTemplate& tmpl, QWidget* pParent, FollowReadLayout layout,
                   const std::string& strTempFolder);
    ~CFollowReadDlg() override;

    // The microphone; none records nothing.
    void SetRecorder(std::unique_ptr<IFollowRecorder> pRecorder);

    CHtmlCtrl& TextView() { return m_textView; }
    CHtmlCtrl& WaveView() { return m_waveView; }
    const CFollowReadCycle& FollowRead() const { return m_follow; }
    bool IsTimerRunning(unsigned nID) const { return m_timers.IsRunning(nID); }
    const std::string& RecordPath() const { return m_follow.RecordPath(); }

protected:
    // Both views over their placeholders, loading their pages with the load commands
    // "Init1" and "Init2"; word pop-ups go to the main window.
    void CreateViews(int nTextID, const std::string& strTextPage, int nWaveID, const std::string& strWavePage);
    void StopFollowReading() { m_follow.Stop(); }
    CFollowReadCycle& Cycle() { return m_follow; }

    void OnTimer(UINT nIDEvent) override;
    void hideEvent(QHideEvent* pEvent) override;

    CHtmlCtrl m_textView;
    CHtmlCtrl m_waveView;

private:
    // IFollowReadView
    void ShowRecord(const std::string& strHtml) override;
    void CallRecordScript(const std::string& strFunc, const std::string& strArg) override;

    CWindowTimers m_timers;
    std::unique_ptr<IFollowRecorder> m_pRecorder;
    CFollowReadCycle m_follow;
};
