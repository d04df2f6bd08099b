// The reading lesson lists without a window, on a fixture reading folder, and the
// reading lessons the program brings.

#include "common/lessons/readlesson.h"
#include "common/system/categoryfolder.h"
#include "modules/read/list/readlessonlist.h"
#include "modules/read/list/readlistctrl.h"
#include "platform/fileio.h"
#include "common/text/traditional.h"
#include "platform/gbk.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <QApplication>

#include <sstream>

namespace {

// Creates the folders before the last '/' and writes the text atomically after converting it from
// GBK to UTF-8. A failed ASSERT_TRUE here ends only this helper, not the test that called it, so
// SetUp goes on writing the remaining files.
void WriteText(const std::string& strPath, const std::string& text)
{
    CreateFolders(strPath.substr(0, strPath.rfind('/')));
    // The lists are XML, which the program saves in UTF-8.
    ASSERT_TRUE(WriteFileAtomic(strPath, GbkToUtf8(text))) << strPath;
}

// A reading folder with a category list, two categories and custom lessons.
class ReadListFolder : public ::testing::Test {
protected:
    // The list enables types with "1" and "2" and disables them with "0" and "x". The Hidden
    // folder has a list of its own, so a disabled type is left out even when it has lessons on
    // disk.
    void SetUp() override
    {
        WriteText(m_folder.Gbk("Download.lst"),
                  "<List>\r\n<Type Type=\"Essay\" Enable=\"1\" Name=\"英语美文\"/>\r\n"
                  "<Type Type=\"Hidden\" Enable=\"0\" Name=\"隐藏\"/>\r\n"
                  "<Type Type=\"Odd\" Enable=\"x\" Name=\"怪\"/>\r\n"
                  "<Type Type=\"Story\" Enable=\"2\" Name=\"英语故事\"/>\r\n</List>\r\n");
        // The file order is Banana, Apple, Cherry. Newest first by key gives Apple (2026), Banana
        // (2025), Cherry (2024), which is also their order by name, so both sort modes agree here.
        // The ten-character key "2026010112" is the one the loader drops.
        WriteText(Read("英语美文/Default.lst"),
                  "<I F=\"20250101120000.rls\" N=\"Banana\"/>\r\n"
                  "<I F=\"20260101120000.rls\" N=\"Apple\"/>\r\n"
                  "<I F=\"2026010112.rls\" N=\"Too short\"/>\r\n"
                  "<I F=\"20240101120000.rls\" N=\"Cherry\"/>\r\n");
        WriteText(Read("隐藏/Default.lst"), "<I F=\"20260101120000.rls\" N=\"Never\"/>\r\n");
        // The custom folder holds a lesson at its top, one in a subfolder and a .txt file. Only
        // the two .rls files become entries, named "My lesson" and "sub/Deeper".
        WriteText(Read("自定义教材/My lesson.rls"), "x");
        WriteText(Read("自定义教材/sub/Deeper.rls"), "x");
        WriteText(Read("自定义教材/notes.txt"), "x");
    }
    std::string Read(const std::string& strName) const { return m_folder.Gbk("Read/" + strName); }
    std::string ReadFolder() const { return m_folder.Gbk("Read"); }

    // Each test gets a fresh temporary folder, so deletions in one test never reach another.
    TempFolder m_folder;
};

// Joins the names with commas and no leading comma; an empty list gives "".
std::string Names(const std::vector<ReadListEntry>& entries)
{
    std::string names;
    for (const ReadListEntry& entry : entries)
        names += (names.empty() ? "" : ",") + entry.strName;
    return names;
}

// Uses the original text, so a traditional-script display never changes what is compared. A null
// item gives "" because the loop tests pItem first.
std::string Children(CReadListCtrl& tree, QTreeWidgetItem* pItem)
{
    std::string names;
    for (int i = 0; pItem && i < pItem->childCount(); ++i)
        names += (names.empty() ? "" : ",") + tree.GetOriginalText(pItem->child(i));
    return names;
}

}  // namespace

