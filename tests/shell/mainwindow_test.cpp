/*
 * Drives the real main window: each fixture test builds a temporary application folder linked to
 * the built skins, dictionaries and spoken lessons, writes the settings files it needs, then
 * starts the window through Start and checks pages, status controls, layout, settings written back
 * and messages from other programs. Modal choosers and menus are replaced by counters in
 * TestMainWindow, message boxes by an answerer that records them, and browsers or updaters by
 * small shell scripts on disk. Some tests also save screenshots or measure colour contrast on the
 * grabbed window.
 */
#include "shell/korvanedlg.h"

#include "common/system/filehelpers.h"
#include "platform/fileio.h"
#include "platform/ipc.h"
#include "platform/profile.h"
#include "resources/korvane/korvanedialogs.h"
#include "shell/korvaneapp.h"
#include "shell/homepage.h"
#include "shell/skinchooserlist.h"
#include "shell/upgradecheck.h"
#include "shell/upgradelogdlg.h"
#include "shell/upgradeprompt.h"
#include "uikit/help/webaddress.h"
#include "platform/messagebox.h"
#include "uikit/pages/pagemessages.h"
#include "support/korvanewindow.h"
#include "support/screenshot.h"
#include "support/tempfolder.h"
#include "support/wait.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/skin/toolbarbutton.h"
#include "vocabulary/dictionary/dictionarydlg.h"
#include "vocabulary/popup/huacidlg.h"
#include "vocabulary/services/vocabularyservices.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

// Contrast of two colours as readers perceive it: 1 (same) to 21 (black on white),
// from their relative luminance.
double Contrast(QRgb a, QRgb b)
{
    // Relative luminance: each channel is linearised with the sRGB transfer curve, then weighted
    // by how strongly the eye responds to red, green and blue.
    const auto luminance = [](QRgb c) {
        const auto channel = [](int v) {
            const double x = v / 255.0;
            return x <= 0.04045 ? x / 12.92 : std::pow((x + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(qRed(c)) + 0.7152 * channel(qGreen(c)) + 0.0722 * channel(qBlue(c));
    };
    const double la = luminance(a), lb = luminance(b);
    // Adding 0.05 to both keeps black finite: black on white gives (1 + 0.05) / (0 + 0.05) = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Keeps a window's paint events from reaching it until released.
class PaintHolder : public QObject {
public:
    // Paints stop from construction on; the destructor releases again, so a holder leaving scope
    // never leaves the window unpainted.
    explicit PaintHolder(QWidget& window) : m_window(window) { m_window.installEventFilter(this); }
    ~PaintHolder() override { Release(); }
    void Release() { m_window.removeEventFilter(this); }

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        // Returning true swallows the event, so only the watched window's paint events are dropped
        // and all other events pass.
        return pWatched == &m_window && pEvent->type() == QEvent::Paint;
    }

private:
    QWidget& m_window;
};

// The main window with the modal parts a test cannot answer replaced by counters.
class TestMainWindow : public CKorvaneDlg {
public:
    int m_nSkinChooserOpened = 0;
    int m_nMainMenuShown = 0;
    int m_nRateMenuShown = 0;

protected:
    // These replace the window's own handlers, so a test can check that a chooser or menu was
    // asked for without a modal loop blocking it.
    void OpenSkinChooser() override { ++m_nSkinChooserOpened; }
    void ShowMainMenu() override { ++m_nMainMenuShown; }
    void ShowRateMenu() override { ++m_nRateMenuShown; }
};

class MainWindowTest : public ::testing::Test {
protected:
    // The links make the temporary folder look like an install without copying it; the
    // runtime-directory change is held in a member, so it is undone when the fixture is destroyed,
    // after the window, since members go in reverse order.
    void SetUp() override
    {
        // The application folder of a fresh install: the built skins, dictionaries and
        // spoken lessons.
        for (const char* pName : {"Skin", "Dicts", "Spoken"})
            fs::create_directory_symlink(fs::path(KORV_APP_DIR) / pName, m_folder.Path() / pName);
        // Each test program gets its own caption sockets: copies running side by side
        // would otherwise answer each other's messages.
        m_pRuntimeDir = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", m_runtime.Path().string());
    }

    // An empty argument writes nothing, so a Korvane.ini left by an earlier start stays; the
    // looping tests remove it first. Paths are set before the data folders are made and the skin
    // settings read, and all three before the window is created.
    void Start(const std::string& strIni = std::string())
    {
        if (!strIni.empty())
            std::ofstream(m_folder.Path() / "Korvane.ini", std::ios::binary) << strIni;
        CKorvaneApp& app = theApp();
        app.InitPaths(m_folder.Gbk());
        app.CreateDataFolders();
        app.LoadSkinSettings();
        m_pWnd = std::make_unique<TestMainWindow>();
        // A failed assertion here returns from Start only; the test is still marked failed.
        ASSERT_TRUE(m_pWnd->Create());
        m_pWnd->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWnd.get()));
        QCoreApplication::processEvents();
        // The forced repaint gives the window its first painted skin, which the status controls
        // wait for before they show.
        m_pWnd->repaint();
    }

    void TearDown() override
    {
        // The window goes first and pending events are then handled, so anything it posted runs
        // before the temporary folders are removed.
        m_pWnd.reset();
        QCoreApplication::processEvents();
    }

    void ClickButton(int nID) { ClickWindowlessButton(*m_pWnd, nID); }

    bool IsChecked(int nID) const
    {
        // Unknown IDs and controls that are not tool-bar buttons count as unchecked.
        auto* pButton = dynamic_cast<CToolbarButton*>(m_pWnd->FindControl(nID));
        return pButton && pButton->m_bChecked;
    }

    QWidget* Child(int nID) const { return FindDlgItem(m_pWnd.get(), nID); }

    void SaveScreen(const char* pName) { EXPECT_TRUE(::SaveScreen(*m_pWnd, pName)); }

    // Used as the application folder handed to InitPaths; Start writes Korvane.ini into it.
    TempFolder m_folder;
    TempFolder m_runtime;
    std::unique_ptr<ScopedEnv> m_pRuntimeDir;
    std::unique_ptr<TestMainWindow> m_pWnd;
};

}  // namespace

