/*
 * Tests CXmlDoc parsing, cursor navigation, attribute reading and editing. Tree walks the element
 * index with the forward-only cursor and prints names. ExpectIndexMatchesText checks every record
 * of an edited document against a fresh parse of its text, so each edit must leave the index as a
 * parse would build it. Record 0 stands for the whole document and 0 also means no link. Each
 * record holds a start offset, length, tag lengths, depth, flags, and parent, sibling and
 * first-child links.
 */
#include "common/xml/xmldoc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The element tree as the cursor sees it: names, children in parentheses.
std::string Tree(CXmlDoc& doc)
{
    std::string out;
    // The cursor never goes back; a parse puts it before the first element.
    doc.ParseDocument();
    // Reads the tag name from the text, from after the < to the first blank, slash or >. Names
    // holding quotes or GBK bytes are printed as they stand.
    auto name = [&](const CXmlDoc& x) {
        ElementRecord rec = x.GetRecord(x.GetCurrentPos());
        std::size_t q = rec.nStart + 1;
        while (q < x.GetDoc().size() && std::string(" \t\r\n/>").find(x.GetDoc()[q]) == std::string::npos)
            ++q;
        return x.GetDoc().substr(rec.nStart + 1, q - rec.nStart - 1);
    };
    // nDepth counts the levels entered, so the walk knows when leaving is no longer possible.
    // bFirst keeps the comma off the first name of each list.
    int nDepth = 0;
    bool bFirst = true;
    for (;;) {
        if (doc.FindElement()) {
            if (!bFirst)
                out += ',';
            out += name(doc);
            bFirst = false;
            // Only elements with a first child are entered, so an element without children prints
            // without parentheses.
            if (doc.GetRecord(doc.GetCurrentPos()).iFirstChild) {
                doc.EnterElement();
                out += '(';
                ++nDepth;
                bFirst = true;
            }
            continue;
        }
        // When no further element is found at this level, the walk leaves it. The cursor then
        // stays on the parent, so the next search continues after the parent.
        if (nDepth == 0)
            break;
        doc.LeaveElement();
        out += ')';
        --nDepth;
        bFirst = false;
    }
    return out;
}

// Every live record of an edited document must equal what a fresh parse of its text gives.
void ExpectIndexMatchesText(const CXmlDoc& edited)
{
    // Walks both indexes side by side in document order and compares offsets, lengths, tag
    // lengths, depth and the first-child flag. Record numbers may differ after edits, so records
    // are matched by their place in the walk, not by index.
    CXmlDoc fresh(edited.GetDoc());
    std::uint32_t a = edited.GetRecord(0).iFirstChild;
    std::uint32_t b = fresh.GetRecord(0).iFirstChild;
    // Record 0 must span the whole edited text.
    ASSERT_EQ(edited.GetRecord(0).nLength, edited.GetDoc().size());
    while (a && b) {
        ElementRecord ra = edited.GetRecord(a);
        ElementRecord rb = fresh.GetRecord(b);
        ASSERT_EQ(ra.nStart, rb.nStart);
        ASSERT_EQ(ra.nLength, rb.nLength) << "at offset " << ra.nStart;
        ASSERT_EQ(ra.nTagLengths, rb.nTagLengths) << "at offset " << ra.nStart;
        ASSERT_EQ(ra.Depth(), rb.Depth());
        ASSERT_EQ(ra.nFlags & ElementRecord::kFirstChild, rb.nFlags & ElementRecord::kFirstChild);
        // No record reached through the links may be marked released.
        ASSERT_EQ(ra.nFlags & ElementRecord::kReleased, 0u);
        // Document order: first child, else next sibling, else the next of an ancestor.
        auto next = [](const CXmlDoc& d, std::uint32_t i) {
            if (d.GetRecord(i).iFirstChild)
                return d.GetRecord(i).iFirstChild;
            // Climbs through parents until one has a next sibling. Reaching 0 ends the walk.
            while (i && !d.GetRecord(i).iNext)
                i = d.GetRecord(i).iParent;
            return i ? d.GetRecord(i).iNext : 0u;
        };
        // The last-child link of each first child.
        if (ra.nFlags & ElementRecord::kFirstChild) {
            // The iPrev of a first child holds the last sibling of its list, not 0.
            std::uint32_t last = a;
            while (edited.GetRecord(last).iNext)
                last = edited.GetRecord(last).iNext;
            ASSERT_EQ(ra.iPrev, last);
        }
        a = next(edited, a);
        b = next(fresh, b);
    }
    // Both walks must end together, so neither index has extra elements.
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(b, 0u);
}

