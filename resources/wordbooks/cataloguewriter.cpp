/*
 * Writes a word catalogue as a List element that holds one Type element per type and one Book
 * element per book, with every name scrambled. Build fills the document. SerializeWordCatalogue
 * returns it as text, and SaveWordCatalogue writes it to a path.
 */
#include "resources/wordbooks/cataloguewriter.h"

#include "common/text/scrambler.h"
#include "common/xml/xmldoc.h"

namespace {

void Build(const WordCatalogue& catalogue, CXmlDoc& doc)
{
    doc.AddElement("List");
    doc.EnterElement();
    int ordinal = 0;
    for (const WordCatalogueType& type : catalogue) {
        // Type names are scrambled with key 0. The books of the n-th type, counting from 1, use
        // CatalogueKey(n), so moving a type changes its books' text.
        const std::uint16_t bookKey = CatalogueKey(++ordinal);
        doc.AddElement("Type");
        doc.SetAttribute("Name", ScrambleText(type.strName, CatalogueKey(0)));
        doc.EnterElement();
        for (const WordCatalogueBook& book : type.books) {
            doc.AddElement("Book");
            doc.SetAttribute("T", ScrambleText(book.strGroup, bookKey));
            doc.SetAttribute("N", ScrambleText(book.strName, bookKey));
        }
        doc.LeaveElement();
    }
    doc.LeaveElement();
}

} // namespace

std::string SerializeWordCatalogue(const WordCatalogue& catalogue)
{
    CXmlDoc doc;
    Build(catalogue, doc);
    return doc.GetDoc();
}

bool SaveWordCatalogue(const WordCatalogue& catalogue, std::string_view strPath)
{
    CXmlDoc doc;
    Build(catalogue, doc);
    return doc.Save(strPath);
}
