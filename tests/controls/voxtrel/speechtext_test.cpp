// Text preparation, markup, splitting, recording names and voice look-up: no
// synthesiser and no window needed.

#include "common/text/texthelpers.h"
#include "controls/voxtrel/scrambledwordname.h"
#include "controls/voxtrel/speechprep.h"
#include "controls/voxtrel/speechsetdlg.h"
#include "controls/voxtrel/voicetokens.h"
#include "platform/fileio.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace {

// The prepared UTF-32 text is turned into UTF-8 so that a failing EXPECT_EQ prints readable
// strings.
std::string Utf8Of(const CSpeechText& text)
{
    return Utf32ToUtf8(text.Text());
}

// What the synthesiser hears, as UTF-8 of GBK sources.
std::string Utf8Of(const std::string& gbk)
{
    return Utf32ToUtf8(GbkToUtf32(gbk));
}

// ---- Preparation of plain text -----------------------------------------------------

struct PrepCase {
    // Becomes the test name through the lambda passed to INSTANTIATE_TEST_SUITE_P, so each name
    // must be unique and usable as an identifier.
    const char* name;
    const char* input;
    const char* spoken;
};

class VoxtrelPlainPreparation : public ::testing::TestWithParam<PrepCase> {};

TEST_P(VoxtrelPlainPreparation, SpeaksWhatTheEngineRulesMake)
{
    const PrepCase& c = GetParam();
    // Both sides go through UTF-8, so expected strings written in this GBK source compare with the
    // engine text character by character. The second argument is false in every case here.
    EXPECT_EQ(Utf8Of(PrepareEngineText(c.input, false)), Utf8Of(std::string(c.spoken)));
}

// Worked example for tags_become_blanks: "<b>" and "</b>" each become one blank, so "<b>red</b>
// apple" turns into " red" plus " " plus " apple", which is " red  apple". "Mr." is expanded only
// when it stands alone.
INSTANTIATE_TEST_SUITE_P(
    Rules, VoxtrelPlainPreparation,
    ::testing::Values(
        PrepCase{"mister_alone", "Mr.", "mister"},
        PrepCase{"mister_in_text_stays", "Mr. Smith", "Mr. Smith"},
        // Two blanks follow the inserted word, and the whole text is lower-cased.
        PrepCase{"sth_between_words", "Do sth. now", "do something  now"},
        PrepCase{"sb_any_case", "Tell Sb. About", "tell somebody  about"},
        PrepCase{"question_mark_full_width", "why?", "why？"},
        PrepCase{"entities_and_colon", "a%20b&amp;c&#39;d:e", "a b&c'd-e"},
        PrepCase{"separators_removed", "a/b\\c|d\"e", "abcde"},
        // Markup the pages send never reaches the voice as words.
        PrepCase{"tags_become_blanks", "<b>red</b> apple", " red  apple"},
        PrepCase{"stray_brackets_go", "a < b > c", "a  b  c"},
        PrepCase{"chinese_kept", "苹果 apple", "苹果 apple"}),
    [](const auto& info) { return std::string(info.param.name); });

// For text without tags, engine preparation and the file-name rule must give the same spoken text.
// SCOPED_TRACE labels any failure with the input that caused it.
TEST(VoxtrelPlainPreparation, AgreesWithTheFileNameRuleOnTextWithoutTags)
{
    for (const char* text : {"why?", "a%20b&amp;c", "x:y/z", "a·b", "it&#39;s|\"q\"", "中文？"}) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Utf8Of(PrepareEngineText(text, false)), Utf8Of(TitleToFileName(text)));
    }
}

// ---- Positions in the caller's text -------------------------------------------------

TEST(VoxtrelSpeechText, RangesPointIntoTheCallersText)
{
    // "sth." became " something " but a word inside it still maps onto "sth.".
    const CSpeechText text = PrepareEngineText("Do sth. now", false);
    const std::u32string spoken = text.Text();
    const std::size_t nSomething = spoken.find(U"something");
    ASSERT_NE(nSomething, std::u32string::npos);
    // In "Do sth. now", "something" (9 characters) maps back to (2, 7). That range runs from the
    // blank at 2 through the "." at 6, with the end exclusive. "now" at 8 to 10 gives (8, 11).
    EXPECT_EQ(text.OriginalRange(nSomething, 9), std::make_pair(2, 7));
    const std::size_t nNow = spoken.find(U"now");
    EXPECT_EQ(text.OriginalRange(nNow, 3), std::make_pair(8, 11));
}

