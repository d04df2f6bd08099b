/*
 * Drives the book-naming and lesson-ordering dialogs through their skin buttons and checks what
 * each hands back to its owner in m_strName or m_lessons. The naming tests fill m_strName before
 * Create, type into the edit, then send ID_OK or ID_CANCEL. A rejected name must keep the dialog
 * visible, keep the old name and raise one message box, which the fixture records instead of
 * showing. The ordering tests select a grid row, press the move buttons in turn and read m_lessons
 * after OK. Grid row 0 holds the column title, so lessons start at row 1.
 */
#include "words/ownbooks/setbooknamedlg.h"
#include "words/ownbooks/sortwordlessondlg.h"

#include "platform/messagebox.h"
#include "resources/words/ownbooks/ownbooksdialogs.h"
#include "uikit/grid/listgridctrl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class BookNameDialog : public ::testing::Test {
protected:
    std::vector<std::string> m_messages;
    // m_messages is declared first, so it is built before and destroyed after this answerer, whose
    // lambda captures this and writes into it; answering IDOK keeps a rejection from blocking on a
    // modal box.
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& box) {
        m_messages.push_back(box.strText);
        return IDOK;
    }};
};

}  // namespace

TEST_F(BookNameDialog, ShowsTheNameAndTheKindOfName)
{
    // Both modes use the same name, so only the label differs; m_bLessonMode is set before Create
    // and picks which of the two label texts is shown.
    for (BOOL bLessonMode : {FALSE, TRUE}) {
        CSetBookNameDlg dlg;
        dlg.m_bLessonMode = bLessonMode;
        dlg.m_strName = "第一课";
        ASSERT_TRUE(dlg.Create());
        EXPECT_EQ(dlg.GetDlgItemText(IDC_BOOK_NAME_EDIT), "第一课");
        EXPECT_EQ(dlg.GetDlgItemText(IDC_BOOK_NAME_LABEL), bLessonMode ? "课程名" : "教材名");
    }
}

TEST_F(BookNameDialog, OkTakesTheTrimmedNameOrStaysOpen)
{
    struct Case {
        std::string typed;
        bool accepted;
        std::string name;  // after OK
    };
    // Rejected cases cover an empty or all-blank name and names holding '/' or ':' or equal to
    // '..'; accepted ones are stored trimmed, so the two spaces on each side of the first case are
    // dropped.
    const Case cases[] = {
        {"  我的单词  ", true, "我的单词"},
        {"my-words", true, "my-words"},
        {"", false, "old"},
        {"   ", false, "old"},
        {"a/b", false, "old"},
        {"..", false, "old"},
        {"x:y", false, "old"},
    };
    for (const Case& c : cases) {
        // Boxes from the previous case are dropped, so the count checked below belongs to this
        // case alone.
        m_messages.clear();
        CSetBookNameDlg dlg;
        dlg.m_strName = "old";
        ASSERT_TRUE(dlg.Create());
        // Shown so that isVisible can tell whether OK closed the dialog or left it open.
        dlg.show();
        dlg.SetDlgItemText(IDC_BOOK_NAME_EDIT, c.typed);
        // OK goes through the same skin-button message that a click on the button sends.
        dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK);
        EXPECT_EQ(dlg.m_strName, c.name) << c.typed;
        EXPECT_EQ(dlg.isVisible(), !c.accepted) << c.typed;
        EXPECT_EQ(m_messages.size(), c.accepted ? 0u : 1u) << c.typed;
    }
}

TEST_F(BookNameDialog, CancelKeepsTheOwnersName)
{
    CSetBookNameDlg dlg;
    dlg.m_strName = "old";
    ASSERT_TRUE(dlg.Create());
    dlg.SetDlgItemText(IDC_BOOK_NAME_EDIT, "new");
    // Cancel leaves m_strName as it was set before Create, even though the edit now holds another
    // text.
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_CANCEL);
    EXPECT_EQ(dlg.m_strName, "old");
}

namespace {

// Runs the buttons on a lesson order dialog and gives the lessons after OK.
StringList Sort(const StringList& lessons, int nSelect, const std::vector<int>& buttons)
{
    // EXPECT instead of ASSERT, because a gtest ASSERT can only be used in a function returning
    // void.
    CSortWordLessonDlg dlg;
    dlg.m_lessons = lessons;
    EXPECT_TRUE(dlg.Create());
    // A negative nSelect keeps the selection made by Create, which is row 1.
    if (nSelect >= 0)
        dlg.GetGrid()->SelectRow(nSelect);
    for (int nButton : buttons)
        dlg.SendMessage(WM_SKIN_BUTTON, nButton);
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK);
    // After OK the moves have reached m_lessons; the cancel test shows that Cancel leaves it as
    // given.
    return dlg.m_lessons;
}

}  // namespace

TEST(SortLesson, MovesTheSelectedLesson)
{
    const StringList abc = {"A", "B", "C"};
    constexpr int Up = CSortWordLessonDlg::ID_MOVE_UP;
    constexpr int Down = CSortWordLessonDlg::ID_MOVE_DOWN;
    struct Case {
        int select;
        std::vector<int> buttons;
        StringList expected;
    };
    // select is a grid row, one above the lesson's index because of the title row: select 2 with
    // Up moves B (index 1) to the top, giving B, A, C.
    const Case cases[] = {
        {1, {}, abc},
        {2, {Up}, {"B", "A", "C"}},
        {1, {Up}, abc},                      // the first lesson cannot go up
        {3, {Down}, abc},                    // the last cannot go down
        {1, {Down, Down}, {"B", "C", "A"}},  // the selection follows the lesson
        {3, {Up, Up, Up}, {"C", "A", "B"}},
        {2, {Down, Up}, abc},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Sort(abc, c.select, c.buttons), c.expected) << c.select;
}

TEST(SortLesson, OneLessonAndTheFirstRowSelected)
{
    // With a single lesson and the selection left as Create made it, both moves leave the list
    // unchanged.
    EXPECT_EQ(Sort({"仅一课"}, -1, {CSortWordLessonDlg::ID_MOVE_UP, CSortWordLessonDlg::ID_MOVE_DOWN}),
              StringList({"仅一课"}));
    CSortWordLessonDlg dlg;
    dlg.m_lessons = {"第一课", "第二课"};
    ASSERT_TRUE(dlg.Create());
    // Create selects the first lesson, which is grid row 1 because row 0 holds the column title.
    EXPECT_EQ(dlg.GetGrid()->GetSelectedRow(), 1);
    EXPECT_EQ(dlg.GetGrid()->GetItemText(0, 0), "课程名");
    EXPECT_EQ(dlg.GetGrid()->GetItemText(2, 0), "第二课");
}

TEST(SortLesson, CancelLeavesTheOwnersList)
{
    CSortWordLessonDlg dlg;
    dlg.m_lessons = {"A", "B"};
    ASSERT_TRUE(dlg.Create());
    // Row 2 is B; Up would give B, A, but Cancel discards the move.
    dlg.GetGrid()->SelectRow(2);
    dlg.SendMessage(WM_SKIN_BUTTON, CSortWordLessonDlg::ID_MOVE_UP);
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_CANCEL);
    EXPECT_EQ(dlg.m_lessons, StringList({"A", "B"}));
}
