#include "support/korvanewindow.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "platform/messagebox.h"
#include "support/wait.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/skinsettings.h"
#include "words/learn/wordlearnpage.h"
#include "words/learnstatus/learnstatuspage.h"
#include "words/mainpage/wordmainpage.h"

#include <QWebEngineView>

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

// A skin change while the learner works: the window takes the new skin at once,
// pages shown or not take its colours, and the page shown stays where it was.

namespace {

// The main window with the skin chooser, which a test cannot answer, counted instead.
class SkinTestWindow : public CKorvaneDlg {
public:
    int m_nSkinChooserOpened = 0;

protected:
    void OpenSkinChooser() override { ++m_nSkinChooserOpened; }
};

class MainWindowSkinChange : public KorvaneWindowTest {
protected:
    SkinTestWindow& Show()
    {
        LinkBuiltFolders({"Word"});
        PrepareApp();
        auto pWnd = std::make_unique<SkinTestWindow>();
        SkinTestWindow& wnd = *pWnd;
        m_pWnd = std::move(pWnd);
        EXPECT_TRUE(m_pWnd->Create());
        m_pWnd->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_pWnd.get()));
        return wnd;
    }

    // The value of the shared style sheet's colour variable in the page.
    static std::string CssColor(CHtmlCtrl& html, const char* pVariable)
    {
        Variant value;
        if (!html.ExecFunc("eval",
                           {std::string("getComputedStyle(document.documentElement).getPropertyValue('") + pVariable +
                            "').trim()"},
                           &value))
            return "<failed>";
        return value.ToString();
    }

    // A box a page would show (a script call that failed) is answered, never left
    // waiting for a user.
    std::vector<std::string> m_boxes;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& box) {
        m_boxes.push_back(box.strText);
        return IDOK;
    }};

    void WriteSkin(COLORREF crTitle, COLORREF crButton, COLORREF crPage)
    {
        std::ofstream(m_folder.Path() / "Skin.ini", std::ios::binary)
            << "[" << GetExeTitle() << "]\r\nSkinPath=Windows8Green\r\nTitleBK=" << crTitle << "\r\nButtonBK=" << crButton
            << "\r\nPageBK=" << crPage << "\r\n";
    }
};

}  // namespace

TEST_F(MainWindowSkinChange, ShownPageKeepsItsStepAndEveryPageTakesTheNewColours)
{
    SkinTestWindow& wnd = Show();
    wnd.SwitchPage(1);
    auto* pWordPage = dynamic_cast<CWordMainPage*>(wnd.GetPage(1));
    ASSERT_NE(pWordPage, nullptr);
    auto* pExplain = dynamic_cast<CWordLearnPage*>(pWordPage->GetSubPage(4));
    auto* pStatus = dynamic_cast<CLearnStatusPage*>(pWordPage->GetSubPage(0));
    ASSERT_TRUE(pExplain && pStatus);
    ASSERT_TRUE(WaitUntil([&] { return pStatus->IsPageLoaded(); }));
    pWordPage->SwitchSubPage(4, 0);
    ASSERT_TRUE(WaitUntil([&] { return pExplain->IsPageLoaded(); }));
    const std::string strOldTitle = ColorToHtml(SkinSettings::kDefaultTitleBK);
    ASSERT_TRUE(WaitUntil([&] { return CssColor(pExplain->Html(), "--title-bk") == strOldTitle; }))
        << CssColor(pExplain->Html(), "--title-bk");

    const COLORREF crTitle = RGB(0x33, 0x99, 0x33), crButton = RGB(0x55, 0xBB, 0x55), crPage = RGB(0xE1, 0xF5, 0xE1);
    WriteSkin(crTitle, crButton, crPage);
    wnd.SendMessage(WM_SKIN_CHANGED, 0, 0);
    // Minimised and restored, then the chooser opens again.
    ASSERT_TRUE(WaitUntil([&] { return wnd.m_nSkinChooserOpened == 1; }));
    EXPECT_FALSE(wnd.isMinimized());

    EXPECT_EQ(wnd.GetCurPageIndex(), 1);
    EXPECT_EQ(wnd.GetCurPage(), pWordPage);
    EXPECT_TRUE(pWordPage->isVisible());
    EXPECT_EQ(pWordPage->GetCurIndex(), 4) << "the word page stays at its step";
    EXPECT_TRUE(pExplain->isVisible());

    struct Row {
        const char* pVariable;
        COLORREF cr;
    } rows[] = {{"--title-bk", crTitle}, {"--button-bk", crButton}, {"--page-bk", crPage}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pVariable);
        const std::string strColor = ColorToHtml(row.cr);
        EXPECT_TRUE(WaitUntil([&] { return CssColor(pExplain->Html(), row.pVariable) == strColor; }))
            << "shown: " << CssColor(pExplain->Html(), row.pVariable);
        EXPECT_TRUE(WaitUntil([&] { return CssColor(pStatus->Html(), row.pVariable) == strColor; }))
            << "hidden: " << CssColor(pStatus->Html(), row.pVariable);
    }
    SaveScreen("skin-change-word-page.png");

    // A page loaded after the change (again, or for the first time) comes in the new skin.
    pExplain->Html().GetBrowserView()->reload();
    EXPECT_TRUE(WaitUntil([&] {
        return CssColor(pExplain->Html(), "--title-bk") == ColorToHtml(crTitle) &&
               CssColor(pExplain->Html(), "--page-bk") == ColorToHtml(crPage);
    })) << CssColor(pExplain->Html(), "--title-bk");
}

TEST_F(MainWindowSkinChange, ComingBackFromTheTaskBarKeepsTheStep)
{
    SkinTestWindow& wnd = Show();
    wnd.SwitchPage(1);
    auto* pWordPage = dynamic_cast<CWordMainPage*>(wnd.GetPage(1));
    ASSERT_NE(pWordPage, nullptr);
    pWordPage->SwitchSubPage(3, 0);
    wnd.showMinimized();
    wnd.showNormal();
    QCoreApplication::processEvents();
    EXPECT_EQ(wnd.GetCurPageIndex(), 1);
    EXPECT_EQ(pWordPage->GetCurIndex(), 3);
    EXPECT_EQ(pWordPage->geometry(), wnd.GetPageRect());
}
