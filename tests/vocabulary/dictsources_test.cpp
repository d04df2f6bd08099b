#include "resources/dicts/cedictsource.h"
#include "resources/dicts/corewords.h"
#include "resources/dicts/exampletable.h"
#include "resources/dicts/inflectedforms.h"
#include "resources/dicts/phoneticcoder.h"

#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <fstream>

// The pieces of the dictionary generator that turn open data into entries.

TEST(DictionarySources, IpaBecomesTheAsciiPhoneticCode)
{
    struct Row {
        const char* ipa;  // UTF-8, as espeak-ng writes it
        const char* code;
    };
    const Row rows[] = {
        // the stress mark goes before the whole syllable, not its vowel
        {"\xCB\x88\xC3\xA6p\xC9\x99l", "5ApEl"},                                  // ˈæpəl
        {"f\xCB\x88\xC9\xAA\xC5\x8B\xC9\xA1\xC9\x90", "5fIN^E"},               // fˈɪŋɡɐ: [ˈfɪŋɡə]
        {"\xCB\x8C\xCA\x8Cnd\xC9\x99st\xCB\x88\xC3\xA6nd", "7QndE5stAnd"},     // ˌʌndəstˈænd
        {"\xCB\x8C\xC9\xAAnf\xC9\x99m\xCB\x88""e\xC9\xAA\xCA\x83\xC9\x99n", "7InfE5meIFEn"},  // ˌɪnfəmˈeɪʃən
        {"\xC9\xAAksp\xCB\x88\xC9\x9Bkt", "Ik5spekt"},                          // ɪkspˈɛkt: s starts the cluster
        {"\xC9\x99""d\xCA\x92\xCB\x88\xCA\x8Cst", "E5dVQst"},                    // ədʒˈʌst: one affricate
        {"s\xCB\x8C\xC9\xAA\xC5\x8B\xC9\xA1\xC9\x99p\xCB\x88\xC9\x94\xCB\x90", "7sIN^E5pC:"},  // ŋ begins no syllable
        {"k\xC9\xB9i\xCB\x90\xCB\x88""e\xC9\xAAt", "kri5eIt"},                 // create: two vowels, two syllables
        {"m\xCB\x88\xC9\x9B\xCA\x92\xC9\x90", "5meVE"},                          // mˈɛʒɐ
        {"h\xCB\x88""ap\xC9\xAA", "5hapi"},                                      // hˈapɪ: [ˈhæpi]
        {"h\xCB\x88i\xC9\x99", "hIE"},                                           // hˈiə: [hɪə]
        {"b\xCB\x88\xCA\x8C\xCA\x94n\xCC\xA9", "5bQtn"},                         // a syllabic n is a syllable
        // a vowel after a whole diphthong opens a syllable of its own
        {"kw\xCB\x88""a\xC9\xAA\xC9\x99t", "5kwaIEt"},                       // kwˈaɪət: [ˈkwaɪət]
        {"pl\xCB\x88""e\xC9\xAA\xC9\x99", "5pleIE"},                         // plˈeɪə
        {"l\xCB\x88""a\xC9\xAA\xC9\xAA\xC5\x8B", "5laIIN"},               // lˈaɪɪŋ
        // a long i or u without stress before another vowel is short, as learners' dictionaries write it
        {"j\xCB\x88u\xCB\x90\xCA\x92u\xCB\x90\xC9\x99l\xC9\xAA", "5ju:VuEli"},   // jˈuːʒuːəlɪ: [ˈjuːʒuəli]
        {"m\xCB\x88i\xCB\x90""di\xCB\x90\xC9\x90", "5mi:diE"},                     // mˈiːdiːɐ: [ˈmiːdiə]
        {"s\xCB\x8C\xC9\xAAt\xCA\x83u\xCB\x90\xCB\x88""e\xC9\xAA\xCA\x83\xC9\x99n", "7sItFu5eIFEn"},  // situation
        {"v\xCB\x88\xC3\xA6lju\xCB\x90", "5vAlju:"},                                // vˈæljuː: long at the end
        {"d\xCB\x88u\xCB\x90\xC9\xAA\xC5\x8B", "5du:IN"},                         // dˈuːɪŋ: long under the stress
        // one primary stress on a word of two or more syllables
        {"\xCB\x8C\xC9\x9Bni", "5eni"},                                       // ˌɛni: the secondary becomes the primary
        {"\xC9\xAAnt\xCA\x8A", "5IntJ"},                                       // ɪntʊ: no mark, the first syllable
        {"k\xC9\x99\xC5\x8B\xC9\xA1\xC9\xB9\xCB\x88\xC3\xA6t\xCA\x83\xCA\x8Al\xCB\x88""e\xC9\xAA\xCA\x83\xC9\x99nz",
         "kEn7^rAtFJ5leIFEnz"},                                                    // two primaries: the last is the main one
        {"p\xCB\x88\xC9\x92z\xC9\xAAt\xCB\x8C\xC9\xAAv", "5pCzItIv"},   // no secondary after the primary
        // a prefix keeps its n before a stressed k or g; ŋ stays inside a syllable's stress
        {"\xC9\xAA\xC5\x8Bkl\xCB\x88u\xCB\x90""d", "In5klu:d"},           // ɪŋklˈuːd: [ɪnˈkluːd]
        {"\xCB\x88\xCA\x8C\xC5\x8Bk\xC9\x99l", "5QNkEl"},                 // ˈʌŋkəl: uncle
        {"\xC3\xA6\xC5\x8Bz\xCB\x88""a\xC9\xAA\xC9\x99ti", "AN5zaIEti"},  // æŋzˈaɪəti: anxiety
        // one syllable: no stress
        {"\xC9\xB9\xCB\x88\xCA\x8Cn", "rQn"},                                    // ɹˈʌn
        {"h\xCB\x88\xC3\xA6nd", "hAnd"},                                           // hˈænd
        {"b\xCB\x88i\xCB\x90", "bi:"},                                             // bˈiː
        {"\xCE\xB8\xCB\x88\xC9\x94\xCB\x90t", "WC:t"},                          // θˈɔːt
        {"t\xCA\x83\xCB\x88\xC9\x9C\xCB\x90t\xCA\x83", "tF3:tF"},              // tʃˈɜːtʃ
        {"\xC9\xA1\xCB\x8C\xC9\x99\xCA\x8A", "^EJ"},                            // ɡˌəʊ
        {"t\xCB\x88""e\xC9\xAAk \xCB\x88\xC9\x92""f", "teIk Cf"},              // tˈeɪk ˈɒf: word by word
        {"s\xCB\x88\xC9\xAA\xC5\x8B \xC3\xB0\xC9\x99", "sIN TE"},               // sˈɪŋ ðə
        {"(fr)kaf\xCB\x88""e(en)\n", "ka5fe"},                                   // language switches dropped
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.code);
        EXPECT_EQ(PhoneticCoder::IpaToCode(row.ipa), row.code);
    }
}

