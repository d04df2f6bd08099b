#pragma once

// An own word book made from a table file (CSV) that the learner keeps in a
// spreadsheet: per row an optional lesson name, the word, its explanation and up to
// five examples with their translations. Missing explanations and the phonetic come
// from the main dictionary; repeated words, Chinese rows and one-letter words are
// left out; without lesson names the words are grouped by their first letter.

#include "common/lessons/wordlesson.h"

#include <functional>
#include <optional>
#include <string>

class CCsvTable;
class CDictionaryIndex;

// Fills the entry of the word itself (compared without regard to case; a base form
// found for an inflected word does not count) and answers TRUE, or answers FALSE.
using DictionaryLookup = std::function<bool(const std::string& strWord, WordInfo& entry)>;

// The lookup in a loaded dictionary file.
DictionaryLookup MakeDictionaryLookup(CDictionaryIndex& dictionary);

class CBookTableReader {
public:
    explicit CBookTableReader(DictionaryLookup lookup) : m_lookup(std::move(lookup)) {}

    // Reads the rows of the table into lessons (words keyed from 0 in the order they
    // were taken) over anything read before.
    void Read(const CCsvTable& table);

    const StringList& GetLessonNames() const { return m_lessonNames; }
    const WordBookLessonMap& GetLessons() const { return m_lessons; }
    int GetWordCount() const;
    // Rows with a word that was not taken: Chinese, one letter, repeated, or (when the
    // words are grouped by letter) not starting with a letter.
    int GetSkippedRows() const { return m_nSkippedRows; }

private:
    void EndLesson(const std::string& strNextName);
    void GroupByFirstLetter();

    DictionaryLookup m_lookup;
    StringList m_lessonNames;
    WordBookLessonMap m_lessons;
    std::string m_strLesson;
    WordInfoMap m_lessonWords;
    int m_nSkippedRows = 0;
};

// Runs the whole import with messages to the learner: asks for the table file when
// the path is empty, refuses a name in use or unusable as a file name and a table
// in UTF-16, writes "Word/自定义教材/<book>.wls" and tells of success and of rows
// left out. The book's name on success, for the caller to select it.
std::optional<std::string> CreateBookFromTable(const std::string& strCsvPath, const DictionaryLookup& lookup);
