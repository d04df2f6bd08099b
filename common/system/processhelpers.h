#pragma once

// Finding and ending other running programs. A program is matched by its exact
// executable path (a text holding '/') or its exact file name, among the current
// user's processes, never this process: a part of a path would match unrelated
// programs.

#include <sys/types.h>

#include <string_view>

// The first matching process, 0 when none.
pid_t FindProcessByName(std::string_view text);
// Ends every matching process; returns when none is left or one cannot be ended.
void ReapexByName(std::string_view text);
bool QueryOsVersion();
