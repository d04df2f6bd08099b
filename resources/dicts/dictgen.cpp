// Builds the bundled dictionaries "MainDict.dic" (English-keyed) and "SubDict.dic"
// (Chinese-keyed) and the list "Index.txt" from CC-CEDICT, WordNet and espeak-ng,
// corrected by the hand-written core word list; with the open data missing it
// writes a small dictionary from the core list alone and says so.
//
//   korv_dictgen --core FILE --out DIR [--cedict all.js] [--wordnet DIR] [--forms FILE]
//                [--examples FILE] [--counts index.json] [--table N]

#include "resources/dicts/cedictsource.h"
#include "resources/dicts/corewords.h"
#include "resources/dicts/dictwriter.h"
#include "resources/dicts/exampletable.h"
#include "resources/dicts/explanationparts.h"
#include "resources/dicts/inflectedforms.h"
#include "resources/dicts/phoneticcoder.h"
#include "resources/dicts/wordnetsource.h"
#include "resources/wordbooks/headwordranker.h"
#include "vocabulary/lookup/wordlookup.h"

#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/strutil.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <set>
#include <unordered_map>

namespace {

struct Options {
    std::string core, out, cedict, wordnet, forms, examples, counts;
    int table = 0;
};

// Ranks of common words by use: the first 600 are primary-school words, then junior
// and senior middle school, then the two college English bands.
int LevelForRank(std::size_t rank)
{
    static const std::size_t kBounds[] = {600, 1600, 3500, 4500, 6000};
    for (std::size_t i = 0; i < std::size(kBounds); ++i)
        if (rank < kBounds[i])
            return static_cast<int>(i) + 1;
    return 0;
}

bool EndsWith(const std::string& s, const std::string& tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::string> Tokens(const std::string& s)
{
    std::vector<std::string> tokens;
    int pos = 0;
    for (;;) {
        std::string t = str::Tokenize(s, " ", pos);
        if (pos < 0)
            return tokens;
        tokens.push_back(t);
    }
}

bool PlainHeadword(const std::string& w)
{
    if (w.empty() || !std::isalpha(static_cast<unsigned char>(w[0])))
        return false;
    for (char c : w)
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != ' ' && c != '-' && c != '\'')
            return false;
    return true;
}

// '#' and '|' separate items and parts in the record fields.
std::string Clean(std::string s)
{
    str::Remove(s, '#');
    str::Replace(s, '|', '/');
    str::Replace(s, '~', '-');
    str::Replace(s, '^', ' ');
    return Utf8ToGbk(s);
}

// "n. 苹果；苹果树#v. ..." from the Chinese renderings of a headword's glosses.
std::string BuildExplanation(std::vector<CedictSource::Candidate> candidates, const WordNetSource::Lemma* lemma)
{
    std::sort(candidates.begin(), candidates.end(),
              [](const auto& a, const auto& b) { return a.score > b.score; });
    const std::string adjTail = "的";
    const std::string advTail = "地";
    // Part of speech of a rendering that is no verb: the most used one WordNet knows,
    // the noun on a tie, since CC-CEDICT glosses without "to" are mostly nouns.
    std::string nonVerb;
    if (lemma) {
        int best = -1;
        for (int p : {WordNetSource::Noun, WordNetSource::Adj, WordNetSource::Adv}) {
            if (lemma->senses[p] > 0 && lemma->use[p] > best) {
                best = lemma->use[p];
                nonVerb = WordNetSource::PosLabel(static_cast<WordNetSource::Pos>(p));
            }
        }
    }
    struct Group {
        std::string label;
        double best = 0;
        std::vector<std::string> words;
    };
    std::vector<Group> groups;
    std::set<std::string> used;
    for (const auto& c : candidates) {
        if (!used.insert(c.chinese).second)
            continue;
        std::string label = c.verb ? "v." : nonVerb;
        if (!c.verb && lemma && EndsWith(c.chinese, adjTail) && lemma->senses[WordNetSource::Adj] > 0)
            label = "adj.";
        else if (!c.verb && lemma && EndsWith(c.chinese, advTail) && lemma->senses[WordNetSource::Adv] > 0)
            label = "adv.";
        auto g = std::find_if(groups.begin(), groups.end(), [&](const Group& x) { return x.label == label; });
        if (g == groups.end()) {
            groups.push_back({label, c.score, {}});
            g = std::prev(groups.end());
        }
        // A single character is often a literary or bound form of a word already
        // given in full, so it only fills a group that has little else.
        const bool single = c.chinese.size() <= 2;
        if (g->words.size() < 4 && c.score >= 0.3 * g->best && (!single || g->words.size() < 2))
            g->words.push_back(c.chinese);
    }
    if (groups.empty())
        return {};
    const double top = groups.front().best;
    if (lemma) {
        auto use = [lemma](const Group& g) {
            for (int p = 0; p < WordNetSource::PosCount; ++p)
                if (g.label == WordNetSource::PosLabel(static_cast<WordNetSource::Pos>(p)))
                    return lemma->use[p];
            return -1;
        };
        std::stable_sort(groups.begin(), groups.end(), [&](const Group& a, const Group& b) { return use(a) > use(b); });
    }
    std::string explain;
    for (const Group& g : groups) {
        if (g.best < 0.25 * top)
            continue;
        if (!explain.empty())
            explain += "#";
        if (!g.label.empty())
            explain += g.label + " ";
        for (std::size_t i = 0; i < g.words.size(); ++i)
            explain += (i ? "；" : "") + g.words[i];
    }
    return explain;
}

// The first of the given word forms that stands as a whole word in the example,
// enclosed in "~" "^"; empty when none does (WordNet's examples belong to the whole
// synset, and "is" or "it" is no form of "I").
std::string MarkHeadword(const std::string& sentence, const std::set<std::string>& forms)
{
    const std::string lower = str::ToLower(sentence);
    const auto isLetter = [&lower](std::size_t i) { return i < lower.size() && std::isalpha(static_cast<unsigned char>(lower[i])); };
    for (std::size_t at = 0; at < lower.size(); ++at) {
        if (!isLetter(at) || (at > 0 && isLetter(at - 1)))
            continue;
        // A phrase headword spans blanks, so forms are matched from each word's start.
        std::size_t length = 0;
        for (const std::string& form : forms)
            if (form.size() > length && lower.compare(at, form.size(), form) == 0 && !isLetter(at + form.size()))
                length = form.size();
        if (length > 0)
            return sentence.substr(0, at) + "~" + sentence.substr(at, length) + "^" + sentence.substr(at + length);
    }
    return {};
}

// The parts of speech WordNet may give senses of for this explanation.
void AllowedPos(const std::string& explain, bool (&allowed)[WordNetSource::PosCount])
{
    for (bool& a : allowed)
        a = false;
    for (const ExplanationPart& part : SplitExplanation(explain)) {
        switch (WordNetPosOfLabel(part.label)) {
        case 'n': allowed[WordNetSource::Noun] = true; break;
        case 'v': allowed[WordNetSource::Verb] = true; break;
        case 'a': allowed[WordNetSource::Adj] = true; break;
        case 'r': allowed[WordNetSource::Adv] = true; break;
        default: break;
        }
    }
}

// The word and its inflected forms, lower case, for finding it in examples.
std::set<std::string> FormsToMark(const std::string& key, const std::string& explain, const InflectedForms& inflections)
{
    std::set<std::string> forms{key};
    for (const ExplanationPart& part : SplitExplanation(explain))
        if (const char pos = WordNetPosOfLabel(part.label))
            for (const InflectedForms::Form& f : inflections.FormsOf(key, pos))
                forms.insert(f.text);
    return forms;
}

// Examples of the reviewed table first, each with its translation, then WordNet's.
constexpr int kMaxExamples = 3;

void AddTableExamples(WordInfo& w, const std::vector<TranslatedExample>& examples, const std::set<std::string>& forms)
{
    for (const TranslatedExample& e : examples) {
        const std::string marked = MarkHeadword(e.english, forms);
        w.strExamples += (marked.empty() ? e.english : marked) + "|" + e.chinese + "#";
    }
}

// English senses, synonyms, antonyms and examples of the WordNet lemma `lemma` for
// the entry `w`, of the parts of speech its Chinese explanation has.
void FillFromWordNet(WordInfo& w, const std::string& lemma, const WordNetSource& wordnet,
                     const std::set<std::string>& forms, int tableExamples)
{
    bool allowed[WordNetSource::PosCount];
    AllowedPos(w.strExplain, allowed);
    const std::vector<WordNetSource::Sense> senses = wordnet.Senses(lemma, 4, allowed);
    std::vector<std::string> synonyms, antonyms, related;
    int examples = tableExamples;
    for (std::size_t i = 0; i < senses.size(); ++i) {
        const auto& s = senses[i];
        if (!s.gloss.empty())
            w.strEnglishExplain += std::string(WordNetSource::PosLabel(s.pos)) + " " + Clean(s.gloss) + "#";
        for (const std::string& e : s.examples) {
            const std::string marked = MarkHeadword(Clean(e), forms);
            if (examples < kMaxExamples && !marked.empty()) {
                w.strExamples += marked + "|#";
                ++examples;
            }
        }
        auto collect = [](std::vector<std::string>& to, const std::vector<std::string>& from, std::size_t max) {
            for (const std::string& x : from)
                if (to.size() < max && std::find(to.begin(), to.end(), x) == to.end())
                    to.push_back(x);
        };
        if (i < 3)
            collect(synonyms, s.synonyms, 6);
        collect(antonyms, s.antonyms, 4);
        collect(related, s.forms, 5);
    }
    for (const auto& s : synonyms)
        w.strSynonyms += Clean(s) + "#";
    for (const auto& s : antonyms)
        w.strAntonyms += Clean(s) + "#";
    for (const auto& s : related)
        w.strForms += Clean(s) + "#";
}

// What a form is of its bases: "run 的现在分词", several joined by "；".
struct FormReading {
    std::string base;
    InflectedForms::Kind kind;
    char pos;
    bool irregular;
};

// Whether the look-up, given a form that is no headword, comes to one of its bases:
// the first stem of its ending rules that is a headword must be one. "makes" comes
// to "make"; "goes", "stopped" and "bigger" come to no headword, and "does" to "doe".
bool LookupReachesABase(const std::string& form, const std::vector<FormReading>& bases,
                        const std::map<std::string, WordInfo>& english)
{
    for (const std::string& stem : InflectionStems(form))
        if (english.count(stem))
            return std::any_of(bases.begin(), bases.end(), [&stem](const FormReading& r) { return r.base == stem; });
    return false;
}

// How often a word is heard, lower case, from the word counts; empty without them.
using WordCounts = std::unordered_map<std::string, long long>;

long long CountOf(const WordCounts& counts, const std::string& word)
{
    const auto it = counts.find(word);
    return it == counts.end() ? 0 : it->second;
}

bool HasPartLabelled(const std::string& explain, const char* label)
{
    const auto parts = SplitExplanation(explain);
    return std::any_of(parts.begin(), parts.end(), [label](const ExplanationPart& p) { return p.label == label; });
}

// WordNet's part of speech of 'n', 'v', 'a' or 'r', or -1.
int WordNetIndex(char pos)
{
    return pos == 'n' ? WordNetSource::Noun : pos == 'v' ? WordNetSource::Verb
         : pos == 'a' ? WordNetSource::Adj : pos == 'r' ? WordNetSource::Adv : -1;
}

// Whether WordNet has the word as a common word of that part of speech.
bool OwnWord(const WordNetSource& wordnet, const std::string& word, WordNetSource::Pos pos)
{
    bool allowed[WordNetSource::PosCount] = {};
    allowed[pos] = true;
    return !wordnet.Senses(word, 1, allowed).empty();
}

// Whether the spelling rules' form `f` of `base` (explained as `explain`) is one a
// learner meets, so that naming it teaches no false form: an abbreviation ("Mr") has
// no forms by the rules; a word that is also a preposition or pronoun ("off", "both")
// has no degrees, and neither has an adjective whose other degree nobody uses ("own":
// "owner" is no comparative); a noun in -s heard far more than its singular or verb is a
// word of its own ("pants" is neither plural nor present of "pant"). Forms of the
// reviewed table always count.
bool RegularFormCounts(const std::string& base, const std::string& explain, const InflectedForms::Form& f, char pos,
                       const InflectedForms& inflections, const WordCounts& counts, const WordNetSource* wordnet)
{
    using Kind = InflectedForms::Kind;
    if (f.irregular)
        return true;
    if (base.find_first_of("aeiouy") == std::string::npos)
        return false;
    if (f.kind == Kind::Comparative || f.kind == Kind::Superlative) {
        if (HasPartLabelled(explain, "prep.") || HasPartLabelled(explain, "pron."))
            return false;
        if (counts.empty())
            return true;
        // The degree that is not this one, by the same rules.
        const Kind other = f.kind == Kind::Comparative ? Kind::Superlative : Kind::Comparative;
        for (const InflectedForms::Form& g : inflections.FormsOf(base, pos))
            if (g.kind == other)
                return CountOf(counts, g.text) >= 10;
        return false;
    }
    if ((f.kind == Kind::Plural || f.kind == Kind::ThirdPerson) && !counts.empty() && wordnet) {
        const auto lemma = wordnet->Lemmas().find(f.text);
        if (lemma != wordnet->Lemmas().end() && lemma->second.senses[WordNetSource::Noun] > 0 &&
            CountOf(counts, f.text) >= 10 * CountOf(counts, base))
            return false;
    }
    return true;
}

// Without the word counts to tell a word of its own from a form, a word the core list
// teaches as a headword is no degree by the spelling rules ("owner"), nor an -s form of
// a word the list only corrects ("pants" of "pant"); participles and irregular forms
// still are forms.
bool TaughtAsItsOwnWord(const std::string& base, const InflectedForms::Form& f, const std::set<std::string>& core,
                        const std::map<std::string, WordInfo>& english)
{
    using Kind = InflectedForms::Kind;
    const auto entry = english.find(f.text);
    if (f.irregular || !core.count(f.text) || entry == english.end() || entry->second.nLevel == 0)
        return false;
    if (f.kind == Kind::Comparative || f.kind == Kind::Superlative)
        return true;
    const auto baseEntry = english.find(base);
    return (f.kind == Kind::Plural || f.kind == Kind::ThirdPerson) && baseEntry != english.end() &&
           baseEntry->second.nLevel == 0;
}

// Gives each inflected form among the headwords, each irregular form and each form
// the look-up would not bring to its base, an entry that names its base. Only common
// bases count: "does" is no plural of "doe" for a learner. A form of the core list
// keeps its checked meanings. Otherwise the form shows its base's meanings, since the
// open data's Chinese for a form is mostly a gloss turned round ("friends" for an
// idiom, "things" for a rare word): it keeps meanings of its own only where WordNet
// has it as a common word of that part of speech, and then
// - a plural has its own noun meanings after the base's ("times"), or alone when it
//   is heard ten times as often as its singular;
// - a degree has the base's meanings of the adjective or adverb;
// - its own meanings of other parts of speech, and a verb form's own verb meanings
//   ("found" as "create"), come first where they are used at least a tenth as much as
//   the base is ("interesting", "building"), else after the base's ("saw").
// Returns the bases of each form that has an entry.
std::map<std::string, std::vector<std::string>> AddInflectedForms(std::map<std::string, WordInfo>& english,
                                                                  const std::set<std::string>& core,
                                                                  const InflectedForms& inflections,
                                                                  const WordNetSource* wordnet, const WordCounts& counts)
{
    std::map<std::string, std::vector<std::string>> basesOf;
    std::map<std::string, std::vector<FormReading>> readings;
    for (const auto& [key, w] : english) {
        if (!(core.count(key) || (w.nLevel >= 1 && w.nLevel <= 4)))
            continue;
        std::set<char> seen;
        for (const ExplanationPart& part : SplitExplanation(w.strExplain)) {
            const char pos = WordNetPosOfLabel(part.label);
            if (!pos || !seen.insert(pos).second)
                continue;
            for (const InflectedForms::Form& f : inflections.FormsOf(key, pos))
                if (RegularFormCounts(key, w.strExplain, f, pos, inflections, counts, wordnet) &&
                    !(counts.empty() && TaughtAsItsOwnWord(key, f, core, english)))
                    readings[f.text].push_back({key, f.kind, pos, f.irregular});
        }
    }
    for (auto& [form, list] : readings) {
        auto entry = english.find(form);
        if (entry == english.end() &&
            std::none_of(list.begin(), list.end(), [](const FormReading& r) { return r.irregular; }) &&
            LookupReachesABase(form, list, english))
            continue;  // the look-up finds it through its base
        WordInfo& w = english[form];
        const bool isNew = w.strWord.empty();
        if (isNew)
            w.strWord = form;
        std::string named;
        for (const FormReading& r : list) {
            const std::string describe = InflectedForms::Describe(r.base, r.kind);
            if (w.strExplain.find(r.base + "的") != std::string::npos || w.strExplain.find(describe) != std::string::npos ||
                named.find(describe) != std::string::npos)
                continue;  // the core list names it already
            named += (named.empty() ? "" : "；") + describe;
        }
        for (const FormReading& r : list)
            if (std::find(basesOf[form].begin(), basesOf[form].end(), r.base) == basesOf[form].end())
                basesOf[form].push_back(r.base);
        if (named.empty())
            continue;
        const bool checked = core.count(form) > 0;
        const bool verbForm = std::any_of(list.begin(), list.end(), [](const FormReading& r) { return r.pos == 'v'; });
        const bool plural = std::any_of(list.begin(), list.end(), [](const FormReading& r) { return r.pos == 'n'; });
        auto readAs = [&list](char pos) {
            const bool degree = pos == 'a' || pos == 'r';
            return std::any_of(list.begin(), list.end(), [&](const FormReading& r) {
                return r.pos == pos || (degree && (r.pos == 'a' || r.pos == 'r'));
            });
        };
        const WordNetSource::Lemma* lemma = nullptr;
        if (wordnet) {
            const auto found = wordnet->Lemmas().find(form);
            if (found != wordnet->Lemmas().end())
                lemma = &found->second;
        }
        // The base's meanings of the parts of speech the form is read as.
        std::vector<ExplanationPart> base;
        for (const FormReading& r : list) {
            const std::string meanings = PartsOfPos(english[r.base].strExplain, r.pos);
            if (!meanings.empty() && JoinExplanation(base).find(meanings) == std::string::npos)
                for (ExplanationPart& part : SplitExplanation(meanings))
                    base.push_back(std::move(part));
        }
        std::vector<ExplanationPart> own;
        if (checked || !wordnet) {
            const bool ownVerb = lemma && lemma->senses[WordNetSource::Verb] > 0;
            for (ExplanationPart& part : SplitExplanation(w.strExplain))
                if (!(WordNetPosOfLabel(part.label) == 'v' && verbForm && !ownVerb && !checked))
                    own.push_back(std::move(part));
            if (own.empty())
                own = std::move(base);
        } else {
            std::vector<ExplanationPart> other, same;
            std::set<int> otherPos;
            for (ExplanationPart& part : SplitExplanation(w.strExplain)) {
                const char pos = WordNetPosOfLabel(part.label);
                const int p = WordNetIndex(pos);
                // Without WordNet's word of its own (names and abbreviations such as
                // "LED" are none), the meaning is a gloss turned round.
                if (p < 0 || !OwnWord(*wordnet, form, static_cast<WordNetSource::Pos>(p)))
                    continue;
                if (pos == 'n' && plural) {
                    same.push_back(std::move(part));
                } else if (!readAs(pos) || pos == 'v') {
                    other.push_back(std::move(part));
                    otherPos.insert(p);
                }
            }
            // A plural heard ten times as often as its singular is a word of its own.
            std::vector<ExplanationPart> asForm;
            if (!same.empty() && !counts.empty() && CountOf(counts, form) >= 10 * CountOf(counts, list.front().base)) {
                asForm = std::move(same);
            } else {
                // After the base's meanings only the plural's own ones not given already.
                std::set<std::string> given;
                for (const ExplanationPart& part : base)
                    for (const std::string& term : str::Split(part.text, "；"))
                        given.insert(term);
                asForm = std::move(base);
                for (ExplanationPart& part : same) {
                    std::string text;
                    for (const std::string& term : str::Split(part.text, "；"))
                        if (given.insert(term).second)
                            text += (text.empty() ? "" : "；") + term;
                    if (!text.empty())
                        asForm.push_back({part.label, text});
                }
            }
            // The form's own word comes first where it is used at least a tenth as much
            // as its base is in that part of speech ("interesting", "building"); a past
            // tense is first of all its verb's ("saw", "rose").
            int ownUse = 0;
            for (int p : otherPos)
                ownUse += wordnet->Lemmas().at(form).use[p];
            const FormReading& first = list.front();
            const auto baseLemma = wordnet->Lemmas().find(first.base);
            const int baseUse = baseLemma == wordnet->Lemmas().end() ? 0 : baseLemma->second.use[WordNetIndex(first.pos)];
            const bool past = std::all_of(list.begin(), list.end(), [](const FormReading& r) {
                return r.kind == InflectedForms::Kind::Past;
            });
            const bool ownFirst = !other.empty() && !past && 10 * ownUse >= baseUse;
            if (ownFirst) {
                own = std::move(other);
                own.insert(own.end(), asForm.begin(), asForm.end());
            } else {
                own = std::move(asForm);
                own.insert(own.end(), other.begin(), other.end());
            }
        }
        own.push_back({{}, "(" + named + ")"});
        w.strExplain = JoinExplanation(own);
        if (isNew && w.nLevel == 0)
            w.nLevel = english[list.front().base].nLevel;
    }
    return basesOf;
}

DictionaryHeader MainHeader()
{
    DictionaryHeader h;
    h.Text1 = "Korvane 英汉词典";
    h.Text2 = "1.0";
    h.Text3 = "CC-CEDICT, WordNet 3.1, espeak-ng";
    h.Text4 = "CC BY-SA 4.0";
    // English-keyed; Chinese search texts are left to the Chinese-keyed dictionary.
    h.TypeCode = "0001";
    h.HasExamples = h.HasForms = h.HasSynonyms = h.HasAntonyms = h.HasEnglishExplanations = h.HasLevel = 1;
    return h;
}

DictionaryHeader SubHeader()
{
    DictionaryHeader h;
    h.Text1 = "Korvane 汉英词典";
    h.Text2 = "1.0";
    h.Text3 = "CC-CEDICT";
    h.Text4 = "CC BY-SA 4.0";
    h.TypeCode = "01";
    return h;
}

bool ParseArgs(int argc, char** argv, Options& o)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string name = argv[i], value = argv[i + 1];
        if (name == "--core") o.core = value;
        else if (name == "--out") o.out = value;
        else if (name == "--cedict") o.cedict = value;
        else if (name == "--wordnet") o.wordnet = value;
        else if (name == "--forms") o.forms = value;
        else if (name == "--examples") o.examples = value;
        else if (name == "--counts") o.counts = value;
        else if (name == "--table") o.table = std::atoi(value.c_str());
        else return false;
    }
    return !o.core.empty() && !o.out.empty();
}

