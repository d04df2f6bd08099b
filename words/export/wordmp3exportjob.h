#pragma once

// One MP3 export as its worker sees it: the words are spoken into numbered WAV files
// of a work folder, joined in listening order with a second of silence after each,
// encoded as one MP3 file, and an LRC lyric file is written beside it whose lines
// start when their text is heard. The job owns copies of everything it reads, so
// the worker shares nothing with the dialog but the abort flag, the status sink and
// the progress bar (which only posts to its control).

#include "common/lessons/wordinfo.h"
#include "vocabulary/dictionaryindex.h"

#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>

class CExportSpeech;
class IProgressBar;

// Item number (from 0) -> text. Even numbers hold English texts, the odd number after
// one the Chinese text that belongs to it (empty when Chinese is off or missing).
using ExportItemMap = std::map<int, std::string>;

enum class ExportResult {
    Done,           // MP3 and lyric file written
    NoWords,        // nothing to speak
    AudioFailed,    // speaking or joining failed: no MP3
    TargetFailed,   // the MP3 could not be written (unwritable folder, full disk)
    LyricFailed,    // the MP3 is there, the lyric file could not be written
    Cancelled,      // stopped by the learner: no MP3 and no lyric file
};

struct WordMp3ExportJob {
    int nSpell = 0;
    int nChinese = 1;
    int nExample = 1;
    int nVoice = 0;  // 0 male, 1 female
    std::string strTitle;
    std::string strWorkFolder;  // GBK, no trailing '/'
    std::string strMp3Path;
    WordInfoMap words;
    IProgressBar* pProgress = nullptr;
    int nRepeat = 1;
    // Receives each status text; none: nothing is shown.
    std::function<void(const std::string&)> status;

    CExportSpeech* pSpeech = nullptr;
    // The worker's own copy of the main dictionary, for the example sentences.
    std::optional<CDictionaryIndex> mainDict;
    std::string strEdition;  // the lyric file's "ar" tag
    std::string strLyricBy;  // its "by" tag
    // Set by the dialog when the learner stops the export.
    std::atomic<bool> bAbort{false};
    // Picks the example sentence; seeded per export.
    std::minstd_rand random{std::random_device{}()};
};

// The joined file of the work folder; spelled so on purpose (files of older exports
// carry this name).
std::string JoinedWavPath(const WordMp3ExportJob& job);
std::string ItemWavPath(const WordMp3ExportJob& job, int nItem);
// The MP3 path less its last four characters, plus ".lrc".
std::string LyricPathOf(const std::string& strMp3Path);

ExportItemMap BuildExportItems(WordMp3ExportJob& job);

// The whole export; the status texts of the way; leaves the MP3 and lyric file only
// when it succeeded (the MP3 also when only the lyric file failed).
ExportResult RunWordMp3Export(WordMp3ExportJob& job);

// The steps: the WAV files, the joined file and the MP3 at `strMp3Out`; the lyric
// file at `strLyricOut`. Done on success.
ExportResult MakeWordWavs(WordMp3ExportJob& job, const ExportItemMap& items, const std::string& strMp3Out);
ExportResult MakeWordLrc(WordMp3ExportJob& job, const ExportItemMap& items, const std::string& strLyricOut);
