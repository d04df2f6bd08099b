/*
 * The typing-game rules without a window. m_falling holds each word on the field with its
 * position; Move moves each falling word, drops those that reach the bottom as misses, and
 * rebuilds m_visible from the words it moved. Type looks only at m_visible, so a word added since
 * the last move cannot be caught yet. A caught word leaves both maps; AddWord brings in words in
 * number order, skipping those already falling.
 */
#include "words/games/typeword/typewordfield.h"

#include "platform/strutil.h"

#include <algorithm>

bool StartsWithNoCase(const std::string& strText, const std::string& strPrefix)
{
    // An empty prefix matches any text.
    return strText.size() >= strPrefix.size() && str::EqualsNoCase(strText.substr(0, strPrefix.size()), strPrefix);
}

bool CTypeWordField::SetWords(const WordInfoMap& words, int nClientWidth, std::mt19937& engine)
{
    // Compares numbers and words only, meanings not; two empty maps count as the same, so nothing
    // changes then.
    const bool bSame = std::equal(words.begin(), words.end(), m_words.begin(), m_words.end(),
                                  [](const auto& a, const auto& b) {
                                      return a.first == b.first && a.second.strWord == b.second.strWord;
                                  });
    if (bSame)
        return false;
    m_falling.clear();
    m_visible.clear();
    m_strTyped.clear();
    m_words = words;
    // Numbering starts over and the first word comes in at once.
    m_nNextWord = 1;
    AddWord(nClientWidth, engine);
    return true;
}

void CTypeWordField::ResetCounts()
{
    m_nRightCount = 0;
    m_nErrorCount = 0;
}

int CTypeWordField::Move(int nClientHeight)
{
    m_visible.clear();
    const int nStep = StepFor(nClientHeight);
    const int nBottom = nClientHeight;
    int nMissed = 0;
    // The loop runs over a copy because it erases from and changes m_falling.
    const std::map<int, FallingWordPos> falling = m_falling;
    for (const auto& [nWord, pos] : falling) {
        // e.g. a 526 px field has an 8 px step and a bottom test of 525: a word at y = 517 is
        // missed, one at y = 516 moves to 524.
        if (pos.y + nStep >= nBottom - 1) {
            ++m_nErrorCount;
            ++nMissed;
            m_falling.erase(nWord);
        } else if (pos.y >= 1) {
            const auto it = m_words.find(nWord);
            // The moved word becomes typeable under its text, or under empty text if its number
            // has no entry in m_words.
            m_visible[nWord] = it == m_words.end() ? std::string() : it->second.strWord;
            m_falling[nWord].y += nStep;
        }
    }
    return nMissed;
}

void CTypeWordField::PutAtTop(int nWord, int nClientWidth, std::mt19937& engine)
{
    // A random column of a random number of columns, kept off the left edge.
    const int r = std::uniform_int_distribution<int>(1, 10)(engine);
    const int s = std::uniform_int_distribution<int>(0, r - 1)(engine);
    // e.g. r = 4 on an 800 px field gives x = 620, 420, 220 or 20 for s = 0..3; every x is at
    // least 20.
    m_falling[nWord] = {(r - s - 1) * nClientWidth / r + 20, 1};
}

bool CTypeWordField::AddWord(int nClientWidth, std::mt19937& engine)
{
    const int nCount = static_cast<int>(m_words.size());
    if (nCount == 0)
        return false;
    // A next number outside 1..count starts from 1 again, e.g. 6 with 5 words.
    int nFirst = m_nNextWord > nCount || m_nNextWord < 1 ? 1 : m_nNextWord;
    // A word still on its way down is not put back at the top: the next one that is
    // not falling comes instead, and none when all of them fall.
    for (int i = 0; i < nCount; ++i) {
        // Wraps around, e.g. 5 words starting at 4: 4, 5, 1, 2, 3.
        const int nWord = (nFirst - 1 + i) % nCount + 1;
        if (m_falling.count(nWord))
            continue;
        PutAtTop(nWord, nClientWidth, engine);
        // May become count + 1, which the next call wraps to 1.
        m_nNextWord = nWord + 1;
        return true;
    }
    return false;
}

CTypeWordField::TypeResult CTypeWordField::Type(char ch)
{
    TypeResult result;
    m_strTyped += ch;
    bool bCandidate = false;
    for (const auto& [nWord, strWord] : m_visible) {
        // The first visible word, in number order, equal to the typed text is caught, and the
        // typed text starts over.
        if (str::EqualsNoCase(strWord, m_strTyped)) {
            ++m_nRightCount;
            result.bCaught = true;
            result.strWord = strWord;
            m_strTyped.clear();
            m_falling.erase(nWord);
            m_visible.erase(nWord);
            return result;
        }
        bCandidate = bCandidate || StartsWithNoCase(strWord, m_strTyped);
    }
    // No visible word starts with the typed text, so all of it is dropped, the new character too;
    // e.g. "ca" then "x" with only "cat" visible leaves nothing typed.
    if (!bCandidate)
        m_strTyped.clear();
    return result;
}
