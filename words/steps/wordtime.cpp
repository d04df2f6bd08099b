/*
 * Reads the word module's text times into a broken-down calendar time and measures the whole
 * seconds between one of them and a given time, converting both through timegm.
 */
#include "words/steps/wordtime.h"

#include <cstdio>

namespace {

long long CalendarSeconds(std::tm time)
{
    // timegm treats both times alike, whatever the zone of the machine.
    return static_cast<long long>(timegm(&time));
}

}  // namespace

std::optional<std::tm> ParseWordTime(const std::string& strTime)
{
    int nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMinute = 0, nSecond = 0;
    // sscanf returns how many fields it matched: a date alone matches 3 and leaves hour, minute
    // and second at 0, which gives midnight. A time cut short after the hour or minute matches 4
    // or 5 and is rejected.
    const int nFields =
        std::sscanf(strTime.c_str(), "%d-%d-%d %d:%d:%d", &nYear, &nMonth, &nDay, &nHour, &nMinute, &nSecond);
    if (nFields != 3 && nFields != 6)
        return std::nullopt;
    if (nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > 31 || nHour < 0 || nHour > 23 || nMinute < 0 ||
        nMinute > 59 || nSecond < 0 || nSecond > 59)
        return std::nullopt;
    std::tm time{};
    time.tm_year = nYear - 1900;
    time.tm_mon = nMonth - 1;
    time.tm_mday = nDay;
    time.tm_hour = nHour;
    time.tm_min = nMinute;
    time.tm_sec = nSecond;
    return time;
}

std::optional<long long> SecondsBetween(const std::string& strFrom, const std::tm& now)
{
    const std::optional<std::tm> from = ParseWordTime(strFrom);
    if (!from)
        return std::nullopt;
    return CalendarSeconds(now) - CalendarSeconds(*from);
}
