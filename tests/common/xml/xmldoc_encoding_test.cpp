/*
 * Tests how CXmlDoc and the free encoding helpers choose, detect and convert character encodings.
 * Encoding names are mapped to code pages, declarations in XML and HTML headers are found, and
 * UTF-8 is recognised byte by byte. Fixture files and generated files are loaded and checked three
 * ways: the BOM flags, the text held in memory, and the diagnostic log from GetResult. Saving must
 * then write back the bytes the file had. Generated files live in a TempFolder and are read back
 * raw through ReadWholeFile.
 */
#include "common/xml/xmldoc.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the path of a file in the xml folder under the fixture directory given at build time by
// the KORV_FIXTURES_DIR macro.
std::string Fixture(const char* name)
{
    return std::string(KORV_FIXTURES_DIR) + "/xml/" + name;
}

// Returns the raw bytes of a whole file. A failed read is a non-fatal failure naming the path, and
// the test then goes on with whatever the string holds.
std::string Bytes(const std::string& path)
{
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(path, bytes)) << path;
    return bytes;
}

// The lesson text of the Unicode fixtures as it stands in memory (GBK).
const std::string kLessonGbk = "<Info V=\"1\"/>\r\n<Lesson T=\"中文课\">\r\n<I E=\"hello\" C=\"你好\"/>\r\n</Lesson>\r\n";

