// The help window and the main window's maximise and restore as the window system
// sees them: the program runs its main window modal, and the help window, the
// close requests, keys and clicks go through the X server. Run once on a bare
// display and once under openbox (see wm_main.cpp).

#include "x11driver.h"

#include "platform/profile.h"
#include "uikit/help/helpwindow.h"
#include "shell/korvaneapp.h"
#include "shell/korvanedlg.h"
#include "modules/read/readaloud/readenglishdlg.h"
#include "support/korvanewindow.h"
#include "support/tempfolder.h"
#include "support/wait.h"
#include "vocabulary/recite/recitedlg.h"
#include "vocabulary/recite/reciteentry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QPlainTextEdit>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kEscape = 0xff1b, kF1 = 0xffbe, kF4 = 0xffc1, kPageDown = 0xff56;

// The main window without the dialogs that would wait for a user.
class TestMainWindow : public CKorvaneDlg {
protected:
    void OpenSkinChooser() override {}
    void ShowMainMenu() override {}
    void ShowRateMenu() override {}
};

class WindowManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_x11.IsOpen());
        for (const char* pName : {"Skin", "Dicts"})
            fs::create_directory_symlink(fs::path(KORV_APP_DIR) / pName, m_folder.Path() / pName);
        m_pRuntimeDir = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", m_runtime.Path().string());
        // A help page long enough to scroll, with a link to a second page.
        fs::create_directories(m_folder.Path() / "Help/Html/word");
        std::ofstream index(m_folder.Path() / "Help/Html/index.html", std::ios::binary);
        index << "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>index</title></head>"
                 "<body style=\"margin:0\"><a id=\"word\" href=\"word/index.html\" "
                 "style=\"display:block;font-size:40px;width:300px\">word</a>"
                 "<div style=\"height:5000px\"></div></body></html>";
        std::ofstream(m_folder.Path() / "Help/Html/word/index.html", std::ios::binary)
            << "<!DOCTYPE html><html><head><title>word</title></head><body>word</body></html>";
    }

    void TearDown() override
    {
        m_pWnd.reset();
        QCoreApplication::processEvents();
    }

    // The main window as the program runs it: modal to the whole program.
    void Start(const std::string& strIni = std::string())
    {
        std::ofstream(m_folder.Path() / "Korvane.ini", std::ios::binary) << strIni;
        CKorvaneApp& app = theApp();
        app.InitPaths(m_folder.Gbk());
        app.CreateDataFolders();
        app.LoadSkinSettings();
        m_pWnd = std::make_unique<TestMainWindow>();
        ASSERT_TRUE(m_pWnd->Create());
        ShowAsTheProgramRunsIt(*m_pWnd);
    }

    static CHelpWindow* HelpWindow()
    {
        for (QWidget* pWidget : QApplication::topLevelWidgets())
            if (auto* pHelp = dynamic_cast<CHelpWindow*>(pWidget); pHelp && pHelp->isVisible())
                return pHelp;
        return nullptr;
    }

    // F1 on the main window; the help window in front and active, its page loaded.
    CHelpWindow* OpenHelp()
    {
        m_x11.PressKey(m_pWnd.get(), kF1);
        CHelpWindow* pHelp = nullptr;
        EXPECT_TRUE(WaitUntil([&] { return (pHelp = HelpWindow()) != nullptr; }, 10000));
        if (!pHelp)
            return nullptr;
        EXPECT_TRUE(QTest::qWaitForWindowActive(pHelp, 10000));
        EXPECT_TRUE(WaitUntil([&] { return pHelp->View()->page()->title() == u"index"; }, 15000));
        return pHelp;
    }

    bool IsAbove(const QWidget* pUpper, const QWidget* pLower)
    {
        const std::vector<std::uint32_t> order = m_x11.StackingOrder();
        const auto upper = std::find(order.begin(), order.end(), X11Driver::XWindow(pUpper));
        const auto lower = std::find(order.begin(), order.end(), X11Driver::XWindow(pLower));
        return upper != order.end() && lower != order.end() && upper > lower;
    }

    // A number the page's script computes; -1 when no answer comes.
    static double PageNumber(QWebEnginePage* pPage, const QString& script)
    {
        auto pValue = std::make_shared<std::optional<double>>();
        pPage->runJavaScript(script, [pValue](const QVariant& result) { *pValue = result.toDouble(); });
        if (!WaitUntil([&] { return pValue->has_value(); }, 10000))
            return -1;
        return pValue->value_or(-1);
    }

    QRect WorkingArea() const { return m_pWnd->screen()->availableGeometry(); }

    bool IsNormalAndCentred(QSize size) const
    {
        const QRect rc = m_pWnd->geometry();
        const QPoint offset = rc.center() - WorkingArea().center();
        return !m_pWnd->isMaximized() && rc.size() == size && std::abs(offset.x()) <= 1 && std::abs(offset.y()) <= 1;
    }

    X11Driver m_x11;
    TempFolder m_folder;
    TempFolder m_runtime;
    std::unique_ptr<ScopedEnv> m_pRuntimeDir;
    std::unique_ptr<TestMainWindow> m_pWnd;
};

}  // namespace