// One parse case: bWellFormed is what SetDoc returns, tree is the Tree output, and result is the
// full log.
struct ParseCase {
    const char* name;
    std::string text;
    bool bWellFormed;
    const char* tree;
    const char* result;
};

// Cases show the recovery rules. An unended start tag is closed where its parent's end tag or the
// text begins; for <A><B></A>, B starts at 3 and offset2 is 7, where </A> begins. A lone end tag
// is logged and skipped. More than one top-level element makes the text not well formed, with
// root_has_sibling, but a lone end tag before one element does not. An unquoted value swallows the
// slash of />, so A stays open to the end at 12.
TEST(XmlDocParse, DocumentsGiveTreeVerdictAndDiagnostics)
{
    const ParseCase cases[] = {
        {"empty", "", false, "", ""},
        {"one empty element", "<A/>", true, "A", ""},
        {"lesson layout", "<Info V=\"1\"/>\r\n<Lesson>\r\n<I/>\r\n</Lesson>\r\n", false, "Info,Lesson(I)",
         "<root_has_sibling/>"},
        {"unended child", "<A><B></A>", false, "A(B)", "<unended_start_tag tagname=\"B\" offset=\"3\" offset2=\"7\"/>"},
        {"lone end tag inside", "<A><B><C/></B2></A>", false, "A(B,C)",
         "<lone_end_tag tagname=\"B2\" offset=\"10\"/>"
         "<unended_start_tag tagname=\"B\" offset=\"3\" offset2=\"16\"/>"},
        {"lone end tag first", "</X><A/>", true, "A", "<lone_end_tag tagname=\"X\" offset=\"0\"/>"},
        {"unended at end of text", "<A><B>", false, "A,B",
         "<unended_start_tag tagname=\"B\" offset=\"3\" offset2=\"6\"/>"
         "<unended_start_tag tagname=\"A\" offset=\"0\" offset2=\"6\"/><root_has_sibling/>"},
        {"no element", "just text", false, "", "<no_root_element/>"},
        {"quoted >", "<A x=\"a>b\" y='c>d'/>", true, "A", ""},
        {"unquoted value takes the slash", "<A x=1/><B/>", false, "A,B",
         "<unended_start_tag tagname=\"A\" offset=\"0\" offset2=\"12\"/><root_has_sibling/>"},
        {"slash after blank closes", "<A x='1' /><B/>", false, "A,B", "<root_has_sibling/>"},
        {"end tag name followed by / or [", "<A><B></B/><C></C[1]></A>", true, "A(B,C)", ""},
        {"names from words", "<W><3d/><24-hour/><.net a=\"1\"/></W>", true, "W(3d,24-hour,.net)", ""},
        {"comment, PI, CDATA, doctype", "<?xml version=\"1.0\"?><!DOCTYPE A [<!ELEMENT A ANY>]><A><!-- <B/> -->"
                                        "<![CDATA[<C/>]]></A>", true, "A", ""},
        {"GBK trail bytes \\ [ ]", "<A\x81\x5c x=\"\x81\x5b\x81\x5d\"><B/></A\x81\x5c>", true, "A\x81\x5c(B)", ""},
        // Faulty tags are recorded and passed over.
        {"stray <", "<A>x < y</A>", false, "A", "<first_tag_syntax offset=\"5\"/>"
                                               "<unended_start_tag tagname=\"A\" offset=\"0\" offset2=\"12\"/>"},
        {"bad !", "<A><!x></A>", true, "A", "<exclamation_tag_syntax offset=\"3\"/>"},
        {"bad comment", "<A><!-x></A>", true, "A", "<comment_tag_syntax offset=\"3\"/>"},
        {"bad cdata", "<A><![X[]]></A>", true, "A", "<cdata_section_syntax offset=\"3\"/>"},
        {"bad doctype subset", "<!DOCTYPE A [<!X>]><A/>", true, "A", "<doctype_tag_syntax offset=\"13\"/>"},
        {"truncated start tag", "<A><B x=\"1", false, "A",
         "<unterminated_tag_syntax type=\"start_tag\" offset=\"3\"/>"
         "<unended_start_tag tagname=\"A\" offset=\"0\" offset2=\"10\"/>"},
        {"truncated end tag", "<A></A", false, "A",
         "<unterminated_tag_syntax type=\"end_tag\" offset=\"3\"/>"
         "<unended_start_tag tagname=\"A\" offset=\"0\" offset2=\"6\"/>"},
        {"truncated comment", "<A/><!-- x", true, "A", "<unterminated_tag_syntax type=\"comment\" offset=\"4\"/>"},
        {"lone <", "<A/><", true, "A", "<unterminated_tag_syntax type=\"tag\" offset=\"4\"/>"},
        {"quotes inside names", "<A\"b x=\"1\"/>", true, "A\"b", ""},
        {"NUL bytes", std::string("<A>\0<B/>\0</A>", 13), true, "A(B)", ""},
    };
    // Every case also checks that the index matches a fresh parse of the same text.
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        CXmlDoc doc;
        EXPECT_EQ(doc.SetDoc(c.text), c.bWellFormed);
        EXPECT_EQ(doc.GetResult(), c.result);
        EXPECT_EQ(Tree(doc), c.tree);
        ExpectIndexMatchesText(doc);
    }
}