// Each row pairs an encoding name with the code page GetEncodingCodePage must give, where -1 means
// unknown. Letter case mostly does not matter. The three cp1256 rows show that one trailing blank
// is accepted but two are not.
TEST(XmlDocEncoding, CodePagesOfEncodingNames)
{
    struct Row { const char* name; int nCodePage; };
    const Row rows[] = {
        {"", 0},
        {"UTF-8", 65001}, {"utf-8", 65001}, {"Utf8", 65001},
        {"GBK", 936}, {"gb2312", 936}, {"windows-936", 936},
        {"gb18030", 54936}, {"big5", 950}, {"ISO-8859-1", 28591}, {"latin1", 28591},
        {"shifft_jis", 932}, {"shifft_jis-ms", 932}, {"shift_jis", 932},
        {"cp1256 ", 1256}, {"cp1256", 1256}, {"cp1256  ", -1},
        {"utf-16", 1200}, {"UTF-16BE", 1201}, {"us-ascii", 20127},
        {"extended_unix_code_packed_format_for_japanese", 20932},
        {"_iso-2022-jp$sio", 50222},
        // "UTF-32" in capitals is the class's own value; in lower case it is a table name.
        {"UTF-32", 65005}, {"UTF-32LE", 65005}, {"utf-32", 12000}, {"Utf-32", 12000},
        {"x-unknown", -1}, {"utf-9", -1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(GetEncodingCodePage(r.name), r.nCodePage);
    }
    // Overlong names are rejected: 99 letters, and a known name padded with 97 blanks to 100
    // characters.
    EXPECT_EQ(GetEncodingCodePage(std::string(99, 'a')), -1);
    EXPECT_EQ(GetEncodingCodePage("gbk" + std::string(97, ' ')), -1);

    // In these rows EncodingsDiffer is false when either name is unknown or both are equal. An
    // empty name behaves like GBK: against GB2312 it does not differ, against UTF-8 it does.
    struct DiffRow { const char* a; const char* b; bool bDiffer; };
    const DiffRow diffs[] = {
        {"", "gbk", false}, {"GB2312", "", false}, {"UTF-8", "", true}, {"utf-8", "utf8", false},
        {"x-unknown", "UTF-8", false}, {"", "", false}, {"big5", "gbk", true},
    };
    for (const DiffRow& r : diffs) {
        SCOPED_TRACE(std::string(r.a) + " / " + r.b);
        EXPECT_EQ(EncodingsDiffer(r.a, r.b), r.bDiffer);
    }
}

// GetDeclaredEncoding takes the encoding of an XML declaration in any letter case, but only when
// the declaration opens the text; one leading blank hides it. For HTML it takes the charset of a
// meta element with http-equiv inside head. Blanks around the = of charset are allowed. It gives
// an empty string when the meta comes after head ends, has no http-equiv, or follows a stray <.
TEST(XmlDocEncoding, DeclaredEncodingAndUtf8Test)
{
    struct Row { const char* text; const char* encoding; };
    const Row rows[] = {
        {"<?xml version=\"1.0\" encoding=\"GB2312\"?><A/>", "GB2312"},
        {"<?XML ENCODING='utf-8'?><A/>", "utf-8"},
        {"<?xml version=\"1.0\"?><A/>", ""},
        {" <?xml version=\"1.0\" encoding=\"gbk\"?><A/>", ""},
        {"<A encoding=\"gbk\"/>", ""},
        {"<!-- x --><HTML><HEAD><META HTTP-EQUIV=\"content-type\" CONTENT=\"text/html; charset=big5\"></HEAD>", "big5"},
        {"<html><head><meta http-equiv=\"Content-Type\" content=\"text/html;charset = utf-8\">", "utf-8"},
        {"<html><head></head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gbk\">", ""},
        {"<html><head><meta name=\"x\" content=\"charset=gbk\"><body>", ""},
        {"<html><head>< <meta http-equiv=\"Content-Type\" content=\"charset=gbk\">", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(GetDeclaredEncoding(r.text), r.encoding);
    }

    // IsUtf8Text reports the number of multi-byte sequences through its last argument. The count
    // is compared only for passing rows, as only they give one to check.
    struct Utf8Row { std::string bytes; bool bPass; int nSequences; };
    const Utf8Row utf8[] = {
        {"plain ascii", true, 0},
        {"\xe4\xbd\xa0\xe5\xa5\xbd", true, 2},
        {"\xc3\xa9\xf0\x9f\x98\x80", true, 2},
        {"\xc4\xe3\xba\xc3", false, 0},           // GBK text
        {"\xe4\xbd", false, 0},                   // ends inside a sequence
        {"\xf8\x80\x80\x80\x80", false, 0},
        {std::string("\xc3\xa9\0\xff", 4), true, 1},  // the test stops at a zero byte
    };
    for (const Utf8Row& r : utf8) {
        SCOPED_TRACE(r.bytes);
        int nSequences = -1;
        EXPECT_EQ(IsUtf8Text(r.bytes.data(), r.bytes.size(), &nSequences), r.bPass);
        if (r.bPass) {
            EXPECT_EQ(nSequences, r.nSequences);
        }
    }
}

// Each row names a fixture, the BOM flag Load must set, the expected text when it is given
// literally, and the full log. The log lists the steps in order: bom, endian_swap for big-endian
// input, the read with its encoding and length, converted_to with the length of the result, and
// structural notes. Every Unicode form of the lesson fixture converts to the same 72 bytes.
TEST(XmlDocEncoding, FixturesLoadAndSaveBackByteForByte)
{
    struct Row { const char* file; int nFlags; const char* text; const char* result; };
    const Row rows[] = {
        {"utf8_bom.xml", CXmlDoc::kBomUtf8, nullptr,
         "<bom/><read encoding=\"UTF-8\" length=\"77\"/><converted_to encoding=\"\" length=\"72\"/><root_has_sibling/>"},
        {"utf16le_bom.xml", CXmlDoc::kBomUtf16Le, nullptr,
         "<bom/><read encoding=\"UTF-16LE\" length=\"67\"/><converted_to encoding=\"\" length=\"72\"/><root_has_sibling/>"},
        {"utf16be_bom.xml", CXmlDoc::kBomUtf16Be, nullptr,
         "<bom/><endian_swap/><read encoding=\"UTF-16BE\" length=\"67\"/><converted_to encoding=\"\" length=\"72\"/>"
         "<root_has_sibling/>"},
        {"utf8_plain.xml", 0, nullptr,
         "<read encoding=\"UTF-8\" length=\"77\"/><converted_to encoding=\"\" length=\"72\"/><root_has_sibling/>"},
        {"gbk_declared.xml", 0, "<?xml version=\"1.0\" encoding=\"GB2312\"?>\r\n<Root C=\"你好\"/>\r\n",
         "<read encoding=\"GB2312\" length=\"59\"/>"},
        {"utf8_declared.xml", 0, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<Root C=\"你好\"/>\r\n",
         "<read encoding=\"utf-8\" length=\"60\"/><converted_to encoding=\"\" length=\"58\"/>"},
        {"cp1252_declared.xml", 0, "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n<R v=\"caf\xa8\xa6\"/>\r\n",
         "<read encoding=\"windows-1252\" length=\"62\"/><converted_to encoding=\"\" length=\"63\"/>"},
        {"ascii_leading_blank.xml", 0, "\r\n<R a=\"x\"/>\r\n",
         "<read encoding=\"UTF-8\" length=\"14\"/><utf8_detection/>"},
        {"utf8_leading_blank.xml", 0, " <R a=\"你好\"/>\r\n",
         "<read encoding=\"UTF-8\" length=\"18\"/><utf8_detection/><converted_to encoding=\"\" length=\"16\"/>"},
        // The meta element of HTML has no end tag.
        {"html_meta.htm", 0, nullptr,
         "<read encoding=\"gb2312\" length=\"130\"/><unended_start_tag tagname=\"meta\" offset=\"12\" offset2=\"100\"/>"},
    };
    // One temporary folder holds every saved copy. Each row writes to its own file name.
    TempFolder temp;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.file);
        CXmlDoc doc;
        doc.Load(Fixture(r.file));
        EXPECT_EQ(doc.GetResult(), r.result);
        EXPECT_EQ(doc.GetDocFlags(), r.nFlags);
        // GBK files are taken byte for byte; the others hold the lesson text.
        std::string strExpected = r.text ? r.text : r.nFlags || std::string(r.file) == "utf8_plain.xml"
                                                        ? kLessonGbk
                                                        : Bytes(Fixture(r.file));
        // The conditional nests as text ? text : (BOM flag or utf8_plain ? kLessonGbk : file
        // bytes). The html_meta row therefore has no flags and no text and must be held exactly as
        // its file bytes.
        EXPECT_EQ(doc.GetDoc(), strExpected);
        std::string strOut = temp.Gbk(r.file);
        ASSERT_TRUE(doc.Save(strOut));
        // Saving converts back to the encoding taken from the flags or the declaration, so the
        // written file must equal the fixture byte for byte, BOM included.
        EXPECT_EQ(Bytes(strOut), Bytes(Fixture(r.file)));
    }
}

