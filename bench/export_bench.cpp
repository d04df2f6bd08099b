// Times the word MP3 export of a 100-word lesson, and the spoken MP3 export of a
// 20-line dialogue (English and Chinese, heard twice), through the real export path
// (the speech control into WAV files, the join, the encoder library, the lyric file)
// against the same texts spoken by the espeak-ng command line, joined the same way and
// encoded by the lame command line; prints the ratio of each pair. Then times the word
// extraction of a film's subtitles (1 500 lines) against the bundled dictionary.

#include "bench/benchhome.h"
#include "common/audio/wavejoin.h"
#include "common/subtitles/medialyricfile.h"
#include "common/system/filehelpers.h"
#include "modules/spoken/export/spokenexportjob.h"
#include "controls/voxtrel/voxtrelocxctrl.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/strutil.h"
#include "vocabulary/dictionaryindex.h"
#include "common/audio/exportspeech.h"
#include "words/export/wordmp3exportjob.h"
#include "words/extract/wordextractjob.h"

#include <QApplication>

#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

// Declared so that Run can pass this process's environment, including the folders set by
// BenchHome, to the programs it starts.
extern char** environ;

namespace {

// The 100 lesson words. FilmLines also takes one of them for the end of each subtitle line.
const char* const kWords[] = {
    "apple",   "river",    "green",   "window",  "quickly", "mountain", "teacher", "bright",  "letter",  "garden",
    "summer",  "travel",   "kitchen", "village", "silver",  "answer",   "borrow",  "careful", "danger",  "early",
    "famous",  "gentle",   "happen",  "island",  "jacket",  "kindness", "library", "market",  "narrow",  "ocean",
    "pencil",  "question", "rabbit",  "shadow",  "ticket",  "umbrella", "valley",  "winter",  "yellow",  "zebra",
    "bottle",  "castle",   "doctor",  "engine",  "flower",  "guitar",   "hammer",  "invent",  "journey", "ladder",
    "mirror",  "number",   "orange",  "pocket",  "quiet",   "rocket",   "sister",  "tomato",  "unless",  "visit",
    "wonder",  "yogurt",   "balance", "captain", "deliver", "explain",  "forest",  "harbor",  "improve", "justice",
    "kettle",  "lemon",    "machine", "nephew",  "object",  "patient",  "quarter", "reason",  "season",  "thunder",
    "useful",  "victory",  "weather", "basket",  "chicken", "desert",   "evening", "finger",  "ground",  "holiday",
    "insect",  "jungle",   "kingdom", "listen",  "minute",  "notice",   "office",  "picture", "rhythm",  "student",
};

// Wall-clock seconds from start until now.
double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Takes the arguments by value so that data() gives the writable char pointers posix_spawnp
// expects. The vector ends with a null pointer, and argv[0] is looked up on PATH. Returns true
// only if the spawn succeeded, waitpid reaped that same child, and the child exited normally with
// status 0; death by a signal counts as failure.
bool Run(std::vector<std::string> args)
{
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    return waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Adapts the speech control to the export interface by forwarding each call. It holds a reference,
// so the control must outlive it; in main the control is declared first.
class ControlSpeech : public CExportSpeech {
public:
    explicit ControlSpeech(CVoxtrelOcxCtrl& control) : m_control(control) {}
    BOOL HasEnglishVoice() override { return m_control.HasEnglishVoice(); }
    BOOL HasChineseVoice() override { return m_control.HasChineseVoice(); }
    void SetEnglishVoice(int nVoice) override { m_control.SetEnglishVoice(nVoice); }
    void SetChineseVoice(int nVoice) override { m_control.SetChineseVoice(nVoice); }
    BOOL SaveAsWav(const std::string& strText, const std::string& strFile) override
    {
        return m_control.SaveAsWav(strText, strFile, false);
    }

private:
    CVoxtrelOcxCtrl& m_control;
};

WordInfoMap Lesson()
{
    // Keys run from 1 to 100 in kWords order. words.size() + 1 is read before each insert, so the
    // key and the number in the explanation match: the first word gets key 1 and "n. 单词1".
    WordInfoMap words;
    for (const char* pWord : kWords) {
        WordInfo info;
        info.strWord = pWord;
        info.strExplain = "n. 单词" + std::to_string(words.size() + 1);
        words.emplace(static_cast<int>(words.size()) + 1, info);
    }
    return words;
}

// The same items through the command lines: one espeak-ng run per text, the same
// join (each English text with its Chinese, `nRepeat` times), one lame run at the
// export's settings.
bool CommandLinePipeline(const ExportItemMap& items, int nRepeat, const std::filesystem::path& folder)
{
    std::vector<std::string> playList;
    // Relies on the map's ascending order and on even numbers being English and odd numbers
    // Chinese. Item n - 1's WAV already exists when odd item n is reached, and the pair is then
    // queued nRepeat times. For example, items 2 and 3 with nRepeat 2 give 2.wav, 3.wav, 2.wav,
    // 3.wav.
    for (const auto& [nItem, strText] : items) {
        const std::filesystem::path wav = folder / (std::to_string(nItem) + ".wav");
        // The texts are converted from GBK to UTF-8 before they are passed on the command line.
        const std::string strUtf8 = GbkToUtf8(strText);
        // -v selects the English or Mandarin voice by the item's parity, and -w writes a WAV file
        // instead of playing the text.
        if (!Run({"espeak-ng", "-v", nItem % 2 == 0 ? "en-us" : "cmn", "-w", wav.string(), strUtf8}))
            return false;
        if (nItem % 2 == 1) {
            for (int r = 0; r < nRepeat; ++r) {
                playList.push_back(FromDiskPath(folder / (std::to_string(nItem - 1) + ".wav")));
                playList.push_back(FromDiskPath(wav));
            }
        }
    }
    const std::filesystem::path joined = folder / "joined.wav";
    if (!JoinWaveFiles(playList, FromDiskPath(joined), nullptr))
        return false;
    // Mono, 96 kbps constant bit rate, resampled to 22.05 kHz, with error protection, no bit
    // reservoir, quality level 2 and no ReplayGain analysis.
    return Run({"lame", "--quiet", "-m", "m", "-b", "96", "--cbr", "--resample", "22.05", "-p", "--nores", "-q", "2",
                "--noreplaygain", joined.string(), (folder / "cli.mp3").string()});
}

// A 20-line dialogue between two speakers.
SpokenLessonItemMap Dialogue()
{
    const char* const kLines[][2] = {
        {"Excuse me, is this seat taken?", "对不起，这个座位有人吗？"}, {"No, please sit down.", "没有，请坐。"},
        {"Are you going to London too?", "你也去伦敦吗？"}, {"Yes, I visit my sister there.", "是的，我去看我姐姐。"},
        {"How long is the journey?", "路上要多久？"}, {"About two hours by train.", "坐火车大约两个小时。"},
        {"Do you often travel by train?", "你经常坐火车旅行吗？"}, {"Only when I go to the city.", "只有进城的时候。"},
        {"The weather is lovely today.", "今天天气真好。"}, {"Yes, it is warm and sunny.", "是的，又暖和又晴朗。"},
        {"Would you like some coffee?", "你要来点咖啡吗？"}, {"That would be nice, thank you.", "那太好了，谢谢。"},
        {"Where do you work?", "你在哪里工作？"}, {"I work in a small bookshop.", "我在一家小书店工作。"},
        {"That sounds interesting.", "听起来很有意思。"}, {"I love reading, so it suits me.", "我喜欢读书，所以很适合我。"},
        {"Here is our station.", "我们到站了。"}, {"It was nice talking to you.", "和你聊天很愉快。"},
        {"Have a good trip!", "旅途愉快！"}, {"You too, goodbye!", "你也是，再见！"},
    };
    SpokenLessonItemMap lines;
    for (const auto& line : kLines) {
        const int n = static_cast<int>(lines.size()) + 1;
        // Odd line numbers go to speaker "A" with 0 in the second field, even ones to "B" with 1;
        // keys run from 1 to 20.
        lines[n] = {n % 2 ? "A" : "B", n % 2 ? 0 : 1, line[0], line[1], 0};
    }
    return lines;
}

// Film dialogue: 1 500 lines of everyday sentences.
ExtractLineMap FilmLines()
{
    const char* const kSentences[] = {
        "Look after yourself, please.", "Where were you last night?", "I don't know what you're talking about.",
        "We have to get out of here before it's too late.", "She said she would call me back in the morning.",
        "The children were playing near the river.", "Can you tell me how to get to the station?",
        "It's a well-known fact that he never tells the truth.", "Put your hands where I can see them!",
        "Thank you for coming all this way to see us.", "Nobody believed him when he told the story.",
        "Let's have dinner together on Friday evening.",
    };
    ExtractLineMap lines;
    for (int n = 1; n <= 1500; ++n)
        lines[n] = std::string(kSentences[n % std::size(kSentences)]) + " " + kWords[n % std::size(kWords)] + ".";
    return lines;
}

}  // namespace

int main(int argc, char** argv)
{
    const BenchHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const std::filesystem::path root = std::filesystem::temp_directory_path() / "korv-export-bench";
    // The fixed folder is cleared first, so files left by an earlier run, including one that
    // stopped early, do not stay behind. "cli" is created here because the command-line pipeline
    // writes into its folder without creating it.
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "cli");
    // Both the app folder and the control's folder end in a slash.
    SetAppFolder(FromDiskPath(root) + "/");