TEST_F(ReadListFolder, ReadListCategoriesSkipDisabledAndNonNumericEnable)
{
    // Of the four types only "1" and "2" pass, so Hidden ("0") and Odd ("x") are gone.
    const std::vector<ReadCategory> categories = LoadReadCategories(m_folder.Gbk("Download.lst"));
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(categories[0].strId, "Essay");
    EXPECT_EQ(categories[0].strName, "英语美文");
    EXPECT_EQ(categories[1].strName, "英语故事");
    // A missing list file gives no categories rather than an error.
    EXPECT_TRUE(LoadReadCategories(m_folder.Gbk("missing.lst")).empty());
}

TEST_F(ReadListFolder, ReadListOrdersNewestFirstOrByNameAndDropsShortKeys)
{
    // Loading keeps the file's order and only drops the entry whose key is shorter than 14
    // characters.
    const std::vector<ReadListEntry> entries = LoadDefaultList(Read("英语美文/Default.lst"), "英语美文");
    EXPECT_EQ(Names(entries), "Banana,Apple,Cherry");
    EXPECT_EQ(Names(SortReadEntries(entries, 0)), "Apple,Banana,Cherry");
    EXPECT_EQ(Names(SortReadEntries(entries, 1)), "Apple,Banana,Cherry");
    // Same name by name, same 14 key characters newest first: the later entry wins.
    const std::vector<ReadListEntry> twins = {{"t", "Same", "20260101000000"}, {"t", "Same", "20250101000000x"},
                                              {"t", "Other", "20250101000000"}};
    // Mode 1 sorts by name, so the two "Same" entries become one. Mode 0 sorts newest first, and
    // "20250101000000x" cut to 14 characters equals Other's key, so that pair becomes one and
    // Other, the later entry, is kept.
    EXPECT_EQ(SortReadEntries(twins, 1).size(), 2u);
    EXPECT_EQ(SortReadEntries(twins, 0).size(), 2u);
    EXPECT_EQ(SortReadEntries(twins, 0).back().strName, "Other");
}

TEST(ReadList, NewestFirstKeyTurnsEveryDigitAround)
{
    // Each digit d becomes 9 - d, so 2026… becomes 7973…, and ascending order of these keys puts
    // the newest date first. The key stops at 14 characters, which drops "abc".
    EXPECT_EQ(MakeNewestFirstKey("20260101120000abc"), "79739898879999");
    // A shorter key keeps its length, and the non-digit x comes out as 9, the same as a 0.
    EXPECT_EQ(MakeNewestFirstKey("2026x1"), "797398");
}

TEST(ReadList, SafeLessonNames)
{
    const struct {
        const char* pszName;
        bool bSafe;
    } cases[] = {
        {"20260101120000", true}, {"每个人都应该有的六种朋友", true}, {"My lesson", true},
        {"", false}, {"..", false}, {"a..b", false}, {"../x", false}, {"/etc/passwd", false},
        {"a/b", false}, {"a\\b", false}, {"C:x", false}, {"tab\there", false}, {"line\nbreak", false},
    };
    // The rejected names cover empty text, any "..", forward or back slashes, a colon, a tab and a
    // newline. Chinese text and spaces pass.
    for (const auto& c : cases)
        EXPECT_EQ(IsSafeLessonName(c.pszName), c.bSafe) << c.pszName;
    // A key may name a subfolder with '/' (custom lessons are keyed "sub/Deeper"), but a ".."
    // segment is refused.
    EXPECT_TRUE(IsSafeLessonKey("sub/Deeper"));
    EXPECT_FALSE(IsSafeLessonKey("sub/../x"));
    // A type never leads out of the reading folder: its folder is the plain name the
    // download program makes of it, separators removed.
    EXPECT_EQ(ReadLessonPath("/r", "../etc", "20260101120000").value(), "/r/..etc/20260101120000.rls");
    // ".." and " / " leave no usable folder name once cleaned, so no path is returned.
    EXPECT_FALSE(ReadLessonPath("/r", "..", "20260101120000").has_value());
    EXPECT_FALSE(ReadLessonPath("/r", " / ", "20260101120000").has_value());
    EXPECT_EQ(ReadLessonPath("/r", "英语美文", "20260101120000").value(), "/r/英语美文/20260101120000.rls");
}

