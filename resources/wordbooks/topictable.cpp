/*
 * Parses the topic table. The UTF-8 text is converted to GBK, and each line that is neither empty
 * nor a comment is split on tabs into the key, the book and lesson, and the blank-separated seeds.
 * The first bad line stops the parse with its line number.
 */
#include "resources/wordbooks/topictable.h"

#include "platform/gbk.h"
#include "platform/strutil.h"

bool ParseTopicTable(std::string_view utf8, std::vector<TopicEntry>& topics, std::string& error)
{
    topics.clear();
    // The splits below walk GBK characters, so the text is converted first.
    std::string gbk;
    if (!ConvertEncoding(utf8, "UTF-8", "CP936", gbk)) {
        error = "the table is not UTF-8 text that GBK can hold";
        return false;
    }
    int number = 0;
    for (std::string line : str::Split(gbk, '\n')) {
        // Skipped lines are counted too, so reported numbers match the file.
        ++number;
        str::Trim(line);
        if (line.empty() || line[0] == '#')
            continue;
        const std::vector<std::string> fields = str::Split(line, '\t');
        TopicEntry topic;
        // A line without exactly three tab fields leaves the entry empty and fails below. "Food"
        // alone gives book and lesson both "Food", "A|B" gives book A and lesson B, and three or
        // more parts clear the book.
        if (fields.size() == 3) {
            topic.key = str::Trimmed(fields[0]);
            const std::vector<std::string> value = str::Split(str::Trimmed(fields[1]), '|');
            topic.book = value.front();
            topic.lesson = value.size() == 2 ? value[1] : value.front();
            if (value.size() > 2)
                topic.book.clear();
            for (const std::string& seed : str::Split(fields[2], ' '))
                if (!str::Trimmed(seed).empty())
                    topic.seeds.push_back(str::Trimmed(seed));
        }
        // The key must contain '|', as in "0|3", and every other part must be non-empty.
        if (topic.key.find('|') == std::string::npos || topic.book.empty() || topic.lesson.empty() ||
            topic.seeds.empty()) {
            error = "line " + std::to_string(number) + ": expected key, book|lesson and seeds";
            return false;
        }
        topics.push_back(std::move(topic));
    }
    return true;
}
