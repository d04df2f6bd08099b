#pragma once

// The word of the fill-in-letters game with some of its letters hidden: how many by
// difficulty, which ones at random, the word shown with blanks, the blanks filled with
// what the learner types, and the check of the typed letters. Only ASCII letters are
// ever hidden; the word's other characters show as they are, escaped for the page.

#include <map>
#include <string>

// What a hidden letter shows until it is typed.
inline constexpr const char* kLetterBlank = "<u style=\"margin:0 1px;\">&nbsp;</u>";

// Difficulties: 0 easy (30% hidden), 1 medium (50%), 2 hard (80%), each share of the
// word's length in bytes rounded up and at most the word's letters; none otherwise.
int CountHiddenLetters(const std::string& strWord, int nDifficulty);

class CMaskedWord {
public:
    // Hides letters of the word at random (the word module's generator) and returns
    // the HTML of the word with its blanks. An empty word hides nothing.
    std::string Build(const std::string& strWord, int nDifficulty);
    // The word with the typed characters (trimmed) in the blanks, in order; characters
    // beyond the blanks are left out, a typed blank leaves its blank empty.
    std::string ShowTyped(const std::string& strTyped) const;
    // TRUE when the typed characters complete the word, letter case ignored.
    bool IsRightAnswer(const std::string& strTyped) const;

    const std::string& Word() const { return m_strWord; }
    // 0-based byte position of each hidden letter.
    const std::map<int, std::string>& Hidden() const { return m_hidden; }

private:
    std::string m_strWord;
    std::map<int, std::string> m_hidden;
};
