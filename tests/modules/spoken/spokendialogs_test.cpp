// The dialogue player's settings dialog and the spoken lesson editor with its text
// editor, on a lesson file of the test's own.

#include "modules/spoken/editor/modifyspokenlessondlg.h"
#include "modules/spoken/editor/modifyspokentextdlg.h"
#include "modules/spoken/settings/dialogsetdlg.h"

#include "common/lessons/createspokenlesson.h"
#include "common/system/filehelpers.h"
#include "platform/fileio.h"
#include "platform/fonts.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "resources/spoken/spokendialogs.h"
#include "support/screenshot.h"
#include "support/skinneddialogtest.h"
#include "support/tempfolder.h"
#include "support/wait.h"
#include "uikit/grid/listgridctrl.h"
#include "uikit/skin/skinsettings.h"

#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

using DialogSetDialog = SkinnedDialogTest;

// Reads the text a combo shows through the dialog's item-text call; the cases compare it with the
// count the box should display.
std::string ComboText(const Dialog& dlg, int nID)
{
    return dlg.GetDlgItemText(nID);
}

TEST_F(DialogSetDialog, ShowsTheCountsAndWritesAllFiveOnOk)
{
    const std::string strIni = m_app.Gbk("Korvane.ini");
    struct Case {
        const char* name;
        DialogPlaySettings in;
        const char* pszEnglish;  // shown in the boxes
        const char* pszChinese;
    };
    // The settings fields are, in order: speak Chinese, English times, Chinese times, first pause
    // and second pause, as the checks after OK show. The English list holds ten counts and 10 is
    // among them, while 0 and 15 are not, so the "out of range" boxes show nothing.
    const Case cases[] = {
        {"defaults", {0, 3, 1, 1, 1}, "3", "1"},
        {"edges", {1, 10, 1, 2, 4}, "10", "1"},
        // Counts set by hand outside the list leave their box empty.
        {"out of range", {1, 0, 15, 1, 1}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CDialogSetDlg dlg(strIni, nullptr);
        dlg.m_settings = c.in;
        ASSERT_TRUE(dlg.Create());
        // The Chinese check box mirrors nSpeakChinese, and any non-zero value counts as checked.
        EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_DIALOG_SET_CHINESE) != 0, c.in.nSpeakChinese != 0);
        EXPECT_EQ(ComboText(dlg, IDC_DIALOG_SET_ENGLISH_TIMES), c.pszEnglish);
        EXPECT_EQ(ComboText(dlg, IDC_DIALOG_SET_CHINESE_TIMES), c.pszChinese);
        ASSERT_EQ(dlg.FindChildControl<QComboBox>(IDC_DIALOG_SET_ENGLISH_TIMES)->count(), 10);
    }

    // The learner changes every control and presses OK.
    CDialogSetDlg dlg(strIni, nullptr);
    dlg.m_settings = {0, 3, 1, 2, 5};
    ASSERT_TRUE(dlg.Create());
    dlg.show();
    QTest::mouseClick(dlg.GetDlgItem(IDC_DIALOG_SET_CHINESE).widget(), Qt::LeftButton, {}, QPoint(4, 4));
    // List index 6 is count 7 and index 1 is count 2, so each list starts at count 1, as the
    // expected values below confirm.
    dlg.FindChildControl<QComboBox>(IDC_DIALOG_SET_ENGLISH_TIMES)->setCurrentIndex(6);
    dlg.FindChildControl<QComboBox>(IDC_DIALOG_SET_CHINESE_TIMES)->setCurrentIndex(1);
    SaveScreen(dlg, "spoken-dialogset.png");
    // OK copies the controls into m_settings and writes all five values to the ini file, which a
    // fresh DialogPlaySettings then loads back.
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
    EXPECT_EQ(dlg.m_settings.nSpeakChinese, 1);
    EXPECT_EQ(dlg.m_settings.nEnglishTimes, 7);
    EXPECT_EQ(dlg.m_settings.nChineseTimes, 2);
    // The pauses have no controls and pass through.
    EXPECT_EQ(dlg.m_settings.nSpace1, 2);
    EXPECT_EQ(dlg.m_settings.nSpace2, 5);
    DialogPlaySettings saved;
    saved.Load(strIni);
    EXPECT_EQ(saved.nSpeakChinese, 1);
    EXPECT_EQ(saved.nEnglishTimes, 7);
    EXPECT_EQ(saved.nChineseTimes, 2);
    EXPECT_EQ(saved.nSpace1, 2);
    EXPECT_EQ(saved.nSpace2, 5);
}

