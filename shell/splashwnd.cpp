/*
 * Shows at most one splash window at a time, tracked by s_pSplash. ShowSplash builds the window
 * only when splashes are enabled and none is up. CreateSplash picks the picture by program title,
 * loads it and shows it centred. FilterAppMessage is offered each message and ends the splash at
 * the first key or mouse press, through HideSplash. HideSplash destroys the window and sends
 * WM_AFTER_INIT to the owner. DestroyWindow hides the window and defers its deletion; both it and
 * the destructor clear s_pSplash when it points to this window.
 */
#include "shell/splashwnd.h"

#include "common/system/filehelpers.h"
#include "common/text/scrambler.h"
#include "platform/fileio.h"
#include "platform/messages.h"
#include "platform/strutil.h"
#include "uikit/pages/pagemessages.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

#include <array>
#include <memory>
#include <utility>

namespace {

constexpr UINT kNcRButtonDown = 0x00A4;
constexpr UINT kNcMButtonDown = 0x00A7;

// A scrambled program title paired with the file name of its picture in the common folder.
struct SplashPicture {
    const char* scrambledTitle;
    const char* fileName;
};

// The programs that show a splash, each with its own picture.
constexpr std::array<SplashPicture, 4> kSplashPictures = {{
    {"BGIGHHFVBKCPDC", "Splash.bmp"},
    {"CEJPINASIDDIAVHX", "Splash2.bmp"},
    {"CHFRDHHEIRFDCLIVDA", "Splash3.bmp"},
    {"BIBLGPJAJIJTFUAA", "Splash4.bmp"},
}};

// Only presses count; releases and moves leave the splash up.
bool IsPressMessage(UINT message)
{
    switch (message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_NCLBUTTONDOWN:
    case kNcRButtonDown:
    case kNcMButtonDown:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Splashes stay off until EnableSplash(TRUE) is called.
BOOL CSplashWnd::s_bSplashEnabled = FALSE;
CSplashWnd* CSplashWnd::s_pSplash = nullptr;

CSplashWnd::CSplashWnd(std::string strCommonFolder, std::string strProgramTitle)
    : m_strCommonFolder(std::move(strCommonFolder)), m_strProgramTitle(std::move(strProgramTitle))
{
}

CSplashWnd::~CSplashWnd()
{
    // Cleared only when it still names this window, so deleting an older window never forgets a
    // newer splash.
    if (s_pSplash == this)
        s_pSplash = nullptr;
}

void CSplashWnd::EnableSplash(BOOL bEnable)
{
    s_bSplashEnabled = bEnable;
}

std::string CSplashWnd::PictureForTitle(const std::string& strProgramTitle)
{
    // Each title is decoded and compared in table order; the first match wins.
    for (const SplashPicture& picture : kSplashPictures)
        if (str::EqualsNoCase(strProgramTitle, DecodeText(picture.scrambledTitle, 0)))
            return picture.fileName;
    return {};
}

void CSplashWnd::ShowSplash(Window* pParent, const std::string& strCommonFolder)
{
    ShowSplash(pParent, strCommonFolder, GetExeTitle());
}

void CSplashWnd::ShowSplash(Window* pParent, const std::string& strCommonFolder, const std::string& strProgramTitle)
{
    // A second call while a splash is up does nothing.
    if (!s_bSplashEnabled || s_pSplash)
        return;
    std::unique_ptr<CSplashWnd> pSplash(new CSplashWnd(strCommonFolder, strProgramTitle));
    s_pSplash = pSplash.get();
    // A splash that cannot be shown goes at once, and its destructor clears s_pSplash.
    if (!pSplash->CreateSplash(pParent))
        return;
    // From here the window ends itself (DestroyWindow) or with its owner.
    pSplash.release()->UpdateWindow();
}

BOOL CSplashWnd::CreateSplash(Window* pParent)
{
    const std::string strName = PictureForTitle(m_strProgramTitle);
    // A program not in the table gets FALSE, and ShowSplash then deletes the unshown window.
    if (strName.empty())
        return FALSE;
    const std::string strPath = m_strCommonFolder + strName;
    if (!FileExists(strPath) || !m_bitmap.load(QString::fromStdString(ToDiskPath(strPath).string())))
        return FALSE;
    // A QPointer, so HideSplash can tell whether the owner still exists.
    m_pOwner = pParent;
    setParent(pParent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setCursor(Qt::ArrowCursor);
    setFixedSize(m_bitmap.size());
    // The owner is still hidden: centre on the screen it will appear on.
    QScreen* pScreen = pParent ? pParent->screen() : QGuiApplication::primaryScreen();
    if (pScreen)
        move(pScreen->availableGeometry().center() - QPoint(width() / 2, height() / 2));
    show();
    return TRUE;
}

void CSplashWnd::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    // The widget has the picture's exact size, so drawing it at the origin covers every pixel the
    // opaque-paint attribute promises.
    dc.drawImage(QPoint(0, 0), m_bitmap);
}

void CSplashWnd::DestroyWindow()
{
    hide();
    if (s_pSplash == this)
        s_pSplash = nullptr;
    // The window may be handling the very press that ends it.
    deleteLater();
}

BOOL CSplashWnd::FilterAppMessage(const MSG* pMsg)
{
    // With no splash up, or for any message that is not a press, FALSE lets the message go on as
    // usual.
    if (!s_pSplash || !pMsg || !IsPressMessage(pMsg->message))
        return FALSE;
    HideSplash();
    return TRUE;
}

void CSplashWnd::HideSplash()
{
    if (!s_pSplash)
        return;
    // Taken before DestroyWindow, which clears s_pSplash.
    const QPointer<Window> pOwner = s_pSplash->m_pOwner;
    s_pSplash->DestroyWindow();
    if (pOwner)
        pOwner->SendMessage(WM_AFTER_INIT);
}
