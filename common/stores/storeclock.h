#pragma once

// The local time with which the learning-record stores stamp dates and times. A store
// asks its clock at the moment it writes; tests put a fixed clock in its place.

#include <ctime>
#include <functional>
#include <string>

using StoreClock = std::function<std::tm()>;

inline std::tm CurrentLocalTime()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// The time in a strftime format such as "%Y-%m-%d".
inline std::string FormatStoreTime(const std::tm& time, const char* pFormat)
{
    char buffer[64];
    const std::size_t n = std::strftime(buffer, sizeof buffer, pFormat, &time);
    return std::string(buffer, n);
}
