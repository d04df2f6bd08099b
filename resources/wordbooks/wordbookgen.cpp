// Builds the bundled word books into the application's "Word" folder: the graded books
// of type "分级词汇" by use in spoken English (SUBTLEX-US), the topic books grown from
// WordNet seed senses, and the catalogue "WordList.xml". Every word takes its
// phonetic, explanation and examples from the bundled main dictionary, so a word
// that dictionary cannot explain is left out. Without the open data it writes the
// default book from the core word list alone, and says so.
//
//   korv_wordbookgen --core FILE --dict MainDict.dic --out WORD_DIR [--subtlex index.json]
//                    [--wordnet DIR] [--inflections FILE] [--leftout FILE] [--topics FILE] [--forms FILE]
//                    [--report N [--seed S]]
//
// The report prints a random sample of N of the 2 000 most used book words, and the
// dictionary entries of the 5 000 most used words of the counts that break a rule of
// a learner's dictionary (FlagEntries below).

#include "resources/dicts/corewords.h"
#include "resources/dicts/explanationparts.h"
#include "resources/dicts/inflectedforms.h"
#include "resources/dicts/phoneticcoder.h"
#include "resources/wordbooks/cataloguewriter.h"
#include "resources/wordbooks/headwordranker.h"
#include "resources/wordbooks/topictable.h"
#include "resources/wordbooks/wordnetgraph.h"

#include "common/lessons/createwordlesson.h"
#include "common/text/texthelpers.h"
#include "vocabulary/dictionaryindex.h"

#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/strutil.h"

#include <QString>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <set>

namespace {

// The built-in default type, book and lesson of the word module live here.
const char* const kGradedType = "分级词汇";
const char* const kTopicType = "分类单词";
constexpr int kLessonSize = 25;
constexpr std::size_t kTopicMax = 60;
constexpr std::size_t kTopicMin = 15;
constexpr int kMaxExamples = 3;

struct GradedBook {
    const char* name;
    std::size_t words;
};
// The first 500 words, then the next 1 000, 2 000, 3 000 and 4 000.
const GradedBook kGradedBooks[] = {
    {"入门词汇", 500}, {"基础词汇", 1000}, {"常用词汇", 2000}, {"进阶词汇", 3000}, {"高级词汇", 4000},
};

struct Options {
    std::string core, dict, out, subtlex, wordnet, inflections, leftout, topics, forms;
    int report = 0;
    unsigned seed = 20261212;
};

bool ParseArgs(int argc, char** argv, Options& o)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string name = argv[i], value = argv[i + 1];
        if (name == "--core") o.core = value;
        else if (name == "--dict") o.dict = value;
        else if (name == "--out") o.out = value;
        else if (name == "--subtlex") o.subtlex = value;
        else if (name == "--wordnet") o.wordnet = value;
        else if (name == "--inflections") o.inflections = value;
        else if (name == "--leftout") o.leftout = value;
        else if (name == "--topics") o.topics = value;
        else if (name == "--forms") o.forms = value;
        else if (name == "--report") o.report = std::atoi(value.c_str());
        else if (name == "--seed") o.seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
        else return false;
    }
    return !o.core.empty() && !o.dict.empty() && !o.out.empty();
}

bool HasChinese(const std::string& gbk)
{
    return std::any_of(gbk.begin(), gbk.end(), [](char c) { return static_cast<unsigned char>(c) > 0xA0; });
}