// A document built in memory saves as UTF-8 without a BOM. The log shows the 15 bytes of text
// growing to 17, because the two characters take two bytes each in memory and three each in UTF-8.
// Then each BOM flag set with SetDocFlags must give its exact byte layout, and loading that file
// must give the same text and the same flag back.
TEST(XmlDocEncoding, SavingWritesTheEncodingTheFlagsAndDeclarationName)
{
    TempFolder temp;
    CXmlDoc doc;
    doc.AddElement("R");
    doc.SetAttribute("C", "你好");
    ASSERT_TRUE(doc.Save(temp.Gbk("new.xml")));
    EXPECT_EQ(Bytes(temp.Gbk("new.xml")), "<R C=\"\xe4\xbd\xa0\xe5\xa5\xbd\"/>\r\n");
    EXPECT_EQ(doc.GetResult(), "<converted_from encoding=\"\" length=\"15\"/><write encoding=\"UTF-8\" length=\"17\"/>");

    struct Row { int nFlags; std::string bytes; };
    // The UTF-16 rows hold zero bytes, so their length is given as 28: a 2-byte BOM plus 13
    // two-byte code units.
    const Row rows[] = {
        {CXmlDoc::kBomUtf8, "\xef\xbb\xbf<R C=\"\xe4\xbd\xa0\xe5\xa5\xbd\"/>\r\n"},
        {CXmlDoc::kBomUtf16Le, std::string("\xff\xfe<\0R\0 \0C\0=\0\"\0\x60\x4f\x7d\x59\"\0/\0>\0\r\0\n\0", 28)},
        {CXmlDoc::kBomUtf16Be, std::string("\xfe\xff\0<\0R\0 \0C\0=\0\"\x4f\x60\x59\x7d\0\"\0/\0>\0\r\0\n", 28)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.nFlags);
        doc.SetDocFlags(r.nFlags);
        ASSERT_TRUE(doc.SaveChecked(temp.Gbk("bom.xml")));
        EXPECT_EQ(Bytes(temp.Gbk("bom.xml")), r.bytes);
        CXmlDoc back;
        back.Load(temp.Gbk("bom.xml"));
        // Compared with the text of doc itself, so a round trip through each BOM form must lose
        // nothing.
        EXPECT_EQ(back.GetDoc(), doc.GetDoc());
        EXPECT_EQ(back.GetDocFlags(), r.nFlags);
    }

    // A declared code page is written in it; a character it lacks is a recorded loss.
    CXmlDoc latin("<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><R v=\"caf\xa8\xa6 中\"/>");
    ASSERT_TRUE(latin.Save(temp.Gbk("latin.xml")));
    // The character the code page lacks is written as a question mark, and the log shows 60 bytes
    // converted and 58 written.
    EXPECT_EQ(Bytes(temp.Gbk("latin.xml")), "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><R v=\"caf\xe9 ?\"/>");
    EXPECT_EQ(latin.GetResult(), "<converted_from encoding=\"\" length=\"60\"/><conversion_loss/>"
                                 "<write encoding=\"iso-8859-1\" length=\"58\"/>");

    // An empty document writes an empty file.
    CXmlDoc empty;
    ASSERT_TRUE(empty.Save(temp.Gbk("empty.xml")));
    EXPECT_EQ(Bytes(temp.Gbk("empty.xml")), "");
    // With no text there is no converted_from step, only a write of length 0.
    EXPECT_EQ(empty.GetResult(), "<write encoding=\"UTF-8\" length=\"0\"/>");
}

