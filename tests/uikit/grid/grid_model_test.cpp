/*
 * Tests CListGridCtrl's row and column model, its cell geometry and its scrolling. The model tests
 * build a bare grid with no window and check counts, texts, check states, per-cell data and how
 * out-of-range indices are refused. The geometry and scroll tests use GridFixture, which places
 * the grid on a shown owner window with "列c" header texts, "r,c" cell texts and the row-number
 * column on. Most expected values follow from the default row height of 18 and column width of 72
 * checked in the first test, and from the 8 pixels the grid adds to a measured text width.
 */
#include "gridtest_support.h"

#include "common/text/traditional.h"
#include "platform/fonts.h"
#include "platform/gbk.h"
#include "uikit/grid/inplaceedit.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <climits>
#include <functional>

namespace {

// Joins column nCol's text for every row, each followed by "|", so empty cells stay visible:
// header "H" and rows "a", "", "b" give "H|a||b|".
std::string Texts(const CListGridCtrl& grid, int nCol)
{
    std::string s;
    for (int r = 0; r < grid.GetRowCount(); ++r)
        s += grid.GetItemText(r, nCol) + "|";
    return s;
}

// Measures the text as the grid would, in a QFont built from the grid's own LOGFONT, after
// converting the GBK bytes to a QString; the tests add 8 to this to get the grid's sizes.
int TextWidth(const CListGridCtrl& grid, const std::string& text)
{
    return QFontMetrics(MakeFont(grid.GetLogFont())).horizontalAdvance(GbkToQString(text));
}

}  // namespace

TEST(GridModel, NewGridHasOneEmptyHeaderRowAndKeepsArraysInStep)
{
    CListGridCtrl grid(3);
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.GetColumnCount(), 3);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_EQ(grid.GetFixedColumnCount(), 0);
    EXPECT_EQ(grid.GetRowHeight(0), 18);
    EXPECT_EQ(grid.GetColumnWidth(2), 72);
    // The expected format value is compared as it stands; the cell test below expects each cell to
    // carry the same value.
    EXPECT_EQ(grid.GetColumnFormat(0), 0x824u);
    EXPECT_EQ(grid.GetSelectedRow(), -1);
    EXPECT_EQ(grid.GetFocusCell(), (CCellID{-1, -1}));
    EXPECT_EQ(grid.GetWheelScrollLines(), 3);

    // AddRow returns the new row count, not the new row's index: header plus one row gives 2.
    EXPECT_EQ(grid.AddRow(), 2);
    // Widening to 5 columns gives the new columns the default width and makes their cells in
    // existing rows writable.
    EXPECT_EQ(grid.SetColumnCount(5), TRUE);
    EXPECT_EQ(grid.GetColumnWidth(4), 72);
    EXPECT_TRUE(grid.SetItemText(1, 4, "新列"));
    EXPECT_EQ(grid.GetItemText(1, 4), "新列");
    // A negative count is refused and leaves the 5 columns in place.
    EXPECT_EQ(grid.SetColumnCount(-1), FALSE);
    EXPECT_EQ(grid.GetColumnCount(), 5);
}

