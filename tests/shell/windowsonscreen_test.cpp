// Windows opened over the main window, as the screen shows them: the program runs its
// main window modal to the whole program, and each window it opens over it (dialogs
// with and without a page, the dictionary window, the word pop-up, a file dialog, a
// page's menu, a dialog opened from a dialog) must stand above it, take the keys
// where it is meant to, and show on the screen what it draws. The screen is read
// twice: as the root window's pixels, and as xwd reads it (window by window, through
// their colormaps). Run once on a bare display and once under openbox (wm_main.cpp).

#include "x11driver.h"

#include "modules/film/list/addmediafolderdlg.h"
#include "modules/film/page/mediamainpage.h"
#include "platform/commondialogs.h"
#include "shell/aboutdlg.h"
#include "shell/korvaneapp.h"
#include "shell/korvanedlg.h"
#include "shell/skinchooser.h"
#include "support/korvanewindow.h"
#include "support/screenshot.h"
#include "support/tempfolder.h"
#include "support/wait.h"
#include "uikit/skin/controlbase.h"
#include "vocabulary/dictionary/dictionarydlg.h"
#include "vocabulary/popup/huacidlg.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QMenu>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace fs = std::filesystem;

namespace {

// What xwd shows of the screen (the tool reads each colormap's windows through the
// lowest window that uses it); null when it cannot run.
QImage XwdScreen()
{
    QProcess xwd;
    xwd.start(QStringLiteral("xwd"), {QStringLiteral("-root"), QStringLiteral("-silent")});
    if (!xwd.waitForFinished(30000) || xwd.exitCode() != 0)
        return {};
    const QByteArray data = xwd.readAllStandardOutput();
    const auto card32 = [&](int nIndex) -> quint32 {
        const auto* p = reinterpret_cast<const uchar*>(data.constData()) + nIndex * 4;
        return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    };
    if (data.size() < 100)
        return {};
    const quint32 nHeaderSize = card32(0), nWidth = card32(4), nHeight = card32(5), nByteOrder = card32(7);
    const quint32 nBitsPerPixel = card32(11), nBytesPerLine = card32(12);
    const quint32 redMask = card32(14), greenMask = card32(15), blueMask = card32(16), nColors = card32(19);
    const qsizetype nStart = qsizetype(nHeaderSize) + qsizetype(nColors) * 12;
    if ((nBitsPerPixel != 24 && nBitsPerPixel != 32) || data.size() < nStart + qsizetype(nBytesPerLine) * nHeight)
        return {};
    const auto channel = [](quint32 pixel, quint32 mask) {
        if (!mask)
            return 0;
        int nShift = 0;
        while (!((mask >> nShift) & 1))
            ++nShift;
        return int((pixel & mask) >> nShift);
    };
    QImage image(int(nWidth), int(nHeight), QImage::Format_RGB32);
    const int nBytes = int(nBitsPerPixel / 8);
    for (quint32 y = 0; y < nHeight; ++y) {
        const auto* pLine = reinterpret_cast<const uchar*>(data.constData()) + nStart + qsizetype(y) * nBytesPerLine;
        for (quint32 x = 0; x < nWidth; ++x) {
            const uchar* p = pLine + x * nBytes;
            quint32 pixel = 0;
            for (int i = 0; i < nBytes; ++i)
                pixel |= quint32(p[i]) << (nByteOrder == 0 ? 8 * i : 8 * (nBytes - 1 - i));
            image.setPixel(int(x), int(y), qRgb(channel(pixel, redMask), channel(pixel, greenMask), channel(pixel, blueMask)));
        }
    }
    return image;
}

// What was seen of one window.
struct Seen {
    bool bShown = false;      // found shown and exposed within the bound
    bool bActive = false;     // it has the keys
    bool bAbove = false;      // above the main window in the stacking order
    double fScreen = 0;       // share of its rectangle where the root window shows its drawing
    double fXwd = 0;          // the same as xwd reads the screen
    bool bScreenUniform = true;
    bool bXwdUniform = true;
};

// Watches from timers, so also inside the modal loop or menu that the opening runs:
// waits for the window to show, for what the screen shows of it to settle and (for a
// window that takes the keys) for it to become active, checks it, then closes it.
class WindowProbe : public QObject {
public:
    WindowProbe(std::function<QWidget*()> find, std::function<void(QWidget*)> close, std::function<Seen(QWidget*)> check)
        : m_find(std::move(find)), m_close(std::move(close)), m_check(std::move(check))
    {
        m_elapsed.start();
        connect(&m_timer, &QTimer::timeout, this, [this] { Tick(); });
        m_timer.start(150);
    }

