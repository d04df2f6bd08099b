#pragma once

// The two word lists of the subtitle filter, "Audio/Special/Ignore.txt" and
// "Audio/Special/Replace.txt" in the application folder: one entry a line, blank
// lines skipped. Ignored words are compared in lower case.

#include "common/text/texthelpers.h"

StringList LoadIgnoreWords();
StringList LoadReplaceRules();
