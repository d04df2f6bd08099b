#include "modules/read/readexport/readexportmp3dlg.h"

#include "resources/read/readalouddialogs.h"

// The work folder is shared with the spoken-dialogue export, as the reading export
// always did: one export runs at a time.
CReadExportMp3Dlg::CReadExportMp3Dlg(const StringMap& sentences, const std::string& strName, QWidget* pParent)
    : CSpeechExportDlg(ReadExportMp3Template(), strName, "Read", "SpokenMp3", pParent), m_sentences(sentences)
{
}

CReadExportMp3Dlg::~CReadExportMp3Dlg()
{
    StopWorker();
}

SpeechMp3Job& CReadExportMp3Dlg::PrepareJob(int)
{
    m_job.sentences = m_sentences;
    m_job.nVoice = m_nVoice;
    return m_job;
}

ExportResult CReadExportMp3Dlg::RunJob()
{
    return RunReadMp3Export(m_job);
}
