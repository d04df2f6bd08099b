#pragma once

// One word MP3 export as its worker sees it: the words (spelled when chosen), their
// Chinese and an example sentence each, spoken and joined through the shared speech
// MP3 export.

#include "common/audio/speechmp3export.h"
#include "common/lessons/wordinfo.h"
#include "vocabulary/dictionaryindex.h"

#include <map>
#include <optional>
#include <random>
#include <string>

// Item number (from 0) -> text. Even numbers hold English texts, the odd number after
// one the Chinese text that belongs to it (empty when Chinese is off or missing).
using ExportItemMap = std::map<int, std::string>;

struct WordMp3ExportJob : SpeechMp3Job {
    int nSpell = 0;
    int nChinese = 1;
    int nExample = 1;
    int nVoice = 0;  // 0 male, 1 female
    WordInfoMap words;
    int nRepeat = 1;
    // The worker's own copy of the main dictionary, for the example sentences.
    std::optional<CDictionaryIndex> mainDict;
    // Picks the example sentence; seeded per export.
    std::minstd_rand random{std::random_device{}()};
};

ExportItemMap BuildExportItems(WordMp3ExportJob& job);
// What is spoken and heard for the items: all English texts, then the Chinese ones;
// each English text (with its Chinese) heard the repeat count times.
SpeechExportPlan MakeWordExportPlan(const WordMp3ExportJob& job, const ExportItemMap& items);

// The whole export; the status texts of the way; leaves the MP3 and lyric file only
// when it succeeded (the MP3 also when only the lyric file failed).
ExportResult RunWordMp3Export(WordMp3ExportJob& job);
