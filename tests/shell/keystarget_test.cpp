// Where the learner's keys land, typed and clicked through the X server into the real
// main window: the dictionary window opened from the tool bar takes a word typed at
// once, key for key; a word page whose buttons name keys answers those keys as soon
// as it opens, without a click into it first. Run once on a bare display and once
// under openbox (wm_main.cpp).

#include "x11driver.h"

#include "common/lessons/wordlesson.h"
#include "platform/profile.h"
#include "resources/korvane/korvanedialogs.h"
#include "shell/korvaneapp.h"
#include "shell/korvanedlg.h"
#include "support/korvanewindow.h"
#include "support/tempfolder.h"
#include "support/wait.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/navigation/outlookbarctrl.h"
#include "uikit/skin/controlbase.h"
#include "vocabulary/dictionary/dictionarydlg.h"
#include "words/learn/firstlearnpage.h"
#include "words/mainpage/wordmainpage.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kF8 = 0xffc5, kF9 = 0xffc6;

class KeysTargetTest : public KorvaneWindowTest {
protected:
    void SetUp() override
    {
        KorvaneWindowTest::SetUp();
        ASSERT_TRUE(m_x11.IsOpen());
        LinkBuiltFolders({"Word", "OCX"});
        std::ofstream(m_folder.Path() / "Korvane.ini", std::ios::binary) << "";
        PrepareApp(true);
    }

    void Start()
    {
        m_pWnd = std::make_unique<CKorvaneDlg>();
        ASSERT_TRUE(m_pWnd->Create());
        ShowAsTheProgramRunsIt(*m_pWnd);
    }

    // A click through the X server, as the learner's hand makes it.
    void ClickToolbarButton(int nID)
    {
        m_x11.Click(m_pWnd.get(), m_pWnd->FindControl(nID)->m_rect.ToQRect().center());
    }

    X11Driver m_x11;
};

std::string BoxText(CDictionaryDlg* pDlg)
{
    return pDlg ? pDlg->GetSearchWord() : std::string();
}

// The text of a page element, as the page shows it; empty when there is none.
std::string ElementText(CHtmlCtrl& html, const std::string& strId)
{
    std::string strText;
    html.GetElementText(strId, strText);
    return strText;
}

}  // namespace

TEST_F(KeysTargetTest, DictionaryOpenedFromTheToolBarHoldsExactlyTheTypedWord)
{
    Start();
    // The first opening after the start, from the tool bar with its search box empty.
    ASSERT_TRUE(WaitUntil([&] { return m_pWnd->GetDictionaryDlg() != nullptr; }));
    CDictionaryDlg* pDlg = m_pWnd->GetDictionaryDlg();
    ASSERT_FALSE(pDlg->isVisible());
    ClickToolbarButton(CKorvDialog::ID_DICTIONARY);
    ASSERT_TRUE(WaitUntil([&] { return pDlg->isVisible() && QApplication::activeWindow() == pDlg; }));
    // The learner reads the window before typing: its page has loaded and shows the
    // first entry.
    ASSERT_TRUE(WaitUntil([&] { return !ElementText(pDlg->Html(), "Word").empty(); }));
    EXPECT_EQ(BoxText(pDlg), "") << "the tool bar's empty search";

    // Typed where the keyboard is, each key once the one before has shown in the box.
    const std::string strWord = "apple";
    for (std::size_t i = 0; i < strWord.size(); ++i) {
        const std::size_t nBefore = BoxText(pDlg).size();
        m_x11.TypeKey(static_cast<unsigned char>(strWord[i]));
        EXPECT_TRUE(WaitUntil([&] { return BoxText(pDlg).size() > nBefore; }, 10000)) << BoxText(pDlg);
    }
    EXPECT_EQ(BoxText(pDlg), strWord);
    EXPECT_TRUE(WaitUntil([&] { return ElementText(pDlg->Html(), "Word").rfind(strWord, 0) == 0; }))
        << ElementText(pDlg->Html(), "Word");
    ASSERT_NE(pDlg->GetCurrentRecord(), nullptr);
    EXPECT_EQ(pDlg->GetCurrentRecord()->strWord, strWord);
}