TEST(DictionarySources, GlossesBecomeHeadwordKeys)
{
    struct Row {
        const char* gloss;
        const char* key;
        bool verb;
    };
    const Row rows[] = {
        {"apple", "apple", false},
        {"to take off", "take off", true},
        {"(of an aircraft) to take off", "take off", true},
        {"to take care of sb", "take care of", true},
        {"to be beautiful", "beautiful", false},
        {"an Apple", "apple", false},
        {"the person who (does sth) here", "person who here", false},
        {"to look after (sb) for a long while", "", true},  // longer than three words
        {"3D printing", "", false},
        {"variant of 书[shu1]", "", false},
        {"(literary)", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.gloss);
        bool verb = !row.verb;
        EXPECT_EQ(CedictSource::GlossKey(row.gloss, verb), row.key);
        if (*row.key) {
            EXPECT_EQ(verb, row.verb);
        }
    }
}

TEST(DictionarySources, PinyinGetsToneMarksOnTheRightVowel)
{
    struct Row {
        const char* numbered;
        const char* marked;  // UTF-8
    };
    const Row rows[] = {
        {"ping2 guo3", "p\xC3\xADng gu\xC7\x92"},       // píng guǒ
        {"xin4 xi1", "x\xC3\xACn x\xC4\xAB"},           // xìn xī
        {"gou3", "g\xC7\x92u"},                         // gǒu: o of "ou"
        {"lu:4", "l\xC7\x9C"},                          // lǜ
        {"nv3 er2", "n\xC7\x9A \xC3\xA9r"},             // nǚ ér
        {"ma5", "ma"},                                  // neutral tone: no mark
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.numbered);
        EXPECT_EQ(CedictSource::PinyinWithToneMarks(row.numbered), row.marked);
    }
}

