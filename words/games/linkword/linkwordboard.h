#pragma once

// The state of the link-word game without a window: the cards of one group dealt into
// a 6 x 6 grid, the selected card, the pairs still to link and the two counts. Each
// word lies as two cards, "0|" + the word and "1|" + its meaning; a right link takes
// both away. Cards lie in the cells 0 .. 2 x words - 1, in random order.

#include "common/lessons/wordinfo.h"

#include <map>
#include <random>
#include <string>

inline constexpr int kLinkWordColumns = 6;
inline constexpr int kLinkWordCells = 36;
// The most words of one group: two cards each fill the grid.
inline constexpr int kLinkWordGroupSize = kLinkWordCells / 2;

class CLinkWordBoard {
public:
    // What a click did.
    enum class Click {
        Selected,    // the clicked cell is now the selected one (also an empty cell)
        Deselected,  // the selected card was clicked again
        Ignored,     // an empty cell while a card is selected
        Right,       // a word and its meaning: both cards are gone
        Wrong,       // a word and another meaning, or an empty cell and a card
    };

    // Deals the words (numbered from 0; the meaning is the card text as given) with
    // random cells drawn from the engine. The counts become 0, the selection -1. No
    // words: the grid is emptied and nothing else happens.
    void Deal(const WordInfoMap& words, std::mt19937& engine);
    // A click on cell nCell (0..35; anything else is an empty cell).
    Click ClickCell(int nCell);
    void ClearSelection() { m_nSelCell = -1; }

    // "0|word" or "1|meaning"; empty for an empty cell.
    std::string CardAt(int nCell) const;
    // The word when the cell holds a word card, else empty.
    std::string WordAt(int nCell) const;
    const std::map<int, std::string>& Cells() const { return m_cells; }
    const std::map<int, int>& Pairs() const { return m_pairs; }
    int SelectedCell() const { return m_nSelCell; }
    int RightCount() const { return m_nRightCount; }
    int ErrorCount() const { return m_nErrorCount; }

private:
    // A free cell at or after nStart, wrapping at nCells.
    int ProbeFreeCell(int nStart, int nCells) const;

    std::map<int, std::string> m_cells;
    std::map<int, int> m_pairs;  // both directions
    int m_nSelCell = -1;
    int m_nRightCount = 0;
    int m_nErrorCount = 0;
};

// The number of groups of a step of nWords: one per 18 words begun.
int LinkWordGroupCount(int nWords);
// The words of group nGroup (from 0) of the step's words (numbered from 1), numbered
// from 0; empty when the group does not exist.
WordInfoMap LinkWordGroup(const WordInfoMap& stepWords, int nGroup);
