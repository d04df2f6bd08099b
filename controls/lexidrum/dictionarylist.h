#pragma once

// The list of installed dictionaries, "Dicts/Index.txt": one dictionary a line, fields
// separated by ";": the name (its first two characters are the dictionary's type
// code, "00" English-keyed, "01" Chinese-keyed) and the file id ("Dicts/<id>.dic").
// The list ends at the first empty line.

#include <string>
#include <string_view>
#include <vector>

struct DictionaryListEntry {
    std::string strName;  // GBK
    std::string strId;    // GBK
};

// Pure: the text of the file in, its entries out, in file order.
[[nodiscard]] std::vector<DictionaryListEntry> ParseDictionaryList(std::string_view text);

// The dictionary file of an id, or "" when the id is not a plain file name (it would
// leave the dictionary folder).
[[nodiscard]] std::string DictionaryFilePath(const std::string& strDictsFolder, const std::string& strId);
