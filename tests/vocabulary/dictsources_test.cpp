#include "resources/dicts/cedictsource.h"
#include "resources/dicts/corewords.h"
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
        {"k\xC9\xB9i\xCB\x90\xCB\x88""e\xC9\xAAt", "kri:5eIt"},                // create: two vowels, two syllables
        {"m\xCB\x88\xC9\x9B\xCA\x92\xC9\x90", "5meVE"},                          // mˈɛʒɐ
        {"h\xCB\x88""ap\xC9\xAA", "5hapi"},                                      // hˈapɪ: [ˈhæpi]
        {"h\xCB\x88i\xC9\x99", "hIE"},                                           // hˈiə: [hɪə]
        {"b\xCB\x88\xCA\x8C\xCA\x94n\xCC\xA9", "5bQtn"},                         // a syllabic n is a syllable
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

    words.clear();
    EXPECT_FALSE(LoadCoreWords(write(u8"apple\t1\tn. x\nbroken line\n"), words, error));
    EXPECT_NE(error.find(":2:"), std::string::npos) << error;
}
