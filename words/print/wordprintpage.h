#pragma once

// CWordPrintPage: sub-page 12 of the word main page. Lists the current words with a
// print box on every row, with or without the known words, in random order on
// request, with the word, phonetic and explanation columns the learner chooses;
// prints the ticked rows through a hidden print view (the system's print dialog) and
// exports them as a CSV table.

#include "common/lessons/csvtable.h"
#include "common/lessons/wordinfo.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/navigation/propertypageex2.h"
#include "words/export/wordlisthtml.h"

#include <set>
#include <string>

class CWordMainPage;

// The print view: its printer is set up through the system's print dialog.
class CPrintViewCtrl : public CHtmlCtrl {
    Q_OBJECT

public:
    using CHtmlCtrl::CHtmlCtrl;

protected:
    BOOL ChoosePrinter(QPrinter& printer) override;
};

// The print table of the ticked rows (positions from 1 in `checked`), numbered from 1
// without gaps; row colours follow the positions in the whole list.
std::u16string BuildPrintHtml(const WordInfoMap& words, const std::set<int>& checked, const WordListColumns& columns,
                              const std::string& strPageColor);
// The ticked rows as a three-column table (word, phonetic, explanation); a hidden
// column stays as empty cells.
void FillPrintCsv(const WordInfoMap& words, const std::set<int>& checked, const WordListColumns& columns,
                  CCsvTable& table);

class CWordPrintPage : public CPropertyPageEx2 {
    Q_OBJECT

public:
    enum { IDD = 2093 };

    explicit CWordPrintPage(QWidget* pParent = nullptr);
    ~CWordPrintPage() override;

    CHtmlCtrl& ListView() { return m_listView; }
    CHtmlCtrl& PrintView() { return m_printView; }
    bool IsPageLoaded() const { return m_bListLoaded; }
    bool IsPrintViewLoaded() const { return m_bPrintLoaded; }
    const WordInfoMap& Words() const { return m_words; }

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinChanged(WPARAM wParam, LPARAM lParam);
    void ApplyPageStyle();
    void LoadWords();
    void WriteList();
    void PrintWords();
    void ExportWords();
    WordListColumns ReadColumns();
    std::set<int> CheckedRows();

    CHtmlCtrl m_listView;
    CPrintViewCtrl m_printView;
    CWordMainPage* m_pWordMainPage = nullptr;
    WordInfoMap m_words;
    bool m_bListLoaded = false;
    bool m_bPrintLoaded = false;
    bool m_bLoadPending = false;
};
