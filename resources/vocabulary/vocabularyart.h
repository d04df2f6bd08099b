#pragma once

// The small pictures of the dictionary pages and the new-word book buttons, drawn
// in code so that no binary art is kept in the sources.

#include <QImage>

#include <string>
#include <vector>

enum class VocabularyIcon {
    Search,      // 162: the dictionary window's search button
    AddWord,     // 2080: add a word
    ImportWords, // 221: import and export
    ExportMp3,   // 245: spoken export
    ClearBook,   // 2079: clear the book
};

QImage DrawVocabularyIcon(VocabularyIcon icon);

// The pictures the pages name: "Speech.gif", "AddNewWord.jpg", "RemoveNewWord.jpg"
// and "WordLevel1.gif" to "WordLevel5.gif", each as PNG bytes (the browser decodes
// a picture by its content, not by its name).
struct PagePicture {
    std::string strName;
    QImage image;
};
std::vector<PagePicture> DrawPagePictures();
