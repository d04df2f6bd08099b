#pragma once

// CLearnStatusPage: sub-page 0 of the word main page, the first page a learner sees in
// the word module. For the current lesson it counts the words, the known words, the
// words with errors and the possibly unfamiliar ones, and draws eight pie charts (one
// per learn type and per test type) of what is learnt and what is not. Its buttons lead
// to the learning and test pages, the record dialogs, the relearning of words with
// errors and the two settings dialogs.

#include "common/lessons/wordinfo.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/navigation/propertypageex2.h"
#include "words/steps/wordsteps.h"

#include <string>

class CWordMainPage;

class CLearnStatusPage : public CPropertyPageEx2 {
    Q_OBJECT

public:
    enum { IDD = 2100 };

    explicit CLearnStatusPage(QWidget* pParent = nullptr);
    ~CLearnStatusPage() override;

    void RefreshStatus();
    void WriteCharts();
    void DrawLearnChart(std::vector<CHtmlCtrl::FuncCall>& calls, int nType, int nNeeded);
    void DrawTestChart(std::vector<CHtmlCtrl::FuncCall>& calls, int nType);
    void AddChartItems(std::vector<CHtmlCtrl::FuncCall>& calls, int nType, int nLearnt, int nRest);
    void RelearnErrorWords();

    CHtmlCtrl& Html() { return m_html; }
    // TRUE once the page has loaded and answers script calls.
    bool IsPageLoaded() const { return m_bPageLoaded; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    void ShowWordList(const char* pszCountId, const char* pszEmptyText, const WordInfoMap& words);
    bool IsKnown(const std::string& strWord) const;
    std::string LearnTimesIniPath() const;

    WordInfoMap m_WordList;
    WordInfoMap m_KnewWords;
    WordInfoMap m_ErrorWords;
    WordInfoMap m_UnknewWords;
    CWordMainPage* m_pWordMainPage = nullptr;
    WordRoundsMap m_Results;
    CHtmlCtrl m_html;
    bool m_bPageLoaded = false;  // the page's script answers only once it has loaded
};
