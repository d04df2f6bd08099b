#pragma once

// CSpokenExportMp3Dlg: exports an open dialogue (mode 0, from the dialogue player
// page) or a phrase book's sentences (mode 1, from the sentence page) as one spoken
// MP3 file with an LRC lyric file beside it. Its settings are kept in section
// [SpokenExportMp3]; the rest is the shared export dialog's.

#include "common/lessons/spokenlesson.h"
#include "modules/spoken/export/spokenexportjob.h"
#include "uikit/export/speechexportdlg.h"

#include <string>

class CVoxtrelCtrl;

class CSpokenExportMp3Dlg : public CSpeechExportDlg {
    Q_OBJECT

public:
    enum { IDD = 2094 };

    CSpokenExportMp3Dlg(const std::string& strTitle, const SpokenLessonItemMap& lines, int nMode, QWidget* pParent);
    ~CSpokenExportMp3Dlg() override;

protected:
    SpeechMp3Job& PrepareJob(int nRepeat) override;
    ExportResult RunJob() override;
    std::string NothingToExportText() const override { return "没有可以导出的句子。"; }

private:
    int m_nMode;
    SpokenLessonItemMap m_lines;
    SpokenExportJob m_job;
};

// Opens the export modally with the program's speech control; the dialog's result.
int RunSpokenExportMp3Dlg(const std::string& strTitle, const SpokenLessonItemMap& lines, int nMode,
                          CVoxtrelCtrl* pSpeech, QWidget* pParent);
