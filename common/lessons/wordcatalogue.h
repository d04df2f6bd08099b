#pragma once

// The catalogue of the installed word books, "Word/WordList.xml": a root "List" with
// one "Type" per book type (attribute "Name") and, inside each, one "Book" per book
// (attributes "T", the book's group or empty, and "N", its name). Every value is
// scrambled: a type's name with catalogue key 0, the books of the k-th type (from 1)
// with key k; the table has no key from the fifteenth type on, so those books are
// read with the key value 0.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct WordCatalogueBook {
    std::string strGroup;  // GBK; empty for a book listed directly under its type
    std::string strName;   // GBK

    // The book key: "group-name" for a book with a group, else the name.
    std::string BookKey() const { return strGroup.empty() ? strName : strGroup + "-" + strName; }
};

struct WordCatalogueType {
    std::string strName;  // GBK; also the type's folder under "Word"
    std::vector<WordCatalogueBook> books;
};

using WordCatalogue = std::vector<WordCatalogueType>;

// Catalogue key number n of the key table: 0 for type names, the type's ordinal for
// its books; the value 0 for a number the table lacks.
std::uint16_t CatalogueKey(int n);

// Types and books in file order; a text without a root "List" gives no types.
WordCatalogue ParseWordCatalogue(std::string_view strText);
// A missing or unreadable file gives no types, so that only the own books are listed.
WordCatalogue LoadWordCatalogue(std::string_view strPath);