TEST_F(MainWindowTest, ToolbarSwitchesThroughAllSixPages)
{
    Start();
    const char* const topics[] = {"Html/index.html",      "Html/word/index.html",  "Html/spoken/index.html",
                                  "Html/read/index.html", "Html/audio/index.html", "Html/media/index.html"};
    // Page 0 is shown after start, so visiting 1 to 5 first and 0 last switches to every page from
    // another one. IDs 80 to 85 are the page buttons in page order, and topics[n] is the help
    // topic for page n.
    for (int nPage : {1, 2, 3, 4, 5, 0}) {
        SCOPED_TRACE(nPage);
        ClickButton(80 + nPage);
        EXPECT_EQ(m_pWnd->GetCurPageIndex(), nPage);
        EXPECT_EQ(theApp().m_nCurPage, nPage);
        EXPECT_EQ(theApp().m_strHelpTopic, topics[nPage]);
        EXPECT_EQ(m_pWnd->GetCurPage(), m_pWnd->GetPage(nPage));
        // After each switch exactly one page is visible and exactly one button checked.
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(m_pWnd->GetPage(i)->isVisible(), i == nPage) << i;
            EXPECT_EQ(IsChecked(80 + i), i == nPage) << i;
        }
        EXPECT_EQ(m_pWnd->GetCurPage()->geometry(), m_pWnd->GetPageRect());
    }
    SaveScreen("main-window.png");
}

TEST_F(MainWindowTest, StatusControlsFollowTheShownPage)
{
    Start();
    QWidget* pVolumeLabel = Child(IDC_VOLUME_LABEL);
    QWidget* pRateLabel = Child(IDC_RATE_LABEL);
    ASSERT_TRUE(pVolumeLabel && pRateLabel);
    ASSERT_TRUE(pVolumeLabel->isVisible()) << "shown once the skin has been painted";
    struct Row {
        int nPage;
        bool bVolume;
        bool bRate;
    } rows[] = {{5, false, false}, {4, true, false}, {0, true, true}, {5, false, false}, {2, true, true}};
    // Page 5 hides the volume and rate controls, page 4 keeps only the volume, the others show
    // both; page 5 comes twice so that hiding after showing is checked as well as showing after
    // hiding.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nPage);
        m_pWnd->SwitchPage(row.nPage);
        EXPECT_EQ(pVolumeLabel->isVisible(), row.bVolume);
        ASSERT_NE(Child(1005), nullptr) << "the volume slider over its placeholder";
        EXPECT_EQ(m_pWnd->FindControl(CKorvDialog::ID_MUTE)->m_bVisible != FALSE, row.bVolume);
        // The rate label counts as shown only with a nonzero width, so a visible but collapsed
        // label fails the row.
        EXPECT_EQ(pRateLabel->isVisible() && pRateLabel->width() > 0, row.bRate);
        EXPECT_EQ(m_pWnd->FindControl(CKorvDialog::ID_RATE)->m_bVisible != FALSE, row.bRate);
    }
}

