#include "vocabulary/dictionaryindex.h"

#include "common/lessons/wordlesson.h"
#include "common/system/filehelpers.h"
#include "resources/dicts/explanationparts.h"
#include "resources/dicts/inflectedforms.h"
#include "resources/dicts/phoneticcoder.h"

#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "platform/strutil.h"
#include "support/tempfolder.h"

#include <QProcess>

#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include <map>
#include <set>

// The dictionaries the build puts into the application folder.
namespace {

const std::string kDicts = std::string(KORV_APP_DIR) + "/Dicts/";

bool HasChinese(const std::string& gbk)
{
    for (unsigned char c : gbk)
        if (c > 160)
            return true;
    return false;
}

class DictData : public ::testing::Test {
protected:
    void TearDown() override { EXPECT_TRUE(m_messages.empty()) << m_messages.front(); }

    std::vector<std::string> m_messages;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& box) {
        m_messages.push_back(box.strText);
        return IDOK;
    }};
};

} // namespace

TEST_F(DictData, CommonWordsHaveChineseExplanationsAndPhonetics)
{
    CDictionaryIndex index;
    ASSERT_TRUE(index.Load(kDicts + "MainDict.dic"));
    index.SetEntryCount(1);
    for (const char* word : {"apple", "run", "beautiful", "take off", "information", "the", "Beautiful"}) {
        SCOPED_TRACE(word);
        index.Lookup(word);
        const WordInfo& entry = index.CurrentEntry();
        EXPECT_TRUE(str::EqualsNoCase(entry.strWord, word));
        EXPECT_TRUE(HasChinese(entry.strExplain));
        EXPECT_FALSE(entry.strPhonetic.empty());
    }
    index.Lookup("apple");
    EXPECT_NE(index.CurrentEntry().strExplain.find("苹果"), std::string::npos);
    index.Lookup("information");
    EXPECT_NE(index.CurrentEntry().strExplain.find("信息"), std::string::npos);
}

TEST_F(DictData, EveryEntryIsInOrderWithChineseAndPhonetic)
{
    CDictionaryIndex index(CDictionaryIndex::Variant::WordListControl);
    ASSERT_TRUE(index.Load(kDicts + "MainDict.dic"));
    EXPECT_EQ(index.Header().TypeCode, "0001");
    const int count = static_cast<int>(index.Header().RecordCount);
    ASSERT_GT(count, 300);
    const int block = 500;
    index.SetEntryCount(block);
    std::string previous;
    int seen = 0;
    // A fresh index stands on row 0, and asking for the current row reads nothing.
    ASSERT_TRUE(index.SeekToRow(count - 1));
    for (int row = 0; row < count; row += block) {
        ASSERT_TRUE(index.SeekToRow(row));
        for (const auto& [number, entry] : index.EntryMap()) {
            SCOPED_TRACE(entry.strWord);
            EXPECT_EQ(number, seen);
            EXPECT_TRUE(HasChinese(entry.strExplain));
            EXPECT_FALSE(entry.strPhonetic.empty());
            EXPECT_LT(str::CompareNoCase(previous, entry.strWord), 0);
            previous = entry.strWord;
            ++seen;
        }
    }
    EXPECT_EQ(seen, count);
}

TEST_F(DictData, SecondDictionaryIsChineseKeyedAndListed)
{
    CDictionaryIndex index;
    ASSERT_TRUE(index.Load(kDicts + "SubDict.dic"));
    EXPECT_EQ(index.Header().TypeCode, "01");
    index.SetEntryCount(1);
    index.Lookup("苹果");
    EXPECT_EQ(index.CurrentEntry().strWord, "苹果");
    EXPECT_NE(str::ToLower(index.CurrentEntry().strExplain).find("apple"), std::string::npos);

    std::string list;
    ASSERT_TRUE(ReadWholeFile(kDicts + "Index.txt", list));
    EXPECT_EQ(list, "00英汉词典;MainDict\r\n01汉英词典;SubDict\r\n");
}

namespace {

bool IsConsonantCode(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) && !IsPhoneticCodeVowel(c);
}

