/*
 * Small HTML and settings helpers shared by the learning panels; each falls back to a default when
 * no main page or dictionary is given.
 */
#include "words/learn/learnpanel.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "uikit/html/htmltext.h"
#include "uikit/skin/skinsettings.h"
#include "vocabulary/lookup/wordlookup.h"
#include "words/mainpage/wordmainpage.h"

void WriteGlyphoraAppName(const CWordMainPage* pPage)
{
    // The main page's settings file is used when there is one, otherwise the program's default.
    WritePrivateProfileString("Glyphora", "AppName", GetExeTitle(), pPage ? pPage->Context().strIniPath : GetIniPath());
}

std::string WordHtml(CWordMainPage* pPage, const std::string& strWord)
{
    // Without a page or a main dictionary the word is shown plain, only escaped.
    if (CDictionaryIndex* pDict = pPage ? pPage->Context().pMainDict : nullptr)
        return HighlightWordInText(*pDict, strWord);
    return HtmlEscape(strWord);
}

std::string ShowCompletion(const std::string& strText)
{
    // %% gives a literal percent sign in the format, and the text is escaped before it is placed
    // in the cell.
    return str::Format("<table width=\"100%%\" height=60 border=0 cellspacing=0 cellpadding=0 style=\"background:%s\">"
                       "<tr><td align=center style=\"font-weight:bold;color:#ffffff;font-size:22px\">%s</td></tr></table>",
                       ColorToHtml(GetSkinSettings().crButtonBK).c_str(), HtmlEscape(strText).c_str());
}
