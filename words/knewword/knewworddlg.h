#pragma once

// CKnewWordDlg: the modal dialog "已掌握的单词". Lists either how many words became known
// on each day, newest first, with a link that re-examines that day's words, or every
// known word with its pronunciation and explanation, where a click speaks the word and
// two links put it back into learning or show its learning record. The list can be
// printed and exported as a table file. Opened by the word module's pages:
//     CKnewWordDlg dlg(pWordMainPage);
//     dlg.DoModal();

#include "common/lessons/knewwordrecord.h"
#include "uikit/controls/ownerdrawbutton.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skindialog.h"
#include "words/wordrecordstore.h"

#include <string>

class CWordMainPage;

class CKnewWordDlg : public CSkinDialog {
    Q_OBJECT

public:
    enum { IDD = 2088 };
    enum : int {
        IDC_PRINT = 2120,
        IDC_EXPORT = 1116,
        IDC_WORD_LIST = 2172,
        IDC_DAY_LIST = 2173,
        IDC_COUNT_LINE = 2196,
    };

    // The stores, the speech control and the re-examination come from the word main
    // page; without one the lists are empty.
    explicit CKnewWordDlg(CWordMainPage* pWordMainPage, QWidget* pParent = nullptr);
    ~CKnewWordDlg() override;

    void ShowDayList();
    void ShowWordList();
    void PrintWords();
    void ExportRecords();

    CHtmlCtrl& Html() { return m_html; }
    int GetMode() const { return m_nMode; }
    const KnewWordRecordMap& Words() const { return m_words; }
    bool IsPageLoaded() const { return m_bPageLoaded; }

protected:
    BOOL OnInitDialog() override;
    // The dialogs this one opens; tests look at what they get.
    virtual void RunReExamine(const KnewWordNumberMap& words);
    virtual void RunTimeRecord(const ResultHistoryMap& history);

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    void OnRadioWordList();
    void OnRadioDayList();
    void Relearn(const std::string& strWord);
    void ShowCount(int nCount);

    CHtmlCtrl m_html;
    DateCountMap m_dateCounts;
    DateCountMap m_learnedCounts;  // words learnt or tested per day
    KnewWordRecordMap m_words;
    CButtonST m_btnPrint;
    CButtonST m_btnExport;
    int m_nMode = -1;
    CWordMainPage* m_pWordMainPage;
    bool m_bPageLoaded = false;
};