// The reviewed list of words left out of the graded books, one a line, '#' comments.
std::set<std::string> ParseLeftOut(const std::string& text)
{
    std::set<std::string> words;
    for (std::string line : str::Split(text, '\n')) {
        if (const std::size_t hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        if (!str::Trim(line).empty())
            words.insert(str::ToLower(line));
    }
    return words;
}

// Single letters other than "a" and "I" are pieces of abbreviations and contractions.
bool IsLeftOut(const std::string& w, const std::set<std::string>& leftOut)
{
    return (w.size() == 1 && w != "a" && w != "i") || leftOut.count(w) > 0;
}

// Dictionary entries as the word books carry them.
class EntrySource {
public:
    bool Load(const std::string& path) { return m_index.Load(path) != FALSE; }

    std::optional<WordInfo> Find(const std::string& word)
    {
        if (auto cached = m_cache.find(word); cached != m_cache.end())
            return cached->second;
        m_index.SetEntryCount(1);
        m_index.Lookup(word);
        std::optional<WordInfo> result;
        const WordInfo& e = m_index.CurrentEntry();
        if (str::EqualsNoCase(e.strWord, word) && HasChinese(e.strExplain) && !e.strPhonetic.empty()) {
            WordInfo w;
            w.strWord = e.strWord;
            w.strPhonetic = e.strPhonetic;
            w.strExplain = e.strExplain;
            int examples = 0;
            for (const std::string& item : str::Split(e.strExamples, '#')) {
                if (str::Trimmed(item).empty() || str::Trimmed(item) == "|")
                    continue;
                if (examples++ == kMaxExamples)
                    break;
                w.strExamples += item + "#";
            }
            result = w;
        }
        m_cache.emplace(word, result);
        return result;
    }

    // The entry of exactly this word with all its fields, if there is one.
    std::optional<WordInfo> Entry(const std::string& word)
    {
        m_index.SetEntryCount(1);
        m_index.Lookup(word);
        const WordInfo& e = m_index.CurrentEntry();
        if (!str::EqualsNoCase(e.strWord, word))
            return std::nullopt;
        return e;
    }

private:
    CDictionaryIndex m_index;
    std::map<std::string, std::optional<WordInfo>> m_cache;
};

std::string LessonName(int n)
{
    return "第" + std::to_string(n) + "课";
}

[[nodiscard]] bool SaveBook(const std::string& folder, const std::string& name, const StringList& lessonNames,
                            const WordBookLessonMap& lessons)
{
    CCreateWordLesson book;
    book.SetLessonNames(lessonNames);
    book.SetLessons(lessons);
    return CreateFolders(folder) && book.Save(folder + "/" + name + ".wls");
}

// Cuts the words into lessons of kLessonSize and writes the book.
[[nodiscard]] bool SaveGradedBook(const std::string& folder, const std::string& name, const std::vector<WordInfo>& words)
{
    StringList names;
    WordBookLessonMap lessons;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const int lesson = static_cast<int>(i / kLessonSize) + 1;
        if (i % kLessonSize == 0)
            names.push_back(LessonName(lesson));
        WordInfoMap& map = lessons[LessonName(lesson)];
        WordInfo w = words[i];
        w.nLessonNumber = lesson;
        map[static_cast<int>(map.size()) + 1] = std::move(w);
    }
    return SaveBook(folder, name, names, lessons);
}

Lexicon LexiconOf(const WordNetGraph& wordnet)
{
    return {[&wordnet](const std::string& l, char p) { return wordnet.HasLemma(l, p); },
            [&wordnet](const std::string& l, char p) { return wordnet.Use(l, p); },
            [&wordnet](const std::string& w) { return wordnet.IsCommonWord(w); }};
}

// A reviewer asks for a fresh sample by another seed.
void PrintSample(const std::vector<WordInfo>& words, std::size_t first, int count, unsigned seed)
{
    std::vector<const WordInfo*> pool;
    for (std::size_t i = 0; i < words.size() && i < first; ++i)
        pool.push_back(&words[i]);
    std::mt19937 random(seed);
    std::shuffle(pool.begin(), pool.end(), random);
    std::printf("| word | phonetic | explanation | example | translation |\n|---|---|---|---|---|\n");
    for (int i = 0; i < count && i < static_cast<int>(pool.size()); ++i) {
        // Every example the book carries, " / " between them.
        std::string english, chinese;
        for (std::string example : str::Split(pool[i]->strExamples, '#')) {
            if (example.empty())
                continue;
            str::Remove(example, '~');
            str::Remove(example, '^');
            const std::size_t bar = example.find('|');
            english += (english.empty() ? "" : " / ") + example.substr(0, bar);
            chinese += (chinese.empty() ? "" : " / ") + (bar == std::string::npos ? std::string("-") : example.substr(bar + 1));
        }
        std::printf("| %s | [%s] | %s | %s | %s |\n", pool[i]->strWord.c_str(),
                    QString::fromStdU16String(PhoneticToUnicode(pool[i]->strPhonetic)).toStdString().c_str(), GbkToUtf8(pool[i]->strExplain).c_str(),
                    GbkToUtf8(english).c_str(), GbkToUtf8(chinese).c_str());
    }
}