// What is wrong with a phonetic code as a learner reads it, or empty: a word of two or
// more syllables without exactly one primary stress, a secondary stress after it, a
// stress mark after the consonant that begins its syllable, or on a word of one
// syllable. Weak and strong forms are separated by ", ", words by blanks.
std::string PhoneticFault(const std::string& phonetic)
{
    if (phonetic.empty())
        return "no phonetic";
    for (const std::string& form : str::Split(phonetic, ", ")) {
        for (const std::string& word : str::Split(form, ' ')) {
            if (word.empty() || word.find(',') != std::string::npos)
                return "a form without sounds";
            const int syllables = PhoneticCodeSyllables(word);
            const auto primaries = std::count(word.begin(), word.end(), '5');
            if (syllables >= 2 && primaries != 1)
                return std::to_string(primaries) + " primary stresses on " + std::to_string(syllables) + " syllables";
            if (primaries == 1 && word.find('7', word.find('5')) != std::string::npos)
                return "a secondary stress after the primary";
            for (std::size_t i = 0; i < word.size(); ++i) {
                if (word[i] != '5' && word[i] != '7')
                    continue;
                if (syllables <= 1)
                    return "stress on a word of one syllable";
                // ŋ ('N') begins no syllable, so a mark after it is in its place.
                if (i > 0 && i + 1 < word.size() && IsConsonantCode(word[i - 1]) && word[i - 1] != 'N' &&
                    IsPhoneticCodeVowel(word[i + 1]))
                    return "stress after the consonant that begins its syllable";
            }
        }
    }
    return {};
}

std::string Read(const char* path)
{
    std::string text;
    EXPECT_TRUE(ReadWholeFile(path, text)) << path;
    return text;
}

// The marked words ("~is^") of the examples, lower case.
std::vector<std::string> MarkedWords(const std::string& examples)
{
    std::vector<std::string> words;
    for (std::size_t open = examples.find('~'); open != std::string::npos; open = examples.find('~', open + 1)) {
        const std::size_t close = examples.find('^', open);
        if (close == std::string::npos)
            break;
        words.push_back(str::ToLower(examples.substr(open + 1, close - open - 1)));
    }
    return words;
}

class CommonWordData : public DictData {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_index.Load(kDicts + "MainDict.dic"));
        m_index.SetEntryCount(1);
        std::string error;
        ASSERT_TRUE(m_forms.Parse(Read(KORV_IRREGULAR_FORMS), error)) << error;
        for (const std::string& line : str::Split(Read(KORV_FOLDED_FORMS), '\n')) {
            const std::vector<std::string> pair = str::Split(str::Trimmed(line), ' ');
            if (pair.size() == 2 && pair[0][0] != '#' && pair[0] != pair[1])
                m_baseOf[pair[0]] = pair[1];
        }
    }

    WordInfo Entry(const std::string& word)
    {
        m_index.Lookup(word);
        WordInfo entry = m_index.CurrentEntry();
        EXPECT_TRUE(str::EqualsNoCase(entry.strWord, word)) << "no entry of " << word;
        return entry;
    }

    // The word and its inflected forms: what an example may mark.
    std::set<std::string> FormsOf(const std::string& word, const std::string& explain) const
    {
        std::set<std::string> forms{str::ToLower(word)};
        for (const ExplanationPart& part : SplitExplanation(explain))
            if (const char pos = WordNetPosOfLabel(part.label))
                for (const InflectedForms::Form& f : m_forms.FormsOf(str::ToLower(word), pos))
                    forms.insert(f.text);
        return forms;
    }

    // Every fault of an entry that a learner would see.
    void CheckEntry(const WordInfo& e)
    {
        SCOPED_TRACE(e.strWord + " [" + e.strPhonetic + "] " + e.strExplain);
        EXPECT_EQ(PhoneticFault(e.strPhonetic), "");
        std::set<char> parts;
        for (const ExplanationPart& part : SplitExplanation(e.strExplain))
            if (const char pos = WordNetPosOfLabel(part.label))
                parts.insert(pos);
        // English senses only of the parts of speech the Chinese explanation has.
        for (const ExplanationPart& sense : SplitExplanation(e.strEnglishExplain)) {
            SCOPED_TRACE(sense.text);
            const char pos = WordNetPosOfLabel(sense.label);
            EXPECT_NE(pos, 0);
            EXPECT_TRUE(parts.count(pos)) << "an English sense of a part of speech the explanation lacks";
        }
        if (parts.empty()) {
            EXPECT_EQ(e.strSynonyms, "");
            EXPECT_EQ(e.strAntonyms, "");
            for (const std::string& example : str::Split(e.strExamples, '#'))
                EXPECT_TRUE(example.empty() || example.find('|') + 1 < example.size())
                    << "an example without translation from WordNet: " << example;
        }
        // A word with translated examples shows no untranslated ones.
        const std::vector<std::string> examples = str::Split(e.strExamples, '#');
        if (!examples.empty() && HasChinese(examples.front())) {
            for (const std::string& example : examples) {
                EXPECT_TRUE(example.empty() || HasChinese(example)) << "an untranslated example: " << example;
            }
        }
        const std::set<std::string> forms = FormsOf(e.strWord, e.strExplain);
        for (const std::string& marked : MarkedWords(e.strExamples))
            EXPECT_TRUE(forms.count(marked)) << "the example marks \"" << marked << "\"";
        const auto base = m_baseOf.find(str::ToLower(e.strWord));
        if (base != m_baseOf.end()) {
            EXPECT_TRUE(e.strExplain.find(base->second + " 的") != std::string::npos ||
                        e.strExplain.find(base->second + "的") != std::string::npos)
                << "does not name its base " << base->second;
        }
    }

    CDictionaryIndex m_index;
    InflectedForms m_forms;
    std::map<std::string, std::string> m_baseOf;  // folded form -> headword
};

} // namespace

