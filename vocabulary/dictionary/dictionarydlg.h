#pragma once

// The dictionary window "单词查询": a search box on top, the word list on the left and
// the selected word's entry on the right, with speech buttons and the new-word book
// button. The main window makes it once, hidden, and shows it for a search; closing
// only hides it.

#include "common/wrappers/lexidrumwrapctrl.h"
#include "common/lessons/wordinfo.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/controls/ownerdrawbutton.h"
#include "uikit/skin/skindialog.h"

#include <QFont>

#include <string>

class QLineEdit;

class CDictionaryDlg : public CSkinDialog {
    Q_OBJECT

public:
    explicit CDictionaryDlg(QWidget* pParent = nullptr);
    ~CDictionaryDlg() override;

    // Selects the English voice, puts the word into the search box and searches it.
    void SearchWord(const std::string& strWord);
    std::string GetSearchWord() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    CHtmlCtrl& Html() { return m_html; }
    const WordInfo* GetCurrentRecord() const { return m_pCurRecord; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnCloseButton() override;
    void showEvent(QShowEvent* pEvent) override;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnWordListNotify(WPARAM wParam, LPARAM lParam);
    void Search(const std::string& strText);
    void ShowEnglishEntry(const WordInfo& record);
    void ShowChineseEntry(const WordInfo& record);
    void ShowNewWordButton(bool bInBook);
    void TellMainWindowClosing();
    QLineEdit* SearchEdit() const;

    CButtonST m_btnSearch;
    CLexidrumWrapCtrl m_wordList;
    CHtmlCtrl m_html;
    QFont m_editFont;
    // The word list's selected record, which the list owns; none before its first
    // notice.
    const WordInfo* m_pCurRecord = nullptr;
    // Without a word list the window shows the main dictionary's entry of the search
    // text itself, from this copy.
    WordInfo m_ownRecord;
    bool m_bPlaced = false;  // centred on the main window at the first opening
    // A search has been put into the box (by the main window's dictionary button),
    // which the page's load command then leaves standing.
    bool m_bSearchAsked = false;
};
