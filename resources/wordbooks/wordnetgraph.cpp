/*
 * Loads the WordNet database into memory and answers lookups and topic growth over it. Load runs
 * once before any other call: it keeps each part of speech's data file whole in m_data, maps each
 * lemma to its synset offsets in m_index, collects lower-case lemmas, and sums tagged uses per
 * lemma from index.sense. Read parses one synset line at a byte offset into m_data on demand and
 * caches it. ParseSeed turns seed text into a checked Seed, and Grow walks breadth first from that
 * seed's synset through Read, filtering lemmas with the index order and the use counts.
 */
#include "resources/wordbooks/wordnetgraph.h"

#include "platform/fileio.h"
#include "platform/strutil.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

// Order matches PosIndex: position p gives the suffix of the index and data files for that part of
// speech.
const char* const kNames[4] = {"noun", "verb", "adj", "adv"};

// Drops everything from the first '(' and turns underscores into blanks, so "ice_cream" becomes
// "ice cream".
std::string LemmaText(std::string raw)
{
    // Adjective lemmas may carry a marker such as "(a)".
    if (const std::size_t paren = raw.find('('); paren != std::string::npos)
        raw.erase(paren);
    for (char& c : raw)
        if (c == '_')
            c = ' ';
    return raw;
}

} // namespace

// Satellite adjectives ('s') share the adjective slot 2, so their synsets are read from the
// adjective data; any other letter gives -1, which callers must check before indexing the arrays
// of four.
int WordNetGraph::PosIndex(char pos)
{
    switch (pos) {
    case 'n': return 0;
    case 'v': return 1;
    case 'a': case 's': return 2;
    case 'r': return 3;
    default: return -1;
    }
}

bool WordNetGraph::Load(const std::string& dictFolder, std::string& error)
{
    // Stops at the first file that cannot be read; parts of speech read before it stay loaded.
    for (int p = 0; p < 4; ++p) {
        std::string index;
        const std::string indexPath = dictFolder + "/index." + kNames[p];
        const std::string dataPath = dictFolder + "/data." + kNames[p];
        if (!ReadWholeFile(indexPath, index) || !ReadWholeFile(dataPath, m_data[p])) {
            error = "cannot read " + indexPath + " or " + dataPath;
            return false;
        }
        std::istringstream lines(index);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.empty() || line[0] == ' ')
                continue;  // the licence header
            std::istringstream f(line);
            std::string lemma, pos;
            int synsets = 0, pointers = 0;
            // Index line fields: lemma, part of speech, synset count, pointer count, then that
            // many pointer symbols, which are skipped.
            f >> lemma >> pos >> synsets >> pointers;
            std::string skip;
            for (int i = 0; i < pointers; ++i)
                f >> skip;
            f >> skip >> skip;  // sense count, tagged sense count
            // operator[] creates the entry even when no offset follows. Lemmas that are equal
            // after LemmaText append to one vector, in file order.
            std::vector<std::size_t>& offsets = m_index[p][LemmaText(lemma)];
            for (int i = 0; i < synsets; ++i) {
                std::size_t offset = 0;
                if (f >> offset)
                    offsets.push_back(offset);
            }
        }
    }
    // Second pass over the data files just read, only to record which lemmas appear in lower case.
    for (const std::string& data : m_data) {
        std::istringstream synsets(data);
        std::string line;
        while (std::getline(synsets, line)) {
            if (line.empty() || line[0] == ' ')
                continue;
            std::istringstream f(line);
            std::string skip, hexCount, word;
            f >> skip >> skip >> skip >> hexCount;
            // The word count is hexadecimal; text strtol cannot parse gives 0, so that line adds
            // no words.
            const int words = static_cast<int>(std::strtol(hexCount.c_str(), nullptr, 16));
            for (int i = 0; i < words && f >> word >> skip; ++i) {
                word = LemmaText(word);
                // A lemma such as "Michael" differs from its lower-case form and is left out;
                // "bill" is kept.
                if (word == str::ToLower(word))
                    m_lowerCase.insert(word);
            }
        }
    }
    // index.sense: "lemma%type:..." offset sense-number tag-count; type 1 noun, 2 verb,
    // 3 adjective, 4 adverb, 5 adjective satellite.
    std::string senses;
    if (!ReadWholeFile(dictFolder + "/index.sense", senses)) {
        error = "cannot read " + dictFolder + "/index.sense";
        return false;
    }
    std::istringstream lines(senses);
    std::string line;
    // Indexed by the type digit after '%': type 5 (satellite) shares slot 2 with type 3, and slot
    // 0 is never used because types below 1 are skipped.
    static const int kTypePos[] = {-1, 0, 1, 2, 3, 2};
    while (std::getline(lines, line)) {
        const std::size_t percent = line.find('%');
        if (percent == std::string::npos || percent + 1 >= line.size())
            continue;
        // Only one digit is read, so a type above 9 cannot occur here.
        const int type = line[percent + 1] - '0';
        if (type < 1 || type > 5)
            continue;
        std::istringstream f(line);
        std::string key;
        std::size_t offset = 0;
        int number = 0, count = 0;
        // Counts add up over all senses of one lemma and part of speech: noun senses tagged 5 and
        // 3 times give Use 8. The key is the text before '%', not the parsed key field.
        if (f >> key >> offset >> number >> count)
            m_use[kTypePos[type]][LemmaText(line.substr(0, percent))] += count;
    }
    return true;
}

