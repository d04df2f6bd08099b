/*
 * Checks the audio lesson tree against two temporary folders: the fixture points the app folder at
 * one and the profile's Audio/DownloadFolder at the other, then writes play-list XML files and
 * small lesson files. Each test loads a play list by key and inspects the items, the selection,
 * the derived paths and the deletions. Paths stay GBK strings throughout and become UTF-8 only at
 * the filesystem, through DiskPath. SetUp must run before any tree is made, and TearDown restores
 * the saved app folder. The last test skips the fixture and checks the bundled lessons' subtitle
 * timing instead.
 */
#include "modules/audio/list/audiolistctrl.h"

#include "common/subtitles/medialyricfile.h"
#include "common/system/filehelpers.h"
#include "common/text/traditional.h"
#include "common/xml/xmldoc.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// File names are GBK in the program and UTF-8 on disk.
fs::path DiskPath(const std::string& strGbk)
{
    // GbkToUtf8 converts the bytes, and fs::path takes the result as its narrow encoding, so every
    // filesystem call below goes through this one conversion.
    return fs::path(GbkToUtf8(strGbk));
}

// A program folder with a "news" play list of two lists and a lessons folder elsewhere:
//   慢速英语/Lesson A, 慢速英语/Lesson B, 慢速英语/2024/Lesson C; 故事 (no lessons).
class AudioListFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before it is replaced, so TearDown can put back whatever an earlier test left.
        m_strOldAppFolder = GetAppFolder();
        SetAppFolder(m_app.Gbk());
        // Lesson paths the tree reports are expected to start with this folder, which is how
        // LessonPath builds its expectations.
        WritePrivateProfileString("Audio", "DownloadFolder", m_lessons.Gbk(), GetIniPath());
        fs::create_directories(m_app.Path() / "Audio/PlayList");
        // Each Type value becomes the list id, as GetListId shows with "101". The second list has
        // neither a Path nor a folder on disk, so it loads with zero lessons.
        WritePlayList("news",
                      "<PlayList><Download>"
                      "<Item Name=\"慢速英语\" Path=\"x\" Type=\"101\"/>"
                      "<Item Name=\"故事\" Type=\"102\"/>"
                      "</Download></PlayList>");
        // Lesson B is created before Lesson A, so the sorted children the first test expects must
        // come from the tree and not from creation order. Three lessons with two extensions each
        // make six files, one of them in the 2024 subfolder.
        for (const char* pszLesson : {"慢速英语/Lesson B", "慢速英语/Lesson A", "慢速英语/2024/Lesson C"})
            for (const char* pszExtension : {".mp3", ".mls"})
                Touch(std::string("Audio/") + pszLesson + pszExtension);
    }
    void TearDown() override { SetAppFolder(m_strOldAppFolder); }

    // ASSERT_TRUE inside a helper only returns from the helper. A failed parse or save is still
    // recorded, but the calling test carries on.
    void WritePlayList(const std::string& strKey, const std::string& strGbkText)
    {
        CXmlDoc doc;
        ASSERT_TRUE(doc.SetDoc(strGbkText));
        ASSERT_TRUE(doc.Save(m_app.Gbk() + "Audio/PlayList/" + strKey + ".lst"));
    }
    // Makes any missing parent folders first. The tests only ever check whether the file exists.
    void Touch(const std::string& strGbkRelative)
    {
        const std::string strPath = m_lessons.Gbk() + strGbkRelative;
        fs::create_directories(DiskPath(strPath).parent_path());
        std::ofstream(DiskPath(strPath)) << "x";
    }
    // Relative to the lessons folder itself, so callers include the "Audio/" prefix.
    bool Exists(const std::string& strGbkRelative) const { return fs::exists(DiskPath(m_lessons.Gbk() + strGbkRelative)); }
    std::string LessonPath(const std::string& strGbkRelative) const
    {
        // Unlike Exists, this adds "Audio/" itself. For example, LessonPath("故事/New One.mp3") is
        // the lessons folder followed by "Audio/故事/New One.mp3".
        return m_lessons.Gbk() + "Audio/" + strGbkRelative;
    }

    // Two separate folders keep lesson paths from being confused with program-folder paths.
    TempFolder m_app;
    TempFolder m_lessons;
    std::string m_strOldAppFolder;
};

}  // namespace