TEST_F(WindowManagerTest, HelpWindowOpensInFrontTakesInputAndCloses)
{
    Start();
    QPointer<CHelpWindow> pHelp = OpenHelp();
    ASSERT_TRUE(pHelp);
    EXPECT_EQ(m_x11.TransientFor(pHelp), X11Driver::XWindow(m_pWnd.get())) << "kept above the main window";
    EXPECT_TRUE(WaitUntil([&] { return IsAbove(pHelp, m_pWnd.get()); }, 20000));
    QWebEnginePage* pPage = pHelp->View()->page();

    // Keys scroll the page.
    m_x11.PressKey(pHelp, kPageDown);
    EXPECT_TRUE(WaitUntil([&] { return PageNumber(pPage, "window.scrollY") > 0; }, 10000));

    // A click follows a link.
    PageNumber(pPage, "window.scrollTo(0, 0); 0");
    const QPoint ptLink(pHelp->View()->mapTo(pHelp, QPoint(20, 20)));
    m_x11.Click(pHelp, ptLink);
    EXPECT_TRUE(WaitUntil([&] { return pPage->title() == u"word"; }, 10000));

    // Esc, Alt+F4 and the window manager's close each close it; the main window stays.
    struct Close {
        const char* pHow;
        std::function<void(QWidget*)> close;
    };
    const Close closes[] = {
        {"Esc", [&](QWidget* pWnd) { m_x11.PressKey(pWnd, kEscape); }},
        {"Alt+F4", [&](QWidget* pWnd) { m_x11.PressKey(pWnd, kF4, true); }},
        {"window manager", [&](QWidget* pWnd) { m_x11.RequestClose(pWnd); }},
    };
    for (const Close& close : closes) {
        SCOPED_TRACE(close.pHow);
        if (!pHelp)
            pHelp = OpenHelp();
        ASSERT_TRUE(pHelp);
        close.close(pHelp);
        EXPECT_TRUE(WaitUntil([&] { return pHelp.isNull(); }, 10000));
        EXPECT_TRUE(m_pWnd->isVisible());
    }
}

TEST_F(WindowManagerTest, MainWindowRestoreGivesBackTheEarlierSizeCentred)
{
    Start("[DefaultSize]\r\nWidth=900\r\nHeight=640\r\n");
    const QSize earlier(1000, 700);
    m_pWnd->resize(earlier);
    ASSERT_TRUE(WaitUntil([&] { return m_pWnd->size() == earlier; }, 20000));

    // The restore button, and a double click on the tool bar.
    const QPoint ptFree(600, 40);
    const std::function<void()> restores[] = {
        [&] { m_x11.Click(m_pWnd.get(), m_pWnd->FindControl(CKorvDialog::ID_RESTORE)->m_rect.ToQRect().center()); },
        [&] { m_x11.DoubleClick(m_pWnd.get(), ptFree); },
    };
    for (const auto& restore : restores) {
        m_x11.Click(m_pWnd.get(), m_pWnd->FindControl(CKorvDialog::ID_MAX)->m_rect.ToQRect().center());
        EXPECT_TRUE(WaitUntil([&] { return m_pWnd->isMaximized() && m_pWnd->geometry() == WorkingArea(); }, 20000))
            << m_pWnd->geometry().width() << "x" << m_pWnd->geometry().height();
        EXPECT_TRUE(m_pWnd->FindControl(CKorvDialog::ID_RESTORE)->m_bVisible);
        restore();
        EXPECT_TRUE(WaitUntil([&] { return IsNormalAndCentred(earlier); }, 20000))
            << m_pWnd->geometry().width() << "x" << m_pWnd->geometry().height();
        EXPECT_EQ(GetPrivateProfileString("Korvane", "ShowMax", "", theApp().m_strIniPath), "0");
        EXPECT_TRUE(m_pWnd->FindControl(CKorvDialog::ID_MAX)->m_bVisible);
    }
}

TEST_F(WindowManagerTest, MainWindowStartedMaximisedRestoresToTheDefaultSize)
{
    Start("[DefaultSize]\r\nWidth=900\r\nHeight=640\r\n[Korvane]\r\nShowMax=1\r\n");
    EXPECT_TRUE(WaitUntil([&] { return m_pWnd->isMaximized() && m_pWnd->geometry() == WorkingArea(); }, 20000));
    m_x11.Click(m_pWnd.get(), m_pWnd->FindControl(CKorvDialog::ID_RESTORE)->m_rect.ToQRect().center());
    EXPECT_TRUE(WaitUntil([&] { return IsNormalAndCentred(QSize(900, 640)); }, 20000))
        << m_pWnd->geometry().width() << "x" << m_pWnd->geometry().height();
    EXPECT_EQ(GetPrivateProfileString("Korvane", "ShowMax", "", theApp().m_strIniPath), "0");
}