TEST(DictionarySources, CoreWordListNamesTheBadLine)
{
    TempFolder folder;
    // The list is UTF-8; narrow literals here are GBK, so the text is given as u8.
    const auto write = [&](const char8_t* text) {
        std::ofstream(folder.Path() / "core.txt", std::ios::binary | std::ios::trunc)
            << reinterpret_cast<const char*>(text);
        return folder.Gbk("core.txt");
    };
    std::vector<CoreWord> words;
    std::string error;
    ASSERT_TRUE(LoadCoreWords(write(u8"; comment\napple\t1\tn. 苹果\n\nrun\t0\tv. 跑#n. 跑步\n"), words, error)) << error;
    ASSERT_EQ(words.size(), 2u);
    EXPECT_EQ(words[0].word, "apple");
    EXPECT_EQ(words[0].level, 1);
    EXPECT_EQ(words[0].explain, "n. 苹果");  // GBK, like the literal
    EXPECT_EQ(words[1].explain, "v. 跑#n. 跑步");

    // A fourth field gives the phonetic: weak and strong forms of a function word.
    words.clear();
    ASSERT_TRUE(LoadCoreWords(write(u8"a\t1\tart. 一个\tE, eI\n"), words, error)) << error;
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].explain, "art. 一个");
    EXPECT_EQ(words[0].phonetic, "E, eI");

    words.clear();
    EXPECT_FALSE(LoadCoreWords(write(u8"apple\t1\tn. x\nbroken line\n"), words, error));
    EXPECT_NE(error.find(":2:"), std::string::npos) << error;
}