TEST_F(MainWindowTest, ResizeActivatesTheShownPageAgain)
{
    Start();
    m_pWnd->SwitchPage(3);
    // Growing by 40 by 30 lays the window out again without changing the shown page.
    m_pWnd->resize(m_pWnd->width() + 40, m_pWnd->height() + 30);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_pWnd->GetCurPage(), m_pWnd->GetPage(3));
    EXPECT_EQ(m_pWnd->GetPage(3)->geometry(), m_pWnd->GetPageRect());
    const CControlBase* pClose = m_pWnd->FindControl(CKorvDialog::ID_CLOSE);
    // The close button and the 240-by-24 search box at y 54 keep their distance to the right edge,
    // 8 and 361 pixels, so both move right by the 40 added.
    EXPECT_EQ(pClose->m_rect.right, m_pWnd->width() - 8);
    EXPECT_EQ(Child(IDC_SEARCH_EDIT)->geometry(), QRect(m_pWnd->width() - 361, 54, 240, 24));
}

TEST_F(MainWindowTest, CompactModeMovesThePageUpAndCollapsesTheSearchBox)
{
    Start();
    m_pWnd->SwitchPage(5);
    // Compact mode moves the page top to 24, as in the layout table, and the search box collapses
    // to an empty rectangle; leaving it brings back top 100 and width 240.
    m_pWnd->SendMessage(WM_COMPACT_MODE, TRUE, 0);
    EXPECT_EQ(m_pWnd->GetPage(5)->geometry().top(), 24);
    EXPECT_EQ(Child(IDC_SEARCH_EDIT)->geometry(), QRect(0, 0, 0, 0));
    SaveScreen("main-window-compact.png");
    m_pWnd->SendMessage(WM_COMPACT_MODE, FALSE, 0);
    EXPECT_EQ(m_pWnd->GetPage(5)->geometry().top(), 100);
    EXPECT_EQ(Child(IDC_SEARCH_EDIT)->width(), 240);
}

TEST_F(MainWindowTest, SkinChangeRepaintsAndOpensTheChooserAgain)
{
    Start();
    m_pWnd->SwitchPage(2);
    // The section is named after the program's title; TitleBK comes back unchanged as m_crTitleBK.
    const std::string strSkinIni = "[" + GetExeTitle() + "]\r\nSkinPath=Windows8Green\r\nTitleBK=3381555\r\n";
    std::ofstream(m_folder.Path() / "Skin.ini", std::ios::binary) << strSkinIni;
    // The settings are reloaded within the message, since they are checked right after it, while
    // the chooser reopens later: its counter is still 0 here and reaches 1 within five seconds.
    m_pWnd->SendMessage(WM_SKIN_CHANGED, 0, 0);
    EXPECT_EQ(theApp().m_crTitleBK, 3381555u);
    EXPECT_EQ(theApp().m_strSkinFolder, m_folder.Gbk() + "Skin/Windows8Green/");
    EXPECT_TRUE(IsChecked(82)) << "the new tool bar keeps the shown page checked";
    EXPECT_EQ(m_pWnd->m_nSkinChooserOpened, 0);
    EXPECT_TRUE(WaitUntil([&] { return m_pWnd->m_nSkinChooserOpened == 1; }, 5000));
    EXPECT_FALSE(m_pWnd->isMinimized());
}

TEST_F(MainWindowTest, WordPopupRequests)
{
    Start();
    // WPARAM carries a pointer to a std::string in this process: blanks only hide the pop-up, a
    // word from the linked dictionaries shows it, and a blocked pop-up makes the message return
    // -2.
    const std::string strBlanks = "  \t ";
    const std::string strWord = " apple ";
    m_pWnd->GetWordPopup()->ShowWindow(SW_SHOW);
    EXPECT_EQ(m_pWnd->SendMessage(WM_SHOW_WORD_POPUP, reinterpret_cast<WPARAM>(&strBlanks), 0), 0);
    EXPECT_FALSE(m_pWnd->GetWordPopup()->isVisible());
    EXPECT_EQ(m_pWnd->SendMessage(WM_SHOW_WORD_POPUP, reinterpret_cast<WPARAM>(&strWord), 0), 0);
    EXPECT_TRUE(m_pWnd->GetWordPopup()->isVisible()) << "a dictionary word is explained";
    theApp().m_bPopupBlocked = TRUE;
    EXPECT_EQ(m_pWnd->SendMessage(WM_SHOW_WORD_POPUP, reinterpret_cast<WPARAM>(&strWord), 0), -2);
    theApp().m_bPopupBlocked = FALSE;
    EXPECT_EQ(m_pWnd->SendMessage(WM_HIDE_WORD_POPUP, 0, 0), 0);
}

