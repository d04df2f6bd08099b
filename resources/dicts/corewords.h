#pragma once

// The hand-written core word list: the most common English words with checked
// explanations. It corrects and completes the entries made from open data (function
// words above all, which the open data lacks) and is the whole dictionary when that
// data cannot be had. File format, UTF-8, one entry a line, ';' starts a comment:
//   word <TAB> level <TAB> explanation, senses separated by '#': "n. 苹果；苹果树"
// Level 0 marks an entry that only corrects the dictionary, such as an inflected form
// with meanings of its own; the word books teach it under its headword.

#include <string>
#include <vector>

struct CoreWord {
    std::string word;     // ASCII
    int level = 0;
    std::string explain;  // GBK
};

[[nodiscard]] bool LoadCoreWords(const std::string& path, std::vector<CoreWord>& words, std::string& error);