TEST_F(DialogSetDialog, CancelAndEmptyBoxesKeepTheValues)
{
    const std::string strIni = m_app.Gbk("Korvane.ini");
    {
        // Cancel after changing both controls leaves m_settings as it was, and nothing is written:
        // the ini file is not even created.
        CDialogSetDlg dlg(strIni, nullptr);
        dlg.m_settings = {0, 3, 1, 1, 1};
        ASSERT_TRUE(dlg.Create());
        dlg.FindChildControl<QComboBox>(IDC_DIALOG_SET_ENGLISH_TIMES)->setCurrentIndex(8);
        dlg.CheckDlgButton(IDC_DIALOG_SET_CHINESE, 1);
        dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_CANCEL, 0);
        EXPECT_EQ(dlg.m_settings.nEnglishTimes, 3);
        EXPECT_EQ(dlg.m_settings.nSpeakChinese, 0);
        EXPECT_FALSE(FileExists(strIni));
    }
    // A count the list cannot show survives OK instead of turning into 0.
    CDialogSetDlg dlg(strIni, nullptr);
    // The English count 15 is not in the list, so its box is empty. OK keeps 15 instead of reading
    // the empty box as 0, and it stores 15 under Dialog/SpeechSpokenEnglishTimes.
    dlg.m_settings = {1, 15, 2, 1, 1};
    ASSERT_TRUE(dlg.Create());
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
    EXPECT_EQ(dlg.m_settings.nEnglishTimes, 15);
    EXPECT_EQ(GetPrivateProfileInt("Dialog", "SpeechSpokenEnglishTimes", 0, strIni), 15);
}

// The lesson editor over "Spoken/口语对话/介绍.sls" with two dialogues; the text editor
// is answered by the test.
class TestLessonEditor : public CModifySpokenLessonDlg {
public:
    using CModifySpokenLessonDlg::CModifySpokenLessonDlg;
    // The edit function stands in for the text editor. Without one, EditTexts returns false, as a
    // cancelled editor would, and the texts stay as they were.
    std::function<bool(std::string&, std::string&)> edit;

protected:
    bool EditTexts(std::string& strEnglish, std::string& strChinese) override
    {
        return edit ? edit(strEnglish, strChinese) : false;
    }
};

class SpokenEditor : public SkinnedDialogTest {
protected:
    // The lesson file is rewritten before each test with two dialogues, so every test starts from
    // the same bytes. Its folder must exist before SaveLesson writes into it.
    void SetUp() override
    {
        SkinnedDialogTest::SetUp();
        CreateFolders(m_app.Gbk("Spoken/口语对话"));
        ASSERT_TRUE(CCreateSpokenLesson::SaveLesson(m_strFile, {{"对话 1", Dialogue()}, {"对话 2", Other()}}));
    }

    static SpokenLessonItemMap Dialogue()
    {
        return {{1, {"Tom", 0, "Hello, I'm Tom.", "你好，我是汤姆。", 0}},
                {2, {"Ann", 1, "Nice to meet you.", "很高兴认识你。", 1}},
                {3, {"Tom", 0, "Where are you from?", "你是哪里人？", 0}}};
    }
    static SpokenLessonItemMap Other() { return {{1, {"Sam", 1, "Bye.", "再见。", 0}}}; }

    // Load reads the saved file through a fresh CSpokenLesson. With bAll true every line comes
    // back; with false the known lines are left out.
    SpokenLessonItemMap Load(const char* pszDialogue, bool bAll) const
    {
        CSpokenLesson lesson;
        SpokenLessonItemMap lines;
        lesson.SetPath("口语对话", "介绍");
        lesson.LoadDialogue(pszDialogue, lines, bAll);
        return lines;
    }

