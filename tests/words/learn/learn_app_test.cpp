// Korvane started in a temporary application folder on the default book's first lesson,
// its first five words chosen as the book chooser chooses them: the words are learnt on
// the first learning page and on the explanation page by clicks in the pages, and the
// learning records and the learning status page then show them learnt.

#include "support/korvanewindow.h"

#include "common/lessons/wordlesson.h"
#include "platform/profile.h"
#include "shell/korvaneapp.h"
#include "support/tempfolder.h"
#include "uikit/navigation/outlookbarctrl.h"
#include "uikit/skin/controlbase.h"
#include "words/learn/explainlearnpage.h"
#include "words/learn/firstlearnpage.h"
#include "words/learn/learntesting.h"
#include "words/learnstatus/learnstatuspage.h"
#include "words/mainpage/wordmainpage.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <filesystem>


namespace {

constexpr int kLearnWordCount = 5;

class LearnStatusApp : public KorvaneWindowTest {
protected:
    void SetUp() override
    {
        KorvaneWindowTest::SetUp();
        LinkBuiltFolders({"Word", "OCX"});
    }

    // The first words of the default book's first lesson, written as the chooser writes
    // its choice: the book and lesson into the settings, the words as the learning list.
    WordInfoMap ChooseFirstWords(CKorvaneApp& app)
    {
        const std::string ini = app.m_strIniPath;
        WritePrivateProfileString("Word", "Type", "分级词汇", ini);
        WritePrivateProfileString("Word", "Book", "入门词汇", ini);
        WritePrivateProfileString("Word", "Lesson", "第1课", ini);
        WritePrivateProfileString("Word", "Part", "0", ini);
        WritePrivateProfileString("Word", "DayLearnCount", std::to_string(kLearnWordCount), ini);
        CWordLesson lesson;
        WordInfoMap lessonWords;
        EXPECT_TRUE(lesson.Open("分级词汇", "入门词汇"));
        lesson.LoadLessonWords("第1课", lessonWords, true);
        WordInfoMap chosen;
        for (const auto& [key, info] : lessonWords)
            if (static_cast<int>(chosen.size()) < kLearnWordCount)
                chosen.emplace(key, info);
        EXPECT_EQ(static_cast<int>(chosen.size()), kLearnWordCount);
        app.SaveCurLearnWords(chosen);
        return chosen;
    }

    // A mouse click at the middle of a page element, as the learner makes it.
    static void ClickInPage(CHtmlCtrl& html, const std::string& strId)
    {
        const std::string pos = Eval(html, "(function(){var r=document.getElementById('" + strId +
                                               "').getBoundingClientRect();return Math.round(r.left+r.width/2)+','+"
                                               "Math.round(r.top+r.height/2);})()");
        const std::size_t comma = pos.find(',');
        ASSERT_NE(comma, std::string::npos) << strId << ": " << pos;
        const QPoint pt(std::stoi(pos.substr(0, comma)), std::stoi(pos.substr(comma + 1)));
        QWidget* pTarget = html.GetBrowserView()->focusProxy();
        ASSERT_NE(pTarget, nullptr);
        const QPointF global = pTarget->mapToGlobal(QPointF(pt));
        QMouseEvent move(QEvent::MouseMove, QPointF(pt), global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(pTarget, &move);
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(pt), global, Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(pTarget, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(pt), global, Qt::LeftButton, Qt::NoButton,
                            Qt::NoModifier);
        QApplication::sendEvent(pTarget, &release);
    }

    static std::string Slices(CLearnStatusPage& page, const char* pChart)
    {
        return Eval(page.Html(), std::string("(g_slices['") + pChart + "']||[]).map(function(s){return s.value;}).join('/')");
    }

    // No message box may appear; one would wait for a learner who is not there.
    std::vector<std::string> m_boxes;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& request) {
        m_boxes.push_back(request.strText);
        return IDCANCEL;
    }};
};

