/*
 * Tests the Sonvault list side: splitting the command line, parsing and cleaning the category
 * list, building the category page, keeping hidden categories hidden across an update, and parsing
 * lesson lists into a LessonMap whose key order is the shown order. It also covers building and
 * splitting archive addresses, name search, lesson file names, choosing the download folder and
 * reading server addresses from the ini file. Lists are built as UTF-8 by the fixtures and turned
 * into GBK before parsing, and SonvaultProgram and PagevaultProgram are both run over the same
 * lists where their rules differ.
 */
#include "tools/sonvault/categorylist.h"
#include "tools/sonvault/downloadfolder.h"
#include "tools/sonvault/lessonlist.h"
#include "tools/sonvault/sonvaultapp.h"

#include "common/text/texthelpers.h"
#include "platform/fileio.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "support/tempfolder.h"
#include "tools/sonvault/lessonfixtures.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(SonvaultCommandLine, FieldsSplitAtBars)
{
    // With no bar or tab the whole line is the title and no list opens; two or three fields give
    // title, category id and category name.
    const struct {
        const char* line;
        const char* title;
        bool list;
        const char* id;
        const char* name;
    } rows[] = {
        {"", "", false, "", ""},
        {"Korvane 英语", "Korvane 英语", false, "", ""},
        {"Korvane|slow|慢速英语", "Korvane", true, "slow", "慢速英语"},
        // Two fields: the list opens with an empty category name.
        {"Korvane|slow", "Korvane", true, "slow", ""},
        // A tab separates fields too; line feeds are dropped.
        {"Korvane\tslow\t名称\n", "Korvane", true, "slow", "名称"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.line);
        const VaultCommandLine command = ParseVaultCommandLine(r.line);
        EXPECT_EQ(command.strTitle, r.title);
        EXPECT_EQ(command.bOpenList, r.list);
        EXPECT_EQ(command.strCategoryId, r.id);
        EXPECT_EQ(command.strCategoryName, r.name);
    }
}

TEST(CategoryList, HostileIdsAndNamesAreSkipped)
{
    // Entries are skipped when the id is empty or holds a blank or a separator, or when the name
    // is empty, "." or ".."; enable values are read as numbers.
    const std::string text = MakeCategoryListXml({
        {"slow", "1", "慢速英语"},
        {"../x", "1", "escape"},
        {"/etc", "1", "absolute"},
        {"", "1", "empty id"},
        {"a b", "1", "blank in id"},
        {"dots", "1", ".."},
        {"dot", "1", "."},
        {"nameless", "1", ""},
        {"slashes", "1", "../../evil"},
        {"hidden", "0", "隐藏"},
        {"word", "x", "not a number"},
    });
    std::string gbk;
    // ParseCategoryList takes GBK text.
    Utf8ToGbk(text, &gbk);
    const std::vector<CategoryEntry> categories = ParseCategoryList(gbk);
    std::vector<std::string> ids;
    for (const CategoryEntry& c : categories)
        ids.push_back(c.strId);
    // "../../evil" keeps no separator and becomes the plain name "....evil".
    EXPECT_EQ(ids, (std::vector<std::string>{"slow", "slashes", "hidden", "word"}));
    EXPECT_EQ(categories[0].strName, "慢速英语");
    EXPECT_EQ(categories[2].nEnable, 0);
    EXPECT_EQ(categories[3].nEnable, 0);  // atoi of "x"
}