// Children are expected sorted by relative name, so "2024/Lesson C" comes before "Lesson A"
// because '2' sorts before 'L'. A lesson in a subfolder keeps its folder prefix in its text.
TEST_F(AudioListFixture, LoadListShowsTheListsAndTheLessonsOnDiskIncludingSubFolders)
{
    CAudioListCtrl tree;
    ASSERT_TRUE(tree.LoadList("news"));
    // LoadList has finished loading by the time it returns.
    EXPECT_FALSE(tree.IsLoading());
    ASSERT_EQ(tree.topLevelItemCount(), 2);
    QTreeWidgetItem* pList = tree.topLevelItem(0);
    ASSERT_EQ(pList->childCount(), 3);
    EXPECT_EQ(tree.GetItemText(pList->child(0)), "2024/Lesson C");
    EXPECT_EQ(tree.GetItemText(pList->child(1)), "Lesson A");
    EXPECT_EQ(tree.GetItemText(pList->child(2)), "Lesson B");
    EXPECT_EQ(tree.topLevelItem(1)->childCount(), 0);
    // Without a remembered lesson the first lesson of the first list is selected.
    EXPECT_EQ(tree.GetTreeItemText(), "2024/Lesson C");
    // The lesson and audio paths share a stem and differ only in the .mls and .mp3 extensions.
    EXPECT_EQ(tree.GetLessonPath(), LessonPath("慢速英语/2024/Lesson C.mls"));
    EXPECT_EQ(tree.GetLessonAudioPath(), LessonPath("慢速英语/2024/Lesson C.mp3"));
    EXPECT_EQ(tree.GetListId(), "101");
    EXPECT_EQ(tree.GetPlayListPath(), m_app.Gbk() + "Audio/PlayList/news.lst");
}

TEST_F(AudioListFixture, TheOpenedLessonIsSelectedAgainOnTheNextLoadAndAnEmptyKeyKeepsTheCategory)
{
    CAudioListCtrl tree;
    tree.LoadList("news");
    // By the sort order checked in the first test, child 2 is "Lesson B".
    tree.setCurrentItem(tree.topLevelItem(0)->child(2));
    tree.WriteSelection();

    // A second control reads back the selection that WriteSelection stored for this key.
    CAudioListCtrl again;
    again.LoadList("news");
    EXPECT_EQ(again.GetParentItemText(), "慢速英语");
    EXPECT_EQ(again.GetTreeItemText(), "Lesson B");
    // No edu.lst exists, so the tree is empty and both paths become empty strings instead of
    // keeping those of "news".
    again.LoadList("edu");
    EXPECT_EQ(again.topLevelItemCount(), 0);
    EXPECT_EQ(again.GetLessonPath(), "");
    EXPECT_EQ(again.GetLessonAudioPath(), "");
    // With no key, the tree stays on the last key loaded, "edu".
    again.LoadList();
    EXPECT_EQ(again.GetCategoryKey(), "edu");

    // The play list's lists survive the write untouched.
    CXmlDoc doc;
    // WriteSelection writes into the play-list file, so the file must still hold its lists
    // afterwards.
    ASSERT_TRUE(doc.Load(tree.GetPlayListPath()));
    EXPECT_NE(doc.GetDoc().find("Type=\"101\""), std::string::npos);
}

TEST_F(AudioListFixture, SelectingAListActsOnItsFirstLesson)
{
    CAudioListCtrl tree;
    tree.LoadList("news");
    tree.setCurrentItem(tree.topLevelItem(1));
    EXPECT_EQ(tree.GetLessonPath(), "");  // 故事 has no lessons
    // A list that has lessons hands its first sorted child to the path and text getters.
    tree.setCurrentItem(tree.topLevelItem(0));
    EXPECT_EQ(tree.GetTreeItemText(), "2024/Lesson C");
}

TEST_F(AudioListFixture, ListNamesStayKeysWhileOnlyTheShownTextIsConverted)
{
    const BOOL bOld = GetTraditionalChinese();
    SetTraditionalChinese(TRUE);
    CAudioListCtrl tree;
    tree.LoadList("news");
    // Restored right after loading, yet the checks below still see converted text. The conversion
    // is therefore expected to be fixed at load time.
    SetTraditionalChinese(bOld);
    EXPECT_EQ(tree.GetItemText(tree.topLevelItem(0)), "慢速英語");
    ASSERT_EQ(tree.topLevelItem(0)->childCount(), 3);  // the folder is found by its stored name
    tree.setCurrentItem(tree.topLevelItem(0)->child(1));
    // The parent text gives the stored, unconverted name, which is what builds the folder path
    // below.
    EXPECT_EQ(tree.GetParentItemText(), "慢速英语");
    EXPECT_EQ(tree.GetLessonPath(), LessonPath("慢速英语/Lesson A.mls"));
    EXPECT_EQ(tree.GetListId(), "101");
}

