#pragma once

// Pronunciations for the dictionary: espeak-ng's IPA for a headword, turned into the
// dictionary's ASCII phonetic code (stress "5" and "7", "A" for the ash, "E" for
// schwa and so on), which the program turns back into IPA for display.

#include <string>
#include <string_view>

class PhoneticCoder {
public:
    PhoneticCoder() = default;
    PhoneticCoder(const PhoneticCoder&) = delete;
    PhoneticCoder& operator=(const PhoneticCoder&) = delete;

    // Starts the speech library with a British English voice; false when it is missing.
    [[nodiscard]] bool Start();
    // ASCII phonetic code of an English word or phrase; empty when not started.
    std::string Code(const std::string& word);

    // The ASCII code of an IPA text (UTF-8) as a learner's dictionary writes it: the
    // engine puts a stress mark before the vowel, the code puts it before the whole
    // syllable, and a word of one syllable carries none. Symbols with a code letter
    // get it, plain lower-case letters and blanks stay, marks without a code are dropped.
    static std::string IpaToCode(std::string_view ipaUtf8);

private:
    bool m_started = false;
};

// The vowels of the ASCII phonetic code, and the syllables of one word of it: a vowel
// opens a syllable unless it ends a diphthong ("eI", "EJ", "IE") with the vowel before it;
// the short i before a schwa is a syllable of its own ("media" [ˈmiːdiə]).
bool IsPhoneticCodeVowel(char c);
int PhoneticCodeSyllables(std::string_view word);
