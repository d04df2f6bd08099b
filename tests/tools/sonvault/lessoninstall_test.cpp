/*
 * Tests lesson installation: reading scrambled item lists into line and sentence maps, the check
 * that a path lies under a root, installing unpacked audio and reading lessons into a category
 * folder, adding entries to a default lesson list and writing a program's report section to an ini
 * file. The LessonInstallFolders fixture describes one install place and unpacks a fixture zip
 * into its unpack folder; each test then runs an install and compares the category folder's file
 * tree and the lesson files written.
 */
#include "tools/sonvault/lessoninstall.h"

#include "common/lessons/readlesson.h"
#include "common/text/scrambler.h"
#include "common/xml/xmldoc.h"
#include "common/zip/zipextractor.h"
#include "platform/fileio.h"
#include "platform/profile.h"
#include "support/tempfolder.h"
#include "tools/sonvault/lessonfixtures.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Scrambles with the fixtures' keys but takes the time text raw, so a test can feed time formats
// the fixtures never write.
std::string Item(const char* e, const char* c, const char* t)
{
    return "<Item E=\"" + ScrambleText(e, 52076) + "\" C=\"" + ScrambleText(c, 49538) + "\" T=\"" +
           ScrambleText(t, 63948) + "\"/>\r\n";
}

TEST(LessonInstallItems, TimesAndLineEnds)
{
    TempFolder dir;
    std::ofstream(dir.Path() / "a.ls") << Item("One.", "一。", "00:00:01.50") << Item("Two.", "二。", "00:04.00")
                                        << Item("Three.", "三。", "00:00:09");
    LyricLineMap lines;
    // A leftover entry that must be gone after the read: ReadLessonItems replaces the map's
    // contents.
    lines[99] = {};
    ReadLessonItems(dir.Gbk("a.ls"), lines);
    std::vector<std::tuple<int, int, int, std::string>> got;
    for (const auto& [start, line] : lines)
        got.emplace_back(line.nNumber, line.nStart, line.nEnd, line.strChinese);
    // "00:04.00" is 4 seconds; "00:00:09" reads its last field as the fraction: 90 ms.
    EXPECT_EQ(got, (std::vector<std::tuple<int, int, int, std::string>>{
                       {3, 90, 0, "三。"}, {1, 1500, 4000, "一。"}, {2, 4000, 90, "二。"}}));
    // A missing file still clears the map.
    ReadLessonItems(dir.Gbk("missing.ls"), lines);
    EXPECT_TRUE(lines.empty());
}

TEST(LessonInstallItems, ReadingListWithAndWithoutInfo)
{
    const BundledLesson bundled = LoadBundledLesson("reading", 1);
    TempFolder dir;
    std::ofstream(dir.Path() / "with.ls") << MakeReadingItemList(bundled, true);
    std::ofstream(dir.Path() / "without.ls") << MakeReadingItemList(bundled, false);
    std::string title = "kept", description = "kept too";
    ReadLessonItemMap sentences;
    // With no Info element, the title and description passed in stay as they were.
    ReadReadingLessonItems(dir.Gbk("without.ls"), title, description, sentences);
    EXPECT_EQ(title, "kept");
    EXPECT_EQ(description, "kept too");
    ReadReadingLessonItems(dir.Gbk("with.ls"), title, description, sentences);
    EXPECT_EQ(title, bundled.strTitle);
    EXPECT_EQ(description, bundled.strChineseTitle);
    // Sentences are numbered from 1; each ends where the next begins, and the last ends at 0.
    ASSERT_EQ(sentences.size(), bundled.lines.size());
    EXPECT_EQ(sentences[1].strEnglish, bundled.lines[0].first);
    EXPECT_EQ(sentences[1].strChinese, bundled.lines[0].second);
    EXPECT_EQ(sentences[1].nBold, 1);
    EXPECT_EQ(sentences[1].strImage, "p1.jpg");
    EXPECT_EQ(sentences[1].strAudio, "s1.mp3");
    EXPECT_EQ(sentences[1].nStartTime, FixtureLineStartMs(0));
    EXPECT_EQ(sentences[1].nEndTime, FixtureLineStartMs(1));
    EXPECT_EQ(sentences[bundled.lines.size()].nEndTime, 0);
}

