/*
 * Tests spoken-lesson files, which hold named dialogues of sentences with a speaker, a sex,
 * English and Chinese text and a known value. The fixture class points the application folder at a
 * temporary folder holding the good fixture at Spoken/课本/第一课.sls, and restores the old folder
 * afterwards. CSpokenLesson finds a file by book and lesson name through SetPath, and LoadDialogue
 * fills a map with one dialogue. CCreateSpokenLesson::SaveDialogue rewrites one dialogue of an
 * existing file, while SaveLesson writes a whole file from a list of dialogues. The tests check
 * what is rewritten, what is kept, and which names or inputs are refused without the file
 * changing.
 */
#include "common/lessons/createspokenlesson.h"
#include "common/lessons/spokenlesson.h"

#include "common/system/filehelpers.h"
#include "common/lessons/lessonkeys.h"
#include "common/text/scrambler.h"
#include "lessontestfiles.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// An application folder with the good fixture as "Spoken/课本/第一课.sls".
class SpokenLessonFiles : public ::testing::Test {
protected:
    // The old application folder is kept because SetPath resolves names below the application
    // folder. TearDown restores it so that later tests see the original.
    void SetUp() override
    {
        m_oldAppFolder = GetAppFolder();
        SetAppFolder(m_folder.Gbk());
        m_strPath = m_folder.Gbk("Spoken/课本/第一课.sls");
        CopyLessonFixture("spoken_good.sls", m_strPath);
    }
    void TearDown() override { SetAppFolder(m_oldAppFolder); }

    // The map starts with a stale entry at key 7. Every row of the table, including the dialogue
    // that is not found, ends without it, so LoadDialogue replaces the map rather than adding to
    // it. pFound receives LoadDialogue's result.
    SpokenLessonItemMap Load(const std::string& strDialogue, bool bAll, bool* pFound = nullptr)
    {
        CSpokenLesson lesson;
        EXPECT_TRUE(lesson.SetPath("课本", "第一课"));
        SpokenLessonItemMap items;
        items[7].strEnglish = "left over";
        const bool bFound = lesson.LoadDialogue(strDialogue, items, bAll);
        if (pFound)
            *pFound = bFound;
        return items;
    }

    TempFolder m_folder;
    std::string m_oldAppFolder;
    std::string m_strPath;
};

} // namespace

TEST_F(SpokenLessonFiles, LoadDialogueTable)
{
    struct Row {
        const char* dialogue;
        bool bAll;
        bool bFound;
        std::vector<std::string> english;  // in key order, keys 1 to n
    };
    // An empty dialogue name gives the same sentences as "All", the first dialogue. A missing
    // dialogue returns false with an empty map, while an empty dialogue returns true.
    const Row rows[] = {
        {"All", true, true, {"Hello, Mary.", "Hi, Tom.", "How are you?"}},
        // Known sentences (K 1) are skipped and the keys close up.
        {"All", false, true, {"Hello, Mary.", "How are you?"}},
        {"", false, true, {"Hello, Mary.", "How are you?"}},
        // A sentence without K reads as not known.
        {"在商店", false, true, {"Can I help you?"}},
        {"空对话", true, true, {}},
        {"没有这个", true, false, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.dialogue) + (row.bAll ? " all" : " unknown"));
        bool bFound = false;
        const SpokenLessonItemMap items = Load(row.dialogue, row.bAll, &bFound);
        EXPECT_EQ(bFound, row.bFound);
        ASSERT_EQ(items.size(), row.english.size());
        int nKey = 1;
        for (const std::string& english : row.english)
            EXPECT_EQ(items.at(nKey++).strEnglish, english);
    }

    // The second sentence is the known one (K 1) that the unknown-only rows leave out; its speaker
    // fields come from the file.
    const SpokenLessonItemMap all = Load("All", true);
    EXPECT_EQ(all.at(2).strRole, "玛丽");
    EXPECT_EQ(all.at(2).nSex, 1);
    EXPECT_EQ(all.at(2).strChinese, "嗨，汤姆。");
    EXPECT_EQ(all.at(2).nKnown, 1);
    // The shop sentence has no K, so it reads as 0.
    EXPECT_EQ(Load("在商店", true).at(1).nKnown, 0);
}

