#pragma once

// Word books (".wls" under "Word/<type folder>/" of the application folder): the
// book's version and word total, its lesson names in order, and every lesson's words.
// The file holds a top-level "Info" (V, C, T), a "Lesson" index with one "I" (N) per
// lesson, and one element per lesson named by the lesson name scrambled, holding one
// "I" per word (W, P, E, I, S). Every value but a word's lesson number I is stored
// scrambled (keys in common/lessonkeys.h). CWordLesson reads a book; the word loaders
// read the file anew at every call.

#include "common/text/texthelpers.h"
#include "common/lessons/wordinfo.h"
#include "common/lessons/knewwordrecord.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class CXmlDoc;

// Lesson name (GBK, ordered byte by byte) to the lesson's words.
using WordBookLessonMap = std::map<std::string, WordInfoMap>;

// Tells whether the learner already knows a word (the known-word store answers it).
using KnownWordCheck = std::function<bool(const std::string& strWord)>;

// "<application folder>Word/<type folder>/<book>.wls", with every "-" taken out of the
// book name; nothing when the type folder or the book name is not a plain name.
std::optional<std::string> MakeWordLessonPath(std::string_view strTypeFolder, std::string_view strBook);

class CWordLesson {
public:
    virtual ~CWordLesson() = default;

    // LoadInfo on the book's path; false when the path is refused (see above).
    bool Open(std::string_view strTypeFolder, std::string_view strBook);
    // Reads version, word total and T, and keeps the path for the word loaders. False,
    // with nothing changed, when the file is missing or cannot be read. Without a
    // top-level Info the version is "1.0.0.1", the total 0 and T keeps its value.
    bool LoadInfo(std::string_view strPath);

    const std::string& GetPath() const { return m_strPath; }
    const std::string& GetVersion() const { return m_strVersion; }
    int GetT() const { return m_nT; }
    int GetWordTotal() const { return m_nWordTotal; }

    // Words the check reports are left out by the loaders unless they are asked to
    // include known words. Without a check no word counts as known.
    void SetKnownWordCheck(KnownWordCheck check) { m_isKnown = std::move(check); }

    // The lesson names in file order, empty names and repeats included; their count.
    int GetLessonNames(StringList& names) const;
    // Appends the lesson's words to the map, numbered on from its size. Words without
    // word text or explanation are never loaded. Always true.
    bool LoadLessonWords(std::string_view strLesson, WordInfoMap& words, bool bIncludeKnown) const;
    // Replaces the map by the words of every lesson in book order, numbered from 1.
    bool LoadAllWords(WordInfoMap& words, bool bIncludeKnown) const;
    // Replaces the map by the first 50 words of the book (word and explanation only),
    // known words included: the pool of answer choices.
    void LoadFirstWords(WordInfoMap& words) const;
    // The same pool as word, phonetic (empty) and explanation.
    void LoadFirstWordsBrief(KnewWordNumberMap& words) const;

private:
    bool IsKnown(const std::string& strWord) const { return m_isKnown && m_isKnown(strWord); }
    // Appends the words of the lesson element the cursor is on; the cursor stays inside it.
    void ReadLessonElement(CXmlDoc& doc, WordInfoMap& words, bool bIncludeKnown) const;

    std::string m_strPath;
    std::string m_strVersion;
    int m_nT = 0;
    int m_nWordTotal = 0;
    KnownWordCheck m_isKnown;
};
