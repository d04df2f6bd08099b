/*
 * Builds the HTML of a dictation test from lyric lines, then grades and moves between its blanks.
 * Each line is split into tokens. On a key line every English word becomes a numbered input blank;
 * on another line only the words the given test reports as new do, and a line with no blank is
 * left out. Blank numbers run across the whole test in the map's order. The answers map records
 * each number's right word, so the page's Answer, Image and RightAnswer ids stay in step with it.
 */
#include "modules/film/dictation/dictationtest.h"

#include "common/text/texthelpers.h"
#include "platform/strutil.h"
#include "uikit/html/htmltext.h"

#include <algorithm>

namespace {

// A blank is this many pixels per byte of its word, so "across" gets 72px.
constexpr int kPixelsPerLetter = 12;

bool IsTokenLetter(char ch)
{
    // Letters and hyphens join into one token, so "well-known" stays one word, while digits and
    // apostrophes split it.
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '-';
}

// The blank of a key line and of a new-word line differ only in their white space, as
// the page has always had them. Each is followed by the place of its mark and of the
// right word shown after a wrong answer.
std::string BlankHtml(int k, const std::string& strWord, const DictationStyle& style, bool bKeyLine)
{
    // The gap fills three places in the markup, and a new-word blank gets one extra space before
    // onFocus.
    const char* pszGap = bKeyLine ? "\t\t\t\t\t\t   " : "\t\t\t\t\t\t  ";
    return str::Format("<input id=\"Answer%d\" type=\"Text\" style=\"width:%dpx; height:20px; font-size:15px; "
                       "color:blue; %sborder-width:1px; background-color:%s; text-align:center; "
                       "vertical-align:middle; %sborder-bottom-color:blue; border-left-style:none; "
                       "border-top-style:none; border-right-style:none;\" %sonFocus=\"external.OnHtmlFocus(id)\" "
                       "onClick=\"external.OnHtmlClick(id)\"/>%s<span id=\"Image%d\"></span>"
                       "<span id=\"RightAnswer%d\" class=\"RightAnswer\"></span>",
                       k, kPixelsPerLetter * static_cast<int>(strWord.size()), pszGap,
                       HtmlEscape(style.strBlankColor).c_str(), pszGap, pszGap, bKeyLine ? "" : " ", k, k);
}

std::string LineHtml(const LyricLine& line, const std::string& strEnglishHtml, const std::string& strChinese,
                     bool bKeyLine)
{
    const char* pszGap = bKeyLine ? "\t\t\t\t   " : "\t\t\t\t  ";
    const std::string strSpeech =
        "<IMG height=16 hspace=4 src=\"Speech.gif\" width=16 align=absMiddle title=\"听原音\" border=0 />";
    std::string strHtml = "<table class=\"Normal\">";
    // The index button's id carries the line's start, and its caption shows the line number.
    strHtml += str::Format("<tr>%s<td class=\"td_Index\"><input type=\"button\" id=\"SkipToIndex:%d\" value=\"%d\" "
                           "title=\"听原音\" class=\"btnIndex\" onClick=\"external.OnHtmlClick(id)\"/></td>%s"
                           "<td class=\"td_English\" id=\"English%d\">",
                           pszGap, line.nStart, line.nNumber, pszGap, line.nNumber);
    strHtml += strEnglishHtml;
    strHtml += str::Format("<A href=\"app:Click_SpeechIndex:%d\">", line.nStart) + strSpeech + "</A></td>";
    // Rows alternate between classes tr0 and tr1 by the parity of the line number.
    strHtml += str::Format("%s</tr>%s<tr class=\"tr%d\">%s<td class=\"td_Index\"></td>%s<td class=\"td_Chinese\" "
                           "id=\"Chinese%d\" onClick=\"external.OnHtmlClick(id)\">",
                           pszGap, pszGap, line.nNumber % 2, pszGap, pszGap, line.nNumber);
    strHtml += HtmlEscape(strChinese);
    strHtml += str::Format("</td>%s</tr></table>", pszGap);
    return strHtml;
}

}  // namespace

std::vector<std::string> SplitDictationTokens(std::string_view text)
{
    std::vector<std::string> tokens;
    std::string strRun;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t nLen = std::max<std::size_t>(1, str::CharLength(text, i));
        if (nLen == 1 && IsTokenLetter(text[i])) {
            strRun += text[i];
        } else {
            if (!strRun.empty())
                tokens.push_back(std::move(strRun));
            // Clearing after the move gives the next run a defined empty start.
            strRun.clear();
            tokens.emplace_back(text.substr(i, nLen));
        }
        i += nLen;
    }
    if (!strRun.empty())
        tokens.push_back(std::move(strRun));
    return tokens;
}

