// Korvane started in a temporary application folder with a few known words: the word
// page opens from the tool bar, its review page from the navigation bar, and the review
// counts match the times the words became known.

#include "support/korvanewindow.h"

#include "controls/stackora/stackoractrl.h"
#include "platform/strutil.h"
#include "words/knewword/knewworddlg.h"
#include "words/knewwordstore.h"
#include "words/records/wordallrecordpage.h"
#include "words/wordrecordstore.h"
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

namespace {

std::tm DaysAgo(int nDays)
{
    std::tm day = CurrentLocalTime();
    day.tm_mday -= nDays;
    day.tm_hour = 10;
    day.tm_isdst = -1;
    std::mktime(&day);
    return day;
}

// Learnt and tested on several days of the last month; what became known there was
// reviewed in time, so nothing is due.
class AllRecordsApp : public KorvaneWindowTest {
protected:
    void SetUp() override
    {
        KorvaneWindowTest::SetUp();
        LinkBuiltFolders({"OCX"});
    }

    void Seed()
    {
        CKnewWordStore known;
        known.SetRootFolder(m_folder.Gbk());
        CWordRecordStore records;
        records.SetRootFolder(m_folder.Gbk());
        for (const auto& [nDays, nKnown] : m_days) {
            const std::tm day = DaysAgo(nDays);
            known.SetClock([day] { return day; });
            records.SetClock([day] { return day; });
            for (int i = 0; i < nKnown + 2; ++i) {
                const std::string word = "w" + std::to_string(nDays) + "x" + std::to_string(i);
                records.SetLearnResult(word, 0, "P", 3);
                records.SetTestResult(word, 10, i < nKnown ? "P" : "E");
                if (i < nKnown) {
                    known.AddWord(word, "", "n. 词", "");
                    // Reviewed at the 8-hour stage just now: not due again for a day.
                    known.SetReviewResult(word, 0, "P", FormatStoreTime(CurrentLocalTime(), "%Y-%m-%d %H:%M:%S"));
                }
            }
        }
    }

    // Days ago -> words that became known that day (two more were learnt and failed).
    const std::map<int, int> m_days = {{0, 0}, {2, 3}, {9, 1}, {17, 4}, {25, 2}, {30, 5}};
};

TEST_F(AllRecordsApp, LearningShowsInTheRecordsAndNoReviewDotWithoutDueWords)
{
    Seed();
    PrepareApp(true);
    ShowMainWindow(QSize(1000, 680));
    ClickToolbarButton(81);
    auto* pWordPage = dynamic_cast<CWordMainPage*>(m_pWnd->GetPage(1));
    ASSERT_NE(pWordPage, nullptr);
    // Nothing is due: the review item carries no dot from the start.
    EXPECT_EQ(pWordPage->GetBar()->Items().at(0).at(1).strBadge, "");

    ClickBarItem(*pWordPage->GetBar(), 0, 2);
    auto* pRecords = dynamic_cast<CWordAllRecordPage*>(pWordPage->GetCurSubPage());
    ASSERT_NE(pRecords, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return pRecords->IsPageLoaded(); }));
    // The chart shows every one of its 31 days with that day's count: drawn as a chart
    // given all of them draws it, and shown in the page as it stands.
    QWidget* pChart = nullptr;
    ASSERT_TRUE(WaitUntil([&] { return (pChart = pRecords->Html().GetControlWindow("Stackora")) != nullptr; }))
        << "the chart control is installed";
    CStackoraCtrl reference;
    reference.resize(pChart->size());
    reference.SetGraphType(1);
    reference.SetBkColor(kRecordChartBkColor);
    for (int i = 0; i < 31; ++i) {
        const auto it = m_days.find(30 - i);
        reference.SetItemTitle(i, FormatStoreTime(DaysAgo(30 - i), "%d"));
        reference.SetSubItemInfo(i, 0, "", kRecordBarColor, it == m_days.end() ? 0 : it->second);
    }
    QImage expected(pChart->size(), QImage::Format_ARGB32_Premultiplied);
    reference.render(&expected);
    std::string strShown;
    const bool bShown = WaitUntil([&] {
        QImage drawn(pChart->size(), QImage::Format_ARGB32_Premultiplied);
        pChart->render(&drawn);
        Variant src;
        pRecords->Html().ExecFunc("eval", {"document.getElementById('Stackora').src"}, &src);
        const std::string text = src.ToString();
        const std::string prefix = "data:image/png;base64,";
        if (drawn != expected || text.compare(0, prefix.size(), prefix) != 0)
            return false;
        const QImage shown =
            QImage::fromData(QByteArray::fromBase64(QByteArray::fromStdString(text.substr(prefix.size()))), "PNG");
        return shown.convertToFormat(expected.format()) == expected;
    });
    if (!bShown) {
        QImage drawn(pChart->size(), QImage::Format_ARGB32_Premultiplied);
        pChart->render(&drawn);
        drawn.save(QStringLiteral(KORV_BUILD_DIR "/screens/all-records-chart-drawn.png"));
        expected.save(QStringLiteral(KORV_BUILD_DIR "/screens/all-records-chart-expected.png"));
    }
    EXPECT_TRUE(bShown);
    SaveScreen("all-records-chart.png");

    // The day list shows the days of learning, also those without a word known.
    CKnewWordDlg dlg(pWordPage, m_pWnd.get());
    dlg.Create(m_pWnd.get());
    dlg.show();
    ASSERT_TRUE(WaitUntil([&] { return dlg.IsPageLoaded() && dlg.GetMode() == 0; }));
    auto cell = [&](int nRow, const char* pClass) {
        Variant value;
        dlg.Html().ExecFunc("eval",
                            {str::Format("document.querySelector('#tb_Data tr:nth-child(%d) .%s').textContent", nRow, pClass)},
                            &value);
        return value.ToString();
    };
    int nRow = 2;
    for (auto it = m_days.begin(); it != m_days.end(); ++it, ++nRow) {
        SCOPED_TRACE(it->first);
        EXPECT_EQ(cell(nRow, "td_date"), FormatStoreTime(DaysAgo(it->first), "%Y-%m-%d"));
        EXPECT_EQ(cell(nRow, "td_learned"), std::to_string(it->second + 2));
        EXPECT_EQ(cell(nRow, "td_count"), std::to_string(it->second));
    }
    EXPECT_EQ(dlg.GetDlgItemText(CKnewWordDlg::IDC_COUNT_LINE), "所有已掌握的单词数量: 15");
    ::SaveScreen(dlg, "all-records.png");
    dlg.EndDialog(IDOK);
}

}  // namespace
