#pragma once

// Paths of the running program and its data, files,
// and the download folders of the main settings file. Paths are GBK and use '/';
// paths read from Windows-made files may hold '\\', which is understood too.

#include <string>
#include <string_view>

class QWidget;

// The application folder, ending in '/': the folder of the running program unless the
// application object (or a test) named another with SetAppFolder; control libraries
// loaded into the program see the same folder.
std::string GetAppFolder();
void SetAppFolder(std::string folder);
// The main settings file, "Korvane.ini" in the application folder.
std::string GetIniPath();

// Paths and names.
// This user's own temporary folder, ending in '/' (UserTempFolder of platform/fileio.h):
// every temporary file of the program, its tools and its controls goes there. Empty
// when the user has no such folder; GetTempDataPath is then empty too, and callers
// write nothing rather than a file of a relative name.
std::string GetTempFolder();
// "Korvane/" and the name inside that folder.
std::string GetTempDataPath(std::string_view name);
std::string GetExeName();   // the running program's file name, without its folder
std::string GetExeTitle();  // the same without its extension, when it has one
std::string MakeResUrl(std::string_view page);
std::string GetEditionCode();
// The edition code that belongs to a program title; empty for an unknown title.
std::string GetEditionCode(std::string_view exeTitle);
std::string GetFileNamePart(std::string_view path, bool bKeepFolder, bool bAddExtension);
std::string GetFileExtension(std::string_view path);
// The record file of a word in a store folder; empty when the word gives no usable name.
std::string GetWordFilePath(std::string_view folder, std::string_view word, std::string_view extension);

// Files. FileExists and FolderExists are platform/fileio.h's.
bool ShellCopyFile(std::string_view source, std::string_view target);
bool ShellDeleteFile(std::string_view path);
bool ShellRenameFile(std::string_view source, std::string_view target);
std::string GetFileVersionString(std::string_view path, bool bCut);
bool GetImageSize(std::string_view path, int& nWidth, int& nHeight);
int WriteUtf8File(std::string_view path, std::string_view gbkText);
int ReadUtf8File(std::string_view path, std::string* gbkText);

// Settings: kind 0 is reading lessons ([Read]), 1 listening lessons ([Audio]).
std::string ReadDownloadFolder(int nKind);
void WriteDownloadFolder(std::string_view folder, int nKind);
// The folder chooser, starting at `folder`; on OK the chosen folder replaces it. A
// choice that is no existing folder is refused with a message.
bool ChooseFolder(std::string& folder, QWidget* owner);
