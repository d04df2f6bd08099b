#pragma once

// The answer rule of the listening and spelling pages, without a page: a word typed
// right in normal mode passes (or, after a wrong answer, goes back to the end of the
// words without a result); a wrong answer asks for the shown word to be written again
// several times in a row, and a wrong rewrite starts the rewrites over.

#include <string>

class CDictationDrill {
public:
    // Further right writes asked after a wrong answer or "I forgot", and after a wrong
    // rewrite. With the normal check that ends them, three and four writes in a row.
    static constexpr int kRewritesAfterWrong = 2;
    static constexpr int kRewritesAfterWrongRewrite = 3;
    // The number of writes the learner is told to make.
    static constexpr int kWritesShown = 3;

    enum class Outcome {
        Right,          // normal mode: the word is done for now
        Wrong,          // normal mode: rewrites begin
        RewriteRight,   // one rewrite fewer
        RewriteWrong,   // the rewrites start over
    };
    struct Result {
        Outcome outcome = Outcome::Right;
        bool bRecordPass = false;  // a right answer that counts as a pass
        int nRewritesShown = 0;    // for RewriteRight: the rewrites left before this one
    };

    // Compares the answer with the word by their letters alone (case and every other
    // character ignored) and moves the drill on.
    Result Check(const std::string& strAnswer, const std::string& strWord);
    // "I forgot": rewrites begin, but the word is not marked wrong, so the answer that
    // ends them counts as a pass.
    void Forgot() { m_nRewritesLeft = kRewritesAfterWrong; }
    // A new word, or the page hidden.
    void ResetWord()
    {
        m_nRewritesLeft = 0;
        m_bWrong = false;
    }
    void StopRewrites() { m_nRewritesLeft = 0; }

    int RewritesLeft() const { return m_nRewritesLeft; }
    bool IsWrong() const { return m_bWrong; }

private:
    int m_nRewritesLeft = 0;
    bool m_bWrong = false;
};