TEST_F(MainWindowTest, StoredSpeechRateIsShownAndWrittenBack)
{
    struct Row {
        const char* pIni;
        const char* pCaption;
        const char* pStored;
    } rows[] = {
        {"", "正常", "-2"},
        {"[Speech]\r\nRate=10\r\n", "正常", "10"},
        {"[Speech]\r\nRate=-13\r\n", "最慢", "-13"},
        {"[Speech]\r\nRate=-14\r\n", "正常", "-14"},
        {"[Speech]\r\nRate=abc\r\n", "快", "0"},
    };
    // Each row starts from its own settings only: no Rate gives -2, shown and written back; 10
    // keeps the default caption but is stored unchanged; -13 shows the caption of -11; "abc" reads
    // as 0, which shows the caption of 1 and writes "0".
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pIni);
        fs::remove(m_folder.Path() / "Korvane.ini");
        Start(row.pIni);
        EXPECT_EQ(m_pWnd->FindControl(CKorvDialog::ID_RATE)->m_strText, row.pCaption);
        EXPECT_EQ(GetPrivateProfileString("Speech", "Rate", "", theApp().m_strIniPath), row.pStored);
        // Every start writes Reapex=1.
        EXPECT_EQ(GetPrivateProfileString("Korvane", "Reapex", "", theApp().m_strIniPath), "1");
        // The window is destroyed before the next row's Start, so only one exists at a time.
        m_pWnd.reset();
    }
    Start();
    // Command 32776 is the menu item for rate 4 in the rate table, so rate, caption and stored
    // value all become 4's.
    m_pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(32776, BN_CLICKED), 0);
    EXPECT_EQ(m_pWnd->GetSpeechRate(), 4);
    EXPECT_EQ(m_pWnd->FindControl(CKorvDialog::ID_RATE)->m_strText, "较快");
    EXPECT_EQ(GetPrivateProfileString("Speech", "Rate", "", theApp().m_strIniPath), "4");
    // A click on the rate caption asks for the rate menu, counted by the override.
    ClickButton(CKorvDialog::ID_RATE);
    EXPECT_EQ(m_pWnd->m_nRateMenuShown, 1);
}

TEST_F(MainWindowTest, KeysNeverCloseTheWindowAndEnterSearches)
{
    Start();
    auto* pEdit = qobject_cast<QLineEdit*>(Child(IDC_SEARCH_EDIT));
    ASSERT_NE(pEdit, nullptr);
    pEdit->setFocus();
    // Return in the empty box still opens the dictionary; with a word it hands the word over and
    // clears the box.
    QTest::keyClick(pEdit, Qt::Key_Return);
    EXPECT_TRUE(m_pWnd->GetDictionaryDlg()->isVisible()) << "an empty search still shows the dictionary";
    m_pWnd->GetDictionaryDlg()->hide();
    pEdit->setText("river");
    QTest::keyClick(pEdit, Qt::Key_Return);
    EXPECT_EQ(m_pWnd->GetDictionaryDlg()->GetSearchWord(), "river");
    EXPECT_TRUE(pEdit->text().isEmpty());
    // Escape on the window and on the box must not close it; events are handled before visibility
    // is checked.
    QTest::keyClick(m_pWnd.get(), Qt::Key_Escape);
    QTest::keyClick(pEdit, Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_pWnd->isVisible());
}

TEST_F(MainWindowTest, OtherProgramsNotifyThePagesByCaption)
{
    Start();
    LRESULT result = -1;
    // The window is found by its caption over this test's own runtime directory; true means the
    // message was delivered and result holds its answer.
    EXPECT_TRUE(SendMessageToCaption("Korvane", WM_PAGES_NOTIFY, 7, 9, &result));
    EXPECT_EQ(result, 0);
    // Messages with pointers mean nothing across programs and are not taken.
    EXPECT_TRUE(SendMessageToCaption("Korvane", WM_SHOW_WORD_POPUP, 12345, 0, &result));
    EXPECT_EQ(result, 0);
}

