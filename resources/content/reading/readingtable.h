#pragma once

// The reviewed tables of the reading lessons that come with the program (UTF-8 text in
// this folder), read into what the lesson writer takes. Texts come out in GBK, as the
// program keeps them.
//
// A table: "#TITLE<TAB>English title<TAB>Chinese title", "#TYPE<TAB>category", then
// one "English sentence<TAB>Chinese translation" per line; an empty line ends a
// paragraph.

#include "common/lessons/readlesson.h"

#include <string>
#include <string_view>
#include <vector>

struct ReadingSentence {
    std::string strEnglish;  // GBK
    std::string strChinese;  // GBK
};

struct ReadingLessonTable {
    std::string strEnglishTitle;  // GBK
    std::string strChineseTitle;  // GBK: the lesson's name in the tree
    std::string strType;          // GBK: the category, also its folder name
    std::vector<std::vector<ReadingSentence>> paragraphs;
};

// False with the line number and reason in strError for a table the writer must not
// take: no title or type, a sentence line without two texts, no sentence at all.
[[nodiscard]] bool ParseReadingLessonTable(std::string_view utf8, ReadingLessonTable& table, std::string& strError);

// The sentences as a reading lesson holds them: one item per sentence for a sentence
// lesson; for an article one item per paragraph, its sentences joined, so that the
// page shows the English paragraph and then its translation.
ReadLessonItemMap MakeReadLessonItems(const ReadingLessonTable& table, bool bArticle);
