#pragma once

// CWordExportMp3Dlg: turns a word list into one spoken MP3 file with an LRC lyric
// file beside it. The learner picks spelling, examples, Chinese, the voice and the
// repeat count, presses "开始" and chooses the file; the export runs on a worker thread
// while the dialog shows its status line and progress bar, and the dialog closes
// itself when the export has succeeded. Closing while it runs stops the export.

#include "common/lessons/wordinfo.h"
#include "uikit/skin/skindialog.h"
#include "words/export/wordmp3exportjob.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>

class CDictionaryIndex;
class CExportSpeech;
class CProgressCtrlPoster;
class CVoxtrelCtrl;

class CWordExportMp3Dlg : public CSkinDialog {
    Q_OBJECT

public:
    enum { IDD = 161 };
    enum : int { ID_START = 104 };

    CWordExportMp3Dlg(const WordInfoMap& words, const std::string& strTitle, QWidget* pParent);
    ~CWordExportMp3Dlg() override;

    // What the export speaks with and where it finds example sentences (copied when the
    // export starts); set before DoModal.
    void SetSpeech(CExportSpeech* pSpeech) { m_pSpeech = pSpeech; }
    void SetMainDictionary(const CDictionaryIndex* pDict) { m_pMainDict = pDict; }

    std::string GetStatusText() const;
    const std::string& GetWorkFolder() const { return m_strWorkFolder; }
    bool IsExporting() const { return m_worker.joinable(); }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnCloseButton() override;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnExportStatus(WPARAM wParam, LPARAM lParam);
    LRESULT OnExportDone(WPARAM wParam, LPARAM lParam);
    void OnStart();
    void WriteCheckKey(int nID, const char* pszKey);
    void WriteVoiceKey();
    void SetStatus(const std::string& strText);
    void StopWorker();

    std::string m_strTitle;
    std::string m_strWorkFolder;
    std::string m_strMp3Path;
    WordInfoMap m_words;
    std::unique_ptr<CProgressCtrlPoster> m_pProgress;
    WordMp3ExportJob m_job;
    std::thread m_worker;

    CExportSpeech* m_pSpeech = nullptr;
    const CDictionaryIndex* m_pMainDict = nullptr;
    // The worker's latest status text, handed over with WM_EXPORT_STATUS.
    mutable std::mutex m_statusMutex;
    std::string m_strPendingStatus;
};

// Opens the export modally over the words with the program's speech control and main
// dictionary; the dialog's result.
int RunWordExportMp3Dlg(const WordInfoMap& words, const std::string& strTitle, CVoxtrelCtrl* pSpeech,
                        const CDictionaryIndex* pMainDict, QWidget* pParent);
