/*
 * Exercises CListGridCtrl through real mouse, keyboard and input-method events and through
 * rendered images, using GridFixture helpers such as MakeGrid, Click, DoubleClick, Key, Drain and
 * Inside. The tests cover selection and the focus cell, check-box columns, dragging and
 * auto-sizing column and row borders, and Enter and arrow navigation. They also cover how the
 * in-place editor opens, commits and cancels, and that Enter and Escape stay inside a grid placed
 * in a dialog. Painting is checked for the header, selection, check boxes, clipped text and system
 * colours. The last test saves a screenshot under the build folder.
 */
#include "gridtest_support.h"

#include "platform/dialog.h"
#include "platform/dialogtemplate.h"
#include "platform/fonts.h"
#include "platform/gbk.h"
#include "uikit/grid/inplaceedit.h"
#include "uikit/skin/skinsettings.h"

#include <QDir>
#include <QFontMetrics>
#include <QImage>
#include <QInputMethodEvent>
#include <QPalette>

namespace {

// Converts a COLORREF to the QRgb that QImage::pixel returns, so painted pixels can be compared
// with the grid's colour settings.
QRgb Rgb(COLORREF cr)
{
    return qRgb(GetRValue(cr), GetGValue(cr), GetBValue(cr));
}

}  // namespace

using GridMouse = GridFixture;

TEST_F(GridMouse, ClickSelectsTheRowAndTheHeaderClickLeavesRowZero)
{
    MakeGrid(3, 5);
    Click(Inside(3, 1));
    EXPECT_EQ(m_pGrid->GetSelectedRow(), 3);
    EXPECT_EQ(m_pGrid->GetFocusCell(), (CCellID{3, 1}));
    EXPECT_TRUE(m_pGrid->hasFocus());
    Click(Inside(0, 2, 20));
    // A click in the header row leaves the selected row at 0 instead of selecting a row.
    EXPECT_EQ(m_pGrid->GetSelectedRow(), 0);
    Click(QPoint(2, Inside(4, 0).y()));  // the row number selects the row
    EXPECT_EQ(m_pGrid->GetSelectedRow(), 4);
    EXPECT_EQ(m_pGrid->GetFocusCell(), (CCellID{4, 0}));
    Click(QPoint(390, 280));  // below and right of every cell: nothing changes
    EXPECT_EQ(m_pGrid->GetSelectedRow(), 4);
    // None of these single clicks reaches the owner's double-click list.
    EXPECT_TRUE(m_owner.m_dblClicks.empty());
}

TEST_F(GridMouse, CheckBoxCellsToggleOnEveryPressAndNeverOpenTheEditor)
{
    MakeGrid(3, 5);
    m_pGrid->SetCheckColumn(0);
    m_pGrid->SetEditable(TRUE);
    struct Row {
        int row;
        bool dbl;
        BOOL after;
        size_t dblClicks;
    };
    // Each press toggles the box: row 2 goes on, then off. A double click on row 3 toggles it
    // twice, so it ends off while telling the owner once. The header row 0 keeps a state of its
    // own.
    const Row rows[] = {
        {2, false, TRUE, 0},
        {2, false, FALSE, 0},
        {3, true, FALSE, 1},  // toggled twice
        {0, false, TRUE, 1},  // the header row has a state too
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.row);
        const QPoint pt = Inside(row.row, 0, 3, 3);
        if (row.dbl)
            DoubleClick(pt);
        else
            Click(pt);
        Drain();
        EXPECT_EQ(m_pGrid->GetCheck(row.row, 0), row.after);
        EXPECT_EQ(m_pGrid->GetFocusCell(), (CCellID{row.row, 0}));
        // The mouse mode is back to MOUSE_NOTHING after every press, so no drag or border mode is
        // left behind.
        EXPECT_EQ(m_pGrid->GetMouseMode(), CListGridCtrl::MOUSE_NOTHING);
        EXPECT_EQ(m_owner.m_dblClicks.size(), row.dblClicks);
    }
    EXPECT_EQ(m_owner.m_dblClicks.back(), (std::pair{3, 0}));
}