// What is wrong with the stress marks of a phonetic, or empty: every word of two or
// more syllables has one primary stress and no secondary after it, a word of one
// syllable none. Forms are separated by ", ", the words of a phrase by blanks.
std::string StressFault(const std::string& phonetic)
{
    for (const std::string& form : str::Split(phonetic, ',')) {
        for (const std::string& word : str::Split(str::Trimmed(form), ' ')) {
            const int syllables = PhoneticCodeSyllables(word);
            const auto primaries = std::count(word.begin(), word.end(), '5');
            if (syllables <= 1 && word.find_first_of("57") != std::string::npos)
                return "a stress mark on one syllable: " + word;
            if (syllables >= 2 && primaries != 1)
                return std::to_string(primaries) + " primary stresses on " + std::to_string(syllables) + " syllables: " + word;
            if (primaries == 1 && word.find('7', word.find('5')) != std::string::npos)
                return "a secondary stress after the primary: " + word;
        }
    }
    return {};
}

// The first long i or u of a phonetic that stands in a syllable without stress before
// another vowel ("5ju:Vu:Eli"), where learners' dictionaries write it short
// ([ˈjuːʒuəli], [ˈmiːdiə]), or empty.
std::string UnstressedLongVowel(const std::string& phonetic)
{
    for (const std::string& form : str::Split(phonetic, ','))
        for (const std::string& word : str::Split(str::Trimmed(form), ' '))
            for (std::size_t i = 0; i + 2 < word.size(); ++i) {
                if ((word[i] != 'i' && word[i] != 'u') || word[i + 1] != ':')
                    continue;
                std::size_t next = i + 2;
                while (next < word.size() && (word[next] == '5' || word[next] == '7'))
                    ++next;
                if (next == word.size() || !IsPhoneticCodeVowel(word[next]))
                    continue;
                bool stressed = false;
                for (std::size_t j = i; j-- > 0 && !IsPhoneticCodeVowel(word[j]) && word[j] != ':';)
                    stressed = stressed || word[j] == '5' || word[j] == '7';
                if (!stressed)
                    return word.substr(i, 2) + " without stress before a vowel: " + word;
            }
    return {};
}

// The words of an English sentence, lower case, without the punctuation around them.
std::vector<std::string> SentenceWords(const std::string& text)
{
    std::vector<std::string> words;
    for (std::string word : str::Split(text, ' ')) {
        word = str::ToLower(word);
        std::erase_if(word, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)) && c != '\''; });
        if (!word.empty())
            words.push_back(word);
    }
    return words;
}

bool OneOf(const std::string& word, std::initializer_list<const char*> list)
{
    return std::any_of(list.begin(), list.end(), [&word](const char* w) { return word == w; });
}

// Whether the words begin a clause with its own subject and verb, a question or an order
// of "let's", "don't".
bool BeginsClause(const std::vector<std::string>& w)
{
    if (w.empty())
        return false;
    const std::string& first = w[0];
    // "I'm", "it's", "we'll", "let's", "don't": a subject or an order with its verb.
    if (const std::size_t apostrophe = first.find('\''); apostrophe != std::string::npos) {
        const std::string head = first.substr(0, apostrophe);
        return OneOf(head, {"i", "you", "he", "she", "it", "we", "they", "that", "there", "let", "don", "everything"});
    }
    if (w.size() < 2)
        return false;
    if (OneOf(first, {"i", "you", "he", "she", "it", "we", "they", "everything", "everyone", "everybody", "nothing",
                      "nobody", "someone", "somebody", "something", "there"}))
        return true;
    // "the baby is asleep": a noun with its determiner, then its verb.
    if (OneOf(first, {"the", "my", "your", "his", "her", "its", "our", "their", "this", "that", "these", "those"}))
        for (std::size_t i = 2; i < w.size() && i < 5; ++i)
            if (OneOf(w[i], {"is", "are", "was", "were", "will", "can", "has", "have", "had", "must", "might", "may"}))
                return true;
    // "can I have a snack?"
    if (OneOf(first, {"can", "could", "will", "would", "shall", "should", "is", "are", "do", "does", "did", "may"}))
        return OneOf(w[1], {"i", "you", "he", "she", "it", "we", "they"});
    // "otherwise we'll miss the bus": an adverb that joins no clauses by itself.
    if (OneOf(first, {"otherwise", "however", "therefore", "then", "still", "instead"}))
        return BeginsClause({w.begin() + 1, w.end()});
    return false;
}

// Whether the words form a clause of their own before a comma: two words or more that
// begin with no subordinating word ("If it rains,") or preposition ("In fact,"), and no
// formula of greeting or thanks. A single word before a comma is an interjection, an
// adverb or a name ("Sorry, I'm late.", "Actually, I ...").
bool StandsAsClause(const std::vector<std::string>& w)
{
    if (w.size() < 2)
        return false;
    if (OneOf(w[0], {"if", "when", "whenever", "while", "although", "though", "because", "since", "as", "unless", "until",
                     "before", "after", "once", "whether", "where", "wherever", "in", "on", "at", "of", "for", "with",
                     "by", "from", "to", "besides", "according", "during", "without", "despite", "like", "and", "but",
                     "or", "so"}))
        return false;
    const std::string two = w[0] + " " + w[1];
    return !(w.size() == 2 && OneOf(two, {"thank you", "excuse me", "good night", "good morning", "good afternoon",
                                          "good evening", "my goodness", "oh dear", "come on", "all right"}));
}

