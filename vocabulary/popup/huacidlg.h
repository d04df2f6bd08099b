#pragma once

// The word pop-up: a small borderless window beside the mouse pointer that explains
// the English word the learner selected in a page, speaks it at once and offers the
// speech and new-word book buttons. One per process; the main window places it.

#include "common/lessons/wordinfo.h"
#include "platform/dialog.h"
#include "uikit/html/htmlctrl.h"

#include <QPointer>

#include <string>

class CHuaCiDlg : public Dialog {
    Q_OBJECT

public:
    explicit CHuaCiDlg(QWidget* pParent = nullptr);
    ~CHuaCiDlg() override;

    // Fills the pop-up for a selected text and speaks it. FALSE when it should not be
    // shown: Chinese text, or a word that neither the dictionary nor its base forms
    // know (that word is only spoken).
    BOOL ShowWord(const std::string& strText);

    CHtmlCtrl& Html() { return m_html; }
    const WordInfo& Entry() const { return m_entry; }

    QPointer<Window> m_pSender;  // the window that asked, or none

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    void FillPage();
    void SpeakWithEnglishVoice(const std::string& strText);
    void TellSender(int nAdded);

    WordInfo m_entry;
    CHtmlCtrl m_html;
    std::string m_strSourceText;
    bool m_bPageLoaded = false;
    bool m_bHasEntry = false;
};
