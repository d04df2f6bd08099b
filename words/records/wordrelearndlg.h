#pragma once

// CWordRelearnDlg: lists words the learner failed, left blank or may not know well; per
// word "重学" takes it back into learning and "已会" tells the owner window that the
// learner knows it (the re-examination then counts it as passed). "全部重学" relearns
// every word and closes; a click on a row speaks the word.

#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skindialog.h"
#include "words/mainpage/wordmodulecontext.h"

#include "common/lessons/knewwordrecord.h"

#include <string>

class CWordMainPage;

// The table of the words (numbered from 1) with their "重学" and "已会" buttons.
std::u16string BuildRelearnTable(const WordBriefMap& words, COLORREF crButton, COLORREF crPage);

class CWordRelearnDlg : public CSkinDialog {
    Q_OBJECT

public:
    enum { IDD = 2105 };

    explicit CWordRelearnDlg(const WordModuleContext& context, QWidget* pParent = nullptr);
    ~CWordRelearnDlg() override;

    // Filled by the opener: the words in its order, numbered from 1, and its word main
    // page (none: relearnt words are added to no list).
    WordBriefMap m_words;
    CWordMainPage* m_pWordMainPage = nullptr;

    CHtmlCtrl& Html() { return m_html; }
    bool IsPageLoaded() const { return m_bPageLoaded; }

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    void RelearnWordAt(int n);

    WordModuleContext m_context;
    CHtmlCtrl m_html;
    bool m_bPageLoaded = false;
};
