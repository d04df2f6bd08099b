/*
 * Applies rules to a subtitle map held in memory and keyed by start time: stepping to a
 * neighbouring line, turning the time dialog's fields into one shift, and shifting the lines from
 * a given number on. ShiftLyricLines checks every moved line before it builds the result, so a
 * refusal leaves the caller's map as it was.
 */
#include "modules/film/edit/lyricedit.h"

#include "platform/strutil.h"

#include <climits>
#include <iterator>
#include <vector>

const LyricLine* NeighbourLyricLine(const LyricLineMap& lines, int nStart, int nStep)
{
    const auto it = lines.find(nStart);
    if (it == lines.end())
        return nullptr;
    // Any negative step goes back one line and any other step goes forward one line.
    if (nStep < 0)
        return it == lines.begin() ? nullptr : &std::prev(it)->second;
    const auto next = std::next(it);
    return next == lines.end() ? nullptr : &next->second;
}

int LyricShiftMs(long long nHours, long long nMinutes, long long nSeconds, long long nMilliseconds, bool bEarlier)
{
    // The fields take any number a learner types; an hour count of a billion must not
    // wrap round into a small shift the other way.
    constexpr long long kLimit = INT_MAX;
    // Each field and each product is clamped to ±INT_MAX, which a long long still holds after the
    // multiplication. For example, 1 h 2 s gives 3602000, and a billion hours gives INT_MAX
    // instead of a wrapped value; the negated result still fits an int.
    const auto clamp = [](long long n) { return n > kLimit ? kLimit : (n < -kLimit ? -kLimit : n); };
    long long nShift = clamp(nMilliseconds);
    nShift = clamp(nShift + clamp(clamp(nMinutes) * 60000));
    nShift = clamp(nShift + clamp(clamp(nHours) * 3600000));
    nShift = clamp(nShift + clamp(clamp(nSeconds) * 1000));
    return static_cast<int>(bEarlier ? -nShift : nShift);
}

std::string ShiftLyricLines(const LyricLineMap& lines, int nFirst, int nDeltaMs, LyricLineMap& shifted)
{
    std::vector<LyricLine> moved;
    moved.reserve(lines.size());
    for (const auto& [nStart, line] : lines) {
        LyricLine copy = line;
        if (copy.nNumber >= nFirst) {
            const long long nNewStart = static_cast<long long>(copy.nStart) + nDeltaMs;
            const long long nNewEnd = copy.nEnd == 0 ? 0 : static_cast<long long>(copy.nEnd) + nDeltaMs;
            // For example, a moved line at 1000 ms shifted by -1500 would start at -500, so the
            // shift is refused.
            if (nNewStart < 0 || nNewEnd < 0)
                return str::Format("调整后第%d句字幕的时间将早于0秒，无法调整！请减小向前调整的时间。", copy.nNumber);
            if (nNewStart > INT_MAX || nNewEnd > INT_MAX)
                return "调整后字幕的时间超出范围，无法调整！请减小向后调整的时间。";
            copy.nStart = static_cast<int>(nNewStart);
            copy.nEnd = static_cast<int>(nNewEnd);
        }
        moved.push_back(std::move(copy));
    }
    // The map already orders the lines by start. A start that is equal to or earlier than the one
    // before it is refused, because the keys would collide or change order; e.g. lines at 1000 and
    // 3000 with the second moved by -2000.
    for (std::size_t i = 1; i < moved.size(); ++i)
        if (moved[i].nStart <= moved[i - 1].nStart)
            return str::Format("调整后第%d句字幕将不晚于它的前一句开始，无法调整！请减小向前调整的时间，或从更前面的序号开始调整。",
                               moved[i].nNumber);
    LyricLineMap result;
    for (LyricLine& line : moved)
        result.emplace(line.nStart, std::move(line));
    // This is reached only when every line passed the checks, so `shifted` is replaced whole.
    shifted = std::move(result);
    return "";
}