    void Open(TestLessonEditor& dlg, const char* pszDialogue = "对话 1")
    {
        // Dir, book and lesson are set before Create, which fills the grid from the lesson they
        // name.
        dlg.m_strDir = "口语对话";
        dlg.m_strBook = "介绍";
        dlg.m_strLesson = pszDialogue;
        ASSERT_TRUE(dlg.Create());
        dlg.show();
    }

    std::string m_strFile = m_app.Gbk("Spoken/口语对话/介绍.sls");
};

TEST_F(SpokenEditor, ListsEveryLineWithItsKnownFlag)
{
    TestLessonEditor dlg;
    Open(dlg);
    CListGridCtrl* pGrid = dlg.GetGrid();
    ASSERT_TRUE(pGrid);
    // Row 0 holds the column titles, so three lines give four rows and line n sits in row n.
    ASSERT_EQ(pGrid->GetRowCount(), 4);
    EXPECT_EQ(pGrid->GetItemText(0, 0), "英文");
    EXPECT_EQ(pGrid->GetItemText(0, 1), "中文");
    EXPECT_EQ(pGrid->GetItemText(0, 2), "已会");
    EXPECT_TRUE(pGrid->GetShowRowNumber());
    EXPECT_GE(pGrid->GetColumnWidth(0), 280);
    EXPECT_GE(pGrid->GetColumnWidth(1), 280);
    EXPECT_EQ(pGrid->GetColumnWidth(2), 36);
    const SpokenLessonItemMap lines = Dialogue();
    for (const auto& [n, line] : lines) {
        SCOPED_TRACE(n);
        EXPECT_EQ(pGrid->GetItemText(n, 0), line.strEnglish);
        EXPECT_EQ(pGrid->GetItemText(n, 1), line.strChinese);
        EXPECT_EQ(pGrid->GetCheck(n, 2) != 0, line.nKnown != 0);
    }
    // The whole grid lies inside the dialog, below its title band and above its buttons.
    const QRect grid = pGrid->geometry();
    // The 24 and 28 pixel margins leave the title band above the grid and the button row below it.
    EXPECT_GE(grid.top(), 24);
    EXPECT_LE(grid.bottom(), dlg.height() - 28);
    EXPECT_GE(grid.width(), pGrid->GetRowNumberWidth() + 280 + 280 + 36);
    SaveScreen(dlg, "spoken-editor.png");
}

