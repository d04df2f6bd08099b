/*
 * Applies the dictation answer rule: a wrong answer starts a run of rewrites, and m_bWrong keeps
 * the right answer that follows them from counting as a pass.
 */
#include "words/games/dictation/dictationdrill.h"

#include "common/text/texthelpers.h"
#include "platform/strutil.h"

CDictationDrill::Result CDictationDrill::Check(const std::string& strAnswer, const std::string& strWord)
{
    Result result;
    // A blank answer is wrong also for a word without letters.
    std::string strTrimmed = strAnswer;
    // The answer is checked for blankness on a trimmed copy, but compared in full, since
    // SameLetters ignores non-letters anyway.
    const bool bRight = !str::Trim(strTrimmed).empty() && SameLetters(strAnswer, strWord);
    if (m_nRewritesLeft == 0) {
        if (bRight) {
            result.outcome = Outcome::Right;
            // After a wrong answer, the sequence Wrong (2 left), RewriteRight shown 2,
            // RewriteRight shown 1, then Right gives bRecordPass false and clears the mark.
            result.bRecordPass = !m_bWrong;
            m_bWrong = false;
        } else {
            result.outcome = Outcome::Wrong;
            m_bWrong = true;
            m_nRewritesLeft = kRewritesAfterWrong;
        }
        return result;
    }
    if (bRight) {
        result.outcome = Outcome::RewriteRight;
        result.nRewritesShown = m_nRewritesLeft;
        --m_nRewritesLeft;
    } else {
        result.outcome = Outcome::RewriteWrong;
        // A wrong rewrite restarts the count at 3 and leaves m_bWrong as it was.
        m_nRewritesLeft = kRewritesAfterWrongRewrite;
    }
    return result;
}
