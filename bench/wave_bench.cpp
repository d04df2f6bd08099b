// Times opening and drawing the waveform of ten minutes of 16-bit mono speech-like
// audio at 22050 Hz into a 1000-pixel view, against a plain scan of the same samples
// for each column's minimum and maximum, and prints the ratio of the two medians.

#include "bench/benchhome.h"
#include "bench/speechlike.h"
#include "controls/undulon/wavedata.h"
#include "controls/undulon/waveview.h"
#include "platform/waveheader.h"

#include <QGuiApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
// 22050 × 600 = 13 230 000 samples.
constexpr int kSeconds = 600;
constexpr int kWidth = 1000;
constexpr int kHeight = 200;
constexpr int kRuns = 10;
constexpr double kTarget = 3.0;

// Both values start at 0, so each column's range always includes zero.
struct ColumnRange {
    std::int16_t nMin = 0;
    std::int16_t nMax = 0;
};

// The plain way: every sample's column by multiplication, its minimum and maximum.
std::vector<ColumnRange> PlainScan(const std::vector<std::int16_t>& samples)
{
    std::vector<ColumnRange> columns(kWidth);
    const std::size_t n = samples.size();
    for (std::size_t i = 0; i < n; ++i) {
        // The column is i × 1000 / n. With n = 13 230 000, each column covers 13 230 samples; for
        // example, i = 13 230 gives column 1.
        ColumnRange& c = columns[i * kWidth / n];
        c.nMin = std::min(c.nMin, samples[i]);
        c.nMax = std::max(c.nMax, samples[i]);
    }
    return columns;
}

template <class F>
double MedianMs(F&& run)
{
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        const auto start = std::chrono::steady_clock::now();
        run();
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    // Sorting ten times puts the two middle values at indices 4 and 5, and their mean is the
    // median.
    return (times[kRuns / 2 - 1] + times[kRuns / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const std::vector<std::int16_t> samples = SpeechLikeSamples(kRate, kSeconds);
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "korv-wave-bench.wav";
    {
        // The header's data size is 26 460 000 bytes, two per sample.
        const CanonicalWaveHeader header = MakePcmWaveHeader(1, kRate, 16, std::uint32_t(samples.size() * 2));
        std::ofstream file(path, std::ios::binary);
        // The header struct and the samples are written as raw memory bytes. The file closes at
        // the end of the block, before the timed runs open it.
        file.write(reinterpret_cast<const char*>(&header), sizeof header);
        file.write(reinterpret_cast<const char*>(samples.data()), std::streamsize(samples.size() * 2));
    }

    int nWavePixels = 0;
    // Each timed run opens the file, builds a view and draws it, so loading is part of every run.
    // A file that does not load ends the whole process.
    const double dWaveform = MedianMs([&] {
        CWaveData data;
        if (data.Open(path.string()) != CWaveData::OpenResult::Loaded) {
            std::fprintf(stderr, "cannot open %s\n", path.c_str());
            std::exit(1);
        }
        CWaveView view(QSize(kWidth, kHeight));
        // The view takes its frame count from the opened data, and this comes before RescaleView
        // and RenderWaveform.
        view.m_nTotalFrames = data.TotalFrames();
        view.RescaleView(kWidth, kHeight);
        view.RenderWaveform(QRect(0, 0, kWidth, kHeight), data);
        // This records whether the centre pixel is non-zero and prints it, so the drawing has a
        // visible result.
        nWavePixels = view.Picture().pixel(kWidth / 2, kHeight / 2) != 0;
    });
    long long nChecksum = 0;
    const double dPlain = MedianMs([&] {
        for (const ColumnRange& c : PlainScan(samples))
            nChecksum += c.nMax - c.nMin;
    });
    std::filesystem::remove(path);

    std::printf("open and draw %d s at %d Hz into %d pixels: %.2f ms; plain scan: %.2f ms (%lld %d)\n", kSeconds, kRate,
                kWidth, dWaveform, dPlain, nChecksum / kRuns, nWavePixels);
    std::printf("waveform ratio vs plain scan: %.2f (target <= %.2f)\n", dWaveform / dPlain, kTarget);
    // The process returns 0 whatever the ratio is.
    return 0;
}
