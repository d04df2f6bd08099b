/*
 * Checks the read-lesson format by saving lessons with CCreateReadLesson and loading them back
 * with CReadLesson, then by loading fixture files, missing or unreadable paths and every prefix of
 * a good file. The writer is filled through its public name, description and item map, and Save
 * takes the path and the T value; Load fills the same kind of fields and keys the sentences from
 * 1. Items are compared whole, so the equality of ReadLessonItem covers every field MakeItem sets.
 * Load's result separates a file that cannot be read (false, fields kept) from one whose content
 * is bad (true).
 */
#include "common/lessons/createreadlesson.h"
#include "common/lessons/readlesson.h"

#include "lessontestfiles.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Media names and times all follow from nStart, so each item of a test differs. For nStart 3000
// the video is "视频 3000.mp4", bold is 3000 % 2 = 0 and the end time 3999. The space and the
// backslash in the names must also survive a round trip.
ReadLessonItem MakeItem(std::string english, std::string chinese, std::string image, int nStart)
{
    ReadLessonItem item;
    item.strEnglish = std::move(english);
    item.strChinese = std::move(chinese);
    item.strImage = std::move(image);
    item.strVideo = "视频 " + std::to_string(nStart) + ".mp4";
    item.strAudio = "录音\\" + std::to_string(nStart) + ".mp3";
    item.nBold = nStart % 2;
    item.nStartTime = nStart;
    item.nEndTime = nStart + 999;
    return item;
}

} // namespace

TEST(ReadLessonRoundTrip, ChineseTextAndEveryByteValue)
{
    TempFolder folder;
    const std::string path = folder.Gbk("课文.rls");
    // Item texts are trimmed on saving, so the blank bytes of the range sit inside.
    const std::string bytes = "<" + EveryByteValue() + ">";

    CCreateReadLesson writer;
    // The name carries all 256 byte values, quotes, angle brackets and control bytes among them,
    // so the name check passes only if the attribute brings every byte back unchanged.
    writer.m_strName = "第一课 " + EveryByteValue();
    // A double quote, an ampersand and angle brackets, each of which must be escaped inside an
    // attribute.
    writer.m_strDescription = "描述：\"引号\" & <尖括号>";
    std::vector<ReadLessonItem> expected;
    for (int n = 0; n < 12; ++n) {
        ReadLessonItem item = MakeItem("Sentence " + std::to_string(n) + bytes, "第" + std::to_string(n) + "句" + bytes,
                                       "图 & <" + std::to_string(n) + ">.jpg", n * 1000);
        // The writer's keys need not be 1 to n: the reader numbers the sentences anew.
        writer.m_mapItems[(n + 1) * 7] = item;
        // Writer keys 7, 14, …, 84 rise with n, so their map order matches the push order and
        // reader key n + 1 pairs with expected[n].
        expected.push_back(item);
    }
    // A negative T shows that the sign survives into reader.m_nT.
    ASSERT_TRUE(writer.Save(path, -5));

    CReadLesson reader;
    ASSERT_TRUE(reader.Load(path));
    EXPECT_EQ(reader.m_strName, writer.m_strName);
    EXPECT_EQ(reader.m_strDescription, writer.m_strDescription);
    EXPECT_EQ(reader.m_nT, -5);
    ASSERT_EQ(reader.m_mapItems.size(), 12u);
    for (int n = 0; n < 12; ++n) {
        SCOPED_TRACE(n);
        ASSERT_TRUE(reader.m_mapItems.count(n + 1));
        EXPECT_EQ(reader.m_mapItems.at(n + 1), expected[n]);
    }
}

TEST(ReadLessonSave, TrimsCopiesAndKeepsTheLayout)
{
    TempFolder folder;
    const std::string path = folder.Gbk("lesson.rls");

    CCreateReadLesson empty;
    ASSERT_TRUE(empty.Save(path, 0));
    // No declaration, CRLF after each element, an empty Lesson still written.
    EXPECT_EQ(FileBytes(path), "<Info N=\"\" D=\"\" T=\"0\"/>\r\n<Lesson/>\r\n");

    CCreateReadLesson writer;
    // Each text has blanks at both ends, a CRLF among them, to show that Save trims.
    writer.m_mapItems[1] = MakeItem("  Hello.\t", "\r\n 你好。 ", " a.jpg ", 0);
    const ReadLessonItemMap before = writer.m_mapItems;
    ASSERT_TRUE(writer.Save(path, 0));
    // Save trims only what it writes; the writer's own map must come out unchanged.
    EXPECT_EQ(writer.m_mapItems, before);

    const std::string text = FileBytes(path);
    // Each search starts at the previous match, so the attributes must appear in this order. The
    // image is written trimmed as "a.jpg", and MakeItem with 0 gives B 0 and T2 999.
    const std::vector<std::string> order = {"<Item E=", " C=", " I=\"a.jpg\"", " V=", " A=", " B=\"0\"", " T1=\"0\"", " T2=\"999\"/>"};
    std::size_t nAt = 0;
    for (const std::string& part : order) {
        SCOPED_TRACE(part);
        nAt = text.find(part, nAt);
        ASSERT_NE(nAt, std::string::npos);
    }
    CReadLesson reader;
    ASSERT_TRUE(reader.Load(path));
    EXPECT_EQ(reader.m_mapItems.at(1).strEnglish, "Hello.");
    EXPECT_EQ(reader.m_mapItems.at(1).strChinese, "你好。");
}