TEST(XmlDocParse, RecordsHoldOffsetsLengthsAndFlags)
{
    // Record 1 is the first element. For <A/> the start tag is the whole element, there is no end
    // tag, and a top-level element has depth 0.
    CXmlDoc doc("<A/>");
    ASSERT_EQ(doc.GetRecordCount(), 2u);
    ElementRecord a = doc.GetRecord(1);
    EXPECT_EQ(a.nStart, 0u);
    EXPECT_EQ(a.nLength, 4u);
    EXPECT_EQ(a.StartTagLength(), 4u);
    EXPECT_EQ(a.EndTagLength(), 0u);
    EXPECT_EQ(a.Depth(), 0u);
    EXPECT_TRUE(a.nFlags & ElementRecord::kFirstChild);

    // The start tag <A x='1'> is 9 bytes and </A> is 4. The inner element starts at 11, after the
    // CR LF, and <B></B> is 7 bytes long.
    doc.SetDoc("<A x='1'>\r\n<B></B>\r\n</A>");
    ElementRecord root = doc.GetRecord(0);
    EXPECT_EQ(root.nLength, doc.GetDoc().size());
    EXPECT_EQ(root.iFirstChild, 1u);
    ElementRecord outer = doc.GetRecord(1);
    EXPECT_EQ(outer.nLength, doc.GetDoc().size());
    EXPECT_EQ(outer.StartTagLength(), 9u);
    EXPECT_EQ(outer.EndTagLength(), 4u);
    ElementRecord inner = doc.GetRecord(2);
    EXPECT_EQ(inner.nStart, 11u);
    EXPECT_EQ(inner.nLength, 7u);
    EXPECT_EQ(inner.Depth(), 1u);
    EXPECT_EQ(inner.iParent, 1u);

    // The unended B ends with its own start tag, length 3. The record and record 0 both carry
    // unended flags.
    doc.SetDoc("<A><B></A>");
    EXPECT_TRUE(doc.GetRecord(0).nFlags & ElementRecord::kDocHasUnended);
    EXPECT_TRUE(doc.GetRecord(2).nFlags & ElementRecord::kUnended);
    EXPECT_EQ(doc.GetRecord(2).nLength, 3u);
}

