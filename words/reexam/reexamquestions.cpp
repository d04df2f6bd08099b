/*
 * Builds the HTML question lists of a re-examination and grades the typed or chosen answers.
 * CountGroups and BuildGroup split the stage words into groups and fill m_ShowWords.
 * RefreshQuestions then writes one question per shown word and records in m_RightAnswers what each
 * question expects: the word for meaning and listening questions, a letter for choice questions.
 * CheckAnswer grades each question at most once, keeps running counts and per-word results, and
 * writes the outcome to the known-word and error stores. The focus helpers walk only questions
 * that have a right answer, and FailedWords collects the words not answered right.
 */
#include "words/reexam/reexamquestions.h"

#include "common/text/texthelpers.h"
#include "platform/strutil.h"
#include "uikit/html/htmltext.h"
#include "words/choices/wrongchoices.h"
#include "words/knewwordstore.h"
#include "words/steps/wordrandom.h"
#include "words/worderrorstore.h"

#include <algorithm>

namespace {

// A choice question gets its answers only when the pool holds at least this many entries.
constexpr int kChoiceSlots = 4;

// The answer box of question n; the script reports its focus and keys by its id.
std::string AnswerBox(int n, const std::string& strStyle)
{
    // The id Answer n ties the box to question n in the script's focus and key reports.
    return str::Format("<input type=\"Text\" id=\"Answer%d\" name=\"Answer%d\" style=\"%s\" "
                       "onKeyPress=\"external.OnTextKeyPress(id)\" onFocus=\"external.OnTextGetFocus(id)\"></input>",
                       n, n, strStyle.c_str());
}

std::string MarkSpans(int n)
{
    // Image n and RightAnswer n are empty spans that hold the marks of question n.
    return str::Format("<span id=\"Image%d\"></span><span class=\"RightAnswer\" id=\"RightAnswer%d\"></span>", n, n);
}

// A shown text above its answer box (meaning and listening rows).
std::string TwoLineRow(int n, const std::string& strTopCell, const std::string& strStyle)
{
    return str::Format("<tr><td class=\"Index\">%d.</td>%s</tr><tr><td></td><td>%s</td></tr>", n, strTopCell.c_str(),
                       AnswerBox(n, strStyle).c_str());
}

// The shown text with its answer box on one line and the answers below (phrase and
// choice rows).
std::string ChoiceRow(int n, const std::string& strShown, const std::string& strStyle, const std::string& strAnswers)
{
    return str::Format("<tr><td class=\"Index\">%d.</td><td class=\"English\">%s%s%s</td></tr>"
                       "<tr><td></td><td>%s</td></tr>",
                       n, HtmlEscape(strShown).c_str(), AnswerBox(n, strStyle).c_str(), MarkSpans(n).c_str(),
                       strAnswers.c_str());
}

std::string ChoiceModeSwitch(int nChoiceMode)
{
    const char* pszChecked[2] = {nChoiceMode == 0 ? " checked" : "", nChoiceMode == 1 ? " checked" : ""};
    return str::Format("<span>选择模式</span>"
                       "<input type=\"radio\" name=\"RadioType\" id=\"ChoiceType_radio0\" "
                       "onClick=\"external.OnRadioClick(id)\"%s><label for=\"ChoiceType_radio0\">根据单词选词义</label>"
                       "<input type=\"radio\" name=\"RadioType\" id=\"ChoiceType_radio1\" "
                       "onClick=\"external.OnRadioClick(id)\"%s><label for=\"ChoiceType_radio1\">根据词义选单词</label>",
                       pszChecked[0], pszChecked[1]);
}

constexpr const char* kListStart = "<table width=97% border=0 cellpadding=0 cellspacing=0>";
constexpr const char* kListEnd = "</table>";

}  // namespace

BOOL IsPhraseWord(const std::string& strText)
{
    // A space, hyphen, underscore, slash or backslash makes the text a phrase.
    return str::FindOneOf(strText, " -_/\\") >= 0 ? TRUE : FALSE;
}

void CReExamQuestions::CountGroups()
{
    const int nWords = static_cast<int>(m_StageWords.size());
    // Rounds up: 23 words in groups of 10 give 2 plus 1, so 3 groups.
    m_nGroupCount = nWords / m_nGroupSize + (nWords % m_nGroupSize ? 1 : 0);
}

std::string CReExamQuestions::BuildGroup()
{
    m_ShowWords.clear();
    for (int k = 1; k <= m_nGroupSize; ++k) {
        // Stage words are keyed from 1; group g takes keys g*size+1 to g*size+size and renumbers
        // them from 1. With 23 words and size 10, group 2 shows keys 21 to 23 as 1 to 3. The first
        // missing key ends the group.
        const auto it = m_StageWords.find(m_nGroupIndex * m_nGroupSize + k);
        if (it == m_StageWords.end())
            break;
        m_ShowWords[k] = it->second;
    }
    // The label counts groups from 1: index 2 of 3 groups gives "第3组/共3组".
    return str::Format("第%d组/共%d组", m_nGroupIndex + 1, m_nGroupCount);
}