    bool Done() const { return m_bDone; }
    const Seen& Result() const { return m_seen; }
    bool bWantsKeys = true;

private:
    void Tick()
    {

        if (m_bDone || m_bBusy)
            return;
        m_bBusy = true;
        constexpr qint64 kBoundMs = 20000;
        QWidget* pWindow = m_find();
        const bool bExposed = pWindow && pWindow->isVisible() && pWindow->windowHandle() &&
                              pWindow->windowHandle()->isExposed();
        if (bExposed) {
            const QImage screen = screenshot::ScreenImage(*pWindow);
            const bool bActive = !bWantsKeys || QApplication::activeWindow() == pWindow->window();
            const QImage own = screenshot::OwnImage(*pWindow);
            const bool bShowsIt = screenshot::ShareShowingOwnDrawing(*pWindow, screen, own) >= 0.9;
            // Pages get a while to paint; some views of a window may stay blank.
            const bool bPainted = screenshot::WebViewsPainted(*pWindow) || m_elapsed.elapsed() > 5000;
            const bool bSettled = screen == m_last && screenshot::ShowsMoreThanOneColour(own) && bPainted && bActive &&
                                  bShowsIt;
            m_last = screen;
            if (bSettled || m_elapsed.elapsed() > kBoundMs) {
                m_seen = m_check(pWindow);
                m_seen.bShown = true;
                Finish(pWindow);
            }
        } else if (m_elapsed.elapsed() > kBoundMs) {
            Finish(pWindow);
        }
        m_bBusy = false;
    }

    void Finish(QWidget* pWindow)
    {
        m_bDone = true;
        m_timer.stop();
        if (pWindow)
            m_close(pWindow);
        else if (QWidget* pModal = QApplication::activeModalWidget())
            pModal->close();
        else if (QWidget* pPopup = QApplication::activePopupWidget())
            pPopup->close();
    }

    std::function<QWidget*()> m_find;
    std::function<void(QWidget*)> m_close;
    std::function<Seen(QWidget*)> m_check;
    QTimer m_timer;
    QElapsedTimer m_elapsed;
    QImage m_last;
    Seen m_seen;
    bool m_bDone = false;
    bool m_bBusy = false;
};

// The main window with the real dialogs of its commands.
class MainWindow : public CKorvaneDlg {
public:
    using CKorvaneDlg::OpenAbout;
    using CKorvaneDlg::OpenSkinChooser;
};

template <class T>
T* ShownWindowOf()
{
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        if (auto* p = dynamic_cast<T*>(pWidget); p && p->isVisible())
            return p;
    return nullptr;
}

class WindowsOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_x11.IsOpen());
        for (const char* pName : {"Skin", "Dicts", "Spoken", "OCX"})
            fs::create_directory_symlink(fs::path(KORV_APP_DIR) / pName, m_folder.Path() / pName);
        m_pRuntimeDir = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", m_runtime.Path().string());
        // The controls register in this test's own registry, never in the one other tests share.
        m_pConfigDir = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", (m_runtime.Path() / "config").string());
        std::ofstream(m_folder.Path() / "Korvane.ini", std::ios::binary) << "";
        CKorvaneApp& app = theApp();
        app.InitPaths(m_folder.Gbk());
        app.CreateDataFolders();
        // The controls the pages host, the film page's player among them, as the program starts.
        if (m_bWithControls)
            app.RegisterControls();
        app.LoadSkinSettings();
        m_pWnd = std::make_unique<MainWindow>();
        ASSERT_TRUE(m_pWnd->Create());
        ShowAsTheProgramRunsIt(*m_pWnd);
        if (HasFatalFailure())
            return;
        // The page views join the main window once it has painted.
        ASSERT_TRUE(WaitUntil([&] { return screenshot::WebViewsPainted(*m_pWnd); }, 20000));
    }

    void TearDown() override
    {
        m_pWnd.reset();
        QCoreApplication::processEvents();
    }

    Seen Check(QWidget* pWindow, const char* pName)
    {
        Seen seen;
        const QImage own = screenshot::OwnImage(*pWindow);
        const QImage screen = screenshot::ScreenImage(*pWindow);
        seen.fScreen = screenshot::ShareShowingOwnDrawing(*pWindow, screen, own);
        seen.bScreenUniform = !screenshot::ShowsMoreThanOneColour(screen);
        seen.bActive = QApplication::activeWindow() == pWindow->window();
        seen.bAbove = m_x11.IsStackedAbove(pWindow, m_pWnd.get());
        const QImage xwd = XwdScreen();
        if (!xwd.isNull()) {
            QScreen* pScreen = pWindow->screen();
            const QRect rc(pWindow->mapToGlobal(QPoint(0, 0)) - pScreen->geometry().topLeft(), pWindow->size());
            const QImage part = xwd.copy(rc);
            seen.fXwd = screenshot::ShareShowingOwnDrawing(*pWindow, part, own);
            seen.bXwdUniform = !screenshot::ShowsMoreThanOneColour(part);
            part.save(QStringLiteral(KORV_BUILD_DIR "/screens/on-screen-xwd-%1.png").arg(QString::fromUtf8(pName)));
        }
        QDir().mkpath(QStringLiteral(KORV_BUILD_DIR "/screens"));
        screen.save(QStringLiteral(KORV_BUILD_DIR "/screens/on-screen-%1.png").arg(QString::fromUtf8(pName)));
        return seen;
    }

    // Opens a window with `open` (which may run a modal loop or a menu until the
    // window closes), checks it once shown, and closes it with `close`.
    Seen OpenAndCheck(const char* pName, const std::function<void()>& open, const std::function<QWidget*()>& find,
                      const std::function<void(QWidget*)>& close, bool bWantsKeys = true)
    {
        WindowProbe probe(find, close, [this, pName](QWidget* pWindow) { return Check(pWindow, pName); });
        probe.bWantsKeys = bWantsKeys;
        open();
        EXPECT_TRUE(WaitUntil([&] { return probe.Done(); }, 30000)) << pName;
        return probe.Result();
    }

    static void ExpectOnScreen(const Seen& seen, bool bWantsKeys = true)
    {
        EXPECT_TRUE(seen.bShown);
        EXPECT_TRUE(seen.bAbove) << "stands above the main window";
        if (bWantsKeys)
            EXPECT_TRUE(seen.bActive) << "takes the keys";
        EXPECT_FALSE(seen.bScreenUniform) << "the screen shows one colour in its rectangle";
        EXPECT_GE(seen.fScreen, 0.9) << "the screen shows its drawing";
        EXPECT_FALSE(seen.bXwdUniform) << "xwd shows one colour in its rectangle";
        EXPECT_GE(seen.fXwd, 0.9) << "xwd shows its drawing";
    }

    static void EndModal(QWidget* pWindow)
    {
        if (auto* pDialog = dynamic_cast<Dialog*>(pWindow))
            pDialog->EndDialog(IDCANCEL);
        else
            pWindow->close();
    }

    bool m_bWithControls = false;
    X11Driver m_x11;
    TempFolder m_folder;
    TempFolder m_runtime;
    std::unique_ptr<ScopedEnv> m_pRuntimeDir;
    std::unique_ptr<ScopedEnv> m_pConfigDir;
    std::unique_ptr<MainWindow> m_pWnd;
};

}  // namespace