TEST(XmlDocParse, LargeDocumentsUseSecondSegment)
{
    std::string text = "<L>";
    for (int i = 0; i < 70000; ++i)
        text += "<I n=\"" + std::to_string(i) + "\"/>";
    text += "</L>";
    CXmlDoc doc;
    ASSERT_TRUE(doc.SetDoc(text));
    EXPECT_EQ(doc.GetRecordCount(), 70002u);
    ASSERT_TRUE(doc.FindElement("L"));
    ASSERT_TRUE(doc.EnterElement());
    int nCount = 0;
    while (doc.FindElement("I"))
        ++nCount;
    EXPECT_EQ(nCount, 70000);
    EXPECT_GT(doc.GetCurrentPos(), 65535u);
    EXPECT_EQ(doc.GetAttribute("n"), "69999");
}

TEST(XmlDocParse, DeepNestingNeedsNoRecursion)
{
    const int n = 100000;
    std::string open;
    std::string close;
    for (int i = 0; i < n; ++i) {
        open += "<a>";
        close += "</a>";
    }
    CXmlDoc doc;
    EXPECT_TRUE(doc.SetDoc(open + close));
    // Depth is held in 16 bits and stops at its largest value.
    EXPECT_EQ(doc.GetRecord(n).Depth(), 0xFFFFu);
    // The outermost a is record 1 at depth 0, so record 100 has depth 99.
    EXPECT_EQ(doc.GetRecord(100).Depth(), 99u);

    // Without end tags every element is closed as unended and the tree becomes flat.
    EXPECT_FALSE(doc.SetDoc(open));
    int nTop = 0;
    while (doc.FindElement("a"))
        ++nTop;
    EXPECT_EQ(nTop, n);
    EXPECT_EQ(doc.GetRecord(n).Depth(), 0u);
    // Diagnostics stop once the text passes 999 characters.
    EXPECT_GT(doc.GetResult().size(), 999u);
    EXPECT_LT(doc.GetResult().size(), 1100u);
}

TEST(XmlDocParse, OverlongTagsArePassedOver)
{
    std::string big(5 * 1024 * 1024, 'x');
    CXmlDoc doc("<L><I a=\"" + big + "\"/><J/></L>");
    EXPECT_EQ(doc.GetResult(), "<first_tag_syntax offset=\"3\"/>");
    EXPECT_EQ(Tree(doc), "L(J)");
    // Under the limit a long value is read whole.
    std::string value(1024 * 1024, 'v');
    doc.SetDoc("<I a=\"" + value + "\"/>");
    ASSERT_TRUE(doc.FindElement("I"));
    EXPECT_EQ(doc.GetAttribute("a"), value);
}

