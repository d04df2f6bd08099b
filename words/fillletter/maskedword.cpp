/*
 * Hides random ASCII letters of a word and renders the word as HTML with blanks. It can render the
 * same word with the learner's characters placed in those blanks, and it checks whether those
 * characters complete the word. Build keeps the word and the hidden byte positions in a sorted
 * map. Compose walks the word in character steps, so the nth blank from the left always takes the
 * nth typed character, both on screen and in IsRightAnswer.
 */
#include "words/fillletter/maskedword.h"

#include "platform/strutil.h"
#include "uikit/html/htmltext.h"
#include "words/examine/examinesheet.h"
#include "words/steps/wordrandom.h"

#include <cmath>
#include <random>
#include <vector>

namespace {

bool IsAsciiLetter(char ch)
{
    return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z');
}

// A hidden letter never sits inside a GBK character: only single-byte characters count.
std::vector<int> LetterPositions(const std::string& strWord)
{
    std::vector<int> positions;
    // The loop steps by whole characters, so the second byte of a GBK character is never tested as
    // a letter.
    for (std::size_t i = 0; i < strWord.size(); i += str::CharLength(strWord, i))
        if (str::CharLength(strWord, i) == 1 && IsAsciiLetter(strWord[i]))
            positions.push_back(static_cast<int>(i));
    return positions;
}

// The typed characters, full-width letters as ASCII, one entry per character.
std::vector<std::string> TypedCharacters(const std::string& strTyped)
{
    // The input is trimmed and full-width letters are folded to ASCII before it is split. An
    // answer typed with a Chinese input method therefore counts as single-byte letters.
    const std::string typed = FoldFullWidth(str::Trimmed(strTyped));
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < typed.size(); i += str::CharLength(typed, i))
        chars.push_back(typed.substr(i, str::CharLength(typed, i)));
    return chars;
}

// The word with its hidden positions replaced and every other character escaped.
template <class Fill>
std::string Compose(const std::string& strWord, const std::map<int, std::string>& hidden, Fill fill)
{
    std::string html;
    int nRank = 0;
    // i rises through the word, so nRank numbers the blanks from left to right. This matches the
    // ascending key order of the map.
    for (std::size_t i = 0; i < strWord.size(); i += str::CharLength(strWord, i)) {
        const auto it = hidden.find(static_cast<int>(i));
        if (it != hidden.end())
            html += fill(nRank++, it->second);
        else
            html += HtmlEscape(strWord.substr(i, str::CharLength(strWord, i)));
    }
    return html;
}

}  // namespace

int CountHiddenLetters(const std::string& strWord, int nDifficulty)
{
    static const double kShares[] = {0.3, 0.5, 0.8};
    if (nDifficulty < 0 || nDifficulty > 2)
        return 0;
    // The share applies to the length in bytes, digits and hyphens included. For example, "apple"
    // at difficulty 1 gives ceil(2.5) = 3 blanks, and "ice-cream" at difficulty 2 gives ceil(7.2)
    // = 8, the cap of its 8 letters. The small subtraction stops a product that lands a hair above
    // a whole number from rounding up one more.
    const int nWanted = static_cast<int>(std::ceil(static_cast<double>(strWord.size()) * kShares[nDifficulty] - 1e-9));
    // The cap at the letter count keeps letters non-empty on every draw in Build, so
    // letters.size() - 1 never wraps.
    return std::min(nWanted, static_cast<int>(LetterPositions(strWord).size()));
}

std::string CMaskedWord::Build(const std::string& strWord, int nDifficulty)
{
    m_strWord = strWord;
    m_hidden.clear();
    std::vector<int> letters = LetterPositions(strWord);
    const int nHidden = CountHiddenLetters(strWord, nDifficulty);
    // Drawing among the letters not hidden yet always ends, unlike drawing any byte
    // again and again until it falls on one.
    for (int n = 0; n < nHidden; ++n) {
        std::uniform_int_distribution<std::size_t> pick(0, letters.size() - 1);
        const std::size_t nAt = pick(WordRandomEngine());
        // Each pick is erased from letters, so no position is hidden twice.
        m_hidden.emplace(letters[nAt], kLetterBlank);
        letters.erase(letters.begin() + static_cast<std::ptrdiff_t>(nAt));
    }
    return Compose(m_strWord, m_hidden, [](int, const std::string& blank) { return blank; });
}

std::string CMaskedWord::ShowTyped(const std::string& strTyped) const
{
    const std::vector<std::string> typed = TypedCharacters(strTyped);
    return Compose(m_strWord, m_hidden, [&typed](int nRank, std::string blank) {
        if (nRank < static_cast<int>(typed.size())) {
            const std::string& ch = typed[static_cast<std::size_t>(nRank)];
            // blank is a copy, so kLetterBlank stays unchanged. Only its &nbsp; is swapped for the
            // escaped typed character.
            str::Replace(blank, "&nbsp;", ch == " " ? std::string() : HtmlEscape(ch));
        }
        return blank;
    });
}

bool CMaskedWord::IsRightAnswer(const std::string& strTyped) const
{
    const std::vector<std::string> typed = TypedCharacters(strTyped);
    // Too few characters is wrong. Extra characters beyond the blanks are ignored, so "plx" passes
    // where "pl" does.
    if (typed.size() < m_hidden.size())
        return false;
    std::string candidate = m_strWord;
    int nRank = 0;
    for (const auto& [nPos, blank] : m_hidden) {
        const std::string& ch = typed[static_cast<std::size_t>(nRank++)];
        // A character still two bytes after folding can never fill a letter blank.
        if (ch.size() != 1)
            return false;
        candidate[static_cast<std::size_t>(nPos)] = ch[0];
    }
    // Only the hidden positions differ from the word, so this compares the typed letters with the
    // hidden ones. For "apple" hidden at 1 and 3, "PL" makes "aPpLe", which matches.
    return str::EqualsNoCase(candidate, m_strWord);
}
