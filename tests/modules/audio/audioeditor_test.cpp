// The audio lesson editor: the lines of an ".mls" file in the grid with their times,
// edited through the row buttons and the row dialog, and saved in row order.

#include "common/subtitles/medialyricfile.h"
#include "common/system/filehelpers.h"
#include "modules/audio/editor/modifyaudiolessondlg.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "support/screenshot.h"
#include "support/skinneddialogtest.h"
#include "support/tempfolder.h"
#include "uikit/grid/listgridctrl.h"
#include "uikit/skin/skinsettings.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

class ScriptedAudioEditor : public CModifyAudioLessonDlg {
public:
    using CModifyAudioLessonDlg::CModifyAudioLessonDlg;
    std::deque<std::pair<std::string, std::string>> m_answers;

protected:
    bool AskTexts(std::string& strEnglish, std::string& strChinese) override
    {
        if (m_answers.empty())
            return false;
        std::tie(strEnglish, strChinese) = m_answers.front();
        m_answers.pop_front();
        return true;
    }
};

// "start-end English|Chinese", in the order the file holds the lines.
std::vector<std::string> FileLines(const std::string& strPath)
{
    CMediaLyricFile file;
    EXPECT_TRUE(file.ReadMls(strPath));
    std::map<int, std::string> byPlace;
    for (const auto& [nStart, line] : file.m_mapLines)
        byPlace[line.nNumber] = std::to_string(line.nStart) + "-" + std::to_string(line.nEnd) + " " +
                                line.strEnglish + "|" + line.strChinese;
    std::vector<std::string> lines;
    for (const auto& [nPlace, strLine] : byPlace)
        lines.push_back(strLine);
    return lines;
}

class AudioEditor : public SkinnedDialogTest {
protected:
    void SetUp() override
    {
        SkinnedDialogTest::SetUp();
        // The learner hides lines with "advert" on the page; the lesson still holds one.
        std::filesystem::create_directories(m_app.Path() / "Audio/Special");
        std::ofstream(m_app.Path() / "Audio/Special/Ignore.txt") << "advert\r\n";
        CMediaLyricFile file;
        const struct {
            int nStart, nEnd;
            const char *pszEnglish, *pszChinese;
        } lines[] = {
            {1000, 3200, "Good morning.", "早上好。"},
            {3200, 5800, "How are you today?", "你今天好吗？"},
            {5800, 7000, "advert break", "广告"},
            {7000, 9500, "Fine, thank you.", "很好，谢谢。"},
        };
        for (const auto& line : lines)
            file.m_mapLines[line.nStart] = {0, line.nStart, line.nEnd, line.pszEnglish, line.pszChinese, 0};
        ASSERT_TRUE(file.SaveMls(Lesson()));
    }
    std::string Lesson() const { return m_app.Gbk("greetings.mls"); }
    static void Press(CSkinDialog& dlg, int nID) { dlg.SendMessage(WM_SKIN_BUTTON, static_cast<WPARAM>(nID), 0); }
};

TEST_F(AudioEditor, SavingUnchangedKeepsEveryLineAndItsTimes)
{
    const std::vector<std::string> before = FileLines(Lesson());
    ASSERT_EQ(before.size(), 4u);
    ScriptedAudioEditor dlg(Lesson(), nullptr);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    const CListGridCtrl& grid = *dlg.GetGrid();
    ASSERT_EQ(grid.GetRowCount(), 5);  // the ignored line too: the lesson is edited as stored
    EXPECT_EQ(grid.GetItemText(2, CModifyAudioLessonDlg::COL_ENGLISH), "How are you today?");
    EXPECT_EQ(grid.GetItemText(2, CModifyAudioLessonDlg::COL_START), "3200");
    EXPECT_EQ(grid.GetItemText(2, CModifyAudioLessonDlg::COL_END), "5800");
    EXPECT_EQ(grid.GetColumnWidth(CModifyAudioLessonDlg::COL_START), 0);
    EXPECT_EQ(grid.GetColumnWidth(CModifyAudioLessonDlg::COL_END), 0);
    SaveScreen(dlg, "audio-editor.png");
    Press(dlg, CSkinDialog::ID_OK);
    EXPECT_EQ(dlg.GetResult(), IDOK);
    EXPECT_EQ(FileLines(Lesson()), before);
}

