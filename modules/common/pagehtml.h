#pragma once

// Small helpers of the module pages for text that enters their HTML pages. Lesson
// texts come from files the learner may have edited or downloaded, so every one of
// them is escaped before it becomes markup.

#include <string>
#include <string_view>

class CHtmlCtrl;

// The text escaped, with the characters from nStart up to nEnd (counted in whole GBK
// characters, never cutting one) marked as the part being spoken.
std::string HighlightEscaped(std::string_view text, int nStart, int nEnd);

// The page's own texts in Traditional Chinese when the interface is: the body is
// written back through the host, which converts what it writes.
void LocalizePage(CHtmlCtrl& html, bool bTraditional);

// A page command that starts with `prefix` ("Dialog:", "NewWord:" ...), letter case
// ignored as the pages' commands are.
bool CommandStartsWith(std::string_view command, std::string_view prefix);

// The wait cursor for as long as it lives.
class ScopedWaitCursor {
public:
    ScopedWaitCursor();
    ~ScopedWaitCursor();
    ScopedWaitCursor(const ScopedWaitCursor&) = delete;
    ScopedWaitCursor& operator=(const ScopedWaitCursor&) = delete;
};
