#pragma once

// File access by GBK path. Paths inside the program are GBK strings and may come
// from Windows files with '\\' separators; the disk wants UTF-8 names.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The on-disk path of a GBK path: '\\' separators become '/' (never a trail byte),
// the name is converted to UTF-8, and for a path that does not exist as spelt, each
// level falls back to a case-insensitive match of an existing entry.
std::filesystem::path ToDiskPath(std::string_view gbkPath);
// The GBK form of an on-disk path.
std::string FromDiskPath(const std::filesystem::path& path);

[[nodiscard]] bool ReadWholeFile(std::string_view gbkPath, std::string& bytes);
// Writes to a temporary file beside the target, flushes it and renames it over the
// target, so that readers see the old or the new file, never half of one.
[[nodiscard]] bool WriteFileAtomic(std::string_view gbkPath, std::string_view bytes);

// This user's own folder for temporary files, as the system's temporary folder is the
// user's own where the program comes from: "korvane-<uid>" in the system's temporary
// folder ($TMPDIR, else /tmp), made with mode 0700 when missing. A name there that is
// a link, a folder of someone else or a folder others may enter is refused, never
// used or changed; the folder "korvane" in the user's runtime folder
// ($XDG_RUNTIME_DIR) then serves, on the same terms. A GBK path ending in '/'; empty
// when neither can be had, and then no temporary file is to be written.
std::string UserTempFolder();

bool FileExists(std::string_view gbkPath);
bool FolderExists(std::string_view gbkPath);
// Creates the folder and its missing parents; true when it exists afterwards.
bool CreateFolders(std::string_view gbkPath);

// True for a single file or folder name that stays inside the folder it is joined to:
// not empty, no '/' or '\\' (a trail byte that equals '\\' is part of its character),
// not "." or "..", no drive letter, no zero byte. Names from lessons, packages and
// other outside sources pass through this before they become paths.
bool IsPlainName(std::string_view gbkName);
// `folder` + '/' + `name` when the name is plain and the folder is given; nothing otherwise.
std::optional<std::string> JoinPlainName(std::string_view gbkFolder, std::string_view gbkName);
