/*
 * Builds the HTML question sheet for one test kind, records what each question expects, and grades
 * typed answers against those records. Build clears the per-sheet maps, then emits rows for each
 * word by kind: a plain word box for kinds 10 and 11, ChoiceRows for kind 12 and SentenceRows for
 * kind 13. A word joins m_words only when it produced rows. The free helpers fold full-width input
 * and join multi-box answers with "+", so typed text has the same shape as the expected strings
 * SentenceRows writes. Moving between questions walks the ordered keys of m_expected.
 */
#include "words/examine/examinesheet.h"

#include "common/text/texthelpers.h"
#include "platform/strutil.h"
#include "uikit/html/htmltext.h"
#include "words/choices/wrongchoices.h"
#include "words/steps/wordrandom.h"

#include <random>

namespace {

// Every sheet opens with this table and closes with kSheetEnd; Notice reuses both, so a notice
// sits where the questions would.
constexpr const char* kSheetStart = "<table width=96% border=0 cellpadding=0 cellspacing=0>";
constexpr const char* kSheetEnd = "</table>";
// Choice letters follow the slot index, from 'A' for slot 0 to 'D' for slot 3.
constexpr int kChoiceSlots = 4;
// Kind 12 needs more pool words than slots, or the wrong answers repeat each other.
constexpr std::size_t kMinChoicePool = 5;

// The key-up call lets the page count the questions still unanswered as the learner types.
constexpr const char* kBoxEvents = "onkeypress=\"external.OnTextKeyPress(this.id)\" "
                                   "onkeyup=\"external.OnTextKeyUp(this.id)\" "
                                   "onfocus=\"external.OnTextGetFocus(this.id)\"";
// The box styles are format strings: "%%" comes out of the first str::Format as "%", and the
// result then goes to Box as a plain argument, so it is never formatted a second time.
constexpr const char* kWordBoxStyle =
    "text-align:left; width:100%%; height:22px; font-size:14px; background-color:%s; font-family:Arial; "
    "color:blue; border-width:1px; border-bottom-color:#0b6cb9; border-left-style:none; border-top-style:none; "
    "border-right-style:none;";
constexpr const char* kLetterBoxStyle =
    "text-align:center; width:60px; height:22px; line-height:20px; font-size:14px; background-color:%s;"
    "font-family:Arial; color:blue; border-width:1px; border-bottom-color:#0b6cb9; border-left-style:none; "
    "border-top-style:none; border-right-style:none;";
// Takes the width first and the colour second; SentenceRows sizes the width to the gap text.
constexpr const char* kGapBoxStyle =
    "text-align:center; width:%dpx; height:22px; line-height:20px; font-size:15px; background-color:%s;"
    "font-family:Arial; color:blue; border-width:1px; border-bottom-color:#0b6cb9; border-left-style:none; "
    "border-top-style:none; border-right-style:none;";
constexpr const char* kBoxColor = "white";

// Ids run "Answer<question>.<box>", so the second gap of question 4 is "Answer4.2"; the name
// repeats the id.
std::string Box(int nQuestion, int nBox, const std::string& strStyle)
{
    return str::Format("<input type=\"text\" id=\"Answer%d.%d\" name=\"Answer%d.%d\" autocomplete=\"off\" "
                       "style=\"%s\" %s>",
                       nQuestion, nBox, nQuestion, nBox, strStyle.c_str(), kBoxEvents);
}

// Two empty spans per question, "Image<n>" and "RightAnswer<n>", addressed by the question number.
std::string MarkSpans(int nQuestion)
{
    return str::Format("<span id=\"Image%d\"></span><span class=\"RightAnswer\" id=\"RightAnswer%d\"></span>",
                       nQuestion, nQuestion);
}

const char* FinishedNotice(int nKind)
{
    // Kinds 11 to 13 each have their own notice; kind 10 and any unknown kind fall to the default.
    switch (nKind) {
    case kExamineSound: return "本单元的听音填词已经测完了";
    case kExamineChoice: return "本单元的词义选择已经测完了";
    case kExamineSentence: return "本单元的句子填空已经测完了";
    default: return "本单元的看义填词已经测完了";
    }
}

std::string Notice(const std::string& strText)
{
    return std::string(kSheetStart) + "<tr><td class=\"info\">" + strText + "</td></tr>" + kSheetEnd;
}

// Looks only at single bytes for ASCII letters; the callers fold full-width text first, so
// full-width letters count as letters too.
bool HasLetters(const std::string& text)
{
    for (char ch : text)
        if ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'))
            return true;
    return false;
}

// A sentence split at its marks: "~" opens a gap, "^" closes it. The marks are found
// character by character, as a GBK trail byte may equal either of them. An unclosed
// gap is read as plain text.
struct SentencePiece {
    bool bGap = false;
    std::string text;
};

// Traced: "I ~go^ home" gives {text "I "}, {gap "go"}, {text " home"}. The vector starts with one
// text piece, so a leading "~" leaves an empty text piece before the gap. A "~" inside a gap, or a
// "^" outside one, is kept as text.
std::vector<SentencePiece> SplitMarkedSentence(const std::string& text)
{
    std::vector<SentencePiece> pieces(1);
    for (std::size_t i = 0; i < text.size(); i += str::CharLength(text, i)) {
        const bool bSingle = str::CharLength(text, i) == 1;
        if (bSingle && text[i] == '~' && !pieces.back().bGap) {
            pieces.push_back({true, {}});
        } else if (bSingle && text[i] == '^' && pieces.back().bGap) {
            pieces.push_back({false, {}});
        } else {
            pieces.back().text.append(text, i, str::CharLength(text, i));
        }
    }
    // An unclosed gap turns into text, so "a ~b" yields {text "a "}, {text "b"}, and the "~"
    // itself is dropped.
    if (pieces.back().bGap)
        pieces.back().bGap = false;
    return pieces;
}

// A sentence can be asked when it has a gap with letters in it.
bool HasAskableGap(const std::string& strEnglish)
{
    // A gap that holds only digits or punctuation, such as "~12^", does not make the sentence
    // askable.
    for (const SentencePiece& piece : SplitMarkedSentence(strEnglish))
        if (piece.bGap && HasLetters(FoldFullWidth(piece.text)))
            return true;
    return false;
}

// Counts characters rather than bytes, with a double-byte GBK character counted once; the result
// sizes the gap boxes.
int CharCount(const std::string& text)
{
    int n = 0;
    for (std::size_t i = 0; i < text.size(); i += str::CharLength(text, i))
        ++n;
    return n;
}

}  // namespace

