/*
 * Escapes and highlights lesson text, rewrites a page body for Traditional conversion, holds a
 * wait cursor, and matches page commands by prefix.
 */
#include "modules/common/pagehtml.h"

#include "common/text/texthelpers.h"
#include "platform/strutil.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/html/htmltext.h"

#include <QGuiApplication>

#include <algorithm>

std::string HighlightEscaped(std::string_view text, int nStart, int nEnd)
{
    // MbcsSplit counts whole characters, so a range never ends inside a GBK character.
    std::string head, rest, spoken, tail;
    // A negative start counts as 0, and an end before the start gives an empty highlight. For
    // example, "abcdefg" with 2 and 5 gives head "ab", spoken "cde" and tail "fg".
    MbcsSplit(text, std::max(nStart, 0), head, rest);
    MbcsSplit(rest, std::max(nEnd - std::max(nStart, 0), 0), spoken, tail);
    return HtmlEscape(head) + "<span style=\"background-color:#ff8048;color:white\">" + HtmlEscape(spoken) +
           "</span>" + HtmlEscape(tail);
}

void LocalizePage(CHtmlCtrl& html, bool bTraditional)
{
    if (bTraditional)
        html.SetBodyHtml(html.GetBodyHtml(), FALSE);
}

ScopedWaitCursor::ScopedWaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

ScopedWaitCursor::~ScopedWaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

bool CommandStartsWith(std::string_view command, std::string_view prefix)
{
    // A command shorter than the prefix fails before any substring is taken.
    return command.size() >= prefix.size() && str::EqualsNoCase(command.substr(0, prefix.size()), prefix);
}