TEST_F(WindowManagerTest, ReadAloudButtonOpensTheReadAloudDialogOverTheMainWindow)
{
    Start();
    // The dialog runs modal: what it shows is read from inside its loop.
    // The keys go to the active window, so Esc is pressed once the dialog has them. The
    // test waits from outside the dialog's loop: should Esc never close it, the probe
    // ends the loop itself after a bound, so a fault fails the test instead of hanging it.
    QPointer<CReadEnglishDlg> pSeen;
    std::string strName;
    bool bViewable = false, bModal = false, bEmpty = false, bEndedByProbe = false;
    int nTicksWithKeys = 0, nWaitsForKeys = 0;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto* pDlg = dynamic_cast<CReadEnglishDlg*>(QApplication::activeModalWidget());
        if (!pDlg || !pDlg->isVisible() || !m_x11.IsViewable(pDlg))
            return;
        if (QApplication::activeWindow() != pDlg && nWaitsForKeys++ < 200)
            return;
        if (!bViewable) {
            pSeen = pDlg;
            bViewable = true;
            strName = m_x11.WindowName(pDlg);
            bModal = pDlg->IsModalRunning();
            bEmpty = pDlg->GetEdit() && pDlg->GetEdit()->toPlainText().isEmpty();
        }
        // A second Esc only after a pause, so that it never reaches the main window.
        if (nTicksWithKeys++ < 100) {
            if (nTicksWithKeys % 20 == 1)
                m_x11.PressKey(pDlg, kEscape);
            return;
        }
        probe.stop();
        bEndedByProbe = true;
        pDlg->EndDialog(IDCANCEL);
    });
    probe.start(50);
    m_x11.Click(m_pWnd.get(), m_pWnd->FindControl(CKorvDialog::ID_READ_ALOUD)->m_rect.ToQRect().center());
    ASSERT_TRUE(WaitUntil([&] { return bViewable; }, 20000)) << "no read-aloud window";
    EXPECT_EQ(strName, QStringLiteral("朗读文本").toStdString());
    EXPECT_TRUE(bModal);
    EXPECT_TRUE(bEmpty);
    EXPECT_TRUE(WaitUntil([&] { return pSeen.isNull() || !pSeen->isVisible(); }, 10000));
    probe.stop();
    EXPECT_LT(nWaitsForKeys, 200) << "the dialog never took the keys";
    EXPECT_FALSE(bEndedByProbe) << "Esc did not close it";
    EXPECT_TRUE(m_pWnd->isVisible());
}

TEST_F(WindowManagerTest, F1InTheRecitationWindowOpensTheMainWindowsHelp)
{
    Start();
    // The strip runs modal with the main window hidden: F1 is pressed from inside its
    // loop, and the probe ends the loop itself after a bound, so that a fault fails the
    // test instead of hanging it.
    QPointer<CHelpWindow> pHelp;
    QString strTitle;
    bool bPressed = false, bMainHidden = false, bHelpShown = false;
    int nWaitsForKeys = 0;
    QElapsedTimer sinceOpen, sincePress;
    sinceOpen.start();
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        auto* pStrip = dynamic_cast<CReciteDlg*>(QApplication::activeModalWidget());
        if (pStrip && !bPressed && sinceOpen.elapsed() > 20000) {
            probe.stop();
            pStrip->EndDialog(IDOK);
            return;
        }
        if (!pStrip || !pStrip->isVisible() || !m_x11.IsViewable(pStrip))
            return;
        if (!bPressed) {
            if (QApplication::activeWindow() != pStrip && nWaitsForKeys++ < 200)
                return;
            bMainHidden = !m_pWnd->isVisible();
            m_x11.PressKey(pStrip, kF1);
            bPressed = true;
            sincePress.start();
            return;
        }
        if (!pHelp)
            pHelp = HelpWindow();
        if (pHelp) {
            bHelpShown = pHelp->isVisible();
            strTitle = pHelp->View()->page()->title();
        }
        if ((bHelpShown && strTitle == u"index") || sincePress.elapsed() > 15000) {
            probe.stop();
            pStrip->EndDialog(IDOK);
        }
    });
    probe.start(50);
    WordInfoMap words;
    words[1].strWord = "apple";
    words[1].strExplain = "n. 苹果";
    RunReciteWords(*theApp().m_pSpeech, theApp().m_dictMain, words, m_pWnd.get());
    probe.stop();
    ASSERT_TRUE(bPressed) << "no recitation window";
    EXPECT_LT(nWaitsForKeys, 200) << "the recitation window never took the keys";
    EXPECT_TRUE(bMainHidden);
    // The main window's help, at the topic the main window holds.
    EXPECT_TRUE(bHelpShown) << "F1 opened no help";
    EXPECT_EQ(strTitle.toStdString(), "index");
    EXPECT_TRUE(WaitUntil([&] { return m_pWnd->isVisible(); }, 10000));
}