// Without text every cursor call fails. FindElement searches only forward among siblings of the
// current level, so Info before Lesson is not found. A failed search leaves the cursor on the last
// match, as the following GetAttribute shows.
TEST(XmlDocNavigate, CursorMovesOneLevelAndOnlyForward)
{
    CXmlDoc doc;
    EXPECT_FALSE(doc.FindElement());
    EXPECT_FALSE(doc.EnterElement());
    EXPECT_FALSE(doc.LeaveElement());

    doc.SetDoc("<Info/>\r\n<Lesson>\r\n<I n=\"1\"/>\r\n<X/>\r\n<I n=\"2\"/>\r\n</Lesson>\r\n<Tail/>\r\n");
    ASSERT_TRUE(doc.FindElement("Lesson"));
    EXPECT_FALSE(doc.FindElement("Info"));
    EXPECT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindElement("I"));
    EXPECT_EQ(doc.GetAttribute("n"), "1");
    ASSERT_TRUE(doc.FindElement("I"));
    EXPECT_EQ(doc.GetAttribute("n"), "2");
    EXPECT_FALSE(doc.FindElement("I"));
    EXPECT_EQ(doc.GetAttribute("n"), "2");

    // Leave then enter returns to the remembered child; a search in between forgets it.
    std::uint32_t iChild = doc.GetCurrentPos();
    ASSERT_TRUE(doc.LeaveElement());
    EXPECT_FALSE(doc.LeaveElement());
    ASSERT_TRUE(doc.EnterElement());
    EXPECT_EQ(doc.GetCurrentPos(), iChild);
    doc.LeaveElement();
    ASSERT_TRUE(doc.FindElement("Tail"));
    ASSERT_TRUE(doc.EnterElement());
    // Tail has no children. Entering it succeeds with no current element (position 0), and nothing
    // is found inside.
    EXPECT_EQ(doc.GetCurrentPos(), 0u);
    EXPECT_FALSE(doc.FindElement());

    struct Row { const char* find; bool bFound; };
    // ParseDocument resets the cursor before each search. Names match exactly and
    // case-sensitively; a path with / or an index in brackets is accepted here, but a leading
    // slash, a blank, an = or a prefix is not.
    const Row rows[] = {{"Lesson", true}, {"Lesson/I", true}, {"Lesson[1]", true}, {"/Lesson", false},
                        {"Lesson x", false}, {"Lesson=", false}, {"lesson", false}, {"Less", false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.find);
        doc.ParseDocument();
        EXPECT_EQ(doc.FindElement(r.find), r.bFound);
    }
}

