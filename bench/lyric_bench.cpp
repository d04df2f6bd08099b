// Times finding the current subtitle line for a playing position in a three-hour
// lesson of 3 000 lines: the median of 10 000 look-ups at random positions.

#include "modules/audio/panel/lyriclookup.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

namespace {

// Three hours is 10 800 000 ms, so each of the 3 000 lines gets a step of 3 600 ms.
constexpr int kLines = 3000;
constexpr int kDurationMs = 3 * 60 * 60 * 1000;
constexpr int kLookups = 10000;
constexpr int kRepeats = 64;  // look-ups per timed sample, so the clock's grain does not dominate
constexpr double kTargetMicroseconds = 10.0;

LyricLineMap ThreeHourLesson()
{
    LyricLineMap lines;
    const int nStep = kDurationMs / kLines;
    for (int i = 0; i < kLines; ++i) {
        LyricLine line;
        line.nNumber = i + 1;
        line.nStart = i * nStep;
        // Each line ends 100 ms before the next one starts, so positions in the last 100 ms of a
        // step fall between lines.
        line.nEnd = line.nStart + nStep - 100;
        line.strEnglish = "This is a line of the lesson.";
        // The map is keyed by start time; start times are distinct multiples of the step.
        lines[line.nStart] = line;
    }
    return lines;
}

}  // namespace

int main()
{
    const LyricLineMap lines = ThreeHourLesson();
    std::mt19937 random(20260101);
    // Both ends are inclusive; with the +r offset, a position can reach up to 63 ms past the end
    // of the lesson.
    std::uniform_int_distribution<int> position(0, kDurationMs);
    std::vector<double> samples;
    samples.reserve(kLookups);
    long long nChecksum = 0;
    for (int i = 0; i < kLookups; ++i) {
        const int nPosition = position(random);
        const auto start = std::chrono::steady_clock::now();
        for (int r = 0; r < kRepeats; ++r) {
            const LyricLine* pLine = FindLyricLineAt(lines, nPosition + r);
            // The sum is printed, so every look-up's result is used.
            nChecksum += pLine ? pLine->nNumber : 0;
        }
        const auto stop = std::chrono::steady_clock::now();
        // One sample is the mean of 64 look-ups at neighbouring positions.
        samples.push_back(std::chrono::duration<double, std::micro>(stop - start).count() / kRepeats);
    }
    // With 10 000 samples, this puts the 5 000th smallest in place, which is the upper of the two
    // middle values.
    std::nth_element(samples.begin(), samples.begin() + kLookups / 2, samples.end());
    const double dMedian = samples[kLookups / 2];
    std::printf("lyric_bench: median current-line look-up %.3f us over %d positions in %d lines (target <= %.0f us) %s [%lld]\n",
                dMedian, kLookups, kLines, kTargetMicroseconds, dMedian <= kTargetMicroseconds ? "PASS" : "FAIL",
                nChecksum);
    // The process returns 0 whether the result is PASS or FAIL.
    return 0;
}