TEST(LessonInstallPaths, InsideItsRootOnly)
{
    TempFolder dir;
    fs::create_directories(dir.Path() / "root" / "sub");
    // A link inside the root pointing at /tmp; LiesUnder must judge where a path leads, not how it
    // is spelled.
    fs::create_directory_symlink("/tmp", dir.Path() / "root" / "link");
    const std::string root = dir.Gbk("root/");
    // root2 shares the text prefix "root", so a plain string prefix test would accept it; sub/..
    // resolves back inside the root.
    const struct {
        std::string path;
        bool under;
    } rows[] = {
        {root, true},
        {dir.Gbk("root"), true},
        {root + "sub/new/file.mp3", true},
        {root + "sub/../file", true},
        {root + "../file", false},
        {root + "sub/../../root2/x", false},
        {dir.Gbk("root2/x"), false},
        {root + "link/x", false},  // a link out of the root is followed
        {"relative/x", false},
        {"", false},
    };
    for (const auto& r : rows)
        EXPECT_EQ(LiesUnder(r.path, root), r.under) << r.path;
}

class LessonInstallFolders : public ::testing::Test {
protected:
    LessonInstallFolders()
    {
        // Unpack folder, date, code, root and category name; the unpacked files land under
        // unpack/20240105, which later checks expect removed or kept.
        m_place = {m_dir.Gbk("unpack/"), "20240105", "A00001", m_dir.Gbk("root/"), "慢速英语"};
        fs::create_directories(m_dir.Path() / "root");
    }
    void Unpack(const std::vector<TestZipEntry>& entries)
    {
        MakeTestZip(m_dir.Path() / "p.zip", entries);
        CZipExtractor extractor;
        // ASSERT_TRUE in a helper only returns from the helper; the calling test goes on, so its
        // later checks may fail too.
        ASSERT_TRUE(extractor.ExtractAll(m_dir.Gbk("p.zip"), m_place.LessonUnpackFolder(), nullptr));
    }
    fs::path Category() const { return ToDiskPath(m_place.CategoryFolder()); }

    TempFolder m_dir;
    LessonInstallPlace m_place;
};

TEST_F(LessonInstallFolders, AudioLessonFromABundledLesson)
{
    const BundledLesson bundled = LoadBundledLesson("audio", 1);
    // Data/z/last.mp3 sorts after Data/snd/s1.mp3, so it is the recording kept.
    std::vector<TestZipEntry> entries = MakeLessonPackageEntries(MakeAudioItemList(bundled), "A00001");
    // Of two recordings the last in path order is kept; a blank line is not written.
    entries.push_back({"Data/z/last.mp3", "last"});
    Unpack(entries);
    ASSERT_TRUE(InstallAudioLesson(m_place, "Lesson1"));
    // The category folder gets the picture, lyric file and recording, all named after the lesson
    // name given.
    EXPECT_EQ(FolderTree(Category()), (std::set<std::string>{"Lesson1.jpg", "Lesson1.mls", "Lesson1.mp3"}));
    std::ifstream mp3(Category() / "Lesson1.mp3");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(mp3), {}), "last");
    CMediaLyricFile mls;
    // ReadMls reports success as 1.
    ASSERT_EQ(mls.ReadMls(m_place.CategoryFolder() + "Lesson1.mls"), 1);
    ASSERT_EQ(mls.m_mapLines.size(), bundled.lines.size());
    const LyricLine& first = mls.m_mapLines.begin()->second;
    EXPECT_EQ(first.strEnglish, bundled.lines[0].first);
    EXPECT_EQ(first.strChinese, bundled.lines[0].second);
    EXPECT_EQ(first.nStart, FixtureLineStartMs(0));
    EXPECT_EQ(first.nEnd, FixtureLineStartMs(1));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "unpack" / "20240105"));  // removed once installed
}

TEST_F(LessonInstallFolders, AudioLessonWithoutItemListOrMedia)
{
    Unpack({{"Data/readme.txt", "x"}});
    // Even with no item list and no media the install succeeds, writing only an empty lyric file.
    ASSERT_TRUE(InstallAudioLesson(m_place, "Empty"));
    EXPECT_EQ(FolderTree(Category()), (std::set<std::string>{"Empty.mls"}));
}

