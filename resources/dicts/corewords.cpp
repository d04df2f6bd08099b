/*
 * Reads the core word list, converted from UTF-8 to GBK, and appends one CoreWord per line,
 * skipping blank lines and ';' comments. It stops at the first malformed line with an error naming
 * the path and line number; entries added before that stay in `words`.
 */
#include "resources/dicts/corewords.h"

#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/strutil.h"

bool LoadCoreWords(const std::string& path, std::vector<CoreWord>& words, std::string& error)
{
    std::string utf8, bytes;
    // The split below walks GBK characters, so the text is converted first.
    if (!ReadWholeFile(path, utf8) || !ConvertEncoding(utf8, "UTF-8", "CP936", bytes)) {
        error = "cannot read " + path + " as UTF-8 text that GBK can hold";
        return false;
    }
    int lineNumber = 0;
    for (std::string line : str::Split(bytes, '\n')) {
        // Skipped lines are counted too, so the reported number matches the file's own line.
        ++lineNumber;
        str::Trim(line);
        if (line.empty() || line[0] == ';')
            continue;
        const std::vector<std::string> fields = str::Split(line, '\t');
        CoreWord w;
        // Three fields give no phonetic; a fourth field given must not be blank after trimming.
        const bool wellFormed = fields.size() == 3 || fields.size() == 4;
        if (wellFormed) {
            w.word = str::Trimmed(fields[0]);
            w.level = str::ToInt(fields[1]);
            w.explain = str::Trimmed(fields[2]);
        }
        if (fields.size() == 4)
            w.phonetic = str::Trimmed(fields[3]);
        if (!wellFormed || w.word.empty() || w.explain.empty() || (fields.size() == 4 && w.phonetic.empty())) {
            error = path + ":" + std::to_string(lineNumber) + ": expected word, level, explanation and maybe a phonetic";
            return false;
        }
        words.push_back(std::move(w));
    }
    return true;
}
