/*
 * Tests that ReciteSettings and ReciteSpokenSettings read from and write to an ini file in a
 * temporary folder. Reading a file without the Recite section puts every field back to its
 * default, even one set beforehand. Writing and then reading gives back each field from its own
 * key. Fields lists the fourteen word settings in a fixed order, so one vector comparison covers
 * them all.
 */
#include "vocabulary/recite/recitesettings.h"

#include "platform/profile.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> Fields(const ReciteSettings& s)
{
    return {s.nShowPronunciation, s.nShowExplain, s.nShowExample, s.nShowExampleExplain, s.nSpeechSpell,
            s.nSpeechExplain, s.nSpeechExample, s.nSpeechExampleExplain, s.nWordTimes, s.nSpellTimes,
            s.nExplainTimes, s.nExampleTimes, s.nExampleExplainTimes, s.nVoiceType};
}

TEST(ReciteSettings, FileWithoutSectionGivesDefaults)
{
    TempFolder dir;
    const std::string ini = dir.Gbk("Korvane.ini");
    // The key sits in another section, so Read must not see it; setting nWordTimes to 9 first
    // shows that Read overwrites a field rather than keeping it when the key is absent.
    WritePrivateProfileString("Other", "WordTimes", "7", ini);
    ReciteSettings word;
    word.nWordTimes = 9;
    word.Read(ini);
    // Defaults read from this vector: every switch is 1, WordTimes is 3, ExampleTimes is 2, the
    // other counts are 1 and VoiceType is 0.
    EXPECT_EQ(Fields(word), (std::vector<int>{1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 1, 2, 1, 0}));
    ReciteSpokenSettings spoken;
    spoken.nSpeechSpokenEnglishTimes = 9;
    spoken.Read(ini);
    EXPECT_EQ(spoken.nSpeechSpokenChinese, 0);
    EXPECT_EQ(spoken.nSpeechSpokenEnglishTimes, 3);
    EXPECT_EQ(spoken.nSpeechSpokenChineseTimes, 1);
}

TEST(ReciteSettings, EachKeyIsWrittenFromItsOwnField)
{
    TempFolder dir;
    const std::string ini = dir.Gbk("Korvane.ini");
    ReciteSettings word;
    // Each count field gets a value no other field has, so a count written to or read from the
    // wrong key changes the read-back vector.
    const std::vector<int> distinct{0, 2, 0, 3, 0, 4, 0, 5, 6, 7, 8, 9, 10, 1};
    // The order must match both distinct and Fields.
    int* fields[] = {&word.nShowPronunciation, &word.nShowExplain, &word.nShowExample, &word.nShowExampleExplain,
                     &word.nSpeechSpell, &word.nSpeechExplain, &word.nSpeechExample, &word.nSpeechExampleExplain,
                     &word.nWordTimes, &word.nSpellTimes, &word.nExplainTimes, &word.nExampleTimes,
                     &word.nExampleExplainTimes, &word.nVoiceType};
    for (std::size_t i = 0; i < distinct.size(); ++i)
        *fields[i] = distinct[i];
    word.Write(ini);
    // These check the key names themselves, not just the round trip: ExplainTimes is the eleventh
    // field, so it holds 8.
    EXPECT_EQ(GetPrivateProfileString("Recite", "ExplainTimes", "", ini), "8");
    EXPECT_EQ(GetPrivateProfileString("Recite", "SpellTimes", "", ini), "7");
    EXPECT_EQ(GetPrivateProfileString("Recite", "VoiceType", "", ini), "1");
    ReciteSettings back;
    back.Read(ini);
    EXPECT_EQ(Fields(back), distinct);

    // The aggregate order is nSpeechSpokenChinese, nSpeechSpokenEnglishTimes,
    // nSpeechSpokenChineseTimes, as the checks below confirm.
    ReciteSpokenSettings spoken{1, 4, 2};
    spoken.Write(ini);
    ReciteSpokenSettings spokenBack;
    spokenBack.Read(ini);
    EXPECT_EQ(spokenBack.nSpeechSpokenChinese, 1);
    EXPECT_EQ(spokenBack.nSpeechSpokenEnglishTimes, 4);
    EXPECT_EQ(spokenBack.nSpeechSpokenChineseTimes, 2);
}

}  // namespace