// GBK A3A1 to A3FE are the full-width forms of 0x21 to 0x7E; A1A1 is the ideographic blank.
std::string FoldFullWidth(const std::string& text)
{
    // Worked: lead 0xA3 with trail 0xC1 becomes 0xC1 - 0x80 = 0x41, "A", and the range ends map to
    // 0x21 and 0x7E. Every other double-byte character and every single byte is copied unchanged.
    std::string folded;
    for (std::size_t i = 0; i < text.size(); i += str::CharLength(text, i)) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (str::CharLength(text, i) == 2) {
            const auto trail = static_cast<unsigned char>(text[i + 1]);
            if (lead == 0xA3 && trail >= 0xA1 && trail <= 0xFE) {
                folded += static_cast<char>(trail - 0x80);
                continue;
            }
            if (lead == 0xA1 && trail == 0xA1) {
                folded += ' ';
                continue;
            }
        }
        folded.append(text, i, str::CharLength(text, i));
    }
    return folded;
}

// Sub-modes 0 to 3 map in order onto kinds 10 to 13, so 2 gives kExamineChoice; 4 or -1 return
// nPrevious unchanged.
int ExamineKindOfSubMode(int nSubMode, int nPrevious)
{
    if (nSubMode >= 0 && nSubMode <= 3)
        return kExamineMeaning + nSubMode;
    return nPrevious;
}

bool IsRightExamineAnswer(const std::string& strTyped, const std::string& strExpected)
{
    // Both sides are folded, so full-width letters typed through an input method compare as ASCII.
    const std::string expected = FoldFullWidth(strExpected);
    // The test is on the expected side, so a question with nothing to match is never graded right,
    // even when the typed text is empty as well.
    if (!HasLetters(expected))
        return false;
    return SameLetters(FoldFullWidth(strTyped), expected);
}

std::string JoinTypedAnswer(const std::vector<std::string>& boxes)
{
    std::string joined;
    // Empty boxes are skipped rather than kept as empty parts: {"", "go", "", "home"} gives
    // "go+home", the same shape SentenceRows gives a two-gap expected answer.
    for (const std::string& box : boxes) {
        if (box.empty())
            continue;
        if (!joined.empty())
            joined += '+';
        joined += box;
    }
    return str::Trimmed(joined);
}

std::string CExamineSheet::Expected(int nQuestion) const
{
    const auto it = m_expected.find(nQuestion);
    return it == m_expected.end() ? std::string() : it->second;
}

int CExamineSheet::BlankCount(int nQuestion) const
{
    const auto it = m_blanks.find(nQuestion);
    // Only sentence questions are stored in m_blanks, so every other number, whether or not it has
    // a question, reports one box.
    return it == m_blanks.end() ? 1 : it->second;
}

WordInfo CExamineSheet::WordOf(int nQuestion) const
{
    const auto it = m_words.find(nQuestion);
    return it == m_words.end() ? WordInfo() : it->second;
}

