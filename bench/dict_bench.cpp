// Time per dictionary lookup in a generated 200 000-entry file: 100 000 headwords
// that are there and 100 000 that are not, in random order. Prints the median and
// the 99th percentile per lookup, and beside them the floor that the file access
// of one lookup would set on this machine if the index opened, read and closed the
// file for every lookup, and the found-word median as a share of it.
//
// Then the word-list control on the bundled dictionaries (the application folder
// of the build, or the folder given as the first argument): 2000 dictionary words
// typed letter by letter into Search, timed per keystroke, with and without the
// repaint that follows.

#include "bench/benchhome.h"
#include "common/system/filehelpers.h"
#include "controls/lexidrum/lexidrumctrl.h"
#include "controls/lexidrum/lexidrumocxctrl.h"
#include "platform/fileio.h"
#include "resources/dicts/dictwriter.h"
#include "vocabulary/dictionaryindex.h"

#include <QApplication>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Draws a length from 3 to 12 and then a uniform letter from a to z for each character. The
// generator is passed by reference, so successive calls continue one seeded stream and give the
// same words on every run.
std::string RandomWord(std::mt19937& random)
{
    std::uniform_int_distribution<int> length(3, 12), letter('a', 'z');
    std::string w(static_cast<std::size_t>(length(random)), 'a');
    for (char& c : w)
        c = static_cast<char>(letter(random));
    return w;
}

// Median and 99th percentile of one batch of lookups, in microseconds.
struct Times {
    double median = 0, p99 = 0;
};

// Only Lookup itself sits between the two clock reads, so the correctness check is not timed. A
// lookup counts as wrong when "current entry equals the query" disagrees with expectFound. `wrong`
// is only incremented here, never reset, so it sums over calls.
Times Measure(CDictionaryIndex& index, const std::vector<std::string>& words, bool expectFound, int& wrong)
{
    std::vector<double> micros;
    micros.reserve(words.size());
    for (const std::string& w : words) {
        auto start = std::chrono::steady_clock::now();
        index.Lookup(w);
        auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        if ((index.CurrentEntry().strWord == w) != expectFound)
            ++wrong;
    }
    std::sort(micros.begin(), micros.end());
    // After the sort, size/2 is the median and size*99/100 the 99th percentile. For example,
    // 100000 samples give indices 50000 and 99000.
    return {micros[micros.size() / 2], micros[micros.size() * 99 / 100]};
}