// Every public call with indices outside the grid: no crash, the stated result, no change.
TEST(GridModel, IndicesOutsideTheGridAreRefused)
{
    CListGridCtrl grid(2);
    grid.AddRow();
    grid.SetCheckColumn(1);
    grid.SetItemText(1, 0, "甲");
    // -1 and 2 lie just outside both the 2-row and the 2-column range; INT_MIN and INT_MAX test
    // the extremes of int.
    const int bad[] = {-1, 2, INT_MIN, INT_MAX};
    for (int i : bad) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(grid.SetItemText(i, 0, "x"));
        EXPECT_FALSE(grid.SetItemText(0, i, "x"));
        EXPECT_EQ(grid.GetItemText(i, 0), "");
        EXPECT_EQ(grid.GetItemText(0, i), "");
        EXPECT_FALSE(grid.SetCheck(i, 1, TRUE));
        EXPECT_FALSE(grid.SetCheck(1, i, TRUE));
        EXPECT_FALSE(grid.GetCheck(i, 1));
        EXPECT_FALSE(grid.SetCheckColumn(i));
        EXPECT_EQ(grid.GetRowHeight(i), -1);
        EXPECT_EQ(grid.GetColumnWidth(i), -1);
        EXPECT_FALSE(grid.SetColumnWidth(i, 10));
        EXPECT_EQ(grid.GetCell(i, 0), nullptr);
        EXPECT_EQ(grid.GetCell(0, i), nullptr);
        EXPECT_FALSE(grid.DeleteRow(i));
        EXPECT_FALSE(grid.SwapRows(i, 1));
        EXPECT_FALSE(grid.SwapRows(1, i));
        EXPECT_FALSE(grid.AutoSizeColumn(i));
        EXPECT_FALSE(grid.AutoSizeRow(i));
        CRect rc;
        EXPECT_FALSE(grid.GetCellRect(i, 0, &rc));
        EXPECT_FALSE(grid.IsCellVisible(i, i));
        // The calls that return nothing need only not crash and leave no row selected.
        grid.EnsureRowVisible(i);
        grid.EnsureCellVisible(i, i);
        grid.InvalidateCell(i, i);
        grid.BeginEdit(i, i, 'a');
        grid.SetFocusCell(i, i);
        grid.SelectRow(i);
        EXPECT_EQ(grid.GetSelectedRow(), -1);
        // Clears the focus so that each pass of the loop starts from the same state.
        grid.SetFocusCell(-1, -1);
    }
    EXPECT_FALSE(grid.SetColumnWidth(0, -5));
    // InsertRow takes -1 to append, or an index below the row count; -2 and 2, which equals the
    // row count here, both return -1.
    EXPECT_EQ(grid.InsertRow(-2), -1);
    EXPECT_EQ(grid.InsertRow(2), -1);
    EXPECT_EQ(grid.GetRowCount(), 2);
    EXPECT_EQ(grid.GetItemText(1, 0), "甲");
    // An out-of-range cell still yields an extent, 8 by 1, rather than a failure.
    EXPECT_EQ(grid.GetCellExtent(9, 9), QSize(8, 1));
}

TEST(GridModel, InsertRowPlacesEmptyRowsAndMakesAColumnWhenNoneExists)
{
    struct Row {
        const char* name;
        int nCols;
        int nArg;
        int nResult;
        std::string col0;  // texts of column 0 afterwards
    };
    // The grid starts as H, a, b. Appending returns the new count, 4, as AddRow does, while a real
    // insert returns the new row's index. Index 0 may go before the header.
    const Row rows[] = {
        {"append", 1, -1, 4, "H|a|b||"},
        {"before first data row", 1, 1, 1, "H||a|b|"},
        {"before last row", 1, 2, 2, "H|a||b|"},
        {"before header", 1, 0, 0, "|H|a|b|"},
        {"at row count", 1, 3, -1, "H|a|b|"},
        {"below minus one", 1, -2, -1, "H|a|b|"},
        {"no column yet, append", 0, -1, 4, "||||"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CListGridCtrl grid(row.nCols);
        grid.AddRow();
        grid.AddRow();
        grid.SetItemText(0, 0, "H");
        grid.SetItemText(1, 0, "a");
        grid.SetItemText(2, 0, "b");
        EXPECT_EQ(grid.InsertRow(row.nArg), row.nResult);
        // With no column, every SetItemText above failed and column 0 ends as four empty texts,
        // but InsertRow still leaves at least one column.
        EXPECT_GE(grid.GetColumnCount(), 1);
        EXPECT_EQ(Texts(grid, 0), row.col0);
        // Inserted rows get the default height 18 like the others.
        for (int r = 0; r < grid.GetRowCount(); ++r)
            EXPECT_EQ(grid.GetRowHeight(r), 18);
    }
}

TEST(GridModel, DeleteRowClearsSelectionKeepsFocusAndNeverTakesTheHeader)
{
    CListGridCtrl grid(2);
    for (int i = 0; i < 4; ++i)
        grid.AddRow();
    grid.SetCheckColumn(1);
    for (int r = 0; r < 5; ++r) {
        grid.SetItemText(r, 0, std::to_string(r));
        // Odd rows are checked, and the header row, 0, gets a state as well.
        grid.SetCheck(r, 1, r % 2);
    }
    // Setting the focus cell moves the selection from row 4 to the focus row, 3.
    grid.SelectRow(4);
    grid.SetFocusCell(3, 0);
    EXPECT_EQ(grid.GetSelectedRow(), 3);

    // The header and index 5, which equals the row count, are refused, and the selection survives
    // the failed calls.
    EXPECT_FALSE(grid.DeleteRow(0));
    EXPECT_FALSE(grid.DeleteRow(5));
    EXPECT_EQ(grid.GetRowCount(), 5);
    EXPECT_EQ(grid.GetSelectedRow(), 3);

    // Deleting a row clears the selection but leaves the focus at {3,0}, which now names the row
    // that used to be row 4.
    EXPECT_TRUE(grid.DeleteRow(1));
    EXPECT_EQ(grid.GetSelectedRow(), -1);
    EXPECT_EQ(grid.GetFocusCell(), (CCellID{3, 0}));
    EXPECT_EQ(Texts(grid, 0), "0|2|3|4|");
    // Check states move up with their rows: old row 2 (unchecked) is now row 1 and old row 3
    // (checked) is now row 2. Only four rows remain, so row 4 reads FALSE.
    EXPECT_EQ(grid.GetCheck(1, 1), FALSE);
    EXPECT_EQ(grid.GetCheck(2, 1), TRUE);
    EXPECT_EQ(grid.GetCheck(4, 1), FALSE);

    grid.SetCellData(2, 0, "data");
    // DeleteAllRows keeps the header row and its text, clears the focus and drops the data of the
    // removed cells.
    EXPECT_TRUE(grid.DeleteAllRows());
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.GetItemText(0, 0), "0");
    EXPECT_EQ(grid.GetFocusCell(), (CCellID{-1, -1}));
    EXPECT_EQ(grid.GetCellData(2, 0), "");
    // A row added afterwards starts unchecked, and column 1 is still a check-box column.
    EXPECT_EQ(grid.AddRow(), 2);
    EXPECT_EQ(grid.GetCheck(1, 1), FALSE);
    EXPECT_TRUE(grid.SetCheck(1, 1, TRUE));
}

