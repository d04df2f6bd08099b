// The spoken catalogue, the lesson the spoken page restores, the reviewed content
// tables, and the spoken lessons the build writes into the application folder.

#include "common/lessons/spokenlesson.h"
#include "common/system/filehelpers.h"
#include "common/text/scramblekeys.h"
#include "common/text/scrambler.h"
#include "common/text/texthelpers.h"
#include "modules/spoken/mainpage/spokencatalogue.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "resources/content/spoken/spokentable.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

// Line scrambles one plain catalogue line with the catalogue key, so ParseSpokenCatalogue has to
// descramble it to yield the plain captions asserted below. The line ends are added outside the
// scrambled text, so they reach the parser as plain CR and LF bytes.
std::string Line(const std::string& plain)
{
    return ScrambleText(plain, kSpokenCatalogueKey);
}

}  // namespace

TEST(SpokenPageCatalogue, ReadToItsEndWhateverTheLineEnds)
{
    // The first field is the level: 0 opens a folder and 1 adds an item to the latest folder, so
    // these four lines give folder 0 holding item 0 and folder 1 holding item 0. The third field,
    // the key, is the command that opens the item's page.
    const std::string a = Line("0|日常交际|"), b = Line("1|介绍|Dialog:口语对话:日常交际:介绍:"),
                      c = Line("0|常用英语|"), d = Line("1|日常用语|Sentence:常用英语:日常交际:日常用语:");
    struct Row {
        const char* name;
        std::string bytes;
    };
    // Every layout must parse to the same four entries. The cases are CR LF, bare LF, mixed ends
    // with no end after the last line, and lines padded with spaces or left blank; blank lines
    // make no entry, and padding is trimmed before the line is descrambled.
    const Row rows[] = {
        {"CR LF", a + "\r\n" + b + "\r\n" + c + "\r\n" + d + "\r\n"},
        // With LF alone a count of two bytes a line would stop one line short per two lines.
        {"LF", a + "\n" + b + "\n" + c + "\n" + d + "\n"},
        {"no last line end", a + "\r\n" + b + "\n" + c + "\r\n" + d},
        {"blank lines and blanks", "\r\n  " + a + "  \r\n\r\n" + b + "\n\n" + c + "\r\n   \r\n" + d + "\r\n\r\n"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The same assertions run for every row, so a failure is told apart only by the row name
        // traced above.
        const std::vector<SpokenCatalogueEntry> entries = ParseSpokenCatalogue(row.bytes);
        ASSERT_EQ(entries.size(), 4u);
        EXPECT_TRUE(entries[0].bFolder);
        EXPECT_EQ(entries[0].nFolder, 0);
        EXPECT_EQ(entries[0].strCaption, "日常交际");
        EXPECT_FALSE(entries[1].bFolder);
        EXPECT_EQ(entries[1].nFolder, 0);
        EXPECT_EQ(entries[1].nItem, 0);
        EXPECT_EQ(entries[1].strKey, "Dialog:口语对话:日常交际:介绍:");
        // Items are numbered from 0 within their own folder. Entry 3 is item 0 of folder 1 even
        // though it is the second item in the file, so nItem starts again at each new folder.
        EXPECT_EQ(entries[2].nFolder, 1);
        EXPECT_EQ(entries[3].nFolder, 1);
        EXPECT_EQ(entries[3].nItem, 0);
        EXPECT_EQ(entries[3].strCaption, "日常用语");
    }
}

TEST(SpokenPageCatalogue, ShortLinesKeepEmptyFields)
{
    // A caption whose GBK trail byte is '|' must not split the line: "倈" is 0x82 0x7C.
    const auto entries = ParseSpokenCatalogue(Line("1") + "\r\n" + Line("0|倈斜") + "\r\n" + Line("2|倈|Dialog:x") + "\r\n");
    // The three lines are an item carrying only its level, a folder whose caption holds the '|'
    // trail byte, and an item with a caption and a key.
    ASSERT_EQ(entries.size(), 3u);
    // An item before any folder belongs to folder -1 and is still listed.
    EXPECT_FALSE(entries[0].bFolder);
    EXPECT_EQ(entries[0].nFolder, -1);
    // A line with a single field still makes an entry; its missing caption and key read as empty
    // strings instead of dropping the line.
    EXPECT_EQ(entries[0].strCaption, "");
    EXPECT_EQ(entries[0].strKey, "");
    EXPECT_EQ(entries[1].strCaption, "倈斜");
    // Here the trail byte is the caption's last byte, just before the real separator. The caption
    // keeps both bytes of "倈", and the key after it is still read whole.
    EXPECT_EQ(entries[2].strCaption, "倈");
    EXPECT_EQ(entries[2].strKey, "Dialog:x");
}

TEST(SpokenPageCatalogue, RestoredFolderAndCommand)
{
    struct Row {
        SpokenSelection selection;
        int nFolder;
        const char* command;
    };
    // Each row gives a restored selection (dir, type, book, lesson), the folder index it selects,
    // and the command that reopens it. The command is "Dialog:" or "Sentence:" followed by the
    // four fields joined by ':', with empty fields left empty. The prefix does not follow from the
    // dir alone: under 常用英语 the book 常用英语1000句 opens a Dialog page, while 常用成语 opens a Sentence
    // page.
    const Row rows[] = {
        {{"口语对话", "日常交际", "介绍", "对话 1"}, 0, "Dialog:口语对话:日常交际:介绍:对话 1"},
        // The type rule comes before the folder rule.
        {{"商务英语", "商务英语", "谈判", "对话 2"}, 1, "Dialog:商务英语:商务英语:谈判:对话 2"},
        {{"口语对话", "生活休闲", "购物", ""}, 4, "Dialog:口语对话:生活休闲:购物:"},
        {{"常用英语", "", "常用英语1000句", "第1部分"}, 5, "Dialog:常用英语::常用英语1000句:第1部分"},
        // The folder rule comes before the book rule.
        {{"常用英语", "", "常用成语", ""}, 6, "Sentence:常用英语::常用成语:"},
        {{"常用英语", "日常交际", "日常用语", ""}, 0, "Sentence:常用英语:日常交际:日常用语:"},
        {{"别的", "别的", "常用成语", ""}, 8, "Sentence:别的:别的:常用成语:"},
        {{"别的", "别的", "别的", ""}, 0, "Sentence:别的:别的:别的:"},
    };
    // The last row matches none of the other rows' patterns, and it falls back to folder 0 with a
    // Sentence command.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.command);
        EXPECT_EQ(SpokenFolderOf(row.selection), row.nFolder);
        EXPECT_EQ(SpokenOpenCommand(row.selection), row.command);
    }
}