TEST(CategoryList, FolderNamesAreMadeSafe)
{
    // Blanks are trimmed; slashes, backslashes, * and | are dropped; an ASCII colon becomes "-"
    // and an ASCII question mark its full-width form; names that end up ".", ".." or empty give an
    // empty folder name.
    const struct {
        const char* name;
        const char* folder;
    } rows[] = {
        {"慢速英语", "慢速英语"}, {"  VOA  ", "VOA"},  {"a/b\\c", "abc"}, {"Q: A?", "Q- A？"},
        {"..", ""},               {".", ""},          {"", ""},          {"/", ""},
        {"a*b|c", "abc"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(CategoryFolderName(r.name), r.folder) << r.name;
}

TEST(CategoryList, PageRowsHoldFiveOrFourCategories)
{
    std::vector<CategoryEntry> categories;
    // Seven categories with c3 disabled and names holding < and > to check escaping.
    for (int i = 1; i <= 7; ++i)
        categories.push_back({str::Format("c%d", i), i == 3 ? 0 : 1, str::Format("分类<%d>", i)});
    std::map<std::string, std::string> names;
    // With five per row the shown c1, c2, c4, c5 and c6 fill the first row and c7 starts the
    // second; names maps each shown id to its name, so c3 is absent.
    const std::string five = BuildCategoryPageHtml(categories, "file:///app/Audio/images/", 5, names);
    EXPECT_EQ(names.size(), 6u);
    EXPECT_EQ(names.count("c3"), 0u);
    EXPECT_EQ(names["c1"], "分类<1>");
    // Six shown (c3 is hidden): the break follows the fifth, c6, so the sixth starts
    // the second row; the others are followed by a space.
    EXPECT_NE(five.find("</span><br /><span class=\"subItem\">\t\t\t\t\t\t\t  <p class=\"smallPic\">"
                        "<a href=\"app:Type_c7\">"),
              std::string::npos);
    EXPECT_NE(five.find("</span><span class=\"space\"></span><span class=\"subItem\">\t\t\t\t\t\t\t  "
                        "<p class=\"smallPic\"><a href=\"app:Type_c6\">"),
              std::string::npos);
    EXPECT_LT(str::Find(five, "Type_c6"), str::Find(five, "<br />"));
    EXPECT_NE(five.find("<img src=\"file:///app/Audio/images/c1.gif\" width=100 height=100 />"), std::string::npos);
    EXPECT_NE(five.find("<a href=\"app:Type_c2\">分类&lt;2&gt;</a>"), std::string::npos);  // escaped
    // With four per row the rows are c1, c2, c4, c5 and then c6, c7; the second row is not full,
    // so only one break is written.
    const std::string four = BuildCategoryPageHtml(categories, "x/", 4, names);
    int nBreaks = 0;
    for (int at = str::Find(four, "<br />"); at >= 0; at = str::Find(four, "<br />", at + 1))
        ++nBreaks;
    EXPECT_EQ(nBreaks, 1);  // after the fourth shown (c5)
    EXPECT_LT(str::Find(four, "Type_c5"), str::Find(four, "<br />"));
    EXPECT_GT(str::Find(four, "Type_c6"), str::Find(four, "<br />"));
}

TEST(CategoryList, HiddenCategoriesStayHiddenAfterAnUpdate)
{
    TempFolder dir;
    const std::string path = dir.Gbk("Download.lst");
    std::ofstream(dir.Path() / "Download.lst") << MakeCategoryListXml({{"a", "1", "A"}, {"b", "0", "B"}, {"c", "no", "C"}});
    // Any enable value that reads as 0, "no" included, counts as disabled; enabled ids are left
    // out.
    const std::map<std::string, int> disabled = ReadDisabledTypes(path);
    EXPECT_EQ(disabled, (std::map<std::string, int>{{"b", 0}, {"c", 0}}));
    // The update brings every category back shown.
    std::ofstream(dir.Path() / "Download.lst") << MakeCategoryListXml({{"a", "1", "A"}, {"b", "1", "B"}, {"d", "1", "D"}});
    // b is disabled again, d is new and stays shown, and c, no longer listed, changes nothing.
    ASSERT_TRUE(RestoreDisabledTypes(path, disabled));
    std::vector<std::pair<std::string, int>> shown;
    for (const CategoryEntry& c : LoadCategoryList(path))
        shown.emplace_back(c.strId, c.nEnable);
    EXPECT_EQ(shown, (std::vector<std::pair<std::string, int>>{{"a", 1}, {"b", 0}, {"d", 1}}));
    // With no file nothing is restored and loading gives no categories.
    EXPECT_FALSE(RestoreDisabledTypes(dir.Gbk("missing.lst"), disabled));
    EXPECT_TRUE(LoadCategoryList(dir.Gbk("missing.lst")).empty());
}

std::string ToGbk(const std::string& utf8)
{
    std::string gbk;
    Utf8ToGbk(utf8, &gbk);
    return gbk;
}

// Names in map key order, which is the order the list is shown in.
std::vector<std::string> Names(const LessonMap& lessons)
{
    std::vector<std::string> names;
    for (const auto& [key, lesson] : lessons)
        names.push_back(lesson.strName);
    return names;
}

TEST(LessonList, NewestFirstAndOldestFirstInItsOwnCategory)
{
    // Dates with or without dashes are accepted; each key is the eight date digits followed by the
    // six-character code.
    const std::string text = ToGbk(MakeLessonListXml({
        {"audio", "older", "000123", "1", "2010-01-05"},
        {"audio", "newer", "000045", "2", "2011-03-02"},
        {"audio", "newest", "00AB12", "3", "20111231"},
    }));
    LessonMap lessons;
    // Arguments: program, category id, installed lessons and the map to fill; the same map is
    // filled again below and still holds three entries, so each parse replaces its contents.
    ParseLessonListText(text, SonvaultProgram(), "slow", {}, lessons);
    EXPECT_EQ(Names(lessons), (std::vector<std::string>{"newest", "newer", "older"}));
    // The category id "Oldest-First" turns the order round: keys are used as they are, oldest
    // first.
    ParseLessonListText(text, SonvaultProgram(), "Oldest-First", {}, lessons);
    EXPECT_EQ(Names(lessons), (std::vector<std::string>{"older", "newer", "newest"}));
    EXPECT_EQ(lessons.begin()->first, "20100105000123");
    // Each digit d becomes 9 - d, so ascending keys list newest first: 2010 gives 7989. Non-digits
    // count as 0 and so become 9, as A and B do here.
    EXPECT_EQ(DescendingLessonKey("20100105000123"), "79899894999876");
    EXPECT_EQ(DescendingLessonKey("2011030200AB12"), "79889697999987");  // letters count as 0
}

TEST(LessonList, BadLessonsAreSkipped)
{
    // Skipped: empty, short or non-digit dates, codes that are not six plain characters, folders
    // that climb out or are absolute, and blank names. A folder with a slash inside, a/b.c, is
    // kept.
    const std::string text = ToGbk(MakeLessonListXml({
        {"audio", "good", "000001", "1", "2012-05-06"},
        {"audio", "no date", "000002", "1", ""},
        {"audio", "short date", "000003", "1", "2012-5-6"},
        {"audio", "letters in date", "000004", "1", "2012-05-0x"},
        {"audio", "no code", "", "1", "2012-05-06"},
        {"audio", "escaping code", "../../x", "1", "2012-05-06"},
        {"audio", "long code", "0000001", "1", "2012-05-06"},
        {"../..", "escaping folder", "000005", "1", "2012-05-06"},
        {"/abs", "absolute folder", "000006", "1", "2012-05-06"},
        {"audio", "", "000007", "1", "2012-05-06"},
        {"audio", "  ", "000008", "1", "2012-05-06"},
        {"audio", "../", "000009", "1", "2012-05-06"},
        {"a/b.c", "deep folder", "000010", "1", "2012-05-07"},
    }));
    LessonMap lessons;
    ParseLessonListText(text, SonvaultProgram(), "slow", {}, lessons);
    // "../" loses its separator and installs as the plain name "..".
    EXPECT_EQ(Names(lessons), (std::vector<std::string>{"deep folder", "good"}));
    // Pagevault keeps the lesson named "../", which Sonvault drops.
    ParseLessonListText(text, PagevaultProgram(), "slow", {}, lessons);
    EXPECT_EQ(Names(lessons), (std::vector<std::string>{"deep folder", "../", "good"}));
}

TEST(LessonList, AudioNamesAndInstalledLessons)
{
    const std::string text = ToGbk(MakeLessonListXml({
        {"a", "Unit 1: Hello", "000001", "1", "2012-05-06"},
        {"a", "Installed", "000002", "1", "2012-05-07"},
        {"a", "Deep", "000003", "1", "2012-05-08"},
        {"a", "Same key twice", "000003", "1", "2012-05-08"},
    }));
    LessonMap lessons;
    // Sonvault keys installed lessons by file name relative to the category: "Installed" hides the
    // lesson of that name and "sub/Deep" hides none. Shown names have ':' turned into '-'.
    ParseLessonListText(text, SonvaultProgram(), "s", {{"Installed", "/x/Installed.mp3"}, {"sub/Deep", "/x/sub/Deep.mp3"}},
                        lessons);
    // A file in a sub-folder is keyed with its folder and hides no lesson; two lessons
    // with one key appear once, the later one.
    EXPECT_EQ(Names(lessons), (std::vector<std::string>{"Same key twice", "Unit 1- Hello"}));
    // Pagevault keys its installed lessons by file, with dates written with dashes or not.
    ParseLessonListText(text, PagevaultProgram(), "s", {{"20120507000002.rls", "Installed"}}, lessons);
    // Pagevault leaves the colon in the shown name.
    EXPECT_EQ(Names(lessons), (std::vector<std::string>{"Same key twice", "Unit 1: Hello"}));
}

TEST(LessonList, BrokenListsGiveNoLessons)
{
    // One valid list; the cut copies of it below must give nothing.
    const std::string good = MakeLessonListXml({{"a", "one", "000001", "1", "2012-05-06"}});
    const struct {
        const char* what;
        std::string text;
        std::size_t count;
    } rows[] = {
        {"empty", "", 0},
        {"web page", "<html><body><h1>Welcome</h1></body></html>", 0},
        {"cut in the middle", good.substr(0, good.size() / 2), 0},
        {"cut before its end", good.substr(0, good.find("</list>")), 0},
        {"children out of order", "<list><item><date>2012-05-06</date><name>n</name><file>000001</file></item></list>", 0},
        {"no folder", "<list><item><name>n</name><file>000001</file><date>20120506</date></item></list>", 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        LessonMap lessons;
        // A stale entry shows that a failed parse still empties the map; a list lacking the folder
        // child still yields its lesson.
        lessons["stale"] = {};
        ParseLessonListText(r.text, SonvaultProgram(), "s", {}, lessons);
        EXPECT_EQ(lessons.size(), r.count);
    }
}

TEST(LessonList, ArchiveAddressesAndDates)
{
    LessonRecord lesson{"audio", "n", "00AB12", "2011-03-02", 4};
    // The address is server, folder, date without dashes and code with .zip.
    const std::string address = BuildLessonZipAddress("https://lessons.example", lesson);
    EXPECT_EQ(address, "https://lessons.example/audio/20110302/00AB12.zip");
    EXPECT_EQ(FormatLessonDate("20110302"), "2011-03-02");
    std::string date, code;
    EXPECT_TRUE(SplitLessonZipAddress(address, date, code));
    EXPECT_EQ(date, "20110302");
    EXPECT_EQ(code, "00AB12");
    // Rejected: a seven-digit date, a five-character code, an encoded separator in the code,
    // another extension, a dashed date and addresses with too few parts. Each failure leaves date
    // empty.
    for (const char* bad : {"http://h/a/2011030/00AB12.zip", "http://h/a/20110302/00AB1.zip", "http://h/20110302/..%2F12.zip",
                            "http://h/a/20110302/00AB12.zap", "http://h/a/2011-302/00AB12.zip", "12.zip", ""}) {
        EXPECT_FALSE(SplitLessonZipAddress(bad, date, code)) << bad;
        EXPECT_EQ(date, "");
    }
}

TEST(LessonList, SearchByName)
{
    // Matching ignores case and blanks around the query, finds the query anywhere in the name, and
    // an empty query matches every name.
    const struct {
        const char* name;
        const char* query;
        bool match;
    } rows[] = {
        {"hello world", "HELLO", true}, {"hello world", "  hello  ", true}, {"hello world", "", true},
        {"hello world", "bye", false},  {"慢速英语 第一课", "第一课", true}, {"Unit 1- Hello", "unit 1-", true},
    };
    for (const auto& r : rows)
        EXPECT_EQ(LessonNameMatches(r.name, r.query), r.match) << r.name << " / " << r.query;
}

TEST(LessonList, LessonFileNames)
{
    EXPECT_EQ(LessonFileName("Lesson*1"), "Lesson1");
    EXPECT_EQ(LessonFileName("a<b>c/d\\e|f:g\"h?i"), "abcdefghi");
    EXPECT_EQ(LessonFileName("第一课：你好"), "第一课：你好");  // a full-width colon is no separator
    EXPECT_EQ(LessonFileName(".."), "");
    EXPECT_EQ(LessonFileName("/"), "");
}

TEST(SonvaultDownloadFolder, RoomiestVolumeAndTheSetting)
{
    TempFolder dir;
    // A missing folder has no free bytes and is never chosen; on a tie the first wins.
    EXPECT_EQ(FindRoomiestDrive({dir.Gbk("missing"), dir.Gbk(), dir.Gbk("sub")}), dir.Gbk() + "Korvane/");
    EXPECT_EQ(FindRoomiestDrive({dir.Gbk("missing")}), "Korvane/");
    EXPECT_GT(GetDiskFreeBytes(dir.Gbk()), 0u);
    EXPECT_EQ(GetDiskFreeBytes(dir.Gbk("missing")), 0u);
    const std::string ini = dir.Gbk("Korvane.ini");
    // With no setting the download folder is the roomiest choice without its trailing slash; set
    // folders lose a trailing / or \.
    EXPECT_EQ(GetDownloadFolder(ini, "Audio") + "/", FindRoomiestDrive());
    WritePrivateProfileString("Read", "DownloadFolder", "/data/Lessons/", ini);
    EXPECT_EQ(GetDownloadFolder(ini, "Read"), "/data/Lessons");
    WritePrivateProfileString("Audio", "DownloadFolder", "E:\\Lessons\\", ini);
    EXPECT_EQ(GetDownloadFolder(ini, "Audio"), "E:\\Lessons");
}

TEST(SonvaultServer, PlaceholderUntilASettingNamesOne)
{
    TempFolder dir;
    const std::string ini = dir.Gbk("Korvane.ini");
    // Until [LessonServer] Server is set both addresses give the placeholder; a trailing slash is
    // dropped, and ListServer, when set, overrides only the list address.
    EXPECT_EQ(LessonServerAddress(ini), "http://lessons.korvane.invalid");
    EXPECT_EQ(LessonListServerAddress(ini), "http://lessons.korvane.invalid");
    WritePrivateProfileString("LessonServer", "Server", "https://lessons.example.org/", ini);
    EXPECT_EQ(LessonServerAddress(ini), "https://lessons.example.org");
    EXPECT_EQ(LessonListServerAddress(ini), "https://lessons.example.org");
    WritePrivateProfileString("LessonServer", "ListServer", "http://lists.example.org", ini);
    EXPECT_EQ(LessonListServerAddress(ini), "http://lists.example.org");
}

}  // namespace
