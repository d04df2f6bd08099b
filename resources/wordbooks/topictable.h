#pragma once

// The reviewed table of topics: for each topic of the word chooser's topic tab its key
// ("group|topic"), the book and lesson it is stored as, and the WordNet seed senses
// its words grow from. Text file, UTF-8, one topic a line, '#' starts a comment:
//   key <TAB> book|lesson or name <TAB> seeds separated by blanks

#include <string>
#include <string_view>
#include <vector>

struct TopicEntry {
    std::string key;      // "0|3"
    std::string book;     // GBK: the group name, or the topic name for a book of its own
    std::string lesson;   // GBK
    std::vector<std::string> seeds;
};

// False with the line number when a line lacks a field.
[[nodiscard]] bool ParseTopicTable(std::string_view utf8, std::vector<TopicEntry>& topics, std::string& error);
