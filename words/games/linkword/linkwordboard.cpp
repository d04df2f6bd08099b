/*
 * Keeps the link-word board. Deal lays each word as a word card and a meaning card in random free
 * cells and records the pair both ways, and ClickCell turns clicks into selections, links and
 * counts. A right link erases both cards and both pair entries, so Cells and Pairs hold the same
 * cells. The free functions cut a step's words into groups that fit the grid.
 */
#include "words/games/linkword/linkwordboard.h"

#include "common/text/texthelpers.h"

#include <algorithm>

int CLinkWordBoard::ProbeFreeCell(int nStart, int nCells) const
{
    // Linear probing: with 2 cells and cell 0 taken, a start of 0 steps to 1. Deal probes once per
    // card into as many cells as cards, so a free cell exists at each probe.
    int nCell = nStart;
    while (m_cells.count(nCell)) {
        if (++nCell >= nCells)
            nCell = 0;
    }
    return nCell;
}

void CLinkWordBoard::Deal(const WordInfoMap& words, std::mt19937& engine)
{
    m_nRightCount = 0;
    m_nErrorCount = 0;
    m_nSelCell = -1;
    m_cells.clear();
    m_pairs.clear();
    // A group never holds more than the grid; more words would have no free cell.
    const int nWords = std::min(static_cast<int>(words.size()), kLinkWordGroupSize);
    const int nCells = 2 * nWords;
    if (nCells == 0)
        return;
    // The start of each probe lies below the last cell, so the last cell is taken only
    // by probing past the others.
    std::uniform_int_distribution<int> start(0, nCells - 2);
    int nDealt = 0;
    for (const auto& [key, info] : words) {
        // Stops after nWords words, so a larger map has only its first kLinkWordGroupSize words
        // dealt.
        if (nDealt++ == nWords)
            break;
        const int a = ProbeFreeCell(start(engine), nCells);
        m_cells[a] = "0|" + info.strWord;
        const int b = ProbeFreeCell(start(engine), nCells);
        m_cells[b] = "1|" + info.strExplain;
        // Both directions let ClickCell find the partner from whichever card is clicked second.
        m_pairs[a] = b;
        m_pairs[b] = a;
    }
}

std::string CLinkWordBoard::CardAt(int nCell) const
{
    const auto it = m_cells.find(nCell);
    return it == m_cells.end() ? std::string() : it->second;
}

std::string CLinkWordBoard::WordAt(int nCell) const
{
    const std::string strCard = CardAt(nCell);
    return GetSubString("|", strCard, 0) == "0" ? strCard.substr(2) : std::string();
}

CLinkWordBoard::Click CLinkWordBoard::ClickCell(int nCell)
{
    if (nCell == m_nSelCell) {
        m_nSelCell = -1;
        return Click::Deselected;
    }
    if (m_nSelCell == -1) {
        m_nSelCell = nCell;
        return Click::Selected;
    }
    const auto itPartner = m_pairs.find(nCell);
    // Only cells holding a card have a pair. So a click on an empty cell while a card is selected
    // lands here and changes nothing.
    if (itPartner == m_pairs.end())
        return Click::Ignored;
    // Two words or two meanings: the newer card is the one the learner means.
    if (GetSubString("|", CardAt(m_nSelCell), 0) == GetSubString("|", CardAt(nCell), 0)) {
        m_nSelCell = nCell;
        return Click::Selected;
    }
    if (itPartner->second == m_nSelCell) {
        ++m_nRightCount;
        m_cells.erase(nCell);
        m_cells.erase(m_nSelCell);
        m_pairs.erase(nCell);
        m_pairs.erase(m_nSelCell);
        m_nSelCell = -1;
        return Click::Right;
    }
    ++m_nErrorCount;
    m_nSelCell = -1;
    return Click::Wrong;
}

int LinkWordGroupCount(int nWords)
{
    // Rounds up: 18 words make 1 group, 19 make 2.
    return nWords <= 0 ? 0 : (nWords + kLinkWordGroupSize - 1) / kLinkWordGroupSize;
}

WordInfoMap LinkWordGroup(const WordInfoMap& stepWords, int nGroup)
{
    WordInfoMap group;
    const int nWords = static_cast<int>(stepWords.size());
    const int nBase = nGroup * kLinkWordGroupSize;
    if (nGroup < 0 || nBase >= nWords)
        return group;
    // Step words are keyed from 1. Of 40 words, group 2 has nBase 36 and nCount 4, so keys 37 to
    // 40 become 0 to 3. A missing key leaves a gap in the numbering.
    const int nCount = std::min(nWords, nBase + kLinkWordGroupSize) - nBase;
    for (int i = 0; i < nCount; ++i) {
        const auto it = stepWords.find(nBase + i + 1);
        if (it != stepWords.end())
            group.emplace(i, it->second);
    }
    return group;
}
