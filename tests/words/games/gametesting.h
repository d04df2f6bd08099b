#pragma once

// What the game and dictation tests share: word lists of any length, with awkward
// words among them.

#include "common/lessons/wordinfo.h"

#include <string>

// nCount words numbered from nFirst: "word1" .. with their meanings "词1" ..
inline WordInfoMap MakeNumberedWords(int nCount, int nFirst = 1)
{
    WordInfoMap words;
    for (int i = 0; i < nCount; ++i) {
        WordInfo info;
        info.strWord = "word" + std::to_string(i + 1);
        info.strExplain = "n. 词" + std::to_string(i + 1);
        words.emplace(nFirst + i, info);
    }
    return words;
}

inline WordInfo MakeGameWord(const std::string& strWord, const std::string& strExplain)
{
    WordInfo info;
    info.strWord = strWord;
    info.strExplain = strExplain;
    return info;
}
