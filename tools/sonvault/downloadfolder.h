#pragma once

// Where a download program installs lessons: the folder the main program names in
// "Korvane.ini", or by default a "Korvane" folder on the roomiest volume the user
// can write to.

#include <cstdint>
#include <string>
#include <vector>

// Total free bytes of the volume that holds `strRoot` (GBK); 0 when unknown.
std::uint64_t GetDiskFreeBytes(const std::string& strRoot);

// The candidate with the most free bytes, the first one on a tie, followed by
// "Korvane/"; "Korvane/" alone when no candidate has free space.
std::string FindRoomiestDrive(const std::vector<std::string>& roots);
// The same over the user's home folder and every other mounted volume the user
// may write to.
std::string FindRoomiestDrive();

// `strSection` "DownloadFolder" of the settings file (up to 260 characters), by
// default FindRoomiestDrive(), without a trailing separator.
std::string GetDownloadFolder(const std::string& strIniPath, const std::string& strSection);
