#pragma once

// CWordReviewPage: sub-page 1 of the word main page. Counts per review stage the known
// words that are due and those done, draws both as the bars of the Stackora chart in
// "WordReview.html", sets the review badge, and opens the re-examination for the words
// of a clicked bar, for every due word, or for the words that had errors.

#include "uikit/html/htmlctrl.h"
#include "uikit/navigation/propertypageex2.h"
#include "words/mainpage/wordmodulehooks.h"
#include "words/review/reviewschedule.h"

#include <string>

class CWordMainPage;

class CWordReviewPage : public CPropertyPageEx2 {
    Q_OBJECT

public:
    enum { IDD = 2106 };

    explicit CWordReviewPage(QWidget* pParent = nullptr);
    ~CWordReviewPage() override;

    void ClassifyReviewWords();
    WordBriefMap CountReviewBucket(int nBucket, int nStageValue, int nKind) const
    {
        return m_schedule.CountReviewBucket(nBucket, nStageValue, nKind);
    }
    void DrawReviewChart(int bReclassify);
    void WriteChartObject();
    void OpenReExamineDlg(const WordBriefMap& words);
    void ReviewErrorWords();
    void AddBucketToReExamList(WordBriefMap& list, int nStageValue, const WordBriefMap& records);
    void SetChartSubItem(int nItem, int nSubItem, const std::string& strTitle, COLORREF crColor, int nValue);

    const CReviewSchedule& Schedule() const { return m_schedule; }
    const ReExamStageMap& StageMap() const { return m_ReExamStageMap; }
    CHtmlCtrl& Html() { return m_html; }
    // TRUE once the page has loaded and answers script calls.
    bool IsPageLoaded() const { return m_bPageLoaded; }

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageActivate(WPARAM wParam, LPARAM lParam);
    void FillPage();
    LRESULT OnSkinChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnChartClick(WPARAM wParam, LPARAM lParam);
    void ApplySkinColors();

    CHtmlCtrl m_html;
    CWordMainPage* m_pWordMainPage = nullptr;
    CReviewSchedule m_schedule;
    ReExamStageMap m_ReExamStageMap;
    bool m_bPageLoaded = false;  // the page's script answers only once it has loaded
};
