#pragma once

#include <string>

// A folder of this user's own (mode 0700, owned by the user, no symbolic link) for
// the files the speech control writes under fixed names, so that no other user can
// put a file or a link in their place: the user's temporary folder (GetTempFolder).
// Ends in '/'; empty when no such folder can be had.
std::string PrivateTempFolder();
