#include "shell/startup.h"

#include "common/text/traditional.h"
#include "common/wrappers/controlwrapper.h"
#include "platform/component.h"
#include "platform/dialog.h"
#include "platform/fileio.h"
#include "platform/fonts.h"
#include "resources/korvane/korvanedialogs.h"
#include "shell/korvaneapp.h"
#include "uikit/html/htmlschemes.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

#include <filesystem>
#include <system_error>

namespace {

// Hands every key and mouse press of the program to the application object first,
// as the platform's message loop would.
class AppMessageFilter : public QObject {
public:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override
    {
        MSG msg;
        switch (pEvent->type()) {
        case QEvent::KeyPress: msg.message = WM_KEYDOWN; break;
        case QEvent::MouseButtonPress: msg.message = WM_LBUTTONDOWN; break;
        default: return false;
        }
        if (auto* pWidget = qobject_cast<QWidget*>(pWatched))
            msg.hwnd = GetWidgetHandle(pWidget);
        return theApp().PreTranslateMessage(&msg) != FALSE;
    }
};

}  // namespace

void RegisterProgramSchemes()
{
    RegisterHtmlSchemes();
}

void PrepareProgram()
{
    InstallFontSubstitutions();
    InstallChineseQtTexts();
    RegisterKorvaneDialogs();
    // Template entries named by class id are the system's controls.
    Dialog::SetControlFactory([](const DlgControl& ctrl, Dialog* pDialog) -> QWidget* {
        if (!ctrl.strClass.empty() && ctrl.strClass.front() == '{')
            return CreateHostedControl(ctrl.strClass, pDialog);
        return nullptr;
    });
}

int RunKorvane(int argc, char** argv)
{
    // The control libraries load while the application starts; their registration
    // then finds them loaded.
    std::error_code ec;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec)
        PreloadControlsInFolder(FromDiskPath(program.parent_path() / "OCX"));
    RegisterProgramSchemes();
    QApplication application(argc, argv);
    PrepareProgram();
    AppMessageFilter filter;
    application.installEventFilter(&filter);
    CKorvaneApp& app = theApp();
    app.InitInstance();
    // Windows still open when the main window has ended (a page's own browser window,
    // one waiting for its deferred deletion) go now: no web page may outlive the web
    // profiles, which end with the application.
    QApplication::closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return app.ExitInstance();
}