TEST_F(ReadListFolder, ReadListTreeListsCategoriesLessonsAndCustomLessons)
{
    CReadListCtrl tree;
    tree.SetFolders(m_folder.Gbk("Download.lst"), ReadFolder());
    tree.LoadList();
    // There are two enabled types plus the custom lesson folder, which comes last.
    ASSERT_EQ(tree.topLevelItemCount(), 3);
    EXPECT_EQ(tree.GetOriginalText(tree.topLevelItem(0)), "英语美文");
    // The children are sorted newest first by key, not in the list file's order.
    EXPECT_EQ(Children(tree, tree.topLevelItem(0)), "Apple,Banana,Cherry");
    EXPECT_EQ(tree.topLevelItem(1)->childCount(), 0);
    EXPECT_EQ(tree.GetOriginalText(tree.topLevelItem(2)), "自定义教材");
    EXPECT_EQ(Children(tree, tree.topLevelItem(2)), "My lesson,sub/Deeper");

    // The lowercase "banana" still finds "Banana", so the lesson match ignores case.
    ASSERT_TRUE(tree.SelectLesson("英语美文", "banana"));
    std::string strType, strName, strKey;
    ASSERT_TRUE(tree.GetItemInfo(tree.currentItem(), strType, strName, strKey));
    EXPECT_EQ(strKey, "20250101120000");
    // The list id is the Type attribute from Download.lst. Custom lessons have none, so they give
    // "".
    EXPECT_EQ(tree.GetListId(), "Essay");
    ASSERT_TRUE(tree.SelectLesson("自定义教材", "sub/Deeper"));
    ASSERT_TRUE(tree.GetItemInfo(tree.currentItem(), strType, strName, strKey));
    EXPECT_EQ(strKey, "sub/Deeper");
    EXPECT_EQ(tree.GetListId(), "");
    // A category item carries no lesson, so GetItemInfo fails on it.
    EXPECT_FALSE(tree.GetItemInfo(tree.topLevelItem(0), strType, strName, strKey));
}

TEST_F(ReadListFolder, ReadListReportedLessonGoesFirstAndOnlyOnce)
{
    CReadListCtrl tree;
    tree.SetFolders(m_folder.Gbk("Download.lst"), ReadFolder());
    tree.LoadList();
    // The reported lesson is given by its file name; the key is that name without ".rls".
    tree.AddDownloadedLesson("英语故事", "New story", "20261212000000.rls");
    // The same report twice yields one entry. The newer file goes above it, and a report with no
    // type adds nothing to this category.
    tree.AddDownloadedLesson("英语故事", "New story", "20261212000000.rls");
    tree.AddDownloadedLesson("英语故事", "Newer story", "20261213000000.rls");
    tree.AddDownloadedLesson("", "x", "y.rls");
    EXPECT_EQ(Children(tree, tree.topLevelItem(1)), "Newer story,New story");
    // A report opens its category so the learner sees the new lesson.
    EXPECT_TRUE(tree.topLevelItem(1)->isExpanded());
    ASSERT_TRUE(tree.SelectLesson("英语故事", "New story"));
    std::string strType, strName, strKey;
    ASSERT_TRUE(tree.GetItemInfo(tree.currentItem(), strType, strName, strKey));
    EXPECT_EQ(strKey, "20261212000000");
}

