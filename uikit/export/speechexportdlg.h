#pragma once

// CSpeechExportDlg: what the spoken MP3 export dialogs of the word, dialogue and
// sentence lessons share. The learner presses "开始" and chooses the file; the export
// runs on a worker thread while the dialog shows its status line (1008) and progress
// bar (1023), and the dialog closes itself when the export has succeeded. Closing
// while it runs stops the export, which then removes what it made. The check box
// "导出中文" (1026) and the repeat count (1028) are kept in the dialog's settings
// section; a template without them exports without Chinese, once. A subclass adds its
// own options and fills its job.

#include "common/audio/speechmp3export.h"
#include "uikit/skin/skindialog.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>

class CExportSpeech;
class CProgressCtrlPoster;

class CSpeechExportDlg : public CSkinDialog {
    Q_OBJECT

public:
    enum : int { ID_START = 104 };
    enum : int { IDC_STATUS = 1008, IDC_PROGRESS = 1023, IDC_CHINESE = 1026, IDC_REPEAT = 1028 };

    // `pszSection`: the settings section; `pszWorkFolder`: the work folder's name under
    // "Record" of the program folder.
    CSpeechExportDlg(const DlgTemplate& tmpl, const std::string& strTitle, const char* pszSection,
                     const char* pszWorkFolder, QWidget* pParent);
    ~CSpeechExportDlg() override;

    // What the export speaks with; set before DoModal.
    void SetSpeech(CExportSpeech* pSpeech) { m_pSpeech = pSpeech; }

    std::string GetStatusText() const;
    const std::string& GetWorkFolder() const { return m_strWorkFolder; }
    bool IsExporting() const { return m_worker.joinable(); }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnCloseButton() override;

    // The subclass's job, with its own fields filled from the dialog; the shared
    // fields are filled by the caller. Runs on the user-interface thread.
    virtual SpeechMp3Job& PrepareJob(int nRepeat) = 0;
    // The export itself, on the worker thread.
    virtual ExportResult RunJob() = 0;
    // The message after an export that found nothing to speak.
    virtual std::string NothingToExportText() const = 0;

    // Stops a running export and waits for its worker; a subclass calls it first in its
    // destructor, before the job the worker reads is gone.
    void StopWorker();
    std::string Ini() const;
    void WriteCheckKey(int nID, const char* pszKey);
    const char* Section() const { return m_pszSection; }
    const std::string& Title() const { return m_strTitle; }
    CExportSpeech* Speech() const { return m_pSpeech; }

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnExportStatus(WPARAM wParam, LPARAM lParam);
    LRESULT OnExportDone(WPARAM wParam, LPARAM lParam);
    void OnStart();
    bool CheckVoices();
    int TakeRepeatCount();
    bool HasControl(int nID) const;
    void SetStatus(const std::string& strText);
    std::string FailureMessage(ExportResult result) const;

    std::string m_strTitle;
    const char* m_pszSection;
    std::string m_strWorkFolder;
    std::string m_strMp3Path;
    std::unique_ptr<CProgressCtrlPoster> m_pProgress;
    SpeechMp3Job* m_pJob = nullptr;
    std::thread m_worker;
    CExportSpeech* m_pSpeech = nullptr;
    // The worker's latest status text, handed over with WM_EXPORT_STATUS.
    mutable std::mutex m_statusMutex;
    std::string m_strPendingStatus;
};