// Rows change places by their texts alone: check states stay with the row number.
TEST(GridModel, SwapRowsExchangesTextsOnlyAndSelectsTheSecond)
{
    CListGridCtrl grid(2);
    grid.AddRow();
    grid.AddRow();
    grid.SetCheckColumn(0);
    grid.SetItemText(1, 0, "一");
    grid.SetItemText(1, 1, "one");
    grid.SetItemText(2, 0, "二");
    grid.SetCheck(1, 0, TRUE);
    grid.SetCellData(1, 1, "d1");

    // Texts move in every column, while the cell data "d1" stays at row 1 like the check state,
    // and the selection goes to the second argument.
    EXPECT_TRUE(grid.SwapRows(1, 2));
    EXPECT_EQ(grid.GetItemText(1, 0), "二");
    EXPECT_EQ(grid.GetItemText(2, 0), "一");
    EXPECT_EQ(grid.GetItemText(2, 1), "one");
    EXPECT_EQ(grid.GetItemText(1, 1), "");
    EXPECT_EQ(grid.GetCheck(1, 0), TRUE);
    EXPECT_EQ(grid.GetCheck(2, 0), FALSE);
    EXPECT_EQ(grid.GetCellData(1, 1), "d1");
    EXPECT_EQ(grid.GetSelectedRow(), 2);

    grid.SetItemText(0, 0, "头");
    // The header may not take part in a swap in either position.
    EXPECT_FALSE(grid.SwapRows(0, 1));
    EXPECT_FALSE(grid.SwapRows(2, 0));
    EXPECT_EQ(grid.GetItemText(0, 0), "头");
}

