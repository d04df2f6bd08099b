/*
 * Tests how word-book catalogues are read and written. Type names are scrambled with key 0, and
 * the books of the k-th type with key k. The 15th type and every later one use key 0. A catalogue
 * saved by the writer reads back with the same types, books, groups and order. A missing or
 * malformed catalogue gives an empty list, not an error.
 */
#include "common/lessons/wordcatalogue.h"
#include "resources/wordbooks/cataloguewriter.h"

#include "common/text/scrambler.h"
#include "common/text/scramblekeys.h"
#include "platform/fileio.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

namespace {

// Group and name of one book are scrambled with the same key, since the reader unscrambles both
// attributes with the key of the type the book sits in.
std::string Book(const std::string& group, const std::string& name, std::uint16_t key)
{
    return "<Book T=\"" + ScrambleText(group, key) + "\" N=\"" + ScrambleText(name, key) + "\"/>";
}

} // namespace

// A catalogue written by hand with the key table: type names with key 0, the books
// of the k-th type with key k.
TEST(WordBookDataCatalogue, ReaderUnscramblesWithTheKeyOfEachType)
{
    // Both books of the first type use kCatalogueKeys[1] and the second type's book uses
    // kCatalogueKeys[2], so a reader that picked keys by book position would misread "雅思".
    const std::string text = "<List><Type Name=\"" + ScrambleText("Basic", kCatalogueKeys[0]) + "\">" +
                             Book("", "入门词汇", kCatalogueKeys[1]) + Book("四级", "核心词", kCatalogueKeys[1]) +
                             "</Type><Type Name=\"" + ScrambleText("考试", kCatalogueKeys[0]) + "\">" +
                             Book("", "雅思", kCatalogueKeys[2]) + "</Type></List>";
    const WordCatalogue catalogue = ParseWordCatalogue(text);
    ASSERT_EQ(catalogue.size(), 2u);
    EXPECT_EQ(catalogue[0].strName, "Basic");
    ASSERT_EQ(catalogue[0].books.size(), 2u);
    // An empty group gives a key of the bare name, while "四级"/"核心词" gives "四级-核心词".
    EXPECT_EQ(catalogue[0].books[0].BookKey(), "入门词汇");
    EXPECT_EQ(catalogue[0].books[1].strGroup, "四级");
    EXPECT_EQ(catalogue[0].books[1].BookKey(), "四级-核心词");
    EXPECT_EQ(catalogue[1].strName, "考试");
    ASSERT_EQ(catalogue[1].books.size(), 1u);
    EXPECT_EQ(catalogue[1].books[0].strName, "雅思");
}

// CatalogueKey(k) equals kCatalogueKeys[k] up to k = 14 and is 0 from 15 on, so the 15th and 16th
// types below are written with key 0.
TEST(WordBookDataCatalogue, TypesFromTheFifteenthOnAreReadWithKeyZero)
{
    EXPECT_EQ(CatalogueKey(0), kCatalogueKeys[0]);
    EXPECT_EQ(CatalogueKey(14), kCatalogueKeys[14]);
    EXPECT_EQ(CatalogueKey(15), 0);
    std::string text = "<List>";
    // Type k holds one book "B<k>", scrambled with the key that CatalogueKey(k) should return;
    // each name checked in order confirms the switch to key 0 at k = 15.
    for (int k = 1; k <= 16; ++k)
        text += "<Type Name=\"" + ScrambleText("T" + std::to_string(k), kCatalogueKeys[0]) + "\">" +
                Book("", "B" + std::to_string(k), k < 15 ? kCatalogueKeys[k] : 0) + "</Type>";
    const WordCatalogue catalogue = ParseWordCatalogue(text + "</List>");
    ASSERT_EQ(catalogue.size(), 16u);
    for (int k = 1; k <= 16; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(catalogue[k - 1].books.size(), 1u);
        EXPECT_EQ(catalogue[k - 1].books[0].strName, "B" + std::to_string(k));
    }
}

// Sixteen types run past the key table, each with repeated, non-adjacent groups and a name
// containing '-', so a round trip must keep book order and must not regroup books or split names
// on the hyphen.
TEST(WordBookDataCatalogue, WriterAndReaderAgreeOnGroupsOrderAndManyTypes)
{
    WordCatalogue written;
    for (int k = 1; k <= 16; ++k)
        written.push_back({"类型" + std::to_string(k),
                           {{"", "甲"}, {"组", "乙"}, {"", "丙"}, {"组", "丁"}, {"另一组", "戊-己"}}});
    TempFolder folder;
    // The file is saved through the program's writer and read back from disk, not just parsed from
    // a string.
    const std::string path = folder.Gbk("WordList.xml");
    ASSERT_TRUE(SaveWordCatalogue(written, path));
    const WordCatalogue read = LoadWordCatalogue(path);
    ASSERT_EQ(read.size(), written.size());
    for (std::size_t t = 0; t < read.size(); ++t) {
        SCOPED_TRACE(t);
        EXPECT_EQ(read[t].strName, written[t].strName);
        ASSERT_EQ(read[t].books.size(), written[t].books.size());
        for (std::size_t b = 0; b < read[t].books.size(); ++b) {
            EXPECT_EQ(read[t].books[b].strGroup, written[t].books[b].strGroup);
            EXPECT_EQ(read[t].books[b].strName, written[t].books[b].strName);
        }
    }
}

TEST(WordBookDataCatalogue, MissingOrBrokenCatalogueListsNoTypes)
{
    TempFolder folder;
    // The file was never written, so this covers the missing-file case.
    EXPECT_TRUE(LoadWordCatalogue(folder.Gbk("WordList.xml")).empty());
    // Empty text, non-XML, a root other than List, and an unclosed List each give no types.
    for (const char* text : {"", "not xml at all", "<Other><Type Name=\"AB\"/></Other>", "<List>"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(ParseWordCatalogue(text).empty());
    }
}
