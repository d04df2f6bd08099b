/*
 * Turns a reading-lesson table in UTF-8 into GBK sentences grouped by paragraph, then into the
 * numbered items a reading lesson stores. The parser never stores an empty paragraph, so in
 * article mode every item MakeReadLessonItems makes holds text.
 */
#include "resources/content/reading/readingtable.h"

#include "platform/gbk.h"
#include "platform/strutil.h"

namespace {

// At least one field always comes back and empty fields are kept: "" gives {""}, "a\tb" gives
// {"a","b"}, "a\t" gives {"a",""}. So fields[0] needs no size check.
std::vector<std::string> SplitTabs(std::string_view line)
{
    std::vector<std::string> fields;
    std::size_t nStart = 0;
    while (true) {
        const std::size_t nTab = line.find('\t', nStart);
        fields.emplace_back(line.substr(nStart, nTab == std::string_view::npos ? line.npos : nTab - nStart));
        if (nTab == std::string_view::npos)
            return fields;
        nStart = nTab + 1;
    }
}

}  // namespace

bool ParseReadingLessonTable(std::string_view utf8, ReadingLessonTable& table, std::string& strError)
{
    // Reset first so that nothing from an earlier parse stays in a reused table, even when this
    // parse fails.
    table = {};
    std::vector<ReadingSentence> paragraph;
    // Several blank lines in a row make no empty paragraph; clear() returns the moved-from vector
    // to a known empty state.
    auto endParagraph = [&] {
        if (!paragraph.empty())
            table.paragraphs.push_back(std::move(paragraph));
        paragraph.clear();
    };
    int nLine = 0;
    std::size_t nPos = 0;
    // The <= reads a last line that has no newline. Text ending in '\n' yields one more empty
    // line, which only ends the paragraph. Empty input yields one empty line and then fails for
    // the missing title.
    while (nPos <= utf8.size()) {
        std::size_t nEnd = utf8.find('\n', nPos);
        if (nEnd == std::string_view::npos)
            nEnd = utf8.size();
        std::string_view line = utf8.substr(nPos, nEnd - nPos);
        nPos = nEnd + 1;
        ++nLine;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        const std::vector<std::string> fields = SplitTabs(line);
        // Keywords are compared untrimmed and may stand anywhere. A later #TITLE or #TYPE replaces
        // an earlier one and does not end the current paragraph.
        if (str::Trimmed(line).empty()) {
            endParagraph();
        } else if (fields[0] == "#TITLE") {
            if (fields.size() != 3) {
                strError = "line " + std::to_string(nLine) + ": a title needs an English and a Chinese text";
                return false;
            }
            table.strEnglishTitle = Utf8ToGbk(str::Trimmed(fields[1]));
            table.strChineseTitle = Utf8ToGbk(str::Trimmed(fields[2]));
        } else if (fields[0] == "#TYPE") {
            if (fields.size() != 2) {
                strError = "line " + std::to_string(nLine) + ": a type line needs one name";
                return false;
            }
            table.strType = Utf8ToGbk(str::Trimmed(fields[1]));
        } else {
            // Exactly one tab is allowed, so a stray tab inside a text is reported rather than
            // cut.
            if (fields.size() != 2 || str::Trimmed(fields[0]).empty() || str::Trimmed(fields[1]).empty()) {
                strError = "line " + std::to_string(nLine) + ": a sentence needs an English and a Chinese text";
                return false;
            }
            paragraph.push_back({Utf8ToGbk(str::Trimmed(fields[0])), Utf8ToGbk(str::Trimmed(fields[1]))});
        }
    }
    endParagraph();
    if (table.strEnglishTitle.empty() || table.strChineseTitle.empty() || table.strType.empty()) {
        strError = "the table needs a title and a type";
        return false;
    }
    if (table.paragraphs.empty()) {
        strError = "the table holds no sentence";
        return false;
    }
    return true;
}

ReadLessonItemMap MakeReadLessonItems(const ReadingLessonTable& table, bool bArticle)
{
    ReadLessonItemMap items;
    // Numbers run from 1 straight through all paragraphs. For [[s1, s2], [s3]] a sentence lesson
    // gets items 1 to 3, and an article gets item 1 "s1 s2" and item 2 "s3".
    int nNumber = 0;
    for (const std::vector<ReadingSentence>& paragraph : table.paragraphs) {
        if (!bArticle) {
            for (const ReadingSentence& sentence : paragraph) {
                ReadLessonItem& item = items[++nNumber];
                item.strEnglish = sentence.strEnglish;
                item.strChinese = sentence.strChinese;
            }
            continue;
        }
        ReadLessonItem& item = items[++nNumber];
        for (const ReadingSentence& sentence : paragraph) {
            item.strEnglish += (item.strEnglish.empty() ? "" : " ") + sentence.strEnglish;
            // Chinese sentences follow each other without a space.
            item.strChinese += sentence.strChinese;
        }
    }
    return items;
}
