#pragma once

// CWordExportMp3Dlg: turns a word list into one spoken MP3 file with an LRC lyric
// file beside it. Besides Chinese and the repeat count the learner picks spelling,
// examples and the voice; the rest is the shared export dialog's.

#include "common/lessons/wordinfo.h"
#include "uikit/export/speechexportdlg.h"
#include "words/export/wordmp3exportjob.h"

#include <string>

class CDictionaryIndex;
class CVoxtrelCtrl;

class CWordExportMp3Dlg : public CSpeechExportDlg {
    Q_OBJECT

public:
    enum { IDD = 161 };

    CWordExportMp3Dlg(const WordInfoMap& words, const std::string& strTitle, QWidget* pParent);
    ~CWordExportMp3Dlg() override;

    // Where the export finds example sentences (copied when the export starts); set
    // before DoModal.
    void SetMainDictionary(const CDictionaryIndex* pDict) { m_pMainDict = pDict; }

protected:
    BOOL OnInitDialog() override;
    SpeechMp3Job& PrepareJob(int nRepeat) override;
    ExportResult RunJob() override;
    std::string NothingToExportText() const override { return "没有可以导出的单词。"; }

private:
    void WriteVoiceKey();

    WordInfoMap m_words;
    WordMp3ExportJob m_job;
    const CDictionaryIndex* m_pMainDict = nullptr;
};

// Opens the export modally over the words with the program's speech control and main
// dictionary; the dialog's result.
int RunWordExportMp3Dlg(const WordInfoMap& words, const std::string& strTitle, CVoxtrelCtrl* pSpeech,
                        const CDictionaryIndex* pMainDict, QWidget* pParent);