bool HasFiniteVerb(const std::vector<std::string>& w)
{
    return std::any_of(w.begin(), w.end(), [](const std::string& x) {
        return OneOf(x, {"is", "are", "was", "were", "am", "will", "can", "has", "have", "had"}) ||
               (x.size() > 2 && (x.ends_with("'s") || x.ends_with("'m") || x.ends_with("'re")));
    });
}

// Where a translated example joins two sentences with a comma alone ("Please be quiet,
// the baby is asleep."), or empty: a clause of its own before the comma, and after it a
// subject with its verb, a question, or an order after a statement ("Dinner is ready,
// come and eat."). A conjunction after the comma ("..., so we stayed") joins the two.
std::string CommaSplice(std::string sentence, const std::function<bool(const std::string&)>& isVerb)
{
    str::Remove(sentence, '~');
    str::Remove(sentence, '^');
    std::vector<std::string> segments;
    std::size_t from = 0;
    for (std::size_t i = 0; i <= sentence.size(); ++i)
        if (i == sentence.size() || sentence[i] == ',' || sentence[i] == ';' || sentence[i] == ':' || sentence[i] == '"') {
            segments.push_back(sentence.substr(from, i - from) + (i < sentence.size() && sentence[i] == ',' ? "," : ""));
            from = i + 1;
        }
    for (std::size_t k = 0; k + 1 < segments.size(); ++k) {
        if (segments[k].empty() || segments[k].back() != ',')
            continue;
        const std::vector<std::string> before = SentenceWords(segments[k]), after = SentenceWords(segments[k + 1]);
        if (!StandsAsClause(before) || after.empty())
            continue;
        const bool order = HasFiniteVerb(before) && isVerb(after[0]) &&
                           !OneOf(after[0], {"please", "thank", "thanks", "sorry", "especially", "just", "even"});
        if (BeginsClause(after) || order)
            return "two sentences joined by a comma: " + sentence;
    }
    return {};
}

// Whether the first of two sounds is the weak form of the second: they differ only in
// their vowels, and the first has more schwas ("TEt, TAt").
bool WeakFormFirst(const std::string& phonetic)
{
    const std::vector<std::string> forms = str::Split(phonetic, ", ");
    if (forms.size() != 2)
        return false;
    const auto skeleton = [](std::string s) {
        std::erase_if(s, [](char c) { return IsPhoneticCodeVowel(c) || c == ':'; });
        return s;
    };
    return skeleton(forms[0]) == skeleton(forms[1]) &&
           std::count(forms[0].begin(), forms[0].end(), 'E') > std::count(forms[1].begin(), forms[1].end(), 'E');
}

// Whether the first meaning of an explanation is a use heard in the strong form: a
// noun, adverb, interjection or number, a demonstrative ("that" 那), or the main verb of
// a word that is also an auxiliary ("have" 有, "do" 做), but not the linking verb "be"
// (是), whose forms weaken as its auxiliary's do.
bool FirstMeaningIsStrong(const std::string& explain)
{
    const std::vector<ExplanationPart> parts = SplitExplanation(explain);
    if (parts.empty())
        return false;
    const ExplanationPart& first = parts.front();
    const auto startsWith = [&first](const std::string& s) { return first.text.rfind(s, 0) == 0; };
    if (OneOf(first.label, {"n.", "adv.", "int.", "num."}))
        return true;
    if (OneOf(first.label, {"pron.", "adj."}))
        return startsWith("那") || startsWith("这");
    if (first.label == "v.")
        return !startsWith("是") &&
               std::any_of(parts.begin(), parts.end(), [](const ExplanationPart& p) { return p.label == "aux."; });
    return false;
}

struct FormNote {
    std::string base;
    InflectedForms::Kind kind;
    char pos;
};

