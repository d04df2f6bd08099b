#pragma once

// Joining the spoken items of an export into one WAV file, and their durations.

#include "platform/types.h"

#include <string>
#include <vector>

class IProgressBar;

// Joins the files in order into `strOutPath` (GBK paths), each followed by one second
// of silence, and steps `pProgress` by one per file. The first file fixes the format
// and must be 16-bit PCM; a later file of another bit depth, or one that cannot be
// read, stops the join with FALSE. Later files of another rate or channel count are
// converted to the first file's.
BOOL JoinWaveFiles(std::vector<std::string> files, std::string strOutPath, IProgressBar* pProgress);

// Seconds of audio in a WAV file: data bytes / average bytes per second; 0 when the
// file is missing or not a readable WAV file.
double GetWaveDuration(const std::string& strPath);
