// The film play list on a temporary application folder: folders and single files kept
// in film.lst across reloads, the films of a folder with their pictures, the subtitle
// found beside a film, selection moves and removal that never touches the films.

#include "modules/film/list/addmediafolderdlg.h"
#include "modules/film/list/medialistctrl.h"

#include "common/system/filehelpers.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Parent folders are made first, so nested paths such as Films/Season 1/c.Mp3 can be written in
// one call; each file holds a single byte, so it exists on disk but is not real media.
void Touch(const std::filesystem::path& path)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path) << "x";
}

// A failed read is recorded as a non-fatal failure and returns an empty string, so a following
// Count gives 0 and the test goes on.
std::string ReadText(const std::string& strPath)
{
    std::string text;
    EXPECT_TRUE(ReadWholeFile(strPath, text));
    return text;
}

int Count(const std::string& text, const std::string& part)
{
    int n = 0;
    // The search restarts one character after each hit, so overlapping matches count: "aa" in
    // "aaa" is found at 0 and 1, giving 2.
    for (std::size_t i = text.find(part); i != std::string::npos; i = text.find(part, i + 1))
        ++n;
    return n;
}

class FilmList : public ::testing::Test {
protected:
    // m_list is built before SetUp runs, so each test calls LoadPlayList only after the app folder
    // points at m_app; film.lst is then read and written inside that temporary folder.
    void SetUp() override
    {
        m_strOldApp = GetAppFolder();
        SetAppFolder(m_app.Gbk());
    }
    void TearDown() override { SetAppFolder(m_strOldApp); }

    // A group that is not found gives an empty vector rather than a failure, so an empty expected
    // list passes both for an empty group and for a missing one.
    std::vector<std::string> Titles(const std::string& strGroup) const
    {
        std::vector<std::string> titles;
        if (QTreeWidgetItem* pGroup = m_list.FindItemByPath(strGroup))
            for (int i = 0; i < pGroup->childCount(); ++i)
                titles.push_back(m_list.GetItemText(pGroup->child(i)));
        return titles;
    }

    TempFolder m_app;
    TempFolder m_media;
    std::string m_strOldApp;
    CMediaListCtrl m_list;
    std::vector<std::string> m_boxes;
    int m_nAnswer = IDYES;
    // Declared after m_boxes and m_nAnswer, so those members exist before the lambda can touch
    // them; every message box shown during a test is recorded and answered with the current
    // m_nAnswer.
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& request) {
        m_boxes.push_back(request.strText);
        return m_nAnswer;
    }};
};

}  // namespace

