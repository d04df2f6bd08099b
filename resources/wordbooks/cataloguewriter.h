#pragma once

// Writes the catalogue of the installed word books (see common/lessons/wordcatalogue.h) with
// the catalogue keys, so that the program's reader lists exactly these books.

#include "common/lessons/wordcatalogue.h"

#include <string>
#include <string_view>

std::string SerializeWordCatalogue(const WordCatalogue& catalogue);
[[nodiscard]] bool SaveWordCatalogue(const WordCatalogue& catalogue, std::string_view strPath);
