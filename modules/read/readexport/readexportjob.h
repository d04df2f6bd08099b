#pragma once

// One reading MP3 export as its worker sees it: the sentences of a text, each spoken
// with the English voice and heard in number order with a second of silence after
// it, through the shared speech MP3 export (work folder emptied first, MP3 and lyric
// file put in place together at the end, a stop that leaves nothing behind).

#include "common/audio/speechmp3export.h"
#include "common/text/texthelpers.h"

struct ReadExportJob : SpeechMp3Job {
    StringMap sentences;  // number -> GBK text, in reading order
    int nVoice = 0;       // 0 male, 1 female
};

// What is spoken and heard: every sentence once, one lyric line each.
SpeechExportPlan MakeReadExportPlan(const ReadExportJob& job);

// The whole export; its status texts go to job.status on the way.
ExportResult RunReadMp3Export(ReadExportJob& job);