TEST(SpokenPageCatalogue, CommandsNameTheirChildPage)
{
    // The child page comes from the word before the first ':', matched without regard to case:
    // Dialog gives 0 and Sentence gives 1. A bare "Dialog" with no ':', any other word, or an
    // empty command gives -1.
    EXPECT_EQ(SpokenChildOfCommand("Dialog:a:b:c:d"), 0);
    EXPECT_EQ(SpokenChildOfCommand("dialog:a"), 0);
    EXPECT_EQ(SpokenChildOfCommand("SENTENCE:a"), 1);
    EXPECT_EQ(SpokenChildOfCommand("Dialog"), -1);
    EXPECT_EQ(SpokenChildOfCommand("Click_Next"), -1);
    EXPECT_EQ(SpokenChildOfCommand(""), -1);
}

TEST(SpokenPageCatalogue, SelectionDefaultsAndRoundTrip)
{
    // The temporary folder starts empty, so the ini file does not exist yet and
    // ReadSpokenSelection must return its defaults.
    TempFolder folder;
    const std::string ini = folder.Gbk("Korvane.ini");
    const SpokenSelection defaults = ReadSpokenSelection(ini);
    EXPECT_EQ(defaults.strDir, "口语对话");
    EXPECT_EQ(defaults.strType, "日常交际");
    EXPECT_EQ(defaults.strBook, "介绍");
    EXPECT_EQ(defaults.strLesson, "对话 1");
    // The written lesson is empty, and the read-back shows it stays empty instead of being
    // replaced by the default "对话 1".
    WriteSpokenSelection({"常用英语", "日常交际", "日常用语", ""}, ini);
    const SpokenSelection read = ReadSpokenSelection(ini);
    EXPECT_EQ(read.strDir, "常用英语");
    EXPECT_EQ(read.strBook, "日常用语");
    EXPECT_EQ(read.strLesson, "");
}

