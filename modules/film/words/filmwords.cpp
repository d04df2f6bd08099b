/*
 * Turns one subtitle line into dictionary entries and the pane's HTML. ExtractFilmWords cuts the
 * line into sentences and each sentence into words, then tries every run of one to four
 * consecutive words through the lookup callback, keying the hits 0, 1, 2 in the order they are
 * found. FilmWordsHtml renders each entry the learner does not know as a linked block. The abort
 * flag is polled before every lookup, so a worker thread can be stopped between lookups.
 */
#include "modules/film/words/filmwords.h"

#include "common/text/texthelpers.h"
#include "platform/strutil.h"
#include "uikit/html/htmltext.h"

#include <algorithm>
#include <map>

namespace {

constexpr int kLongestPhrase = 4;  // words

bool IsWordChar(char ch)
{
    // Hyphens and apostrophes count as word characters, so "don't" and "well-known" each stay one
    // word.
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '-' || ch == '\'';
}

bool Aborted(const std::atomic<bool>* pAbort)
{
    // A null pointer means the extraction is never aborted.
    return pAbort && pAbort->load(std::memory_order_relaxed);
}

}  // namespace

std::string CleanFilmLine(std::string strText)
{
    // Without the blank, the words on either side of a line break would run together into one
    // word.
    str::Replace(strText, "<br>", " ");
    return str::Trim(strText);
}

std::vector<std::string> SplitFilmSentenceWords(std::string strSentence)
{
    str::Trim(strSentence);
    // '-' is a word character, so without this a dialogue dash would stick to the first word, as
    // in "-Go".
    if (!strSentence.empty() && strSentence.front() == '-')
        strSentence.erase(0, 1);
    // The trailing blank flushes the last word through the else branch: "Go home" yields "Go" and
    // "home".
    strSentence += ' ';
    std::vector<std::string> words;
    std::string strWord;
    // Bytes of a double-byte character are never letters in GBK's lead range, and a
    // trail byte that looks like a letter belongs to its character: walk characters.
    for (std::size_t i = 0; i < strSentence.size();) {
        // A zero length is raised to 1 so that i always advances.
        const std::size_t nLen = std::max<std::size_t>(1, str::CharLength(strSentence, i));
        if (nLen == 1 && IsWordChar(strSentence[i])) {
            strWord += strSentence[i];
        } else {
            str::Trim(strWord);
            if (!strWord.empty())
                words.push_back(strWord);
            strWord.clear();
        }
        i += nLen;
    }
    return words;
}

WordInfoMap ExtractFilmWords(const std::string& strText, const FilmWordLookup& lookup,
                             const std::atomic<bool>* pAbort)
{
    WordInfoMap result;
    std::map<std::string, WordInfo> seen;  // lower-cased dictionary word -> entry
    // The sentence splitter keeps only what ends in a punctuation sign; a subtitle line
    // often has none at its end ("Wait, where are you going"), and its last words must
    // not go missing. A closing full stop is harmless: a lone sign is no sentence.
    for (const auto& [nSentence, strSentence] : SplitSentences(strText + ".")) {
        const std::vector<std::string> words = SplitFilmSentenceWords(strSentence);
        for (std::size_t i = 0; i < words.size(); ++i) {
            std::string strPhrase;
            // From each start word the phrase grows one word at a time, at most four words: for
            // "look up to it", i = 0 tries "look", "look up", "look up to" and "look up to it".
            for (std::size_t j = i; j < words.size() && j - i < kLongestPhrase; ++j) {
                if (Aborted(pAbort))
                    return result;
                strPhrase += words[j] + " ";
                const std::string strCandidate = str::Trimmed(strPhrase);
                // seen holds each entry's dictionary word in lower case, and that may be a base
                // form. So a candidate is skipped only if it equals such a word, ignoring case.
                if (seen.count(str::ToLower(strCandidate)))
                    continue;
                WordInfo record;
                if (!lookup(strCandidate, record))
                    continue;
                // The key is the current size of result, so keys run 0, 1, 2 with no gaps, and the
                // map's order is the order in which entries were found.
                const int nKey = static_cast<int>(result.size());
                result[nKey] = record;
                seen[str::ToLower(record.strWord)] = record;
            }
        }
    }
    return result;
}

std::u16string FilmWordsHtml(const WordInfoMap& words, const FilmWordTest& isKnown, const FilmWordTest& isNewWord)
{
    std::u16string html;
    for (const auto& [nKey, entry] : words) {
        // A skipped known word keeps its key, so the keys in the links can jump, for example 0, 2,
        // 3.
        if (isKnown(entry.strWord))
            continue;
        // The key goes into the link, so a click maps back to this entry through
        // "app:Lexidrum:<key>".
        std::string strHead = str::Format("<div><a href=\"app:Lexidrum:%d\"><span class=\"%s\"><u>", nKey,
                                          isNewWord(entry.strWord) ? "NewWord" : "Word") +
                              HtmlEscape(entry.strWord) + "</u></span></a>";
        html += AnsiToUnicode(strHead);
        if (!entry.strPhonetic.empty()) {
            html += u"<span class=\"Bracket\">  [</span><span class=\"Pronunciation\">";
            html += HtmlEscape(PhoneticToUnicode(entry.strPhonetic));
            html += u"</span>\t\t\t\t\t\t  <span class=\"Bracket\">]</span>";
        }
        std::string strTail = "<a href=\"app:Speech:" + PercentEncode(entry.strWord) +
                              "\"><img height=16 width=16 hspace=5 src=\"Speech.gif\" align=absMiddle border=0 /></a>";
        // A level of 0 or less gets no level image.
        if (entry.nLevel > 0)
            strTail += str::Format(
                "<img src=\"WordLevel%d.gif\" height=15 width=15 hspace=0 align=absMiddle border=0 />", entry.nLevel);
        if (!entry.strExplain.empty()) {
            std::string strExplain = entry.strExplain;
            // The '#' and '|' separators in an explanation are shown as "; ".
            str::Replace(strExplain, "#", "; ");
            str::Replace(strExplain, "|", "; ");
            strTail += "<div class=\"Explain\">" + HtmlEscape(strExplain) + "</div>";
        }
        strTail += "</div>";
        html += AnsiToUnicode(strTail);
    }
    return html;
}
