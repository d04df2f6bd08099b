// Makes 2 000 and then 20 000 words known in a fresh known-word store, at a learner's
// pace of 50 words a day, reads them all back, and prints the times, the bytes the
// process wrote and the ratio of the two runs (linear growth gives about 10).

#include "bench/benchhome.h"
#include "platform/fileio.h"
#include "words/knewwordstore.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr int kWordsPerDay = 50;

// Word-like texts: syllables give about two thousand different first three letters,
// as English words have.
std::string MakeWord(int n)
{
    static const char kConsonants[] = "bcdfghjklmnprstvwxyz";
    static const char kVowels[] = "aeiou";
    std::string word;
    for (int i = 0; i < 3 || n > 0; ++i) {
        word += kConsonants[n % 20];
        n /= 20;
        word += kVowels[n % 5];
        n /= 5;
    }
    return word;
}

std::string DayOf(int nIndex)
{
    std::tm day{};
    day.tm_year = 2009 - 1900;
    day.tm_mday = 1 + nIndex / kWordsPerDay;
    day.tm_hour = 12;
    std::mktime(&day);
    char text[16];
    std::strftime(text, sizeof text, "%Y-%m-%d", &day);
    return text;
}

// Bytes the process has handed to write() so far.
long long WrittenBytes()
{
    std::ifstream io("/proc/self/io");
    std::string key;
    long long nValue = 0;
    while (io >> key >> nValue)
        if (key == "wchar:")
            return nValue;
    return 0;
}

long long FolderBytes(const std::filesystem::path& folder)
{
    long long nBytes = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            nBytes += static_cast<long long>(entry.file_size());
    return nBytes;
}

double Run(int nWords)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "korv-store-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        std::exit(1);
    }
    const std::filesystem::path folder(pattern);
    CKnewWordStore store;
    store.SetRootFolder(FromDiskPath(folder) + "/");
    store.SetClock([] {
        std::tm noon{};
        noon.tm_year = 2009 - 1900;
        noon.tm_mday = 1;
        noon.tm_hour = 12;
        return noon;
    });

    const long long nWrittenBefore = WrittenBytes();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < nWords; ++i)
        store.AddWord(MakeWord(i), "'fonetik", "n. a word; v. to word", DayOf(i));
    const auto added = std::chrono::steady_clock::now();
    const std::size_t nLoaded = store.LoadAllWords().size();
    const auto loaded = std::chrono::steady_clock::now();
    const long long nWritten = WrittenBytes() - nWrittenBefore;

    const double dAdd = std::chrono::duration<double>(added - start).count();
    const double dLoad = std::chrono::duration<double>(loaded - added).count();
    std::printf("%6d words: add %.3f s (%.1f us a word), reload %.3f s (%zu words), "
                "%lld bytes written, store %lld bytes\n",
                nWords, dAdd, dAdd * 1e6 / nWords, dLoad, nLoaded, nWritten, FolderBytes(folder));
    if (nLoaded != static_cast<std::size_t>(nWords))
        std::printf("  reload found %zu words instead of %d\n", nLoaded, nWords);
    std::filesystem::remove_all(folder);
    return dAdd + dLoad;
}

} // namespace

int main()
{
    const BenchHome home;
    const double dSmall = Run(2000);
    const double dLarge = Run(20000);
    std::printf("20 000 / 2 000 time: %.1fx (target at most 25x)\n", dLarge / dSmall);
    return dLarge <= 25 * dSmall ? 0 : 1;
}