TEST_F(LessonInstallFolders, UnwritableCategoryFolderFails)
{
    Unpack(MakeLessonPackageEntries(MakeAudioItemList(LoadBundledLesson("audio", 2)), "A00001"));
    // The category's place is taken by a file.
    std::ofstream(ToDiskPath(m_dir.Gbk("root/")) / ToDiskPath("慢速英语").filename()) << "a file";
    EXPECT_FALSE(InstallAudioLesson(m_place, "Lesson"));
    // On failure the unpacked Data folder stays so the install can be tried again.
    EXPECT_TRUE(fs::exists(m_dir.Path() / "unpack" / "20240105" / "Data"));  // kept for another try
    // A file name that would leave the folder installs nothing.
    m_place.strCategory = "其他";
    EXPECT_FALSE(InstallAudioLesson(m_place, "../x"));
    EXPECT_FALSE(fs::exists(m_dir.Path() / "root" / "x.mls"));
}

TEST_F(LessonInstallFolders, ReadingLessonFromABundledLesson)
{
    const BundledLesson bundled = LoadBundledLesson("reading", 2);
    Unpack(MakeLessonPackageEntries(MakeReadingItemList(bundled, true), "A00001"));
    // The number passed is stored as the lesson's m_nT; media are renamed with the date as prefix
    // and the lesson file is named from date and code.
    ASSERT_TRUE(InstallReadingLesson(m_place, 3));
    EXPECT_EQ(FolderTree(Category()), (std::set<std::string>{"Audio", "Audio/20240105s1.mp3", "Images",
                                                             "Images/20240105p1.jpg", "20240105A00001.rls"}));
    CReadLesson lesson;
    ASSERT_TRUE(lesson.Load(m_place.CategoryFolder() + "20240105A00001.rls"));
    EXPECT_EQ(lesson.m_nT, 3);
    EXPECT_EQ(lesson.m_strName, bundled.strTitle);
    EXPECT_EQ(lesson.m_strDescription, bundled.strChineseTitle);
    ASSERT_EQ(lesson.m_mapItems.size(), bundled.lines.size());
    // Items are numbered from 1, so item 2 holds the second bundled line.
    EXPECT_EQ(lesson.m_mapItems[2].strChinese, bundled.lines[1].second);
    EXPECT_EQ(lesson.m_mapItems[1].strImage, "p1.jpg");
}

TEST(LessonInstallDefaultList, NewestLessonFirst)
{
    TempFolder dir;
    const std::string list = dir.Gbk("Default.lst");
    // The first call creates the list; a name with & and < must come back unchanged through XML
    // escaping.
    ASSERT_TRUE(InsertDefaultListEntry(list, "20240105A00001.rls", "First & <one>"));
    ASSERT_TRUE(InsertDefaultListEntry(list, "20240106A00002.rls", "第二课"));
    CXmlDoc doc;
    doc.Load(list);
    std::vector<std::pair<std::string, std::string>> entries;
    while (doc.FindElement("I"))
        entries.emplace_back(doc.GetAttribute("F"), doc.GetAttribute("N"));
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, std::string>>{{"20240106A00002.rls", "第二课"},
                                                                         {"20240105A00001.rls", "First & <one>"}}));
}

TEST(LessonInstallReport, SectionOfTheProgram)
{
    TempFolder dir;
    const std::string ini = dir.Gbk("Korvane.ini");
    // The section named by the program gets Type, Name and File; another program's section stays
    // absent, so its default comes back.
    WriteLessonReport(ini, "Pagevault", "英语美文", "Six Kinds of Friends", "20240105A00001.rls");
    EXPECT_EQ(GetPrivateProfileString("Pagevault", "Type", "", ini), "英语美文");
    EXPECT_EQ(GetPrivateProfileString("Pagevault", "Name", "", ini), "Six Kinds of Friends");
    EXPECT_EQ(GetPrivateProfileString("Pagevault", "File", "", ini), "20240105A00001.rls");
    EXPECT_EQ(GetPrivateProfileString("Sonvault", "File", "none", ini), "none");
}

}  // namespace
