#pragma once

// The times the word module keeps as text ("%Y-%m-%d %H:%M:%S", or a date alone for
// midnight) and the distance between two of them. Both are read as the same local
// clock, so a change of daylight saving time between them does not count.

#include <ctime>
#include <optional>
#include <string>

std::optional<std::tm> ParseWordTime(const std::string& strTime);
// Whole seconds from strFrom to now; negative when strFrom lies ahead. Nothing when
// strFrom is not a time.
std::optional<long long> SecondsBetween(const std::string& strFrom, const std::tm& now);
