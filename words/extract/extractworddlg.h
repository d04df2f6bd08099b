#pragma once

// CExtractWordDlg: collects the English words and phrases of a subtitle, lyric or
// reading lesson file that the main dictionary knows, up to the chosen word level,
// and puts those not yet known into the new-word book. The work runs on a worker
// thread; the dialog shows the running count and a progress bar, and can stop it.
// The caller sets the source kind and path, then runs the dialog modally.

#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skindialog.h"
#include "words/extract/wordextractjob.h"

#include <memory>
#include <string>
#include <thread>

class CDictionaryIndex;
class CKnewWordStore;
class CNewWordStore;
class CProgressCtrlPoster;

// wParam 0; lParam 0 one more word collected, 1 finished, 2 stopped by the learner.
inline constexpr UINT WM_EXTRACT_FINISHED = WM_USER + 5082;

class CExtractWordDlg : public CSkinDialog {
    Q_OBJECT

public:
    enum { IDD = 165 };
    enum : int { ID_START = 104 };
    enum class State { Ready, Running, Finished, Stopped };

    explicit CExtractWordDlg(QWidget* pParent = nullptr);
    ~CExtractWordDlg() override;

    // Where the words are looked up and where they go; set before DoModal.
    void SetStores(const CDictionaryIndex* pMainDict, CNewWordStore* pNewWords, CKnewWordStore* pKnown);

    int m_nLyric = 1;             // 1: subtitle or lyric file; 0: reading lesson
    std::string m_strSourcePath;  // GBK

    State GetState() const { return m_state; }
    int GetCount() const { return m_nCount; }
    // Words the last finished run put into the new-word book.
    int GetAddedCount() const { return m_nAdded; }
    const ExtractLineMap& GetSourceLines() const { return m_lines; }
    CHtmlCtrl& Html() { return m_html; }
    bool IsPageLoaded() const { return m_bPageLoaded; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnCloseButton() override;
    void OnTimer(UINT nIDEvent) override;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnExtractFinished(WPARAM wParam, LPARAM lParam);
    // -1 when the source file cannot be read.
    int OnStart();
    void OnLevelChosen();
    void ShowCount();
    void StopWorker();

    CHtmlCtrl m_html;
    std::unique_ptr<CProgressCtrlPoster> m_pProgress;
    WordExtractJob m_job;
    std::thread m_worker;
    ExtractLineMap m_lines;
    State m_state = State::Ready;
    int m_nCount = 0;
    int m_nAdded = 0;
    bool m_bCountPending = false;
    bool m_bPageLoaded = false;

    const CDictionaryIndex* m_pMainDict = nullptr;
    CNewWordStore* m_pNewWords = nullptr;
    CKnewWordStore* m_pKnown = nullptr;
};