// The forms an explanation's note "(run 的现在分词；...)" names.
std::vector<FormNote> FormNotes(const std::string& explain)
{
    using Kind = InflectedForms::Kind;
    std::vector<FormNote> notes;
    for (const ExplanationPart& part : SplitExplanation(explain)) {
        if (!part.label.empty() || part.text.size() < 2 || part.text.front() != '(' || part.text.back() != ')')
            continue;
        for (const std::string& item : str::Split(part.text.substr(1, part.text.size() - 2), "；")) {
            const std::size_t blank = item.find(' ');
            if (blank == std::string::npos)
                continue;
            const std::string base = item.substr(0, blank);
            for (Kind kind : {Kind::ThirdPerson, Kind::Present, Kind::PresentParticiple, Kind::Past, Kind::PastParticiple,
                              Kind::PastAndParticiple, Kind::Plural, Kind::Comparative, Kind::Superlative})
                if (InflectedForms::Describe(base, kind) == item) {
                    const char pos = kind == Kind::Plural ? 'n'
                                   : (kind == Kind::Comparative || kind == Kind::Superlative) ? 'a' : 'v';
                    notes.push_back({base, kind, pos});
                }
        }
    }
    return notes;
}

bool HasLabel(const std::string& explain, const std::string& label)
{
    const auto parts = SplitExplanation(explain);
    return std::any_of(parts.begin(), parts.end(), [&](const ExplanationPart& p) { return p.label == label; });
}

// The Chinese of an explanation without its form note.
std::string MeaningsOf(const std::string& explain)
{
    std::vector<ExplanationPart> parts = SplitExplanation(explain);
    std::erase_if(parts, [](const ExplanationPart& p) { return p.label.empty() && !p.text.empty() && p.text.front() == '('; });
    return JoinExplanation(parts);
}

