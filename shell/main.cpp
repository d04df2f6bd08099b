#include "shell/startup.h"

#include "platform/gbk.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const std::string appFolder = ExecutableFolder();
    CreateDataFolders(appFolder);

    QWidget window;
    window.setWindowTitle(GbkToQString("Korvane 英语学习"));
    window.resize(1000, 700);
    window.show();
    return app.exec();
}
