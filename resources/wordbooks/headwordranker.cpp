/*
 * Turns a word-frequency list into ranked headwords. ParseFrequencyList pulls word and count pairs
 * out of JSON text by string search, and ParseInflections reads the irregular-form table.
 * RankHeadwords merges case variants, drops mostly capitalised words, folds each remaining form
 * into a headword through FoldForm, and sorts by summed count. FoldForm checks the keep list, then
 * the irregular table, then the kRules suffixes in order, asking the Lexicon whether a stem is a
 * lemma and how much each word is used.
 */
#include "resources/wordbooks/headwordranker.h"

#include "platform/strutil.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <sstream>

namespace {

bool EndsWith(const std::string& s, std::string_view tail)
{
    // The word must be strictly longer than the tail, so a word equal to a tail, such as "s" or
    // "ing", never matches and no stem is ever empty.
    return s.size() > tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool IsVowel(char c)
{
    return std::string_view("aeiou").find(c) != std::string_view::npos;
}

struct Rule {
    std::string_view tail;
    std::string_view replace;
    char pos;
    bool doubled = false;  // "stopped" -> "stop": the stem ends in a doubled consonant
};

// Regular endings, the more specific first.
const Rule kRules[] = {
    {"ies", "y", 'n'}, {"ies", "y", 'v'},
    {"ches", "ch", 'n'}, {"ches", "ch", 'v'}, {"shes", "sh", 'n'}, {"shes", "sh", 'v'},
    {"sses", "ss", 'n'}, {"sses", "ss", 'v'}, {"xes", "x", 'n'}, {"xes", "x", 'v'},
    {"oes", "o", 'n'}, {"oes", "o", 'v'},
    {"s", "", 'n'}, {"s", "", 'v'},
    {"ied", "y", 'v'}, {"ed", "", 'v', true}, {"ed", "e", 'v'}, {"ed", "", 'v'},
    {"ing", "", 'v', true}, {"ing", "e", 'v'}, {"ing", "", 'v'},
    {"ier", "y", 'a'}, {"iest", "y", 'a'},
    {"er", "", 'a', true}, {"est", "", 'a', true},
    {"er", "e", 'a'}, {"est", "e", 'a'}, {"er", "", 'a'}, {"est", "", 'a'},
};

// Sums a word's tagged uses over the four part-of-speech letters. This total measures how much a
// form is used as a word of its own.
int OwnUse(const std::string& w, const Lexicon& lexicon)
{
    int use = 0;
    for (char pos : {'n', 'v', 'a', 'r'})
        use += lexicon.use(w, pos);
    return use;
}

} // namespace

bool ParseFrequencyList(std::string_view json, std::vector<WordCount>& counts, std::string& error)
{
    // The list is cleared first, so a failed parse leaves no stale pairs.
    counts.clear();
    // Keys are searched for only after the value before them: a word may itself be
    // "word" or "count".
    const std::string_view wordKey = "\"word\"";
    const std::string_view countKey = "\"count\"";
    for (std::size_t pos = json.find(wordKey); pos != std::string_view::npos; pos = json.find(wordKey, pos)) {
        // Each find starts where the previous one ended and passes npos along. A missing colon,
        // quote, count key or digit therefore reaches the break below, and the pairs read so far
        // are kept.
        const std::size_t colon = json.find(':', pos + wordKey.size());
        const std::size_t open = colon == std::string_view::npos ? colon : json.find('"', colon + 1);
        const std::size_t close = open == std::string_view::npos ? open : json.find('"', open + 1);
        const std::size_t countAt = close == std::string_view::npos ? close : json.find(countKey, close + 1);
        std::size_t digit = countAt == std::string_view::npos
                                ? countAt
                                : json.find_first_of("0123456789", countAt + countKey.size());
        if (digit == std::string_view::npos)
            break;
        long long count = 0;
        // Reads the run of digits into count; for example, "2134713" builds 2, 21, 213 and so on
        // up to 2134713.
        while (digit < json.size() && std::isdigit(static_cast<unsigned char>(json[digit])))
            count = count * 10 + (json[digit++] - '0');
        // The word is the text between the two quotes, taken as it stands.
        counts.push_back({std::string(json.substr(open + 1, close - open - 1)), count});
        pos = digit;
    }
    // Fails only when not one pair was found.
    if (counts.empty()) {
        error = "no word counts found";
        return false;
    }
    return true;
}

bool ParseInflections(std::string_view text, InflectionTable& table, std::string& error)
{
    std::istringstream lines{std::string(text)};
    std::string line;
    int number = 0;
    while (std::getline(lines, line)) {
        ++number;
        // Text after '#' is dropped before splitting, so a comment may follow a pair on the same
        // line.
        if (const std::size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream f(line);
        std::string form, base, extra;
        // Blank and comment-only lines are skipped but still counted, so error line numbers match
        // the file.
        if (!(f >> form))
            continue;
        if (!(f >> base) || (f >> extra)) {
            error = "line " + std::to_string(number) + ": expected a form and its headword";
            return false;
        }
        // When a form appears twice, the later line's headword wins.
        table[form] = base;
    }
    return true;
}

std::string FoldForm(const std::string& form, const InflectionTable& irregular, const Lexicon& lexicon,
                     const std::set<std::string>& keep)
{
    // The keep list comes before the irregular table, and the table comes before the suffix rules.
    if (keep.count(form))
        return form;
    if (const auto found = irregular.find(form); found != irregular.end())
        return found->second;
    const int ownUse = OwnUse(form, lexicon);
    // The first rule whose stem passes every check decides the result. For "stopped", the doubled
    // "ed" rule gives "stopp", whose last two letters are equal and not vowels, so "stop" is
    // checked as a verb. For "seeing", the doubled rule is skipped because 'e' is a vowel.
    for (const Rule& r : kRules) {
        if (!EndsWith(form, r.tail))
            continue;
        std::string base = form.substr(0, form.size() - r.tail.size());
        if (r.doubled) {
            if (base.size() < 3 || base.back() != base[base.size() - 2] || IsVowel(base.back()))
                continue;
            base.pop_back();
        }
        base += r.replace;
        // Two-letter stems only before "-ing" and "-ed" ("going", "doing"): "us" is no
        // plural of "u".
        const bool longEnough = base.size() >= 3 || (base.size() == 2 && r.tail.size() >= 2 && r.tail[0] != 's' &&
                                                     r.tail.back() != 's' && r.pos == 'v');
        if (!longEnough || !lexicon.hasLemma(base, r.pos))
            continue;
        // A form that is a word of its own and much used as such stays a headword
        // ("evening" is not a form of "even").
        const int baseUse = lexicon.use(base, r.pos);
        // For example, ownUse 5 and baseUse 20 gives 5 * 4 = 20 >= 20, so the form stays; baseUse
        // 21 folds it. A form with ownUse under 3 always folds once its stem passes.
        if (ownUse >= 3 && ownUse * 4 >= baseUse)
            return form;
        return base;
    }
    return form;
}

std::vector<RankedHeadword> RankHeadwords(const std::vector<WordCount>& counts, const InflectionTable& irregular,
                                          const Lexicon& lexicon, const std::set<std::string>& keep)
{
    // Counts of each lower-cased form, split into lower-case and capitalised use.
    struct Uses {
        long long lower = 0, capital = 0;
    };
    std::map<std::string, Uses> forms;
    for (const WordCount& c : counts) {
        // Case variants merge under the lower-case key. An all-lower-case spelling adds to lower;
        // any other spelling, such as "Hello" or "HELLO", adds to capital.
        const std::string lower = str::ToLower(c.word);
        (c.word == lower ? forms[lower].lower : forms[lower].capital) += c.count;
    }
    std::map<std::string, long long> folded;
    for (const auto& [lower, u] : forms) {
        // A form is dropped when its capitalised count is strictly greater than its lower-case
        // count, unless it is kept or is a common word with some tagged use. A tie keeps it.
        if (u.capital > u.lower && !keep.count(lower) && !(lexicon.isCommonWord(lower) && OwnUse(lower, lexicon) > 0))
            continue;
        // A kept form adds both of its counts to the headword it folds into, so several forms can
        // sum into one entry.
        folded[FoldForm(lower, irregular, lexicon, keep)] += u.lower + u.capital;
    }
    std::vector<RankedHeadword> ranked;
    ranked.reserve(folded.size());
    for (const auto& [word, count] : folded)
        ranked.push_back({word, count});
    // The map yields keys in order and the sort is stable, so equal counts stay alphabetical.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const RankedHeadword& a, const RankedHeadword& b) { return a.count > b.count; });
    return ranked;
}