TEST(VoxtrelSpeechText, ChineseCountsOnePositionPerCharacter)
{
    // Two Chinese characters, a blank and five letters give 8 positions, even though the GBK
    // source has 10 bytes.
    const CSpeechText text = CSpeechText::FromGbk("苹果 apple");
    ASSERT_EQ(text.Size(), 8u);
    // Position 3 with length 5 is "apple" and maps to (3, 8), so ranges count characters, not GBK
    // bytes.
    EXPECT_EQ(text.OriginalRange(3, 5), std::make_pair(3, 8));
}

TEST(VoxtrelSpeechText, LoneLeadBytesKeepTheirPlace)
{
    // The text ends in byte 0xB0 with nothing after it. The checks are that the last prepared
    // character's range still ends at its own nTo and that the text still begins with 'a'.
    const std::string text = std::string("ab") + char(0xC4) + "cd" + char(0xB0);
    const CSpeechText prepared = CSpeechText::FromGbk(text);
    ASSERT_FALSE(prepared.Empty());
    EXPECT_EQ(prepared.OriginalRange(prepared.Size() - 1, 1).second, prepared[prepared.Size() - 1].nTo);
    EXPECT_EQ(prepared[0].ch, U'a');
}

TEST(VoxtrelSpeechText, EmptyTextHasNoRange)
{
    // An empty text gives (0, 0) for any requested range instead of failing.
    EXPECT_EQ(CSpeechText().OriginalRange(0, 3), std::make_pair(0, 0));
}

// ---- Speech markup ------------------------------------------------------------------

struct XmlCase {
    const char* name;
    const char* input;
    const char* ssml;
};

class VoxtrelXmlMarkup : public ::testing::TestWithParam<XmlCase> {};

TEST_P(VoxtrelXmlMarkup, BecomesSsmlOrGoes)
{
    const XmlCase& c = GetParam();
    // Each input is read as GBK, converted by PrepareXmlMarkup, and compared as UTF-8 with the
    // expected SSML.
    EXPECT_EQ(Utf8Of(PrepareXmlMarkup(CSpeechText::FromGbk(c.input))), c.ssml);
}

