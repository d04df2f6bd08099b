/*
 * Adapts the shared speech export dialog to spoken lessons. The constructor keeps a copy of the
 * lines and the mode, PrepareJob fills m_job from them, from the Chinese check box and from the
 * repeat count, and RunJob runs that job. The destructor stops the worker while m_job and m_lines
 * still exist.
 */
#include "modules/spoken/export/spokenexportmp3dlg.h"

#include "common/audio/exportspeech.h"
#include "resources/spoken/spokendialogs.h"

CSpokenExportMp3Dlg::CSpokenExportMp3Dlg(const std::string& strTitle, const SpokenLessonItemMap& lines, int nMode,
                                         QWidget* pParent)
    : CSpeechExportDlg(SpokenExportMp3Template(), strTitle, "SpokenExportMp3", "SpokenMp3", pParent),
      m_nMode(nMode),
      m_lines(lines)
{
}

CSpokenExportMp3Dlg::~CSpokenExportMp3Dlg()
{
    StopWorker();
}

SpeechMp3Job& CSpokenExportMp3Dlg::PrepareJob(int nRepeat)
{
    m_job.nMode = m_nMode;
    m_job.bExportChinese = IsDlgButtonChecked(IDC_CHINESE) != 0;
    m_job.nRepeat = nRepeat;
    // The lines are copied into the job again at each preparation.
    m_job.lines = m_lines;
    return m_job;
}

ExportResult CSpokenExportMp3Dlg::RunJob()
{
    return RunSpokenExport(m_job);
}

int RunSpokenExportMp3Dlg(const std::string& strTitle, const SpokenLessonItemMap& lines, int nMode,
                          CVoxtrelCtrl* pSpeech, QWidget* pParent)
{
    // The speech adapter lives in this function's stack frame, so it outlasts DoModal, which
    // reaches it through SetSpeech.
    CVoxtrelExportSpeech speech(pSpeech);
    CSpokenExportMp3Dlg dlg(strTitle, lines, nMode, pParent);
    dlg.SetSpeech(&speech);
    return dlg.DoModal();
}
