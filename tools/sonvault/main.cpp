#include "platform/fonts.h"
#include "tools/sonvault/sonvaultapp.h"
#include "uikit/html/htmlschemes.h"

#include <QApplication>

#include <string>

int main(int argc, char** argv)
{
    RegisterHtmlSchemes();
    QApplication application(argc, argv);
    InstallFontSubstitutions();
    // The main program passes its caption, or caption|id|name, as one argument; a
    // command line split by a shell is joined back as the original read it whole.
    std::string strCommandLine;
    for (int i = 1; i < argc; ++i)
        strCommandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    CSonvaultApp app;
    app.InitInstance(strCommandLine);
    return 0;
}