TEST_F(CommonWordData, TheMostUsedWordsAreSoundForALearner)
{
    SetAppFolder(std::string(KORV_APP_DIR) + "/");
    CWordLesson book;
    ASSERT_TRUE(book.Open("分级词汇", "入门词汇"));
    StringList lessons;
    book.GetLessonNames(lessons);
    std::vector<std::string> words;
    for (const std::string& lesson : lessons) {
        WordInfoMap map;
        ASSERT_TRUE(book.LoadLessonWords(lesson, map, true));
        for (const auto& [n, w] : map)
            if (words.size() < 300)
                words.push_back(w.strWord);
    }
    SetAppFolder({});
    ASSERT_EQ(words.size(), 300u);
    for (const std::string& word : words)
        CheckEntry(Entry(word));
}

TEST_F(CommonWordData, WordsThatWentWrongBefore)
{
    struct Row {
        const char* word;
        const char* phonetic;      // the exact code, or nullptr
        const char* explainHas;    // a text the explanation holds, or nullptr
        bool englishSenses;        // whether WordNet may give English senses
    };
    const Row rows[] = {
        // function words: WordNet's noun homographs stay out
        {"a", "E, eI", "一个", false},
        {"I", "aI", "我", false},
        {"me", "mi:", "我", false},
        {"the", nullptr, "这", false},
        // inflected forms have entries naming their base
        {"running", nullptr, "(run 的现在分词)", true},
        {"went", "went", "(go 的过去式)", false},
        {"children", nullptr, "(child 的复数)", false},
        // forms the look-up's ending rules would not bring to their base
        {"does", nullptr, "do的第三人称单数", true},
        {"goes", nullptr, "(go 的第三人称单数)", true},
        {"stopped", nullptr, "stop 的过去式和过去分词", true},
        {"bigger", nullptr, "(big 的比较级", true},
        // common forms whose own meanings from the open data were no help to a learner
        {"gone", nullptr, "离开的", true},
        {"done", nullptr, "完成的", true},
        {"lost", nullptr, "迷路的", true},
        // "are" is first the verb, not the unit of area
        {"are", nullptr, "be的第二人称", false},
        {"worse", nullptr, "(bad 的比较级", true},
        {"thought", nullptr, "think 的过去式和过去分词", true},
        // stress before its syllable, none on one syllable, learners' vowels
        {"be", "bi:", nullptr, true},
        {"hand", "hAnd", nullptr, true},
        {"what", "wCt", nullptr, false},
        {"finger", "5fIN^E", nullptr, true},
        {"understand", "7QndE5stAnd", nullptr, true},
        {"information", "7InfE5meIFEn", nullptr, true},
        {"here", "hIE", nullptr, true},
        {"happy", "5hApi", nullptr, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        const WordInfo e = Entry(row.word);
        CheckEntry(e);
        if (row.phonetic) {
            EXPECT_EQ(e.strPhonetic, row.phonetic);
        }
        if (row.explainHas) {
            EXPECT_NE(e.strExplain.find(row.explainHas), std::string::npos) << e.strExplain;
        }
        if (!row.englishSenses) {
            EXPECT_EQ(e.strEnglishExplain, "");
            EXPECT_EQ(e.strSynonyms, "");
        }
    }
    // every present form of "be" is marked in its examples
    EXPECT_NE(Entry("be").strExamples.find("They ~are^ my classmates."), std::string::npos) << Entry("be").strExamples;
    // "running" is no longer only a business word
    const std::string running = Entry("running").strExplain;
    EXPECT_NE(running.find("跑"), std::string::npos) << running;
}

// What a teacher found misleading in the entries of common words: form notes naming
// forms the word is not, forms explained by an idiom whose English gloss happened to
// match, missing stresses, function words without their weak forms, forms heading
// entries without examples, untranslated examples of rare senses, a wrong translation;
// then meanings that are not Mainland usage first, long vowels a learner's dictionary
// writes short, weak forms before a demonstrative's or main verb's strong one, and
// examples that join two sentences with a comma.
TEST_F(CommonWordData, EntriesATeacherFoundMisleading)
{
    struct Row {
        const char* word;
        const char* phonetic;     // the exact code, or nullptr
        const char* explainHas;   // a text the explanation holds, or nullptr
        const char* explainLacks; // a text it must not hold, or nullptr
        const char* exampleHas;   // a text of its translated examples, or nullptr
    };
    const Row rows[] = {
        // 1. no form notes for words that are no such forms
        {"offer", nullptr, "提供", " 的", nullptr},
        {"bother", nullptr, "打扰", " 的", nullptr},
        {"Mrs", nullptr, "太太", " 的", nullptr},
        {"owner", nullptr, nullptr, "own 的", nullptr},
        {"pants", nullptr, "裤子", "pant 的复数", nullptr},
        {"bigger", nullptr, "(big 的比较级)", nullptr, nullptr},
        {"longer", nullptr, "(long 的比较级)", nullptr, nullptr},
        // 2. a form shows its base's meaning, not a turned-round gloss
        {"friends", nullptr, "n. 朋友", "三朋四友", "been ~friends^"},
        {"things", nullptr, "n. 东西；事情#", nullptr, nullptr},
        {"boys", nullptr, "男孩", "哥儿", nullptr},
        {"seconds", nullptr, "秒", "废品", nullptr},
        {"interesting", nullptr, "有趣的", nullptr, nullptr},
        {"men", nullptr, "n. 男人", "#n. 男人#", nullptr},  // not twice
        // 3. one primary stress on every word of two or more syllables
        {"quiet", "5kwaIEt", nullptr, nullptr, nullptr},
        {"lawyer", nullptr, nullptr, nullptr, nullptr},
        {"player", nullptr, nullptr, nullptr, nullptr},
        {"lying", nullptr, nullptr, nullptr, nullptr},
        {"client", nullptr, nullptr, nullptr, nullptr},
        {"trial", nullptr, nullptr, nullptr, nullptr},
        {"giant", nullptr, nullptr, nullptr, nullptr},
        {"royal", nullptr, nullptr, nullptr, nullptr},
        {"lion", nullptr, nullptr, nullptr, nullptr},
        {"iron", "5aIEn", nullptr, nullptr, nullptr},
        {"liar", nullptr, nullptr, nullptr, nullptr},
        {"science", "5saIEns", nullptr, nullptr, nullptr},
        {"any", "5eni", nullptr, nullptr, nullptr},
        {"congratulations", nullptr, nullptr, nullptr, nullptr},
        {"positive", "5pCzItIv", nullptr, nullptr, nullptr},
        // 4. the weak form first, the strong beside it; uses a learner needs
        {"a", "E, eI", nullptr, nullptr, nullptr},
        {"the", "TE, Ti", nullptr, nullptr, nullptr},
        {"to", "tE, tu:", "不定式", nullptr, "want ~to^ learn"},
        {"an", "En, An", nullptr, nullptr, nullptr},
        {"and", "End, And", nullptr, nullptr, nullptr},
        {"of", "Ev, Cv", nullptr, nullptr, nullptr},
        {"for", "fE, fC:", nullptr, nullptr, nullptr},
        {"can", "kEn, kAn", nullptr, nullptr, nullptr},
        {"was", "wEz, wCz", "be的", nullptr, nullptr},
        {"were", "wE, w3:", "be的", nullptr, nullptr},
        {"do", "du:, dE", nullptr, nullptr, nullptr},  // the main verb first, as its first meaning
        {"does", "dQz, dEz", "do的", nullptr, nullptr},
        {"have", "hAv, hEv", nullptr, nullptr, nullptr},
        {"has", "hAz, hEz", "have的", nullptr, nullptr},
        {"at", "Et, At", nullptr, nullptr, nullptr},
        {"from", "frEm, frCm", nullptr, nullptr, nullptr},
        {"some", "sEm, sQm", nullptr, nullptr, nullptr},
        {"than", "TEn, TAn", nullptr, nullptr, nullptr},
        {"that", "TAt, TEt", "pron. 那", nullptr, "Is ~that^ your"},  // the demonstrative first
        {"it", nullptr, "天气", nullptr, nullptr},
        {"ought", nullptr, "ought to", "v.", nullptr},
        {"separate", "5seprEt, 5sepEreIt", nullptr, nullptr, nullptr},
        // 5. forms that head entries have examples of their own, auxiliaries in use
        {"are", nullptr, nullptr, nullptr, "~are^ waiting"},
        {"was", nullptr, nullptr, nullptr, "~was^ reading"},
        {"were", nullptr, nullptr, nullptr, "~were^ broken"},
        {"does", nullptr, nullptr, nullptr, "~Does^ she"},
        {"goes", nullptr, nullptr, nullptr, "~goes^ to work"},
        {"has", nullptr, nullptr, nullptr, "~has^ finished"},
        {"did", nullptr, nullptr, nullptr, "~Did^ you"},
        {"went", nullptr, nullptr, nullptr, "~went^ to the park"},
        // 7. the common spoken sense, translated as such
        {"pathetic", nullptr, "差劲的", nullptr, "蹩脚的借口"},
        // a later sample: unstressed vowels, a sense the example uses, modal verbs
        {"awesome", "5C:sEm", nullptr, nullptr, nullptr},
        {"welcome", "5welkEm", nullptr, nullptr, nullptr},
        {"interrupt", "7IntE5rQpt", nullptr, nullptr, nullptr},
        {"fake", nullptr, "n. 假货", nullptr, "a ~fake^"},
        {"would", "wEd, wJd", "will的过去式", nullptr, "~Would^ you like"},
        {"will", nullptr, nullptr, nullptr, "~will^ rain"},
        {"might", nullptr, "aux. 可能", "v.", nullptr},
        {"one", "wQn", nullptr, nullptr, nullptr},
        {"someone", "5sQmwQn", nullptr, nullptr, nullptr},
        {"into", "5IntE, 5Intu:", nullptr, nullptr, nullptr},
        // participles used as adjectives, with the Chinese a learner knows
        {"drunk", nullptr, "adj. 喝醉的", "酗", nullptr},
        {"worried", nullptr, "adj. 担心的", "灼急", nullptr},
        {"used", "ju:zd, ju:st", "used to", nullptr, nullptr},
        {"include", "In5klu:d", nullptr, nullptr, nullptr},
        {"incredible", "In5kredIbEl", nullptr, nullptr, nullptr},
        {"pardon", nullptr, "int. 请再说一遍", nullptr, nullptr},
        // a third sample: Mainland usage first, the vowels of a learner's dictionary
        {"lover", nullptr, "n. 情人；恋人", "爱人", nullptr},
        {"owner", nullptr, "n. 所有者；主人", "东主", nullptr},
        {"pants", "pAnts", "n. 裤子", "pant 的", nullptr},
        {"pant", "pAnt", "v. 喘气", "吁吁", nullptr},
        {"unable", nullptr, "adj. 不能的", "无由", nullptr},
        {"usually", "5ju:VuEli", nullptr, nullptr, nullptr},
        {"usual", "5ju:VuEl", nullptr, nullptr, nullptr},
        {"unusual", "Q5nju:VuEl", nullptr, nullptr, nullptr},
        {"actually", "5AktFuEli", nullptr, nullptr, nullptr},
        {"eventually", "I5ventFuEli", nullptr, nullptr, nullptr},
        {"sexual", "5sekFuEl", nullptr, nullptr, nullptr},
        {"media", "5mi:diE", nullptr, nullptr, nullptr},
        {"situation", "7sItFu5eIFEn", nullptr, nullptr, nullptr},
        {"whoever", "hu:5evE", nullptr, nullptr, nullptr},  // a compound keeps its first word's vowel
        {"throughout", "Wru:5aJt", "prep. 遍及", nullptr, nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        const WordInfo e = Entry(row.word);
        CheckEntry(e);
        if (row.phonetic) {
            EXPECT_EQ(e.strPhonetic, row.phonetic);
        }
        if (row.explainHas) {
            EXPECT_NE(e.strExplain.find(row.explainHas), std::string::npos) << e.strExplain;
        }
        if (row.explainLacks) {
            EXPECT_EQ(e.strExplain.find(row.explainLacks), std::string::npos) << e.strExplain;
        }
        if (row.exampleHas) {
            EXPECT_NE(e.strExamples.find(row.exampleHas), std::string::npos) << e.strExamples;
        }
    }
    // the explanation's first meaning is the one a learner reads first
    EXPECT_EQ(Entry("lover").strExplain.rfind("n. 情人", 0), 0u) << Entry("lover").strExplain;
    EXPECT_EQ(Entry("owner").strExplain.rfind("n. 所有者", 0), 0u) << Entry("owner").strExplain;
    // examples that joined two sentences with a comma alone
    const std::pair<const char*, const char*> splices[] = {
        {"quiet", "~quiet^, the baby"},   {"worry", "~worry^, everything"}, {"careful", "~careful^, the floor"},
        {"glass", "careful, the ~glass^"}, {"silly", "~silly^, it's"},      {"nonsense", "~nonsense^, it"},
        {"otherwise", "up, ~otherwise^"},
    };
    for (const auto& [word, splice] : splices) {
        SCOPED_TRACE(word);
        const std::string examples = Entry(word).strExamples;
        EXPECT_NE(examples.find('|'), std::string::npos) << examples;
        EXPECT_EQ(examples.find(splice), std::string::npos) << examples;
    }
    // "friends" shows its meaning first, as the pop-up's first line does
    EXPECT_EQ(Entry("friends").strExplain.rfind("n. 朋友", 0), 0u) << Entry("friends").strExplain;
    // 6. the most used words show translated examples only, the rare senses of the
    // open data's untranslated ones stay out
    for (const char* word : {"science", "quiet", "separate", "any", "offer", "bother", "pathetic"}) {
        SCOPED_TRACE(word);
        const WordInfo e = Entry(word);
        EXPECT_EQ(e.strExamples.find("|#"), std::string::npos) << e.strExamples;
        EXPECT_NE(e.strExamples.find('|'), std::string::npos) << e.strExamples;
    }
}

// The reviewed examples come first in an entry, each with its translation, and mark
// the word only where it stands as itself or one of its forms.
TEST_F(DictData, GeneratorPutsTranslatedExamplesFirst)
{
    TempFolder out;
    const auto generate = [&out](const QString& examples) {
        QProcess gen;
        gen.start(KORV_DICTGEN, {"--core", KORV_FIXTURES_DIR "/dicts/corewords.txt", "--forms", KORV_IRREGULAR_FORMS,
                                 "--examples", examples, "--out", QString::fromStdString(out.Path().string())});
        EXPECT_TRUE(gen.waitForFinished(120000));
        return std::make_pair(gen.exitCode(), gen.readAllStandardError().toStdString());
    };
    const auto [code, error] = generate(KORV_FIXTURES_DIR "/dicts/examples.tsv");
    ASSERT_EQ(code, 0) << error;
    CDictionaryIndex index;
    ASSERT_TRUE(index.Load(out.Gbk("MainDict.dic")));
    index.SetEntryCount(1);
    struct Row {
        const char* word;
        const char* examples;
    };
    const Row rows[] = {
        {"run", "She ~runs^ every morning.|她每天早上跑步。#I ~ran^ to the station.|我跑到了车站。#"},
        {"I", "~I^ think it is true.|我认为这是真的。#"},
        {"go", "We ~went^ home early, and then it rained.|我们早早回家了，后来下雨了。#"},
        {"apple", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        index.Lookup(row.word);
        EXPECT_EQ(index.CurrentEntry().strExamples, row.examples);
    }
    // An irregular form has an entry that names its base, even from the core list alone.
    index.Lookup("went");
    EXPECT_EQ(index.CurrentEntry().strWord, "went");
    EXPECT_NE(index.CurrentEntry().strExplain.find("(go 的过去式)"), std::string::npos) << index.CurrentEntry().strExplain;
    // Without the word counts, words the core list teaches are no forms by the spelling rules.
    for (const char* word : {"owner", "pants"}) {
        index.Lookup(word);
        EXPECT_EQ(index.CurrentEntry().strWord, word);
        EXPECT_EQ(index.CurrentEntry().strExplain.find(" 的"), std::string::npos) << index.CurrentEntry().strExplain;
    }

    // A broken table stops the build with its line; a missing one leaves WordNet's examples.
    std::ofstream(out.Path() / "broken.tsv") << "run\tShe runs.\n";
    const auto [brokenCode, brokenError] = generate(QString::fromStdString((out.Path() / "broken.tsv").string()));
    EXPECT_NE(brokenCode, 0);
    EXPECT_NE(brokenError.find("line 1"), std::string::npos) << brokenError;
    EXPECT_EQ(generate(QString::fromStdString((out.Path() / "missing.tsv").string())).first, 0);
}

// The pages show phonetics in fonts they name ("Liberation Sans" for the word pages,
// "DejaVu Sans" where "Lucida Sans Unicode" is missing): each must hold every IPA mark
// the phonetic code turns into.
TEST_F(DictData, PhoneticMarksHaveTheFontsThePagesName)
{
    QProcess fc;
    // ˈ ˌ ː ɪ ʊ ə ɜ ɔ æ ʌ ɑ ŋ θ ð ʃ ʒ ɡ ɛ
    fc.start("fc-list", {":charset=2c8 2cc 2d0 26a 28a 259 25c 254 e6 28c 251 14b 3b8 f0 283 292 261 25b", "family"});
    ASSERT_TRUE(fc.waitForFinished(60000));
    const QList<QByteArray> families = fc.readAllStandardOutput().split('\n');
    struct Row {
        const char* page;
        const char* family;
    };
    const Row rows[] = {
        {"/resources/vocabulary/Pronunciation.html", "DejaVu Sans"},
        {"/resources/vocabulary/Dictionary.html", "DejaVu Sans"},
        {"/resources/words/Word.css", "Liberation Sans"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.page);
        std::string page;
        ASSERT_TRUE(ReadWholeFile(std::string(KORV_SOURCE_DIR) + row.page, page));
        EXPECT_NE(page.find(std::string("\"") + row.family + "\""), std::string::npos);
        EXPECT_TRUE(families.contains(row.family));
    }
}
