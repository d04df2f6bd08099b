#pragma once

// Pieces of the word panel that the learning pages write into their HTML.

#include <string>

class CWordMainPage;

// The word picture control, placed in the panel's picture cell.
inline constexpr const char* kGlyphoraObject =
    "<object id=\"Glyphora\" class=\"Glyphora\" classid=\"CLSID:{48EC4424-9404-4E96-97C1-D4D6BE64140E}\"></object>";

// The picture control reads the program's name from the settings; a panel writes it
// ([Glyphora] "AppName") before the control is made.
void WriteGlyphoraAppName(const CWordMainPage* pPage);

// The word as HTML, its roots coloured as the main dictionary names them; escaped.
std::string WordHtml(CWordMainPage* pPage, const std::string& strWord);

// A learning step's closing line: bold white text on the skin's button colour.
std::string ShowCompletion(const std::string& strText);