TEST_F(GridMouse, DoubleClickTellsTheOwnerAndOpensTheEditorOnlyWhenEditable)
{
    MakeGrid(3, 5);
    DoubleClick(Inside(2, 1));
    Drain();
    // The grid is not editable yet, so the double click only reaches the owner and opens no
    // editor.
    EXPECT_EQ(m_pGrid->GetInPlaceEdit(), nullptr);
    ASSERT_EQ(m_owner.m_dblClicks.size(), 1u);
    EXPECT_EQ(m_owner.m_dblClicks[0], (std::pair{2, 1}));

    m_pGrid->SetEditable(TRUE);
    DoubleClick(Inside(3, 2));
    CInPlaceEdit* pEdit = m_pGrid->GetInPlaceEdit();
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pEdit->GetText(), "3,2");
    // As the expected text shows, cells start out holding "row,col". The editor opens with that
    // text, the caret after the last of its 3 characters, nothing selected, and the normal
    // background rather than the typing one.
    EXPECT_EQ(pEdit->cursorPosition(), 3);
    EXPECT_FALSE(pEdit->hasSelectedText());
    EXPECT_EQ(pEdit->GetBkColour(), CInPlaceEdit::kNormalBk);
    EXPECT_EQ(m_owner.m_dblClicks.size(), 2u);
}