TEST(GridModel, CheckStatesAndCellData)
{
    CListGridCtrl grid(3);
    grid.AddRow();
    EXPECT_FALSE(grid.SetCheck(1, 2, TRUE));  // not a check-box column yet
    EXPECT_TRUE(grid.SetCheckColumn(2));
    EXPECT_EQ(grid.GetCheck(1, 2), FALSE);
    // Any nonzero state reads back as TRUE.
    EXPECT_TRUE(grid.SetCheck(1, 2, 5));
    EXPECT_EQ(grid.GetCheck(1, 2), TRUE);
    EXPECT_TRUE(grid.SetCheck(0, 2, TRUE));  // the header row has a state too
    // Unlike SwapRows, InsertRow shifts check states: the new row 1 is unchecked and the checked
    // row moves to 2.
    EXPECT_EQ(grid.InsertRow(1), 1);
    EXPECT_EQ(grid.GetCheck(1, 2), FALSE);
    EXPECT_EQ(grid.GetCheck(2, 2), TRUE);

    EXPECT_EQ(grid.GetCellData(1, 1), "");
    // Data is kept per cell: the neighbouring cell and an out-of-range cell read back empty.
    grid.SetCellData(1, 1, "http://example.invalid/a.zip");
    EXPECT_EQ(grid.GetCellData(1, 1), "http://example.invalid/a.zip");
    EXPECT_EQ(grid.GetCellData(1, 0), "");
    EXPECT_EQ(grid.GetCellData(-5, 99), "");

    CGridCell* pCell = grid.GetCell(1, 2);
    ASSERT_NE(pCell, nullptr);
    EXPECT_EQ(pCell->m_nFormat, 0x824u);
    EXPECT_EQ(pCell->m_crBkClr, CGridCell::kGridColour);

    // DeleteAllItems, unlike DeleteAllRows, removes the header and every column too, so the next
    // AddRow returns a count of 1.
    grid.DeleteAllItems();
    EXPECT_EQ(grid.GetRowCount(), 0);
    EXPECT_EQ(grid.GetColumnCount(), 0);
    EXPECT_EQ(grid.GetCellData(1, 1), "");
    EXPECT_EQ(grid.GetItemText(0, 0), "");
    EXPECT_EQ(grid.AddRow(), 1);
}

// Texts are bytes: trail bytes that look like ASCII letters or separators survive
// storing, measuring and the editor unchanged.
TEST(GridModel, GbkTextsWithAsciiTrailBytesRoundTrip)
{
    const std::string texts[] = {"\x81\x41\x81\x5C", "\xB0\x61z", "\x95\x7C|\x81\x5B]", std::string(100000, 'W')};
    CListGridCtrl grid(1);
    grid.AddRow();
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        EXPECT_TRUE(grid.SetItemText(1, 0, text));
        EXPECT_EQ(grid.GetItemText(1, 0), text);
        // Passes the text to the end-of-edit handler after a trip through QString, as an editor
        // would report it; the raw bytes go in when that conversion gives an empty string.
        grid.OnEndEdit(1, 0, GbkToQString(text).isEmpty() ? text : QStringToGbk(GbkToQString(text)));
        EXPECT_EQ(grid.GetItemText(1, 0), text);
        // Each text, the 100000-byte one included, must measure wider than the 8-pixel padding
        // alone.
        EXPECT_TRUE(grid.AutoSizeColumn(0));
        EXPECT_GT(grid.GetColumnWidth(0), 8);
    }
}

TEST(GridModel, ConvertFlagShowsHeaderTextsInTraditionalChinese)
{
    CListGridCtrl grid(1);
    // The setting is global and is turned off again before any assertion, so a failure cannot
    // leave it on for later tests.
    SetTraditionalChinese(TRUE);
    grid.SetItemText(0, 0, "单词", TRUE);
    const std::string strTraditional = ToTraditionalChinese("单词");
    SetTraditionalChinese(FALSE);
    // The text was converted once, when stored with the flag set, and stays converted after the
    // setting is off; storing it again with the setting off keeps the simplified text.
    EXPECT_EQ(grid.GetItemText(0, 0), strTraditional);
    EXPECT_NE(grid.GetItemText(0, 0), "单词");
    grid.SetItemText(0, 0, "单词", TRUE);
    EXPECT_EQ(grid.GetItemText(0, 0), "单词");
}

using GridGeometry = GridFixture;

TEST_F(GridGeometry, RowNumberColumnMeasuresItsCaptionUntilTheNumberIsLonger)
{
    MakeGrid(2, 5);
    EXPECT_EQ(m_pGrid->GetRowNumberWidth(), TextWidth(*m_pGrid, "序号") + 8);
    EXPECT_EQ(m_pGrid->GetLeftHeaderWidth(), m_pGrid->GetRowNumberWidth());
    // 12346 rows including the header make 12345 the last row number, whose five digits measure
    // wider than the caption.
    while (m_pGrid->GetRowCount() < 12346)
        m_pGrid->AddRow();
    EXPECT_EQ(m_pGrid->GetRowNumberWidth(), TextWidth(*m_pGrid, "12345") + 8);
    // Hiding row numbers frees the whole left header: width 0.
    m_pGrid->SetShowRowNumber(FALSE);
    EXPECT_EQ(m_pGrid->GetLeftHeaderWidth(), 0);
}