std::string CReExamQuestions::AnswerBoxStyle(bool bCentre, COLORREF crPage) const
{
    const std::string strColor = ColorToHtml(crPage);
    // The centred 60-pixel box sits on the line of a choice question; the full-width box stands
    // under a meaning or listening prompt. %% in the format writes a literal percent sign.
    if (bCentre)
        return str::Format("text-align:center; width:60px; height:22px; line-height:20px; font-size:14px; "
                           "background-color:%s;font-family:Arial; color:blue; border-width:1px; "
                           "border-bottom-color:#0b6cb9; border-left-style:none; border-top-style:none; "
                           "border-right-style:none;",
                           strColor.c_str());
    return str::Format("text-align:left; width:100%%; height:22px; font-size:14px; background-color:%s; "
                       "font-family:Arial; color:blue; border-width:1px; border-bottom-color:#0b6cb9; "
                       "border-left-style:none; border-top-style:none; border-right-style:none;",
                       strColor.c_str());
}

std::string CReExamQuestions::BuildChoiceAnswers(int n, const WordBrief& record)
{
    // Returns no answers and leaves m_RightAnswers untouched, so a meaning question keeps the word
    // as its answer.
    if (m_ChoicePool.size() < static_cast<std::size_t>(kChoiceSlots))
        return "";
    StringMap pool;
    for (const auto& [key, entry] : m_ChoicePool)
        pool[key] = m_nChoiceMode == 0 ? entry.strExplain : entry.strWord;
    const int nRightSlot = DrawRightSlot(kChoiceSlots);
    const std::vector<std::string> slots =
        DrawChoiceSlots(pool, m_nChoiceMode == 0 ? record.strExplain : record.strWord, kChoiceSlots, nRightSlot);
    // The right answer is the slot's letter: slot 2 gives "C".
    m_RightAnswers[n] = std::string(1, static_cast<char>('A' + nRightSlot));

    std::string table = "<table width=98% border=0 cellspacing=0 cellpadding=0>";
    for (int k = 0; k < static_cast<int>(slots.size()); ++k) {
        // A small pool leaves a slot empty: the question shows fewer answers.
        if (slots[static_cast<std::size_t>(k)].empty())
            continue;
        // Row ids are "Answer", n, "_" and k, so a click tells both the question and the slot.
        table += str::Format("<tr id=\"Answer%d_%d\" class=\"td_Answer\" onClick=\"external.OnHtmlClick(id)\">"
                             "<td class=\"td_index\">%c.</td><td class=\"td_Explain\">%s</td></tr>",
                             n, k, 'A' + k, HtmlEscape(slots[static_cast<std::size_t>(k)]).c_str());
    }
    return table + "</table>";
}

std::string CReExamQuestions::RefreshQuestions(const ListOptions& options)
{
    if (TooFewForChoice()) {
        if (m_ShowWords.empty())
            return "";
        return "<table width=96% border=0 cellpadding=0 cellspacing=0>"
               "<tr><td class=\"info\">本单元的单词太少，不合适词义选择！</td></tr></table>";
    }
    // Answers and graded marks are cleared for the new list, but the right and error counts and
    // the per-word results go on.
    m_RightAnswers.clear();
    m_Graded.clear();
    ShuffleBriefWords(m_ShowWords);

    const std::string strLeft = AnswerBoxStyle(false, options.crPage);
    const std::string strCentre = AnswerBoxStyle(true, options.crPage);
    const auto explain = [&](const WordBrief& record) {
        // options.explanationText, when set, replaces the stored explanation in meaning prompts.
        return options.explanationText ? options.explanationText(record) : record.strExplain;
    };
    std::string html = m_nTestKind == kReExamChoice ? ChoiceModeSwitch(m_nChoiceMode) : "";
    html += kListStart;
    for (const auto& [n, record] : m_ShowWords) {
        if (m_nTestKind == kReExamMeaning) {
            m_RightAnswers[n] = record.strWord;
            // With bLearnAll set, or for a single word, the learner types the word under its
            // explanation. A phrase becomes a choice question, and its letter replaces the word as
            // the right answer when the pool is big enough.
            if (options.bLearnAll || !IsPhraseWord(record.strWord))
                html += TwoLineRow(n, "<td class=\"Chinese\">" + HtmlEscape(explain(record)) + MarkSpans(n) + "</td>",
                                   strLeft);
            else
                html += ChoiceRow(n, record.strWord, strCentre, BuildChoiceAnswers(n, record));
            // m_nLastQuestion ends at the highest key written, since the map is walked in key
            // order.
            m_nLastQuestion = n;
        } else if (m_nTestKind == kReExamListen) {
            m_RightAnswers[n] = record.strWord;
            html += TwoLineRow(n,
                               str::Format("<td><A href=\"app:Speech%d\"><IMG height=16 hspace=3 src=\"Speech.gif\" "
                                           "width=16 align=absMiddle border=0 /></A>",
                                           n) +
                                   MarkSpans(n) + "</td>",
                               strLeft);
            m_nLastQuestion = n;
        } else {
            const std::string strShown = m_nChoiceMode == 0 ? record.strWord : record.strExplain;
            // A choice record without the shown text gets no question and no right answer, so
            // grading and focus skip it.
            if (strShown.empty())
                continue;
            html += ChoiceRow(n, strShown, strCentre, BuildChoiceAnswers(n, record));
            m_nLastQuestion = n;
        }
    }
    return html + kListEnd;
}

