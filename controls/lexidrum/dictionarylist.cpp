/*
 * Splits the dictionary list text into name and id pairs, and turns an id into a dictionary file
 * path inside the given folder.
 */
#include "controls/lexidrum/dictionarylist.h"

#include "common/text/texthelpers.h"
#include "platform/fileio.h"

std::vector<DictionaryListEntry> ParseDictionaryList(std::string_view text)
{
    std::vector<DictionaryListEntry> entries;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        // Text mode: a CR before the line break is part of the break.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // An empty line ends the list, including one that held only a CR. A final line break
        // leaves pos at the end, which also stops the loop.
        if (line.empty())
            break;
        entries.push_back({GetSubString(";", line, 0), GetSubString(";", line, 1)});
        pos = end + 1;
    }
    return entries;
}

std::string DictionaryFilePath(const std::string& strDictsFolder, const std::string& strId)
{
    if (strId.empty() || !IsPlainName(strId))
        return {};
    return JoinPlainName(strDictsFolder, strId + ".dic").value_or(std::string());
}
