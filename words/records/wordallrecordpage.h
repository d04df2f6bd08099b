#pragma once

// CWordAllRecordPage: sub-page 2 of the word main page. A bar chart (the Stackora control
// in "WordAllRecord.html") of how many words became known on each of the last 31 days,
// today's bar last; a click on a day's bar re-examines that day's words. The page also
// opens the known-words dialog and passes "选择教材" on to the word main page.

#include "uikit/html/htmlctrl.h"
#include "uikit/navigation/propertypageex2.h"
#include "words/mainpage/wordmodulehooks.h"

#include <map>

class CWordMainPage;

inline constexpr int kRecordChartDays = 31;
// COLORREF of the bars: red 143, green 212, blue 0.
inline constexpr COLORREF kRecordBarColor = 54415;
// The chart's background: white.
inline constexpr COLORREF kRecordChartBkColor = 16777215;

class CWordAllRecordPage : public CPropertyPageEx2 {
    Q_OBJECT

public:
    enum { IDD = 2115 };

    explicit CWordAllRecordPage(QWidget* pParent = nullptr);
    ~CWordAllRecordPage() override;

    void WriteChartObject();
    void DrawChart();

    // Chart item (0 to 30) -> the words that became known on that day, numbered from 1.
    const std::map<int, WordBriefMap>& DayWords() const { return m_DayWords; }
    CHtmlCtrl& Html() { return m_html; }
    bool IsPageLoaded() const { return m_bPageLoaded; }

protected:
    BOOL OnInitDialog() override;

private:
    void DrawChartOnce();
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnChartClick(WPARAM wParam, LPARAM lParam);

    CHtmlCtrl m_html;
    CWordMainPage* m_pWordMainPage = nullptr;
    std::map<int, WordBriefMap> m_DayWords;
    bool m_bPageLoaded = false;  // the page's script answers only once it has loaded
    bool m_bDrawing = false;      // a drawing waits on the page's script calls
    bool m_bRedrawPending = false;  // asked to draw again meanwhile
};