TEST_F(GridGeometry, CellRectanglesAndHitTests)
{
    MakeGrid(3, 4);
    const int nLeft = m_pGrid->GetLeftHeaderWidth();
    struct Row {
        int r, c;
        CRect rc;
    };
    // Row r starts at 18*r and column c at nLeft+72*c; right and bottom are one pixel short of the
    // next edge. Row 4, column 2 gives top 72, bottom 89, left nLeft+144, right nLeft+215.
    const Row rects[] = {
        {0, 0, {nLeft, 0, nLeft + 71, 17}},
        {1, 0, {nLeft, 18, nLeft + 71, 35}},
        {2, 1, {nLeft + 72, 36, nLeft + 143, 53}},
        {4, 2, {nLeft + 144, 72, nLeft + 215, 89}},
    };
    for (const Row& row : rects) {
        SCOPED_TRACE(testing::Message() << row.r << "," << row.c);
        CRect rc;
        ASSERT_TRUE(m_pGrid->GetCellRect(row.r, row.c, &rc));
        EXPECT_EQ(rc, row.rc);
    }
    struct Hit {
        QPoint pt;
        CCellID cell;
    };
    // The right and bottom edges still belong to the cell, as {nLeft+215, 89} shows. Past the last
    // column only the column becomes -1, below the last row only the row, and negative coordinates
    // give {-1,-1}.
    const Hit hits[] = {
        {{nLeft + 1, 1}, {0, 0}},
        {{2, 20}, {1, 0}},  // over the row number: the first column
        {{nLeft + 72, 36}, {2, 1}},
        {{nLeft + 215, 89}, {4, 2}},
        {{nLeft + 216, 20}, {1, -1}},  // right of the last column
        {{nLeft + 10, 90}, {-1, 0}},   // below the last row
        {{-1, 5}, {-1, -1}},
        {{5, -1}, {-1, -1}},
    };
    for (const Hit& hit : hits) {
        SCOPED_TRACE(testing::Message() << hit.pt.x() << "," << hit.pt.y());
        EXPECT_EQ(m_pGrid->GetCellFromPoint(hit.pt), hit.cell);
    }
}

TEST_F(GridGeometry, AutoSizingUsesTheLongestTextAndTheFirstColumnForRows)
{
    MakeGrid(3, 3);
    m_pGrid->SetItemText(2, 1, "一个很长的单词");
    // The long CJK text and the ASCII letters are both 14 bytes, yet the width is the CJK text's
    // plus 8, so the earlier row of two of equal byte length is the one measured.
    m_pGrid->SetItemText(3, 1, "abcdefghijklmn");  // same byte length, later: not taken
    EXPECT_TRUE(m_pGrid->AutoSizeColumn(1));
    EXPECT_EQ(m_pGrid->GetColumnWidth(1), TextWidth(*m_pGrid, "一个很长的单词") + 8);

    for (int r = 0; r < 4; ++r)
        m_pGrid->SetItemText(r, 2, "");
    EXPECT_TRUE(m_pGrid->AutoSizeColumn(2));
    // A column of empty texts shrinks to the padding alone, 8.
    EXPECT_EQ(m_pGrid->GetColumnWidth(2), 8);

    m_pGrid->SetCheckColumn(0);
    const QSize ext = m_pGrid->GetCellExtent(1, 0);
    // Making column 0 a check-box column adds 13 to the width of its cells' extent.
    EXPECT_EQ(ext.width(), TextWidth(*m_pGrid, "1,0") + 13 + 8);
    EXPECT_TRUE(m_pGrid->AutoSizeRow(1));
    // Row height comes from column 0's extent, and it never drops below the default 18.
    EXPECT_EQ(m_pGrid->GetRowHeight(1), std::max(18, ext.height()));
    m_pGrid->SetItemText(0, 0, "");
    m_pGrid->AutoSizeRows();
    for (int r = 0; r < m_pGrid->GetRowCount(); ++r)
        EXPECT_EQ(m_pGrid->GetRowHeight(r), 18);
}

using GridScroll = GridFixture;