// The English and Chinese columns share the grid's width by their longest texts, never
// under 280: "已会" keeps its 36 and no empty column stands right of it; a line shows
// whole when the other column can spare the room, and every line once the learner makes
// the editor larger; also once a line is edited longer.
TEST_F(SpokenEditor, LongLinesGetTheRoomOfTheGrid)
{
    const SpokenLessonItemMap lines = {
        {1, {"Tom", 0, "Excuse me. How can I get to the railway station?", "打扰一下。去火车站怎么走？", 0}},
        {2, {"Mary", 1, "Sure. Go straight along this street and turn left at the second traffic light.",
             "好的。沿着这条街一直走，在第二个红绿灯处左转。", 0}},
        {3, {"Mary", 1, "Yes, the number 5 bus goes there. The bus stop is just over there.",
             "可以，5路公交车到那儿。车站就在那边。", 1}}};
    ASSERT_TRUE(CCreateSpokenLesson::SaveLesson(m_strFile, {{"问路", lines}}));
    TestLessonEditor dlg;
    dlg.edit = [](std::string& strEnglish, std::string& strChinese) {
        strEnglish = "Excuse me. Could you tell me how I can get to the railway station from here, please?";
        strChinese = "打扰一下。请问从这儿去火车站怎么走？";
        return true;
    };
    Open(dlg, "问路");
    CListGridCtrl& grid = *dlg.GetGrid();
    ASSERT_EQ(grid.GetRowCount(), 4);
    // need(c) is the widest cell extent over all rows of column c, including the title row, which
    // is the width the column takes to show every line whole.
    const auto need = [&](int c) {
        int nNeed = 0;
        for (int r = 0; r < grid.GetRowCount(); ++r)
            nNeed = std::max(nNeed, grid.GetCellExtent(r, c).width());
        return nNeed;
    };
    for (const char* pszStep : {"opened", "larger", "edited"}) {
        SCOPED_TRACE(pszStep);
        if (std::string(pszStep) == "larger") {
            dlg.resize(dlg.width() + 240, dlg.height());
            // The grid follows the dialog's new size only after the resize is handled, so the test
            // waits until the grid is 8 pixels narrower than the dialog.
            ASSERT_TRUE(WaitUntil([&] { return grid.width() == dlg.width() - 8; }));
        } else if (std::string(pszStep) == "edited") {
            dlg.SendMessage(WM_GRID_CELL_DBLCLK, 1, 0);
        }
        // nRoom is what the two text columns share: the grid width less 2, less the row-number
        // header, and less the 36 of the known column.
        const int nRoom = grid.width() - 2 - grid.GetLeftHeaderWidth() - 36;
        EXPECT_EQ(grid.GetColumnWidth(0) + grid.GetColumnWidth(1), nRoom) << "the columns leave room empty or do not fit";
        EXPECT_EQ(grid.GetScrollMax(SB_HORZ), 0);
        EXPECT_EQ(grid.GetColumnWidth(2), 36);
        for (const int c : {0, 1}) {
            EXPECT_GE(grid.GetColumnWidth(c), 280) << c;
            // Right after opening, each text column must get at least the smaller of its longest
            // text and what is left once the other column has its 280. After enlarging or editing,
            // the room is enough for both columns, so neither may cut a line.
            EXPECT_GE(grid.GetColumnWidth(c), std::min(need(c), nRoom - 280)) << c;
        }
        if (std::string(pszStep) != "opened")
            for (const int c : {0, 1})
                EXPECT_GE(grid.GetColumnWidth(c), need(c)) << "column " << c << " cuts a line";
    }
    SaveScreen(dlg, "spoken-editor-long.png");
}

// Edits, ticks and a double-click edit are written back in file order; speaker, role,
// the other dialogue and the lines' count stay as they were.
TEST_F(SpokenEditor, SaveRoundTripsTheLessonFile)
{
    TestLessonEditor dlg;
    // The edit function also checks that the editor passes in the current English of the line that
    // was double-clicked.
    dlg.edit = [](std::string& strEnglish, std::string& strChinese) {
        EXPECT_EQ(strEnglish, "Where are you from?");
        strEnglish = "Where do you come from?";
        strChinese = "你从哪里来？";
        return true;
    };
    Open(dlg);
    CListGridCtrl* pGrid = dlg.GetGrid();
    // Row 1 gets new Chinese and a tick, row 2 loses its tick, and row 3 is edited through the
    // function. The double-click's column argument 1 still edits the whole line.
    pGrid->SetItemText(1, 1, "你好，我叫汤姆。");
    pGrid->SetCheck(1, 2, TRUE);
    pGrid->SetCheck(2, 2, FALSE);
    dlg.SendMessage(WM_GRID_CELL_DBLCLK, 3, 1);
    EXPECT_EQ(pGrid->GetItemText(3, 0), "Where do you come from?");
    // OK saves the lesson, hides the dialog and gives IDOK.
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
    EXPECT_EQ(dlg.GetResult(), IDOK);
    EXPECT_FALSE(dlg.isVisible());

    SpokenLessonItemMap expected = Dialogue();
    expected[1].strChinese = "你好，我叫汤姆。";
    expected[1].nKnown = 1;
    expected[2].nKnown = 0;
    expected[3].strEnglish = "Where do you come from?";
    expected[3].strChinese = "你从哪里来？";
    EXPECT_EQ(Load("对话 1", true), expected);
    EXPECT_EQ(Load("对话 2", true), Other());
    // Known lines leave what the player loads; the editor shows them all again.
    const SpokenLessonItemMap practised = Load("对话 1", false);
    ASSERT_EQ(practised.size(), 2u);
    EXPECT_EQ(practised.at(1).strEnglish, "Nice to meet you.");
    TestLessonEditor again;
    Open(again);
    EXPECT_EQ(again.GetGrid()->GetRowCount(), 4);
}

