#pragma once

// The working core of the re-examination: the words it asks, shown all at once or in
// groups of ten, the question list of the three test kinds as HTML, the grading of an
// answer with its score counts, and the recording of each graded answer in the known-word
// and word-error stores, so that the review schedule places the word. Plain C++ on GBK
// texts: the dialog reads its page, calls this, and writes the outcome back.

#include "common/lessons/knewwordrecord.h"
#include "words/mainpage/wordmodulehooks.h"

#include "platform/types.h"

#include <functional>
#include <map>
#include <set>
#include <string>

class CKnewWordStore;
class CWordErrorStore;

// Test kinds.
inline constexpr int kReExamMeaning = 10;  // "看义填词": the meaning is shown, the word typed
inline constexpr int kReExamListen = 11;   // "听音填词": the word is spoken, then typed
inline constexpr int kReExamChoice = 12;   // "词义选择": a choice among four

// The outcome of grading one question.
struct ReExamGrade {
    bool bGraded = false;      // false: the question was graded before, or has no answer
    bool bRight = false;
    std::string strExpected;   // shown beside the mark
    // The score cells, always written.
    int nRight = 0;
    int nError = 0;
    int nNull = 0;
};

class CReExamQuestions {
public:
    // What a rebuild of the list needs of the dialog.
    struct ListOptions {
        BOOL bLearnAll = TRUE;     // [Word] "LearnAll"
        COLORREF crPage = 0;       // the answer boxes' background
        // The meaning shown for a word (its explanation, or with the dictionary's too).
        std::function<std::string(const WordBrief&)> explanationText;
    };

    void SetStores(CKnewWordStore* pKnewWordStore, CWordErrorStore* pWordErrorStore)
    {
        m_pKnewWordStore = pKnewWordStore;
        m_pWordErrorStore = pWordErrorStore;
    }

    // Groups of the stage words; 0 words give 0 groups.
    void CountGroups();
    // The shown words become group m_nGroupIndex; returns its label "第%d组/共%d组".
    std::string BuildGroup();
    void ShowAllWords() { m_ShowWords = m_StageWords; }

    // Kind 12 needs more words than answer slots: the list then shows a note instead.
    bool TooFewForChoice() const { return m_nTestKind == kReExamChoice && m_ShowWords.size() <= 4; }
    // Rebuilds right answers, last question number and the order of the shown words and
    // returns the inner HTML of "Question". Kind 12 with 0 or 1 to 4 shown words leaves
    // the right answers as they were.
    std::string RefreshQuestions(const ListOptions& options);
    // The question whose box gets the focus after a rebuild: the first from the current
    // answer number on that has a right answer; 0 (and the number one past the last
    // question) when there is none.
    int FocusAfterRefresh();

    // Grades question n against the typed text (trimmed here). A question is graded once
    // per list; an empty answer or a question without a right answer grades nothing.
    ReExamGrade CheckAnswer(int n, const std::string& strTyped);
    // Writes the result of question n into the stores when its word has a stage.
    void RecordReviewResult(int n, bool bPassed);
    // The question that gets the focus next, or 0 when the focus stays.
    int MoveAnswerFocus(int nDirection);

    // The answer table of a choice question; sets right answers[n] when the pool allows.
    std::string BuildChoiceAnswers(int n, const WordBrief& record);

    // Shown words whose result is missing or 0, numbered from 1, in shown order.
    WordBriefMap FailedWords() const;
    bool AnyFailed() const { return !FailedWords().empty(); }

    const std::map<std::string, int>& Results() const { return m_Results; }
    void MarkKnown(const std::string& strWord) { m_Results[strWord] = 1; }
    bool HasRightAnswer(int n) const { return m_RightAnswers.count(n) != 0; }
    bool IsGraded(int n) const { return m_Graded.count(n) != 0; }

    // The stage words (numbered from 1) and the stage map, filled by the opener.
    WordBriefMap m_StageWords;
    ReExamStageMap m_StageMap;
    std::map<std::string, int> m_Results;  // word as in the stage words -> 1 passed, 0 failed
    int m_nGroupIndex = 0;
    int m_nGroupCount = 0;
    static constexpr int m_nGroupSize = 10;
    WordBriefMap m_ShowWords;
    WordBriefMap m_ChoicePool;
    int m_nCurAnswer = 1;
    int m_nLastQuestion = 1;
    std::map<int, std::string> m_RightAnswers;  // question -> the word, or a letter A to D
    int m_nTestKind = kReExamMeaning;
    int m_nChoiceMode = 0;  // 0 the word is shown, 1 its meaning

private:
    std::string AnswerBoxStyle(bool bCentre, COLORREF crPage) const;
    ReExamGrade Counts() const;

    CKnewWordStore* m_pKnewWordStore = nullptr;
    CWordErrorStore* m_pWordErrorStore = nullptr;
    // Score counts; they go on across rebuilds until the dialog closes.
    int m_nRightCount = 0;
    int m_nErrorCount = 0;
    std::set<int> m_Graded;  // questions of the current list that were graded
};

// TRUE when the text holds a blank, "-", "_", "/" or "\" anywhere.
BOOL IsPhraseWord(const std::string& strText);
