/*
 * Loads a dictionary from a JavaScript module whose JSON object holds an "all" array of entries:
 * simplified headword, numbered pinyin and senses. Load fills two members from it. m_entries holds
 * each GBK headword with its cleaned senses, and m_inverted maps short English gloss keys to
 * scored headwords. ReduceReferences cleans the senses kept in entries, and GlossKey derives the
 * index keys. A commonness count, built from how often a headword appears inside others, scales
 * each key's score. PinyinWithToneMarks is a separate conversion that Load does not call.
 */
#include "resources/dicts/cedictsource.h"

#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/strutil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cctype>
#include <cmath>
#include <cstring>
#include <unordered_set>

namespace {

// Senses that name no meaning of their own or belong to old, regional or special use.
const char* const kSkippedPrefixes[] = {
    "variant of", "old variant", "archaic variant", "japanese variant", "see ", "surname ", "abbr.",
    "also written", "used in", "cl:", "erhua variant", "pr. ", "also pr.", "(used in",
};
// Tags match anywhere in the lowercased sense, while kSkippedPrefixes match only at its start.
// Either keeps a sense out of m_inverted but not out of m_entries.
const char* const kSkippedTags[] = {
    "(archaic", "(old)", "(old ", "(literary", "(classical", "(dialect", "(cantonese", "(tw)", "(taiwan",
    "bird species of china", "(onom", "(buddhism", "(tcm", "internet slang", "(slang", "(vulgar", "(derog",
    "(hong kong", "(loanword", "(math.)", "(chemistry)", "(zoology)", "(botany)", "(medicine)", "(physics)",
    "(genetics)", "(geology)", "(fig.", "(coll.", "(idiom",
};

// Also false on empty output, so an empty text counts as not convertible. Passing "GB2312" tests
// the narrower character set.
bool Utf8ToGbkStrict(const std::string& utf8, std::string& gbk, const char* codePage = "CP936")
{
    return ConvertEncoding(utf8, "UTF-8", codePage, gbk) && !gbk.empty();
}

bool HasAsciiAlnum(const std::string& s)
{
    // isalnum is only asked about bytes below 0x80, so UTF-8 lead and trail bytes never reach it.
    for (unsigned char c : s)
        if (c < 0x80 && std::isalnum(c))
            return true;
    return false;
}

// "書經|书经[Shu1 jing1]" -> "书经", "东西[dong1 xi5]" -> "东西"; '#' and '|' are field
// separators of the dictionary and may not stay in a sense.
std::string ReduceReferences(const std::string& sense)
{
    std::string out;
    std::size_t i = 0;
    while (i < sense.size()) {
        std::size_t open = sense.find('[', i);
        if (open == std::string::npos) {
            out += sense.substr(i);
            break;
        }
        std::size_t close = sense.find(']', open);
        std::string before = sense.substr(i, open - i);
        // Keep only the simplified half of a "traditional|simplified" pair.
        std::size_t start = before.find_last_of(" (,");
        // Everything after the last space, bracket or comma before '[' is the reference. In "see
        // 書經|书经[Shu1 jing1]" the head "see " stays, "書經|书经" becomes "书经", and the bracketed pinyin
        // is dropped.
        std::string head = start == std::string::npos ? std::string() : before.substr(0, start + 1);
        std::string ref = start == std::string::npos ? before : before.substr(start + 1);
        std::size_t bar = ref.find('|');
        if (bar != std::string::npos)
            ref = ref.substr(bar + 1);
        out += head + ref;
        // A '[' without a ']' drops the rest of the sense.
        i = close == std::string::npos ? sense.size() : close + 1;
    }
    str::Remove(out, '#');
    str::Replace(out, '|', '/');
    return out;
}

// "(photography)", "(computing)": a one-word label in brackets marks a special field.
bool HasFieldLabel(const std::string& gloss)
{
    // Stops at the first '(' that has no ')'. A label counts only when it is all lowercase letters
    // and dots, so "(of a person)" does not count because of its spaces.
    for (std::size_t open = gloss.find('('); open != std::string::npos; open = gloss.find('(', open + 1)) {
        std::size_t close = gloss.find(')', open);
        if (close == std::string::npos)
            return false;
        const std::string label = gloss.substr(open + 1, close - open - 1);
        if (!label.empty() && label.find_first_not_of("abcdefghijklmnopqrstuvwxyz.") == std::string::npos)
            return true;
    }
    return false;
}

std::vector<std::string> Words(const std::string& s)
{
    std::vector<std::string> words;
    int pos = 0;
    for (;;) {
        // The loop ends when str::Tokenize sets pos below zero; the word returned on that call is
        // not kept.
        std::string w = str::Tokenize(s, " ", pos);
        if (pos < 0)
            break;
        words.push_back(w);
    }
    return words;
}

} // namespace