TEST_F(ReadListFolder, ReadListDeleteRemovesEntryAndFilesAndSelectsNeighbour)
{
    // Files for the lesson being deleted: its .rls, a picture and a recording whose names begin
    // with its key. Banana's .rls must survive.
    WriteText(Read("英语美文/20240101120000.rls"), "x");
    WriteText(Read("英语美文/Images/202401011200001.jpg"), "x");
    WriteText(Read("英语美文/Audio/2024010112000010.mp3"), "x");
    WriteText(Read("英语美文/20250101120000.rls"), "keep");
    CReadListCtrl tree;
    tree.SetFolders(m_folder.Gbk("Download.lst"), ReadFolder());
    tree.LoadList();
    ASSERT_TRUE(tree.SelectLesson("英语美文", "Cherry"));
    ASSERT_TRUE(tree.DeleteLesson());
    EXPECT_FALSE(FileExists(Read("英语美文/20240101120000.rls")));
    EXPECT_FALSE(FileExists(Read("英语美文/Images/202401011200001.jpg")));
    EXPECT_FALSE(FileExists(Read("英语美文/Audio/2024010112000010.mp3")));
    EXPECT_TRUE(FileExists(Read("英语美文/20250101120000.rls")));
    // The list file is rewritten without Cherry, keeping the others in file order.
    EXPECT_EQ(Names(LoadDefaultList(Read("英语美文/Default.lst"), "")), "Banana,Apple");
    // The last lesson gave way to the one before it.
    EXPECT_EQ(tree.GetOriginalText(tree.currentItem()), "Banana");

    // An empty lesson name selects the category itself, and DeleteLesson refuses to act on a
    // category.
    ASSERT_TRUE(tree.SelectLesson("英语美文", ""));
    EXPECT_FALSE(tree.DeleteLesson());
    ASSERT_TRUE(tree.SelectLesson("英语美文", "Apple"));
    // Deleting all removes the list file and empties the category in the tree, but the .rls files
    // stay on disk.
    ASSERT_TRUE(tree.DeleteAllLessons());
    EXPECT_FALSE(FileExists(Read("英语美文/Default.lst")));
    EXPECT_TRUE(FileExists(Read("英语美文/20250101120000.rls")));
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0);
}

TEST_F(ReadListFolder, ReadListTraditionalInterfaceShowsConvertedTextButKeepsNames)
{
    // The traditional setting applies while the tree is loading. It is switched off at once so
    // later tests run with simplified text, yet the loaded labels stay converted.
    SetTraditionalChinese(TRUE);
    CReadListCtrl tree;
    tree.SetFolders(m_folder.Gbk("Download.lst"), ReadFolder());
    tree.LoadList();
    SetTraditionalChinese(FALSE);
    EXPECT_EQ(tree.GetItemText(tree.topLevelItem(0)), "英語美文");
    ASSERT_TRUE(tree.SelectLesson("英语美文", "Apple"));
    std::string strType, strName, strKey;
    ASSERT_TRUE(tree.GetItemInfo(tree.currentItem(), strType, strName, strKey));
    // The type reported stays the simplified name, so paths and matching are unaffected by the
    // display setting.
    EXPECT_EQ(strType, "英语美文");
    EXPECT_EQ(strKey, "20260101120000");
}

