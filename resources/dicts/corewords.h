#pragma once

// The hand-written core word list: the most common English words with checked
// explanations. It corrects and completes the entries made from open data (function
// words above all, which the open data lacks) and is the whole dictionary when that
// data cannot be had. File format, UTF-8, one entry a line, ';' starts a comment:
//   word <TAB> level <TAB> explanation, senses separated by '#': "n. 苹果；苹果树"
//   [<TAB> phonetic in the dictionary's ASCII code, forms separated by ", "]
// A phonetic is given where the speech engine's one sound would mislead: the weak
// and strong forms of function words ("E, eI" for "a"), words whose parts of speech
// sound different ("separate" as adjective and verb), and compounds that keep the long
// vowel of their first word before a vowel ("whoever"), which the generated sounds shorten.
// Level 0 marks an entry that only corrects the dictionary, such as an inflected form
// with meanings of its own; the word books teach it under its headword.

#include <string>
#include <vector>

struct CoreWord {
    std::string word;     // ASCII
    int level = 0;
    std::string explain;  // GBK
    std::string phonetic; // ASCII phonetic code, or empty for the engine's
};

[[nodiscard]] bool LoadCoreWords(const std::string& path, std::vector<CoreWord>& words, std::string& error);
