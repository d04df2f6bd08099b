#pragma once

// Writes a whole word book file (see common/wordlesson.h) from a list of lesson names
// (the order of the book's lesson index) and a map of lessons.

#include "common/text/texthelpers.h"
#include "common/lessons/wordlesson.h"

#include <string>
#include <string_view>

class CCreateWordLesson {
public:
    virtual ~CCreateWordLesson() = default;

    // Takes the lessons; the word total written becomes the sum of their word counts.
    void SetLessons(WordBookLessonMap lessons);
    // The lesson index, in book order.
    void SetLessonNames(StringList names) { m_lessonNames = std::move(names); }

    // Writes the index in list order and the lessons in map order, each word trimmed,
    // its explanation normalised and its example marks "[" "]" (and the full-width
    // pair) turned into "~" "^". False, touching nothing, without lesson names, without
    // lessons or with a lesson whose name is empty (it could not name an element);
    // false when the file cannot be written. The file is replaced whole or not at all.
    [[nodiscard]] bool Save(std::string_view strPath) const;

    std::string m_strVersion = "1.0.0.1";
    int m_nT = 0;

private:
    StringList m_lessonNames;
    int m_nWordTotal = 0;
    WordBookLessonMap m_lessons;
};
