#pragma once

// CShowKnewWordDlg: the known words handed over by the opener as a table; a click on a
// row speaks the word, its "重学" button takes the word back into learning. Relearnt
// words stay listed until the dialog is opened again.

#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skindialog.h"
#include "words/mainpage/wordmodulecontext.h"

#include <string>

// The table of the words in key order; crTitle heads it and highlights a row, every
// even row takes crButton.
std::u16string BuildKnewWordTable(const WordInfoMap& words, COLORREF crTitle, COLORREF crButton);

class CShowKnewWordDlg : public CSkinDialog {
    Q_OBJECT

public:
    enum { IDD = 196 };

    explicit CShowKnewWordDlg(const WordModuleContext& context, QWidget* pParent = nullptr);
    ~CShowKnewWordDlg() override;

    // Filled by the opener.
    WordInfoMap m_words;

    CHtmlCtrl& Html() { return m_html; }
    bool IsPageLoaded() const { return m_bPageLoaded; }

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);

    WordModuleContext m_context;
    CHtmlCtrl m_html;
    bool m_bPageLoaded = false;
};
