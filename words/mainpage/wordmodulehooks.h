#pragma once

// The dialogs of the word module that the main page and the review page open but that
// live in other folders: the word book chooser, the recitation window and the
// re-examination. Each folder registers its dialog in wordsubpages.cpp; until then the
// learner is told that the function is not installed.

#include "common/lessons/knewwordrecord.h"
#include "common/lessons/wordinfo.h"

#include <functional>
#include <map>
#include <string>

class CWordMainPage;

// What the book chooser hands back after OK.
struct ChosenWordBook {
    std::string strType;
    std::string strBook;
    std::string strLesson;
    int nPart = 0;
    int nDayLearnCount = 20;
    WordInfoMap words;  // numbered from 1; empty changes nothing
};

// Lower-cased word -> the stage value at which its review result is recorded.
using ReExamStageMap = std::map<std::string, int>;

struct WordModuleHooks {
    // Runs the chooser modally over the page; IDOK or IDCANCEL.
    std::function<int(CWordMainPage& page, ChosenWordBook& chosen)> chooseWordBook;
    // Runs the recitation window in word mode on the words (numbered from 1).
    std::function<void(CWordMainPage& page, const WordInfoMap& words)> reciteWords;
    // Runs the re-examination modally; pStages null for a test outside the schedule.
    // TRUE when at least one answer was given.
    std::function<BOOL(CWordMainPage& page, const WordBriefMap& words, const ReExamStageMap* pStages)> reExamine;
    // Runs the known-words dialog with every record modally.
    std::function<void(CWordMainPage& page)> showAllRecords;
    // Runs the relearn dialog modally on the words (numbered from 1).
    std::function<void(CWordMainPage& page, const WordInfoMap& words)> relearnWords;
    // The record and word-list dialogs of the learning status page, each modal: the
    // learning records of the lesson and the known words of the lesson.
    std::function<void(CWordMainPage& page)> showWordDetailRecord;
    std::function<void(CWordMainPage& page, const WordInfoMap& words)> showKnewWords;
};