TEST(XmlDocAttributes, ReadingDecodesReferences)
{
    // Each value is read back from an element. The five predefined entities and decimal or hex
    // character references are decoded. Named entities become their code-page form when there is
    // one. Unknown, malformed or unfinished references, and code points the code page lacks, stay
    // as written.
    struct Row { const char* value; const char* expected; };
    const Row rows[] = {
        {"plain", "plain"},
        {"", ""},
        {"&lt;&amp;&gt;&apos;&quot;", "<&>'\""},
        {"&#65;&#x42;&#X43;", "ABC"},
        {"&eacute;&Alpha;&alpha;&ALPHA;&MIDDOT;", "\xA8\xA6\xA6\xA1\xA6\xC1\xA6\xA1\xA1\xA4"},
        // No form in the code page: the reference stays as written.
        {"&Eacute;&nbsp;", "&Eacute;&nbsp;"},
        {"&nosuch; & &#0; &#; &lt", "&nosuch; & &#0; &#; &lt"},
        {"&#x4E2D;&#20013;", "中中"},
        {"&#x1F600;", "&#x1F600;"},
        {"词\x81\x5c", "词\x81\x5c"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        CXmlDoc doc(std::string("<A v=\"") + r.value + "\" w='x'/>");
        ASSERT_TRUE(doc.FindElement("A"));
        EXPECT_EQ(doc.GetAttribute("v"), r.expected);
    }
    // Blanks around = and single quotes are allowed. The unquoted value takes the slash of /> into
    // itself. Names are case-sensitive, and a missing name reads as empty.
    CXmlDoc doc("<A v = 'single' u=bare/>");
    ASSERT_TRUE(doc.FindElement());
    EXPECT_EQ(doc.GetAttribute("v"), "single");
    EXPECT_EQ(doc.GetAttribute("u"), "bare/");
    EXPECT_EQ(doc.GetAttribute("missing"), "");
    EXPECT_EQ(doc.GetAttribute("V"), "");
}

// Where a quoted value ends, with its closing quote at every place of an eight-byte
// word and a double-byte character (or a lead byte that takes the quote after it as
// its trail byte) just before it: the value, the attribute after it and the next
// element must all be found.
TEST(XmlDocAttributes, QuotedValuesEndAtTheirClosingQuoteAnywhereInAWord)
{
    struct Row { const char* name; std::string middle; std::string after; };
    const Row rows[] = {
        {"ascii", "", ""},
        {"double-byte", "\xD6\xD0", ""},                    // "zhong" in GBK
        {"double-byte then ascii", "\xB4\xCA", "xyz"},      // "ci" in GBK
        {"trail byte at quote", "\x81\x40", ""},
        {"lead byte takes the quote", "\x81\"tail", ""},
        {"high byte then ascii", "\x80q", "r"},
        {"single quote inside", "'", ""},
    };
    for (const Row& r : rows) {
        // Prefixes of 0 to 17 letters put the closing quote at each of the eight places in a word,
        // twice over. In the row where a lead byte is followed by a quote, the quote does not end
        // the value.
        for (std::size_t nPrefix = 0; nPrefix <= 17; ++nPrefix) {
            const std::string value = std::string(nPrefix, 'a') + r.middle + r.after;
            SCOPED_TRACE(std::string(r.name) + " after " + std::to_string(nPrefix));
            const std::string text = "<R><A v=\"" + value + "\" w='x'/><B u=\"" + value + "\"/></R>";
            CXmlDoc doc(text);
            ASSERT_TRUE(doc.FindElement("R"));
            ASSERT_TRUE(doc.EnterElement());
            ASSERT_TRUE(doc.FindElement("A"));
            // 15 is the fixed part of A: the 6 bytes before the value plus the 9 after it.
            EXPECT_EQ(doc.GetRecord(doc.GetCurrentPos()).nLength, 15 + value.size());
            EXPECT_EQ(doc.GetAttribute("v"), value);
            EXPECT_EQ(doc.GetAttribute("w"), "x");
            ASSERT_TRUE(doc.FindElement("B"));
            EXPECT_EQ(doc.GetAttribute("u"), value);
            // Nothing follows B inside R.
            EXPECT_FALSE(doc.FindElement());
        }
    }
}

// Reading several attributes of one element and then editing the document: every read
// answers from the text as it is now, whatever was read before.
TEST(XmlDocAttributes, ReadsFollowEditsAndTheCurrentElement)
{
    CXmlDoc doc("<L><I E=\"one\" C=\"1\" E=\"dup\"/><I E=\"two\" C=\"2\"/><I E=\"one\" C=\"1\" E=\"dup\"/></L>");
    ASSERT_TRUE(doc.FindElement("L"));
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindElement());
    EXPECT_EQ(doc.GetAttribute("C"), "1");
    EXPECT_EQ(doc.GetAttribute("E"), "one");  // the first of two equal names
    EXPECT_EQ(doc.GetAttribute(""), "");

    struct Step {
        const char* name;
        const char* value;  // set before reading
        const char* expected;
    };
    const Step steps[] = {
        {"E", "uno", "uno"},      // same length as before
        {"C", "10", "10"},
        {"New", "n", "n"},        // an attribute added at the end
        {"E", "a&b", "a&b"},      // written escaped, read decoded
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        ASSERT_TRUE(doc.SetAttribute(step.name, step.value));
        EXPECT_EQ(doc.GetAttribute(step.name), step.expected);
    }
    // Edits of other attributes must not change C.
    EXPECT_EQ(doc.GetAttribute("C"), "10");

    // The next elements, one with the text the first element had.
    ASSERT_TRUE(doc.FindElement());
    EXPECT_EQ(doc.GetAttribute("E"), "two");
    EXPECT_EQ(doc.GetAttribute("New"), "");
    ASSERT_TRUE(doc.FindElement());
    EXPECT_EQ(doc.GetAttribute("E"), "one");
    EXPECT_EQ(doc.GetAttribute("C"), "1");
}