TEST_F(MainWindowTest, BrokenSettingsAndMissingSkinStillStart)
{
    // fs::remove on a symbolic link deletes only the link, so the skins and dictionaries vanish
    // for this window while the built ones stay; Skin.ini holds unreadable bytes.
    fs::remove(m_folder.Path() / "Skin");
    fs::remove(m_folder.Path() / "Dicts");
    std::ofstream(m_folder.Path() / "Skin.ini", std::ios::binary) << "\x01[[\n";
    // Width -5 and Height 99999 are clamped as in DefaultSizeIsKeptInsideTheWorkingArea, and a
    // non-numeric ShowMax still lets the window start.
    Start("[DefaultSize]\r\nWidth=-5\r\nHeight=99999\r\n[Korvane]\r\nShowMax=junk\r\n");
    EXPECT_GE(m_pWnd->width(), 200);
    EXPECT_TRUE(m_pWnd->isVisible());
    ClickButton(81);
    EXPECT_EQ(m_pWnd->GetCurPageIndex(), 1);
}

TEST_F(MainWindowTest, DoubleClickOnTheToolBarMaximisesAndIsRemembered)
{
    Start();
    const QPoint ptFree(600, 40);  // tool bar, right of the page buttons
    // The maximise happens later, hence the wait; ShowMax=1 is stored and the max button gives way
    // to the restore button.
    QTest::mouseDClick(m_pWnd.get(), Qt::LeftButton, {}, ptFree);
    EXPECT_TRUE(WaitUntil([&] { return m_pWnd->isMaximized(); }, 3000));
    EXPECT_EQ(GetPrivateProfileString("Korvane", "ShowMax", "", theApp().m_strIniPath), "1");
    EXPECT_FALSE(m_pWnd->FindControl(CKorvDialog::ID_MAX)->m_bVisible);
    EXPECT_TRUE(m_pWnd->FindControl(CKorvDialog::ID_RESTORE)->m_bVisible);

    // A double-click on a page button is a click (the second one too), not a restore.
    const QPoint ptButton = m_pWnd->FindControl(83)->m_rect.ToQRect().center();
    QTest::mouseMove(m_pWnd.get(), ptButton);
    // Press and release select page 3; switching back to 0 lets the double-click show that it
    // selects page 3 again while the window stays maximised.
    QTest::mousePress(m_pWnd.get(), Qt::LeftButton, {}, ptButton);
    QTest::mouseRelease(m_pWnd.get(), Qt::LeftButton, {}, ptButton);
    m_pWnd->SwitchPage(0);
    QTest::mouseDClick(m_pWnd.get(), Qt::LeftButton, {}, ptButton);
    QTest::mouseRelease(m_pWnd.get(), Qt::LeftButton, {}, ptButton);
    EXPECT_TRUE(m_pWnd->isMaximized());
    EXPECT_EQ(m_pWnd->GetCurPageIndex(), 3);

    // A double-click on free space restores and stores ShowMax=0; a fresh start with ShowMax=1
    // then opens maximised.
    QTest::mouseDClick(m_pWnd.get(), Qt::LeftButton, {}, ptFree);
    EXPECT_TRUE(WaitUntil([&] { return !m_pWnd->isMaximized(); }, 3000));
    EXPECT_EQ(GetPrivateProfileString("Korvane", "ShowMax", "", theApp().m_strIniPath), "0");
    m_pWnd.reset();

    Start("[Korvane]\r\nShowMax=1\r\n");
    EXPECT_TRUE(m_pWnd->isMaximized());
}

TEST_F(MainWindowTest, WordBadgeFollowsTheWordModule)
{
    Start();
    auto* pWord = dynamic_cast<CToolbarButton*>(m_pWnd->FindControl(81));
    ASSERT_NE(pWord, nullptr);
    // wParam 1 shows the badge, 2 and 0 hide it; the second 1 follows a hide, so showing again is
    // checked.
    for (const auto& [wParam, bShown] : {std::pair<WPARAM, bool>{1, true}, {2, false}, {1, true}, {0, false}}) {
        SCOPED_TRACE(wParam);
        m_pWnd->SendMessage(WM_WORD_BADGE, wParam, 0);
        EXPECT_EQ(pWord->m_bShowBadge != FALSE, bShown);
    }
}