// Flags the dictionary entries of the 5 000 most used words of the counts (forms
// included) that break a rule a teacher holds a learner's dictionary to:
// 1. a form note "(off 的比较级)" names a form the word is not;
// 2. a form of a common word does not show its base's common meaning;
// 3. a word of two or more syllables lacks its one primary stress;
// 4. a function word lacks its weak form, a word of two sounds has one;
// 5. an irregular form has no translated example;
// 6. a long i or u stands without stress before another vowel ("usually");
// 7. a translated example joins two sentences with a comma alone;
// 8. the weak form comes first though the first meaning is heard strong ("that" 那).
void FlagEntries(EntrySource& entries, const std::vector<WordCount>& frequencies, const InflectedForms& inflections,
                 const WordNetGraph& wordnet, const std::set<std::string>& checked, const std::set<std::string>& checkedSounds)
{
    using Kind = InflectedForms::Kind;
    std::map<std::string, long long> counts;
    for (const WordCount& c : frequencies)
        counts[str::ToLower(c.word)] += c.count;
    const auto countOf = [&counts](const std::string& w) {
        const auto it = counts.find(w);
        return it == counts.end() ? 0LL : it->second;
    };
    const auto isVerb = [&wordnet](const std::string& w) { return wordnet.HasLemma(w, 'v'); };
    std::set<std::string> seen;
    std::map<int, int> flagged;
    for (const WordCount& c : frequencies) {
        if (seen.size() == 5000)
            break;
        const std::string word = str::ToLower(c.word);
        if (!seen.insert(word).second)
            continue;
        const std::optional<WordInfo> e = entries.Entry(word);
        if (!e)
            continue;
        auto flag = [&](int rule, const std::string& why) {
            ++flagged[rule];
            std::printf("korv_wordbookgen: rule %d: %s [%s] %s: %s\n", rule, e->strWord.c_str(),
                        QString::fromStdU16String(PhoneticToUnicode(e->strPhonetic)).toStdString().c_str(),
                        GbkToUtf8(e->strExplain).c_str(), GbkToUtf8(why).c_str());
        };
        bool irregular = false;
        for (const FormNote& note : FormNotes(e->strExplain)) {
            const std::string named = InflectedForms::Describe(note.base, note.kind);
            const std::optional<WordInfo> base = entries.Entry(note.base);
            std::optional<InflectedForms::Form> form;
            char pos = 0;
            for (char p : note.pos == 'a' ? std::string("ar") : std::string(1, note.pos)) {
                if (!base || PartsOfPos(base->strExplain, p).empty())
                    continue;
                for (const InflectedForms::Form& f : inflections.FormsOf(note.base, p))
                    if (f.text == word && InflectedForms::Describe(note.base, f.kind) == named) {
                        form = f;
                        pos = p;
                    }
            }
            if (!form) {
                flag(1, named + ": no such form of a word of that part of speech");
                continue;
            }
            irregular = irregular || form->irregular;
            if (!form->irregular) {
                if (note.base.find_first_of("aeiouy") == std::string::npos)
                    flag(1, named + ": an abbreviation has no forms by the rules");
                if (note.kind == Kind::Comparative || note.kind == Kind::Superlative) {
                    const Kind other = note.kind == Kind::Comparative ? Kind::Superlative : Kind::Comparative;
                    long long otherCount = 0;
                    for (const InflectedForms::Form& f : inflections.FormsOf(note.base, pos))
                        if (f.kind == other)
                            otherCount = countOf(f.text);
                    if (HasLabel(base->strExplain, "prep.") || HasLabel(base->strExplain, "pron.") || otherCount < 10)
                        flag(1, named + ": the word has no degrees");
                }
                if ((note.kind == Kind::Plural || note.kind == Kind::ThirdPerson) && wordnet.HasLemma(word, 'n') &&
                    countOf(word) >= 10 * countOf(note.base))
                    flag(1, named + ": a noun of its own, heard far more than " + note.base);
            }
            // 2: the base's first meaning, unless the form is a word of its own in
            // another part of speech ("interesting").
            if (!checked.count(word)) {
                const std::vector<ExplanationPart> baseParts = SplitExplanation(PartsOfPos(base->strExplain, pos));
                std::string first = baseParts.empty() ? std::string() : str::Split(baseParts.front().text, "；").front();
                bool ownWord = false;
                for (char p : {'n', 'v', 'a', 'r'})
                    ownWord = ownWord || (p != pos && !(pos == 'a' && p == 'r') && wordnet.HasLemma(word, p));
                if (!first.empty() && MeaningsOf(e->strExplain).find(first) == std::string::npos && !ownWord)
                    flag(2, "does not show " + note.base + "'s meaning " + first);
            }
        }
        if (std::string fault = StressFault(e->strPhonetic); !fault.empty())
            flag(3, fault);
        // 4: function words with a strong vowel that weakens to a schwa.
        const auto parts = SplitExplanation(e->strExplain);
        const bool function = !parts.empty() && std::all_of(parts.begin(), parts.end(), [](const ExplanationPart& p) {
            return p.label.empty() || p.label == "art." || p.label == "prep." || p.label == "conj." || p.label == "aux.";
        }) && std::any_of(parts.begin(), parts.end(), [](const ExplanationPart& p) { return !p.label.empty(); });
        const bool oneSound = e->strPhonetic.find(',') == std::string::npos;
        if (function && oneSound && PhoneticCodeSyllables(e->strPhonetic) == 1 &&
            (e->strPhonetic.find_first_of("AQ") != std::string::npos || e->strPhonetic.find("3:") != std::string::npos ||
             (e->strPhonetic.find('C') != std::string::npos && e->strPhonetic.find("C:") == std::string::npos)))
            flag(4, "a function word without its weak form");
        if (oneSound && word.size() > 3 && word.compare(word.size() - 3, 3, "ate") == 0 && HasLabel(e->strExplain, "adj.") && HasLabel(e->strExplain, "v."))
            flag(4, "the adjective and the verb sound different");
        // 5: an irregular form heads its own entry; it needs an example a learner can read.
        if (irregular) {
            bool translated = false;
            for (const std::string& item : str::Split(e->strExamples, '#')) {
                const std::size_t bar = item.find('|');
                translated = translated || (bar != std::string::npos && HasChinese(item.substr(bar + 1)));
            }
            if (!translated)
                flag(5, "an irregular form without a translated example");
        }
        // A compound keeps the long vowel of its first word ("whoever"): the core list says so.
        if (std::string fault = UnstressedLongVowel(e->strPhonetic); !fault.empty() && !checkedSounds.count(word))
            flag(6, fault);
        for (const std::string& item : str::Split(e->strExamples, '#')) {
            const std::size_t bar = item.find('|');
            if (bar == std::string::npos || !HasChinese(item.substr(bar + 1)))
                continue;
            if (std::string fault = CommaSplice(item.substr(0, bar), isVerb); !fault.empty())
                flag(7, fault);
        }
        if (WeakFormFirst(e->strPhonetic) && FirstMeaningIsStrong(e->strExplain))
            flag(8, "the weak form first, though the first meaning is heard in the strong one");
    }
    for (int rule = 1; rule <= 8; ++rule)
        std::printf("korv_wordbookgen: rule %d: %d of the first %zu words flagged\n", rule, flagged[rule], seen.size());
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (!ParseArgs(argc, argv, o)) {
        std::fprintf(stderr, "usage: korv_wordbookgen --core FILE --dict MainDict.dic --out WORD_DIR [--subtlex index.json] "
                             "[--wordnet DIR] [--inflections FILE] [--leftout FILE] [--topics FILE] [--forms FILE] [--report N [--seed S]]\n");
        return 2;
    }
    std::string error;
    std::vector<CoreWord> core;
    if (!LoadCoreWords(o.core, core, error)) {
        std::fprintf(stderr, "korv_wordbookgen: %s\n", error.c_str());
        return 1;
    }
    EntrySource entries;
    if (!entries.Load(o.dict)) {
        std::fprintf(stderr, "korv_wordbookgen: cannot read the dictionary %s\n", o.dict.c_str());
        return 1;
    }
    std::set<std::string> coreKeys;
    // A core entry of level 0 corrects a dictionary entry only ("running"): it is
    // taught under its headword, not as a word of its own.
    for (const CoreWord& c : core)
        if (c.level > 0)
            coreKeys.insert(str::ToLower(c.word));

    WordNetGraph wordnet;
    bool haveWordNet = !o.wordnet.empty() && FolderExists(o.wordnet) && wordnet.Load(o.wordnet, error);
    std::string counts;
    std::vector<WordCount> frequencies;
    InflectionTable irregular;
    std::string inflections, leftOutText;
    if (!o.leftout.empty() && !ReadWholeFile(o.leftout, leftOutText)) {
        std::fprintf(stderr, "korv_wordbookgen: cannot read %s\n", o.leftout.c_str());
        return 1;
    }
    const std::set<std::string> leftOut = ParseLeftOut(leftOutText);
    const bool full = haveWordNet && !o.subtlex.empty() && ReadWholeFile(o.subtlex, counts) &&
                      ParseFrequencyList(counts, frequencies, error) && ReadWholeFile(o.inflections, inflections) &&
                      ParseInflections(inflections, irregular, error);
    if (!full)
        std::fprintf(stderr, "korv_wordbookgen: WARNING: the open data (SUBTLEX-US, WordNet) is not available%s%s; "
                             "writing the default book from the core word list only. Run scripts/fetch-data.sh, "
                             "then cmake on the build folder and build again.\n",
                     error.empty() ? "" : ": ", error.c_str());

    // Headwords in order of use, each with a dictionary entry.
    std::vector<WordInfo> ranked;
    std::map<std::string, long long> useOf;
    // Two headwords may meet in one dictionary entry ("gentleman" and a stray form).
    std::set<std::string> taken;
    if (full) {
        for (const RankedHeadword& h : RankHeadwords(frequencies, irregular, LexiconOf(wordnet), coreKeys)) {
            useOf[str::ToLower(h.word)] += h.count;
            if (IsLeftOut(str::ToLower(h.word), leftOut))
                continue;
            std::optional<WordInfo> w = entries.Find(h.word);
            if (w && taken.insert(str::ToLower(w->strWord)).second)
                ranked.push_back(*w);
        }
    } else {
        std::vector<const CoreWord*> byLevel;
        for (const CoreWord& c : core)
            if (c.level > 0)
                byLevel.push_back(&c);
        std::stable_sort(byLevel.begin(), byLevel.end(), [](const CoreWord* a, const CoreWord* b) {
            return a->level < b->level;
        });
        for (const CoreWord* c : byLevel)
            if (std::optional<WordInfo> w = entries.Find(c->word))
                ranked.push_back(*w);
    }

    const std::string gradedFolder = o.out + "/" + kGradedType;
    WordCatalogue catalogue{{kGradedType, {}}};
    std::size_t start = 0;
    for (const GradedBook& book : kGradedBooks) {
        if (start >= ranked.size())
            break;
        const std::size_t end = std::min(ranked.size(), start + book.words);
        if (!SaveGradedBook(gradedFolder, book.name, {ranked.begin() + start, ranked.begin() + end})) {
            std::fprintf(stderr, "korv_wordbookgen: cannot write %s/%s.wls\n", gradedFolder.c_str(), book.name);
            return 1;
        }
        catalogue.front().books.push_back({"", book.name});
        std::printf("korv_wordbookgen: %s: %zu words\n", GbkToUtf8(book.name).c_str(), end - start);
        start = end;
        if (!full)
            break;
    }

    // Topic books: one per group with a lesson per topic, or one of its own.
    std::vector<TopicEntry> topics;
    std::string topicText;
    if (full && !o.topics.empty() && (!ReadWholeFile(o.topics, topicText) || !ParseTopicTable(topicText, topics, error))) {
        std::fprintf(stderr, "korv_wordbookgen: %s: %s\n", o.topics.c_str(), error.c_str());
        return 1;
    }
    std::map<std::string, std::pair<StringList, WordBookLessonMap>> topicBooks;
    std::vector<std::string> bookOrder;
    std::vector<std::string> thin;
    for (const TopicEntry& topic : topics) {
        auto [slot, added] = topicBooks.try_emplace(topic.book);
        if (added)
            bookOrder.push_back(topic.book);
        auto& [names, lessons] = slot->second;
        if (lessons.count(topic.lesson))
            continue;  // one book listed under two keys
        std::vector<WordNetGraph::Reached> candidates;
        for (const std::string& text : topic.seeds) {
            WordNetGraph::Seed seed;
            if (!wordnet.ParseSeed(text, seed, error)) {
                std::fprintf(stderr, "korv_wordbookgen: topic %s: %s\n", topic.key.c_str(), error.c_str());
                return 1;
            }
            for (const WordNetGraph::Reached& r : wordnet.Grow(seed, 4))
                if (std::none_of(candidates.begin(), candidates.end(),
                                 [&r](const WordNetGraph::Reached& c) { return c.lemma == r.lemma; }))
                    candidates.push_back(r);
        }
        // Most used first; a seed's own lemmas keep their place among equals.
        std::stable_sort(candidates.begin(), candidates.end(), [&](const auto& a, const auto& b) {
            const auto ua = useOf.find(a.lemma), ub = useOf.find(b.lemma);
            return (ua == useOf.end() ? 0 : ua->second) > (ub == useOf.end() ? 0 : ub->second);
        });
        WordInfoMap words;
        const int lessonNumber = static_cast<int>(names.size()) + 1;
        for (const auto& [lemma, pos] : candidates) {
            if (words.size() == kTopicMax)
                break;
            std::optional<WordInfo> w = IsLeftOut(lemma, leftOut) ? std::nullopt : entries.Find(lemma);
            if (!w)
                continue;
            // The word is taught with the meaning that put it in the topic: "paw" under
            // the hand is the animal's foot, not a verb; without that meaning it stays out.
            w->strExplain = PartsOfPos(w->strExplain, pos);
            if (w->strExplain.empty())
                continue;
            w->nLessonNumber = lessonNumber;
            words[static_cast<int>(words.size()) + 1] = std::move(*w);
        }
        if (words.size() < kTopicMin)
            thin.push_back(topic.key + " " + GbkToUtf8(topic.book) + "|" + GbkToUtf8(topic.lesson) + ": " +
                           std::to_string(words.size()));
        if (words.empty())
            continue;
        names.push_back(topic.lesson);
        lessons[topic.lesson] = std::move(words);
    }
    const std::string topicFolder = o.out + "/" + kTopicType;
    for (const std::string& name : bookOrder) {
        const auto& [names, lessons] = topicBooks[name];
        if (!lessons.empty() && !SaveBook(topicFolder, name, names, lessons)) {
            std::fprintf(stderr, "korv_wordbookgen: cannot write the topic book %s\n", GbkToUtf8(name).c_str());
            return 1;
        }
    }
    if (!topics.empty())
        std::printf("korv_wordbookgen: %zu topics in %zu topic books\n", topics.size(), bookOrder.size());
    for (const std::string& t : thin)
        std::printf("korv_wordbookgen: topic with fewer than %zu words: %s\n", kTopicMin, t.c_str());

    if (!SaveWordCatalogue(catalogue, o.out + "/WordList.xml")) {
        std::fprintf(stderr, "korv_wordbookgen: cannot write %s/WordList.xml\n", o.out.c_str());
        return 1;
    }
    if (o.report > 0) {
        const std::size_t first = std::min<std::size_t>(2000, ranked.size());
        std::size_t fromCore = 0;
        for (std::size_t i = 0; i < first; ++i)
            fromCore += coreKeys.count(str::ToLower(ranked[i].strWord));
        std::printf("korv_wordbookgen: %zu of the first %zu words are explained by the core list\n", fromCore, first);
        PrintSample(ranked, first, o.report, o.seed);
        InflectedForms forms;
        std::string formsText;
        if (full && !o.forms.empty() && ReadWholeFile(o.forms, formsText) && forms.Parse(formsText, error)) {
            std::set<std::string> checked, checkedSounds;
            for (const CoreWord& c : core) {
                checked.insert(str::ToLower(c.word));
                if (!c.phonetic.empty())
                    checkedSounds.insert(str::ToLower(c.word));
            }
            FlagEntries(entries, frequencies, forms, wordnet, checked, checkedSounds);
        }
    }
    return 0;
}