TEST_F(AudioListFixture, ADownloadedLessonGoesFirstUnderItsListOrIsOnlyRecorded)
{
    CAudioListCtrl tree;
    tree.LoadList("news");
    // The four calls cover a known list, an unknown list, an empty lesson name and ".." names.
    // Only the first may add an item, which the count of 1 and the two top-level items confirm.
    tree.AddDownloadedLesson("故事", "New One", "x.zip");
    tree.AddDownloadedLesson("无此列表", "Lost", "x.zip");
    tree.AddDownloadedLesson("故事", "", "x.zip");
    tree.AddDownloadedLesson("..", "..", "x.zip");
    QTreeWidgetItem* pList = tree.topLevelItem(1);
    ASSERT_EQ(pList->childCount(), 1);
    EXPECT_EQ(tree.GetItemText(pList->child(0)), "New One");
    EXPECT_EQ(tree.GetItemImageIndex(pList->child(0)), CAudioListCtrl::IMAGE_DOWNLOADED);
    tree.setCurrentItem(pList->child(0));
    // The audio path is built from the list and lesson names. The archive name "x.zip" plays no
    // part in it.
    EXPECT_EQ(tree.GetLessonAudioPath(), LessonPath("故事/New One.mp3"));
    EXPECT_EQ(tree.topLevelItemCount(), 2);
}

TEST_F(AudioListFixture, DeleteLessonRemovesItsFilesOnlyWhenTheLearnerSaysYes)
{
    int nAnswer = IDNO;
    std::string strAsked;
    // nAnswer is captured by reference, so setting it later changes the reply given to the next
    // prompt.
    ScopedMessageBoxAnswerer answerer([&](const MessageBoxRequest& request) {
        strAsked = request.strText;
        return nAnswer;
    });
    CAudioListCtrl tree;
    tree.LoadList("news");
    tree.setCurrentItem(tree.topLevelItem(0)->child(1));
    EXPECT_FALSE(tree.DeleteLesson());
    EXPECT_EQ(strAsked, "您确定要删除【Lesson A】吗？");
    EXPECT_TRUE(Exists("Audio/慢速英语/Lesson A.mp3"));

    nAnswer = IDYES;
    EXPECT_TRUE(tree.DeleteLesson());
    EXPECT_FALSE(Exists("Audio/慢速英语/Lesson A.mp3"));
    EXPECT_FALSE(Exists("Audio/慢速英语/Lesson A.mls"));
    EXPECT_TRUE(Exists("Audio/慢速英语/Lesson B.mp3"));
    // Two of the three lessons remain, and child 1 is now "Lesson B", the last one.
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 2);

    // The last lesson's deletion selects the one before it.
    tree.setCurrentItem(tree.topLevelItem(0)->child(1));
    EXPECT_TRUE(tree.DeleteLesson());
    EXPECT_EQ(tree.GetItemText(tree.currentItem()), "2024/Lesson C");
}

TEST_F(AudioListFixture, DeleteAllLessonsRemovesOnlyTheListFolderAndNeedsALessonSelected)
{
    ScopedMessageBoxAnswerer answerer([](const MessageBoxRequest&) { return IDYES; });
    Touch("Audio/故事/keep.mp3");
    CAudioListCtrl tree;
    tree.LoadList("news");
    tree.setCurrentItem(tree.topLevelItem(0));
    // With a list selected rather than a lesson, nothing is deleted and the call reports false.
    EXPECT_FALSE(tree.DeleteAllLessons());
    EXPECT_TRUE(Exists("Audio/慢速英语/Lesson A.mp3"));

    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    EXPECT_TRUE(tree.DeleteAllLessons());
    // The whole list folder goes, including its 2024 subfolder, while the other list's folder is
    // kept.
    EXPECT_FALSE(Exists("Audio/慢速英语"));
    EXPECT_TRUE(Exists("Audio/故事/keep.mp3"));
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0);
}

TEST_F(AudioListFixture, ListsWhoseNamesLeaveTheLessonsFolderAreNeverShownNorDeleted)
{
    ScopedMessageBoxAnswerer answerer([](const MessageBoxRequest&) { return IDYES; });
    // The names "", ".." and "/" would all resolve to the Audio folder or above it. Only 歌曲 is
    // expected to be shown, and deleting must not reach top.mp3.
    WritePlayList("song",
                  "<PlayList><Download>"
                  "<Item Name=\"\" Type=\"1\"/><Item Name=\"..\" Type=\"2\"/><Item Name=\"/\" Type=\"3\"/>"
                  "<Item Name=\"歌曲\" Type=\"4\"/>"
                  "</Download></PlayList>");
    Touch("Audio/歌曲/One.mp3");
    Touch("Audio/top.mp3");
    CAudioListCtrl tree;
    tree.LoadList("song");
    ASSERT_EQ(tree.topLevelItemCount(), 1);
    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    EXPECT_TRUE(tree.DeleteAllLessons());
    EXPECT_TRUE(Exists("Audio/top.mp3"));
    EXPECT_FALSE(Exists("Audio/歌曲"));
}