TEST(SpokenPageContentTable, RefusesWhatTheWriterMustNotTake)
{
    struct Row {
        const char* name;
        const char* table;
        const char* error;
    };
    const Row rows[] = {
        {"no book", "@dialogue A\nTom\t0\tHi.\t嗨。\n", "line 2: no @book"},
        {"line before dialogue", "@book a/b\nTom\t0\tHi.\t嗨。\n", "line 2: a line before any @dialogue"},
        {"three fields", "@book a/b\n@dialogue A\nTom\t0\tHi.\n", "line 3: a line needs role, voice, English and Chinese"},
        {"bad voice", "@book a/b\n@dialogue A\nTom\t2\tHi.\t嗨。\n", "line 3: the voice is 0 or 1"},
        {"empty English", "@book a/b\n@dialogue A\nTom\t0\t\t嗨。\n", "line 3: an empty text"},
        {"empty dialogue", "@book a/b\n@dialogue A\n@dialogue B\nTom\t0\tHi.\t嗨。\n", "line 3: the dialogue before has no lines"},
        {"bad book", "@book ab\n", "line 1: @book needs Dir/Book"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SpokenBookTable table;
        std::string strError;
        EXPECT_FALSE(ParseSpokenBookTable(row.table, table, strError));
        EXPECT_EQ(strError, row.error);
    }
    SpokenBookTable table;
    std::string strError;
    // The tables are UTF-8 files; literals here are GBK.
    ASSERT_TRUE(ParseSpokenBookTable(
        GbkToUtf8("# c\r\n@book 口语对话/介绍\r\n\r\n@dialogue 对话 1\r\nTom\t0\tHi.\t嗨。\r\nAnn\t1\tHello|Hi\t你好\r\n"),
        table, strError))
        << strError;
    EXPECT_EQ(table.strDir, "口语对话");
    EXPECT_EQ(table.strBook, "介绍");
    ASSERT_EQ(table.dialogues.size(), 1u);
    EXPECT_EQ(table.dialogues[0].strName, "对话 1");
    const SpokenLessonItemMap expected = {{1, {"Tom", 0, "Hi.", "嗨。", 0}}, {2, {"Ann", 1, "Hello|Hi", "你好", 0}}};
    EXPECT_EQ(table.dialogues[0].items, expected);
}

// What a new install finds: the catalogue lists real books, the default lesson is there,
// and every dialogue has two speakers with one voice each.
TEST(SpokenPageBundledLessons, CatalogueBooksOpenRealLessons)
{
    // Paths are joined in UTF-8 and converted to GBK before any file call; the catalogue is the
    // one found in the application folder that KORV_APP_DIR names.
    const std::string strApp = std::string(KORV_APP_DIR) + "/";
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(Utf8ToGbk(strApp + "Spoken/SpokenList.xml"), bytes));
    const std::vector<SpokenCatalogueEntry> entries = ParseSpokenCatalogue(bytes);
    ASSERT_FALSE(entries.empty());
    EXPECT_TRUE(entries.front().bFolder);

    const std::string strOldApp = GetAppFolder();
    // CSpokenLesson finds its files under the application folder, so the folder is pointed at the
    // bundled lessons here and set back after the loop.
    SetAppFolder(Utf8ToGbk(strApp));
    int nDialogues = 0, nDialogueBooks = 0, nSentences = 0;
    bool bDefaultFound = false;
    // Lines a teacher corrected: the English they hold, the Chinese they must read.
    std::map<std::string, std::string> corrected = {{"the new assistant manager", "新来的助理经理"}};
    std::set<std::string> correctedSeen;
    for (const SpokenCatalogueEntry& entry : entries) {
        if (entry.bFolder)
            continue;
        SCOPED_TRACE(GbkToUtf8(entry.strKey));
        const int nChild = SpokenChildOfCommand(entry.strKey);
        ASSERT_GE(nChild, 0);
        // The fields of a catalogue key after its first ':' are dir, type, book and lesson, in
        // that order. For example, "Dialog:口语对话:日常交际:介绍:" gives 口语对话, 日常交际, 介绍 and an empty
        // lesson.
        const SpokenSelection selection{GetSubString(":", entry.strKey, 1), GetSubString(":", entry.strKey, 2),
                                        GetSubString(":", entry.strKey, 3), GetSubString(":", entry.strKey, 4)};
        // A restore of the book selects it in its own folder and opens the same page.
        EXPECT_EQ(SpokenFolderOf(selection), entry.nFolder);
        EXPECT_EQ(SpokenChildOfCommand(SpokenOpenCommand(selection)), nChild);
        EXPECT_EQ(selection.strBook, entry.strCaption);
        CSpokenLesson lesson;
        ASSERT_TRUE(lesson.SetPath(selection.strDir, selection.strBook));
        std::vector<std::string> names;
        ASSERT_GT(lesson.GetLessonNames(names), 0);
        for (const std::string& name : names) {
            SpokenLessonItemMap lines;
            ASSERT_TRUE(lesson.LoadDialogue(name, lines, false));
            // Sentence pages (child 1) hold phrase-book lines. Each line's English must contain at
            // least one '|' separator, and these lines count toward nSentences rather than
            // nDialogues.
            if (nChild == 1) {
                nSentences += static_cast<int>(lines.size());
                for (const auto& [n, line] : lines)
                    EXPECT_GE(CountSeparators("|", line.strEnglish), 1) << n;
                continue;
            }
            ++nDialogues;
            std::set<std::string> roles;
            std::set<int> voices;
            for (const auto& [n, line] : lines) {
                roles.insert(line.strRole);
                voices.insert(line.nSex);
                EXPECT_FALSE(line.strEnglish.empty());
                EXPECT_FALSE(line.strChinese.empty());
                // Any line holding a corrected English phrase must also hold its corrected
                // Chinese. correctedSeen records which phrases were met, so a lesson that drops a
                // phrase also fails at the end.
                for (const auto& [english, chinese] : corrected)
                    if (line.strEnglish.find(english) != std::string::npos) {
                        correctedSeen.insert(english);
                        EXPECT_NE(line.strChinese.find(chinese), std::string::npos) << GbkToUtf8(line.strChinese);
                    }
            }
            // A dialogue passes only with exactly two distinct roles, two distinct voices and at
            // least six lines.
            EXPECT_EQ(roles.size(), 2u);
            EXPECT_EQ(voices.size(), 2u);
            EXPECT_GE(lines.size(), 6u);
        }
        if (nChild == 0)
            ++nDialogueBooks;
        // The book holding the default selection of ReadSpokenSelection must contain the default
        // lesson, or a new install would restore a lesson that does not exist.
        if (selection.strDir == "口语对话" && selection.strType == "日常交际" && selection.strBook == "介绍")
            bDefaultFound = std::find(names.begin(), names.end(), "对话 1") != names.end();
    }
    SetAppFolder(strOldApp);
    EXPECT_TRUE(bDefaultFound);
    EXPECT_EQ(correctedSeen.size(), corrected.size());
    // These are lower bounds, so bundled content can grow without breaking the test, but it cannot
    // shrink below them.
    EXPECT_GE(nDialogueBooks, 2);
    EXPECT_GE(nDialogues, 8);
    EXPECT_GE(nSentences, 30);
}
