#pragma once

// The question sheet of the examination page: the HTML of one test kind over the words
// of a step, the expected answer of every question, and the grading of typed answers.
// A question's number is the number of its word in the step; a word that cannot be
// asked (no text to show, no sentence with a gap) leaves a gap in the numbers.
//
// Answer boxes are "Answer<question>.<box>"; the choices of kind 12 are the rows
// "Answer<question>_<slot>". Every outside text is escaped before it becomes markup.

#include "common/lessons/wordinfo.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// The test kinds, as the learning records number them.
inline constexpr int kExamineMeaning = 10;   // the explanation shown, the word typed
inline constexpr int kExamineSound = 11;     // the word spoken, the word typed
inline constexpr int kExamineChoice = 12;    // a choice among four
inline constexpr int kExamineSentence = 13;  // an example sentence with gaps

// The kind of a navigation sub-mode (0 to 3); any other sub-mode keeps nPrevious.
int ExamineKindOfSubMode(int nSubMode, int nPrevious);

// The answer a learner gave is right when it has the letters of the expected one, in
// any case and with anything else between them; full-width letters count as letters.
// An expected answer without letters is never matched.
bool IsRightExamineAnswer(const std::string& strTyped, const std::string& strExpected);

// Full-width forms of the printable ASCII characters (as an input method types them)
// and the ideographic blank become their ASCII characters; other text stays.
std::string FoldFullWidth(const std::string& text);

// The non-empty box values of a question joined with "+", trimmed.
std::string JoinTypedAnswer(const std::vector<std::string>& boxes);

class CExamineSheet {
public:
    // The main dictionary's record of a word (an empty record when it has none).
    using DictionaryLookup = std::function<WordInfo(const std::string& strWord)>;

    // Builds the sheet and returns the HTML of the "Question" block: the questions, or
    // the kind's notice when there are none or, for kind 12, when the pool is too small
    // to offer choices. nChoiceType (kind 12): 0 the word is shown and meanings offered,
    // 1 the explanation is shown and words offered.
    std::string Build(int nKind, int nChoiceType, const WordInfoMap& words, const WordInfoMap& choicePool,
                      const DictionaryLookup& lookup);

    int QuestionCount() const { return static_cast<int>(m_expected.size()); }
    int LastQuestion() const { return m_expected.empty() ? 0 : m_expected.rbegin()->first; }
    bool HasQuestion(int nQuestion) const { return m_expected.count(nQuestion) != 0; }
    // Empty for a number without a question.
    std::string Expected(int nQuestion) const;
    // The boxes of a question: one per gap of a sentence, else 1. The expected answer of
    // a sentence joins its gaps with "+".
    int BlankCount(int nQuestion) const;
    // The word asked by a question (an empty record for a gap).
    WordInfo WordOf(int nQuestion) const;
    // The nearest question after / before n; 0 when there is none.
    int NextQuestion(int nQuestion) const;
    int PreviousQuestion(int nQuestion) const;
    // The first question at or after n; 0 when there is none.
    int QuestionAtOrAfter(int nQuestion) const;
    std::vector<int> Questions() const;

    // A question is graded once per sheet.
    bool IsGraded(int nQuestion) const { return m_graded.count(nQuestion) != 0; }
    void MarkGraded(int nQuestion) { m_graded.insert(nQuestion); }

private:
    std::string ChoiceRows(int nQuestion, int nChoiceType, const WordInfo& word, const WordInfoMap& pool);
    std::string SentenceRows(int nQuestion, const std::string& strExamples);

    std::map<int, std::string> m_expected;
    std::map<int, int> m_blanks;  // questions with more than one box
    std::map<int, WordInfo> m_words;
    std::set<int> m_graded;
};
