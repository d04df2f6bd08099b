/*
 * Loads the WordNet index, data and sense-index files into memory and answers sense lookups from
 * them. Load must succeed before Senses is called. For each part of speech, Load keeps the data
 * file whole and parses the index file into a map from lemma to synset offsets and into per-lemma
 * sense counts. It then adds the tagged-use counts from index.sense. Senses orders the parts of
 * speech by those counts and calls ReadSense, which parses one synset line at its byte offset.
 * Every lemma key passes through LemmaText so that spellings from the three files match.
 */
#include "resources/dicts/wordnetsource.h"

#include "platform/fileio.h"
#include "platform/strutil.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>

namespace {

const char* const kFileSuffix[WordNetSource::PosCount] = {"noun", "verb", "adj", "adv"};

// Normalises a word to the form used as a map key: it cuts from the first "(" on, turns
// underscores into blanks and lowers the case, so "Long_Island" becomes "long island".
std::string LemmaText(std::string word)
{
    // Adjective markers such as "(a)" or "(p)" follow the word in data lines.
    if (std::size_t p = word.find('('); p != std::string::npos)
        word.erase(p);
    std::replace(word.begin(), word.end(), '_', ' ');
    return str::ToLower(word);
}

// Keeps the list free of duplicates and of the lemma itself, in first-seen order.
void AddUnique(std::vector<std::string>& list, const std::string& item, const std::string& except)
{
    if (item != except && std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

} // namespace

const char* WordNetSource::PosLabel(Pos pos)
{
    static const char* const kLabels[PosCount] = {"n.", "v.", "adj.", "adv."};
    // The table is indexed directly by pos, so pos must be below PosCount.
    return kLabels[pos];
}

bool WordNetSource::Load(const std::string& folder, std::string& error)
{
    for (int p = 0; p < PosCount; ++p) {
        const std::string dataPath = folder + "/data." + kFileSuffix[p];
        const std::string indexPath = folder + "/index." + kFileSuffix[p];
        std::string index;
        // The data file is kept whole because the index gives synset positions as byte offsets
        // into it.
        if (!ReadWholeFile(dataPath, m_data[p]) || !ReadWholeFile(indexPath, index)) {
            error = "cannot read " + dataPath + " or " + indexPath;
            return false;
        }
        std::istringstream lines(index);
        std::string line;
        while (std::getline(lines, line)) {
            if (line.empty() || line[0] == ' ')
                continue;  // licence lines at the top start with blanks
            std::istringstream f(line);
            std::string lemma, pos;
            int synsetCount = 0, pointerCount = 0;
            // Index line fields: lemma, a part-of-speech letter, the synset count, the
            // pointer-symbol count, then that many symbols, which are skipped, then the sense
            // count, the tagged count and the synset offsets.
            f >> lemma >> pos >> synsetCount >> pointerCount;
            std::string skip;
            for (int i = 0; i < pointerCount; ++i)
                f >> skip;
            int senseCount = 0, tagged = 0;
            f >> senseCount >> tagged;
            // operator[] creates the entry even when no offsets follow. If two index lines
            // normalise to one key, their offsets accumulate while senses[p] keeps the later
            // count.
            std::vector<std::size_t>& offsets = m_offsets[p][LemmaText(lemma)];
            // Stops early if the line runs out of fields.
            for (int i = 0; i < synsetCount && f >> skip; ++i)
                offsets.push_back(std::strtoul(skip.c_str(), nullptr, 10));
            m_lemmas[LemmaText(lemma)].senses[p] = synsetCount;
        }
    }

    std::string senseIndex;
    if (!ReadWholeFile(folder + "/index.sense", senseIndex)) {
        error = "cannot read " + folder + "/index.sense";
        return false;
    }
    std::istringstream lines(senseIndex);
    std::string key, offset, number, count;
    while (lines >> key >> offset >> number >> count) {
        std::size_t percent = key.find('%');
        if (percent == std::string::npos || percent + 1 >= key.size())
            continue;
        // The key has the form "lemma%type..."; the character after "%" selects the part of
        // speech.
        const char type = key[percent + 1];  // 1 noun, 2 verb, 3 adjective, 4 adverb, 5 satellite
        // Types 3 and 5, and any other character, fall to Adj.
        const Pos pos = type == '1' ? Noun : type == '2' ? Verb : type == '4' ? Adv : Adj;
        // Only lemmas already seen in an index file receive counts. The tag counts of all senses
        // of one lemma and part of speech are summed.
        auto it = m_lemmas.find(LemmaText(key.substr(0, percent)));
        if (it != m_lemmas.end())
            it->second.use[pos] += std::atoi(count.c_str());
    }
    return true;
}

WordNetSource::Sense WordNetSource::ReadSense(Pos pos, std::size_t offset, const std::string& lemma) const
{
    Sense sense;
    sense.pos = pos;
    const std::string& data = m_data[pos];
    // An out-of-range offset yields a Sense with only pos set.
    if (offset >= data.size())
        return sense;
    std::size_t end = data.find('\n', offset);
    const std::string line = data.substr(offset, end == std::string::npos ? std::string::npos : end - offset);
    // " | " separates the synset fields from the gloss. Without it, the whole line is read as
    // fields and the gloss stays empty.
    const std::size_t bar = line.find(" | ");
    std::istringstream f(line.substr(0, bar));
    std::string synsetOffset, lexFile, type, countHex;
    f >> synsetOffset >> lexFile >> type >> countHex;
    // The word count is hexadecimal, so "0a" means 10 words.
    const int wordCount = static_cast<int>(std::strtol(countHex.c_str(), nullptr, 16));
    std::vector<std::string> words;
    int lemmaNumber = 0;
    for (int i = 0; i < wordCount; ++i) {
        std::string word, lexId;
        f >> word >> lexId;
        words.push_back(LemmaText(word));
        // lemmaNumber is the lemma's 1-based place in the synset, or 0 if it is absent. It selects
        // the pointers that start from this word, and if the lemma occurs twice the later place
        // wins.
        if (words.back() == lemma) {
            lemmaNumber = i + 1;
            // "Me" lowers to "me", which differs from the original, so the sense is marked
            // capitalised.
            sense.capitalised = str::ToLower(word) != word;
        }
        AddUnique(sense.synonyms, words.back(), lemma);
    }
    int pointerCount = 0;
    f >> pointerCount;
    for (int i = 0; i < pointerCount; ++i) {
        std::string symbol, target, targetPos, sourceTarget;
        f >> symbol >> target >> targetPos >> sourceTarget;
        // Only antonym ("!") and derivationally related ("+") pointers are kept.
        if (symbol != "!" && symbol != "+")
            continue;
        // "sstt": source word number in this synset, target word number there (hex).
        const int source = static_cast<int>(std::strtol(sourceTarget.substr(0, 2).c_str(), nullptr, 16));
        const int targetWord = static_cast<int>(std::strtol(sourceTarget.substr(2, 2).c_str(), nullptr, 16));
        // For "0302" the source is word 3 and the target word 2. Pointers from other words, or
        // with target word 0, are skipped.
        if (source != lemmaNumber || targetWord == 0)
            continue;
        // "n", "v" and "r" map to their own parts of speech; every other letter maps to Adj.
        const Pos tp = targetPos == "n" ? Noun : targetPos == "v" ? Verb : targetPos == "r" ? Adv : Adj;
        const std::string& tdata = m_data[tp];
        std::size_t toff = std::strtoul(target.c_str(), nullptr, 10);
        if (toff >= tdata.size())
            continue;
        // Only the target synset's header and word list are parsed.
        std::istringstream t(tdata.substr(toff, tdata.find(" | ", toff) - toff));
        std::string a, b, c, hex;
        t >> a >> b >> c >> hex;
        std::string word, lexId;
        // The empty loop reads word/lex-id pairs up to the targetWord-th, so word ends holding
        // that word. For targetWord 2 it reads two pairs and keeps the second; if the line runs
        // short, the last word read remains.
        for (int k = 0; k < targetWord && t >> word >> lexId; ++k) {
        }
        // The target may belong to another part of speech. Its word is normalised and filed by the
        // pointer symbol.
        AddUnique(symbol == "!" ? sense.antonyms : sense.forms, LemmaText(word), lemma);
    }
    if (bar != std::string::npos) {
        std::string gloss = line.substr(bar + 3);
        str::Trim(gloss);
        // "definition; "example one"; "example two""
        std::size_t quote = gloss.find('"');
        // For 'a large bird; "the owl hooted"' the gloss is "a large bird", trimmed of blanks and
        // semicolons. With no quote, the whole text is the gloss.
        sense.gloss = str::Trimmed(gloss.substr(0, quote), " ;");
        while (quote != std::string::npos) {
            std::size_t close = gloss.find('"', quote + 1);
            if (close == std::string::npos)
                break;
            // Each closed pair of quotes becomes one example; an unclosed quote ends the scan.
            sense.examples.push_back(gloss.substr(quote + 1, close - quote - 1));
            quote = gloss.find('"', close + 1);
        }
    }
    return sense;
}

std::vector<WordNetSource::Sense> WordNetSource::Senses(const std::string& lemma, std::size_t max,
                                                       const bool (&allowed)[PosCount]) const
{
    std::vector<Sense> senses;
    auto lemmaIt = m_lemmas.find(lemma);
    if (lemmaIt == m_lemmas.end())
        return senses;
    // Works on a copy, so zeroing the disallowed parts leaves the stored counts intact.
    Lemma info = lemmaIt->second;
    for (int p = 0; p < PosCount; ++p)
        if (!allowed[p])
            info.use[p] = info.senses[p] = 0;
    int order[PosCount] = {Noun, Verb, Adj, Adv};
    // The sort orders by use, then by sense count. stable_sort keeps the Noun, Verb, Adj, Adv
    // order on full ties.
    std::stable_sort(std::begin(order), std::end(order), [&info](int a, int b) {
        return info.use[a] != info.use[b] ? info.use[a] > info.use[b] : info.senses[a] > info.senses[b];
    });
    // Round-robin over the parts of speech in order of use, so a second part of
    // speech shows up among the first few senses; a rarely used one stays out.
    const int topUse = info.use[order[0]];
    // next[p] indexes the next unread offset of each part of speech.
    std::size_t next[PosCount] = {};
    while (senses.size() < max) {
        bool any = false;
        for (int p : order) {
            auto it = m_offsets[p].find(lemma);
            // A part with under a tenth of the top use is skipped entirely. With topUse 50, use 4
            // gives 40 < 50 and is skipped, while use 5 is kept. When topUse is 0, every part
            // passes.
            if (!allowed[p] || it == m_offsets[p].end() || next[p] >= it->second.size() || senses.size() >= max ||
                info.use[p] * 10 < topUse)
                continue;
            Sense sense = ReadSense(static_cast<Pos>(p), it->second[next[p]++], lemma);
            // any is set even when the sense is dropped as capitalised, so later offsets are still
            // tried.
            any = true;
            if (!sense.capitalised)
                senses.push_back(std::move(sense));
        }
        // Ends once every allowed part has run out of offsets.
        if (!any)
            break;
    }
    return senses;
}