TEST_F(MainWindowTest, StatusControlsWaitForTheFirstPaintedSkin)
{
    // Start is not used: the window is created but neither shown nor repainted here, so no skin
    // has been painted yet.
    CKorvaneApp& app = theApp();
    app.InitPaths(m_folder.Gbk());
    app.LoadSkinSettings();
    m_pWnd = std::make_unique<TestMainWindow>();
    ASSERT_TRUE(m_pWnd->Create());
    // A page opened for the first time makes its view and may run the event loop while
    // it loads; the window's paints are held back meanwhile, so what the switches show
    // is what they do before any skin is on the screen.
    PaintHolder holdPaints(*m_pWnd);
    // Page switches must leave the search box and both status labels hidden until that first
    // paint.
    for (int nPage : {2, 4, 0}) {
        SCOPED_TRACE(nPage);
        m_pWnd->SwitchPage(nPage);
        for (int nID : {IDC_SEARCH_EDIT, IDC_VOLUME_LABEL, IDC_RATE_LABEL})
            EXPECT_TRUE(Child(nID)->isHidden()) << nID;
    }
    // Once paints pass and the window has repainted, all three controls show; the holder releases
    // again at scope end.
    holdPaints.Release();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWnd.get()));
    m_pWnd->repaint();
    for (int nID : {IDC_SEARCH_EDIT, IDC_VOLUME_LABEL, IDC_RATE_LABEL})
        EXPECT_FALSE(Child(nID)->isHidden()) << nID;
}

TEST_F(MainWindowTest, DefaultSizeIsKeptInsideTheWorkingArea)
{
    struct Row {
        const char* pIni;
        int nWidth;   // -1: the working area's width
        int nHeight;  // -1: the working area's height
    } rows[] = {
        {"", 960, 750},
        {"[DefaultSize]\r\nWidth=99999\r\nHeight=700\r\n", -1, 700},
        {"[DefaultSize]\r\nWidth=900\r\nHeight=99999\r\n", 900, -1},
        {"[DefaultSize]\r\nWidth=-5\r\nHeight=-5\r\n", 200, 160},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pIni);
        fs::remove(m_folder.Path() / "Korvane.ini");
        Start(row.pIni);
        const QRect rcWork = m_pWnd->screen()->availableGeometry();
        const QSize expected(row.nWidth < 0 ? rcWork.width() : row.nWidth,
                             row.nHeight < 0 ? rcWork.height() : row.nHeight);
        EXPECT_EQ(QSize(m_pWnd->DefaultWidth(), m_pWnd->DefaultHeight()), expected);
        // The default size is also the window's minimum and its starting size.
        EXPECT_EQ(m_pWnd->minimumSize(), expected);
        EXPECT_EQ(m_pWnd->size(), expected);
        m_pWnd.reset();
    }
}

