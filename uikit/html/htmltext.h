#pragma once

// Text that crosses into a page. Outside text (lesson, dictionary, subtitle, file
// names) is escaped before it becomes markup; values that go into "app:" links or
// element ids are percent-encoded so that no character of them can end the link or
// the attribute, and are decoded when they come back.

#include <string>
#include <string_view>

// GBK text with &, <, >, " and ' replaced by their character references.
std::string HtmlEscape(std::string_view gbk);
// The same for text that is already wide (the phonetic in IPA, for one).
std::u16string HtmlEscape(std::u16string_view text);

// GBK text as percent-encoded UTF-8: letters, digits and "-._~" stay, every other
// byte becomes %XX. The result is plain ASCII.
std::string PercentEncode(std::string_view gbk);

// The reverse of PercentEncode, back to GBK. A '%' not followed by two hex digits
// stays as it is, so a link written by hand with a plain '%' survives.
std::string PercentDecode(std::string_view encoded);
