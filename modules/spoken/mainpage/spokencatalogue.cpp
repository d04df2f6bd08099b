/*
 * Parses the scrambled lesson catalogue, stores the last chosen lesson in the [SpokenDialog] INI
 * section, and maps a selection to its catalogue folder and to an open command. Catalogue lines
 * are unscrambled one at a time and numbered as folders, or as items within the folder before
 * them. SpokenOpenCommand builds a prefixed command, and SpokenChildOfCommand maps that prefix
 * back to child 0 or child 1.
 */
#include "modules/spoken/mainpage/spokencatalogue.h"

#include "common/text/scramblekeys.h"
#include "common/text/scrambler.h"
#include "common/text/texthelpers.h"
#include "modules/common/pagehtml.h"
#include "platform/profile.h"
#include "platform/strutil.h"

#include <array>

namespace {

// Values are read as into buffers of this many bytes.
constexpr int kSettingSize = 256;

}  // namespace

std::vector<SpokenCatalogueEntry> ParseSpokenCatalogue(std::string_view bytes)
{
    std::vector<SpokenCatalogueEntry> entries;
    // Starts at -1 so the first folder gets number 0; items that come before any folder keep -1.
    int nFolder = -1;
    int nItem = 0;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find('\n');
        std::string line(bytes.substr(0, end));
        // Without a newline the rest is taken as the last line and bytes becomes empty, which ends
        // the loop.
        bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
        // Trimming removes the "\r" of CRLF files, and blank lines are skipped without being
        // counted.
        str::Trim(line);
        if (line.empty())
            continue;
        const std::string plain = UnscrambleText(line, kSpokenCatalogueKey);
        SpokenCatalogueEntry entry;
        entry.strCaption = GetSubString("|", plain, 1);
        if (str::ToInt(GetSubString("|", plain, 0)) == 0) {
            entry.bFolder = true;
            entry.nFolder = ++nFolder;
            nItem = 0;
        } else {
            entry.nFolder = nFolder;
            entry.nItem = nItem++;
            entry.strKey = GetSubString("|", plain, 2);
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

SpokenSelection ReadSpokenSelection(const std::string& strIniPath)
{
    SpokenSelection selection;
    // A missing key falls back to the default lesson given here.
    selection.strDir = GetPrivateProfileString("SpokenDialog", "Dir", "口语对话", kSettingSize, strIniPath);
    selection.strType = GetPrivateProfileString("SpokenDialog", "Type", "日常交际", kSettingSize, strIniPath);
    selection.strBook = GetPrivateProfileString("SpokenDialog", "Book", "介绍", kSettingSize, strIniPath);
    selection.strLesson = GetPrivateProfileString("SpokenDialog", "Lesson", "对话 1", kSettingSize, strIniPath);
    return selection;
}

void WriteSpokenSelection(const SpokenSelection& selection, const std::string& strIniPath)
{
    WritePrivateProfileString("SpokenDialog", "Dir", selection.strDir, strIniPath);
    WritePrivateProfileString("SpokenDialog", "Type", selection.strType, strIniPath);
    WritePrivateProfileString("SpokenDialog", "Book", selection.strBook, strIniPath);
    WritePrivateProfileString("SpokenDialog", "Lesson", selection.strLesson, strIniPath);
}

int SpokenFolderOf(const SpokenSelection& s)
{
    struct Rule {
        const std::string* pValue;
        const char* pszText;
        int nFolder;
    };
    const std::array<Rule, 9> rules = {{
        {&s.strType, "日常交际", 0},
        {&s.strType, "商务英语", 1},
        {&s.strType, "办公室", 2},
        {&s.strType, "家庭校园", 3},
        {&s.strType, "生活休闲", 4},
        {&s.strBook, "常用英语1000句", 5},
        {&s.strDir, "常用英语", 6},
        {&s.strDir, "商务英语", 7},
        {&s.strBook, "常用成语", 8},
    }};
    // The first match in table order wins, so the type rules come before the book and folder
    // rules: strType "商务英语" gives 1 even when strDir would give 7. A selection that matches no
    // rule gets folder 0.
    for (const Rule& rule : rules)
        if (str::EqualsNoCase(*rule.pValue, rule.pszText))
            return rule.nFolder;
    return 0;
}

std::string SpokenOpenCommand(const SpokenSelection& s)
{
    // Uses the same book and folder test as the dialogue player's role label, with the dialogue
    // folder added.
    const bool bDialog = str::EqualsNoCase(s.strDir, "口语对话") || str::EqualsNoCase(s.strBook, "常用英语1000句") ||
                         str::EqualsNoCase(s.strDir, "商务英语");
    return std::string(bDialog ? "Dialog:" : "Sentence:") + s.strDir + ":" + s.strType + ":" + s.strBook + ":" +
           s.strLesson;
}

int SpokenChildOfCommand(std::string_view strCommand)
{
    if (CommandStartsWith(strCommand, "Dialog:"))
        return 0;
    if (CommandStartsWith(strCommand, "Sentence:"))
        return 1;
    // Any other command gives -1.
    return -1;
}
