#pragma once

// The reviewed table of example sentences with their Chinese translations, written as
// the program's own content: UTF-8, one example a line, "word<TAB>English<TAB>Chinese",
// '#' comment lines; a word may have several lines.

#include <map>
#include <string>
#include <string_view>
#include <vector>

struct TranslatedExample {
    std::string english;  // GBK
    std::string chinese;  // GBK
};

// Examples by lower-case word, in table order. False with the line at fault.
using ExampleTable = std::map<std::string, std::vector<TranslatedExample>>;
[[nodiscard]] bool ParseExampleTable(std::string_view utf8, ExampleTable& table, std::string& error);
