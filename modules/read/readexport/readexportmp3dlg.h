#pragma once

// CReadExportMp3Dlg: turns the sentences of the read-aloud dialog into one MP3 file
// with its lyric file. "开始" asks for the file and starts the export on a worker
// thread; the dialog shows the status line and the progress bar and ends with OK once
// the export has succeeded. Closing it while the export runs stops the export, which
// removes what it made; the worker never outlives the dialog.

#include "common/text/texthelpers.h"
#include "modules/read/readexport/readexportjob.h"
#include "uikit/skin/skindialog.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>

class CExportSpeech;
class CProgressCtrlPoster;

class CReadExportMp3Dlg : public CSkinDialog {
    Q_OBJECT

public:
    enum { IDD = 2097 };
    enum : int { ID_START = 104 };

    CReadExportMp3Dlg(const StringMap& sentences, const std::string& strName, QWidget* pParent);
    ~CReadExportMp3Dlg() override;

    // What the export speaks with, and its English voice (0 male, 1 female).
    void SetSpeech(CExportSpeech* pSpeech, int nVoice)
    {
        m_pSpeech = pSpeech;
        m_nVoice = nVoice;
    }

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
    void SetStatus(const std::string& strText);
    void StopWorker();

    std::string m_strName;
    std::string m_strWorkFolder;
    StringMap m_sentences;
    CExportSpeech* m_pSpeech = nullptr;
    int m_nVoice = 0;
    std::unique_ptr<CProgressCtrlPoster> m_pProgress;
    ReadExportJob m_job;
    std::thread m_worker;
    // The worker's latest status text, handed over with the status message.
    mutable std::mutex m_statusMutex;
    std::string m_strPendingStatus;
};
