#include "shell/startup.h"

#include "common/controlwrapper.h"
#include "platform/dialog.h"
#include "platform/fonts.h"
#include "resources/korvane/korvanedialogs.h"
#include "shell/korvaneapp.h"
#include "uikit/htmlschemes.h"

#include <QApplication>

void RegisterProgramSchemes()
{
    RegisterHtmlSchemes();
}

void PrepareProgram()
{
    InstallFontSubstitutions();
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
    RegisterProgramSchemes();
    QApplication application(argc, argv);
    PrepareProgram();
    CKorvaneApp& app = theApp();
    app.InitInstance();
    return app.ExitInstance();
}
