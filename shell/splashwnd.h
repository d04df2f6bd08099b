#pragma once

// CSplashWnd: the picture shown while the main window is being created. It goes
// when the main window has finished its initialisation, or at the first key or
// mouse press, which it swallows.

#include "platform/window.h"

#include <QImage>
#include <QPointer>

#include <string>

struct MSG;

class CSplashWnd : public Window {
    Q_OBJECT

public:
    ~CSplashWnd() override;

    static void EnableSplash(BOOL bEnable);
    // Shows the picture of the running program, from strCommonFolder (the common
    // skin folder, ending in '/'), owned by pParent. Nothing when the splash is
    // disabled or shown already, or when the program has no picture.
    static void ShowSplash(Window* pParent, const std::string& strCommonFolder);
    // The same for the program named strProgramTitle.
    static void ShowSplash(Window* pParent, const std::string& strCommonFolder, const std::string& strProgramTitle);
    // Offered every message of the user-interface thread first: a key or mouse
    // press while the splash is up ends it and is swallowed (TRUE).
    static BOOL FilterAppMessage(const MSG* pMsg);
    // Ends the splash and tells its owner, the main window, WM_AFTER_INIT.
    static void HideSplash();
    // The picture of a program title, compared without regard to case; empty for a
    // program that shows no splash.
    static std::string PictureForTitle(const std::string& strProgramTitle);

    // Loads the picture and shows it centred on the screen; FALSE when the picture
    // cannot be loaded.
    BOOL CreateSplash(Window* pParent);
    // Hides the window at once; the object deletes itself afterwards.
    void DestroyWindow();

    static BOOL s_bSplashEnabled;
    static CSplashWnd* s_pSplash;

    QImage m_bitmap;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    CSplashWnd(std::string strCommonFolder, std::string strProgramTitle);

    std::string m_strCommonFolder;
    std::string m_strProgramTitle;
    QPointer<Window> m_pOwner;
};
