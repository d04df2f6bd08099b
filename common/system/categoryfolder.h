#pragma once

// The folder that holds a lesson category's lessons under a download root. The
// download programs install into it and report it; the lesson trees of the main
// program read it and match the reports by it. One function for both ends, so that
// a name that is no folder name as written still finds its lessons.

#include <string>
#include <string_view>

// The category name as a folder name (GBK): blanks at both ends dropped, characters a
// file name cannot hold removed or replaced (":" becomes "-", "?" the wide "？");
// empty when nothing usable is left or the name is "." or "..".
std::string CategoryFolderName(std::string_view strName);