// The old tags map to SSML elements. Tags with no mapping, and a silence whose msec is not a
// number, become a single blank. A bare "<" or "&" is escaped, while an entity that is already
// present is kept as it is and not escaped twice.
INSTANTIATE_TEST_SUITE_P(
    Tags, VoxtrelXmlMarkup,
    ::testing::Values(
        XmlCase{"silence", "a<silence msec=\"500\"/>b", "a<break time=\"500ms\"/>b"},
        XmlCase{"spell", "<spell>abc</spell>", "<say-as interpret-as=\"characters\">abc</say-as>"},
        XmlCase{"emph", "<emph>now</emph>", "<emphasis>now</emphasis>"},
        XmlCase{"rate", "<rate speed=\"-10\">slow</rate>", "<prosody rate=\"33%\">slow</prosody>"},
        XmlCase{"bookmark", "<bookmark mark=\"m1\"/>x", "<mark name=\"m1\"/>x"},
        XmlCase{"unknown_tag_dropped", "<voice required=\"Gender=Female\">hi</voice>", " hi "},
        XmlCase{"stray_characters_escaped", "a < b & c", "a &lt; b &amp; c"},
        XmlCase{"entities_kept", "fish &amp; chips", "fish &amp; chips"},
        XmlCase{"bad_silence_dropped", "<silence msec=\"x\"/>", " "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VoxtrelXmlMarkup, PlainTextKeepsNoTagCharacters)
{
    // Nested brackets, a comment and empty closing tags make markup that is not well formed. Plain
    // preparation must still remove every angle bracket and keep "word".
    const std::string strMarkup = "<<<>>>&&&<b><i>word</i></b><!-- c --></></>";
    const std::string spoken = Utf8Of(PreparePlainMarkup(CSpeechText::FromGbk(strMarkup)));
    EXPECT_EQ(spoken.find('<'), std::string::npos);
    EXPECT_EQ(spoken.find('>'), std::string::npos);
    EXPECT_NE(spoken.find("word"), std::string::npos);
}

// ---- Pieces of a long text ----------------------------------------------------------

TEST(VoxtrelSplit, PiecesCoverTheTextAtSentenceEnds)
{
    // Fifty sentences of 27 or 28 characters make 1390 characters, so a limit of 100 forces many
    // pieces.
    std::string text;
    for (int i = 0; i < 50; ++i)
        text += "This is sentence number " + std::to_string(i) + ". ";
    const CSpeechText prepared = CSpeechText::FromGbk(text);
    const auto pieces = SplitForSynthesis(prepared, 100);
    ASSERT_GT(pieces.size(), 1u);
    std::u32string joined;
    for (const CSpeechText& piece : pieces) {
        EXPECT_LE(piece.Size(), 100u);
        const std::u32string t = piece.Text();
        joined += t;
        // Every piece except the last ends on a "."; the blank after each period therefore opens
        // the next piece. Joining the pieces must give back the whole text, with nothing lost or
        // repeated.
        if (&piece != &pieces.back()) {
            EXPECT_EQ(t.back(), U'.');
        }
    }
    EXPECT_EQ(joined, prepared.Text());
    // Positions continue from piece to piece.
    EXPECT_EQ(pieces[1][0].nFrom, pieces[0][pieces[0].Size() - 1].nTo);
}

TEST(VoxtrelSplit, NeverCutsATagOrLosesCharacters)
{
    // The 300 x's hold no sentence end, so pieces of at most 64 characters must be cut inside the
    // run. Equal counts of "<" and ">" in each piece show that the break tag was never split.
    const CSpeechText text = PrepareXmlMarkup(CSpeechText::FromGbk(std::string(300, 'x') + "<silence msec=\"10\"/>y"));
    for (const CSpeechText& piece : SplitForSynthesis(text, 64)) {
        const std::u32string t = piece.Text();
        EXPECT_EQ(std::count(t.begin(), t.end(), U'<'), std::count(t.begin(), t.end(), U'>'));
    }
    // An empty text still yields exactly one piece, not zero.
    EXPECT_EQ(SplitForSynthesis(CSpeechText(), 64).size(), 1u);
}

// ---- Recording names -----------------------------------------------------------------

TEST(VoxtrelRecordingName, KnownWordsAndTheirSpellings)
{
    EXPECT_EQ(ScrambledWordName("apple", kRecordingNameKey), "initbqcjdk");
    // Hyphens, underscores and capital letters do not change the name, so these spellings match
    // "ice cream". An empty word gives an empty name.
    EXPECT_EQ(ScrambledWordName("Ice-cream", kRecordingNameKey), ScrambledWordName("ice cream", kRecordingNameKey));
    EXPECT_EQ(ScrambledWordName("ICE_CREAM", kRecordingNameKey), ScrambledWordName("ice cream", kRecordingNameKey));
    EXPECT_EQ(ScrambledWordName("", kRecordingNameKey), "");
}

TEST(VoxtrelRecordingName, TwoLettersPerByteFirstFromTheFirstTen)
{
    // The inputs are one letter, a word, two GBK characters (4 bytes) and a single 0xFF byte. Each
    // input byte gives two letters: the first in a to j, the second in a to z.
    for (const std::string& word : std::vector<std::string>{"a", "hello", "中文", std::string(1, char(0xFF))}) {
        const std::string name = ScrambledWordName(word, kRecordingNameKey);
        ASSERT_EQ(name.size(), 2 * word.size());
        for (std::size_t i = 0; i < name.size(); i += 2) {
            EXPECT_GE(name[i], 'a');
            EXPECT_LE(name[i], 'j');
            EXPECT_GE(name[i + 1], 'a');
            EXPECT_LE(name[i + 1], 'z');
        }
    }
}

// ---- Voice tokens ----------------------------------------------------------------------

std::vector<SpeechVoiceToken> SampleTokens()
{
    // Six voice entries are given; the mbrola entry and the German entry produce no tokens.
    return MakeVoiceTokens({
        {"English_(America)", "en-us", "gmw/en-US"},
        {"English_(Great_Britain)", "en-gb", "gmw/en"},
        {"English_(Received_Pronunciation)", "en-gb-x-rp", "gmw/en-GB-x-rp"},
        {"us-mbrola-1", "en-us", "mb/mb-us1"},
        {"Chinese_(Mandarin,_latin_as_English)", "cmn", "sit/cmn"},
        {"German", "de", "gmw/de"},
    });
}

TEST(VoxtrelVoiceTokens, EnglishAndMandarinVoicesGiveAMaleAndAFemaleToken)
{
    const auto tokens = SampleTokens();
    // Four entries times a male and a female token gives 8. The tokens come in entry order, male
    // first, so 0 and 1 are America, 4 is Received Pronunciation and 6 is Mandarin. Underscores
    // become blanks in the name, and the female token adds "+f2" to the espeak voice.
    ASSERT_EQ(tokens.size(), 8u);  // no mbrola, no German
    EXPECT_EQ(tokens[0].strName, "English (America) Male");
    EXPECT_EQ(tokens[0].strLanguage, "409");
    EXPECT_EQ(tokens[1].strGender, "Female");
    EXPECT_EQ(tokens[1].strEspeakVoice, "gmw/en-US+f2");
    EXPECT_EQ(tokens[4].strLanguage, "809");
    EXPECT_EQ(tokens[6].strLanguage, "804");
}

struct FindCase {
    const char* name;
    const char* voice;
    int nKind;
    bool bFound;
};

class VoxtrelFindVoice : public ::testing::TestWithParam<FindCase> {};

TEST_P(VoxtrelFindVoice, MatchesNameAndKind)
{
    const FindCase& c = GetParam();
    const auto tokens = SampleTokens();
    // The test passes when the look-up's success matches bFound. Matching ignores letter case, and
    // a British voice is accepted where an English female is asked for. Kind 2 rejects the male
    // voice and kind 3 rejects the English one. A name with no installed voice, or an empty name,
    // is never found.
    EXPECT_EQ(FindVoiceToken(tokens, c.voice, c.nKind) != nullptr, c.bFound);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, VoxtrelFindVoice,
    ::testing::Values(FindCase{"english_male", "English (America) Male", 1, true},
                      FindCase{"case_ignored", "english (america) male", 1, true},
                      FindCase{"british_is_english", "English (Great Britain) Female", 2, true},
                      FindCase{"wrong_gender", "English (America) Male", 2, false},
                      FindCase{"english_is_not_chinese", "English (America) Male", 3, false},
                      FindCase{"chinese_female", "Chinese (Mandarin, latin as English) Female", 4, true},
                      FindCase{"windows_voice_absent", "VW Paul", 1, false},
                      FindCase{"empty_name", "", 1, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VoxtrelVoiceTokens, DefaultsFollowThePronunciation)
{
    const auto tokens = SampleTokens();
    // The default follows the third argument: false with kind 1 gives the American male, and true
    // with kind 2 gives the British female. Kind 3 here gives the Mandarin male. An empty token
    // list gives an empty name.
    EXPECT_EQ(DefaultVoiceName(tokens, 1, false), "English (America) Male");
    EXPECT_EQ(DefaultVoiceName(tokens, 2, true), "English (Great Britain) Female");
    EXPECT_EQ(DefaultVoiceName(tokens, 3, false), "Chinese (Mandarin, latin as English) Male");
    EXPECT_EQ(DefaultVoiceName({}, 1, false), "");
}

// ---- The settings dialog's lists ---------------------------------------------------------

TEST(VoxtrelVoiceCombo, ListsTheKindSortedAfterAnEmptyEntry)
{
    const auto tokens = SampleTokens();
    // Kind 3 lists the British and Received Pronunciation male voices, sorted, after an empty
    // entry. The lower-case configured name is shown with the installed spelling.
    const VoiceComboEntries uk = MakeVoiceComboEntries(tokens, 3, "english (great britain) male");
    ASSERT_EQ(uk.items.size(), 3u);
    EXPECT_EQ(uk.items[0], "");
    EXPECT_EQ(uk.items[1], "English (Great Britain) Male");
    EXPECT_EQ(uk.items[2], "English (Received Pronunciation) Male");
    EXPECT_EQ(uk.strShown, "English (Great Britain) Male");

    // A configured voice that is not installed leaves the field empty.
    EXPECT_EQ(MakeVoiceComboEntries(tokens, 1, "VW Paul").strShown, "");
    // With no British voice installed only the empty entry is left.
    const auto usOnly = MakeVoiceComboEntries(MakeVoiceTokens({{"English_(America)", "en-us", "gmw/en-US"}}), 4, "");
    EXPECT_EQ(usOnly.items, std::vector<std::string>{""});
}

TEST(VoxtrelRecordingFolder, TakesThePronunciationSubfolderWhenThere)
{
    TempFolder tmp;
    // Only "packs/us" is created. With true, the function returns that subfolder because it
    // exists; with false, it returns "packs" itself.
    ASSERT_TRUE(CreateFolders(tmp.Gbk("packs/us")));
    EXPECT_EQ(RecordingFolderFor(tmp.Gbk("packs"), true), tmp.Gbk("packs/us"));
    EXPECT_EQ(RecordingFolderFor(tmp.Gbk("packs"), false), tmp.Gbk("packs"));
}

}  // namespace
