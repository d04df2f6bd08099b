#pragma once

// CWordDetailRecordDlg: every current word of the word main page with its learning
// record: per learning step and test its passes in a row and its errors, and whether
// it is known. Per word "重学" takes it back into learning and "已会" marks it known;
// "全部重学" relearns every current word and closes; a click on a row speaks the word.

#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skindialog.h"
#include "words/steps/wordsteps.h"

#include <functional>
#include <string>

class CWordMainPage;

// The table of the words (numbered from 1) with their record cells; isKnown tells
// whether a word is in the known words.
std::u16string BuildDetailRecordTable(const WordInfoMap& words, const WordRoundsMap& rounds,
                                      const std::function<bool(const std::string&)>& isKnown, COLORREF crButton,
                                      COLORREF crPage);

class CWordDetailRecordDlg : public CSkinDialog {
    Q_OBJECT

public:
    enum { IDD = 186 };

    explicit CWordDetailRecordDlg(QWidget* pParent = nullptr);
    ~CWordDetailRecordDlg() override;

    // Set by the opener; without it the table is empty.
    CWordMainPage* m_pWordMainPage = nullptr;

    const WordInfoMap& Words() const { return m_words; }
    CHtmlCtrl& Html() { return m_html; }
    bool IsPageLoaded() const { return m_bPageLoaded; }

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    void WriteTable();
    const WordInfo* WordAt(int n) const;

    CHtmlCtrl m_html;
    WordInfoMap m_words;
    bool m_bPageLoaded = false;
};