TEST_F(SpokenLessonFiles, RewriteRoundTripKeepsSpeakersAndOtherDialogues)
{
    SpokenLessonItemMap items = Load("All", true);
    // A copy is kept so that the speakers after the save can be compared with the file's, not with
    // the edited map.
    const SpokenLessonItemMap before = items;
    const std::string bytes = EveryByteValue();
    items[1].strEnglish = "Good morning, Mary. " + bytes;
    items[2].strChinese = "早上好，汤姆。" + bytes;
    // A known value above 1 is stored as written, as the K="25" search below confirms.
    items[3].nKnown = 25;
    // Speaker fields are not rewritten, whatever the map holds.
    items[1].strRole = "someone else";
    items[1].nSex = 1;
    // The other dialogue is read before the save so the test can show that rewriting "All" leaves
    // it unchanged.
    const SpokenLessonItemMap shopBefore = Load("在商店", true);

    CCreateSpokenLesson writer;
    ASSERT_TRUE(writer.SaveDialogue("课本", "第一课", "All", items));

    const SpokenLessonItemMap after = Load("All", true);
    ASSERT_EQ(after.size(), 3u);
    EXPECT_EQ(after.at(1).strEnglish, items[1].strEnglish);
    EXPECT_EQ(after.at(2).strChinese, items[2].strChinese);
    EXPECT_EQ(after.at(3).nKnown, 25);
    for (int n = 1; n <= 3; ++n) {
        SCOPED_TRACE(n);
        EXPECT_EQ(after.at(n).strRole, before.at(n).strRole);
        EXPECT_EQ(after.at(n).nSex, before.at(n).nSex);
    }
    EXPECT_EQ(Load("在商店", true), shopBefore);
    EXPECT_NE(FileBytes(m_strPath).find(" K=\"25\""), std::string::npos);
}

TEST_F(SpokenLessonFiles, SentencesWithoutAnEntryKeepTheirTexts)
{
    SpokenLessonItemMap items = Load("All", true);
    // Key 2 is missing from the map, so its sentence keeps its stored texts and known value; only
    // keys present in the map are rewritten.
    items.erase(2);
    items[1].strEnglish = "Changed.";
    ASSERT_TRUE(CCreateSpokenLesson().SaveDialogue("课本", "第一课", "All", items));
    const SpokenLessonItemMap after = Load("All", true);
    EXPECT_EQ(after.at(1).strEnglish, "Changed.");
    EXPECT_EQ(after.at(2).strEnglish, "Hi, Tom.");
    EXPECT_EQ(after.at(2).nKnown, 1);
}

TEST_F(SpokenLessonFiles, EmptyDialogueNameRewritesTheFirstDialogue)
{
    SpokenLessonItemMap items = Load("All", true);
    items[1].strEnglish = "First dialogue.";
    // An empty name rewrites the first dialogue, which in the fixture is "All".
    ASSERT_TRUE(CCreateSpokenLesson().SaveDialogue("课本", "第一课", "", items));
    EXPECT_EQ(Load("All", true).at(1).strEnglish, "First dialogue.");
}

TEST_F(SpokenLessonFiles, RefusedSavesLeaveTheFileAlone)
{
    const std::string original = FileBytes(m_strPath);
    SpokenLessonItemMap items = Load("All", true);
    items[1].strEnglish = "Must not be written.";
    struct Row {
        const char* book;
        const char* lesson;
        bool bEmptyMap;
    };
    // Only the first row names a real lesson, and it is refused for its empty map. The others use
    // names that climb out of the book folder, an absolute folder, a backslash, or an empty book
    // or lesson name, and each is refused before anything is written.
    const Row rows[] = {
        {"课本", "第一课", true},
        {"..", "第一课", false},
        {"课本/../课本", "第一课", false},
        {"课本", "../课本/第一课", false},
        {"课本", "..\\第一课", false},
        {"/tmp", "第一课", false},
        {"", "第一课", false},
        {"课本", "", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.book) + " | " + row.lesson);
        EXPECT_FALSE(CCreateSpokenLesson().SaveDialogue(row.book, row.lesson, "All",
                                                        row.bEmptyMap ? SpokenLessonItemMap() : items));
        CSpokenLesson reader;
        EXPECT_EQ(reader.SetPath(row.book, row.lesson), row.bEmptyMap);  // only the names of that row are good
    }
    // After all refused rows, the fixture's bytes are unchanged.
    EXPECT_EQ(FileBytes(m_strPath), original);
}

TEST_F(SpokenLessonFiles, UnreadableFileIsNotOverwritten)
{
    const std::string path = m_folder.Gbk("Spoken/课本/锁住.sls");
    if (!MakeUnreadableFile(path))
        GTEST_SKIP() << "no unreadable file can be made here";
    const std::filesystem::path disk = ToDiskPath(path);
    // Remembers whether the unreadable file is a link (the root case), so the test can check that
    // the refused save neither turned it into a regular file nor removed it.
    const bool bLink = std::filesystem::is_symlink(disk);
    SpokenLessonItemMap items = Load("All", true);
    EXPECT_FALSE(CCreateSpokenLesson().SaveDialogue("课本", "锁住", "All", items));
    EXPECT_EQ(std::filesystem::is_symlink(disk), bLink);
    EXPECT_TRUE(std::filesystem::exists(disk));

    CSpokenLesson reader;
    ASSERT_TRUE(reader.SetPath("课本", "锁住"));
    SpokenLessonItemMap loaded;
    // Reading the same file also fails, and the map stays empty.
    EXPECT_FALSE(reader.LoadDialogue("All", loaded, true));
    EXPECT_TRUE(loaded.empty());
}