void PrintTable(const std::map<std::string, WordInfo>& records, int count)
{
    std::vector<const WordInfo*> all;
    for (const auto& [key, w] : records)
        all.push_back(&w);
    std::mt19937 random(20261212);
    std::shuffle(all.begin(), all.end(), random);
    std::printf("| word | phonetic | level | explanation |\n|---|---|---|---|\n");
    for (int i = 0; i < count && i < static_cast<int>(all.size()); ++i)
        std::printf("| %s | %s | %d | %s |\n", all[i]->strWord.c_str(), GbkToUtf8(all[i]->strPhonetic).c_str(),
                    all[i]->nLevel, GbkToUtf8(all[i]->strExplain).c_str());
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!ParseArgs(argc, argv, o)) {
        std::fprintf(stderr, "usage: korv_dictgen --core FILE --out DIR [--cedict all.js] [--wordnet DIR] [--forms FILE] "
                             "[--examples FILE] [--counts index.json] [--table N]\n");
        return 2;
    }
    std::string error;
    std::vector<CoreWord> core;
    if (!LoadCoreWords(o.core, core, error)) {
        std::fprintf(stderr, "korv_dictgen: %s\n", error.c_str());
        return 1;
    }

    CedictSource cedict;
    WordNetSource wordnet;
    bool full = !o.cedict.empty() && !o.wordnet.empty() && FileExists(o.cedict) && FolderExists(o.wordnet);
    if (full && !(cedict.Load(o.cedict, error) && wordnet.Load(o.wordnet, error))) {
        std::fprintf(stderr, "korv_dictgen: %s\n", error.c_str());
        full = false;
    }
    if (!full)
        std::fprintf(stderr,
                     "korv_dictgen: WARNING: the open dictionary data (CC-CEDICT, WordNet) is not available; "
                     "writing the small fallback dictionary from %s. Run scripts/fetch-data.sh, then cmake on the build folder and build again.\n",
                     o.core.c_str());

    InflectedForms inflections;
    std::string text;
    if (!o.forms.empty() && (!ReadWholeFile(o.forms, text) || !inflections.Parse(text, error))) {
        std::fprintf(stderr, "korv_dictgen: %s: %s\n", o.forms.c_str(), error.empty() ? "cannot read" : error.c_str());
        return 1;
    }
    // The table of translated examples is optional: without it entries have WordNet's.
    ExampleTable examples;
    if (!o.examples.empty() && FileExists(o.examples) &&
        (!ReadWholeFile(o.examples, text) || !ParseExampleTable(text, examples, error))) {
        std::fprintf(stderr, "korv_dictgen: %s: %s\n", o.examples.c_str(), error.empty() ? "cannot read" : error.c_str());
        return 1;
    }

    // The word counts tell forms a learner meets from spellings the rules allow.
    WordCounts counts;
    if (full && !o.counts.empty() && FileExists(o.counts)) {
        std::vector<WordCount> list;
        if (!ReadWholeFile(o.counts, text) || !ParseFrequencyList(text, list, error)) {
            std::fprintf(stderr, "korv_dictgen: %s: %s\n", o.counts.c_str(), error.empty() ? "cannot read" : error.c_str());
            return 1;
        }
        for (const WordCount& c : list)
            counts[str::ToLower(c.word)] += c.count;
    }

    PhoneticCoder phonetics;
    if (!phonetics.Start())
        std::fprintf(stderr, "korv_dictgen: WARNING: espeak-ng is not available; entries get no phonetics\n");

    // English-keyed entries by lower-case headword.
    std::map<std::string, WordInfo> english;
    std::size_t fromWordNet = 0, singleWords = 0, compounds = 0;
    if (full) {
        const auto& lemmas = wordnet.Lemmas();
        for (const auto& [key, candidates] : cedict.Inverted()) {
            if (!PlainHeadword(key))
                continue;
            auto lemma = lemmas.find(key);
            const bool known = lemma != lemmas.end();
            double best = 0;
            for (const auto& c : candidates)
                best = std::max(best, c.score);
            const std::vector<std::string> tokens = Tokens(key);
            bool tokensKnown = true;
            for (const std::string& t : tokens)
                tokensKnown = tokensKnown && lemmas.count(t) > 0;
            // Outside WordNet only confident single words and two-word compounds of
            // known words: longer glosses are mostly descriptions, not headwords.
            if (!known && !(tokens.size() == 1 ? best >= 0.3 : tokens.size() == 2 && best >= 1.0 && tokensKnown))
                continue;
            WordInfo w;
            w.strWord = key;
            w.strExplain = BuildExplanation(candidates, known ? &lemma->second : nullptr);
            if (w.strExplain.empty())
                continue;
            ++(known ? fromWordNet : tokens.size() == 1 ? singleWords : compounds);
            english.emplace(key, std::move(w));
        }
        // Levels by use in the sense-tagged corpus, single words only.
        std::vector<std::pair<int, std::string>> byUse;
        for (const auto& [key, w] : english) {
            auto lemma = lemmas.find(key);
            if (lemma != lemmas.end() && key.find(' ') == std::string::npos && lemma->second.TotalUse() > 0)
                byUse.emplace_back(-lemma->second.TotalUse(), key);
        }
        std::sort(byUse.begin(), byUse.end());
        for (std::size_t rank = 0; rank < byUse.size(); ++rank)
            english[byUse[rank].second].nLevel = LevelForRank(rank);
    }
    std::set<std::string> coreKeys;
    std::map<std::string, std::string> coreSounds;
    for (const CoreWord& c : core) {
        if (!c.phonetic.empty())
            coreSounds[str::ToLower(c.word)] = c.phonetic;
        WordInfo& w = english[str::ToLower(c.word)];
        w.strWord = c.word;
        w.strExplain = c.explain;
        if (c.level > 0)
            w.nLevel = c.level;
        coreKeys.insert(str::ToLower(c.word));
    }
    const auto basesOf = AddInflectedForms(english, coreKeys, inflections, full ? &wordnet : nullptr, counts);
    // The reviewed examples come first; WordNet adds its senses of the parts of
    // speech the explanation has, and its examples up to the limit. The most used
    // words (those with translated examples, the core words and the forms of common
    // words) get none of WordNet's untranslated ones: they teach rare senses in English
    // a learner cannot check.
    std::size_t translated = 0;
    for (auto& [key, w] : english) {
        const std::set<std::string> forms = FormsToMark(key, w.strExplain, inflections);
        auto table = examples.find(key);
        if (table != examples.end()) {
            AddTableExamples(w, table->second, forms);
            ++translated;
        } else if (const auto bases = basesOf.find(key); bases != basesOf.end()) {
            // A form without examples of its own has those of its bases that use it:
            // "went" shows "We went home early" of "go".
            std::vector<TranslatedExample> own;
            for (const std::string& base : bases->second)
                if (const auto baseTable = examples.find(base); baseTable != examples.end())
                    for (const TranslatedExample& e : baseTable->second)
                        if (own.size() < kMaxExamples && !MarkHeadword(e.english, {key}).empty())
                            own.push_back(e);
            if (!own.empty()) {
                AddTableExamples(w, own, forms);
                ++translated;
                table = examples.emplace(key, std::move(own)).first;
            }
        }
        if (full && wordnet.Lemmas().count(key))
            FillFromWordNet(w, key, wordnet, forms,
                            table == examples.end() && !coreKeys.count(key) && !basesOf.count(key) ? 0 : kMaxExamples);
        const auto sound = coreSounds.find(key);
        w.strPhonetic = sound != coreSounds.end() ? sound->second : phonetics.Code(w.strWord);
    }

    // Chinese-keyed entries: the CEDICT senses of each simplified word, or, without
    // the data, the core list turned round.
    std::map<std::string, WordInfo> chinese;
    if (full) {
        for (const auto& e : cedict.Entries()) {
            WordInfo& w = chinese[e.simplified];
            if (w.strWord.empty()) {
                w.strWord = e.simplified;
                std::string pinyin;
                if (ConvertEncoding(CedictSource::PinyinWithToneMarks(e.pinyin), "UTF-8", "CP936", pinyin))
                    w.strPhonetic = pinyin;
            }
            for (const std::string& s : e.senses) {
                if (w.strExplain.size() + s.size() > 600)
                    break;
                w.strExplain += (w.strExplain.empty() ? "" : "#") + s;
            }
        }
    } else {
        for (const CoreWord& c : core)
            for (std::string sense : str::Split(c.explain, '#')) {
                if (std::size_t blank = sense.find(". "); blank != std::string::npos && blank < 6)
                    sense = sense.substr(blank + 2);
                for (const std::string& term : str::Split(sense, "；")) {
                    std::string t = str::Trimmed(term);
                    if (t.empty())
                        continue;
                    WordInfo& w = chinese[t];
                    w.strWord = t;
                    w.strExplain += (w.strExplain.empty() ? "" : "#") + c.word;
                }
            }
    }

    CDictionaryWriter mainWriter(MainHeader());
    for (const auto& [key, w] : english)
        mainWriter.Add(w);
    CDictionaryWriter subWriter(SubHeader());
    for (const auto& [key, w] : chinese)
        subWriter.Add(w);
    if (!CreateFolders(o.out) || !mainWriter.Save(o.out + "/MainDict.dic", error) ||
        !subWriter.Save(o.out + "/SubDict.dic", error) ||
        !WriteFileAtomic(o.out + "/Index.txt", "00英汉词典;MainDict\r\n01汉英词典;SubDict\r\n")) {
        std::fprintf(stderr, "korv_dictgen: %s\n", error.empty() ? "cannot write the dictionaries" : error.c_str());
        return 1;
    }
    std::printf("korv_dictgen: %s data: %zu English-keyed entries in MainDict.dic, %zu Chinese-keyed in SubDict.dic\n",
                full ? "open" : "FALLBACK", english.size(), chinese.size());
    if (full)
        std::printf("korv_dictgen: %zu WordNet lemmas, %zu further single words, %zu compounds from CC-CEDICT, "
                    "%zu core words\n", fromWordNet, singleWords, compounds, core.size());
    std::printf("korv_dictgen: %zu entries with translated examples\n", translated);
    if (o.table > 0)
        PrintTable(english, o.table);
    return 0;
}
