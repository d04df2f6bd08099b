#include "platform/fonts.h"
#include "tools/ingestra/ingestraapp.h"
#include "uikit/html/htmlschemes.h"

#include <QApplication>

#include <string>

int main(int argc, char** argv)
{
    RegisterHtmlSchemes();
    QApplication application(argc, argv);
    InstallFontSubstitutions();
    // The starters pass the digit as one argument; the rest of a command line is read as
    // the original read its whole command line.
    std::string strCommandLine;
    for (int i = 1; i < argc; ++i)
        strCommandLine += (i > 1 ? " " : "") + std::string(argv[i]);
    CIngestraApp app;
    app.InitInstance(strCommandLine);
    return 0;
}