std::string CedictSource::GlossKey(const std::string& gloss, bool& verb)
{
    verb = false;
    // Drop bracketed remarks, nested ones too.
    std::string text;
    int depth = 0;
    // An unmatched ')' is dropped and depth never goes below zero, so "a) b" keeps "a b".
    for (char c : gloss) {
        if (c == '(')
            ++depth;
        else if (c == ')')
            depth = depth > 0 ? depth - 1 : 0;
        else if (depth == 0)
            text.push_back(c);
    }
    std::vector<std::string> kept;
    for (const std::string& w : Words(text)) {
        // Placeholders go before the leading word is examined, so "to give sb sth" becomes "give"
        // with verb set.
        if (w == "sb" || w == "sth" || w == "sb's" || w == "sth's" || w == "one's" || w == "oneself" ||
            w == "etc" || w == "etc.")
            continue;
        kept.push_back(w);
    }
    // Only one leading marker is removed. "to be happy" gives "happy" with verb false, "to run"
    // gives "run" with verb true, and "the sun" gives "sun".
    if (kept.size() >= 2 && kept[0] == "to" && kept[1] == "be") {
        kept.erase(kept.begin(), kept.begin() + 2);
    } else if (!kept.empty() && kept[0] == "to") {
        verb = true;
        kept.erase(kept.begin());
    } else if (!kept.empty() && (kept[0] == "a" || kept[0] == "an" || kept[0] == "the")) {
        kept.erase(kept.begin());
    }
    // More than three words, or any character other than a letter, '-' or an apostrophe, yields no
    // key. So "happy, glad" is refused for its comma.
    if (kept.empty() || kept.size() > 3)
        return {};
    std::string key;
    for (const std::string& w : kept) {
        for (char c : w)
            if (!std::isalpha(static_cast<unsigned char>(c)) && c != '-' && c != '\'')
                return {};
        if (!key.empty())
            key.push_back(' ');
        key += w;
    }
    // A word may begin with '-' or an apostrophe, which would leave a key that does not start with
    // a letter. key is not empty here, since kept was not.
    if (!std::isalpha(static_cast<unsigned char>(key[0])))
        return {};
    return str::ToLower(key);
}

