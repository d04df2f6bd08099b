/*
 * Builds the HTML of a paged word list: part links, the table frame, and one row per word with its
 * position, marker, phonetic, explanation and a cell linking to known or relearn. BuildPartTable
 * drives the rest. It walks the source map in key order, keeps only the positions inside the
 * chosen part and renumbers those words from 1 into `shown`. It builds each row from
 * SkinRowColors, PhraseMarker and BuildLearnTypeCell. The numbers in the app:IKnew and app:Relearn
 * links index `shown`, not the source. SetWordKnown carries out those two links against the
 * stores.
 */
#include "words/bookchooser/wordlisthtml.h"

#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "platform/strutil.h"
#include "uikit/html/htmltext.h"
#include "uikit/skin/skinsettings.h"
#include "words/knewwordstore.h"
#include "words/steps/wordsteps.h"
#include "words/wordrecordstore.h"

#include <climits>

namespace {

constexpr const char* kFiveTabs = "\t\t\t\t\t";

}  // namespace

std::string BuildPartLinks(int nPartSize, int nTotal, int nCurPart)
{
    if (nPartSize <= 0 || nPartSize >= nTotal)
        return {};
    std::string links;
    // Ceiling division: 250 words in parts of 100 give 3 parts, shown as 1-100, 101-200 and
    // 201-250, because nLast is clamped to the total.
    const int nParts = (nTotal + nPartSize - 1) / nPartSize;
    for (int i = 0; i < nParts; ++i) {
        const int nFirst = i * nPartSize + 1;
        const int nLast = std::min(nFirst + nPartSize - 1, nTotal);
        if (i == nCurPart)
            links += str::Format("%d-%d ", nFirst, nLast);
        else
            links += str::Format("<a href=\"app:Part%d\"><span style=\"color:#00C\"><U>%d-%d</U></span></a> ", i,
                                 nFirst, nLast);
    }
    return links;
}

// Example: part 3 with size 100 and 250 words would start at 300, which is 250 or more, so part 0
// is returned. The product is taken in long long so a large part number cannot overflow int.
int ClampPart(int nPart, int nPartSize, int nCount)
{
    // A part size of 0 would divide nothing: the whole list is one part.
    if (nPart < 0 || nPartSize <= 0 || nCount <= nPartSize || static_cast<long long>(nPart) * nPartSize >= nCount)
        return 0;
    return nPart;
}

std::string BuildLearnTypeCell(int nIndex, const WordInfo& word, const KnownWordTest& isKnown)
{
    std::string cell = str::Format("<td class=\"td_LearnType\" id=\"%s%d\">", kLearnTypeIdPrefix, nIndex);
    cell += kFiveTabs;
    // An empty isKnown function counts every word as not known, so the cell offers "已会".
    if (isKnown && isKnown(word.strWord))
        cell += str::Format("   <a href=\"app:Relearn:%d\" title=\"重学学习该单词\">重学</a>", nIndex);
    else
        cell += str::Format("   <a href=\"app:IKnew:%d\" title=\"该单词已经掌握，直接进入复习阶段\">已会</a>", nIndex);
    cell += kFiveTabs;
    cell += "   </td>";
    return ToTraditionalChinese(cell);
}

void SetWordKnown(int bKnown, WordInfo word, CKnewWordStore& knew, CWordRecordStore* pRecords)
{
    // Known: the word is added to the known store, and then its review result is set to -1 with
    // empty text.
    if (bKnown) {
        knew.AddWord(word.strWord, word.strPhonetic, word.strExplain, "");
        knew.SetReviewResult(word.strWord, -1, "", "");
        return;
    }
    // Not known: the word's results are reset only when a record store is given; removal from the
    // known store happens in every case.
    if (pRecords)
        pRecords->ResetWordResults(word.strWord);
    knew.RemoveWord(word.strWord);
}

std::string PhraseMarker(WordInfo word, int bLearnAll)
{
    if (bLearnAll)
        return {};
    return MarkPhraseItem(word) ? "*&nbsp;" : "&nbsp;&nbsp;";
}

