/*
 * Tests WordInfo's default state, Clear and copy assignment. FilledRecord sets sixteen fields away
 * from their cleared values, ExpectCleared checks the cleared state (byFlag 1, numbers 0, texts
 * empty), and SameFields compares those sixteen fields one by one.
 */
#include "common/lessons/wordinfo.h"

#include <gtest/gtest.h>

namespace {

// Every field set here differs from its cleared value, so any of them that Clear left alone would
// fail ExpectCleared.
WordInfo FilledRecord()
{
    WordInfo w;
    w.byFlag = 7;
    w.nNumber = 3;
    w.nRecordNumber = 42;
    w.strWord = "apple";
    w.strPhonetic = "5Apl";
    w.strThird = "t";
    w.strExplain = "n. 苹果";
    w.strExamples = "an ~apple^|一个苹果#";
    w.strRoots = "r";
    w.strForms = "apples#";
    w.strSynonyms = "s#";
    w.strAntonyms = "a#";
    w.strEnglishExplain = "fruit#";
    w.nLevel = 2;
    w.nLessonNumber = 9;
    w.nPhraseFlag = 1;
    return w;
}

void ExpectCleared(const WordInfo& w)
{
    EXPECT_EQ(w.byFlag, 1);
    EXPECT_EQ(w.nNumber, 0);
    EXPECT_EQ(w.nRecordNumber, 0);
    for (const std::string* s : {&w.strWord, &w.strPhonetic, &w.strThird, &w.strExplain, &w.strExamples,
                                 &w.strRoots, &w.strForms, &w.strSynonyms, &w.strAntonyms,
                                 &w.strEnglishExplain})
        EXPECT_TRUE(s->empty());
    EXPECT_EQ(w.nLevel, 0);
    EXPECT_EQ(w.nLessonNumber, 0);
    EXPECT_EQ(w.nPhraseFlag, 0);
}

bool SameFields(const WordInfo& a, const WordInfo& b)
{
    return a.byFlag == b.byFlag && a.nNumber == b.nNumber && a.nRecordNumber == b.nRecordNumber &&
           a.strWord == b.strWord && a.strPhonetic == b.strPhonetic && a.strThird == b.strThird &&
           a.strExplain == b.strExplain && a.strExamples == b.strExamples && a.strRoots == b.strRoots &&
           a.strForms == b.strForms && a.strSynonyms == b.strSynonyms && a.strAntonyms == b.strAntonyms &&
           a.strEnglishExplain == b.strEnglishExplain && a.nLevel == b.nLevel &&
           a.nLessonNumber == b.nLessonNumber && a.nPhraseFlag == b.nPhraseFlag;
}

} // namespace

TEST(WordInfo, NewAndClearedRecordsHaveFlagOneAndNothingElse)
{
    // A value-initialised record must already be in the cleared state, with byFlag 1, not 0.
    ExpectCleared(WordInfo{});
    WordInfo w = FilledRecord();
    w.Clear();
    ExpectCleared(w);
}

TEST(WordInfo, CopyTakesEveryFieldAndStaysIndependent)
{
    const WordInfo source = FilledRecord();
    WordInfo copy;
    copy = source;
    EXPECT_TRUE(SameFields(copy, source));

    // Changing the copy's text and level must leave the source as it was, so the two share no
    // text.
    copy.strExplain += "；苹果树";
    copy.nLevel = 5;
    EXPECT_EQ(source.strExplain, "n. 苹果");
    EXPECT_EQ(source.nLevel, 2);

    // Self-assignment through a reference must keep every value.
    WordInfo self = FilledRecord();
    WordInfo& alias = self;
    self = alias;
    EXPECT_TRUE(SameFields(self, FilledRecord()));
}