TEST(DictionarySources, InflectedFormsNameTheirKind)
{
    using Kind = InflectedForms::Kind;
    InflectedForms forms;
    std::string error;
    ASSERT_TRUE(forms.Parse("# irregular\nv go went gone\nv be was/were been\nv run ran run\nv make made made\n"
                            "n child children\na good better best\n",
                            error))
        << error;
    struct Row {
        const char* base;
        char pos;
        std::vector<std::pair<std::string, Kind>> expected;
    };
    const Row rows[] = {
        {"run", 'v', {{"runs", Kind::ThirdPerson}, {"running", Kind::PresentParticiple}, {"ran", Kind::Past}}},
        {"go", 'v', {{"goes", Kind::ThirdPerson}, {"going", Kind::PresentParticiple}, {"went", Kind::Past}, {"gone", Kind::PastParticiple}}},
        {"be", 'v', {{"is", Kind::ThirdPerson}, {"am", Kind::Present}, {"are", Kind::Present}, {"being", Kind::PresentParticiple}, {"was", Kind::Past}, {"were", Kind::Past}, {"been", Kind::PastParticiple}}},
        {"make", 'v', {{"makes", Kind::ThirdPerson}, {"making", Kind::PresentParticiple}, {"made", Kind::PastAndParticiple}}},
        {"stop", 'v', {{"stops", Kind::ThirdPerson}, {"stopping", Kind::PresentParticiple}, {"stopped", Kind::PastAndParticiple}}},
        {"visit", 'v', {{"visits", Kind::ThirdPerson}, {"visiting", Kind::PresentParticiple}, {"visited", Kind::PastAndParticiple}}},
        {"prefer", 'v', {{"prefers", Kind::ThirdPerson}, {"preferring", Kind::PresentParticiple}, {"preferred", Kind::PastAndParticiple}}},
        {"travel", 'v', {{"travels", Kind::ThirdPerson}, {"travelling", Kind::PresentParticiple}, {"travelled", Kind::PastAndParticiple}}},
        {"study", 'v', {{"studies", Kind::ThirdPerson}, {"studying", Kind::PresentParticiple}, {"studied", Kind::PastAndParticiple}}},
        {"die", 'v', {{"dies", Kind::ThirdPerson}, {"dying", Kind::PresentParticiple}, {"died", Kind::PastAndParticiple}}},
        {"watch", 'v', {{"watches", Kind::ThirdPerson}, {"watching", Kind::PresentParticiple}, {"watched", Kind::PastAndParticiple}}},
        {"child", 'n', {{"children", Kind::Plural}}},
        {"city", 'n', {{"cities", Kind::Plural}}},
        {"box", 'n', {{"boxes", Kind::Plural}}},
        {"good", 'a', {{"better", Kind::Comparative}, {"best", Kind::Superlative}}},
        {"big", 'a', {{"bigger", Kind::Comparative}, {"biggest", Kind::Superlative}}},
        {"happy", 'a', {{"happier", Kind::Comparative}, {"happiest", Kind::Superlative}}},
        {"beautiful", 'a', {}},  // "more beautiful": no form of its own
        {"take off", 'v', {}},   // phrases are left alone
        {"i", 'n', {}},          // single letters too
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.base);
        std::vector<std::pair<std::string, Kind>> got;
        for (const InflectedForms::Form& f : forms.FormsOf(row.base, row.pos))
            got.emplace_back(f.text, f.kind);
        EXPECT_EQ(got, row.expected);
    }
    EXPECT_EQ(InflectedForms::Describe("run", Kind::PresentParticiple), "run 的现在分词");
    EXPECT_EQ(InflectedForms::Describe("go", Kind::PastAndParticiple), "go 的过去式和过去分词");

    InflectedForms broken;
    EXPECT_FALSE(broken.Parse("v go went gone\nx run ran run\n", error));
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    EXPECT_FALSE(broken.Parse("n child\n", error));
}

TEST(DictionarySources, ExampleTableKeepsOrderAndRefusesBrokenLines)
{
    ExampleTable table;
    std::string error;
    ASSERT_TRUE(ParseExampleTable(reinterpret_cast<const char*>(u8"# comment\r\nRun\tShe runs.\t她跑步。\r\n\nrun\tI ran.\t我跑了。\n"),
                                  table, error))
        << error;
    ASSERT_EQ(table.size(), 1u);
    ASSERT_EQ(table["run"].size(), 2u);
    EXPECT_EQ(table["run"][0].english, "She runs.");
    EXPECT_EQ(table["run"][0].chinese, "她跑步。");  // GBK, like the literal
    EXPECT_EQ(table["run"][1].english, "I ran.");

    struct Row {
        const char* name;
        const char8_t* text;
    };
    const Row broken[] = {
        {"two fields", u8"ok\tFine.\t好。\nrun\tShe runs.\n"},
        {"empty translation", u8"ok\tFine.\t好。\nrun\tShe runs.\t \n"},
        {"separator in a sentence", u8"ok\tFine.\t好。\nrun\tShe runs | fast.\t她跑。\n"},
        {"not for GBK", u8"ok\tFine.\t好。\nrun\tShe runs.\t她跑\U0001F600\n"},
    };
    for (const Row& row : broken) {
        SCOPED_TRACE(row.name);
        ExampleTable t;
        EXPECT_FALSE(ParseExampleTable(reinterpret_cast<const char*>(row.text), t, error));
        EXPECT_NE(error.find("line 2"), std::string::npos) << error;
    }
}