TEST_F(GridScroll, RangesAreZeroWhileEverythingFits)
{
    MakeGrid(2, 3);
    // Three rows fit in a 300-pixel-high grid, so both ranges are 0 and no command moves the view
    // off row 1, column 0.
    EXPECT_EQ(m_pGrid->GetScrollMax(SB_VERT), 0);
    EXPECT_EQ(m_pGrid->GetScrollMax(SB_HORZ), 0);
    m_pGrid->SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    m_pGrid->SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    m_pGrid->SendMessage(WM_VSCROLL, SB_BOTTOM, 0);
    EXPECT_EQ(m_pGrid->GetScrollPos32(SB_VERT), 0);
    EXPECT_EQ(m_pGrid->GetTopleftNonFixedCell(), (CCellID{1, 0}));
}

TEST_F(GridScroll, LineAndPageCommandsMoveByWholeRowsWithinTheRange)
{
    MakeGrid(12, 100);
    const int nTotal = 100 * 18;
    // 100 rows of 18 give 1800 pixels of content and a maximum of 1799. The page is the client
    // height less the 18-pixel header, and the limit is the content height less one page.
    EXPECT_EQ(m_pGrid->GetScrollMax(SB_VERT), nTotal - 1);
    EXPECT_GT(m_pGrid->GetScrollMax(SB_HORZ), 0);
    const int nPage = m_pGrid->GetGridClientRect().Height() - 18;
    const int nLimit = m_pGrid->GetScrollLimit(SB_VERT);
    EXPECT_EQ(nLimit, nTotal - nPage);
    struct Row {
        UINT code;
        int before;
        int after;
    };
    // Line commands move by one row of 18. Page up from 10 stops at 0, SB_BOTTOM goes to the limit
    // and a line down at the limit stays there. SB_ENDSCROLL and an unknown code, 99, leave the
    // position alone.
    const Row rows[] = {
        {SB_LINEDOWN, 0, 18},
        {SB_LINEDOWN, 36, 54},
        {SB_LINEUP, 36, 18},
        {SB_LINEUP, 0, 0},
        {SB_PAGEDOWN, 0, nPage},
        {SB_PAGEUP, 10, 0},
        {SB_BOTTOM, 0, nLimit},
        {SB_TOP, 500, 0},
        {SB_LINEDOWN, nLimit, nLimit},
        {SB_ENDSCROLL, 36, 36},
        {99, 36, 36},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.code << " from " << row.before);
        m_pGrid->SetScrollPos32(SB_VERT, row.before);
        m_pGrid->SendMessage(WM_VSCROLL, row.code, 0);
        EXPECT_EQ(m_pGrid->GetScrollPos32(SB_VERT), row.after);
    }
    m_pGrid->SetScrollPos32(SB_VERT, 40);  // between row tops: the next whole row shows
    // Position 40 falls inside row 3, which spans 36 to 53, so row 4 is the first whole row shown.
    EXPECT_EQ(m_pGrid->GetTopleftNonFixedCell().row, 4);
    m_pGrid->SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    // A line to the right moves one column width, 72, and column 0 scrolls out, so it has no
    // rectangle and is not visible.
    EXPECT_EQ(m_pGrid->GetScrollPos32(SB_HORZ), 72);
    EXPECT_EQ(m_pGrid->GetTopleftNonFixedCell().col, 1);
    CRect rc;
    EXPECT_FALSE(m_pGrid->GetCellRect(1, 0, &rc));
    EXPECT_FALSE(m_pGrid->IsCellVisible(1, 0));
}

TEST_F(GridScroll, WheelScrollsByLinesOrPagesAndCtrlWheelOnlyShrinksTheFont)
{
    MakeGrid(3, 200);
    auto wheel = [&](int delta, UINT keys = 0) {
        // The key flags go in the low word of wParam and the delta, cut to 16 bits so that
        // negative values survive, in the high word.
        return m_pGrid->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(keys, static_cast<unsigned>(delta) & 0xFFFF), 0);
    };
    wheel(-120);
    Drain();
    // One notch down at the default 3 lines per notch moves 3 rows, 54 pixels.
    EXPECT_EQ(m_pGrid->GetScrollPos32(SB_VERT), 3 * 18);
    wheel(60);  // less than a notch's share of a line
    Drain();
    // Half a notch up moves back one row, from 54 to 36.
    EXPECT_EQ(m_pGrid->GetScrollPos32(SB_VERT), 2 * 18);
    // A line count of -1 makes each notch scroll a page, so two notches down add two pages to 36.
    m_pGrid->SetWheelScrollLines(-1);
    wheel(-240);
    Drain();
    const int nPage = m_pGrid->GetGridClientRect().Height() - 18;
    EXPECT_EQ(m_pGrid->GetScrollPos32(SB_VERT), 36 + 2 * nPage);

    m_pGrid->SetColumnWidth(1, 300);
    // Ctrl with the wheel returns 1 and changes the font height from the default to 13; the
    // opposite direction gives 12. Column 1 is re-sized below the 300 it was set to.
    EXPECT_EQ(wheel(-120, MK_CONTROL), 1);
    EXPECT_EQ(m_pGrid->GetLogFont().lfHeight, 13);
    EXPECT_LT(m_pGrid->GetColumnWidth(1), 300);  // auto-sized all the same
    wheel(120, MK_CONTROL);
    EXPECT_EQ(m_pGrid->GetLogFont().lfHeight, 12);
}

