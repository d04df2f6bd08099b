#pragma once

// The spoken lesson catalogue "Spoken/SpokenList.xml" and the choice of the lesson
// the spoken page opens on. In spite of its extension the catalogue is a GBK text
// file, one scrambled line per folder heading or book; unscrambled, a line holds
// "kind|caption|command" (kind 0 a folder, anything else a book under the nearest
// folder above it; the command is what a click on the book sends to the page).

#include <string>
#include <string_view>
#include <vector>

struct SpokenCatalogueEntry {
    bool bFolder = false;
    int nFolder = -1;  // folders are numbered from 0 in file order
    int nItem = -1;    // books from 0 within their folder; -1 for a folder
    std::string strCaption;  // GBK
    std::string strKey;      // GBK; empty for a folder
};

// Every line of the file, to its end, whether its lines end in CR LF or LF alone;
// blank lines are skipped. A line with fewer than three fields gives empty fields.
std::vector<SpokenCatalogueEntry> ParseSpokenCatalogue(std::string_view bytes);

// The lesson the spoken page restores, as section [SpokenDialog] keeps it.
struct SpokenSelection {
    std::string strDir;     // the folder under "Spoken"
    std::string strType;
    std::string strBook;
    std::string strLesson;  // the dialogue
};

SpokenSelection ReadSpokenSelection(const std::string& strIniPath);
void WriteSpokenSelection(const SpokenSelection& selection, const std::string& strIniPath);

// The catalogue folder in which the restored book is selected (by type, then book
// and folder names, first rule that matches).
int SpokenFolderOf(const SpokenSelection& selection);
// The command that opens the restored lesson: "Dialog:" for dialogue books, else
// "Sentence:", then Dir, Type, Book and Lesson joined by ':'.
std::string SpokenOpenCommand(const SpokenSelection& selection);

// 0 for a command of the dialogue player page ("Dialog:"), 1 for one of the sentence
// page ("Sentence:"), -1 for any other; letter case ignored.
int SpokenChildOfCommand(std::string_view strCommand);
