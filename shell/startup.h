#pragma once

#include <string>

// The folder of the running executable, as a GBK path ending in '/'.
std::string ExecutableFolder();

// Creates the record folders under "Report/" of the application folder; a folder
// that cannot be created is skipped, as start-up never stops for it.
void CreateDataFolders(const std::string& appFolder);
