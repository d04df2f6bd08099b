/*
 * Tests the dictation drill. Check compares only the letters of the answer and the word, ignoring
 * case. A wrong answer leaves 2 rewrites, a wrong rewrite sets the count back to 3, and each right
 * rewrite takes one off. After rewrites, the next right answer is not recorded as a pass; the one
 * after it is. Forgot asks for rewrites without marking the word wrong, StopRewrites clears the
 * rewrites but keeps the mark, and ResetWord clears both.
 */
#include "words/games/dictation/dictationdrill.h"

#include <gtest/gtest.h>

namespace {

using O = CDictationDrill::Outcome;

// One expected step: the outcome, whether a pass is recorded, and the rewrites left after it.
struct Answer {
    const char* pWhat;
    const char* pAnswer;
    O outcome;
    bool bPass;
    int nRewritesLeft;
};

// Every answer goes to the same drill in order, so the state left by one row is the starting point
// for the next.
void RunAnswers(CDictationDrill& drill, const char* pWord, std::initializer_list<Answer> answers)
{
    for (const Answer& answer : answers) {
        SCOPED_TRACE(answer.pWhat);
        const CDictationDrill::Result result = drill.Check(answer.pAnswer, pWord);
        EXPECT_EQ(result.outcome, answer.outcome);
        EXPECT_EQ(result.bRecordPass, answer.bPass);
        EXPECT_EQ(drill.RewritesLeft(), answer.nRewritesLeft);
    }
}

TEST(ListenSpellDrill, WrongAnswersAskForRewritesInARow)
{
    CDictationDrill drill;
    RunAnswers(drill, "apple pie",
               {
                   {"only letters count, case ignored", "Apple-Pie", O::Right, true, 0},
                   {"an empty answer is wrong", "", O::Wrong, false, 2},
                   {"a blank rewrite is wrong: the rewrites start over", "   ", O::RewriteWrong, false, 3},
                   {"rewrite 1 of 3", "applepie", O::RewriteRight, false, 2},
                   {"rewrite 2 of 3", "APPLE PIE", O::RewriteRight, false, 1},
                   {"rewrite 3 of 3", "apple_pie", O::RewriteRight, false, 0},
                   {"right again, but it was wrong before: no pass", "apple pie", O::Right, false, 0},
                   {"the next right answer passes", "apple pie", O::Right, true, 0},
               });

    // "I forgot" asks for the rewrites without marking the word wrong: the answer that
    // ends them passes.
    drill.Forgot();
    EXPECT_FALSE(drill.IsWrong());
    RunAnswers(drill, "o'clock",
               {
                   {"rewrite, the message shows 2 left", "oclock", O::RewriteRight, false, 1},
                   {"rewrite", "O'Clock", O::RewriteRight, false, 0},
                   {"passes", "o'clock", O::Right, true, 0},
               });
}

TEST(ListenSpellDrill, RewriteCountShownAndReset)
{
    CDictationDrill drill;
    drill.Check("x", "well-known");
    EXPECT_TRUE(drill.IsWrong());
    // nRewritesShown counts down with RewritesLeft: 2 after the first right rewrite, then 1.
    EXPECT_EQ(drill.Check("wellknown", "well-known").nRewritesShown, 2);
    EXPECT_EQ(drill.Check("WELL KNOWN", "well-known").nRewritesShown, 1);

    // Hiding the page ends the rewrites; the word stays marked wrong.
    drill.Check("x", "well-known");
    // Starting a new rewrite run and then stopping it sets the count to 0 without clearing the
    // wrong mark.
    drill.StopRewrites();
    EXPECT_EQ(drill.RewritesLeft(), 0);
    EXPECT_TRUE(drill.IsWrong());
    // A new word starts clean.
    drill.ResetWord();
    EXPECT_FALSE(drill.IsWrong());
    EXPECT_TRUE(drill.Check("cat", "cat").bRecordPass);

    // A word without letters: only a non-blank answer without letters is right.
    EXPECT_EQ(drill.Check(" ", "123").outcome, O::Wrong);
    // The reset clears the wrong mark, so "123" is a plain Right rather than a rewrite.
    drill.ResetWord();
    EXPECT_EQ(drill.Check("123", "123").outcome, O::Right);
}

}  // namespace
