#pragma once

// The record that carries one word through the program: filled by the dictionary,
// read from word lessons, shown and tested by the learning pages, kept by the record
// stores. A plain value: copies are independent and field by field.

#include "platform/types.h"

#include <map>
#include <string>

struct WordInfo {
    BYTE byFlag = 1;            // 1 after construction and after Clear
    int nNumber = 0;            // compared with the first five texts when word maps are compared
    int nRecordNumber = 0;      // the dictionary record's 0-based position in its file
    std::string strWord;        // all texts are GBK
    std::string strPhonetic;    // the dictionary's ASCII phonetic code
    std::string strThird;       // carried along, shown nowhere
    std::string strExplain;     // senses separated by '#'
    std::string strExamples;    // "English|Chinese#" items; "~" and "^" mark bold text
    std::string strRoots;
    std::string strForms;
    std::string strSynonyms;    // '#'-separated
    std::string strAntonyms;    // '#'-separated
    std::string strEnglishExplain;  // '#'-separated
    int nLevel = 0;             // from 1 on shown as a level picture
    int nLessonNumber = 0;      // the word's number "I" in a word lesson
    int nPhraseFlag = 0;

    void Clear() { *this = WordInfo{}; }
};

// Word records keyed by a running number from 1 in reading order.
using WordInfoMap = std::map<int, WordInfo>;
