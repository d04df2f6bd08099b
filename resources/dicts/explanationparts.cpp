/*
 * Splits a '#'-separated explanation into parts that may carry a label and joins them back. A
 * label is mapped to a WordNet part of speech, which lets PartsOfPos keep only the parts of one
 * kind.
 */
#include "resources/dicts/explanationparts.h"

#include "platform/strutil.h"

#include <cctype>

std::vector<ExplanationPart> SplitExplanation(const std::string& explain)
{
    std::vector<ExplanationPart> parts;
    for (const std::string& item : str::Split(explain, '#')) {
        const std::string part = str::Trimmed(item);
        if (part.empty())
            continue;
        std::size_t end = 0;
        // A label is a run of letters followed by '.'. "vt. 吃" gives the label "vt." and the text
        // "吃", while "n 苹果" stays whole as unlabelled text.
        while (end < part.size() && std::isalpha(static_cast<unsigned char>(part[end])))
            ++end;
        if (end > 0 && end < part.size() && part[end] == '.')
            parts.push_back({part.substr(0, end + 1), str::Trimmed(part.substr(end + 1))});
        else
            parts.push_back({{}, part});
    }
    return parts;
}

std::string JoinExplanation(const std::vector<ExplanationPart>& parts)
{
    std::string explain;
    for (const ExplanationPart& p : parts) {
        if (!explain.empty())
            explain += "#";
        // Parts are joined with '#' and one space after a label, so split-then-join drops empty
        // parts and extra spaces.
        explain += p.label.empty() ? p.text : p.label + " " + p.text;
    }
    return explain;
}

char WordNetPosOfLabel(const std::string& label)
{
    const std::string l = str::ToLower(label);
    if (l == "n.")
        return 'n';
    if (l == "v." || l == "vt." || l == "vi.")
        return 'v';
    if (l == "adj." || l == "a.")
        return 'a';
    if (l == "adv." || l == "ad.")
        return 'r';
    // Labels are compared without regard to case. "prep." and an empty label both give 0, so
    // PartsOfPos with pos 0 keeps the parts that have no WordNet part of speech.
    return 0;
}

std::string PartsOfPos(const std::string& explain, char pos)
{
    std::vector<ExplanationPart> kept;
    for (ExplanationPart& p : SplitExplanation(explain))
        if (WordNetPosOfLabel(p.label) == pos)
            kept.push_back(std::move(p));
    return JoinExplanation(kept);
}
