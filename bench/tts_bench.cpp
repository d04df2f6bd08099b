// Speaks 100 common words into WAV files through the speech control's dispatch
// interface and through the synthesiser's command line (one process per word, as a
// program without a resident engine would), and prints the ratio of the two times.

#include "bench/benchhome.h"
#include "platform/component.h"
#include "platform/fileio.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// The printed word count is taken from this array's size.
constexpr const char* kWords[100] = {
    "the", "be", "to", "of", "and", "a", "in", "that", "have", "I", "it", "for", "not", "on", "with", "he", "as",
    "you", "do", "at", "this", "but", "his", "by", "from", "they", "we", "say", "her", "she", "or", "an", "will",
    "my", "one", "all", "would", "there", "their", "what", "so", "up", "out", "if", "about", "who", "get", "which",
    "go", "me", "when", "make", "can", "like", "time", "no", "just", "him", "know", "take", "people", "into",
    "year", "your", "good", "some", "could", "them", "see", "other", "than", "then", "now", "look", "only", "come",
    "its", "over", "think", "also", "back", "after", "use", "two", "how", "our", "work", "first", "well", "way",
    "even", "new", "want", "because", "any", "these", "give", "day", "most", "us"};

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchHome home;
    // A platform that is already set is kept, and offscreen is used only when it is empty.
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    QTemporaryDir work;
    const std::filesystem::path root(work.path().toStdString());
    // Configuration goes under the temporary folder, so the run reads and writes none of the
    // user's.
    qputenv("XDG_CONFIG_HOME", (root / "config").c_str());
    std::filesystem::create_directories(root / "OCX");
    // The control library is copied into a folder of its own. Registration there must report
    // exactly one control.
    std::filesystem::copy_file(KORV_VOXTREL_PATH, root / "OCX" / "Voxtrel.so");
    if (RegisterControlsInFolder(FromDiskPath(root / "OCX")) != 1) {
        std::fprintf(stderr, "the speech control does not register\n");
        return 1;
    }
    // The control is created by its registered name. A null result, or a null dispatch, ends the
    // bench.
    auto created = CreateControl("VOXTREL.VoxtrelOcxCtrl.1", nullptr);
    Dispatch* pSpeech = created ? created->GetDispatch() : nullptr;
    if (!pSpeech) {
        std::fprintf(stderr, "the speech control cannot be created\n");
        return 1;
    }
    // The calls go by dispatch number. Init runs before the rate and voice are set, and the rate
    // is 0.
    pSpeech->Invoke(1, DISPATCH_METHOD, {}, nullptr);  // Init
    pSpeech->Invoke(6, DISPATCH_METHOD, {Variant(std::int32_t(0))}, nullptr);  // SetRate
    pSpeech->Invoke(9, DISPATCH_METHOD, {}, nullptr);  // SetEnglishMaleVoice

    std::filesystem::create_directories(root / "ours");
    std::filesystem::create_directories(root / "cli");
    // Only the loop of SaveAsWav calls is inside this first timing.
    const auto t0 = std::chrono::steady_clock::now();
    int nFailed = 0;
    for (const char* word : kWords) {
        Variant ok;
        const std::string file = FromDiskPath(root / "ours" / (std::string(word) + ".wav"));
        // The arguments are the text, the output path and false. The call's result lands in ok,
        // and a false result counts as a failure.
        pSpeech->Invoke(20, DISPATCH_METHOD, {Variant(word), Variant(file), Variant(false)}, &ok);  // SaveAsWav
        nFailed += ok.ToBool() ? 0 : 1;
    }
    const auto t1 = std::chrono::steady_clock::now();
    for (const char* word : kWords) {
        const QString file = QString::fromStdString((root / "cli" / (std::string(word) + ".wav")).string());
        // Each word starts a new espeak-ng process, so process start-up is part of the
        // command-line time. A non-zero exit code, including the negative codes QProcess::execute
        // returns when the program cannot run or crashes, counts as a failure.
        nFailed += QProcess::execute(QStringLiteral("espeak-ng"),
                                     {QStringLiteral("-v"), QStringLiteral("gmw/en-US"), QStringLiteral("-w"), file,
                                      QString::fromLatin1(word)}) == 0 ? 0 : 1;
    }
    const auto t2 = std::chrono::steady_clock::now();

    const double dOurs = Seconds(t1 - t0), dCli = Seconds(t2 - t1);
    std::printf("voxtrel: %.3f s, espeak-ng CLI: %.3f s for %zu words%s\n", dOurs, dCli, std::size(kWords),
                nFailed ? " (some failed)" : "");
    // A ratio below 1 means the control was faster than the command line.
    std::printf("tts ratio vs espeak-ng CLI: %.2f\n", dOurs / dCli);
    // The times and ratio are printed even when some words failed, but the exit status is then 1.
    return nFailed ? 1 : 0;
}