    CVoxtrelOcxCtrl control(FromDiskPath(root) + "/", nullptr);
    control.Init();
    ControlSpeech speech(control);
    WordMp3ExportJob job;
    job.nExample = 0;
    job.strTitle = "bench";
    job.strWorkFolder = FromDiskPath(root / "Record" / "WordMp3");
    job.strMp3Path = FromDiskPath(root / "export.mp3");
    job.words = Lesson();
    job.pSpeech = &speech;

    // Only RunWordMp3Export is inside the timed span.
    auto start = std::chrono::steady_clock::now();
    const ExportResult result = RunWordMp3Export(job);
    const double dExport = Seconds(start);
    if (result != ExportResult::Done) {
        std::fprintf(stderr, "export failed (%d)\n", static_cast<int>(result));
        return 1;
    }
    // Built after the export's timing, so building the list is not counted. The command-line run
    // then speaks the same texts the export spoke.
    const ExportItemMap items = BuildExportItems(job);
    start = std::chrono::steady_clock::now();
    // nRepeat 1: each English and Chinese pair is joined once for the word lesson.
    if (!CommandLinePipeline(items, 1, root / "cli")) {
        std::fprintf(stderr, "command-line pipeline failed (espeak-ng and lame installed?)\n");
        return 1;
    }
    const double dCli = Seconds(start);
    std::printf("100-word lesson, English and Chinese, to MP3 and LRC (%zu spoken texts)\n", items.size());
    std::printf("export path:          %.2f s\n", dExport);
    std::printf("espeak-ng + lame CLI: %.2f s\n", dCli);
    // A ratio below 1 means the export path was faster than the command lines.
    std::printf("export ratio vs CLI pipeline: %.2f (target <= 1.0)\n", dExport / dCli);