// Sorts the caller's vector in place and returns 0 for an empty one.
double Median(std::vector<double>& values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Typing into the word-list control: one Search per keystroke.
void MeasureWordListSearch(const std::string& appFolder)
{
    SetAppFolder(appFolder);
    CDictionaryIndex dictionary;
    // The path is appended straight to appFolder, so the folder must end in a separator, as the
    // one from main does.
    if (!dictionary.Load(appFolder + "Dicts/MainDict.dic")) {
        std::printf("lexidrum: no bundled dictionary in %s\n", appFolder.c_str());
        return;
    }
    dictionary.SetEntryCount(1);
    std::mt19937 random(7);
    // Rows are drawn uniformly from 0 to RecordCount - 1, with replacement, so the same word can
    // be typed more than once.
    std::uniform_int_distribution<int> row(0, static_cast<int>(dictionary.Header().RecordCount) - 1);
    std::vector<std::string> typed;
    // Stops at 2000 accepted words, or earlier if a seek fails, so `typed` may hold fewer.
    while (typed.size() < 2000) {
        if (!dictionary.SeekToRow(row(random)))
            break;
        const std::string& w = dictionary.CurrentEntry().strWord;
        // Keeps only non-empty words made entirely of a to z, so entries with capitals, spaces or
        // hyphens are never typed.
        if (!w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
            typed.push_back(w);
    }

    CLexidrumOcxCtrl control(nullptr);
    control.resize(240, 400);
    control.show();
    control.Init();
    std::vector<double> search, painted;
    for (const std::string& word : typed) {
        // Each prefix is searched in turn, as typing would produce it: "apple" gives five
        // Searches, "a", "ap", "app", "appl" and "apple".
        for (std::size_t n = 1; n <= word.size(); ++n) {
            auto start = std::chrono::steady_clock::now();
            control.Search(word.substr(0, n));
            auto mid = std::chrono::steady_clock::now();
            control.List()->repaint();
            auto end = std::chrono::steady_clock::now();
            search.push_back(std::chrono::duration<double, std::micro>(mid - start).count());
            // Both spans start at `start`, so the painted time is the Search plus the repaint, not
            // the repaint alone.
            painted.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    const std::size_t keys = search.size();
    // The record count printed is the one read from the list's own index.
    const std::uint32_t records = control.List()->CurrentIndex().Header().RecordCount;
    std::printf("lexidrum: %u words, %zu keystrokes: Search median %.2f us, with repaint median %.2f us\n",
                records, keys, Median(search), Median(painted));
}

} // namespace

int main(int argc, char** argv)
{
    const BenchHome home;
    // Set before the QApplication is constructed, which is when Qt picks its platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MeasureWordListSearch(argc > 1 ? std::string(argv[1]) : std::string(KORV_APP_DIR "/"));

    std::mt19937 random(42);
    // The set drops duplicates, so the loop runs until there are 200000 distinct words. It also
    // hands them to the writer in sorted order.
    std::set<std::string> words;
    while (words.size() < 200000)
        words.insert(RandomWord(random));

    DictionaryHeader header;
    header.TypeCode = "0001";
    header.HasExamples = header.HasSynonyms = header.HasEnglishExplanations = header.HasLevel = 1;
    CDictionaryWriter writer(header);
    for (const std::string& w : words) {
        WordInfo record;
        record.strWord = w;
        // Every text field is built from the headword, so each record's content differs.
        record.strPhonetic = "5" + w;
        record.strExplain = "n. 释义；解释#v. 说明；阐明";
        record.strExamples = "This is an ~" + w + "^ in a sentence.|这是句子里的一个词。#";
        record.strSynonyms = w + "s#";
        record.strEnglishExplain = "n. a made-up word for measuring lookups#";
        record.nLevel = 3;
        writer.Add(record);
    }
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "korv_dict_bench.dic";
    std::string error;
    if (!writer.Save(FromDiskPath(file), error)) {
        std::fprintf(stderr, "cannot write the dictionary: %s\n", error.c_str());
        return 1;
    }

    std::vector<std::string> all(words.begin(), words.end()), hits, misses;
    std::uniform_int_distribution<std::size_t> pick(0, all.size() - 1);
    for (int i = 0; i < 100000; ++i)
        hits.push_back(all[pick(random)]);
    // Each miss is checked against the set, so none of them is a headword. The generator carries
    // on from where the word set left it.
    while (misses.size() < 100000) {
        std::string w = RandomWord(random);
        if (!words.count(w))
            misses.push_back(w);
    }

    CDictionaryIndex index;
    if (!index.Load(FromDiskPath(file))) {
        std::fprintf(stderr, "cannot load the dictionary\n");
        return 1;
    }
    index.SetEntryCount(1);
    int wrong = 0;
    Times found = Measure(index, hits, true, wrong);
    Times missed = Measure(index, misses, false, wrong);
    std::printf("dictionary: %zu entries, %ju bytes, %zu prefix keys\n", words.size(),
                static_cast<std::uintmax_t>(std::filesystem::file_size(file)), index.PrefixIndex().size());
    std::printf("found:  median %.2f us, p99 %.2f us per lookup (100000 lookups)\n", found.median, found.p99);
    std::printf("missed: median %.2f us, p99 %.2f us per lookup (100000 lookups)\n", missed.median, missed.p99);
    std::printf("wrong answers: %d\n", wrong);

    std::vector<double> floor;
    char buffer[4096];
    // The offset ranges over the whole file. A read near the end returns fewer than 4096 bytes but
    // still counts as a success.
    std::uniform_int_distribution<off_t> at(0, static_cast<off_t>(std::filesystem::file_size(file)) - 1);
    for (int i = 0; i < 100000; ++i) {
        auto start = std::chrono::steady_clock::now();
        int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        // A sample is kept only if open succeeded and pread returned at least one byte; failed
        // attempts are dropped from the floor.
        bool ok = fd >= 0 && ::pread(fd, buffer, sizeof buffer, at(random)) > 0;
        if (fd >= 0)
            ::close(fd);
        auto end = std::chrono::steady_clock::now();
        if (ok)
            floor.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
    std::sort(floor.begin(), floor.end());
    if (!floor.empty()) {
        const double floorMedian = floor[floor.size() / 2];
        std::printf("floor:  median %.2f us for open + one 4096-byte read + close of the file\n", floorMedian);
        // For example, a found median of 2 us against a floor median of 8 us prints 0.25x.
        std::printf("found-word lookup: median %.2fx the floor (target <= 0.5x)\n", found.median / floorMedian);
    }
    std::filesystem::remove(file);
    // Only wrong answers make the exit status non-zero; missing a timing target does not.
    return wrong == 0 ? 0 : 1;
}
