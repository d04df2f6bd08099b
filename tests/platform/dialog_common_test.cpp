/*
 * Tests the common dialog layer without showing real dialogs. The first test parses Windows-style
 * filter strings, where '|' separates each description from its semicolon-separated patterns and
 * '||' ends the list. It checks both the parsed entries and the Qt name filters built from them.
 * The second test installs answer callbacks that stand in for the file and colour dialogs while a
 * scope object lives, and checks that dialogs left without an answer report cancellation.
 */
#include "platform/commondialogs.h"

#include <QPrinter>
#include <gtest/gtest.h>

#include "platform/gbk.h"

namespace {

TEST(CommonDialogs, FilterStringsBecomeQtNameFilters)
{
    // Each row gives a GBK filter string, the entries ParseFileFilter must produce and the Qt
    // filters built from them. For example, "All (*.*)" becomes "All (*)", a bare "Media" gains
    // its patterns in parentheses, and a space after ';' is trimmed.
    struct Row {
        const char* name;
        std::string filter;  // GBK
        std::vector<std::vector<std::string>> entries;  // description, then patterns
        QStringList qt;
    } rows[] = {
        {"two entries", "Text (*.txt)|*.txt|All (*.*)|*.*||",
         {{"Text (*.txt)", "*.txt"}, {"All (*.*)", "*.*"}},
         {QStringLiteral("Text (*.txt)"), QStringLiteral("All (*)")}},
        {"several patterns", "Media|*.mp3;*.wav; *.wma||",
         {{"Media", "*.mp3", "*.wav", "*.wma"}},
         {QStringLiteral("Media (*.mp3 *.wav *.wma)")}},
        {"Chinese description, no terminator", "文本文件(*.txt)|*.txt",
         {{"文本文件(*.txt)", "*.txt"}},
         {GbkToQString("文本文件 (*.txt)")}},
        // 0x81 0x7C is one character whose trail byte is '|'.
        {"separator as a trail byte", std::string("\x81\x7C") + "|*.x||",
         {{"\x81\x7C", "*.x"}},
         {GbkToQString("\x81\x7C") + QStringLiteral(" (*.x)")}},
        {"entry without patterns dropped", "Broken||", {}, {}},
        {"empty", "", {}, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::vector<FileFilter> filters = ParseFileFilter(row.filter);
        ASSERT_EQ(filters.size(), row.entries.size());
        for (std::size_t i = 0; i < filters.size(); ++i) {
            EXPECT_EQ(filters[i].strDescription, row.entries[i][0]);
            // Element 0 of each expected entry is the description and the rest are its patterns,
            // so the slice from begin() + 1 is what the parsed patterns must equal.
            EXPECT_EQ(filters[i].patterns, std::vector<std::string>(row.entries[i].begin() + 1, row.entries[i].end()));
        }
        EXPECT_EQ(ToQtNameFilters(filters), row.qt);
    }
}

TEST(CommonDialogs, AnswersStandInForTheDialogs)
{
    FileDialogOptions seen;
    {
        // The answers apply only inside this block, because the scope object that installs them
        // lives here.
        CommonDialogAnswers answers;
        answers.file = [&](const FileDialogOptions& o) {
            seen = o;
            return std::vector<std::string>{"/tmp/课文.txt"};
        };
        // The colour answer inverts the colour: RGB(255, 0, 0) is 0x0000FF, and XOR with 0xFFFFFF
        // gives 0xFFFF00, which is RGB(0, 255, 255), as expected below.
        answers.color = [](COLORREF c) { return std::optional<COLORREF>(c ^ 0xFFFFFF); };
        ScopedCommonDialogAnswers scope(answers);

        FileDialogOptions options;
        options.bOpen = false;
        options.strFilter = "Text (*.txt)|*.txt||";
        options.strDefExt = "txt";
        EXPECT_EQ(ShowFileDialog(nullptr, options), std::vector<std::string>{"/tmp/课文.txt"});
        EXPECT_FALSE(seen.bOpen);
        EXPECT_EQ(seen.strDefExt, "txt");
        EXPECT_EQ(ChooseColor(nullptr, RGB(255, 0, 0)), std::optional<COLORREF>(RGB(0, 255, 255)));
        // Dialogs without an answer are cancelled.
        EXPECT_EQ(BrowseForFolder(nullptr, "选择文件夹"), std::nullopt);
        EXPECT_EQ(ChooseFont(nullptr, LogFont{}), std::nullopt);
        QPrinter printer;
        EXPECT_FALSE(ShowPrintDialog(nullptr, printer));
    }
}

}  // namespace