TEST_F(AudioEditor, SavesInRowOrderWithEachLinesTimes)
{
    ScriptedAudioEditor dlg(Lesson(), nullptr);
    ASSERT_TRUE(dlg.Create());
    CListGridCtrl& grid = *dlg.GetGrid();
    // A line typed in between, with times that belong later in the recording.
    grid.SelectRow(2);
    Press(dlg, CLessonGridEditorDlg::ID_INSERT_ROW);
    dlg.m_answers.push_back({"Nice to meet you.", "很高兴见到你。"});
    dlg.SendMessage(WM_GRID_CELL_DBLCLK, 2, CModifyAudioLessonDlg::COL_CHINESE);
    grid.SetItemText(2, CModifyAudioLessonDlg::COL_START, "9500");
    grid.SetItemText(2, CModifyAudioLessonDlg::COL_END, "11000");
    // The first line's text changes; its times stay.
    dlg.m_answers.push_back({"Good morning, everyone.", "大家早上好。"});
    dlg.SendMessage(WM_GRID_CELL_DBLCLK, 1, 0);
    // A delete clears the selection; the next one acts on the focus row, which now
    // holds the line after the deleted one.
    grid.SetFocusCell(3, 0);
    Press(dlg, CLessonGridEditorDlg::ID_DELETE_ROW);
    ASSERT_EQ(grid.GetSelectedRow(), -1);
    Press(dlg, CLessonGridEditorDlg::ID_DELETE_ROW);
    Press(dlg, CSkinDialog::ID_OK);
    ASSERT_EQ(dlg.GetResult(), IDOK);
    EXPECT_EQ(FileLines(Lesson()), (std::vector<std::string>{
                                       "1000-3200 Good morning, everyone.|大家早上好。",
                                       "9500-11000 Nice to meet you.|很高兴见到你。",
                                       "7000-9500 Fine, thank you.|很好，谢谢。",
                                   }));
    // Written whole through a temporary file that is renamed: no other file is left.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(m_app.Path()))
        if (entry.is_regular_file())
            names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"greetings.mls"});
}

TEST_F(AudioEditor, HeaderDoubleClickOpensNothing)
{
    ScriptedAudioEditor dlg(Lesson(), nullptr);
    ASSERT_TRUE(dlg.Create());
    dlg.m_answers.push_back({"x", "y"});
    EXPECT_EQ(dlg.SendMessage(WM_GRID_CELL_DBLCLK, 0, 0), -1);
    EXPECT_EQ(dlg.m_answers.size(), 1u);
}

TEST_F(AudioEditor, UnreadableLessonOpensEmpty)
{
    ScriptedAudioEditor dlg(m_app.Gbk("none.mls"), nullptr);
    ASSERT_TRUE(dlg.Create());
    EXPECT_EQ(dlg.GetGrid()->GetRowCount(), 1);
    Press(dlg, CLessonGridEditorDlg::ID_ADD_ROW);
    dlg.m_answers.push_back({"Hello.", "你好。"});
    dlg.SendMessage(WM_GRID_CELL_DBLCLK, 1, 0);
    Press(dlg, CSkinDialog::ID_OK);
    ASSERT_EQ(dlg.GetResult(), IDOK);
    EXPECT_EQ(FileLines(m_app.Gbk("none.mls")), std::vector<std::string>{"0-0 Hello.|你好。"});
}

}  // namespace

namespace {

TEST_F(AudioEditor, DoubleClickOpensTheRowTextDialog)
{
    CModifyAudioLessonDlg dlg(Lesson(), nullptr);
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    // The learner answers the row dialog once it is up: both texts shown, one changed.
    std::string strShownEnglish, strShownChinese;
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [&] {
        auto* pText = dynamic_cast<CModifyAudioTextDlg*>(QApplication::activeModalWidget());
        if (!pText)
            return;
        answer.stop();
        strShownEnglish = pText->GetDlgItemText(CLessonTextDlg::IDC_ENGLISH);
        strShownChinese = pText->GetDlgItemText(CLessonTextDlg::IDC_CHINESE);
        pText->SetDlgItemText(CLessonTextDlg::IDC_CHINESE, "你今天怎么样？");
        pText->SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
    });
    answer.start(20);
    EXPECT_EQ(dlg.SendMessage(WM_GRID_CELL_DBLCLK, 2, 3), 0);
    EXPECT_EQ(strShownEnglish, "How are you today?");
    EXPECT_EQ(strShownChinese, "你今天好吗？");
    EXPECT_EQ(dlg.GetGrid()->GetItemText(2, CModifyAudioLessonDlg::COL_CHINESE), "你今天怎么样？");
    EXPECT_EQ(dlg.GetGrid()->GetItemText(2, CModifyAudioLessonDlg::COL_START), "3200");
}

}  // namespace