TEST_F(LearnStatusApp, FirstFiveWordsLearntOnBothPages)
{
    CKorvaneApp& app = PrepareApp(true);
    const WordInfoMap chosen = ChooseFirstWords(app);
    ShowMainWindow(QSize(1100, 720));

    ClickToolbarButton(81);
    auto* pWordPage = dynamic_cast<CWordMainPage*>(m_pWnd->GetPage(1));
    ASSERT_NE(pWordPage, nullptr);
    auto* pStatus = dynamic_cast<CLearnStatusPage*>(pWordPage->GetSubPage(0));
    ASSERT_NE(pStatus, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return pStatus->IsPageLoaded(); }));
    ASSERT_TRUE(WaitUntil([&] { return ElementText(pStatus->Html(), "WordCount") == "5"; }));
    EXPECT_EQ(Slices(*pStatus, "FirstLearnChart"), "0/15");

    // First learning: "记得" and "正确" for each word until every word has had three.
    ClickBarItem(*pWordPage->GetBar(), 1, 0);
    auto* pFirst = dynamic_cast<CFirstLearnPage*>(pWordPage->GetCurSubPage());
    ASSERT_NE(pFirst, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return pFirst->IsPageLoaded() && !pFirst->StepWords().empty(); }));
    ASSERT_TRUE(WaitUntil([&] { return !ElementText(pFirst->Html(), "Word").empty(); }));
    int nRounds = 0;
    while (!pFirst->StepWords().empty() && nRounds < 20) {
        // The question is on screen before the learner answers it.
        ASSERT_TRUE(WaitUntil([&] { return ElementText(pFirst->Html(), "Button1").find("记得") != std::string::npos; }));
        ClickInPage(pFirst->Html(), "Button1");
        ASSERT_TRUE(WaitUntil([&] { return pFirst->IsAnswerState() != FALSE; }, 60000));
        if (nRounds == 0) {
            ASSERT_TRUE(WaitUntil([&] { return ElementText(pFirst->Html(), "Info") == "您记得正确吗？"; }));
            SaveScreen("first-learn.png");
        }
        ClickInPage(pFirst->Html(), "Button1");
        ASSERT_TRUE(WaitUntil([&] { return pFirst->IsAnswerState() == FALSE; }, 60000));
        ++nRounds;
    }
    EXPECT_EQ(nRounds, 15);

    // Explanation learning: the right meaning, three times for each word.
    ClickBarItem(*pWordPage->GetBar(), 1, 1);
    auto* pExplain = dynamic_cast<CExplainLearnPage*>(pWordPage->GetCurSubPage());
    ASSERT_NE(pExplain, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return pExplain->IsPageLoaded() && pExplain->RightSlot() >= 0; }));
    nRounds = 0;
    while (!pExplain->StepWords().empty() && nRounds < 20) {
        const std::string strWord = pExplain->CurrentWord().strWord;
        auto passes = [&] {
            WordResultRecord record;
            app.m_wordRecordStore.GetWordResults(strWord, record);
            return record.GetCounter(1).R;
        };
        const int nBefore = passes();
        if (nRounds == 0)
            SaveScreen("explain-learn.png");
        ClickInPage(pExplain->Html(), "Answer" + std::to_string(pExplain->RightSlot()));
        ASSERT_TRUE(WaitUntil([&] { return passes() == nBefore + 1; }));
        ++nRounds;
    }
    EXPECT_EQ(nRounds, 15);
    ASSERT_TRUE(WaitUntil([&] { return ElementText(pExplain->Html(), "Word") == "本课程的词义强化已经完成!"; }));

    // The records and the learning status.
    for (const auto& [key, info] : chosen) {
        SCOPED_TRACE(info.strWord);
        WordResultRecord record;
        ASSERT_TRUE(app.m_wordRecordStore.GetWordResults(info.strWord, record));
        EXPECT_EQ(record.GetCounter(0).R, 3);
        EXPECT_EQ(record.GetCounter(1).R, 3);
    }
    ClickBarItem(*pWordPage->GetBar(), 0, 0);
    ASSERT_EQ(pWordPage->GetCurSubPage(), pStatus);
    ASSERT_TRUE(WaitUntil([&] { return Slices(*pStatus, "FirstLearnChart") == "15/0"; }));
    EXPECT_EQ(Slices(*pStatus, "ExplainLearnChart"), "15/0");
    EXPECT_EQ(Slices(*pStatus, "SpellLearnChart"), "0/15");
    EXPECT_EQ(ElementText(pStatus->Html(), "ErrorCount"), "0");
    ASSERT_TRUE(WaitUntil([&] { return pStatus->Html().GetControl("FillTestChart") != nullptr; }));
    SaveScreen("learn-status.png");
    EXPECT_TRUE(m_boxes.empty()) << m_boxes.front();
}

}  // namespace