TEST_F(MainWindowTest, WebSiteOpensOneAddressOrTellsThereIsNoBrowser)
{
    // A system with no browser at all: nothing on the search path can open an address.
    TempFolder bin;
    // With PATH on an empty folder and the browser and desktop variables emptied, no program that
    // opens addresses can be found.
    ScopedEnv path("PATH", bin.Path().string());
    ScopedEnv browser("BROWSER", "");
    ScopedEnv defaultBrowser("DEFAULT_BROWSER", "");
    ScopedEnv desktop("XDG_CURRENT_DESKTOP", "");
    ScopedEnv session("DESKTOP_SESSION", "");
    std::vector<MessageBoxRequest> boxes;
    // Every message box is recorded and answered OK, so none waits for a user.
    ScopedMessageBoxAnswerer answer([&](const MessageBoxRequest& request) {
        boxes.push_back(request);
        return IDOK;
    });
    Start();
    auto* pHome = dynamic_cast<CMainPage*>(m_pWnd->GetPage(0));
    ASSERT_NE(pHome, nullptr);
    // std::map keyed by const char* orders the openers by pointer value, not by text; every one
    // still runs.
    const std::map<const char*, std::function<void()>> openers = {
        {"menu", [&] { m_pWnd->SendMessage(WM_COMMAND, MAKEWPARAM(32855, BN_CLICKED), 0); }},
        {"home page", [&] { pHome->SendMessage(WM_SKIN_BUTTON, CMainPage::ID_WEB_SITE, 0); }},
        // The recitation strip's logo, which reaches the main window through the services.
        {"recitation strip", [&] {
             ASSERT_TRUE(Vocabulary().openProductWebSite);
             Vocabulary().openProductWebSite(m_pWnd.get());
         }},
    };
    for (const auto& [pWhere, open] : openers) {
        SCOPED_TRACE(pWhere);
        boxes.clear();
        open();
        // Each way gives exactly one warning box naming the address.
        ASSERT_EQ(boxes.size(), 1u) << "the user is told";
        EXPECT_NE(boxes[0].strText.find(ProductWebSite()), std::string::npos) << boxes[0].strText;
        EXPECT_EQ(boxes[0].nType & MB_ICONMASK, MB_ICONWARNING);
    }

    // With a browser both open the same address, without a message.
    const fs::path opened = bin.Path() / "opened";
    const fs::path xdgOpen = bin.Path() / "xdg-open";
    // The script appends its first argument to opened; owner_all makes it executable, so it is
    // found on PATH as the opener.
    std::ofstream(xdgOpen) << "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" << opened.string() << "'\n";
    fs::permissions(xdgOpen, fs::perms::owner_all);
    boxes.clear();
    for (const auto& [pWhere, open] : openers)
        open();
    std::string strLines;
    // The openers may finish later, so the test waits up to ten seconds for three lines, one per
    // way, each holding the same address.
    ASSERT_TRUE(WaitUntil([&] { return ReadWholeFile(FromDiskPath(opened), strLines) && std::count(strLines.begin(), strLines.end(), '\n') == 3; }, 10000));
    EXPECT_EQ(strLines, ProductWebSite() + "\n" + ProductWebSite() + "\n" + ProductWebSite() + "\n");
    EXPECT_TRUE(boxes.empty());
}

TEST_F(MainWindowTest, SkinBandButtonsStandOutOnEverySkin)
{
    std::map<std::string, SkinInfo> skins;
    // At least four skins must be read from the built Skin.xml, so an empty table cannot pass.
    BuildSkinTable(std::string(KORV_APP_DIR) + "/Skin/Skin.xml", "", std::string(KORV_APP_DIR) + "/", skins);
    ASSERT_GE(skins.size(), 4u);
    for (const auto& [strFolder, skin] : skins) {
        // Each skin is tried with NoUseBKImage 0 and 1, with a fresh window each time since the
        // skin is read at start.
        for (const char* pPicture : {"0", "1"}) {
            SCOPED_TRACE(strFolder + " NoUseBKImage=" + pPicture);
            const std::string strSkinIni = m_folder.Gbk() + "Skin.ini";
            ASSERT_TRUE(WriteSkinChoice(skin, strSkinIni, GetExeTitle()));
            ASSERT_TRUE(WritePrivateProfileString(GetExeTitle(), "NoUseBKImage", pPicture, strSkinIni));
            Start();
            const QImage screen = m_pWnd->grab().toImage();
            for (int nID : {CKorvDialog::ID_DICTIONARY, CKorvDialog::ID_NEW_WORDS}) {
                SCOPED_TRACE(nID);
                const QRect rc = m_pWnd->FindControl(nID)->m_rect.ToQRect();
                // The band is sampled 3 pixels above the button's top edge, in its middle column.
                const QRgb band = screen.pixel(rc.center().x(), rc.top() - 3);
                // The button's outline against the band beside it ...
                double outline = 0;
                // The button's top 3 rows in that column are searched for the strongest contrast
                // with the band; the outline needs 3.0, the white caption 4.5 against the face
                // sampled 3 pixels in from the left edge.
                for (int y = rc.top(); y < rc.top() + 3; ++y)
                    outline = std::max(outline, Contrast(screen.pixel(rc.center().x(), y), band));
                EXPECT_GE(outline, 3.0);
                // ... and its white caption against its face.
                const QRgb face = screen.pixel(rc.left() + 3, rc.center().y());
                EXPECT_GE(Contrast(qRgb(255, 255, 255), face), 4.5);
            }
            // Screenshots are kept only for the runs with NoUseBKImage=0.
            if (*pPicture == '0')
                SaveScreen(("title-band-" + strFolder + ".png").c_str());
            m_pWnd.reset();
        }
    }
}

