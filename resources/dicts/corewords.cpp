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
        ++lineNumber;
        str::Trim(line);
        if (line.empty() || line[0] == ';')
            continue;
        const std::vector<std::string> fields = str::Split(line, '\t');
        CoreWord w;
        if (fields.size() == 3) {
            w.word = str::Trimmed(fields[0]);
            w.level = str::ToInt(fields[1]);
        }
        if (fields.size() == 3)
            w.explain = str::Trimmed(fields[2]);
        if (fields.size() != 3 || w.word.empty() || w.explain.empty()) {
            error = path + ":" + std::to_string(lineNumber) + ": expected word, level and explanation";
            return false;
        }
        words.push_back(std::move(w));
    }
    return true;
}
