#pragma once

// Reading helpers shared by the lesson file classes. Lesson files have several
// top-level elements and no single root, so the parser's well-formedness verdict is
// never consulted here.

#include <string>
#include <string_view>
#include <vector>

class CXmlDoc;

namespace lessondoc {

// Reads the file into the document. False, with the document emptied, when the file
// cannot be read (a missing file included).
bool ReadDocument(std::string_view strPath, CXmlDoc& doc);

// Puts the cursor on the first top-level element of that name, as a search from the
// start of the document would; an empty name stands for the first top-level element.
// Searches move forward when they can and start over only when the element lies
// behind the cursor, so that a book whose lessons are read in file order is walked
// once.
bool FindTopLevel(CXmlDoc& doc, std::string_view strName);

// The N values of the top-level "Lesson" index, as stored (scrambled), in file order.
std::vector<std::string> ReadStoredLessonNames(CXmlDoc& doc);

} // namespace lessondoc