std::string CedictSource::PinyinWithToneMarks(const std::string& numbered)
{
    // Marked vowels by tone 1-4, UTF-8 spelled out so that the source's execution
    // character set does not touch them.
    static const char* const kMarked[6][4] = {
        {"\xC4\x81", "\xC3\xA1", "\xC7\x8E", "\xC3\xA0"},  // a
        {"\xC4\x93", "\xC3\xA9", "\xC4\x9B", "\xC3\xA8"},  // e
        {"\xC4\xAB", "\xC3\xAD", "\xC7\x90", "\xC3\xAC"},  // i
        {"\xC5\x8D", "\xC3\xB3", "\xC7\x92", "\xC3\xB2"},  // o
        {"\xC5\xAB", "\xC3\xBA", "\xC7\x94", "\xC3\xB9"},  // u
        {"\xC7\x96", "\xC7\x98", "\xC7\x9A", "\xC7\x9C"},  // u with diaeresis
    };
    static const char* const kUmlaut = "\xC3\xBC";
    std::string out;
    for (std::string syl : Words(numbered)) {
        int tone = 0;
        // Tone 5 and a missing digit both leave tone outside 1 to 4. The syllable then gets no
        // mark, and only v becomes u with diaeresis.
        if (!syl.empty() && syl.back() >= '1' && syl.back() <= '5') {
            tone = syl.back() - '0';
            syl.pop_back();
        }
        // "u:" is rewritten to "v" before the mark is placed, so both spellings use the diaeresis
        // row.
        str::Replace(syl, "u:", "v");
        std::string lower = str::ToLower(syl);
        // The mark goes on a or e, on the o of "ou", else on the last vowel.
        int markAt = -1;
        // For example, "hao3" marks the a, "gou3" the o of "ou", "xiu1" the u as the last vowel,
        // and "lu:4" the v.
        if (std::size_t p = lower.find_first_of("ae"); p != std::string::npos)
            markAt = static_cast<int>(p);
        else if (std::size_t q = lower.find("ou"); q != std::string::npos)
            markAt = static_cast<int>(q);
        else if (std::size_t r = lower.find_last_of("aeiouv"); r != std::string::npos)
            markAt = static_cast<int>(r);
        std::string word;
        // Letters are matched in lowercase, but unmarked ones are copied as written. A marked
        // vowel is always the lowercase form from the table.
        for (int i = 0; i < static_cast<int>(syl.size()); ++i) {
            char c = lower[i];
            const char* vowels = "aeiouv";
            const char* v = std::strchr(vowels, c);
            if (i == markAt && tone >= 1 && tone <= 4 && v && c)
                word += kMarked[v - vowels][tone - 1];
            else if (c == 'v')
                word += kUmlaut;
            else
                word.push_back(syl[i]);
        }
        if (!out.empty())
            out.push_back(' ');
        out += word;
    }
    return out;
}