WordRowColors SkinRowColors()
{
    const SkinSettings& skin = GetSkinSettings();
    return {ColorToHtml(skin.crPageBK), ColorToHtml(skin.crButtonBK)};
}

std::u16string BuildWordRow(const WordInfo& word, int nPosition, const WordRowColors& colors,
                            const std::string& strMarker, const std::string& strLearnTypeCell)
{
    // The position is the word's place in the whole list, not in its part, so the striping
    // continues unbroken from one part to the next.
    const std::string strRowColor = nPosition % 2 ? colors.strOdd : std::string("#FFF");
    std::u16string pron;
    // The phonetic is converted straight to wide text with PhoneticToUnicode and never passes
    // through AnsiToUnicode, unlike the other cells.
    if (!word.strPhonetic.empty())
        pron = u"[<span class=\"Pronunciation\">" + HtmlEscape(PhoneticToUnicode(word.strPhonetic)) + u"</span>]";
    // The colour goes in as plain CSS: a quoted value would be dropped by the browser.
    const std::string strHead = str::Format(
        "<tr style=\"background:%s;\" id=\"%s%s\" onMouseOver=\"this.style.background='%s';this.style.color='#FFF'\" ",
        strRowColor.c_str(), kSpeechIdPrefix, PercentEncode(word.strWord).c_str(), colors.strHover.c_str());
    const std::string strEvents = str::Format(
        "  onMouseOut=\"this.style.background='%s';this.style.color='#000'\" onClick=\"external.OnHtmlClick(id)\">",
        strRowColor.c_str());
    const std::u16string tabs = AnsiToUnicode(kFiveTabs);
    std::u16string row = AnsiToUnicode(strHead);
    row += tabs + AnsiToUnicode(strEvents);
    row += tabs + AnsiToUnicode(str::Format("  <td class=\"td_Index\">%d.</td>", nPosition));
    row += tabs + AnsiToUnicode("  <td class=\"td_Word\">" + strMarker + HtmlEscape(word.strWord) + "</td>");
    row += tabs + u"  <td class=\"td_Pronunciation\">" + pron + u"</td>";
    row += tabs + AnsiToUnicode("  <td class=\"td_Explain\">" + HtmlEscape(ToTraditionalChinese(word.strExplain)) +
                                "</td>");
    row += tabs + AnsiToUnicode("  " + strLearnTypeCell);
    row += tabs + u"  </tr>";
    return row;
}

std::u16string BuildPartTable(const WordInfoMap& source, int nPart, int nPartSize, int bLearnAll,
                              const KnownWordTest& isKnown, WordInfoMap& shown)
{
    shown.clear();
    const WordRowColors colors = SkinRowColors();
    // With size 100, part 2 covers positions 201 to 300. A size of 0 or less gives the range 1 to
    // LLONG_MAX, which is the whole list.
    const long long nFirst = nPartSize > 0 ? static_cast<long long>(nPart) * nPartSize + 1 : 1;
    const long long nLast = nPartSize > 0 ? static_cast<long long>(nPart + 1) * nPartSize : LLONG_MAX;
    std::u16string table = kWordTableStart;
    long long nPosition = 0;
    // Positions count the map's entries from 1 in key order; the key values themselves play no
    // part.
    for (const auto& [nKey, word] : source) {
        ++nPosition;
        if (nPosition < nFirst)
            continue;
        if (nPosition > nLast)
            break;
        // k is the word's number within the part. For example, position 201 of part 2 with size
        // 100 becomes k = 1, and both `shown` and the cell's link use it.
        const int k = static_cast<int>(shown.size()) + 1;
        shown.emplace(k, word);
        table += BuildWordRow(word, static_cast<int>(nPosition), colors, PhraseMarker(word, bLearnAll),
                              BuildLearnTypeCell(k, word, isKnown));
    }
    table += kWordTableEnd;
    return table;
}