TEST_F(SpokenEditor, NothingIsWrittenUnlessSaved)
{
    // The file's raw bytes are read before and after each step, so any change to the file at all
    // fails the comparison.
    const std::string strBefore = [&] {
        std::ifstream in(ToDiskPath(m_strFile), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }();
    auto fileNow = [&] {
        std::ifstream in(ToDiskPath(m_strFile), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    {
        // Cancelled text editor, then the dialog closed: the grid and the file keep their texts.
        TestLessonEditor dlg;
        dlg.edit = [](std::string& strEnglish, std::string&) {
            strEnglish = "changed";
            return false;
        };
        Open(dlg);
        // The tick and the cancelled edit change only the editor, and Cancel then discards both.
        // Returning false keeps the grid's text even though the function changed its own copy.
        dlg.GetGrid()->SetCheck(1, 2, TRUE);
        dlg.SendMessage(WM_GRID_CELL_DBLCLK, 1, 0);
        EXPECT_EQ(dlg.GetGrid()->GetItemText(1, 0), "Hello, I'm Tom.");
        dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_CANCEL, 0);
        EXPECT_EQ(fileNow(), strBefore);
    }
    {
        // A dialogue that is not there: an empty grid, and saving writes nothing.
        TestLessonEditor dlg;
        Open(dlg, "对话 9");
        // Only the title row remains. OK still closes with IDOK, but the file's bytes are
        // unchanged.
        EXPECT_EQ(dlg.GetGrid()->GetRowCount(), 1);
        dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
        EXPECT_EQ(dlg.GetResult(), IDOK);
        EXPECT_EQ(fileNow(), strBefore);
    }
}

TEST_F(SpokenEditor, AFailedSaveSaysSoAndKeepsTheEdits)
{
    TestLessonEditor dlg;
    Open(dlg);
    dlg.GetGrid()->SetItemText(1, 0, "Hi, I'm Tom.");
    // The file can no longer be read back while the editor is open.
    const std::filesystem::path file = ToDiskPath(m_strFile);
    std::filesystem::remove(file);
    std::filesystem::create_directory(file);
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
    EXPECT_EQ(m_boxes, std::vector<std::string>{"保存失败!"});
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_EQ(dlg.GetGrid()->GetItemText(1, 0), "Hi, I'm Tom.");
}

TEST_F(SpokenEditor, TextEditorTakesBothTextsOnOkOnly)
{
    for (const bool bOk : {true, false}) {
        SCOPED_TRACE(bOk ? "ok" : "cancel");
        CModifySpokenTextDlg dlg;
        dlg.m_strEnglish = "Hello.";
        dlg.m_strChinese = "你好。";
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        EXPECT_EQ(dlg.GetDlgItemText(IDC_SPOKEN_TEXT_ENGLISH), "Hello.");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_SPOKEN_TEXT_CHINESE), "你好。");
        // The English box uses Arial at 17 and the Chinese box uses 宋体 at 15.
        EXPECT_EQ(dlg.GetDlgItem(IDC_SPOKEN_TEXT_ENGLISH).widget()->font(), MakeFont("Arial", 17));
        EXPECT_EQ(dlg.GetDlgItem(IDC_SPOKEN_TEXT_CHINESE).widget()->font(), MakeFont("宋体", 15));
        if (bOk)
            SaveScreen(dlg, "spoken-text-editor.png");
        // A pasted line break would split the lesson line: it becomes a blank.
        dlg.SetDlgItemText(IDC_SPOKEN_TEXT_ENGLISH, "Hello\nthere.");
        dlg.SetDlgItemText(IDC_SPOKEN_TEXT_CHINESE, "你好，\r\n朋友。");
        dlg.SendMessage(WM_SKIN_BUTTON, bOk ? CSkinDialog::ID_OK : CSkinDialog::ID_CANCEL, 0);
        // On OK, each line break, CR LF included, turns into a single blank. Cancel keeps the
        // texts the dialog was given.
        EXPECT_EQ(dlg.m_strEnglish, bOk ? "Hello there." : "Hello.");
        EXPECT_EQ(dlg.m_strChinese, bOk ? "你好， 朋友。" : "你好。");
    }
}

}  // namespace
