#pragma once

// The state of the typing game without a window: the words that fall down the field,
// the ones far enough down to be typed, the text typed so far and the two counts. A
// move tick moves every falling word one step down and misses the ones that reach the
// bottom; an add tick puts the next word in at the top; a typed character catches the
// first visible word that equals the typed text.

#include "common/lessons/wordinfo.h"

#include <map>
#include <random>
#include <string>
#include <vector>

struct FallingWordPos {
    int x = 0;
    int y = 0;
};

class CTypeWordField {
public:
    static constexpr int kFallDivisions = 15;
    static constexpr int kAddFactor = 5;

    // Takes new words (numbered from 1) unless they are the same words under the same
    // numbers; new words empty the field and the first of them is added at once.
    // TRUE when the words changed.
    bool SetWords(const WordInfoMap& words, int nClientWidth, std::mt19937& engine);
    // Both counts back to 0; the falling words stay.
    void ResetCounts();

    // One move tick on a field nClientHeight pixels high; the number of words missed.
    int Move(int nClientHeight);
    // One add tick on a field nClientWidth pixels wide: the next word that is not
    // falling already comes in at the top. FALSE when none was added.
    bool AddWord(int nClientWidth, std::mt19937& engine);

    struct TypeResult {
        bool bCaught = false;
        std::string strWord;  // the caught word
    };
    // One typed character (a GBK byte).
    TypeResult Type(char ch);

    // Pixels a word falls per move.
    static int StepFor(int nClientHeight) { return (nClientHeight - 2) / (4 * kFallDivisions); }
    // Move and add intervals in ms for a speed factor (1 very fast .. 5 very slow).
    static int MoveInterval(int nSpeedFactor) { return nSpeedFactor * 200; }
    static int AddInterval(int nSpeedFactor) { return kAddFactor * nSpeedFactor * 500; }

    const WordInfoMap& Words() const { return m_words; }
    const std::map<int, FallingWordPos>& Falling() const { return m_falling; }
    const std::map<int, std::string>& Visible() const { return m_visible; }
    const std::string& Typed() const { return m_strTyped; }
    int NextWord() const { return m_nNextWord; }
    int RightCount() const { return m_nRightCount; }
    int ErrorCount() const { return m_nErrorCount; }

private:
    void PutAtTop(int nWord, int nClientWidth, std::mt19937& engine);

    int m_nNextWord = 1;
    WordInfoMap m_words;
    std::map<int, FallingWordPos> m_falling;
    std::map<int, std::string> m_visible;
    std::string m_strTyped;
    int m_nRightCount = 0;
    int m_nErrorCount = 0;
};

// TRUE when text starts with prefix, ASCII letter case ignored.
bool StartsWithNoCase(const std::string& strText, const std::string& strPrefix);
