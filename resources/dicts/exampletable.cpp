/*
 * Parses a tab-separated UTF-8 table of example sentences into a map from lower-cased word to its
 * examples converted to GBK. Cut splits the text into lines; each line is trimmed and skipped if
 * it is empty or starts with '#'. The first bad line stops parsing with an error that names it.
 * Examples already stored from earlier lines stay in the table.
 */
#include "resources/dicts/exampletable.h"

#include "platform/gbk.h"
#include "platform/strutil.h"

namespace {

// The table is UTF-8, where no byte of a multibyte character is an ASCII one, so it
// is cut at its ASCII separators byte by byte (the string helpers walk GBK).
std::vector<std::string_view> Cut(std::string_view text, char separator)
{
    // Each separator starts a new piece. "a\t\tb" gives three pieces with an empty middle one, and
    // an empty text gives one empty piece.
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        pieces.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return pieces;
        start = end + 1;
    }
}

std::string_view TrimAscii(std::string_view s)
{
    // Only space, tab and carriage return are trimmed, which also removes the \r of a CRLF line
    // end.
    const std::size_t first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r") - first + 1);
}

} // namespace

bool ParseExampleTable(std::string_view utf8, ExampleTable& table, std::string& error)
{
    // Skipped lines are counted too, so the number in an error matches the line as an editor shows
    // it.
    int lineNumber = 0;
    for (std::string_view raw : Cut(utf8, '\n')) {
        ++lineNumber;
        const std::string_view line = TrimAscii(raw);
        if (line.empty() || line[0] == '#')
            continue;
        const auto fail = [&](const char* what) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return false;
        };
        const std::vector<std::string_view> fields = Cut(line, '\t');
        // A tab inside a sentence adds a field, so such a line fails here.
        if (fields.size() != 3)
            return fail("expected word, English sentence and Chinese translation");
        const std::string_view word = TrimAscii(fields[0]), english = TrimAscii(fields[1]), chinese = TrimAscii(fields[2]);
        if (word.empty() || english.empty() || chinese.empty())
            return fail("an empty field");
        // '#', '|', '~' and '^' separate and mark the parts of the examples field.
        if (english.find_first_of("#|~^") != std::string_view::npos || chinese.find_first_of("#|~^") != std::string_view::npos)
            return fail("'#', '|', '~' or '^' in a sentence");
        TranslatedExample e;
        if (!ConvertEncoding(english, "UTF-8", "CP936", e.english) || !ConvertEncoding(chinese, "UTF-8", "CP936", e.chinese))
            return fail("text that GBK cannot hold");
        // Keys are lower-cased, so "Apple" and "apple" share one list, in table order.
        table[str::ToLower(word)].push_back(std::move(e));
    }
    return true;
}