int CReExamQuestions::FocusAfterRefresh()
{
    // Starts at the current answer and stops at the first question with a right answer, storing
    // it. Past the last question, or with none left, it returns 0 and the focus index stays beyond
    // the list.
    if (m_nCurAnswer > m_nLastQuestion)
        return 0;
    for (; m_nCurAnswer <= m_nLastQuestion; ++m_nCurAnswer)
        if (HasRightAnswer(m_nCurAnswer))
            return m_nCurAnswer;
    return 0;
}

ReExamGrade CReExamQuestions::Counts() const
{
    ReExamGrade grade;
    grade.nRight = m_nRightCount;
    grade.nError = m_nErrorCount;
    // Counts go on across lists; a shorter list must not show a negative number.
    grade.nNull = std::max(0, static_cast<int>(m_RightAnswers.size()) - m_nErrorCount - m_nRightCount);
    return grade;
}

ReExamGrade CReExamQuestions::CheckAnswer(int n, const std::string& strTyped)
{
    const auto itExpected = m_RightAnswers.find(n);
    const auto itWord = m_ShowWords.find(n);
    // Surrounding spaces are dropped before the empty check and the comparison.
    const std::string strAnswer = str::Trimmed(strTyped);
    // Without a right answer the question cannot be graded: nothing is counted or
    // recorded, however often the learner presses Enter on it.
    if (IsGraded(n) || itExpected == m_RightAnswers.end() || itWord == m_ShowWords.end() || strAnswer.empty())
        return Counts();
    const bool bRight = SameLetters(strAnswer, itExpected->second);
    (bRight ? m_nRightCount : m_nErrorCount) += 1;
    // The outcome is stored under the word, 1 for right and 0 for wrong, and the question is
    // marked so a second Enter changes nothing.
    m_Results[itWord->second.strWord] = bRight ? 1 : 0;
    m_Graded.insert(n);
    RecordReviewResult(n, bRight);
    ReExamGrade grade = Counts();
    grade.bGraded = true;
    grade.bRight = bRight;
    grade.strExpected = itExpected->second;
    return grade;
}

void CReExamQuestions::RecordReviewResult(int n, bool bPassed)
{
    const auto itWord = m_ShowWords.find(n);
    if (itWord == m_ShowWords.end())
        return;
    const WordBrief& record = itWord->second;
    // Stages are keyed by the lower-case word. A word without a stage records nothing here, though
    // CheckAnswer has already counted it.
    const std::string key = str::ToLower(record.strWord);
    const auto itStage = m_StageMap.find(key);
    if (itStage == m_StageMap.end())
        return;
    const int nStage = itStage->second;
    if (m_pKnewWordStore)
        m_pKnewWordStore->SetReviewResult(key, nStage, bPassed ? "P" : "F", "");
    // Only a failure adds an error, filed under the stage plus 1000.
    if (!bPassed && m_pWordErrorStore)
        m_pWordErrorStore->AddError(record.strWord, record.strPhonetic, record.strExplain, 1000 + nStage);
}

int CReExamQuestions::MoveAnswerFocus(int nDirection)
{
    if (nDirection < 0) {
        // With the focus on 1 or before, there is nothing behind it: it returns 0 and the index
        // stays.
        if (m_nCurAnswer < 2)
            return 0;
        for (int n = m_nCurAnswer - 1; n >= 1; --n)
            if (HasRightAnswer(n))
                return m_nCurAnswer = n;
        return 0;
    }
    // Example: answers at 1, 2 and 4 with the focus on 2 move it to 4. With none ahead it returns
    // 0 and keeps the index.
    if (m_nCurAnswer > m_nLastQuestion)
        return 0;
    for (int n = m_nCurAnswer + 1; n <= m_nLastQuestion; ++n)
        if (HasRightAnswer(n))
            return m_nCurAnswer = n;
    return 0;
}

WordBriefMap CReExamQuestions::FailedWords() const
{
    WordBriefMap failed;
    for (const auto& [n, record] : m_ShowWords) {
        const auto it = m_Results.find(record.strWord);
        // A word with result 1 is left out; a wrong or unanswered word goes in.
        if (it != m_Results.end() && it->second != 0)
            continue;
        WordBrief copy;
        copy.strWord = record.strWord;
        copy.strPhonetic = record.strPhonetic;
        copy.strExplain = record.strExplain;
        copy.strLearnTime = record.strLearnTime;
        // Renumbered from 1 in shown order, the form a CWordRelearnDlg takes in m_words. Only the
        // word, phonetic, explanation and learning time are copied.
        failed.emplace(static_cast<int>(failed.size()) + 1, copy);
    }
    return failed;
}
