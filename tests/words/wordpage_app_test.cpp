// Korvane started in a temporary application folder with a few known words: the word
// page opens from the tool bar, its review page from the navigation bar, and the review
// counts match the times the words became known.

#include "support/screenshot.h"
#include "shell/korvanedlg.h"

#include "shell/korvaneapp.h"
#include "support/tempfolder.h"
#include "uikit/skin/controlbase.h"
#include "uikit/navigation/outlookbarctrl.h"
#include "words/knewwordstore.h"
#include "words/mainpage/wordmainpage.h"
#include "words/review/wordreviewpage.h"
#include "words/wordpagetesting.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

std::tm HoursAgo(int nHours)
{
    std::tm now = CurrentLocalTime();
    now.tm_hour -= nHours;
    now.tm_isdst = -1;
    std::mktime(&now);
    return now;
}

class WordMainPageApp : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* pName : {"Skin", "Dicts"})
            fs::create_directory_symlink(fs::path(KORV_APP_DIR) / pName, m_folder.Path() / pName);
        m_pRuntimeDir = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", m_runtime.Path().string());
    }

    void TearDown() override
    {
        m_pWnd.reset();
        QCoreApplication::processEvents();
    }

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

    void ClickToolbarButton(int nID)
    {
        CControlBase* pButton = m_pWnd->FindControl(nID);
        ASSERT_NE(pButton, nullptr);
        const QPoint pt = pButton->m_rect.ToQRect().center();
        QTest::mouseMove(m_pWnd.get(), pt);
        QTest::mousePress(m_pWnd.get(), Qt::LeftButton, {}, pt);
        QTest::mouseRelease(m_pWnd.get(), Qt::LeftButton, {}, pt);
    }

    void ClickBarItem(COutlookBarCtrl& bar, int nFolder, int nItem)
    {
        const QPoint pt = bar.Items().at(nFolder).at(nItem).rect.ToQRect().center();
        QTest::mouseMove(&bar, pt);
        QTest::mousePress(&bar, Qt::LeftButton, {}, pt);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, pt);
    }

    void SaveScreen(const char* pName) { ::SaveScreen(*m_pWnd, pName); }

    TempFolder m_folder;
    TempFolder m_runtime;
    std::unique_ptr<ScopedEnv> m_pRuntimeDir;
    std::unique_ptr<CKorvaneDlg> m_pWnd;
};

TEST_F(WordMainPageApp, ReviewCountsThroughTheToolBar)
{
    SeedKnownWords();
    CKorvaneApp& app = theApp();
    app.InitPaths(m_folder.Gbk());
    app.CreateDataFolders();
    app.LoadSkinSettings();
    m_pWnd = std::make_unique<CKorvaneDlg>();
    ASSERT_TRUE(m_pWnd->Create());
    m_pWnd->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWnd.get()));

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
    ASSERT_TRUE(WaitFor([&] { return pReview->IsPageLoaded(); }));
    ASSERT_TRUE(WaitFor([&] {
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
