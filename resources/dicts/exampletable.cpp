#include "resources/dicts/exampletable.h"

#include "platform/gbk.h"
#include "platform/strutil.h"

bool ParseExampleTable(std::string_view utf8, ExampleTable& table, std::string& error)
{
    int lineNumber = 0;
    for (const std::string& raw : str::Split(utf8, '\n')) {
        ++lineNumber;
        const std::string line = str::Trimmed(raw, "\r");
        if (str::Trimmed(line).empty() || str::Trimmed(line)[0] == '#')
            continue;
        const std::vector<std::string> fields = str::Split(line, '\t');
        const auto fail = [&](const char* what) {
            error = "line " + std::to_string(lineNumber) + ": " + what;
            return false;
        };
        if (fields.size() != 3)
            return fail("expected word, English sentence and Chinese translation");
        TranslatedExample e;
        const std::string word = str::ToLower(str::Trimmed(fields[0]));
        if (word.empty() || str::Trimmed(fields[1]).empty() || str::Trimmed(fields[2]).empty())
            return fail("an empty field");
        // '#', '|', '~' and '^' separate and mark the parts of the examples field; they
        // are looked for in the UTF-8 text, where no other character holds their bytes.
        if (fields[1].find_first_of("#|~^") != std::string::npos || fields[2].find_first_of("#|~^") != std::string::npos)
            return fail("'#', '|', '~' or '^' in a sentence");
        if (!ConvertEncoding(str::Trimmed(fields[1]), "UTF-8", "CP936", e.english) ||
            !ConvertEncoding(str::Trimmed(fields[2]), "UTF-8", "CP936", e.chinese))
            return fail("text that GBK cannot hold");
        table[word].push_back(std::move(e));
    }
    return true;
}