TEST(XmlDocEdit, WriterSequenceGivesTheFileLayout)
{
    // AddElement puts each new element on its own line ending in CR LF, after the current one.
    // Entering the short-form Lesson and adding a child turns it into start and end tags.
    // SetAttribute escapes the five special characters, and SetIntAttribute writes the decimal
    // form.
    CXmlDoc doc;
    ASSERT_TRUE(doc.AddElement("Info"));
    doc.SetAttribute("V", "2");
    doc.AddElement("Lesson");
    doc.EnterElement();
    doc.AddElement("I");
    doc.SetAttribute("E", "a<b&c>'d\"");
    doc.SetIntAttribute("T", -12);
    doc.AddElement("I");
    doc.LeaveElement();
    EXPECT_EQ(doc.GetDoc(), "<Info V=\"2\"/>\r\n<Lesson>\r\n<I E=\"a&lt;b&amp;c&gt;&apos;d&quot;\" T=\"-12\"/>\r\n"
                            "<I/>\r\n</Lesson>\r\n");
    ExpectIndexMatchesText(doc);

    // Parsing the written text again must decode the escaped value exactly.
    CXmlDoc back(doc.GetDoc());
    back.FindElement("Lesson");
    back.EnterElement();
    back.FindElement("I");
    EXPECT_EQ(back.GetAttribute("E"), "a<b&c>'d\"");
    EXPECT_EQ(back.GetAttribute("T"), "-12");
}

