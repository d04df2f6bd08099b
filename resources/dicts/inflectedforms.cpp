/*
 * Produces the inflected forms of an English base word for a given part of speech. Parse loads
 * irregular forms into three tables: verbs, nouns, and adjectives with adverbs. FormsOf looks the
 * base up in the matching table and falls back on spelling rules for suffixes, which share the
 * consonant-doubling and y-to-i tests. Each form goes through Add, which drops forms equal to the
 * base or already present and merges a past and past participle with the same spelling. Describe
 * names what a form is of its base.
 */
#include "resources/dicts/inflectedforms.h"

#include "platform/strutil.h"

#include <algorithm>

namespace {

using Kind = InflectedForms::Kind;

bool IsVowelLetter(char c)
{
    return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u';
}

bool EndsWith(const std::string& s, std::string_view tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Counts runs of a, e, i, o and u as a rough syllable count. "quiet" has two runs, "ui" and "e",
// and y never counts.
int VowelGroups(const std::string& w)
{
    int groups = 0;
    for (std::size_t i = 0; i < w.size(); ++i)
        if (IsVowelLetter(w[i]) && (i == 0 || !IsVowelLetter(w[i - 1])))
            ++groups;
    return groups;
}

// "run" -> "running", "stop" -> "stopped": a stressed last syllable of consonant,
// single vowel, consonant doubles its last letter; so does a British final l or p
// after an unstressed vowel ("travelling", "kidnapped").
bool DoublesLastLetter(const std::string& w)
{
    static const char* const kDoubling[] = {
        "admit", "begin", "commit", "control", "forget", "occur", "omit", "permit", "prefer", "refer", "regret",
        "submit", "transfer", "upset", "cancel", "kidnap", "label", "level", "model", "quarrel", "signal", "travel",
        "worship"};
    if (std::find(std::begin(kDoubling), std::end(kDoubling), w) != std::end(kDoubling))
        return true;
    const std::size_t n = w.size();
    // Outside the list, only single-vowel-group words ending in consonant, vowel, listed consonant
    // double. "stop" doubles; "box" and "snow" do not, since x and w are not listed; "read" does
    // not, since a vowel precedes its a.
    if (n < 3 || VowelGroups(w) != 1 || std::string_view("bdgklmnprtv").find(w[n - 1]) == std::string_view::npos)
        return false;
    return IsVowelLetter(w[n - 2]) && !IsVowelLetter(w[n - 3]);
}

bool ConsonantY(const std::string& w)
{
    // "try" qualifies because r comes before the y; "play" does not.
    return w.size() > 1 && w.back() == 'y' && !IsVowelLetter(w[w.size() - 2]);
}

std::string WithS(const std::string& w)
{
    // "try" becomes "tries", "box" becomes "boxes" and "play" becomes "plays".
    if (ConsonantY(w))
        return w.substr(0, w.size() - 1) + "ies";
    for (std::string_view tail : {"s", "x", "z", "ch", "sh"})
        if (EndsWith(w, tail))
            return w + "es";
    return w + "s";
}

std::string WithIng(const std::string& w)
{
    // "lie" becomes "lying", and "make" drops its e for "making". A final "ee", "ye" or "oe" keeps
    // the e, as in "seeing", and so does a two-letter word.
    if (EndsWith(w, "ie"))
        return w.substr(0, w.size() - 2) + "ying";
    if (w.size() > 2 && w.back() == 'e' && !EndsWith(w, "ee") && !EndsWith(w, "ye") && !EndsWith(w, "oe"))
        return w.substr(0, w.size() - 1) + "ing";
    return (DoublesLastLetter(w) ? w + w.back() : w) + "ing";
}

std::string WithEd(const std::string& w)
{
    // A final e only takes d, as in "agreed". A consonant-y ending takes "ied", as in "tried".
    // Otherwise the doubling rule applies, as in "stopped".
    if (w.back() == 'e')
        return w + "d";
    if (ConsonantY(w))
        return w.substr(0, w.size() - 1) + "ied";
    return (DoublesLastLetter(w) ? w + w.back() : w) + "ed";
}

std::string WithEr(const std::string& w, const char* tail)
{
    // tail + 1 skips the e of the tail, so "late" gives "later" and "latest". "happy" gives
    // "happier" and "big" gives "bigger".
    if (w.back() == 'e')
        return w + (tail + 1);
    if (ConsonantY(w))
        return w.substr(0, w.size() - 1) + "i" + tail;
    return (DoublesLastLetter(w) ? w + w.back() : w) + tail;
}

int TableIndex(char pos)
{
    // 'a' and 'r' share table 2, so adverbs are looked up in the adjective rows. Any other letter
    // gives -1.
    return pos == 'v' ? 0 : pos == 'n' ? 1 : (pos == 'a' || pos == 'r') ? 2 : -1;
}

void Add(std::vector<InflectedForms::Form>& forms, const std::string& base, const std::string& text, Kind kind,
         bool irregular)
{
    if (text == base)
        return;
    // One spelling that is both past tense and past participle is named once.
    for (InflectedForms::Form& f : forms)
        if (f.text == text) {
            // A repeated spelling that is not a past and participle pair is dropped, and the kind
            // of the kept form stays as it was.
            if ((f.kind == Kind::Past && kind == Kind::PastParticiple) || (f.kind == Kind::PastParticiple && kind == Kind::Past))
                f.kind = Kind::PastAndParticiple;
            return;
        }
    forms.push_back({text, kind, irregular});
}

} // namespace

bool InflectedForms::Parse(std::string_view table, std::string& error)
{
    int lineNumber = 0;
    for (std::string line : str::Split(table, '\n')) {
        ++lineNumber;
        // Everything from '#' onwards is removed, so a comment may follow the fields on the same
        // line.
        if (const std::size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::vector<std::string> fields;
        int pos = 0;
        // When no token is left, the loop condition fails before the last result is stored.
        for (std::string t = str::Tokenize(line, " \t\r", pos); pos >= 0; t = str::Tokenize(line, " \t\r", pos))
            fields.push_back(t);
        if (fields.empty())
            continue;
        const int index = fields[0].size() == 1 ? TableIndex(fields[0][0]) : -1;
        // Noun rows carry one form and the other rows two, so "v go went gone" has four fields.
        const std::size_t expected = index == 1 ? 3 : 4;
        if (index < 0 || fields.size() != expected) {
            error = "line " + std::to_string(lineNumber) + ": expected v, n or a, the base and its forms";
            return false;
        }
        // Keys and variants are lower-cased. "v dream dreamt/dreamed dreamt/dreamed" stores two
        // fields with two variants each.
        auto& entry = m_table[index][str::ToLower(fields[1])];
        for (std::size_t i = 2; i < fields.size(); ++i)
            entry.push_back(str::Split(str::ToLower(fields[i]), '/'));
    }
    return true;
}

std::vector<InflectedForms::Form> InflectedForms::FormsOf(const std::string& base, char pos) const
{
    std::vector<Form> forms;
    const int index = TableIndex(pos);
    // Bases shorter than two letters, or containing anything other than lower-case ASCII letters
    // (capitals, spaces, hyphens), get no forms.
    if (index < 0 || base.size() < 2 || base.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos)
        return forms;
    const auto irregular = m_table[index].find(base);
    const bool listed = irregular != m_table[index].end();
    auto addListed = [&](std::size_t field, Kind kind) {
        for (const std::string& text : irregular->second[field])
            Add(forms, base, text, kind, true);
    };
    switch (index) {
    case 0:
        // "do" and "go" are special-cased, since WithS would give "dos" and "gos". The forms of
        // "be" and "have" are marked irregular.
        Add(forms, base, base == "be" ? "is" : base == "have" ? "has" : base == "do" || base == "go" ? base + "es" : WithS(base),
            Kind::ThirdPerson, base == "be" || base == "have");
        // "be" alone has present forms besides its third person.
        if (base == "be")
            for (const char* present : {"am", "are"})
                Add(forms, base, present, Kind::Present, true);
        // Forms come out as third person, then present (for "be" only), then participle, then past
        // forms.
        Add(forms, base, base == "be" ? "being" : WithIng(base), Kind::PresentParticiple, false);
        if (listed) {
            addListed(0, Kind::Past);
            addListed(1, Kind::PastParticiple);
        } else {
            // A regular verb gets one spelling that is both past tense and past participle, as in
            // "walk" and "walked".
            Add(forms, base, WithEd(base), Kind::PastAndParticiple, false);
        }
        break;
    case 1:
        if (listed)
            addListed(0, Kind::Plural);
        else
            Add(forms, base, WithS(base), Kind::Plural, false);
        break;
    default:
        // Listed adjectives use the table. Unlisted ones with one vowel group or a consonant-y
        // ending get -er and -est; all others get no forms.
        if (listed) {
            addListed(0, Kind::Comparative);
            addListed(1, Kind::Superlative);
        } else if (VowelGroups(base) == 1 || ConsonantY(base)) {
            // Longer adjectives take "more" and "most".
            Add(forms, base, WithEr(base, "er"), Kind::Comparative, false);
            Add(forms, base, WithEr(base, "est"), Kind::Superlative, false);
        }
        break;
    }
    return forms;
}

std::string InflectedForms::Describe(const std::string& base, Kind kind)
{
    // The name stays empty if kind matches none of the cases.
    const char* name = "";
    switch (kind) {
    case Kind::ThirdPerson: name = "第三人称单数"; break;
    case Kind::Present: name = "现在式"; break;
    case Kind::PresentParticiple: name = "现在分词"; break;
    case Kind::Past: name = "过去式"; break;
    case Kind::PastParticiple: name = "过去分词"; break;
    case Kind::PastAndParticiple: name = "过去式和过去分词"; break;
    case Kind::Plural: name = "复数"; break;
    case Kind::Comparative: name = "比较级"; break;
    case Kind::Superlative: name = "最高级"; break;
    }
    return base + " 的" + name;
}
