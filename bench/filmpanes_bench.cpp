// Times the text work of the film's subtitle panes on hostile and long input: making
// a one-megabyte subtitle line safe for the page, and building the all-subtitles list
// of a two-hour film of 2 000 lines. The median of 50 runs each.

#include "benchhome.h"
#include "modules/film/panes/filmpanehtml.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRuns = 50;
constexpr double kLineTargetMs = 5.0;
constexpr double kListTargetMs = 50.0;

double MedianMs(const std::function<std::size_t()>& work, std::size_t& nSink)
{
    std::vector<double> samples;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        nSink += work();
        samples.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::nth_element(samples.begin(), samples.begin() + kRuns / 2, samples.end());
    return samples[kRuns / 2];
}

}  // namespace

int main()
{
    const BenchHome home;
    std::size_t nSink = 0;
    std::string strHostile;
    while (strHostile.size() < (1u << 20))
        strHostile += "<b onclick=\"x()\">Hello</b> <i>world</i> <script>alert(1)</script> 你好 ";
    const double dLine = MedianMs([&] { return SubtitleTextHtml(strHostile).size(); }, nSink);
    std::printf("filmpanes_bench: one 1 MB hostile subtitle line made safe in %.3f ms (target <= %.0f ms) %s\n", dLine,
                kLineTargetMs, dLine <= kLineTargetMs ? "PASS" : "FAIL");

    LyricLineMap lines;
    for (int i = 0; i < 2000; ++i)
        lines[i * 3600] = LyricLine{i + 1, i * 3600, i * 3600 + 3000, "I'll be right back, don't go anywhere.",
                                    "我马上回来，哪儿也别去。", 0};
    const double dList = MedianMs(
        [&] {
            std::string strHtml;
            for (const auto& [nStart, line] : lines)
                strHtml += AllLyricLineBlock(line);
            return strHtml.size();
        },
        nSink);
    std::printf("filmpanes_bench: all-subtitles list of 2000 lines built in %.3f ms (target <= %.0f ms) %s [%zu]\n",
                dList, kListTargetMs, dList <= kListTargetMs ? "PASS" : "FAIL", nSink);
    return 0;
}