TEST_F(KeysTargetTest, FirstLearningPageAnswersF8AndF9AsSoonAsItOpens)
{
    // A lesson of five words to learn.
    CKorvaneApp& app = theApp();
    const std::string& ini = app.m_strIniPath;
    WritePrivateProfileString("Word", "Type", "分级词汇", ini);
    WritePrivateProfileString("Word", "Book", "入门词汇", ini);
    WritePrivateProfileString("Word", "Lesson", "第1课", ini);
    WritePrivateProfileString("Word", "Part", "0", ini);
    WritePrivateProfileString("Word", "DayLearnCount", "5", ini);
    CWordLesson lesson;
    ASSERT_TRUE(lesson.Open("分级词汇", "入门词汇"));
    WordInfoMap lessonWords, chosen;
    lesson.LoadLessonWords("第1课", lessonWords, true);
    for (const auto& [key, info] : lessonWords)
        if (chosen.size() < 5)
            chosen.emplace(key, info);
    app.SaveCurLearnWords(chosen);
    Start();
    // The keys in the tool bar's search box, as a learner leaves them after a search.
    QLineEdit* pSearch = m_pWnd->FindChildControl<QLineEdit>(IDC_SEARCH_EDIT);
    ASSERT_NE(pSearch, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return pSearch->isVisible(); }));
    m_x11.Click(m_pWnd.get(), pSearch->mapTo(m_pWnd.get(), pSearch->rect().center()));
    ASSERT_TRUE(WaitUntil([&] { return pSearch->hasFocus(); }));

    // The word page from the tool bar, then 初步记忆 from its bar, both by clicks.
    ClickToolbarButton(CKorvDialog::ID_PAGE_FIRST + 1);
    auto* pWordPage = dynamic_cast<CWordMainPage*>(m_pWnd->GetPage(1));
    ASSERT_NE(pWordPage, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return pWordPage->isVisible() && pWordPage->GetBar() != nullptr; }));
    COutlookBarCtrl* pBar = pWordPage->GetBar();
    const auto firstLearnItem = [&] {
        const auto folder = pBar->Items().find(1);
        return folder == pBar->Items().end() || folder->second.empty() ? QRect()
                                                                       : folder->second.begin()->second.rect.ToQRect();
    };
    ASSERT_TRUE(WaitUntil([&] { return pBar->isVisible() && !firstLearnItem().isEmpty(); }));
    m_x11.Click(m_pWnd.get(), pBar->mapTo(m_pWnd.get(), firstLearnItem().center()));
    CFirstLearnPage* pFirst = nullptr;
    ASSERT_TRUE(WaitUntil([&] {
        pFirst = dynamic_cast<CFirstLearnPage*>(pWordPage->GetCurSubPage());
        return pFirst && pFirst->IsPageLoaded() && !pFirst->StepWords().empty();
    }));
    const auto button1 = [&] { return ElementText(pFirst->Html(), "Button1"); };
    ASSERT_TRUE(WaitUntil([&] { return button1().find("记得") == 0; })) << button1();

    // F8: "记得" reveals the answer; F9: "不正确" starts the spelling drill.
    m_x11.PressKey(m_pWnd.get(), kF8);
    EXPECT_TRUE(WaitUntil([&] { return pFirst->IsAnswerState() != FALSE; }, 10000));
    EXPECT_TRUE(WaitUntil([&] { return button1().find("正确") == 0; }, 10000)) << button1();
    m_x11.PressKey(m_pWnd.get(), kF9);
    EXPECT_TRUE(WaitUntil([&] { return button1().find("记住了") == 0; }, 10000)) << button1();
    EXPECT_TRUE(pSearch->text().isEmpty());
}
