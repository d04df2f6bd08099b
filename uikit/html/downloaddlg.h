#pragma once

// CDownloadDlg: the ready-made download status dialog. One line of status text in
// an HTML page and a progress bar while the queued downloads run; it closes itself
// with OK when the queue is done.

#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skindialog.h"

class CDownloadDlg : public CSkinDialog {
    Q_OBJECT
public:
    explicit CDownloadDlg(QWidget* pParent = nullptr);
    ~CDownloadDlg() override;

    // How the last download of the queue ended; it stays after the dialog has closed.
    // The dialog tells the learner nothing of a failure: its owner does, from this.
    const DownloadOutcome& GetLastOutcome() const { return m_threadParam.outcome; }

protected:
    BOOL OnInitDialog() override;
    void OnDownloadFinished() override;

    CHtmlCtrl m_html;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
};
