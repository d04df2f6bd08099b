#pragma once

// "添加生词": the learner types a word for the new-word book and the dialog fills in
// its phonetic and explanation from the main dictionary while it is typed; in modify
// mode ("修改生词") only the explanation of a word already in the book is edited. The
// caller reads the members after OK; the dialog itself writes nothing to the book.

#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skindialog.h"

#include <string>

class CAddNewWordDlg : public CSkinDialog {
    Q_OBJECT

public:
    explicit CAddNewWordDlg(QWidget* pParent = nullptr);
    ~CAddNewWordDlg() override;

    std::string m_strWord;      // in: the word to modify (empty: a new word); out: the word box
    std::string m_strPhonetic;  // out: the phonetic of the last look-up that found the word
    std::string m_strExplain;   // in: the word's explanation; out: the explanation box

    CHtmlCtrl& Html() { return m_html; }

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    void LookupTypedWord();
    void ShowPhonetic();

    CHtmlCtrl m_html;
};
