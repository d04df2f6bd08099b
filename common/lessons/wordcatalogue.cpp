/*
 * Reads the word book catalogue: a "List" of "Type" elements, each holding "Book" elements whose T
 * and N are unscrambled. ParseWordCatalogue reads from text and LoadWordCatalogue from a file.
 * Both go through ReadCatalogue, which takes its keys from CatalogueKey.
 */
#include "common/lessons/wordcatalogue.h"

#include "common/text/scrambler.h"
#include "common/xml/xmldoc.h"

#include <cstdint>
#include <map>

std::uint16_t CatalogueKey(int n)
{
    // The table is built anew on every call, and a number not in it gives key 0.
    std::map<int, std::uint16_t> keys;
    BuildCatalogueKeyTable(keys);
    const auto key = keys.find(n);
    return key == keys.end() ? 0 : key->second;
}

namespace {

WordCatalogue ReadCatalogue(CXmlDoc& doc)
{
    WordCatalogue catalogue;
    // Without a List element the catalogue is empty.
    if (!doc.FindElement("List"))
        return catalogue;
    doc.EnterElement();
    // Every Type name uses entry 0 of the table, while the books of the n-th Type use entry n. The
    // books of the second Type are unscrambled with CatalogueKey(2).
    const std::uint16_t nameKey = CatalogueKey(0);
    int ordinal = 0;
    while (doc.FindElement("Type")) {
        const std::uint16_t bookKey = CatalogueKey(++ordinal);
        WordCatalogueType type;
        type.strName = UnscrambleText(doc.GetAttribute("Name"), nameKey);
        doc.EnterElement();
        while (doc.FindElement("Book"))
            type.books.push_back({UnscrambleText(doc.GetAttribute("T"), bookKey),
                                  UnscrambleText(doc.GetAttribute("N"), bookKey)});
        // Leaving puts the cursor back at the Type level, so the next search continues among the
        // Types.
        doc.LeaveElement();
        catalogue.push_back(std::move(type));
    }
    return catalogue;
}

} // namespace

WordCatalogue ParseWordCatalogue(std::string_view strText)
{
    CXmlDoc doc(strText);
    return ReadCatalogue(doc);
}

WordCatalogue LoadWordCatalogue(std::string_view strPath)
{
    // The parse verdict is not consulted: what could be indexed is listed.
    CXmlDoc doc;
    doc.Load(strPath);
    return ReadCatalogue(doc);
}