// Sonvault installs a list's lessons into the folder it makes from the list's name and
// reports that folder; the tree reads, matches and deletes there too.
TEST_F(AudioListFixture, ListsWhoseNamesAreNoFolderNamesUseTheFolderTheDownloadProgramMakes)
{
    ScopedMessageBoxAnswerer answerer([](const MessageBoxRequest&) { return IDYES; });
    // Each row pairs a list name with the folder name on disk. In these rows the outer spaces go,
    // ':' becomes '-', '?' becomes '？', and '*' and '|' are dropped.
    const struct {
        const char* pszName;
        const char* pszFolder;
    } rows[] = {
        {" 歌曲: 精选? ", "歌曲- 精选？"},
        {"星*号|竖线", "星号竖线"},
    };
    // Every row rewrites the same "song" key. The row's folder is deleted at the end, so rows do
    // not see each other's lessons.
    for (const auto& row : rows) {
        SCOPED_TRACE(GbkToUtf8(row.pszName));
        WritePlayList("song", std::string("<PlayList><Download><Item Name=\"") + row.pszName +
                                  "\" Type=\"4\"/></Download></PlayList>");
        const std::string strFolder = std::string("Audio/") + row.pszFolder + "/";
        Touch(strFolder + "One.mp3");
        CAudioListCtrl tree;
        tree.LoadList("song");
        ASSERT_EQ(tree.topLevelItemCount(), 1);
        QTreeWidgetItem* pList = tree.topLevelItem(0);
        ASSERT_EQ(pList->childCount(), 1);
        EXPECT_EQ(tree.GetItemText(pList->child(0)), "One");

        // Given the folder name rather than the list name, the lesson still lands first under that
        // list.
        tree.AddDownloadedLesson(row.pszFolder, "Two", "x.zip");
        ASSERT_EQ(pList->childCount(), 2);
        EXPECT_EQ(tree.GetItemText(pList->child(0)), "Two");
        tree.setCurrentItem(pList->child(0));
        EXPECT_EQ(tree.GetLessonAudioPath(), LessonPath(std::string(row.pszFolder) + "/Two.mp3"));

        EXPECT_TRUE(tree.DeleteAllLessons());
        EXPECT_FALSE(Exists(strFolder));
    }
}

TEST(AudioListBundledLessons, ANewInstallFindsSpokenLessonsWithTimedBilingualSubtitles)
{
    const std::string strOldAppFolder = GetAppFolder();
    // Uses the real program folder and restores the old one right after loading. The paths checked
    // below were already resolved during the load.
    SetAppFolder(FromDiskPath(KORV_APP_DIR) + "/");
    CAudioListCtrl tree;
    tree.LoadList("news");
    SetAppFolder(strOldAppFolder);
    ASSERT_GE(tree.topLevelItemCount(), 1);
    EXPECT_EQ(tree.GetItemText(tree.topLevelItem(0)), ToTraditionalChinese("慢速英语"));
    QTreeWidgetItem* pList = tree.topLevelItem(0);
    ASSERT_GE(pList->childCount(), 4);
    for (int i = 0; i < pList->childCount(); ++i) {
        tree.setCurrentItem(pList->child(i));
        const std::string strLesson = tree.GetItemText(pList->child(i));
        EXPECT_TRUE(FileExists(tree.GetLessonAudioPath())) << strLesson;
        CMediaLyricFile lyrics;
        // Load returns 1 on success, and m_mapLines holds each line under its start time in
        // milliseconds.
        ASSERT_EQ(lyrics.Load(tree.GetLessonPath()), 1) << strLesson;
        ASSERT_GE(lyrics.m_mapLines.size(), 15u) << strLesson;
        int nPreviousEnd = 0;
        for (const auto& [nStart, line] : lyrics.m_mapLines) {
            // Lines must not overlap, and each must last more than 300 ms. For example, a line
            // starting at 5000 must end after 5300.
            EXPECT_GE(nStart, nPreviousEnd) << strLesson << " line " << line.nNumber;
            EXPECT_GT(line.nEnd, nStart + 300) << strLesson << " line " << line.nNumber;
            EXPECT_FALSE(line.strEnglish.empty());
            EXPECT_FALSE(line.strChinese.empty());
            nPreviousEnd = line.nEnd;
        }
        // One to three minutes of speech.
        EXPECT_GE(nPreviousEnd, 60 * 1000) << strLesson;
        EXPECT_LE(nPreviousEnd, 180 * 1000) << strLesson;
    }
}