// UTF-32 files of other programs, with their BOM: the text is read whole, a character
// outside the Basic Multilingual Plane included, and saving writes the file as it was,
// so that it loads back to the same text.
TEST(XmlDocEncoding, Utf32FilesWithBomSaveBackAsTheyWere)
{
    const std::u32string text = U"<?xml version=\"1.0\" encoding=\"UTF-32\"?>\r\n<R C=\"你好 😀\">x</R>\r\n";
    // The narrow literal is the expected in-memory form of the same text given in code points
    // above.
    const std::string strGbk = "<?xml version=\"1.0\" encoding=\"UTF-32\"?>\r\n<R C=\"你好 😀\">x</R>\r\n";
    struct Row { const char* name; bool bBigEndian; int nFlags; const char* result; };
    const Row rows[] = {
        {"le.xml", false, CXmlDoc::kBomUtf32Le,
         "<bom/><read encoding=\"UTF-32LE\" length=\"60\"/><converted_to encoding=\"\" length=\"65\"/>"},
        {"be.xml", true, CXmlDoc::kBomUtf32Be,
         "<bom/><endian_swap/><read encoding=\"UTF-32BE\" length=\"60\"/><converted_to encoding=\"\" length=\"65\"/>"},
    };
    TempFolder temp;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string bytes;
        // Each code point, BOM first, is split into four bytes: low byte first for little-endian,
        // high byte first for big-endian. For example, the BOM becomes FF FE 00 00 or 00 00 FE FF.
        for (char32_t c : U"\uFEFF" + text)
            for (int i = 0; i < 4; ++i)
                bytes += static_cast<char>(c >> (8 * (r.bBigEndian ? 3 - i : i)));
        ASSERT_TRUE(WriteFileAtomic(temp.Gbk(r.name), bytes));
        CXmlDoc doc;
        EXPECT_TRUE(doc.Load(temp.Gbk(r.name)));
        EXPECT_EQ(doc.GetDoc(), strGbk);
        EXPECT_EQ(doc.GetDocFlags(), r.nFlags);
        EXPECT_EQ(doc.GetResult(), r.result);
        // Saving over the same file must reproduce the generated bytes exactly, byte order and BOM
        // included.
        ASSERT_TRUE(doc.Save(temp.Gbk(r.name)));
        EXPECT_EQ(Bytes(temp.Gbk(r.name)), bytes);
        CXmlDoc back;
        EXPECT_TRUE(back.Load(temp.Gbk(r.name)));
        EXPECT_EQ(back.GetDoc(), strGbk);
    }
}

