#pragma once

// Korvane's main window as the learner meets it, started in a temporary application
// folder that holds the built skins, dictionaries and spoken lessons (and whatever else a test links
// in), with caption sockets and a control registry of its own, so that test programs
// running side by side never answer each other.

#include "platform/profile.h"
#include "shell/korvaneapp.h"
#include "shell/korvanedlg.h"
#include "support/screenshot.h"
#include "support/tempfolder.h"
#include "uikit/navigation/outlookbarctrl.h"
#include "uikit/skin/controlbase.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <memory>

// A real click on a windowless button of the main window: press and release at its centre.
inline void ClickWindowlessButton(CKorvaneDlg& wnd, int nID)
{
    CControlBase* pButton = wnd.FindControl(nID);
    ASSERT_NE(pButton, nullptr) << nID;
    const QPoint pt = pButton->m_rect.ToQRect().center();
    QTest::mouseMove(&wnd, pt);
    QTest::mousePress(&wnd, Qt::LeftButton, {}, pt);
    QTest::mouseRelease(&wnd, Qt::LeftButton, {}, pt);
}

// Shows a main window as the program runs it: modal to the whole program, on the
// screen and active.
inline void ShowAsTheProgramRunsIt(QWidget& wnd)
{
    wnd.setWindowModality(Qt::ApplicationModal);
    wnd.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wnd));
    wnd.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&wnd));
}

class KorvaneWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        LinkBuiltFolders({"Skin", "Dicts", "Spoken"});
        m_pRuntimeDir = std::make_unique<ScopedEnv>("XDG_RUNTIME_DIR", m_runtime.Path().string());
        m_pConfigDir = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", (m_runtime.Path() / "config").string());
    }

    void TearDown() override
    {
        m_pWnd.reset();
        QCoreApplication::processEvents();
    }

    void LinkBuiltFolders(std::initializer_list<const char*> names)
    {
        for (const char* pName : names)
            std::filesystem::create_directory_symlink(std::filesystem::path(KORV_APP_DIR) / pName,
                                                      m_folder.Path() / pName);
    }

    // The application object on the temporary folder, as the program starts it.
    CKorvaneApp& PrepareApp(bool bRegisterControls = false)
    {
        CKorvaneApp& app = theApp();
        app.InitPaths(m_folder.Gbk());
        if (bRegisterControls)
            app.RegisterControls();
        app.CreateDataFolders();
        app.LoadSkinSettings();
        return app;
    }

    // The main window, shown; the application object must be prepared.
    void ShowMainWindow(QSize size = QSize())
    {
        m_pWnd = std::make_unique<CKorvaneDlg>();
        ASSERT_TRUE(m_pWnd->Create());
        if (size.isValid())
            m_pWnd->resize(size);
        m_pWnd->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_pWnd.get()));
    }

    void ClickToolbarButton(int nID) { ClickWindowlessButton(*m_pWnd, nID); }

    static void ClickBarItem(COutlookBarCtrl& bar, int nFolder, int nItem)
    {
        const QPoint pt = bar.Items().at(nFolder).at(nItem).rect.ToQRect().center();
        QTest::mouseMove(&bar, pt);
        QTest::mousePress(&bar, Qt::LeftButton, {}, pt);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, pt);
    }

    void SaveScreen(const char* pName) { ::SaveScreen(*m_pWnd, pName); }
    static bool SaveScreen(QWidget& widget, const char* pName) { return ::SaveScreen(widget, pName); }

    TempFolder m_folder;
    TempFolder m_runtime;
    std::unique_ptr<ScopedEnv> m_pRuntimeDir;
    std::unique_ptr<ScopedEnv> m_pConfigDir;
    std::unique_ptr<CKorvaneDlg> m_pWnd;
};