bool WordNetGraph::IsCommonWord(const std::string& lowerCase) const
{
    return m_lowerCase.count(lowerCase) > 0;
}

bool WordNetGraph::HasLemma(const std::string& lemma, char pos) const
{
    const int p = PosIndex(pos);
    // p is checked first so an unknown letter never indexes past m_index.
    return p >= 0 && m_index[p].count(lemma) > 0;
}

int WordNetGraph::Use(const std::string& lemma, char pos) const
{
    const int p = PosIndex(pos);
    if (p < 0)
        return 0;
    const auto found = m_use[p].find(lemma);
    return found == m_use[p].end() ? 0 : found->second;
}

// offset is a byte offset into that part's data file, as stored in the index and in pointers.
// Returns null when it lies past the end of the file.
const WordNetGraph::Synset* WordNetGraph::Read(int pos, std::size_t offset) const
{
    // Cached synsets are returned without parsing again; m_cache is mutable, so this const method
    // fills it.
    auto cached = m_cache[pos].find(offset);
    if (cached != m_cache[pos].end())
        return &cached->second;
    if (offset >= m_data[pos].size())
        return nullptr;
    // Only the text before the gloss, which starts at '|', is parsed.
    const std::size_t end = m_data[pos].find('|', offset);
    std::istringstream f(m_data[pos].substr(offset, end == std::string::npos ? std::string::npos : end - offset));
    std::string skip, word, symbol, target, targetPos;
    f >> skip >> skip >> skip;  // offset, lexicographer file, synset type
    Synset synset;
    std::string hexCount;
    f >> hexCount;
    // Word count in hexadecimal, as in Load; each word is followed by a lexical id that is
    // skipped.
    const int words = std::stoi(hexCount, nullptr, 16);
    for (int i = 0; i < words && f >> word >> skip; ++i)
        synset.lemmas.push_back(LemmaText(word));
    int pointers = 0;
    f >> pointers;
    // Each pointer is symbol, target offset, target part of speech and source/target field;
    // targets with an unknown part-of-speech letter are dropped.
    for (int i = 0; i < pointers && f >> symbol >> target >> targetPos >> skip; ++i)
        if (const int p = PosIndex(targetPos[0]); p >= 0)
            synset.pointers.push_back({symbol, p, std::stoul(target)});
    // The returned pointer stays valid later, because unordered_map elements keep their address
    // when the table rehashes.
    return &m_cache[pos].emplace(offset, std::move(synset)).first->second;
}

// For "%bicycle.n.1": growth Parts, fields {"bicycle","n","1"}, pos 'n', sense 1. For "river"
// alone, pos 'n' and sense 1 stay as set by Seed{}.
bool WordNetGraph::ParseSeed(const std::string& text, Seed& seed, std::string& error) const
{
    seed = Seed{};
    std::string rest = str::Trimmed(text);
    if (!rest.empty() && (rest[0] == '=' || rest[0] == '%')) {
        seed.growth = rest[0] == '=' ? Growth::Self : Growth::Parts;
        rest.erase(0, 1);
    }
    // A second field must be one letter PosIndex accepts; anything else there is an error, not a
    // default.
    std::vector<std::string> fields = str::Split(rest, '.');
    if (fields.size() >= 2 && fields[1].size() == 1 && PosIndex(fields[1][0]) >= 0)
        seed.pos = fields[1][0];
    else if (fields.size() >= 2) {
        error = "unknown part of speech in seed " + text;
        return false;
    }
    if (fields.size() >= 3)
        seed.sense = str::ToInt(fields[2]);
    seed.lemma = str::ToLower(fields.empty() ? std::string() : fields[0]);
    for (char& c : seed.lemma)
        if (c == '_')
            c = ' ';
    // Safe to index: seed.pos is either the default 'n' or a letter PosIndex accepted.
    const auto& index = m_index[PosIndex(seed.pos)];
    const auto found = index.find(seed.lemma);
    // The sense must lie between 1 and the lemma's number of synsets, so Grow can index the
    // offsets without checking; more than three fields is also rejected.
    if (seed.lemma.empty() || fields.size() > 3 || found == index.end() || seed.sense < 1 ||
        seed.sense > static_cast<int>(found->second.size())) {
        error = "WordNet has no sense " + text;
        return false;
    }
    return true;
}

