#pragma once

// What tells the two lesson download programs apart. Sonvault (audio lessons) and
// Pagevault (reading lessons) run the same windows; every folder, file, section and
// layout value in which they differ is here.

#include <string>

struct DownloadOutcome;

enum class VaultKind { Sonvault, Pagevault };

struct VaultProgram {
    VaultKind kind;
    const char* pszName;             // program name, report section and Skin.ini section
    const char* pszModuleFolder;     // of the application folder: category list, pictures, list files
    const char* pszSettingsSection;  // of "Korvane.ini", holding "DownloadFolder"
    const char* pszRootFolder;       // the download root under the download folder
    const char* pszListArchive;      // the category list package on the lesson server
    const char* pszCategoryPage;     // resource page of the category window
    const char* pszPictureFolder;    // category pictures, under the application folder
    int nCategoriesPerRow;
    const char* pszUnpackFolder;     // under the temporary folder
    bool bOpenFolderButton;          // the category window's "打开下载目录"
    long nReportLParam;              // lParam of the report of an installed lesson
};

const VaultProgram& SonvaultProgram();
const VaultProgram& PagevaultProgram();

// The lesson server's base address, to which the package paths are appended, and
// the address of the host of the lesson lists: [LessonServer] "Server" and
// "ListServer" of "Korvane.ini". No public lesson server exists, so the default is
// a placeholder host that no one can reach until the user names a real one; the
// list server defaults to the base address. Either may be http or https.
std::string LessonServerAddress(const std::string& strIniPath);
std::string LessonListServerAddress(const std::string& strIniPath);

// What the learner reads when the lesson server (or, for a lesson list, the lesson
// list host) cannot be reached: its address and the setting that named it, so that
// a placeholder address or a mistyped one can be put right.
std::string LessonServerUnreachableText(const std::string& strIniPath, bool bListServer);
// True when a transfer ended without any answer from the server: nothing listens at
// the address, the host is unknown, or the address is no web address at all.
bool IsServerUnreachable(const DownloadOutcome& outcome);
