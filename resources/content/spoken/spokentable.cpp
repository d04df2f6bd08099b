/*
 * Reads the spoken book and catalogue tables from UTF-8 into GBK structures, and writes the
 * catalogue in the scrambled form the program reads. Lines and Fields split the text, and
 * IsComment drops blank and '#' lines for both parsers. ParseSpokenBookTable fills the dialogues,
 * while ParseSpokenCatalogueTable produces the lines that SerializeSpokenCatalogue takes.
 */
#include "resources/content/spoken/spokentable.h"

#include "common/text/scramblekeys.h"
#include "common/text/scrambler.h"
#include "platform/gbk.h"
#include "platform/strutil.h"

namespace {

// Empty text gives no lines, and a final '\n' adds no empty line after it. Empty lines in the
// middle are kept so that line numbers match the file, and each line loses a trailing '\r'.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

std::vector<std::string> Fields(std::string_view line, char separator)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = line.find(separator, start);
        fields.emplace_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return fields;
        start = end + 1;
    }
}

bool IsComment(std::string_view line)
{
    // The blank test comes first, so front() is never read on an empty line. Only a '#' in the
    // first column marks a comment, so "  #x" does not.
    return str::Trimmed(std::string(line)).empty() || line.front() == '#';
}

}  // namespace

bool ParseSpokenBookTable(std::string_view utf8, SpokenBookTable& table, std::string& strError)
{
    table = {};
    int nLine = 0;
    auto fail = [&](const char* pszWhy) {
        strError = "line " + std::to_string(nLine) + ": " + pszWhy;
        return false;
    };
    // nLine counts comment and blank lines too, so error numbers match the file.
    for (std::string_view line : Lines(utf8)) {
        ++nLine;
        if (IsComment(line))
            continue;
        if (line.starts_with("@book ")) {
            const std::string path = Utf8ToGbk(line.substr(6));
            // Splits at the first slash and rejects a missing, leading or trailing one.
            // "Daily/Book1" gives folder "Daily" and book "Book1", and "a/b/c" gives "a" and
            // "b/c". A later @book replaces an earlier one.
            const std::size_t slash = path.find('/');
            if (slash == std::string::npos || slash == 0 || slash + 1 == path.size())
                return fail("@book needs Dir/Book");
            table.strDir = path.substr(0, slash);
            table.strBook = path.substr(slash + 1);
            continue;
        }
        if (line.starts_with("@dialogue ")) {
            // An empty dialogue is caught when the next one starts; the last one is checked after
            // the loop.
            if (!table.dialogues.empty() && table.dialogues.back().items.empty())
                return fail("the dialogue before has no lines");
            table.dialogues.push_back({Utf8ToGbk(line.substr(10)), {}});
            continue;
        }
        if (table.dialogues.empty())
            return fail("a line before any @dialogue");
        const std::vector<std::string> fields = Fields(line, '\t');
        if (fields.size() != 4)
            return fail("a line needs role, voice, English and Chinese");
        // The voice is compared untrimmed, so " 1" fails. The role may be empty but the texts may
        // not, and no field is trimmed.
        if (fields[1] != "0" && fields[1] != "1")
            return fail("the voice is 0 or 1");
        if (fields[2].empty() || fields[3].empty())
            return fail("an empty text");
        SpokenLessonItem item;
        item.strRole = Utf8ToGbk(fields[0]);
        item.nSex = fields[1] == "1" ? 1 : 0;
        item.strEnglish = Utf8ToGbk(fields[2]);
        item.strChinese = Utf8ToGbk(fields[3]);
        // Every sentence starts as one the learner still practises.
        item.nKnown = 0;
        SpokenLessonItemMap& items = table.dialogues.back().items;
        // Keys run from 1 within each dialogue, in line order.
        items.emplace(static_cast<int>(items.size()) + 1, std::move(item));
    }
    // These final errors carry the number of the last line read.
    if (table.strBook.empty())
        return fail("no @book");
    if (table.dialogues.empty() || table.dialogues.back().items.empty())
        return fail("a dialogue without lines");
    return true;
}

std::vector<std::string> ParseSpokenCatalogueTable(std::string_view utf8)
{
    std::vector<std::string> lines;
    for (std::string_view line : Lines(utf8))
        if (!IsComment(line))
            lines.push_back(Utf8ToGbk(line));
    return lines;
}

// Each line is scrambled on its own and CR LF is added afterwards, so line ends stay plain in the
// file. An empty vector gives an empty string.
std::string SerializeSpokenCatalogue(const std::vector<std::string>& lines)
{
    std::string bytes;
    for (const std::string& line : lines)
        bytes += ScrambleText(line, kSpokenCatalogueKey) + "\r\n";
    return bytes;
}