// The expected text for both files comes from the platform converter. The UTF-16 copy is built
// from that converted text with a little-endian BOM, so both files must load to the same bytes and
// log no conversion loss.
TEST(XmlDocEncoding, LargeUnicodeFilesConvertAcrossChunks)
{
    // Long runs of Chinese, an emoji (no GBK form, held as four bytes) and ASCII,
    // longer than the chunks the converter works in.
    std::string strUtf8 = "<R a=\"";
    // 60000 six-byte pairs make 360000 bytes. The extra run is added seven times, at i = 0, 9999,
    // 19998 and so on up to 59994.
    for (int i = 0; i < 60000; ++i) {
        strUtf8 += "\xe4\xb8\xad\xe6\x96\x87";
        if (i % 9999 == 0)
            strUtf8 += "\xf0\x9f\x98\x80 ascii run of some length ";
    }
    strUtf8 += "\"/>";
    const std::string strGbk = Utf8ToGbk(strUtf8);
    std::u16string wide = GbkToUtf16(strGbk);
    std::string strUtf16 = "\xff\xfe" + std::string(reinterpret_cast<const char*>(wide.data()), wide.size() * 2);

    TempFolder temp;
    for (const std::string& bytes : {strUtf8, strUtf16}) {
        ASSERT_TRUE(WriteFileAtomic(temp.Gbk("big.xml"), bytes));
        CXmlDoc doc;
        EXPECT_TRUE(doc.Load(temp.Gbk("big.xml")));
        EXPECT_EQ(doc.GetDoc(), strGbk);
        EXPECT_EQ(doc.GetResult().find("<conversion_loss/>"), std::string::npos);
    }
}

TEST(XmlDocEncoding, FaultyFilesAreRecorded)
{
    TempFolder temp;
    // The document starts with text so that a failed Load can be seen to clear it.
    CXmlDoc doc("<Old/>");

    // A missing file leaves an empty document and the system's error.
    EXPECT_FALSE(doc.Load(temp.Gbk("missing.xml")));
    EXPECT_EQ(doc.GetDoc(), "");
    EXPECT_FALSE(doc.FindElement());
    // The log carries the message and the number of the system error.
    EXPECT_EQ(doc.GetResult(), "<file_error msg=\"No such file or directory\" n=\"2\"/>");

    // An empty file reads, but holds no element.
    EXPECT_FALSE(doc.Load(Fixture("empty.xml")));
    EXPECT_EQ(doc.GetResult(), "<read encoding=\"\" length=\"0\"/>");

    // Zero bytes are dropped and counted.
    EXPECT_TRUE(doc.Load(Fixture("nulls.xml")));
    EXPECT_EQ(doc.GetDoc(), "<R></R>\r\n");
    EXPECT_EQ(doc.GetResult(), "<nulls_removed count=\"2\"/><read encoding=\"UTF-8\" length=\"9\"/>"
              "<converted_to encoding=\"\" length=\"9\"/>");

    // GBK without declaration is taken for UTF-8: its characters are lost and the loss recorded.
    EXPECT_TRUE(doc.Load(Fixture("gbk_undeclared.xml")));
    EXPECT_EQ(doc.GetResult(), "<read encoding=\"UTF-8\" length=\"15\"/><converted_to encoding=\"\" length=\"14\"/>"
                               "<conversion_loss/>");
    EXPECT_EQ(doc.GetDoc(), "<R C=\"???\"/>\r\n");

    // Each row writes raw bytes and checks only the loaded text. Each bad UTF-8 byte and each cut
    // sequence becomes one question mark. An odd trailing byte of UTF-16 is dropped, a zero code
    // unit is removed, and a file holding only a BOM loads empty.
    struct Row { const char* name; std::string bytes; const char* text; };
    const Row rows[] = {
        {"invalid UTF-8 declared", "<?xml encoding=\"UTF-8\"?><R a=\"\xff\xfe\xe4\xbd\"/>", "<?xml encoding=\"UTF-8\"?><R a=\"???\"/>"},
        {"UTF-16 odd byte count", std::string("\xff\xfe<\0R\0/\0>\0\x41", 11), "<R/>"},
        {"UTF-16 zero units", std::string("\xff\xfe<\0\0\0R\0/\0>\0", 12), "<R/>"},
        {"truncated UTF-8", "<R a=\"\xe4\xbd", "<R a=\"?"},
        {"BOM only", "\xef\xbb\xbf", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        std::string path = temp.Gbk("bad.xml");
        ASSERT_TRUE(WriteFileAtomic(path, r.bytes));
        doc.Load(path);
        EXPECT_EQ(doc.GetDoc(), r.text);
    }

    // A save that cannot be written fails with the system's error and leaves no file.
    EXPECT_FALSE(doc.Save(temp.Gbk("no/such/folder.xml")));
    // rfind from position 0 checks only that the log starts with a file_error entry, whatever
    // message the system gives.
    EXPECT_EQ(doc.GetResult().rfind("<file_error msg=", 0), 0u) << doc.GetResult();
}

} // namespace