bool CedictSource::Load(const std::string& allJsPath, std::string& error)
{
    std::string bytes;
    if (!ReadWholeFile(allJsPath, bytes)) {
        error = "cannot read " + allJsPath;
        return false;
    }
    // The module is "export default {...}": the JSON starts at the first brace.
    std::size_t brace = bytes.find('{');
    if (brace == std::string::npos) {
        error = "no data in " + allJsPath;
        return false;
    }
    QJsonParseError parseError;
    // fromRawData does not copy; bytes lives until the function returns.
    QJsonDocument doc = QJsonDocument::fromJson(QByteArray::fromRawData(bytes.data() + brace,
                                                                        static_cast<qsizetype>(bytes.size() - brace)),
                                                &parseError);
    // A parse failure leaves an empty object and so ends in the same error, which carries Qt's
    // parse message.
    const QJsonArray all = doc.object().value("all").toArray();
    if (all.isEmpty()) {
        error = "no entries in " + allJsPath + ": " + parseError.errorString().toStdString();
        return false;
    }

    struct Raw {
        std::string simplifiedUtf8;
        std::string gbk;
        bool gb2312 = false;
        std::string pinyin;
        std::vector<std::string> senses;
    };
    std::vector<Raw> raws;
    raws.reserve(static_cast<std::size_t>(all.size()));
    for (const QJsonValue& value : all) {
        const QJsonArray e = value.toArray();
        // Index 1 is the simplified headword, 2 the numbered pinyin, and 3 one sense string or an
        // array of them. Entries with fewer than four elements are dropped.
        if (e.size() < 4)
            continue;
        Raw raw;
        raw.simplifiedUtf8 = e.at(1).toString().toStdString();
        raw.pinyin = e.at(2).toString().toStdString();
        if (raw.pinyin.empty() || !std::islower(static_cast<unsigned char>(raw.pinyin[0])))
            continue;  // proper names
        // GB2312 success is only recorded here; it decides later whether the headword enters
        // m_inverted.
        if (HasAsciiAlnum(raw.simplifiedUtf8) || !Utf8ToGbkStrict(raw.simplifiedUtf8, raw.gbk))
            continue;
        std::string narrow;
        raw.gb2312 = Utf8ToGbkStrict(raw.simplifiedUtf8, narrow, "GB2312");
        const QJsonValue defs = e.at(3);
        if (defs.isArray()) {
            for (const QJsonValue& d : defs.toArray())
                raw.senses.push_back(d.toString().toStdString());
        } else {
            raw.senses.push_back(defs.toString().toStdString());
        }
        raws.push_back(std::move(raw));
    }

    // How many headwords contain a word: a rough measure of how common it is, since
    // everyday words make many compounds.
    std::unordered_map<std::string, int> contained;
    {
        // Each distinct GBK headword is counted once, however many entries share it.
        std::unordered_set<std::string> seen;
        for (const Raw& raw : raws) {
            if (!seen.insert(raw.gbk).second)
                continue;
            const std::string& g = raw.gbk;
            // Steps two bytes at a time over substrings of one to four two-byte characters. "东西"
            // adds one to "东", "东西" and "西", so a word of up to four characters counts itself plus
            // each headword that contains it.
            for (std::size_t i = 0; i + 1 < g.size(); i += 2)
                for (std::size_t len = 2; len <= 8 && i + len <= g.size(); len += 2)
                    ++contained[g.substr(i, len)];
        }
    }

    for (const Raw& raw : raws) {
        Entry entry;
        entry.simplified = raw.gbk;
        entry.pinyin = raw.pinyin;
        // Many senses spread a headword's weight: four senses give 0.5 each.
        const double senseWeight = 1.0 / std::sqrt(static_cast<double>(raw.senses.size()));
        const std::size_t chars = raw.gbk.size() / 2;
        const double lengthWeight = chars == 1 ? 0.45 : chars == 2 ? 1.0 : chars == 3 ? 0.7 : chars == 4 ? 0.45 : 0.3;
        // log(2 + n) stays above zero. A headword longer than four characters is never counted and
        // gets log 2.
        const double common = std::log(2.0 + contained[raw.gbk]);
        for (std::size_t si = 0; si < raw.senses.size(); ++si) {
            const std::string& sense = raw.senses[si];
            const std::string lower = str::ToLower(sense);
            bool skipped = false;
            for (const char* prefix : kSkippedPrefixes)
                skipped = skipped || lower.rfind(prefix, 0) == 0;
            for (const char* tag : kSkippedTags)
                skipped = skipped || lower.find(tag) != std::string::npos;
            // The Chinese-keyed dictionary keeps old and special senses, not bare pointers.
            if (lower.rfind("see ", 0) != 0) {
                // References are reduced first. A sense that is empty or unconvertible after that
                // stays out of the entry but may still be indexed below.
                std::string gbk;
                if (Utf8ToGbkStrict(ReduceReferences(sense), gbk))
                    entry.senses.push_back(gbk);
            }
            // Senses that still hold a '[' and headwords outside GB2312 stay out of the index.
            if (skipped || sense.find('[') != std::string::npos || !raw.gb2312)
                continue;
            // Each ';' alternative may give a key of its own, and later ones score less.
            const std::vector<std::string> alternatives = str::Split(sense, ';');
            for (std::size_t ai = 0; ai < alternatives.size(); ++ai) {
                bool verb = false;
                std::string key = GlossKey(alternatives[ai], verb);
                if (key.empty())
                    continue;
                // A two-character headword with n = 5, four senses, sense 1 and alternative 2
                // scores 1.0 × log 7 × 0.5 / 2 / 2 ≈ 0.24. A field label then halves it.
                double score = lengthWeight * common * senseWeight / (1.0 + si) / (1.0 + 0.5 * ai);
                if (HasFieldLabel(alternatives[ai]))
                    score *= 0.5;
                m_inverted[key].push_back({raw.gbk, score, verb});
            }
        }
        // A headword whose senses all start with "see " or fail conversion gets no entry, though
        // keys already added to m_inverted stay.
        if (!entry.senses.empty())
            m_entries.push_back(std::move(entry));
    }
    // True even when no entry passes the filters. The members are appended to, not cleared.
    return true;
}
