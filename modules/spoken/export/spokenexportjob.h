#pragma once

// One spoken-lesson MP3 export as its worker sees it. A dialogue (mode 0) is heard
// line by line, the English text in the voice of the line's speaker, followed by its
// Chinese when chosen. A phrase book's sentences (mode 1) are heard sentence by
// sentence: the Chinese, then each English variant, followed by its trailing note
// (a bracketed or starred remark) in the Chinese voice when Chinese is chosen.

#include "common/audio/speechmp3export.h"
#include "common/lessons/spokenlesson.h"

#include <map>
#include <string>

struct SpokenExportEntry {
    std::string strText;  // empty: nothing to say here
    int nVoice = 0;       // 0 male, 1 female
    bool bChinese = false;
    bool bStartsSentence = false;  // mode 1: the first entry of a sentence
};

// Entry number (from 0) -> entry. In mode 0 the English text of a line stands at an
// even number and its Chinese at the next odd one.
using SpokenExportList = std::map<int, SpokenExportEntry>;

struct SpokenExportJob : SpeechMp3Job {
    enum Mode { Dialogue = 0, Sentences = 1 };
    int nMode = Dialogue;
    bool bExportChinese = true;
    int nRepeat = 1;
    SpokenLessonItemMap lines;
};

SpokenExportList BuildSpokenExportList(const SpokenExportJob& job);
SpeechExportPlan MakeSpokenExportPlan(const SpokenExportJob& job, const SpokenExportList& list);

// The whole export, with the status texts of the way.
ExportResult RunSpokenExport(SpokenExportJob& job);