TEST_F(WindowsOnScreenTest, EveryKindOfWindowStandsAboveTheMainWindowAndShows)
{
    struct Case {
        const char* pName;
        std::function<void()> open;
        std::function<QWidget*()> find;
        std::function<void(QWidget*)> close;
        bool bWantsKeys = true;
    };
    const Case cases[] = {
        {"skin-chooser",  // a skinned dialog with a page, from the tool bar
         [&] { m_x11.Click(m_pWnd.get(), m_pWnd->FindControl(CKorvDialog::ID_SKIN)->m_rect.ToQRect().center()); },
         [] { return static_cast<QWidget*>(ShownWindowOf<CSelectSkinDlg>()); }, EndModal},
        {"about",  // a skinned dialog without a page
         [&] { m_pWnd->OpenAbout(); }, [] { return ShownWindowOf<CAboutDlg>(); }, EndModal},
        {"dialog-from-dialog",  // the about box opened from the skin chooser
         [&] {
             QTimer::singleShot(0, m_pWnd.get(), [&] {
                 QWidget* pChooser = QApplication::activeModalWidget();
                 if (!pChooser)
                     return;
                 CAboutDlg about(theApp().m_strAppFolder, pChooser);
                 about.DoModal();
                 EndModal(pChooser);
             });
             m_pWnd->OpenSkinChooser();
         },
         [] { return ShownWindowOf<CAboutDlg>(); }, EndModal},
        {"dictionary",  // the tool bar's dictionary button
         [&] { m_x11.Click(m_pWnd.get(), m_pWnd->FindControl(CKorvDialog::ID_DICTIONARY)->m_rect.ToQRect().center()); },
         [&] { return static_cast<QWidget*>(m_pWnd->GetDictionaryDlg()); },
         [](QWidget* pWindow) { pWindow->hide(); }},
        {"word-popup",  // a word chosen on a page
         [&] {
             QCursor::setPos(m_pWnd->mapToGlobal(QPoint(200, 300)));
             std::string strWord = "apple";
             m_pWnd->SendMessage(WM_SHOW_WORD_POPUP, reinterpret_cast<WPARAM>(&strWord), 0);
         },
         [&] { return static_cast<QWidget*>(m_pWnd->GetWordPopup()); },
         [&](QWidget*) { m_pWnd->SendMessage(WM_HIDE_WORD_POPUP, 0, 0); }, false},
        {"file-dialog",  // the program's file dialog
         [&] {
             FileDialogOptions options;
             options.strInitialDir = m_folder.Gbk();
             ShowFileDialog(m_pWnd.get(), options);
         },
         [] { return static_cast<QWidget*>(ShownWindowOf<QFileDialog>()); },
         [](QWidget* pWindow) { static_cast<QFileDialog*>(pWindow)->reject(); }},
        {"film-add-menu",  // the film page's play-list menu
         [&] {
             m_pWnd->SwitchPage(5);
             QWidget* pPage = m_pWnd->GetPage(5);
             QCursor::setPos(pPage->mapToGlobal(pPage->rect().center()));
             static_cast<Window*>(pPage)->SendMessage(WM_SKIN_BUTTON, CMediaMainPage::ID_LIST_ADD, 0);
             m_pWnd->SwitchPage(0);
         },
         [] { return QApplication::activePopupWidget(); }, [](QWidget* pWindow) { pWindow->close(); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pName);
        const Seen seen = OpenAndCheck(c.pName, c.open, c.find, c.close, c.bWantsKeys);
        ExpectOnScreen(seen, c.bWantsKeys);
        // Closed again; the main window stays shown and modal to the program.
        EXPECT_FALSE(c.find() && c.find()->isVisible());
        ASSERT_TRUE(m_pWnd->isVisible());
        ASSERT_EQ(m_pWnd->windowModality(), Qt::ApplicationModal);
    }
}

// The main window with the controls the program registers at start, the film page's
// player among them.
class FilmPlayerOnScreenTest : public WindowsOnScreenTest {
protected:
    void SetUp() override
    {
        m_bWithControls = true;
        WindowsOnScreenTest::SetUp();
    }
};

// The film page under its add-folder dialog, as the screen shows it: the dialog opens
// over the middle of the main window, where the idle player stands; round the dialog
// the player shows what it showed before, and its message ("影音播放" and its hints)
// stands clear of the dialog, whole, not hidden behind it with a character or two
// left standing at its edge.
TEST_F(FilmPlayerOnScreenTest, IdlePlayerKeepsItsMessageClearOfTheAddFolderDialog)
{
    m_pWnd->SwitchPage(5);
    auto* pPage = dynamic_cast<CMediaMainPage*>(m_pWnd->GetPage(5));
    ASSERT_TRUE(pPage);
    ASSERT_FALSE(pPage->isWindow()) << "the film page stands in the main window";
    QWidget* pPlayer = pPage->GetPlayer().GetControlWidget();
    ASSERT_TRUE(pPlayer) << "the player control is not registered";
    ASSERT_TRUE(WaitUntil([&] { return screenshot::WebViewsPainted(*pPlayer); }, 20000));
    ASSERT_TRUE(SaveScreen(*pPlayer, "film-player-idle.png"));
    const QImage before = screenshot::ScreenImage(*pPlayer);
    ASSERT_TRUE(screenshot::ShowsMoreThanOneColour(before)) << "the idle player shows nothing";
    QImage with;
    QRect rcDialog;  // in the player's coordinates
    const Seen seen = OpenAndCheck(
        "film-add-folder", [&] { pPage->SendMessage(WM_COMMAND, CMediaMainPage::ID_ADD_FOLDER, 0); },
        [] { return static_cast<QWidget*>(ShownWindowOf<CAddMediaFolderDlg>()); },
        [&](QWidget* pWindow) {
            with = screenshot::ScreenImage(*pPlayer);
            rcDialog = QRect(pPlayer->mapFromGlobal(pWindow->frameGeometry().topLeft()), pWindow->frameGeometry().size());
            screenshot::ScreenImage(*m_pWnd).save(QStringLiteral(KORV_BUILD_DIR "/screens/film-add-folder-over-player.png"));
            EndModal(pWindow);
        });
    ExpectOnScreen(seen);
    ASSERT_EQ(with.size(), before.size());
    ASSERT_TRUE(rcDialog.intersects(before.rect())) << "the dialog does not lie over the player";
    const QRgb background = before.pixel(0, 0);
    int nOutside = 0, nChanged = 0, nHidden = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            if (rcDialog.contains(x, y)) {
                if (before.pixel(x, y) != background)
                    ++nHidden;
                continue;
            }
            ++nOutside;
            if (with.pixel(x, y) != before.pixel(x, y))
                ++nChanged;
        }
    EXPECT_LE(nChanged, nOutside / 100) << "round the dialog the player shows something else than before";
    EXPECT_EQ(nHidden, 0) << "the dialog hides part of the idle player's message";
}
