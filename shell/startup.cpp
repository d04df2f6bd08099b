#include "shell/startup.h"

#include "platform/fileio.h"

#include <QCoreApplication>

std::string ExecutableFolder()
{
    return FromDiskPath(std::filesystem::path(QCoreApplication::applicationDirPath().toStdString())) + "/";
}

void CreateDataFolders(const std::string& appFolder)
{
    static const char* const folders[] = {
        "Report/KnewWord/Word",   "Report/KnewWord/Date",   "Report/NewWord/Word",
        "Report/NewWord/Date",    "Report/WordRecord/Word", "Report/WordRecord/Date",
        "Report/Media",           "Report/Read",            "Report/WordError/Index",
        "Report/WordError/Word",  "Report/Share/Download",  "Report/Share/Upload",
    };
    for (const char* folder : folders)
        CreateFolders(appFolder + folder);
}