// A category whose name holds characters a folder name cannot: the download program
// installs into the folder made from the name and reports that folder, and the tree
// reads, matches, opens and deletes there.
TEST(ReadListCategoryFolders, NamesTheDownloadProgramCleansFindTheirFolder)
{
    // The rows show the cleaning: surrounding spaces are trimmed, ':' becomes '-', '?' becomes
    // '？', and '*' and '|' are removed.
    const struct {
        const char* pszName;    // as Download.lst writes it
        const char* pszFolder;  // where the download program puts its lessons
    } rows[] = {
        {"  英语美文 ", "英语美文"},
        {"问答: 精选?", "问答- 精选？"},
        {"星*号|竖线", "星号竖线"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(GbkToUtf8(row.pszName));
        TempFolder folder;
        const std::string strRead = folder.Gbk("Read");
        WriteText(folder.Gbk("Download.lst"), std::string("<List>\r\n<Type Type=\"Essay\" Enable=\"1\" Name=\"") +
                                                  row.pszName + "\"/>\r\n</List>\r\n");
        const std::string strFolder = strRead + "/" + row.pszFolder;
        EXPECT_EQ(CategoryFolderName(row.pszName), row.pszFolder);
        WriteText(strFolder + "/Default.lst", "<I F=\"20250101120000.rls\" N=\"Old one\"/>\r\n");
        WriteText(strFolder + "/20250101120000.rls", "x");
        WriteText(strFolder + "/20260101120000.rls", "x");

        CReadListCtrl tree;
        tree.SetFolders(folder.Gbk("Download.lst"), strRead);
        tree.LoadList();
        // There is one category plus the custom lesson folder.
        ASSERT_EQ(tree.topLevelItemCount(), 2);
        QTreeWidgetItem* pType = tree.topLevelItem(0);
        // The tree shows the name exactly as written, spaces included; only the folder is cleaned.
        EXPECT_EQ(tree.GetOriginalText(pType), row.pszName);
        EXPECT_EQ(Children(tree, pType), "Old one");

        // The report names the folder, not the name as written.
        tree.AddDownloadedLesson(row.pszFolder, "New one", "20260101120000.rls");
        EXPECT_EQ(Children(tree, pType), "New one,Old one");
        // The path is built from the written name but lands in the cleaned folder.
        EXPECT_EQ(ReadLessonPath(strRead, row.pszName, "20260101120000"), strFolder + "/20260101120000.rls");

        ASSERT_TRUE(tree.SelectLesson(row.pszName, "Old one"));
        ASSERT_TRUE(tree.DeleteLesson());
        EXPECT_FALSE(FileExists(strFolder + "/20250101120000.rls"));
        EXPECT_TRUE(FileExists(strFolder + "/20260101120000.rls"));
        // With "Old one" deleted, the list file has no entries left.
        EXPECT_EQ(Names(LoadDefaultList(strFolder + "/Default.lst", "")), "");
    }
}

// The lessons the program brings, as the build wrote them.
TEST(ReadListBundled, DefaultLessonAndSixGradedLessonsWithTranslations)
{
    // The bundled folder is the build's app directory, converted to GBK like every other path
    // here.
    const std::string strRead = Utf8ToGbk(KORV_APP_DIR) + "/Read";
    const std::vector<ReadCategory> categories = LoadReadCategories(strRead + "/Download.lst");
    ASSERT_GE(categories.size(), 3u);
    int nLessons = 0;
    bool bDefault = false, bArticle = false;
    for (const ReadCategory& category : categories) {
        // A category name is used directly as its folder name here.
        for (const ReadListEntry& entry : LoadDefaultList(strRead + "/" + category.strName + "/Default.lst",
                                                          category.strName)) {
            SCOPED_TRACE(GbkToUtf8(entry.strName));
            CReadLesson lesson;
            ASSERT_TRUE(lesson.Load(strRead + "/" + category.strName + "/" + entry.strKey + ".rls"));
            ++nLessons;
            bDefault |= category.strName == "英语美文" && entry.strName == "每个人都应该有的六种朋友";
            int nWords = 0;
            // Words are counted as whitespace-separated English tokens across all sentences of one
            // lesson, so each lesson must have between 150 and 400 of them.
            for (const auto& [n, item] : lesson.m_mapItems) {
                EXPECT_FALSE(item.strEnglish.empty());
                EXPECT_FALSE(item.strChinese.empty());
                std::istringstream words(item.strEnglish);
                for (std::string word; words >> word;)
                    ++nWords;
                if (!item.strImage.empty()) {
                    bArticle = lesson.m_nT != 0;
                    EXPECT_TRUE(FileExists(strRead + "/" + category.strName + "/Images/" + item.strImage));
                }
            }
            EXPECT_GE(nWords, 150);
            EXPECT_LE(nWords, 400);
        }
    }
    EXPECT_GE(nLessons, 6);
    EXPECT_TRUE(bDefault);
    EXPECT_TRUE(bArticle);
}
