/*
 * Loads the subtitle filter's two word lists from the Audio/Special folder of the application
 * folder, trimming each line, skipping blank ones and lower-casing only the ignore list.
 */
#include "common/subtitles/subtitlefilter.h"

#include "common/system/filehelpers.h"
#include "platform/fileio.h"
#include "platform/strutil.h"

namespace {

StringList LoadWordList(const char* name, bool bLowerCase)
{
    StringList words;
    std::string bytes;
    // A missing or unreadable file gives an empty list, not an error.
    if (!ReadWholeFile(GetAppFolder() + "Audio/Special/" + name, bytes))
        return words;
    for (std::string& line : str::Split(bytes, '\n')) {
        str::Trim(line);
        if (line.empty())
            continue;
        if (bLowerCase)
            str::MakeLower(line);
        words.push_back(std::move(line));
    }
    return words;
}

} // namespace

StringList LoadIgnoreWords()
{
    return LoadWordList("Ignore.txt", true);
}

StringList LoadReplaceRules()
{
    return LoadWordList("Replace.txt", false);
}