std::string CleanDictationText(std::string strText)
{
    str::Trim(strText);
    // Trimming comes before the replace, so a "<br>" at either end still leaves a space.
    str::Replace(strText, "<br>", " ");
    return strText;
}

std::string BuildKeyLineHtml(const LyricLine& line, const DictationStyle& style, DictationAnswers& answers)
{
    std::string strEnglish;
    for (const std::string& strToken : SplitDictationTokens(CleanDictationText(line.strEnglish))) {
        if (IsEnglishWord(strToken)) {
            // The next number is the map's size, which assumes it holds 0 up to size-1; after two
            // blanks, k is 2.
            const int k = static_cast<int>(answers.size());
            strEnglish += BlankHtml(k, strToken, style, true);
            answers[k] = strToken;
        } else {
            strEnglish += HtmlEscape(strToken);
        }
    }
    return LineHtml(line, strEnglish, style.bShowChinese ? CleanDictationText(line.strChinese) : "", true);
}

std::string MarkNewWordBlanks(const std::string& strText, int nFirst, const DictationStyle& style,
                              const DictationWordTest& isNewWord, std::vector<std::string>& words)
{
    std::string strHtml;
    for (const std::string& strToken : SplitDictationTokens(strText)) {
        if (IsEnglishWord(strToken) && isNewWord(strToken)) {
            strHtml += BlankHtml(nFirst + static_cast<int>(words.size()), strToken, style, false);
            words.push_back(strToken);
        } else {
            strHtml += HtmlEscape(strToken);
        }
    }
    // Leading and trailing white-space tokens of the line are dropped.
    return str::Trim(strHtml);
}

std::string BuildNewWordLineHtml(const LyricLine& line, const DictationStyle& style, const DictationWordTest& isNewWord,
                                 DictationAnswers& answers)
{
    std::vector<std::string> words;
    // Numbers start after every blank so far. The map is filled only once the line proves to have
    // a blank, so a line without new words adds nothing.
    const int nFirst = static_cast<int>(answers.size());
    const std::string strEnglish =
        MarkNewWordBlanks(CleanDictationText(line.strEnglish), nFirst, style, isNewWord, words);
    if (words.empty())
        return "";
    for (std::size_t i = 0; i < words.size(); ++i)
        answers[nFirst + static_cast<int>(i)] = words[i];
    return LineHtml(line, strEnglish, style.bShowChinese ? CleanDictationText(line.strChinese) : "", false);
}

std::string BuildDictationTest(const LyricLineMap& lines, const DictationStyle& style,
                               const DictationWordTest& isNewWord, DictationAnswers& answers)
{
    answers.clear();
    std::string strRows;
    for (const auto& [nStart, line] : lines) {
        // A nonzero nData marks a key line, where every English word is blanked.
        const std::string strLine = line.nData ? BuildKeyLineHtml(line, style, answers)
                                               : BuildNewWordLineHtml(line, style, isNewWord, answers);
        if (!strLine.empty())
            strRows += str::Format("<tr><td id=\"SubTitle%d\" class=\"SubTitle\">", line.nNumber) + strLine +
                       "</td></tr>";
    }
    // With no rows at all the result is an empty string, not an empty table.
    if (strRows.empty())
        return "";
    return "<table class=\"ExamineTable\" border=0 cellpadding=0 cellspacing=0>" + strRows + "</table>";
}

DictationGrade GradeDictationAnswer(std::string_view typed, std::string_view right)
{
    // Surrounding spaces are ignored and case does not matter, so " Apple " against "apple" is
    // Right.
    const std::string strTyped = str::Trimmed(typed);
    if (strTyped.empty())
        return DictationGrade::Empty;
    return str::EqualsNoCase(strTyped, right) ? DictationGrade::Right : DictationGrade::Wrong;
}

int PreviousDictationBlank(int nCurrent, int nBlanks)
{
    // At the first blank, or with no blanks, the position stays put; past the end it moves to the
    // last blank, so 7 of 5 gives 4.
    if (nCurrent <= 0 || nBlanks <= 0)
        return nCurrent;
    return std::min(nCurrent, nBlanks) - 1;
}

int NextDictationBlank(int nCurrent, int nBlanks, bool& bCheck)
{
    // bCheck is reset on each call. At the last blank (4 of 5) the position stays and bCheck is
    // set; beyond the end it stays with bCheck false.
    bCheck = false;
    if (nCurrent >= nBlanks)
        return nCurrent;
    if (nCurrent + 1 >= nBlanks) {
        bCheck = true;
        return nCurrent;
    }
    return nCurrent + 1;
}