// Save gets no folder made for it: under a folder that does not exist it returns false.
TEST(ReadLessonSave, UnwritablePathFails)
{
    TempFolder folder;
    CCreateReadLesson writer;
    writer.m_strName = "new";
    EXPECT_FALSE(writer.Save(folder.Gbk("missing/folder/lesson.rls"), 0));
}

TEST(ReadLessonLoad, FixtureTable)
{
    struct Row {
        const char* file;
        const char* name;       // after loading into a lesson named "旧名" with T 9
        int nT;
        std::size_t nItems;
        const char* firstEnglish;
    };
    // read_lesson_first shows that Lesson may come before Info. read_not_xml and read_empty still
    // load with true, but they clear the items.
    const Row rows[] = {
        {"read_good.rls", "春天", 0, 3, "Spring is here."},
        {"read_lesson_first.rls", "春天", 7, 3, "Spring is here."},
        // Without Info name and T keep their values; without Lesson the sentences go.
        {"read_no_info.rls", "旧名", 9, 1, "Spring is here."},
        {"read_no_lesson.rls", "只有信息", 3, 0, nullptr},
        {"read_empty_lesson.rls", "空课", 0, 0, nullptr},
        {"read_not_xml.rls", "旧名", 9, 0, nullptr},
        {"read_empty.rls", "旧名", 9, 0, nullptr},
        // Unknown attribute names read as empty texts; numbers that are no numbers as 0.
        {"read_wrong_names.rls", "名字", 0, 1, ""},
    };
    // Each lesson starts with a name, a T of 9 and two placeholder items. In every row the
    // placeholders are gone after Load, while name and T change only where the file has an Info
    // element.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.file);
        const std::string before = FileBytes(LessonFixture(row.file));
        CReadLesson lesson;
        lesson.m_strName = "旧名";
        lesson.m_nT = 9;
        lesson.m_mapItems[1] = ReadLessonItem();
        lesson.m_mapItems[2] = ReadLessonItem();
        ASSERT_TRUE(lesson.Load(LessonFixture(row.file)));
        EXPECT_EQ(lesson.m_strName, row.name);
        EXPECT_EQ(lesson.m_nT, row.nT);
        ASSERT_EQ(lesson.m_mapItems.size(), row.nItems);
        if (row.firstEnglish) {
            EXPECT_EQ(lesson.m_mapItems.at(1).strEnglish, row.firstEnglish);
        }
        // Loading must not touch the fixture's bytes.
        EXPECT_EQ(FileBytes(LessonFixture(row.file)), before);
    }
}

TEST(ReadLessonLoad, SentencesOfTheGoodFixture)
{
    CReadLesson lesson;
    ASSERT_TRUE(lesson.Load(LessonFixture("read_good.rls")));
    EXPECT_EQ(lesson.m_strDescription, "一篇短文");
    const ReadLessonItem& first = lesson.m_mapItems.at(1);
    EXPECT_EQ(first.strChinese, "春天来了。");
    EXPECT_EQ(first.strImage, "春天.jpg");  // stored plain
    EXPECT_EQ(first.strVideo, "spring.mp4");
    EXPECT_EQ(first.strAudio, "春天.mp3");
    EXPECT_EQ(first.nBold, 1);
    EXPECT_EQ(first.nEndTime, 2500);
    // An Item without attributes is still a sentence.
    EXPECT_EQ(lesson.m_mapItems.at(2), ReadLessonItem());
    EXPECT_EQ(lesson.m_mapItems.at(3).nStartTime, 2500);

    CReadLesson odd;
    ASSERT_TRUE(odd.Load(LessonFixture("read_wrong_names.rls")));
    const ReadLessonItem& item = odd.m_mapItems.at(1);
    EXPECT_EQ(item.nBold, 0);
    // A negative start time is read as written.
    EXPECT_EQ(item.nStartTime, -40);
    EXPECT_EQ(item.nEndTime, 12);  // leading digits count, as atoi reads them
}

TEST(ReadLessonLoad, MissingOrUnreadableFileFailsAndChangesNothing)
{
    TempFolder folder;
    const std::string unreadable = folder.Gbk("locked.rls");
    // When no unreadable file can be made here, the third path is skipped, not failed.
    const bool bHaveUnreadable = MakeUnreadableFile(unreadable);
    // A missing file, the path for an empty name, and an unreadable file. For each, Load returns
    // false and leaves the name and the items as they were.
    for (const std::string& path : {folder.Gbk("missing.rls"), folder.Gbk(""), unreadable}) {
        if (path == unreadable && !bHaveUnreadable)
            continue;
        SCOPED_TRACE(path);
        CReadLesson lesson;
        lesson.m_strName = "kept";
        lesson.m_mapItems[1].strEnglish = "kept";
        EXPECT_FALSE(lesson.Load(path));
        EXPECT_EQ(lesson.m_strName, "kept");
        EXPECT_EQ(lesson.m_mapItems.at(1).strEnglish, "kept");
    }
}

// Each prefix of the good fixture, from 0 bytes to the whole file, is loaded. Load must report
// success and give at most the fixture's 3 sentences, so a cut element never adds a sentence.
TEST(ReadLessonLoad, EveryTruncationLoadsCleanly)
{
    TempFolder folder;
    const std::string good = FileBytes(LessonFixture("read_good.rls"));
    const std::string path = folder.Gbk("cut.rls");
    for (std::size_t n = 0; n <= good.size(); ++n) {
        WriteBytes(path, good.substr(0, n));
        CReadLesson lesson;
        ASSERT_TRUE(lesson.Load(path)) << n;
        ASSERT_LE(lesson.m_mapItems.size(), 3u) << n;
    }
}