// These lookups walk the ordered keys of m_expected. With questions {2, 5, 7}, NextQuestion(5) is
// 7, PreviousQuestion(5) is 2 and QuestionAtOrAfter(6) is 7.
int CExamineSheet::NextQuestion(int nQuestion) const
{
    const auto it = m_expected.upper_bound(nQuestion);
    return it == m_expected.end() ? 0 : it->first;
}

int CExamineSheet::PreviousQuestion(int nQuestion) const
{
    // lower_bound finds the first key not below n, so stepping back one gives the largest key
    // below it; reaching begin means there is none.
    auto it = m_expected.lower_bound(nQuestion);
    if (it == m_expected.begin())
        return 0;
    return (--it)->first;
}

int CExamineSheet::QuestionAtOrAfter(int nQuestion) const
{
    const auto it = m_expected.lower_bound(nQuestion);
    return it == m_expected.end() ? 0 : it->first;
}

std::vector<int> CExamineSheet::Questions() const
{
    std::vector<int> numbers;
    for (const auto& [number, expected] : m_expected)
        numbers.push_back(number);
    return numbers;
}

std::string CExamineSheet::Build(int nKind, int nChoiceType, const WordInfoMap& words, const WordInfoMap& choicePool,
                                 const DictionaryLookup& lookup)
{
    // All four maps are cleared first, so the graded set and the questions of an earlier sheet are
    // gone even when a notice is returned.
    m_expected.clear();
    m_blanks.clear();
    m_words.clear();
    m_graded.clear();
    // Checked before any row is built, so a pool that is too small leaves the sheet with no
    // questions.
    if (nKind == kExamineChoice && choicePool.size() < kMinChoicePool)
        return Notice("本单元的单词太少，不合适词义选择！");

    std::string html = kSheetStart;
    // The choice-mode radios go in front of the table with the current nChoiceType checked; a
    // click reports the radio's id.
    if (nKind == kExamineChoice)
        html = str::Format("<div class=\"ChoiceMode\"><span>选择模式</span>"
                           "<input type=\"radio\" name=\"RadioType\" id=\"ChoiceType_radio0\" "
                           "onclick=\"external.OnRadioClick(this.id)\"%s><label for=\"ChoiceType_radio0\">根据单词选词义</label>"
                           "<input type=\"radio\" name=\"RadioType\" id=\"ChoiceType_radio1\" "
                           "onclick=\"external.OnRadioClick(this.id)\"%s><label for=\"ChoiceType_radio1\">根据词义选单词</label>"
                           "</div>",
                           nChoiceType == 0 ? " checked" : "", nChoiceType == 1 ? " checked" : "") +
               html;
    // Built once and shared by every word box on this sheet.
    const std::string strWordBox = str::Format(kWordBoxStyle, kBoxColor);
    for (const auto& [i, word] : words) {
        std::string rows;
        switch (nKind) {
        case kExamineMeaning:
        case kExamineSound:
            // A word with no spelling gets no question, so its number is skipped on the sheet.
            if (word.strWord.empty())
                break;
            m_expected[i] = word.strWord;
            rows = str::Format("<tr><td class=\"Index\">%d.</td><td class=\"Chinese\">", i);
            // Kind 10 shows the escaped explanation. Kind 11 shows a speaker link "app:Speech<n>"
            // in its place, so the question row does not contain the word.
            rows += nKind == kExamineMeaning
                        ? HtmlEscape(word.strExplain)
                        : str::Format("<A href=\"app:Speech%d\"><img src=\"Speech.gif\" width=16 height=16 border=0 "
                                      "align=absMiddle></A>",
                                      i);
            rows += MarkSpans(i) + "</td></tr>";
            rows += "<tr><td></td><td>" + Box(i, 1, strWordBox) + "</td></tr>";
            break;
        case kExamineChoice:
            rows = ChoiceRows(i, nChoiceType, word, choicePool);
            break;
        case kExamineSentence: {
            std::string strExamples = word.strExamples;
            // The dictionary is asked only when the word has no examples of its own and a lookup
            // was given. Its record is used only when it names the same word, ignoring case.
            if (strExamples.empty() && lookup) {
                const WordInfo entry = lookup(word.strWord);
                if (!entry.strWord.empty() && str::EqualsNoCase(entry.strWord, word.strWord))
                    strExamples = entry.strExamples;
            }
            rows = SentenceRows(i, strExamples);
            break;
        }
        default: break;
        }
        // Only questions that produced rows are recorded in m_words, so WordOf on a skipped number
        // returns an empty record.
        if (!rows.empty()) {
            m_words[i] = word;
            html += rows;
        }
    }
    html += kSheetEnd;
    // With no question at all, the kind's finished notice replaces the whole HTML, the radio block
    // included.
    if (m_expected.empty())
        return Notice(FinishedNotice(nKind));
    return html;
}

