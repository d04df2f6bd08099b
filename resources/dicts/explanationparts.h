#pragma once

// The parts of a dictionary explanation, "n. 苹果；苹果树#v. ...": each part names a
// part of speech ("n.", "prep.") and gives its Chinese meanings (GBK).

#include <string>
#include <vector>

struct ExplanationPart {
    std::string label;  // "n.", "adj.", ...; empty for a part without one
    std::string text;
};

std::vector<ExplanationPart> SplitExplanation(const std::string& explain);
std::string JoinExplanation(const std::vector<ExplanationPart>& parts);

// WordNet's part of speech of a label: 'n', 'v', 'a' (adjective) or 'r' (adverb); 0 for
// the parts of speech WordNet lacks (articles, pronouns, prepositions, conjunctions ...).
char WordNetPosOfLabel(const std::string& label);

// The parts of the given WordNet part of speech, joined again; empty when there are none.
std::string PartsOfPos(const std::string& explain, char pos);