// Expects a seed that ParseSeed accepted; at() throws for a lemma missing from the index.
std::vector<WordNetGraph::Reached> WordNetGraph::Grow(const Seed& seed, int depth) const
{
    const int pos = PosIndex(seed.pos);
    const std::size_t start = m_index[pos].at(seed.lemma)[static_cast<std::size_t>(seed.sense - 1)];
    std::vector<Reached> lemmas;
    std::set<std::string> seen;
    // A lemma belongs to the topic when the synset is one of its two most used senses:
    // "can" is no body part for a learner, although one of its rare senses is.
    auto mainSense = [this](int p, std::size_t offset, const std::string& lemma) {
        // Looks the lemma up under the part of speech of the synset it was found in, which may
        // differ from the seed's.
        const auto found = m_index[p].find(str::ToLower(lemma));
        if (found == m_index[p].end())
            return false;
        const auto& offsets = found->second;
        const auto at = std::find(offsets.begin(), offsets.end(), offset);
        // Only the first two offsets in index order count: a synset at position 2 or later is
        // rejected.
        if (at == offsets.end() || at - offsets.begin() >= 2)
            return false;
        // ... and that part of speech is a main use of it ("come" is seldom a noun).
        int total = 0;
        for (int q = 0; q < 4; ++q)
            total += m_use[q].count(found->first) ? m_use[q].at(found->first) : 0;
        const int own = m_use[p].count(found->first) ? m_use[p].at(found->first) : 0;
        // The part of speech needs at least a quarter of all tagged uses: total 100 and own 25
        // passes (100 >= 100), own 24 fails. A lemma with no tagged uses gives 0 >= 0 and passes.
        return own * 4 >= total;
    };
    // Adds each lemma once, as the seen set keeps it, with "nvar"[p] turning the slot back into a
    // letter; the root synset skips the main-sense test.
    auto take = [&](int p, std::size_t offset, const Synset& s, bool root) {
        for (const std::string& l : s.lemmas)
            if (!l.empty() && !std::isupper(static_cast<unsigned char>(l[0])) && (root || mainSense(p, offset, l)) &&
                seen.insert(l).second)
                lemmas.push_back({l, "nvar"[p]});
    };
    // A sense taken alone gives its own lemma: the other lemmas of its synset are
    // often rarer or of another register ("hood" and "hoodlum").
    if (seed.growth == Growth::Self)
        return {{seed.lemma, seed.pos}};
    // Keyed by part of speech and offset, so a synset reached along two paths is expanded once.
    std::set<std::pair<int, std::size_t>> visited;
    // Breadth first, so that the nearer kinds come before the far ones. Topic-domain
    // members may be of any part of speech (the verbs and adjectives of a subject).
    std::vector<std::pair<int, std::size_t>> level{{pos, start}};
    const Synset* root = Read(pos, start);
    if (!root)
        return lemmas;
    // Parts starts from the root's part meronyms instead of the root, so the root's own lemmas are
    // not taken unless a path leads back to it.
    if (seed.growth == Growth::Parts) {
        level.clear();
        for (const auto& p : root->pointers)
            if (p.symbol == "%p")
                level.emplace_back(p.pos, p.offset);
    }
    // Step 0 handles the starting level, so depth 2 reaches at most two pointer steps away.
    for (int step = 0; step <= depth && !level.empty(); ++step) {
        std::vector<std::pair<int, std::size_t>> next;
        for (const auto& at : level) {
            if (!visited.insert(at).second)
                continue;
            const Synset* s = Read(at.first, at.second);
            if (!s)
                continue;
            // Only the seed's own synset counts as root, which puts the seed's lemmas first in
            // Kinds growth.
            take(at.first, at.second, *s, at.first == pos && at.second == start);
            // Follows hyponyms only within the same part of speech, topic-domain members of any
            // part of speech, and part meronyms only when growing Parts.
            for (const auto& p : s->pointers)
                if ((p.symbol == "~" && p.pos == at.first) || p.symbol == "-c" ||
                    (seed.growth == Growth::Parts && p.symbol == "%p"))
                    next.emplace_back(p.pos, p.offset);
        }
        level = std::move(next);
    }
    return lemmas;
}
