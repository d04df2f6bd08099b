// Imports a table of 10 000 word rows (ten lessons, every third explanation left to
// the dictionary) into an own word book with a 20 000-word dictionary file, and
// prints the time of the whole import, writing the book included.

#include "bench/benchhome.h"
#include "common/system/filehelpers.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "platform/strutil.h"
#include "resources/dicts/dictwriter.h"
#include "vocabulary/dictionaryindex.h"
#include "words/ownbooks/booktableimport.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

namespace {

// Writes n in mixed radix as consonant (base 20) and vowel (base 5) pairs, with at least three
// pairs. Distinct n therefore give distinct words. Example: 21 gives 'c' (21 % 20 = 1), then 'e'
// (1 % 5 = 1), then two "ba" pairs from the zero that remains, so "cebaba".
std::string MakeWord(int n)
{
    static const char kConsonants[] = "bcdfghjklmnprstvwxyz";
    static const char kVowels[] = "aeiou";
    std::string word;
    // The loop keeps going while digits remain, so larger numbers get longer words.
    for (int i = 0; i < 3 || n > 0; ++i) {
        word += kConsonants[n % 20];
        n /= 20;
        word += kVowels[n % 5];
        n /= 5;
    }
    return word;
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchHome home;
    // The import shows a wait cursor; the bench needs no display for it.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korv_ownbooks_bench";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string strFolder = folder.string() + "/";
    SetAppFolder(strFolder);

    DictionaryHeader header;
    header.TypeCode = "00";
    header.HasExamples = 1;
    CDictionaryWriter writer(header);
    // The dictionary holds the words for 0 to 19 999, and every table word below falls in that
    // range.
    for (int n = 0; n < 20000; ++n) {
        WordInfo entry;
        entry.strWord = MakeWord(n);
        entry.strPhonetic = "5" + entry.strWord;
        entry.strExplain = "n. 释义" + std::to_string(n);
        writer.Add(entry);
    }
    std::string error;
    if (!writer.Save(strFolder + "main.dic", error)) {
        std::fprintf(stderr, "dictionary: %s\n", error.c_str());
        return 1;
    }
    CDictionaryIndex dictionary;
    dictionary.Load(strFolder + "main.dic");
    dictionary.SetEntryCount(1);

    std::string table;
    for (int r = 0; r < 10000; ++r)
        table += str::Format("%s,%s,%s,An example of %s.,例句%d\r\n", r % 1000 == 0 ? str::Format("第%d课", r / 1000 + 1).c_str() : "",
                             MakeWord(r * 2).c_str(), r % 3 == 0 ? "" : "自己的解释", MakeWord(r * 2).c_str(), r);
    if (!WriteFileAtomic(strFolder + "bench.csv", table))
        return 1;

    // Every message box the import raises is answered with IDOK, so nothing waits for a user.
    ScopedMessageBoxAnswerer silent([](const MessageBoxRequest&) { return IDOK; });
    const auto start = std::chrono::steady_clock::now();
    // The timing covers only CreateBookFromTable, and success means only that it returned a value.
    const bool bDone = CreateBookFromTable(strFolder + "bench.csv", MakeDictionaryLookup(dictionary)).has_value();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("import 10000 table rows into a word book: %.3f s%s\n", seconds, bDone ? "" : " (FAILED)");
    std::filesystem::remove_all(folder);
    // The folder is removed before returning, and the exit status is 1 when the import failed.
    return bDone ? 0 : 1;
}
