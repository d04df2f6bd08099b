#pragma once

// One reading MP3 export as its worker sees it: the sentences of a text are spoken
// into WAV files with the English voice, joined in number order with a second of
// silence after each, encoded as one MP3, and a lyric file beside it starts each
// sentence's line when it is heard. It is the word export's road with one English
// text per item and nothing else, so it shares that export's guards: the work folder
// emptied first, silence for a text the engine cannot speak, the MP3 and the lyric
// file put in place together at the end, and a stop that leaves nothing behind.

#include "common/text/texthelpers.h"
#include "words/export/wordmp3exportjob.h"

struct ReadExportJob : WordMp3ExportJob {
    StringMap sentences;  // number -> GBK text, in reading order
};

// The whole export; its status texts go to job.status on the way.
ExportResult RunReadMp3Export(ReadExportJob& job);
