/*
 * Table tests for the HTML text helpers. Both escape overloads must turn the five markup
 * characters into entities and leave every other character alone. Percent encoding must turn
 * reserved and non-ASCII bytes into uppercase %XX and decode back to the input.
 */
#include "uikit/html/htmltext.h"

#include <gtest/gtest.h>

namespace {

TEST(HtmlText, EscapeKeepsGbkAndReplacesMarkup)
{
    struct Row {
        std::string in, out;
    } rows[] = {
        {"plain", "plain"},
        {"a<b>&\"c'", "a&lt;b&gt;&amp;&quot;c&#39;"},
        {"<script>中文</script>", "&lt;script&gt;中文&lt;/script&gt;"},
        {"", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.in);
        EXPECT_EQ(HtmlEscape(row.in), row.out);
    }
}

TEST(HtmlText, WideEscapeReplacesTheSameMarkup)
{
    // IPA letters (U+0259, U+02C8) pass untouched; markup characters do not.
    EXPECT_EQ(HtmlEscape(std::u16string_view(u"\u02c8\u00e6p<l>&\"\u0259'")),
              u"\u02c8\u00e6p&lt;l&gt;&amp;&quot;\u0259&#39;");
    EXPECT_EQ(HtmlEscape(std::u16string_view()), u"");
}

TEST(HtmlText, PercentEncodingRoundTrips)
{
    struct Row {
        std::string in, encoded;
    } rows[] = {
        {"Next", "Next"},
        {"a b", "a%20b"},
        {"中", "%E4%B8%AD"},
        {"\"'<>&%/\\?#", "%22%27%3C%3E%26%25%2F%5C%3F%23"},
        {"a-b._~", "a-b._~"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.in);
        EXPECT_EQ(PercentEncode(row.in), row.encoded);
        // Decoding each expected encoding must return the input, so every row is a round trip.
        EXPECT_EQ(PercentDecode(row.encoded), row.in);
    }
    // A '%' that starts no escape stays as written.
    EXPECT_EQ(PercentDecode("100%"), "100%");
    // Neither "%zz" (no hex digits) nor the trailing "%4" (one digit) is an escape, so both are
    // kept as written.
    EXPECT_EQ(PercentDecode("%zz%4"), "%zz%4");
}

}  // namespace
