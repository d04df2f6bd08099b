#pragma once

// CReadExportMp3Dlg: turns the sentences of the read-aloud dialog into one MP3 file
// with its lyric file, titled "朗读文本". It has neither Chinese nor a repeat count; the
// rest (start, file choice, worker, status, stop on close) is the shared export
// dialog's.

#include "common/text/texthelpers.h"
#include "modules/read/readexport/readexportjob.h"
#include "uikit/export/speechexportdlg.h"

#include <string>

class CReadExportMp3Dlg : public CSpeechExportDlg {
    Q_OBJECT

public:
    enum { IDD = 2097 };

    CReadExportMp3Dlg(const StringMap& sentences, const std::string& strName, QWidget* pParent);
    ~CReadExportMp3Dlg() override;

    // The English voice: 0 male, 1 female.
    void SetVoice(int nVoice) { m_nVoice = nVoice; }

protected:
    SpeechMp3Job& PrepareJob(int nRepeat) override;
    ExportResult RunJob() override;
    std::string NothingToExportText() const override { return "没有可以导出的句子。"; }

private:
    StringMap m_sentences;
    int m_nVoice = 0;
    ReadExportJob m_job;
};