TEST_F(SpokenLessonFiles, MissingDialogueOrFile)
{
    SpokenLessonItemMap items = Load("All", true);
    const std::string original = FileBytes(m_strPath);
    // A dialogue that is not there: the file is written back as it was.
    EXPECT_TRUE(CCreateSpokenLesson().SaveDialogue("课本", "第一课", "没有这个", items));
    EXPECT_EQ(FileBytes(m_strPath), original);
    // A missing lesson file is created empty.
    EXPECT_TRUE(CCreateSpokenLesson().SaveDialogue("课本", "新课", "All", items));
    EXPECT_EQ(FileBytes(m_folder.Gbk("Spoken/课本/新课.sls")), "");

    // A lesson file that is not XML: SetPath accepts it by name, but LoadDialogue returns false.
    CopyLessonFixture("spoken_not_xml.sls", m_folder.Gbk("Spoken/课本/坏.sls"));
    CSpokenLesson reader;
    ASSERT_TRUE(reader.SetPath("课本", "坏"));
    EXPECT_EQ(reader.GetPath(), m_folder.Gbk("Spoken/课本/坏.sls"));
    SpokenLessonItemMap loaded;
    EXPECT_FALSE(reader.LoadDialogue("", loaded, true));
}

// The good fixture is cut at every length and both dialogues are loaded. The result is ignored; no
// prefix may give more than the 3 sentences of "All".
TEST_F(SpokenLessonFiles, EveryTruncationLoadsCleanly)
{
    const std::string good = FileBytes(m_strPath);
    for (std::size_t n = 0; n <= good.size(); ++n) {
        WriteBytes(m_strPath, good.substr(0, n));
        for (const char* dialogue : {"All", "在商店"}) {
            SpokenLessonItemMap items;
            CSpokenLesson lesson;
            ASSERT_TRUE(lesson.SetPath("课本", "第一课"));
            lesson.LoadDialogue(dialogue, items, true);
            ASSERT_LE(items.size(), 3u) << n;
        }
    }
}

TEST_F(SpokenLessonFiles, WholeLessonWrittenReadsBackDialogueByDialogue)
{
    // Texts with GBK trail bytes that equal '|' and '\\' and a '|' between variants.
    SpokenLessonItemMap first = {{1, {"Tom", 0, "Nice to meet you.", "很高兴认识你。", 0}},
                                 {2, {"玛丽", 1, "Me too|Likewise", "我也是（表）", 1}}};
    SpokenLessonItemMap second = {{1, {"A", 1, "Where is it?", "它在哪儿？", 0}}};
    const std::string strPath = m_folder.Gbk("Spoken/课本/整本.sls");
    // SaveLesson is static and writes to the given path directly, without SetPath's book and
    // lesson names.
    ASSERT_TRUE(CCreateSpokenLesson::SaveLesson(strPath, {{"对话 1", first}, {"对话 2", second}}));

    CSpokenLesson lesson;
    ASSERT_TRUE(lesson.SetPath("课本", "整本"));
    // The stale entry shows that GetLessonNames replaces the list, and its result is the count of
    // dialogues.
    std::vector<std::string> names{"stale"};
    EXPECT_EQ(lesson.GetLessonNames(names), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"对话 1", "对话 2"}));
    // One map is reused, so the equality after the second load shows that LoadDialogue replaces
    // the first dialogue's sentences.
    SpokenLessonItemMap loaded;
    ASSERT_TRUE(lesson.LoadDialogue("对话 1", loaded, true));
    EXPECT_EQ(loaded, first);
    ASSERT_TRUE(lesson.LoadDialogue("对话 2", loaded, true));
    EXPECT_EQ(loaded, second);
    // Known sentences stay out of a practice load, as in files made elsewhere.
    ASSERT_TRUE(lesson.LoadDialogue("对话 1", loaded, false));
    EXPECT_EQ(loaded.size(), 1u);
}

// Each row is refused: no dialogues, an empty dialogue name, a repeated name, or a dialogue
// without sentences. In each case the existing file keeps its bytes.
TEST_F(SpokenLessonFiles, WholeLessonRefusedLeavesFileAlone)
{
    const SpokenLessonItemMap one = {{1, {"A", 0, "Hi.", "嗨。", 0}}};
    const std::string original = FileBytes(m_strPath);
    struct Row {
        const char* name;
        std::vector<SpokenDialogue> dialogues;
    };
    const Row rows[] = {
        {"no dialogues", {}},
        {"empty name", {{"", one}}},
        {"repeated name", {{"对话 1", one}, {"对话 1", one}}},
        {"no sentences", {{"对话 1", one}, {"对话 2", {}}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(CCreateSpokenLesson::SaveLesson(m_strPath, row.dialogues));
        EXPECT_EQ(FileBytes(m_strPath), original);
    }
}

// SetPath succeeds for a lesson whose file does not exist. GetLessonNames then returns 0 and
// empties the list.
TEST_F(SpokenLessonFiles, LessonNamesOfMissingFileAreEmpty)
{
    CSpokenLesson lesson;
    ASSERT_TRUE(lesson.SetPath("课本", "没有"));
    std::vector<std::string> names{"stale"};
    EXPECT_EQ(lesson.GetLessonNames(names), 0);
    EXPECT_TRUE(names.empty());
}