TEST_F(MainWindowTest, TakenUpgradeClosesTheWindowOnlyOnceTheUpdaterRuns)
{
    std::vector<MessageBoxRequest> boxes;
    ScopedMessageBoxAnswerer answer([&](const MessageBoxRequest& request) {
        boxes.push_back(request);
        return IDOK;
    });
    // The installed program's version, as the check reads it from the running program's
    // file in the application folder, and a description offering a newer one.
    ASSERT_TRUE(WriteFileAtomic(m_folder.Gbk(GetExeName()), std::string("KORV-FILE-VERSION:3.0.0.0\0", 26)));
    ASSERT_TRUE(CreateFolders(m_folder.Gbk("Download")));
    ASSERT_TRUE(WriteFileAtomic(m_folder.Gbk("Download/Upgrade.xml"),
                                "<Korvane><Version V=\"3.2.0.0\" L=\"3.0.0.0\"/></Korvane>\r\n"));
    const fs::path updater = m_folder.Path() / "Upgrade";
    const fs::path started = m_folder.Path() / "started";
    struct Row {
        const char* pName;
        bool bFile;
        fs::perms perms;
        bool bStarts;
    };
    const Row rows[] = {
        {"no updater", false, fs::perms::none, false},
        {"updater not executable", true, fs::perms::owner_read | fs::perms::owner_write, false},
        {"updater that starts", true, fs::perms::owner_all, true},
    };
    // The row that starts the updater hides the window, so it must stay last; the first two rows
    // share one window.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pName);
        boxes.clear();
        // One window for the rows that keep it open; the row that starts the updater comes last.
        if (!m_pWnd || !m_pWnd->isVisible())
            Start();
        // Each row begins without the script and its marker; the script only touches the marker,
        // and its permissions decide whether it may run.
        fs::remove(updater);
        fs::remove(started);
        if (row.bFile) {
            std::ofstream(updater) << "#!/bin/sh\ntouch '" << started.string() << "'\n";
            fs::permissions(updater, row.perms);
        }
        // The learner takes the offer: "更新" in the release notes. Should the click not
        // end the notes, they are cancelled after a bound, so that the test fails
        // instead of hanging.
        bool bOffered = false, bCancelled = false;
        int nClicks = 0;
        QTimer taker;
        // Every 50 milliseconds the timer looks for the release-notes dialog as the active modal
        // widget and clicks its OK control; after 100 tries, about five seconds, it cancels
        // instead so Conclude returns.
        QObject::connect(&taker, &QTimer::timeout, [&] {
            auto* pNotes = dynamic_cast<CShowUpgradeLogDlg*>(QApplication::activeModalWidget());
            CControlBase* pButton = pNotes && pNotes->isVisible() ? pNotes->FindControl(CSkinDialog::ID_OK) : nullptr;
            if (!pButton)
                return;
            bOffered = true;
            if (++nClicks > 100) {
                bCancelled = true;
                pNotes->EndDialog(IDCANCEL);
                return;
            }
            const QPoint pt = pButton->m_rect.ToQRect().center();
            QTest::mouseMove(pNotes, pt);
            QTest::mousePress(pNotes, Qt::LeftButton, {}, pt);
            QTest::mouseRelease(pNotes, Qt::LeftButton, {}, pt);
        });
        taker.start(50);
        CUpgradeCheck check(theApp().m_strAppFolder, theApp().m_strIniPath);
        // Conclude shows the notes modally inside this call and returns nonzero only when the
        // updater was handed over.
        const BOOL bHandedOver = CUpgradePrompt::Conclude(check, true, m_pWnd.get());
        taker.stop();
        ASSERT_TRUE(bOffered) << "no release notes were offered";
        ASSERT_FALSE(bCancelled) << "the release notes took no click on 更新";
        EXPECT_EQ(bHandedOver != FALSE, row.bStarts);
        if (row.bStarts) {
            // On hand-over the window is hidden without any box, the script runs within ten
            // seconds, and Upgrade.ini names the program by its title.
            EXPECT_FALSE(m_pWnd->isVisible());
            EXPECT_TRUE(WaitUntil([&] { return fs::exists(started); }, 10000)) << "the updater did not run";
            EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(GetPrivateProfileString("Upgrade", "AppName", "", m_folder.Gbk("Upgrade.ini")), GetExeTitle());
        } else {
            // The session stays; the learner is told why.
            EXPECT_TRUE(m_pWnd->isVisible());
            // Otherwise exactly one box appears, with the given text.
            ASSERT_EQ(boxes.size(), 1u);
            EXPECT_EQ(boxes[0].strText, "无法启动升级程序，请重新安装完整版本。");
        }
    }
}