// Bars shorter than a row, empty grids and windows without any size.
TEST_F(GridScroll, TinyAndEmptyGridsScrollAndPaintWithoutFault)
{
    const QSize sizes[] = {{0, 0}, {1, 1}, {400, 10}, {30, 400}, {400, 30}};
    for (QSize size : sizes) {
        for (int nRows : {0, 1, 50}) {
            SCOPED_TRACE(testing::Message() << size.width() << "x" << size.height() << " rows " << nRows);
            GridOwner owner;
            // A grid meant to hold no rows gets no columns either, so zero-column grids are
            // covered as well.
            auto* pGrid = new CListGridCtrl(nRows ? 4 : 0);
            ASSERT_TRUE(pGrid->Create(&owner, QRect(QPoint(0, 0), size)));
            for (int r = 0; r < nRows; ++r)
                pGrid->AddRow();
            pGrid->SetShowRowNumber(TRUE);
            pGrid->ResetScrollBars();
            // Codes 0 to 8 are the standard scroll commands, from SB_LINEUP to SB_ENDSCROLL, sent
            // in both directions.
            for (UINT code = 0; code <= 8; ++code) {
                pGrid->SendMessage(WM_VSCROLL, code, 0);
                pGrid->SendMessage(WM_HSCROLL, code, 0);
            }
            pGrid->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<unsigned>(-360) & 0xFFFF), 0);
            // nRows is the index of the last row, since the header is row 0.
            pGrid->EnsureCellVisible(nRows, 3);
            pGrid->SelectRow(nRows);
            // At least 1 by 1, because a QImage of size 0 by 0 is null and cannot be painted on.
            QImage image(std::max(1, size.width()), std::max(1, size.height()), QImage::Format_RGB32);
            pGrid->render(&image);
            EXPECT_GE(pGrid->GetScrollPos32(SB_VERT), 0);
            EXPECT_TRUE(pGrid->DeleteAllRows());
            // Removing every row resets the vertical position to 0.
            EXPECT_EQ(pGrid->GetScrollPos32(SB_VERT), 0);
        }
    }
    GridOwner owner;
    // Create fails without a parent window.
    EXPECT_FALSE(CListGridCtrl(1).Create(nullptr, QRect(0, 0, 10, 10)));
}

TEST_F(GridScroll, EnsureRowVisibleScrollsTheRowIntoView)
{
    MakeGrid(2, 100);
    m_pGrid->SelectRow(60);
    EXPECT_EQ(m_pGrid->GetSelectedRow(), 60);
    const int nClient = m_pGrid->GetGridClientRect().Height();
    // Selecting a row below the view scrolls to 60*18 minus the client height plus 10, capped at
    // the scroll limit.
    EXPECT_EQ(m_pGrid->GetScrollPos32(SB_VERT), std::min(60 * 18 - nClient + 10, m_pGrid->GetScrollLimit(SB_VERT)));
    m_pGrid->SelectRow(3);
    // A row above the view is brought to 10 pixels below the top: row 3's top, at 36, less 10
    // gives 26.
    EXPECT_EQ(m_pGrid->GetScrollPos32(SB_VERT), 2 * 18 - 10);
    m_pGrid->EnsureCellVisible(90, 1);
    CRect rc;
    ASSERT_TRUE(m_pGrid->GetCellRect(90, 1, &rc));
    // Scrolling to row 90 brings its bottom edge inside the client area.
    EXPECT_LE(rc.bottom, m_pGrid->GetGridClientRect().bottom);
}