TEST_F(GridMouse, DraggingAColumnBorderResizesWithinItsLeftEdge)
{
    MakeGrid(3, 5);
    CRect rc;
    ASSERT_TRUE(m_pGrid->GetCellRect(0, 1, &rc));
    struct Row {
        const char* name;
        int pressX;   // on column 1's right border, or column 2's left border
        int releaseX;
        int width;
    };
    // Releasing at the press point keeps 72. A press a few pixels inside the next column still
    // sizes column 1. Dragging left past the column's own left edge clamps the width to 0, never
    // to a negative value.
    const Row rows[] = {
        {"release at the press point", rc.right - 1, rc.right - 1, 72},
        {"wider", rc.right - 1, rc.right + 40, rc.right + 40 - rc.left},
        {"from the next column's left edge", rc.right + 2, rc.right + 10, rc.right + 10 - rc.left},
        {"left of the column: stops at its edge", rc.right - 1, rc.left - 50, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Width and scrolling are reset before each row, so every drag starts from the same
        // 72-pixel column.
        m_pGrid->SetColumnWidth(1, 72);
        m_pGrid->ResetScrollBars();
        // y = 5 lies inside the header row, the only place where a column border can be grabbed.
        const int y = 5;
        Move(QPoint(row.pressX, y));
        EXPECT_EQ(m_pGrid->GetMouseMode(), CListGridCtrl::MOUSE_OVER_COL_DIVIDE);
        Press(QPoint(row.pressX, y));
        EXPECT_EQ(m_pGrid->GetMouseMode(), CListGridCtrl::MOUSE_SIZING_COL);
        Move(QPoint(row.releaseX, y), true);
        Release(QPoint(row.releaseX, y));
        EXPECT_EQ(m_pGrid->GetColumnWidth(1), row.width);
        // Column 0 keeps its width through every drag.
        EXPECT_EQ(m_pGrid->GetColumnWidth(0), 72);
    }
    // Below the header the border is no border.
    Move(QPoint(rc.right, Inside(2, 1).y()));
    EXPECT_EQ(m_pGrid->GetMouseMode(), CListGridCtrl::MOUSE_NOTHING);
}

TEST_F(GridMouse, DoubleClickOnABorderAutoSizesTheColumnOrRowBeforeIt)
{
    MakeGrid(3, 6);
    m_pGrid->SetItemText(3, 1, "一段比较长的文字内容");
    m_pGrid->SetItemText(4, 0, "");
    CRect rc2;
    ASSERT_TRUE(m_pGrid->GetCellRect(0, 2, &rc2));
    DoubleClick(QPoint(rc2.left + 2, 5));  // within 3 pixels right of column 2's left edge
    // Auto-sizing gives column 1 the pixel width of its longest text in the grid's font plus 8; a
    // text measuring 150 pixels makes the column 158.
    EXPECT_EQ(m_pGrid->GetColumnWidth(1),
              QFontMetrics(MakeFont(m_pGrid->GetLogFont())).horizontalAdvance(GbkToQString("一段比较长的文字内容")) + 8);
    // Column 2, after the border, keeps its 72 pixels, and the double click is still reported once
    // to the owner.
    EXPECT_EQ(m_pGrid->GetColumnWidth(2), 72);
    EXPECT_EQ(m_owner.m_dblClicks.size(), 1u);

    // Rows 4 and 5 meet at the bottom of row 4; both sides of that line size row 4.
    for (int dy : {-1, 2}) {
        SCOPED_TRACE(dy);
        CRect rc5;
        ASSERT_TRUE(m_pGrid->GetCellRect(5, 0, &rc5));
        // A 15-pixel drag first makes row 4 33 pixels tall (18 + 15), so the auto-size has
        // something to undo.
        const QPoint border(3, rc5.top);
        Move(border);
        Press(border);
        Move(border + QPoint(0, 15), true);
        Release(border + QPoint(0, 15));
        ASSERT_EQ(m_pGrid->GetRowHeight(4), 33);
        ASSERT_TRUE(m_pGrid->GetCellRect(5, 0, &rc5));
        // dy = -1 lands just above the line, inside row 4, and dy = 2 just below it, inside row 5;
        // both must size row 4.
        DoubleClick(QPoint(3, rc5.top + dy));
        // Row 4's text was emptied, so auto-size sets it to the larger of 18 and its cell extent,
        // and row 5 stays at 18.
        EXPECT_EQ(m_pGrid->GetRowHeight(4), std::max(18, m_pGrid->GetCellExtent(4, 0).height()));
        EXPECT_EQ(m_pGrid->GetRowHeight(5), 18);
    }
}

TEST_F(GridMouse, RowBordersWorkWhileScrolledSideways)
{
    MakeGrid(12, 5);
    // One line to the right makes column 1 the first non-fixed column shown. The row-number column
    // does not scroll, so the row border must still be found at x = 4.
    m_pGrid->SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    ASSERT_EQ(m_pGrid->GetTopleftNonFixedCell().col, 1);
    CRect rc;
    ASSERT_TRUE(m_pGrid->GetCellRect(3, 1, &rc));
    const QPoint border(4, rc.top);  // between rows 2 and 3, over the row numbers
    Move(border);
    EXPECT_EQ(m_pGrid->GetMouseMode(), CListGridCtrl::MOUSE_OVER_ROW_DIVIDE);
    Press(border);
    Move(border + QPoint(0, 10), true);
    Release(border + QPoint(0, 10));
    // A 10-pixel drag gives row 2 a height of 28 (18 + 10), and row 3 stays at 18.
    EXPECT_EQ(m_pGrid->GetRowHeight(2), 28);
    EXPECT_EQ(m_pGrid->GetRowHeight(3), 18);
}

using GridKeyboard = GridFixture;

TEST_F(GridKeyboard, EnterUpAndDownMoveTheFocusCell)
{
    MakeGrid(3, 4);
    struct Row {
        const char* name;
        bool editable;
        CCellID from;
        Qt::Key key;
        CCellID to;
    };
    // Read-only, Enter walks along the row, wraps to column 0 of the next row and stops on the
    // last cell. Up and Down move one row but never onto the header or past the end. When
    // editable, Up and Down leave the focus where it is, while Enter moves it and opens the editor
    // on the new cell.
    const Row rows[] = {
        {"enter to next column", false, {1, 0}, Qt::Key_Return, {1, 1}},
        {"enter to next row", false, {2, 2}, Qt::Key_Return, {3, 0}},
        {"enter on the last cell", false, {4, 2}, Qt::Key_Return, {4, 2}},
        {"up", false, {3, 1}, Qt::Key_Up, {2, 1}},
        {"up on row 1", false, {1, 1}, Qt::Key_Up, {1, 1}},
        {"down", false, {1, 1}, Qt::Key_Down, {2, 1}},
        {"down on the last row", false, {4, 0}, Qt::Key_Down, {4, 0}},
        {"editable up", true, {3, 1}, Qt::Key_Up, {3, 1}},
        {"editable down", true, {3, 1}, Qt::Key_Down, {3, 1}},
        {"editable enter", true, {3, 1}, Qt::Key_Return, {3, 2}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The grid is read-only while the focus is placed, so that placing it opens no editor;
        // editability for the row is set only afterwards.
        m_pGrid->SetEditable(FALSE);
        m_pGrid->setFocus();
        Drain();
        m_pGrid->SetFocusCell(row.from.row, row.from.col);
        m_pGrid->SetEditable(row.editable);
        // Return carries the text "\r", as a real Enter key press does.
        Key(row.key, row.key == Qt::Key_Return ? QStringLiteral("\r") : QString());
        Drain();
        EXPECT_EQ(m_pGrid->GetFocusCell(), row.to);
        EXPECT_EQ(m_pGrid->GetSelectedRow(), row.to.row);
        EXPECT_EQ(m_pGrid->GetInPlaceEdit() != nullptr, row.editable && !(row.to == row.from));
    }
    // The grid answers DLGC_WANTALLKEYS for Enter, so a dialog around it passes the key on instead
    // of using it for itself.
    EXPECT_EQ(m_pGrid->SendMessage(WM_GETDLGCODE, VK_RETURN, 0), static_cast<LRESULT>(DLGC_WANTALLKEYS));
}

TEST_F(GridKeyboard, EnterBeyondTheVisibleRowsScrollsDown)
{
    // In a 120-pixel-tall grid, Enter from the last fully visible row moves to column 0 of the row
    // below. It scrolls exactly one row so that row is shown, with row 2 on top and no sideways
    // scroll.
    MakeGrid(2, 60, QSize(300, 120));
    const CCellRange full = m_pGrid->GetFullyVisibleNonFixedCellRange();
    m_pGrid->SetFocusCell(full.maxRow, 1);
    Key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(m_pGrid->GetFocusCell(), (CCellID{full.maxRow + 1, 0}));
    EXPECT_EQ(m_pGrid->GetTopleftNonFixedCell().row, 2);
    EXPECT_EQ(m_pGrid->GetScrollPos32(SB_HORZ), 0);
}

using GridEdit = GridFixture;

TEST_F(GridEdit, FirstCharacterDecidesHowTheEditorStarts)
{
    MakeGrid(3, 4);
    m_pGrid->SetEditable(TRUE);
    m_pGrid->SetItemText(2, 1, "word");
    struct Row {
        const char* name;
        Qt::Key key;
        QString text;
        std::string shown;
        bool selected;
        COLORREF bk;
    };
    // A typed letter, space or double-byte character opens the editor with that character
    // replacing the text. Backspace opens it with the last character of "word" already removed.
    // Every case uses the typing background.
    const Row rows[] = {
        {"letter replaces", Qt::Key_A, "a", "a", false, CInPlaceEdit::kTypingBk},
        {"space replaces", Qt::Key_Space, " ", " ", false, CInPlaceEdit::kTypingBk},
        {"backspace deletes the last", Qt::Key_Backspace, "\b", "wor", false, CInPlaceEdit::kTypingBk},
        {"double-byte character replaces", Qt::Key_unknown, GbkToQString("词"), "词", false, CInPlaceEdit::kTypingBk},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Made read-only before the focus moves so no editor opens, then editable again, so the
        // key alone decides how the editor starts.
        m_pGrid->SetEditable(FALSE);
        m_pGrid->setFocus();
        m_pGrid->SetFocusCell(2, 1);
        m_pGrid->SetEditable(TRUE);
        Drain();
        ASSERT_EQ(m_pGrid->GetInPlaceEdit(), nullptr);
        Key(row.key, row.text);
        CInPlaceEdit* pEdit = m_pGrid->GetInPlaceEdit();
        ASSERT_NE(pEdit, nullptr);
        EXPECT_EQ(pEdit->GetText(), row.shown);
        EXPECT_EQ(pEdit->hasSelectedText(), row.selected);
        EXPECT_EQ(pEdit->GetBkColour(), row.bk);
        // Escape throws the edit away: the cell keeps "word", the editor closes and the grid gets
        // the focus back.
        Key(Qt::Key_Escape);
        Drain();
        EXPECT_EQ(m_pGrid->GetItemText(2, 1), "word");
        EXPECT_EQ(m_pGrid->GetInPlaceEdit(), nullptr);
        EXPECT_TRUE(m_pGrid->hasFocus());
    }
}

TEST_F(GridEdit, LeavingTheEditorStoresTheTextInItsOwnCell)
{
    MakeGrid(3, 4);
    m_pGrid->SetEditable(TRUE);
    m_pGrid->setFocus();
    m_pGrid->SetFocusCell(1, 1);
    // Moving the focus opens the editor with the caret at the end of the text.
    Key(Qt::Key_X, "x");
    Key(Qt::Key_Y, "y");
    Key(Qt::Key_Return, "\r");  // stays in the editor
    ASSERT_NE(m_pGrid->GetInPlaceEdit(), nullptr);
    EXPECT_EQ(m_pGrid->GetInPlaceEdit()->GetText(), "1,1xy");
    // Clicking another cell commits the editor's text to the cell it was opened on, 1,1, while the
    // clicked 3,2 keeps its own text.
    Click(Inside(3, 2));
    Drain();
    EXPECT_EQ(m_pGrid->GetItemText(1, 1), "1,1xy");
    EXPECT_EQ(m_pGrid->GetItemText(3, 2), "3,2");
    EXPECT_EQ(m_pGrid->GetSelectedRow(), 3);

    // Text that outgrows the cell widens the editor up to the grid's edge.
    m_pGrid->SetFocusCell(2, 2);
    CInPlaceEdit* pEdit = m_pGrid->GetInPlaceEdit();
    ASSERT_NE(pEdit, nullptr);
    // Eighty typed w's outgrow the cell, so the editor widens, but its right edge never passes the
    // grid's contents rectangle.
    const int nStart = pEdit->width();
    for (int i = 0; i < 80; ++i)
        Key(Qt::Key_W, "w");
    EXPECT_GT(pEdit->width(), nStart);
    EXPECT_LE(pEdit->geometry().right(), m_pGrid->contentsRect().right());
    // Giving the focus back to the grid commits the whole text.
    m_pGrid->setFocus();
    Drain();
    EXPECT_EQ(m_pGrid->GetItemText(2, 2), "2,2" + std::string(80, 'w'));
}

TEST_F(GridEdit, InputMethodTextOpensTheEditorWithTheWholeCommit)
{
    MakeGrid(2, 3);
    m_pGrid->SetEditable(TRUE);
    m_pGrid->setFocus();
    m_pGrid->SetFocusCell(2, 0);
    m_pGrid->setFocus();
    Drain();
    ASSERT_EQ(m_pGrid->GetInPlaceEdit(), nullptr);
    // A commit string sent straight to the grid opens the editor holding all three characters, not
    // only the first, in the typing colour.
    QInputMethodEvent ev;
    ev.setCommitString(GbkToQString("中文课"));
    QApplication::sendEvent(m_pGrid, &ev);
    CInPlaceEdit* pEdit = m_pGrid->GetInPlaceEdit();
    ASSERT_NE(pEdit, nullptr);
    EXPECT_EQ(pEdit->GetText(), "中文课");
    EXPECT_EQ(pEdit->GetBkColour(), CInPlaceEdit::kTypingBk);
    m_pGrid->setFocus();
    Drain();
    EXPECT_EQ(m_pGrid->GetItemText(2, 0), "中文课");
}

TEST_F(GridEdit, ColumnsAlignTheirEditorsAndCheckColumnsLeaveRoomForTheBox)
{
    MakeGrid(3, 3);
    m_pGrid->SetColumnFormat(1, 0x824 | 0x2);  // right-aligned
    m_pGrid->SetCheckColumn(2);
    m_pGrid->SetEditable(TRUE);
    m_pGrid->SetFocusCell(1, 1);
    ASSERT_NE(m_pGrid->GetInPlaceEdit(), nullptr);
    EXPECT_TRUE(m_pGrid->GetInPlaceEdit()->alignment() & Qt::AlignRight);
    m_pGrid->SetFocusCell(1, 2);
    Drain();
    CInPlaceEdit* pEdit = m_pGrid->GetInPlaceEdit();
    ASSERT_NE(pEdit, nullptr);
    CRect rc;
    ASSERT_TRUE(m_pGrid->GetCellRect(1, 2, &rc));
    // In a check column the editor starts after the box: 3 pixels of margin, 13 for the box and 3
    // more, so a cell whose left is 100 puts the editor at 119, one pixel below the cell's top.
    EXPECT_EQ(pEdit->x() - m_pGrid->contentsRect().left(), rc.left + 3 + 13 + 3);
    EXPECT_EQ(pEdit->y() - m_pGrid->contentsRect().top(), rc.top + 1);
}

namespace {

// Counts OK and Cancel button commands, so the test can show that neither fires.
class CountingDialog : public Dialog {
public:
    explicit CountingDialog(const DlgTemplate& tmpl) : Dialog(tmpl)
    {
        OnCommand(IDOK, BN_CLICKED, [this] { ++m_nOk; });
        OnCommand(IDCANCEL, BN_CLICKED, [this] { ++m_nCancel; });
    }
    int m_nOk = 0;
    int m_nCancel = 0;
};

}  // namespace

// Enter and Escape typed into the grid or its editor never reach the dialog's buttons.
TEST(GridEditInDialog, EnterAndEscapeStayInsideTheGrid)
{
    DlgTemplate tmpl;
    tmpl.strCaption = "课程编辑";
    tmpl.cx = 300;
    tmpl.cy = 200;
    CountingDialog dlg(tmpl);
    ASSERT_TRUE(dlg.Create());
    auto* pGrid = new CListGridCtrl(2);
    ASSERT_TRUE(pGrid->Create(&dlg, QRect(5, 5, 300, 200)));
    pGrid->AddRow();
    pGrid->AddRow();
    pGrid->SetItemText(1, 0, "apple");
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    Activate(&dlg);
    ASSERT_TRUE(dlg.isActiveWindow());
    pGrid->setFocus();
    pGrid->SetEditable(TRUE);
    pGrid->SetFocusCell(1, 0);
    ASSERT_NE(pGrid->GetInPlaceEdit(), nullptr);
    QTest::keyClick(pGrid->GetInPlaceEdit(), Qt::Key_S);
    QTest::keyClick(pGrid->GetInPlaceEdit(), Qt::Key_Return);
    QTest::keyClick(pGrid->GetInPlaceEdit(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    // S, Enter and Escape all go to the editor. Enter keeps the editor open and Escape cancels it,
    // so "apple" is unchanged.
    EXPECT_EQ(pGrid->GetItemText(1, 0), "apple");
    QTest::keyClick(pGrid, Qt::Key_Return);
    // Escape is sent to whichever widget holds the focus after Enter, since Enter may have moved
    // it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_EQ(dlg.m_nOk, 0);
    EXPECT_EQ(dlg.m_nCancel, 0);
}

using GridPaint = GridFixture;

TEST_F(GridPaint, HeaderSelectionAndCheckBoxesAreDrawnWhereTheyBelong)
{
    MakeGrid(3, 4);
    m_pGrid->SetCheckColumn(0);
    m_pGrid->SetItemText(1, 0, "");
    m_pGrid->SetCheck(1, 0, TRUE);
    m_pGrid->SelectRow(3);
    QImage image(m_pGrid->size(), QImage::Format_RGB32);
    m_pGrid->render(&image);
    const QPoint offset = m_pGrid->contentsRect().topLeft();
    auto at = [&](QPoint client) { return image.pixel(client + offset); };
    const COLORREF crSkin = GetSkinSettings().crButtonBK;
    // The header, the row-number column and the selected row all paint in the skin's button
    // colour, while an ordinary cell uses the text background.
    EXPECT_EQ(at(Inside(0, 1, 2, 2)), Rgb(crSkin));
    EXPECT_EQ(at(QPoint(2, Inside(2, 0).y())), Rgb(crSkin));  // row-number column
    EXPECT_EQ(at(Inside(3, 2, 2, 2)), Rgb(crSkin));           // selected row
    EXPECT_EQ(at(Inside(2, 2, 2, 2)), Rgb(m_pGrid->GetTextBkColour()));
    CRect rc;
    ASSERT_TRUE(m_pGrid->GetCellRect(2, 1, &rc));
    // The grid line on a cell's right edge is drawn light grey.
    EXPECT_EQ(at(QPoint(rc.right, rc.top + 5)), qRgb(0xC0, 0xC0, 0xC0));  // grid line

    // An empty check cell centres its box; a cell with text puts it at the left.
    auto boxLeft = [&](int nRow) {
        CRect cell;
        EXPECT_TRUE(m_pGrid->GetCellRect(nRow, 0, &cell));
        // y is the top row of a 13-pixel box centred vertically in the cell, so the first grey
        // pixel along it marks the box's left edge, returned as an offset from the cell's left; -1
        // means no box was found.
        const int y = (cell.top + cell.bottom - 13) / 2;
        for (int x = cell.left + 1; x < cell.right; ++x)
            if (at(QPoint(x, y)) == qRgb(0x80, 0x80, 0x80))
                return x - cell.left;
        return -1;
    };
    // An empty cell centres its box: 3 + (72 - 1 - 6 - 13) / 2 = 3 + 26 = 29, while the cell with
    // text puts its box at 3.
    EXPECT_EQ(boxLeft(1), 3 + (72 - 1 - 6 - 13) / 2);
    EXPECT_EQ(boxLeft(2), 3);
}

// A text wider than its cell is cut at the cell's edges, whatever its alignment.
TEST_F(GridPaint, LongTextsStayInsideTheirCells)
{
    MakeGrid(4, 3);
    const std::string strLong(200, 'W');
    struct Row {
        const char* name;
        UINT format;
        int row;
        int col;
        int neighbour;  // the column that must show only its ground
    };
    // As the row names and the format comment above show, adding 0x2 right-aligns and 0x1 centres.
    // Each row restores 0x824 at the end, so the next row starts from the plain format.
    const Row rows[] = {
        {"left into the right neighbour", 0x824, 1, 1, 2},
        {"right into the left neighbour", 0x824 | 0x2, 2, 2, 1},
        {"centred into the left neighbour", 0x824 | 0x1, 3, 2, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // All data cells are cleared first, so only the long text could put ink into the
        // neighbour.
        for (int r = 1; r <= 3; ++r)
            for (int c = 0; c < 4; ++c)
                m_pGrid->SetItemText(r, c, "");
        m_pGrid->SetColumnFormat(row.col, row.format);
        m_pGrid->SetItemText(row.row, row.col, strLong);
        QImage image(m_pGrid->size(), QImage::Format_RGB32);
        m_pGrid->render(&image);
        CRect rc;
        ASSERT_TRUE(m_pGrid->GetCellRect(row.row, row.neighbour, &rc));
        const QPoint offset = m_pGrid->contentsRect().topLeft();
        int nInk = 0;
        // Any pixel in the neighbouring cell that differs from the text background counts as ink,
        // and there must be none.
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                nInk += image.pixel(QPoint(x, y) + offset) != Rgb(m_pGrid->GetTextBkColour());
        EXPECT_EQ(nInk, 0);
        m_pGrid->SetColumnFormat(row.col, 0x824);
    }
}

// One text in two rows: moving the selection repaints each in its own row's colours,
// whichever of them was drawn before.
TEST_F(GridPaint, SameTextTakesTheColoursOfItsRowAsTheSelectionMoves)
{
    MakeGrid(3, 3);
    for (int r = 1; r <= 2; ++r)
        m_pGrid->SetItemText(r, 1, "同一个 WORD");
    // Counts pixels darker than grey level 64 in a row's column 1, stopping one pixel short of the
    // cell's right edge.
    auto darkInk = [&](int nRow) {
        QImage image(m_pGrid->size(), QImage::Format_RGB32);
        m_pGrid->render(&image);
        CRect rc;
        EXPECT_TRUE(m_pGrid->GetCellRect(nRow, 1, &rc));
        const QPoint offset = m_pGrid->contentsRect().topLeft();
        int nDark = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right - 1; ++x)
                nDark += qGray(image.pixel(QPoint(x, y) + offset)) < 64;
        return nDark;
    };
    struct Step {
        int selected;
    };
    // The order 0, 1, 2, 0 selects each row and then neither, so each row is drawn both selected
    // and unselected, both before and after the other.
    for (const Step& step : {Step{0}, Step{1}, Step{2}, Step{0}}) {
        SCOPED_TRACE(step.selected);
        m_pGrid->SelectRow(step.selected);
        for (int r = 1; r <= 2; ++r) {
            SCOPED_TRACE(r);
            if (r == step.selected)
                EXPECT_EQ(darkInk(r), 0);  // light text on the selection
            else
                EXPECT_GT(darkInk(r), 0);
        }
    }
}

TEST_F(GridPaint, SystemColourChangeFollowsOnlyColoursTakenFromTheSystem)
{
    MakeGrid(2, 2);
    const QPalette saved = QApplication::palette();
    QPalette pal = saved;
    pal.setColor(QPalette::Base, QColor(0x10, 0x20, 0x30));
    pal.setColor(QPalette::Button, QColor(0x40, 0x50, 0x60));
    QApplication::setPalette(pal);
    // Only colours taken from the system follow the change: the text background takes the new Base
    // colour, while the fixed and selected backgrounds stay on the skin colour.
    m_pGrid->SendMessage(WM_SYSCOLORCHANGE);
    QApplication::setPalette(saved);
    EXPECT_EQ(m_pGrid->GetTextBkColour(), RGB(0x10, 0x20, 0x30));
    EXPECT_EQ(m_pGrid->GetFixedBkColour(), GetSkinSettings().crButtonBK);
    EXPECT_EQ(m_pGrid->GetSelectedBkColour(), GetSkinSettings().crButtonBK);
    // A second change after the palette is restored brings the text background back to the saved
    // Base colour.
    m_pGrid->SendMessage(WM_SYSCOLORCHANGE);
    EXPECT_EQ(m_pGrid->GetTextBkColour(), [&] {
        const QColor c = saved.color(QPalette::Active, QPalette::Base);
        return RGB(c.red(), c.green(), c.blue());
    }());
}

TEST_F(GridPaint, ScreenshotOfAFilledGridWithAnOpenEditor)
{
    MakeGrid(4, 0, QSize(520, 260));
    const char* header[] = {"选择", "单词", "词性", "解释"};
    const char* words[][3] = {
        {"abandon", "v.", "放弃；抛弃"},      {"ability", "n.", "能力；才能"},     {"absence", "n.", "缺席；不在"},
        {"absolute", "adj.", "绝对的；完全的"}, {"absorb", "v.", "吸收；吸引"},      {"abstract", "adj./n.", "抽象的；摘要"},
        {"academic", "adj.", "学术的"},        {"accent", "n.", "口音；重音"},      {"accept", "v.", "接受；认可"},
        {"access", "n.", "通道；使用权"},      {"accident", "n.", "事故；意外"},    {"accompany", "v.", "陪伴；伴随"},
    };
    for (int c = 0; c < 4; ++c)
        m_pGrid->SetItemText(0, c, header[c], TRUE);
    m_pGrid->SetCheckColumn(0);
    m_pGrid->SetColumnWidth(0, 40);
    m_pGrid->SetColumnWidth(1, 110);
    m_pGrid->SetColumnWidth(2, 80);
    m_pGrid->SetColumnWidth(3, 200);
    for (int i = 0; i < 12; ++i) {
        const int r = m_pGrid->AddRow() - 1;
        m_pGrid->SetItemText(r, 1, words[i][0]);
        m_pGrid->SetItemText(r, 2, words[i][1]);
        m_pGrid->SetItemText(r, 3, words[i][2]);
        // Every third word, starting with the first, is checked.
        m_pGrid->SetCheck(r, 0, i % 3 == 0);
    }
    m_pGrid->SelectRow(2);
    m_pGrid->SetEditable(TRUE);
    m_pGrid->setFocus();
    m_pGrid->SetFocusCell(5, 3);
    Drain();
    ASSERT_NE(m_pGrid->GetInPlaceEdit(), nullptr);
    // End moves the caret past the text, so the insert appends to the open editor's text before
    // the shot is taken.
    Key(Qt::Key_End);
    m_pGrid->GetInPlaceEdit()->insert(GbkToQString("；理解"));
    Drain();
    const QString screens = QStringLiteral(KORV_BUILD_DIR "/screens");
    QDir().mkpath(screens);
    // Grabs m_owner, the grid's owner window, and saves the picture as grid.png under the screens
    // folder of KORV_BUILD_DIR.
    EXPECT_TRUE(m_owner.grab().save(screens + "/grid.png"));
}
