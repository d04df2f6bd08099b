// Korvane started in a temporary application folder with a few known words: the word
// page opens from the tool bar, its review page from the navigation bar, and the review
// counts match the times the words became known.

#include "support/korvanewindow.h"

#include "words/knewwordstore.h"
#include "words/mainpage/wordmainpage.h"
#include "words/review/wordreviewpage.h"
#include "words/wordpagetesting.h"

#include <QTest>

#include <gtest/gtest.h>

namespace {

std::tm HoursAgo(int nHours)
{
    std::tm now = CurrentLocalTime();
    now.tm_hour -= nHours;
    now.tm_isdst = -1;
    std::mktime(&now);
    return now;
}

class WordMainPageApp : public KorvaneWindowTest {
protected:
    // Known 1 hour, 9 hours, 2 days and 40 days ago.
    void SeedKnownWords()
    {
        CKnewWordStore store;
        store.SetRootFolder(m_folder.Gbk());
        const std::pair<const char*, int> words[] = {{"apple", 1}, {"bread", 9}, {"cheese", 48}, {"dates", 960}};
        for (const auto& [pWord, nHours] : words) {
            const std::tm time = HoursAgo(nHours);
            store.SetClock([time] { return time; });
            store.AddWord(pWord, "", "n. 词", "");
        }
    }
};

TEST_F(WordMainPageApp, ReviewCountsThroughTheToolBar)
{
    SeedKnownWords();
    PrepareApp();
    ShowMainWindow();

    ClickToolbarButton(81);
    auto* pWordPage = dynamic_cast<CWordMainPage*>(m_pWnd->GetPage(1));
    ASSERT_NE(pWordPage, nullptr);
    ASSERT_EQ(m_pWnd->GetCurPageIndex(), 1);
    EXPECT_TRUE(pWordPage->isVisible());
    EXPECT_EQ(pWordPage->GetCurIndex(), 0);
    SaveScreen("word-page.png");

    ClickBarItem(*pWordPage->GetBar(), 0, 1);
    ASSERT_EQ(pWordPage->GetCurIndex(), 1);
    auto* pReview = dynamic_cast<CWordReviewPage*>(pWordPage->GetCurSubPage());
    ASSERT_NE(pReview, nullptr);
    // Once loaded, the page shows the chart control, or its own bars where the control
    // is not installed.
    ASSERT_TRUE(WaitUntil([&] { return pReview->IsPageLoaded(); }));
    ASSERT_TRUE(WaitUntil([&] {
        Variant html;
        pReview->Html().ExecFunc("eval", {"document.getElementById('ChartOcx').innerHTML"}, &html);
        const std::string text = html.ToString();
        return text.find("FallbackChart") != std::string::npos || text.find("data-korv-control") != std::string::npos;
    }));
    // 1 hour: not yet due; 9 hours, 2 days, 40 days: due at the 8-hour review.
    const int due[kReviewStageCount] = {3, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i = 0; i < kReviewStageCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pReview->Schedule().GetDueCount(i), due[i]);
        EXPECT_EQ(pReview->Schedule().GetDoneCount(i), 0);
    }
    EXPECT_EQ(pWordPage->GetBar()->Items().at(0).at(1).strBadge, "you.png");
    SaveScreen("review.png");
}

}  // namespace