namespace {

TEST(XmlDocEncoding, Utf8ReadInPiecesGivesTheWholeTextsConversion)
{
    // The file is read and converted a piece at a time, characters learnt once are
    // taken from memory afterwards: neither may change a byte. Each text is loaded
    // twice and put at every offset around the end of the first 64 KB piece, so that
    // its characters are cut there in every way.
    struct Row {
        const char* name;
        std::string utf8;
        std::string gbk;  // empty: as the platform converts the UTF-8
        // Whether a conversion_loss entry must appear in the log.
        bool bLoss;
    };
    const Row rows[] = {
        {"Chinese", "\xe8\xaf\x8d\xe6\xb1\x87\xe5\xad\xa6\xe4\xb9\xa0", "", false},
        {"two-byte and euro", "\xc3\xa9\xe2\x82\xac\xc2\xb7", "", false},
        {"outside GBK", "\xed\x95\x9c\xf0\x9f\x98\x80\xe4\xb8\xad", "", false},
        {"invalid between known", "\xe4\xb8\xad\xff\xe6\x96\x87\xe4\xb8", "\xd6\xd0?\xce\xc4?", true},
    };
    TempFolder temp;
    const std::string path = temp.Gbk("pieces.xml");
    for (const Row& row : rows) {
        const std::string gbk = row.gbk.empty() ? Utf8ToGbk(row.utf8) : row.gbk;
        // nPad is the offset where the first copy starts. The head is the 6 bytes of the opening
        // plus nPad - 6 letters, so 65528 starts the text eight bytes before 65536, and 65536
        // starts it exactly there.
        for (std::size_t nPad : {65528u, 65533u, 65534u, 65535u, 65536u}) {
            SCOPED_TRACE(std::string(row.name) + " at " + std::to_string(nPad));
            const std::string head = "<R a=\"" + std::string(nPad - 6, 'x');
            ASSERT_TRUE(WriteFileAtomic(path, head + row.utf8 + row.utf8 + "\"/>"));
            // The second load of the same file must give the same text and log as the first.
            for (int nTime = 0; nTime < 2; ++nTime) {
                CXmlDoc doc;
                EXPECT_TRUE(doc.Load(path));
                EXPECT_EQ(doc.GetDoc(), head + gbk + gbk + "\"/>");
                EXPECT_EQ(doc.GetResult().find("<conversion_loss/>") != std::string::npos, row.bLoss);
            }
        }
    }
}

} // namespace
