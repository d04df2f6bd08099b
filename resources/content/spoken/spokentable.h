#pragma once

// The reviewed tables of the spoken lessons that come with the program (UTF-8 text in
// this folder), read into what the lesson writer and the catalogue take. Texts come
// out in GBK, as the program keeps them.
//
// A book table: '#' comments and blank lines aside, "@book Dir/Book", then
// "@dialogue Name" before each dialogue's lines; a line holds role, voice (0 male,
// 1 female), English and Chinese separated by tabs.
// A catalogue table: lines "kind|caption|command" (kind 0 a folder, 1 a book).

#include "common/lessons/createspokenlesson.h"

#include <string>
#include <string_view>
#include <vector>

struct SpokenBookTable {
    std::string strDir;   // GBK, the folder under "Spoken"
    std::string strBook;  // GBK, the file name without ".sls"
    std::vector<SpokenDialogue> dialogues;
};

// False with the line number and reason in strError for a table the writer must not
// take: no "@book", a line before any "@dialogue", a line without four fields, a voice
// other than 0 or 1, an empty English or Chinese text, a dialogue without lines.
[[nodiscard]] bool ParseSpokenBookTable(std::string_view utf8, SpokenBookTable& table, std::string& strError);

// The catalogue lines in GBK, unscrambled ("kind|caption|command"), comments left out.
std::vector<std::string> ParseSpokenCatalogueTable(std::string_view utf8);

// The catalogue file as the program reads it: each line scrambled with the catalogue
// key, lines ended by CR LF.
std::string SerializeSpokenCatalogue(const std::vector<std::string>& lines);
