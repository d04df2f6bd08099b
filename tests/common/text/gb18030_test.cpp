#include "common/text/texthelpers.h"
#include "common/xml/xmldoc.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Utf16Le(const std::string& utf8)
{
    std::string out;
    EXPECT_TRUE(ConvertEncoding(utf8, "UTF-8", "UTF-16LE", out));
    return "\xFF\xFE" + out;
}

std::string Repeat(const std::string& text, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

} // namespace

// A document in another language loads with its names and values whole and saves
// back byte for byte; also when characters outside GBK outgrow the file's bytes.
TEST(Gb18030Text, ForeignXmlSavesBackUnchanged)
{
    // Element "ä" with a Korean and emoji value, text with a rare ideograph and the euro sign.
    const std::string utf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
                             "<\xC3\xA4 a=\"\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4 \xF0\x9F\x98\x80\">"
                             "<b>\xF0\xA0\x80\x80 \xE2\x82\xAC 5</b></\xC3\xA4>\r\n";
    struct Row {
        const char* name;
        std::string bytes;
    };
    const std::vector<Row> rows = {
        {"UTF-8", utf8},
        {"UTF-16LE", Utf16Le(utf8)},
        // Long runs of two-byte UTF-8 that become four bytes each.
        {"UTF-8 growing", "<r v=\"" + Repeat("\xC3\xA4\xC3\xB6", 40000) + "\">" + Repeat("x\xC3\xA4", 30000) + "</r>"},
        {"UTF-16LE growing", Utf16Le("<r>" + Repeat("\xED\x95\x9C" "a", 50000) + "</r>")},
    };
    TempFolder dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(WriteFileAtomic(dir.Gbk("in.xml"), row.bytes));
        CXmlDoc doc;
        ASSERT_TRUE(doc.Load(dir.Gbk("in.xml")));
        EXPECT_EQ(doc.GetResult().find("conversion_loss"), std::string::npos);
        ASSERT_TRUE(doc.Save(dir.Gbk("out.xml")));
        std::string saved;
        ASSERT_TRUE(ReadWholeFile(dir.Gbk("out.xml"), saved));
        EXPECT_TRUE(saved == row.bytes) << "saved " << saved.size() << " bytes of " << row.bytes.size();
    }
    // The names and values in memory are GB18030, as literals are.
    ASSERT_TRUE(WriteFileAtomic(dir.Gbk("in.xml"), utf8));
    CXmlDoc doc;
    ASSERT_TRUE(doc.Load(dir.Gbk("in.xml")));
    ASSERT_TRUE(doc.FindElement("ä"));
    EXPECT_EQ(doc.GetAttribute("a"), "한국어 😀");
}

TEST(Gb18030Text, CharacterCountingKeepsSequencesWhole)
{
    const std::string text = "\x81\x30\x8A\x31" "b\xC4\xE3";  // a-umlaut, b, a GBK character
    struct Row {
        int n;
        std::string head;
    };
    for (const Row& row : std::vector<Row>{{1, "\x81\x30\x8A\x31"}, {2, "\x81\x30\x8A\x31" "b"}, {3, text}}) {
        SCOPED_TRACE(row.n);
        EXPECT_EQ(MbcsLeft(text, row.n), row.head);
        std::string head, rest;
        MbcsSplit(text, row.n, head, rest);
        EXPECT_EQ(head + "|" + rest, row.head + "|" + text.substr(row.head.size()));
    }
    EXPECT_EQ(SeparateLetters(text), "\x81\x30\x8A\x31,b,\xC4\xE3,");
}
