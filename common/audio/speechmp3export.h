#pragma once

// The spoken MP3 exports of the word, dialogue and sentence lessons share one way of
// working on their worker thread: every text is spoken once into a numbered WAV file
// of a work folder, the files are joined in listening order with a second of silence
// after each, the joined file is encoded as one MP3, and an LRC lyric file is written
// beside it whose lines start when their text is heard. The MP3 and the lyric file
// are made under temporary names and put in place together at the end, so a failed
// or stopped export never leaves a half-written file or spoils an older one.
//
// A caller describes its lesson as a plan (what to speak, in which voice, and the
// listening order with the lyric texts); the job owns copies of everything it reads,
// so the worker shares nothing with its dialog but the abort flag, the status sink and
// the progress bar (which only posts to its control).

#include <atomic>
#include <functional>
#include <map>
#include <string>
#include <vector>

class CExportSpeech;
class IProgressBar;

enum class ExportResult {
    Done,           // MP3 and lyric file written
    NoWords,        // nothing to speak
    AudioFailed,    // speaking or joining failed: no MP3
    TargetFailed,   // the MP3 could not be written (unwritable folder, full disk)
    LyricFailed,    // the MP3 is there, the lyric file could not be written
    Cancelled,      // stopped by the learner: no MP3 and no lyric file
};

// One text spoken into the work folder's file "<number>.wav".
struct SpeechClip {
    int nNumber = 0;
    std::string strSpeak;  // GBK, as handed to the speech engine
    bool bChinese = false;
    int nVoice = 0;  // 0 male, 1 female
};

// One place in the listening order: a clip by number, and the lyric line shown while
// it is heard. An empty line follows over the second of silence after it.
struct SpeechCue {
    int nClip = 0;
    std::string strLyric;
};

struct SpeechExportPlan {
    // Spoken in this order, one progress step each.
    std::vector<SpeechClip> clips;
    // The listening order in groups; the lyric file moves the bar one step per group.
    std::vector<std::vector<SpeechCue>> groups;
    int nProgressMax = 0;
};

// A numbered text of a lesson that pairs English and Chinese: English texts at even
// numbers, the Chinese that belongs to one at the next odd number.
struct SpeechItem {
    std::string strSpeak;  // empty: nothing to say, neither spoken nor heard
    std::string strLyric;
    int nVoice = 0;  // 0 male, 1 female
};
using SpeechItemMap = std::map<int, SpeechItem>;

// The plan of a paired lesson: every English text spoken, then (with Chinese) every
// Chinese one; each English text followed by its Chinese heard `nRepeat` times in a
// row, one group per pair. Empty texts leave the listening order and the lyrics, so
// that no pause stands for nothing and the audio and the lyric lines stay in step.
SpeechExportPlan MakePairedExportPlan(const SpeechItemMap& items, bool bChinese, int nRepeat);

struct SpeechMp3Job {
    std::string strTitle;       // the lyric file's "ti" and "al" tags
    std::string strWorkFolder;  // GBK, no trailing '/'
    std::string strMp3Path;
    std::string strEdition;  // the lyric file's "ar" tag
    std::string strLyricBy;  // its "by" tag
    IProgressBar* pProgress = nullptr;
    CExportSpeech* pSpeech = nullptr;
    // The English voice selected once the audio is made (a page speaks on with it).
    int nVoiceAfter = 0;
    // Receives each status text; none: nothing is shown.
    std::function<void(const std::string&)> status;
    // Set by the dialog when the learner stops the export.
    std::atomic<bool> bAbort{false};
};

// The joined file of the work folder; spelled so on purpose (files of older exports
// carry this name).
std::string JoinedWavPath(const SpeechMp3Job& job);
std::string ItemWavPath(const SpeechMp3Job& job, int nItem);
// The MP3 path less its last four characters, plus ".lrc".
std::string LyricPathOf(const std::string& strMp3Path);

// Empties the work folder (files of an earlier export are never part of this one) and
// shows the first status text; call before the plan is made.
void BeginSpeechMp3Export(SpeechMp3Job& job);

// The whole export of a plan, with the status texts of the way; leaves the MP3 and
// lyric file only when it succeeded (the MP3 also when only the lyric file failed).
ExportResult RunSpeechMp3Export(SpeechMp3Job& job, const SpeechExportPlan& plan);