TEST(XmlDocEdit, EditsPatchTheIndexInPlace)
{
    // Each row parses a text, runs an edit, then checks the new text and that the patched index
    // equals a fresh parse.
    struct Row { const char* name; std::string text; void (*edit)(CXmlDoc&); const char* expected; };
    const Row rows[] = {
        {"set twice keeps position", "<A a=\"1\" b='2'/>\r\n",
         [](CXmlDoc& d) { d.FindElement(); d.SetAttribute("a", "xyz"); d.SetAttribute("b", "q"); },
         "<A a=\"xyz\" b=\"q\"/>\r\n"},
        {"new attribute before />", "<A a=1 />\r\n<B>\r\n<C/>\r\n</B>\r\n",
         [](CXmlDoc& d) { d.FindElement("A"); d.SetAttribute("n", "v"); d.FindElement("B"); d.SetAttribute("m", "w"); },
         "<A a=1 n=\"v\" />\r\n<B m=\"w\">\r\n<C/>\r\n</B>\r\n"},
        // A name without value is no attribute: the new one goes before it.
        {"new attribute before bare name", "<A x/>\r\n</A>\r\n",
         [](CXmlDoc& d) { d.FindElement("A"); d.SetAttribute("a", "1"); },
         "<A a=\"1\" x/>\r\n</A>\r\n"},
        {"child of short-form parent", "<P x=\"1\"/>\r\n",
         [](CXmlDoc& d) { d.FindElement("P"); d.EnterElement(); d.AddElement("C"); },
         "<P x=\"1\">\r\n<C/>\r\n</P>\r\n"},
        {"child of empty parent with end tag", "<P></P>\r\n<Q/>\r\n",
         [](CXmlDoc& d) { d.FindElement("P"); d.EnterElement(); d.AddElement("C"); d.AddElement("D"); },
         "<P>\r\n<C/>\r\n<D/>\r\n</P>\r\n<Q/>\r\n"},
        {"add after current in middle", "<L>\r\n<A/>\r\n<C/>\r\n</L>\r\n",
         [](CXmlDoc& d) { d.FindElement(); d.EnterElement(); d.FindElement("A"); d.AddElement("B"); },
         "<L>\r\n<A/>\r\n<B/>\r\n<C/>\r\n</L>\r\n"},
        {"add after failed search appends", "<L>\r\n<A/>\r\n</L>\r\n",
         [](CXmlDoc& d) { d.FindElement(); d.EnterElement(); d.FindElement("Z"); d.AddElement("B"); },
         "<L>\r\n<A/>\r\n<B/>\r\n</L>\r\n"},
        {"remove children in turn", "<P>\r\n<A/>\r\n<B><X/></B>\r\n<C/>\r\n</P>\r\n",
         [](CXmlDoc& d) {
             d.FindElement("P");
             d.EnterElement();
             // RemoveElement moves the cursor back, so each FindElement takes the next remaining
             // child.
             while (d.FindElement())
                 d.RemoveElement();
         },
         "<P>\r\n</P>\r\n"},
        {"remove keeps text that follows", "<L><A/>tail<B/></L>",
         [](CXmlDoc& d) { d.FindElement(); d.EnterElement(); d.FindElement("A"); d.RemoveElement(); d.AddElement("N"); },
         "<L>tail<B/><N/>\r\n</L>"},
        // A parent without end tag ends at its last child: blanks after it stay outside.
        {"add and remove in unended parent", "<P>\r\n<Q/>",
         [](CXmlDoc& d) { d.FindElement("P"); d.EnterElement(); d.AddElement("N"); d.RemoveElement(); },
         "<P>\r\n<Q/>"},
        {"remove last top-level", "<A/>\r\n<B/>\r\n",
         [](CXmlDoc& d) { d.FindElement("B"); d.RemoveElement(); d.AddElement("C"); },
         "<A/>\r\n<C/>\r\n"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        CXmlDoc doc(r.text);
        r.edit(doc);
        EXPECT_EQ(doc.GetDoc(), r.expected);
        ExpectIndexMatchesText(doc);
    }
}

TEST(XmlDocEdit, OperationsWithoutCurrentElementChangeNothing)
{
    // Before any FindElement there is no current element, so edits fail and the text is unchanged.
    // RemoveElementAt gives 0 when nothing is removed, both for record 0 and for an index out of
    // range.
    CXmlDoc doc("<A/>\r\n");
    EXPECT_FALSE(doc.SetAttribute("x", "1"));
    EXPECT_FALSE(doc.SetIntAttribute("x", 1));
    EXPECT_FALSE(doc.RemoveElement());
    EXPECT_EQ(doc.GetAttribute("x"), "");
    EXPECT_EQ(doc.RemoveElementAt(0), 0u);
    EXPECT_EQ(doc.RemoveElementAt(99), 0u);
    EXPECT_EQ(doc.GetDoc(), "<A/>\r\n");

    // Removal returns the previous sibling and the cursor moves to it.
    doc.SetDoc("<A/>\r\n<B/>\r\n<C/>\r\n");
    doc.FindElement("C");
    // C is not a first child, so its iPrev is its previous sibling B.
    std::uint32_t iB = doc.GetRecord(doc.GetCurrentPos()).iPrev;
    EXPECT_TRUE(doc.RemoveElement());
    EXPECT_EQ(doc.GetCurrentPos(), iB);
    // Returns 1 for the one element removed.
    EXPECT_EQ(doc.RemoveElementAt(iB), 1u);
    EXPECT_EQ(doc.RemoveElementAt(iB), 0u);  // released records are not removed twice
    EXPECT_EQ(doc.GetDoc(), "<A/>\r\n");
}

TEST(XmlDocRead, ElementTextOfTheCurrentElement)
{
    // GetData gives the content between the tags of the current element. References are decoded,
    // and CDATA content comes without its markers and without decoding. Child markup comes as
    // written, and the result is empty for short-form or empty elements.
    const struct {
        const char* name;
        const char* text;
        const char* expected;
    } rows[] = {
        {"plain", "<a>Unit 1</a>", "Unit 1"},
        {"references decoded", "<a>Tom &amp; Jerry &lt;1&gt; &#65;</a>", "Tom & Jerry <1> A"},
        {"cdata kept as it stands", "<a><![CDATA[a &amp; <b>]]></a>", "a &amp; <b>"},
        {"self-closing", "<a/>", ""},
        {"empty", "<a></a>", ""},
        {"children come as markup", "<a>x<b>y</b></a>", "x<b>y</b>"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CXmlDoc doc(r.text);
        ASSERT_TRUE(doc.FindElement("a"));
        EXPECT_EQ(doc.GetData(), r.expected);
    }
    CXmlDoc none("<a>x</a>");
    // Without a FindElement there is no current element, so the result is empty.
    EXPECT_EQ(none.GetData(), "");  // no current element yet
}

} // namespace
