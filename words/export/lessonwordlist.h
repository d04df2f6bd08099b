#pragma once

// What the export and print pages do alike with their word lists: list the current
// lesson's words as the page's settings ask, keep those settings, and speak a row's word.

#include "common/lessons/wordinfo.h"

#include <string>

class CHtmlCtrl;
class CWordMainPage;

// The current words, without the known ones unless "IncludeKnewWord" of the page's
// settings section says so and shuffled when "RandomShow" does (both default to 1); the
// page's two boxes show those settings and its title the number of words listed.
WordInfoMap ListLessonWords(CWordMainPage& page, CHtmlCtrl& html, const char* pszSection);
// Stores one of those boxes under its key.
void WriteListOption(CHtmlCtrl& html, const char* pszSection, const char* pszKey, const char* pszBox);
// The word of a clicked row ("Click_Speech:<word>"), spoken in the male English voice.
void SpeakListWord(CWordMainPage* pPage, const std::string& strCommand);