    SpokenExportJob spoken;
    spoken.strTitle = "bench";
    spoken.strWorkFolder = FromDiskPath(root / "Record" / "SpokenMp3");
    spoken.strMp3Path = FromDiskPath(root / "dialogue.mp3");
    spoken.lines = Dialogue();
    // The same repeat count of 2 is passed to the command-line run of the dialogue below.
    spoken.nRepeat = 2;
    spoken.pSpeech = &speech;
    start = std::chrono::steady_clock::now();
    const ExportResult spokenResult = RunSpokenExport(spoken);
    const double dSpoken = Seconds(start);
    if (spokenResult != ExportResult::Done) {
        std::fprintf(stderr, "spoken export failed (%d)\n", static_cast<int>(spokenResult));
        return 1;
    }
    ExportItemMap spokenItems;
    // Only the text of each entry is kept, under the same entry number, so the pipeline's even and
    // odd voice choice follows these numbers.
    for (const auto& [nEntry, entry] : BuildSpokenExportList(spoken))
        spokenItems[nEntry] = entry.strText;
    std::filesystem::create_directories(root / "cli-spoken");
    start = std::chrono::steady_clock::now();
    if (!CommandLinePipeline(spokenItems, 2, root / "cli-spoken")) {
        std::fprintf(stderr, "command-line pipeline failed for the dialogue\n");
        return 1;
    }
    const double dSpokenCli = Seconds(start);
    std::printf("20-line dialogue, English x2 and Chinese, to MP3 and LRC\n");
    std::printf("spoken export path:   %.2f s\n", dSpoken);
    std::printf("espeak-ng + lame CLI: %.2f s\n", dSpokenCli);
    std::printf("spoken export ratio vs CLI pipeline: %.2f (target <= 1.0)\n", dSpoken / dSpokenCli);

    CDictionaryIndex dict;
    // The dictionary comes from the build's application folder, not from the temporary folder set
    // as the app folder above.
    const std::string strDict = std::string(KORV_APP_DIR) + "/Dicts/MainDict.dic";
    if (!dict.Load(strDict)) {
        std::fprintf(stderr, "no dictionary at %s\n", strDict.c_str());
        return 1;
    }
    // Given the same SetEntryCount(1) as the lookup index in the dictionary bench.
    dict.SetEntryCount(1);
    WordExtractJob extract;
    extract.lines = FilmLines();
    extract.mainDict.emplace(dict);
    start = std::chrono::steady_clock::now();
    RunWordExtract(extract);
    const double dExtract = Seconds(start);
    std::printf("extraction of 1500 subtitle lines: %.2f s, %zu words and phrases (target <= 3 s)\n", dExtract,
                extract.results.size());
    // Runs only on success; after an early return, the folder is removed at the start of the next
    // run.
    std::filesystem::remove_all(root);
    return 0;
}
