#pragma once

// The inflected forms of English words and what each is of its base ("running" is the
// present participle of "run"): irregular forms from a reviewed table, regular ones by
// the spelling rules.

#include <map>
#include <string>
#include <string_view>
#include <vector>

class InflectedForms {
public:
    enum class Kind { ThirdPerson, Present, PresentParticiple, Past, PastParticiple, PastAndParticiple, Plural, Comparative, Superlative };
    struct Form {
        std::string text;
        Kind kind;
        bool irregular = false;  // from the table, not the spelling rules
    };

    // The table of irregular forms: "v base past participle", "n base plural",
    // "a base comparative superlative", '/' between variants, '#' comments. False with
    // the line at fault.
    [[nodiscard]] bool Parse(std::string_view table, std::string& error);

    // The forms of a base (lower case) used as a verb ('v'), noun ('n') or adjective or
    // adverb ('a', 'r'); none for a form equal to the base or for a phrase.
    std::vector<Form> FormsOf(const std::string& base, char pos) const;

    // What a form is of its base as a learner's dictionary names it: "run 的现在分词" (GBK).
    static std::string Describe(const std::string& base, Kind kind);

private:
    // base -> the table's fields after it, each with its variants
    std::map<std::string, std::vector<std::vector<std::string>>> m_table[3];
};
