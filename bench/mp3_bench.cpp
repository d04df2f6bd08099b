// Times the MP3 export of ten minutes of speech-like audio against the lame
// command-line encoder at the same settings, and prints the ratio of the two.

#include "bench/benchhome.h"
#include "bench/speechlike.h"
#include "common/audio/mp3encoder.h"
#include "common/audio/wavefile.h"
#include "platform/fileio.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

// posix_spawnp takes the environment as an explicit array, and this passes the process's own.
extern char** environ;

namespace {

constexpr unsigned kRate = 22050;
constexpr int kSeconds = 600;

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Spawns lame found through PATH and waits for it. Success needs both that the spawn worked and
// that lame exited normally with status 0.
bool RunLame(const std::filesystem::path& wav, const std::filesystem::path& mp3)
{
    // The export's settings: mono, 96 kbit/s CBR at 22050 Hz, CRC, no reservoir,
    // the same quality step, no replay-gain analysis (the library does none).
    std::vector<std::string> args = {"lame", "--quiet", "-m", "m", "-b", "96", "--cbr", "--resample", "22.05",
                                     "-p", "--nores", "-q", "2", "--noreplaygain", wav.string(), mp3.string()};
    std::vector<char*> argv;
    // posix_spawnp needs non-const char*, so this points into the strings held by args, which stay
    // alive until the child is reaped.
    for (std::string& a : args)
        argv.push_back(a.data());
    // The argument array must end with a null pointer.
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "lame", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

int main()
{
    const BenchHome home;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korv-mp3-bench";
    std::filesystem::create_directories(folder);
    const std::filesystem::path wav = folder / "speech.wav";
    const std::vector<std::int16_t> samples = SpeechLikeSamples(kRate, kSeconds);
    // PCM, 1 channel, 22050 Hz, 44 100 bytes a second, block align 2, 16 bits, and no extra bytes.
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, kRate, kRate * 2, 2, 16, 0};
    CWaveFile writer;
    // The length is in bytes, two per 16-bit sample: 22050 × 600 × 2 = 26 460 000.
    if (!writer.SetFormat(&format) || !writer.Create(FromDiskPath(wav))
        || !writer.Write(samples.data(), DWORD(samples.size() * 2)) || !writer.Close()) {
        std::fprintf(stderr, "cannot write %s\n", wav.c_str());
        return 1;
    }

    // Both start high, so the first round's times replace them.
    double dBestOurs = 1e9;
    double dBestLame = 1e9;
    // Each round times the export first and then lame on the same WAV, and keeps the smaller time
    // for each. Any failure ends the bench with status 1.
    for (int round = 0; round < 3; ++round) {
        auto start = std::chrono::steady_clock::now();
        // Any non-zero result from EncodeSondrel counts as a failed export.
        if (EncodeSondrel(FromDiskPath(wav), FromDiskPath(folder / "ours.mp3")) != 0) {
            std::fprintf(stderr, "export failed\n");
            return 1;
        }
        dBestOurs = std::min(dBestOurs, Seconds(start));
        start = std::chrono::steady_clock::now();
        if (!RunLame(wav, folder / "lame.mp3")) {
            std::fprintf(stderr, "lame failed\n");
            return 1;
        }
        dBestLame = std::min(dBestLame, Seconds(start));
    }
    std::printf("10 min of 22050 Hz speech-like audio, best of 3\n");
    // The sizes come from the last round, which overwrote both files.
    std::printf("export (EncodeSondrel): %.3f s, %ju bytes\n", dBestOurs,
                std::uintmax_t(std::filesystem::file_size(folder / "ours.mp3")));
    std::printf("lame command line:      %.3f s, %ju bytes\n", dBestLame,
                std::uintmax_t(std::filesystem::file_size(folder / "lame.mp3")));
    // A ratio above 1 means the export took longer than lame.
    std::printf("ratio export / lame:    %.3f (target <= 1.10)\n", dBestOurs / dBestLame);
    std::filesystem::remove_all(folder);
    return 0;
}
