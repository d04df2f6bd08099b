// The reading lesson editor, its row text dialog and the download folder dialogs of
// both modules: a lesson is loaded into the grid, edited through the buttons and the
// row dialog, saved and read back.

#include "common/lessons/createreadlesson.h"
#include "common/lessons/readlesson.h"
#include "common/system/filehelpers.h"
#include "modules/audio/editor/modifyaudiolessondlg.h"
#include "modules/read/editor/modifyreadlessondlg.h"
#include "platform/commondialogs.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "support/screenshot.h"
#include "support/skinneddialogtest.h"
#include "support/tempfolder.h"
#include "support/wait.h"
#include "uikit/grid/listgridctrl.h"
#include "uikit/skin/skinsettings.h"

#include <QStyle>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads the whole file as raw bytes, so a lesson can be compared byte for byte before and after a
// save; the path is given in the form the application uses and goes through ToDiskPath before it
// is opened.
std::string FileBytes(const std::string& strPath)
{
    std::ifstream in(ToDiskPath(strPath), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Sets every field of the item, with picture, audio and video empty unless given, so tests can
// compare whole loaded items with == instead of field by field.
ReadLessonItem Item(int nBold, const char* pszEnglish, const char* pszChinese, int nStart, int nEnd,
                    const char* pszImage = "", const char* pszAudio = "", const char* pszVideo = "")
{
    ReadLessonItem item;
    item.nBold = nBold;
    item.strEnglish = pszEnglish;
    item.strChinese = pszChinese;
    item.nStartTime = nStart;
    item.nEndTime = nEnd;
    item.strImage = pszImage;
    item.strAudio = pszAudio;
    item.strVideo = pszVideo;
    return item;
}

// The editor with the learner's answers to the row dialog given ahead.
class ScriptedReadEditor : public CModifyReadLessonDlg {
public:
    using CModifyReadLessonDlg::CModifyReadLessonDlg;
    // Consumed front first, one pair for each AskTexts call; once it is empty, the next call
    // answers as a cancelled row dialog.
    std::deque<std::pair<std::string, std::string>> m_answers;
    // The texts each AskTexts call received, which are the texts the row dialog would have shown
    // for that row.
    std::vector<std::pair<std::string, std::string>> m_asked;

protected:
    // Takes the place of the modal row dialog. The incoming texts are recorded before the queue is
    // checked, so a cancelled ask is still counted, as the header double-click test relies on.
    bool AskTexts(std::string& strEnglish, std::string& strChinese) override
    {
        m_asked.emplace_back(strEnglish, strChinese);
        if (m_answers.empty())
            return false;
        std::tie(strEnglish, strChinese) = m_answers.front();
        m_answers.pop_front();
        return true;
    }
};

// Each test starts from a fresh three-sentence lesson written into the application folder. The
// helpers press skinned buttons, read a saved lesson back and list a grid column.
class ReadEditor : public SkinnedDialogTest {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so m_app exists before the lesson is written into it.
        SkinnedDialogTest::SetUp();
        // A lesson that follows its recording: T set, every sentence with its times.
        CCreateReadLesson writer;
        writer.m_strName = "公园里的一天";
        writer.m_strDescription = "A day in the park";
        // Keys 1 to 3 with back-to-back times (0–2400, 2400–4100, 4100–6900 ms). The title is bold
        // and carries a picture and audio, and the third sentence carries a video, so every field
        // has a value that a save could lose.
        writer.m_mapItems = {
            {1, Item(1, "A Day in the Park", "公园里的一天", 0, 2400, "park.jpg", "park.mp3")},
            {2, Item(0, "The sun is warm.", "阳光很温暖。", 2400, 4100)},
            {3, Item(0, "Children play on the grass.", "孩子们在草地上玩耍。", 4100, 6900, "", "", "kids.mp4")},
        };
        // A failed write stops the test here, before any editor opens a missing file.
        ASSERT_TRUE(writer.Save(Lesson(), 1));
    }
    // Every test in this fixture opens and may rewrite this one file, which SetUp writes anew for
    // each test.
    std::string Lesson() const { return m_app.Gbk("park.rls"); }
    // Sends the dialog the skin-button message with the button's ID in wParam; the tests press OK,
    // the row buttons and Browse this way.
    static void Press(CSkinDialog& dlg, int nID) { dlg.SendMessage(WM_SKIN_BUTTON, static_cast<WPARAM>(nID), 0); }
    // A plain copy of the loaded fields, so before and after states can be kept and compared after
    // the CReadLesson is gone.
    struct ReadLesson {
        int nT = 0;
        std::string strName, strDescription;
        ReadLessonItemMap items;
    };

    // A failed load is only an EXPECT, so the test goes on and compares whatever the loader left
    // in its members.
    static ReadLesson Read(const std::string& strPath)
    {
        CReadLesson lesson;
        EXPECT_TRUE(lesson.Load(strPath));
        return {lesson.m_nT, lesson.m_strName, lesson.m_strDescription, lesson.m_mapItems};
    }
    // Starts at row 1 because row 0 is the header: a three-sentence lesson has a row count of 4.
    static std::vector<std::string> Column(const CListGridCtrl& grid, int nCol)
    {
        std::vector<std::string> texts;
        for (int r = 1; r < grid.GetRowCount(); ++r)
            texts.push_back(grid.GetItemText(r, nCol));
        return texts;
    }};

TEST_F(ReadEditor, SavingUnchangedWritesTheSameFile)
{
    const std::string strBefore = FileBytes(Lesson());
    ScriptedReadEditor dlg(Lesson(), nullptr);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    const CListGridCtrl& grid = *dlg.GetGrid();
    // Header row plus the three sentences.
    ASSERT_EQ(grid.GetRowCount(), 4);
    EXPECT_EQ(Column(grid, CModifyReadLessonDlg::COL_ENGLISH),
              (std::vector<std::string>{"A Day in the Park", "The sun is warm.", "Children play on the grass."}));
    EXPECT_EQ(Column(grid, CModifyReadLessonDlg::COL_IMAGE), (std::vector<std::string>{"park.jpg", "", ""}));
    EXPECT_TRUE(grid.GetCheck(1, CModifyReadLessonDlg::COL_BOLD));
    EXPECT_FALSE(grid.GetCheck(2, CModifyReadLessonDlg::COL_BOLD));
    // Only the three visible columns take room; the carried values stay unseen.
    for (int c = CModifyReadLessonDlg::COL_IMAGE; c < CModifyReadLessonDlg::kColumns; ++c)
        EXPECT_EQ(grid.GetColumnWidth(c), 0) << c;
    SaveScreen(dlg, "read-editor.png");

    // Pressing OK with no edits must save, show no message box and reproduce the file exactly, so
    // every field survives the load-grid-save round trip.
    Press(dlg, CSkinDialog::ID_OK);
    EXPECT_EQ(dlg.GetResult(), IDOK);
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_EQ(FileBytes(Lesson()), strBefore);
}

TEST_F(ReadEditor, EditedTimedLessonKeepsItsUntouchedFields)
{
    // Taken before the editor opens, because the editor writes back to the same file.
    const ReadLesson before = Read(Lesson());
    ScriptedReadEditor dlg(Lesson(), nullptr);
    ASSERT_TRUE(dlg.Create());
    CListGridCtrl& grid = *dlg.GetGrid();

    // The second sentence's texts change through the row dialog.
    dlg.m_answers.push_back({"The sun is bright.", "阳光很明媚。"});
    // A double-click on any cell of row 2 asks for that row's English and Chinese together;
    // m_asked shows that both texts were passed in.
    dlg.SendMessage(WM_GRID_CELL_DBLCLK, 2, CModifyReadLessonDlg::COL_CHINESE);
    ASSERT_EQ(dlg.m_asked.size(), 1u);
    EXPECT_EQ(dlg.m_asked[0], std::make_pair(std::string("The sun is warm."), std::string("阳光很温暖。")));
    // A new sentence before the third, typed in; the bold mark of the title taken off.
    grid.SelectRow(3);
    Press(dlg, CLessonGridEditorDlg::ID_INSERT_ROW);
    dlg.m_answers.push_back({"Birds sing.", "鸟儿歌唱。"});
    // Column 0 also opens the row dialog, which fills the inserted row from the queued answer.
    dlg.SendMessage(WM_GRID_CELL_DBLCLK, 3, 0);
    grid.SetCheck(1, CModifyReadLessonDlg::COL_BOLD, FALSE);
    Press(dlg, CSkinDialog::ID_OK);
    ASSERT_EQ(dlg.GetResult(), IDOK);

    const ReadLesson after = Read(Lesson());
    // The lesson's header values are not shown in the grid but must still come through the save
    // unchanged.
    EXPECT_EQ(after.nT, before.nT);
    EXPECT_EQ(after.strName, before.strName);
    EXPECT_EQ(after.strDescription, before.strDescription);
    ASSERT_EQ(after.items.size(), 4u);
    // The expected title is the original item with only the bold mark cleared, so picture, audio
    // and times must be kept.
    ReadLessonItem title = before.items.at(1);
    title.nBold = 0;
    EXPECT_EQ(after.items.at(1), title);
    ReadLessonItem edited = before.items.at(2);
    edited.strEnglish = "The sun is bright.";
    edited.strChinese = "阳光很明媚。";
    EXPECT_EQ(after.items.at(2), edited);  // its times stay with it
    // An inserted row has zero times and no media.
    EXPECT_EQ(after.items.at(3), Item(0, "Birds sing.", "鸟儿歌唱。", 0, 0));
    EXPECT_EQ(after.items.at(4), before.items.at(3));  // moved down with picture, video and times
}

TEST_F(ReadEditor, RowButtonsActOnTheSelectedRow)
{
    // A selection of -1 skips SelectRow, and the expected column lists the English texts from row
    // 1 down after the button.
    struct Case {
        const char* pszName;
        int nSelect;  // -1: nothing selected
        int nButton;
        std::vector<std::string> english;
    };
    const std::string a = "A Day in the Park", b = "The sun is warm.", c = "Children play on the grass.";
    const Case cases[] = {
        {"add appends", 1, CLessonGridEditorDlg::ID_ADD_ROW, {a, b, c, ""}},
        {"insert goes before the selected row", 2, CLessonGridEditorDlg::ID_INSERT_ROW, {a, "", b, c}},
        {"insert without selection appends", -1, CLessonGridEditorDlg::ID_INSERT_ROW, {a, b, c, ""}},
        {"delete removes the selected row", 1, CLessonGridEditorDlg::ID_DELETE_ROW, {b, c}},
        {"delete without selection keeps every row", -1, CLessonGridEditorDlg::ID_DELETE_ROW, {a, b, c}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.pszName);
        // A fresh editor for each case works from the same file, because no case presses OK and
        // nothing is saved between cases.
        ScriptedReadEditor dlg(Lesson(), nullptr);
        ASSERT_TRUE(dlg.Create());
        if (test.nSelect > 0)
            dlg.GetGrid()->SelectRow(test.nSelect);
        Press(dlg, test.nButton);
        EXPECT_EQ(Column(*dlg.GetGrid(), CModifyReadLessonDlg::COL_ENGLISH), test.english);
    }
}

TEST_F(ReadEditor, LargerEditorKeepsGridAndButtonsInPlace)
{
    ScriptedReadEditor dlg(Lesson(), nullptr);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    dlg.resize(dlg.width() + 200, dlg.height() + 150);
    // Layout after a resize is not immediate, so the test waits for the grid's height to follow
    // before it compares.
    ASSERT_TRUE(WaitUntil([&] { return dlg.GetGrid()->height() == dlg.height() - 59; }));
    // The grid keeps 4 px side margins and starts at 27 px. With height h it ends at 27 + (h − 59)
    // = h − 32, which leaves the band below for the buttons.
    EXPECT_EQ(dlg.GetGrid()->geometry(), QRect(4, 27, dlg.width() - 8, dlg.height() - 59));
    // Each button is anchored to the bottom, 22 px tall from h − 26 to h − 4, whatever size the
    // dialog grows to.
    for (const int nID : {int(CLessonGridEditorDlg::ID_ADD_ROW), int(CLessonGridEditorDlg::ID_DELETE_ROW), int(CSkinDialog::ID_OK)}) {
        const CRect rc = dlg.FindControl(nID)->m_rect;
        EXPECT_EQ(rc.bottom, dlg.height() - 4) << nID;
        EXPECT_EQ(rc.top, dlg.height() - 26) << nID;
    }
}

// The English and Chinese columns share the grid's width: a long sentence shows whole
// when the grid has room for it, no empty column is left at the right, and the bold
// column and the carried values keep their widths; also once the editor grows, and
// once rows enough for the vertical bar are added (which then brings no horizontal one).
TEST_F(ReadEditor, LongSentencesGetTheRoomOfTheGrid)
{
    CCreateReadLesson writer;
    writer.m_strName = "Friends";
    writer.m_mapItems = {
        {1, Item(0, "This friend may come from another country, or see the world in another way.",
                 "这位朋友也许来自另一个国家。", 0, 0)},
        {2, Item(0, "Sometimes we do not need advice; we only need someone to hear us out.", "有时只需要有人倾听。",
                 0, 0)},
    };
    // Saved with 0 as the second argument, unlike the fixture's lesson.
    ASSERT_TRUE(writer.Save(m_app.Gbk("long.rls"), 0));
    ScriptedReadEditor dlg(m_app.Gbk("long.rls"), nullptr);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    CListGridCtrl& grid = *dlg.GetGrid();
    // Pass 1 has two sentences at the first size and ends by adding 40 rows. Pass 2 grows the
    // dialog by 200 px with 42 sentences, and pass 3 keeps that width with 82.
    for (const int nGrowth : {0, 200, 0}) {
        // Worked out before this pass adds its rows: 3 rows (header plus two) in pass 1, 43 or
        // more afterwards.
        const bool bManyRows = grid.GetRowCount() > 3;
        SCOPED_TRACE(bManyRows ? "many rows" : "two rows");
        dlg.resize(dlg.width() + nGrowth, dlg.height());
        // The grid's width is the dialog's width minus the two 4 px margins.
        ASSERT_TRUE(WaitUntil([&] { return grid.width() == dlg.width() - 8; }));
        // The vertical bar takes its width from the columns only once there are rows enough to
        // show it.
        const int nBar = bManyRows ? grid.style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
        const int nInside = grid.width() - 2;
        int nShown = 0;
        for (int c = 0; c < grid.GetColumnCount(); ++c)
            nShown += grid.GetColumnWidth(c);
        // The sum of all column widths, hidden ones included at 0, must equal the room inside the
        // grid: no empty strip and no overflow.
        EXPECT_EQ(nShown, nInside - nBar) << "the columns leave room empty or do not fit";
        EXPECT_EQ(grid.GetScrollMax(SB_HORZ), 0);
        EXPECT_EQ(grid.GetColumnWidth(CModifyReadLessonDlg::COL_BOLD), 36);
        for (int c = CModifyReadLessonDlg::COL_IMAGE; c < CModifyReadLessonDlg::kColumns; ++c)
            EXPECT_EQ(grid.GetColumnWidth(c), 0) << c;
        for (const int c : {int(CModifyReadLessonDlg::COL_ENGLISH), int(CModifyReadLessonDlg::COL_CHINESE)})
            for (int r = 0; r < grid.GetRowCount(); ++r)
                EXPECT_GE(grid.GetColumnWidth(c), grid.GetCellExtent(r, c).width()) << "row " << r << " column " << c;
        // Rows enough to need the vertical bar.
        for (int i = 0; i < 40; ++i)
            Press(dlg, CLessonGridEditorDlg::ID_ADD_ROW);
    }
    SaveScreen(dlg, "read-editor-long.png");
}

TEST_F(ReadEditor, HeaderDoubleClickAndCancelledRowDialogChangeNothing)
{
    ScriptedReadEditor dlg(Lesson(), nullptr);
    ASSERT_TRUE(dlg.Create());
    // The header row returns -1 and never asks for texts.
    EXPECT_EQ(dlg.SendMessage(WM_GRID_CELL_DBLCLK, 0, 1), -1);
    EXPECT_TRUE(dlg.m_asked.empty());
    // No answer: the learner cancels the row dialog.
    EXPECT_EQ(dlg.SendMessage(WM_GRID_CELL_DBLCLK, 1, 1), 0);
    EXPECT_EQ(dlg.m_asked.size(), 1u);
    EXPECT_EQ(dlg.GetGrid()->GetItemText(1, CModifyReadLessonDlg::COL_ENGLISH), "A Day in the Park");
}

TEST_F(ReadEditor, UnreadableLessonOpensEmptyAndSavesOnlyNewRows)
{
    const std::string strPath = m_app.Gbk("missing.rls");
    ScriptedReadEditor dlg(strPath, nullptr);
    ASSERT_TRUE(dlg.Create());
    // An unreadable file still opens, with only the header row.
    EXPECT_EQ(dlg.GetGrid()->GetRowCount(), 1);
    Press(dlg, CLessonGridEditorDlg::ID_ADD_ROW);
    dlg.m_answers.push_back({"Hello.", "你好。"});
    dlg.SendMessage(WM_GRID_CELL_DBLCLK, 1, 1);
    Press(dlg, CSkinDialog::ID_OK);
    ASSERT_EQ(dlg.GetResult(), IDOK);
    const ReadLesson saved = Read(strPath);
    // A lesson built from nothing is saved with nT 0 and only the rows added in the editor.
    EXPECT_EQ(saved.nT, 0);
    ASSERT_EQ(saved.items.size(), 1u);
    EXPECT_EQ(saved.items.at(1), Item(0, "Hello.", "你好。", 0, 0));
}

TEST_F(ReadEditor, FailedSaveIsReportedAndKeepsTheDialogOpen)
{
    // The lesson is copied into its own subfolder, so that removing the folder leaves the
    // fixture's file alone.
    std::filesystem::create_directories(m_app.Path() / "locked");
    const std::string strPath = m_app.Gbk("locked/park.rls");
    std::filesystem::copy_file(ToDiskPath(Lesson()), ToDiskPath(strPath));
    const std::string strBefore = FileBytes(strPath);
    ScriptedReadEditor dlg(strPath, nullptr);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    // The folder goes away under the open editor: nothing can be written there.
    std::filesystem::remove_all(m_app.Path() / "locked");
    Press(dlg, CSkinDialog::ID_OK);
    // Exactly one message box is shown, with this text.
    EXPECT_EQ(m_boxes, std::vector<std::string>{"保存失败!"});
    // After a failed save the result is not IDOK and the dialog stays visible, so the edits are
    // still in the grid.
    EXPECT_NE(dlg.GetResult(), IDOK);
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(ReadEditor, RowTextDialogShowsAndReturnsBothTexts)
{
    // The texts are set before Create so the two edit fields open filled; on OK the edited fields
    // are copied back into the members.
    CModifyReadTextDlg dlg(nullptr);
    dlg.m_strEnglish = "The sun is warm.";
    dlg.m_strChinese = "阳光很温暖。";
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    EXPECT_EQ(dlg.GetDlgItemText(CLessonTextDlg::IDC_ENGLISH), "The sun is warm.");
    EXPECT_EQ(dlg.GetDlgItemText(CLessonTextDlg::IDC_CHINESE), "阳光很温暖。");
    SaveScreen(dlg, "read-text.png");
    dlg.SetDlgItemText(CLessonTextDlg::IDC_ENGLISH, "The sun is bright.");
    dlg.SetDlgItemText(CLessonTextDlg::IDC_CHINESE, "阳光很明媚。");
    Press(dlg, CSkinDialog::ID_OK);
    EXPECT_EQ(dlg.GetResult(), IDOK);
    EXPECT_EQ(dlg.m_strEnglish, "The sun is bright.");
    EXPECT_EQ(dlg.m_strChinese, "阳光很明媚。");
}

// WithKorvaneFolder appends "Korvane" unless the last path component already is that name in any
// letter case, and it adds no separator when the chosen path already ends with one.
TEST(DownloadFolderName, KorvaneFolderIsAddedOnce)
{
    const struct {
        const char* pszChosen;
        const char* pszKept;
    } cases[] = {
        {"/home/li/Study", "/home/li/Study/Korvane"},
        {"/home/li/Study/korvane", "/home/li/Study/korvane"},  // letter case ignored
        {"/home/li/Study/Korvane", "/home/li/Study/Korvane"},
        {"/", "/Korvane"},                                     // a root: one separator
        {"/media/usb/", "/media/usb/Korvane"},
        {"/home/li/学习", "/home/li/学习/Korvane"},
        {"/home/li/\x81Korvane", "/home/li/\x81Korvane/Korvane"},  // "K" is the trail byte of a character
    };
    for (const auto& test : cases)
        EXPECT_EQ(WithKorvaneFolder(test.pszChosen), test.pszKept) << test.pszChosen;
}

class DownloadFolder : public ReadEditor {
protected:
    // "?" is the default the lookup returns, so a result of "?" means the key was never written.
    std::string Folder(const char* pszSection)
    {
        return GetPrivateProfileString(pszSection, "DownloadFolder", "?", m_app.Gbk("Korvane.ini"));
    }
    std::string m_strChosen;
    std::vector<std::string> m_asked;
    // Built by a lambda that runs at once. The folder answer records the initial folder it was
    // offered and returns nullopt, which is a cancelled choice, while m_strChosen is empty.
    ScopedCommonDialogAnswers m_folders{[this] {
        CommonDialogAnswers answers;
        answers.folder = [this](const std::string&, const std::string& strInitial) -> std::optional<std::string> {
            m_asked.push_back(strInitial);
            if (m_strChosen.empty())
                return std::nullopt;
            return m_strChosen;
        };
        return answers;
    }()};
};

// Both dialogs share CDownloadFolderDlg. Each stores the chosen folder in its own profile section
// and creates its module subfolder inside it.
TEST_F(DownloadFolder, ChosenFolderIsStoredWithItsModuleFolder)
{
    const struct {
        int nKind;
        const char* pszSection;
        const char* pszSub;
    } kinds[] = {{0, "Read", "Read"}, {1, "Audio", "Audio"}};
    std::filesystem::create_directories(m_app.Path() / "lessons");
    // The folder chooser will return "lessons", and the dialog then appends "Korvane" to it.
    m_strChosen = m_app.Gbk("lessons");
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.pszSection);
        std::unique_ptr<CDownloadFolderDlg> pDlg;
        if (kind.nKind == 0)
            pDlg = std::make_unique<CReadDownloadFolderSetDlg>(nullptr);
        else
            pDlg = std::make_unique<CAudioDownloadFolderSetDlg>(nullptr);
        ASSERT_TRUE(pDlg->Create());
        pDlg->show();
        // Nothing set yet: the application folder.
        EXPECT_EQ(pDlg->GetFolderText() + "/", m_app.Gbk());
        Press(*pDlg, CDownloadFolderDlg::ID_BROWSE);
        ASSERT_FALSE(m_asked.empty());
        EXPECT_EQ(pDlg->GetFolderText(), m_app.Gbk("lessons/Korvane"));
        if (kind.nKind == 0)
            SaveScreen(*pDlg, "read-folder.png");
        Press(*pDlg, CSkinDialog::ID_OK);
        EXPECT_EQ(pDlg->GetResult(), IDOK);
        EXPECT_EQ(Folder(kind.pszSection), m_app.Gbk("lessons/Korvane"));
        // Pressing OK also creates the module's subfolder under the stored folder.
        EXPECT_TRUE(FolderExists(m_app.Gbk("lessons/Korvane/") + kind.pszSub));
    }
}

TEST_F(DownloadFolder, CancelledChoiceAndEmptyFolderWriteNothing)
{
    CAudioDownloadFolderSetDlg dlg(nullptr);
    ASSERT_TRUE(dlg.Create());
    const std::string strShown = dlg.GetFolderText();
    // m_strChosen is empty, so the chooser returns nothing and the shown folder stays as it was.
    Press(dlg, CDownloadFolderDlg::ID_BROWSE);  // cancelled
    EXPECT_EQ(dlg.GetFolderText(), strShown);
    dlg.SetDlgItemText(CDownloadFolderDlg::IDC_FOLDER, "  ");
    Press(dlg, CSkinDialog::ID_OK);
    // A folder of blanks only is refused with a message box and is not written to the profile.
    EXPECT_EQ(m_boxes, std::vector<std::string>{"文件夹不能为空"});
    EXPECT_EQ(dlg.GetResult(), IDOK);
    EXPECT_EQ(Folder("Audio"), "?");
}

}  // namespace