TEST_F(FilmList, FolderListsItsFilmsAndKeepsThemAcrossReloads)
{
    Touch(m_media.Path() / "Films" / "A.AVI");
    Touch(m_media.Path() / "Films" / "b.txt");
    Touch(m_media.Path() / "Films" / "Season 1" / "c.Mp3");
    Touch(m_media.Path() / "Films" / "_HistoryData" / "old.mp4");
    // Of the four files, the text file and the film under _HistoryData are expected to be left
    // out, the film in the subfolder appears flat in the group, and extensions are lowered while
    // stems keep their case: A.AVI becomes A.avi.
    m_list.LoadPlayList();
    ASSERT_TRUE(m_list.AddFolder(m_media.Gbk("Films"), "电影"));
    EXPECT_EQ(Titles("电影"), (std::vector<std::string>{"A.avi", "c.mp3"}));
    QTreeWidgetItem* pGroup = m_list.FindItemByPath("电影");
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(m_list.GetItemImageIndex(pGroup), 0);
    EXPECT_EQ(m_list.GetItemImageIndex(pGroup->child(0)), 3);
    EXPECT_EQ(m_list.GetItemImageIndex(pGroup->child(1)), 14);

    // The same file twice: one item, one entry in the file.
    const std::string strSingle = m_media.Gbk("Single.MKV");
    Touch(m_media.Path() / "Single.MKV");
    // The second AddFile of the same path must not add a second item; the check on film.lst below
    // also requires a single entry.
    m_list.AddFile(strSingle);
    m_list.AddFile(strSingle);
    EXPECT_EQ(Titles(CMediaListCtrl::kLocalFiles), std::vector<std::string>{"Single.mkv"});
    // The folder group was added before the single files and stays before them.
    EXPECT_EQ(m_list.GetItemText(m_list.topLevelItem(0)), "电影");

    // A second folder under the same name in other letters replaces the first.
    Touch(m_media.Path() / "Other" / "d.mov");
    // The display name alone decides the replacement: the group keeps its place and shows only
    // d.mov from the new folder.
    m_list.AddFolder(m_media.Gbk("Other"), "电影");
    EXPECT_EQ(Titles("电影"), std::vector<std::string>{"d.mov"});

    // A new control reading the saved film.lst must rebuild both groups in the same order with one
    // child each, so the replacement and the single file were both written.
    CMediaListCtrl reloaded;
    reloaded.LoadPlayList();
    ASSERT_EQ(reloaded.topLevelItemCount(), 2);
    EXPECT_EQ(reloaded.GetItemText(reloaded.topLevelItem(0)), "电影");
    EXPECT_EQ(reloaded.topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(reloaded.GetItemText(reloaded.topLevelItem(1)), CMediaListCtrl::kLocalFiles);
    EXPECT_EQ(reloaded.topLevelItem(1)->childCount(), 1);
    const std::string strFile = ReadText(m_list.GetPlayListPath());
    EXPECT_EQ(Count(strFile, "Single.mkv"), 1);
    // Two <Item entries in all: one for the folder group and one for Single.mkv.
    EXPECT_EQ(Count(strFile, "<Item"), 2);
}

TEST_F(FilmList, AppPathAndSelectionComeBackFromTheFile)
{
    Touch(m_app.Path() / "Media" / "Lessons" / "one.mp4");
    Touch(m_app.Path() / "Media" / "Lessons" / "two.mp4");
    CreateFolders(m_app.Gbk("Media/PlayList"));
    // The path is stored with an escaped <AppPath> prefix, which loading must turn into the app
    // folder, so the selected file resolves under m_app/Media/Lessons.
    ASSERT_TRUE(WriteFileAtomic(m_app.Gbk("Media/PlayList/film.lst"),
                                "<PlayList><Select Type=\"Lessons\" Item=\"two.mp4\"/>"
                                "<LocalFolder><Item Name=\"Lessons\" Path=\"&lt;AppPath&gt;Media/Lessons\"/></LocalFolder>"
                                "</PlayList>"));
    m_list.LoadPlayList();
    EXPECT_EQ(m_list.GetSelectedFilePath(), m_app.Gbk("Media/Lessons/two.mp4"));
    EXPECT_EQ(m_list.GetSelectedFolderPath(), m_app.Gbk("Media/Lessons"));

    // Moves stay inside the group: nothing after the last film, nothing before the first.
    EXPECT_FALSE(m_list.SelectNext());
    EXPECT_EQ(m_list.GetItemText(m_list.currentItem()), "two.mp4");
    EXPECT_TRUE(m_list.SelectPrevious());
    EXPECT_TRUE(m_list.SelectPrevious());
    EXPECT_EQ(m_list.GetItemText(m_list.currentItem()), "one.mp4");
    // SaveSelection writes the current item into film.lst, which is why a fresh control selects
    // one.mp4 after loading.
    m_list.SaveSelection();
    CMediaListCtrl reloaded;
    reloaded.LoadPlayList();
    EXPECT_EQ(reloaded.GetItemText(reloaded.currentItem()), "one.mp4");
}

TEST_F(FilmList, SubtitleBesideTheFilmInSearchOrder)
{
    struct Row {
        const char* name;
        std::vector<const char*> files;
        const char* found;  // "" for none
    } const rows[] = {
        {"none", {}, ""},
        {"plain stem before numbered ones", {"B.srt", "B(2).mls"}, "B.srt"},
        {"own format first", {"B.srt", "B.mls"}, "B.mls"},
        {"letter case of the name", {"b.SRT"}, "b.SRT"},
        {"numbered stem", {"B(3).ass", "B(7).lrc"}, "B(3).ass"},
        {"other files are not subtitles", {"B.txt", "B.jpg"}, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row gets its own folder, so subtitle files made for earlier rows cannot be found
        // for later ones.
        TempFolder folder;
        Touch(folder.Path() / "B.avi");
        for (const char* pFile : row.files)
            Touch(folder.Path() / pFile);
        CMediaListCtrl list;
        list.LoadPlayList();
        list.AddFile(folder.Gbk("B.avi"));
        // An empty found means no subtitle, so GetSelectedSubtitle must return an empty string;
        // otherwise it must return the full path of that file.
        const std::string strExpected = *row.found ? folder.Gbk(row.found) : std::string();
        EXPECT_EQ(list.GetSelectedSubtitle(), strExpected);
        // Every row loads the same film.lst in m_app, so the single files are cleared before the
        // next row loads it.
        list.ClearFiles();
    }
}

TEST_F(FilmList, RemovingForgetsTheFilmButNeverDeletesIt)
{
    Touch(m_media.Path() / "Films" / "a.mp4");
    Touch(m_media.Path() / "Films" / "b.mp4");
    Touch(m_media.Path() / "single.mp4");
    m_list.LoadPlayList();
    m_list.AddFolder(m_media.Gbk("Films"), "Films");
    m_list.AddFile(m_media.Gbk("single.mp4"));

    // A single file: asked, then gone from the list and the file.
    m_nAnswer = IDNO;
    // With IDNO the removal is declined, so RemoveFile reports false and the item stays.
    EXPECT_FALSE(m_list.RemoveFile());
    EXPECT_EQ(Titles(CMediaListCtrl::kLocalFiles).size(), 1u);
    m_nAnswer = IDYES;
    EXPECT_TRUE(m_list.RemoveFile());
    EXPECT_EQ(m_boxes.back(), "您确定要移出【single.mp4】吗？");
    EXPECT_TRUE(Titles(CMediaListCtrl::kLocalFiles).empty());
    EXPECT_EQ(Count(ReadText(m_list.GetPlayListPath()), "single.mp4"), 0);

    // A film of a folder: not asked; it comes back at the next load.
    m_boxes.clear();
    m_list.setCurrentItem(m_list.FindItemByPath("Films", "b.mp4"));
    // A film inside a folder group is removed without a question and is expected to come back on
    // the next load, because the group still lists its folder.
    EXPECT_TRUE(m_list.RemoveFile());
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(Titles("Films"), std::vector<std::string>{"a.mp4"});
    // After the removal the selection moves to the remaining film, a.mp4.
    EXPECT_EQ(m_list.GetItemText(m_list.currentItem()), "a.mp4");

    // The folder group: asked, then gone.
    m_list.setCurrentItem(m_list.FindItemByPath("Films"));
    EXPECT_TRUE(m_list.RemoveFolder());
    EXPECT_EQ(m_boxes.back(), "您确定要移出【Films】文件夹吗？");
    EXPECT_EQ(m_list.FindItemByPath("Films"), nullptr);
    EXPECT_EQ(Count(ReadText(m_list.GetPlayListPath()), "Films"), 0);

    // Removing from the list must leave every film on disk.
    for (const char* pFile : {"Films/a.mp4", "Films/b.mp4", "single.mp4"})
        EXPECT_TRUE(std::filesystem::exists(m_media.Path() / pFile)) << pFile;
}

TEST_F(FilmList, AddFolderDialogChecksItsTexts)
{
    struct Row {
        const char* name;
        std::string strFolder;
        std::string strName;
        const char* message;  // "" when accepted
    } const rows[] = {
        {"root", "/", "Root", "文件夹不能为【C:\\】或【D:\\】之类的硬盘根目录，请重新选择！"},
        {"root named twice", "//", "Root", "文件夹不能为【C:\\】或【D:\\】之类的硬盘根目录，请重新选择！"},
        {"short folder", "/tmp", "临时", ""},
        {"blank name", m_media.Gbk("Films"), "  ", "文件夹和显示名不能为空，请输入！"},
        {"accepted", m_media.Gbk("New/Films"), "新片", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        m_boxes.clear();
        CAddMediaFolderDlg dlg;
        dlg.Create();
        dlg.SetDlgItemText(CAddMediaFolderDlg::IDC_FOLDER, row.strFolder);
        dlg.SetDlgItemText(CAddMediaFolderDlg::IDC_NAME, row.strName);
        const BOOL bValid = dlg.ValidateInput();
        if (*row.message) {
            EXPECT_FALSE(bValid);
            // Fatal here, so m_boxes[0] is never read from an empty vector.
            ASSERT_EQ(m_boxes.size(), 1u);
            EXPECT_EQ(m_boxes[0], row.message);
        } else {
            EXPECT_TRUE(bValid);
            EXPECT_TRUE(m_boxes.empty());
            EXPECT_EQ(dlg.m_strFolderPath, row.strFolder);
            EXPECT_EQ(dlg.m_strDisplayName, row.strName);
            EXPECT_TRUE(FolderExists(row.strFolder));
        }
    }
}