std::string CExamineSheet::ChoiceRows(int nQuestion, int nChoiceType, const WordInfo& word, const WordInfoMap& pool)
{
    // Type 0 shows the word and expects the explanation; type 1 swaps the two.
    const std::string& strQuestion = nChoiceType == 0 ? word.strWord : word.strExplain;
    const std::string& strRight = nChoiceType == 0 ? word.strExplain : word.strWord;
    // A question needs its text and its right answer.
    if (str::Trimmed(strQuestion).empty() || str::Trimmed(strRight).empty())
        return {};
    StringMap texts;
    // Pool entries whose offered-side text is blank are left out of the choices.
    for (const auto& [key, entry] : pool) {
        const std::string& text = nChoiceType == 0 ? entry.strExplain : entry.strWord;
        if (!str::Trimmed(text).empty())
            texts.emplace(key, text);
    }
    // The right answer's slot is drawn first, and the expected answer is that slot's letter; slot
    // 2, for example, expects "C".
    const int nRight = DrawRightSlot(kChoiceSlots);
    const std::vector<std::string> slots = DrawChoiceSlots(texts, strRight, kChoiceSlots, nRight);
    m_expected[nQuestion] = std::string(1, static_cast<char>('A' + nRight));

    std::string html = str::Format("<tr><td class=\"Index\">%d.</td><td class=\"English\">%s %s%s</td></tr>",
                                   nQuestion, HtmlEscape(strQuestion).c_str(),
                                   Box(nQuestion, 1, str::Format(kLetterBoxStyle, kBoxColor)).c_str(),
                                   MarkSpans(nQuestion).c_str());
    html += "<tr><td></td><td><table width=98% border=0 cellspacing=0 cellpadding=0>";
    for (int j = 0; j < kChoiceSlots; ++j) {
        const std::string& text = slots[static_cast<std::size_t>(j)];
        if (text.empty())
            continue;  // a small pool gives fewer choices
        // Row ids are "Answer<q>_<slot>" with slots counted from 0, so "Answer3_2" is the row
        // lettered C. The letters follow the slot, so an empty slot leaves a gap in the letters
        // rather than closing up.
        html += str::Format("<tr id=\"Answer%d_%d\" class=\"td_Answer\" onClick=\"external.OnHtmlClick(id)\">"
                            "<td class=\"td_Index\">%c.</td><td class=\"td_Explain\">%s</td></tr>",
                            nQuestion, j, static_cast<char>('A' + j), HtmlEscape(text).c_str());
    }
    return html + "</table></td></tr>";
}

std::string CExamineSheet::SentenceRows(int nQuestion, const std::string& strExamples)
{
    // Only sentences with a gap to fill can be asked.
    std::vector<std::string> entries;
    // Entries are separated by "#", and each has the form "English|Chinese". The max with 1 makes
    // sure the first entry is read even when the count is 0.
    const int nEntries = std::max(1, CountSeparators("#", strExamples));
    for (int k = 0; k < nEntries; ++k) {
        const std::string entry = GetSubString("#", strExamples, k);
        if (HasAskableGap(GetSubString("|", entry, 0)))
            entries.push_back(entry);
    }
    if (entries.empty())
        return {};
    // entries is not empty here, so the range 0 to size-1 is valid; the pick draws from the shared
    // word engine.
    std::uniform_int_distribution<std::size_t> pick(0, entries.size() - 1);
    const std::string& entry = entries[pick(WordRandomEngine())];

    std::string html = str::Format("<tr><td class=\"Index\">%d.</td><td class=\"English\">", nQuestion);
    std::string strExpected;
    int nBox = 0;
    for (const SentencePiece& piece : SplitMarkedSentence(GetSubString("|", entry, 0))) {
        if (!piece.bGap) {
            html += HtmlEscape(piece.text);
            continue;
        }
        // Boxes are numbered from 1 in gap order, the same order as the parts of strExpected.
        ++nBox;
        strExpected += piece.text + "+";
        // Worked: the two-character gap "go" gets a box 12*2+5 = 29px wide.
        const int nWidth = 12 * CharCount(piece.text) + 5;
        html += Box(nQuestion, nBox, str::Format(kGapBoxStyle, nWidth, kBoxColor));
    }
    // Drops the trailing "+". The chosen entry passed HasAskableGap on this same text, so it has
    // at least one gap and the string is not empty.
    strExpected.pop_back();
    m_expected[nQuestion] = strExpected;
    // Recorded for every sentence question, including one with a single gap.
    m_blanks[nQuestion] = nBox;
    html += MarkSpans(nQuestion) + "</td></tr>";
    // The text after "|" is escaped and shown in a Chinese cell on the row below.
    html += "<tr><td></td><td class=\"Chinese\">" + HtmlEscape(GetSubString("|", entry, 1)) + "</td></tr>";
    return html;
}
