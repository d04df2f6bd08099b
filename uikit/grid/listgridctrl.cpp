/*
 * Implements a list-style grid that stores cells column by column: one text vector per column, a
 * check vector for check columns, widths and formats, plus row heights and a sparse cell-data map.
 * Rows and columns before m_nFixedRows / m_nFixedCols are headers that do not scroll. The two
 * QScrollBars hold pixel offsets, and GetTopleftNonFixedCell turns them into the first visible row
 * and column, which geometry, hit-testing and painting start from. Bar actions, the wheel and keys
 * all become WM_VSCROLL/WM_HSCROLL messages. Typing or double-clicking opens a CInPlaceEdit, whose
 * end notification writes the text back.
 */
#include "uikit/grid/listgridctrl.h"

#include "common/text/traditional.h"
#include "platform/gbk.h"
#include "platform/strutil.h"
#include "uikit/skin/drawtext.h"
#include "uikit/grid/inplaceedit.h"
#include "uikit/skin/skinsettings.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QInputMethodEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPalette>
#include <QScrollBar>
#include <QStaticText>
#include <QStyle>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr int kEdge = 1;  // the static edge round the client area

// Alpha is dropped; a COLORREF holds only red, green and blue.
COLORREF ToColorRef(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// Intersections that come out inverted or empty are skipped, so callers may pass them unchecked.
void FillRect(QPainter& dc, const CRect& rc, COLORREF cr)
{
    if (!rc.IsEmpty())
        dc.fillRect(rc.ToQRect(), ColorRefToQColor(cr));
}

// When the rectangles do not overlap, the result is empty, and callers test it with IsEmpty.
CRect Intersect(const CRect& a, const CRect& b)
{
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom)};
}

// The empty box at x 0 and the ticked box at x 13.
const QImage& CheckBoxStrip()
{
    // Built once on first use and shared by every grid. DrawCheckBox picks a box by its source x
    // offset, and n - 1 keeps each outline inside its n-by-n square.
    static const QImage strip = [] {
        constexpr int n = CListGridCtrl::kCheckBoxSize;
        QImage img(2 * n, n, QImage::Format_RGB32);
        img.fill(Qt::white);
        QPainter dc(&img);
        for (int i = 0; i < 2; ++i) {
            dc.setPen(QColor(0x80, 0x80, 0x80));
            dc.drawRect(i * n, 0, n - 1, n - 1);
        }
        QPen tick(QColor(0x21, 0x21, 0x21), 2);
        dc.setPen(tick);
        dc.setRenderHint(QPainter::Antialiasing);
        const QPointF pts[] = {{n + 3.0, 6.5}, {n + 5.5, 9.0}, {n + 10.0, 3.5}};
        dc.drawPolyline(pts, 3);
        return img;
    }();
    return strip;
}

}  // namespace

// ---- Construction -----------------------------------------------------------------

CListGridCtrl::CListGridCtrl(int nColumns)
    : Window(nullptr), m_pCell(std::make_unique<CGridCell>())
{
    // paintEvent draws the edge and fills the whole client itself, so Qt need not clear the widget
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Without this, inputMethodEvent would not receive committed input-method text while the grid
    // itself has focus.
    setAttribute(Qt::WA_InputMethodEnabled);
    setFocusPolicy(Qt::StrongFocus);
    // Reserves the one-pixel static edge; ResetScrollBars later widens the right and bottom
    // margins for visible bars.
    setContentsMargins(kEdge, kEdge, kEdge, kEdge);

    // Read once here; OnMouseWheel treats -1 as page scrolling instead of line scrolling.
    m_nWheelScrollLines = QApplication::wheelScrollLines();
    m_logFont.lfHeight = 13;
    m_logFont.lfWeight = FW_NORMAL;
    m_logFont.lfFaceName = "宋体";
    m_font = GridFont();

    // The system colours are kept beside the grid colours so that OnSysColorChange can tell which
    // grid colours still follow them.
    ReadSystemColours(&m_crWindowText, &m_crWindowColour, &m_cr3DFace, &m_crShadow);
    m_crTextColour = m_crWindowText;
    m_crTextBkColour = m_crWindowColour;
    m_crSelectedBkColour = GetSkinSettings().crButtonBK;
    m_crFixedBkColour = GetSkinSettings().crButtonBK;
    m_crFixedBorderColour = m_crShadow;

    // Both bars start hidden with an empty range; ResetScrollBars sizes, places and shows them
    // once the grid is created.
    m_pVBar = new QScrollBar(Qt::Vertical, this);
    m_pHBar = new QScrollBar(Qt::Horizontal, this);
    for (auto [pBar, nBar] : {std::pair{m_pVBar, SB_VERT}, std::pair{m_pHBar, SB_HORZ}}) {
        pBar->setFocusPolicy(Qt::NoFocus);
        pBar->setRange(0, 0);
        pBar->hide();
        const int nWhich = static_cast<int>(nBar);
        // Bar actions go through OnScrollBarAction, which sends WM_VSCROLL or WM_HSCROLL, so bar,
        // wheel and key scrolling share one handler per direction.
        connect(pBar, &QAbstractSlider::actionTriggered, this, [this, nWhich](int nAction) {
            OnScrollBarAction(nWhich, nAction);
        });
    }

    OnMessage(WM_VSCROLL, &CListGridCtrl::OnVScroll);
    OnMessage(WM_HSCROLL, &CListGridCtrl::OnHScroll);
    OnMessage(WM_MOUSEWHEEL, &CListGridCtrl::OnMouseWheel);
    OnMessage(WM_SYSCOLORCHANGE, &CListGridCtrl::OnSysColorChange);
    OnMessage(WM_LBUTTONDOWN, &CListGridCtrl::OnLButtonDown);
    OnMessage(WM_LBUTTONUP, &CListGridCtrl::OnLButtonUp);
    OnMessage(WM_LBUTTONDBLCLK, &CListGridCtrl::OnLButtonDblClk);
    OnMessage(WM_MOUSEMOVE, &CListGridCtrl::OnMouseMove);
    OnMessage(WM_KEYDOWN, &CListGridCtrl::OnKeyDown);
    OnMessage(WM_CHAR, &CListGridCtrl::OnChar);
    OnMessage(WM_GETDLGCODE, &CListGridCtrl::OnGetDlgCode);
    // CInPlaceEdit::EndEdit sends its notification with kEditCtrlID, which routes it to
    // OnEndLabelEdit.
    OnNotify(kEditCtrlID, LVN_ENDLABELEDIT, &CListGridCtrl::OnEndLabelEdit);

    // A new grid has one header row and no data rows. SetColumnCount then gives each column a text
    // vector of that one row.
    m_nFixedRows = 1;
    m_nRows = 1;
    m_arRowHeights.assign(1, kDefaultRowHeight);
    SetColumnCount(std::max(0, nColumns));
}

CListGridCtrl::~CListGridCtrl()
{
    delete m_pEdit.data();
    DeleteAllItems();
}

// Returns FALSE without an owner. ResetScrollBars runs after m_bCreated is set, because it does
// nothing before that.
BOOL CListGridCtrl::Create(Window* pOwner, const QRect& rect)
{
    if (!pOwner)
        return FALSE;
    m_pOwner = pOwner;
    setParent(pOwner);
    setGeometry(rect);
    SetDlgCtrlID(kGridCtrlID);
    m_bCreated = TRUE;
    show();
    ResetScrollBars();
    return TRUE;
}

void CListGridCtrl::Redraw()
{
    if (m_bCreated && m_bAllowDraw)
        update();
}

void CListGridCtrl::ReadSystemColours(COLORREF* pText, COLORREF* pWindow, COLORREF* pFace, COLORREF* pShadow) const
{
    // Colours come from the active group of the application palette, not from this widget's own
    // palette.
    const QPalette pal = QApplication::palette();
    *pText = ToColorRef(pal.color(QPalette::Active, QPalette::WindowText));
    *pWindow = ToColorRef(pal.color(QPalette::Active, QPalette::Base));
    *pFace = ToColorRef(pal.color(QPalette::Active, QPalette::Button));
    *pShadow = ToColorRef(pal.color(QPalette::Active, QPalette::Dark));
}

QFont CListGridCtrl::GridFont(bool bBold) const
{
    LogFont lf = m_logFont;
    if (bBold)
        lf.lfWeight = FW_BOLD;
    return MakeFont(lf);
}

int CListGridCtrl::MeasureWidth(const std::string& strText, const QFont& font) const
{
    // Empty text measures 0 without building font metrics.
    return strText.empty() ? 0 : QFontMetrics(font).horizontalAdvance(GbkToQString(strText));
}

// ---- Columns and rows ---------------------------------------------------------------

BOOL CListGridCtrl::SetColumnCount(int nCols)
{
    // Shrinking drops trailing columns with their texts and checks. Growing adds columns with the
    // default width and format, kind 0, an empty text for every existing row and an empty check
    // vector.
    if (nCols < 0)
        return FALSE;
    if (nCols == m_nCols)
        return TRUE;
    // The fixed-column count and the focus cell are pulled back so that neither names a removed
    // column.
    m_nFixedCols = std::min(m_nFixedCols, nCols);
    if (m_idFocus.col >= nCols)
        m_idFocus = CCellID{};
    m_arColWidths.resize(nCols, kDefaultColumnWidth);
    m_arColFormats.resize(nCols, kDefaultFormat);
    m_arColKinds.resize(nCols, 0);
    m_arTexts.resize(nCols, std::vector<std::string>(m_nRows));
    m_arChecks.resize(nCols);
    m_nCols = nCols;
    if (m_bCreated && m_bAllowDraw) {
        update();
        ResetScrollBars();
    }
    return TRUE;
}

int CListGridCtrl::AddRow()
{
    // Every column's text vector stays as long as m_arRowHeights, and check vectors grow only in
    // check columns. The return is the new row count, not the new index: with one header and two
    // data rows it returns 4, while the new row is index 3.
    m_arRowHeights.push_back(kDefaultRowHeight);
    for (int c = 0; c < m_nCols; ++c) {
        m_arTexts[c].emplace_back();
        if (m_arColKinds[c] == 1)
            m_arChecks[c].push_back(0);
    }
    ++m_nRows;
    if (m_bCreated && m_bAllowDraw) {
        update();
        ResetScrollBars();
    }
    return m_nRows;
}

int CListGridCtrl::InsertRow(int nRow)
{
    // -1 appends. Any other index inserts before that row, so an index equal to m_nRows is refused
    // rather than treated as an append.
    if (nRow < -1 || nRow >= m_nRows)
        return -1;
    // A grid with no columns first gets one, so the new row has a text slot.
    if (m_nCols == 0)
        SetColumnCount(1);
    if (nRow == -1)
        return AddRow();
    m_arRowHeights.insert(m_arRowHeights.begin() + nRow, kDefaultRowHeight);
    for (int c = 0; c < m_nCols; ++c) {
        m_arTexts[c].insert(m_arTexts[c].begin() + nRow, std::string());
        if (m_arColKinds[c] == 1)
            m_arChecks[c].insert(m_arChecks[c].begin() + nRow, 0);
    }
    ++m_nRows;
    Redraw();
    return nRow;
}

BOOL CListGridCtrl::DeleteRow(int nRow)
{
    // The header row stays: every other row is placed relative to it.
    if (nRow < m_nFixedRows || nRow >= m_nRows)
        return FALSE;
    m_arRowHeights.erase(m_arRowHeights.begin() + nRow);
    for (int c = 0; c < m_nCols; ++c) {
        m_arTexts[c].erase(m_arTexts[c].begin() + nRow);
        // Non-check columns have empty check vectors, so the size test keeps the erase in range.
        if (nRow < static_cast<int>(m_arChecks[c].size()))
            m_arChecks[c].erase(m_arChecks[c].begin() + nRow);
    }
    // Any deletion clears the row selection, since the old index may now name another row.
    m_nSelectedRow = -1;
    --m_nRows;
    Redraw();
    return TRUE;
}

BOOL CListGridCtrl::DeleteAllRows()
{
    m_nSelectedRow = -1;
    m_idFocus = CCellID{};
    m_mapCellData.clear();
    // Only the header rows survive, or every row if there are fewer; cell data for all rows is
    // dropped.
    const int nKeep = std::min(m_nFixedRows, m_nRows);
    m_arRowHeights.resize(nKeep);
    for (int c = 0; c < m_nCols; ++c) {
        m_arTexts[c].resize(nKeep);
        if (!m_arChecks[c].empty())
            m_arChecks[c].resize(nKeep);
    }
    m_nRows = nKeep;
    if (m_bCreated && m_bAllowDraw) {
        // The vertical range is rebuilt here because ResetScrollBars returns early when there are
        // no data rows and would leave the old range. Example: header 20, client height 200 gives
        // m_nVScrollMax 0, and the bar range 0..0.
        const int nClientHeight = GetGridClientRect().Height();
        const int nHeader = GetFixedRowHeight();
        m_nVScrollMax = nHeader <= nClientHeight ? 0 : nHeader - nClientHeight;
        m_pVBar->setRange(0, std::max(0, m_nVScrollMax - std::max(1, m_pVBar->pageStep()) + 1));
        m_pVBar->setValue(0);
        update();
    }
    return TRUE;
}

void CListGridCtrl::DeleteAllItems()
{
    m_nSelectedRow = -1;
    m_idFocus = CCellID{};
    m_mapCellData.clear();
    // Clears headers as well as data; the bars get an empty range but keep their visibility.
    m_arRowHeights.clear();
    m_arColWidths.clear();
    m_arColFormats.clear();
    m_arColKinds.clear();
    m_arTexts.clear();
    m_arChecks.clear();
    m_nRows = m_nCols = m_nFixedRows = m_nFixedCols = 0;
    m_nVScrollMax = m_nHScrollMax = 0;
    for (QScrollBar* pBar : {m_pVBar, m_pHBar}) {
        pBar->setRange(0, 0);
        pBar->setValue(0);
    }
}

BOOL CListGridCtrl::SwapRows(int nFirst, int nSecond)
{
    // Texts only: check states, heights and cell data stay with their row numbers,
    // which the lesson-order dialogs rely on.
    if (nFirst < m_nFixedRows || nFirst >= m_nRows || nSecond < m_nFixedRows || nSecond >= m_nRows)
        return FALSE;
    for (int c = 0; c < m_nCols; ++c)
        std::swap(m_arTexts[c][nFirst], m_arTexts[c][nSecond]);
    // Selecting the second row highlights the moved text at its new place and scrolls it into
    // view.
    SelectRow(nSecond);
    return TRUE;
}

// ---- Cells ----------------------------------------------------------------------------

BOOL CListGridCtrl::SetItemText(int nRow, int nCol, const std::string& strText, BOOL bConvert)
{
    if (!IsValid(nRow, nCol))
        return FALSE;
    // With bConvert, the stored text is the result of ToTraditionalChinese; otherwise it is stored
    // as given.
    m_arTexts[nCol][nRow] = bConvert ? ToTraditionalChinese(strText) : strText;
    return TRUE;
}

std::string CListGridCtrl::GetItemText(int nRow, int nCol) const
{
    return IsValid(nRow, nCol) ? m_arTexts[nCol][nRow] : std::string();
}

BOOL CListGridCtrl::SetCheckColumn(int nCol)
{
    if (!IsValidCol(nCol))
        return FALSE;
    // Kind 1 marks a check column. Its check vector is padded with 0 to one entry per row, and
    // states already there are kept.
    m_arColKinds[nCol] = 1;
    m_arChecks[nCol].resize(m_nRows, 0);
    Redraw();
    return TRUE;
}

BOOL CListGridCtrl::IsCheckColumn(int nCol) const
{
    return IsValidCol(nCol) && m_arColKinds[nCol] == 1;
}

BOOL CListGridCtrl::SetCheck(int nRow, int nCol, BOOL bCheck)
{
    // A column never made a check column has an empty vector, so the size test refuses it.
    if (!IsValid(nRow, nCol) || nRow >= static_cast<int>(m_arChecks[nCol].size()))
        return FALSE;
    m_arChecks[nCol][nRow] = bCheck ? 1 : 0;
    InvalidateCell(nRow, nCol);
    return TRUE;
}

BOOL CListGridCtrl::GetCheck(int nRow, int nCol) const
{
    if (!IsValid(nRow, nCol) || nRow >= static_cast<int>(m_arChecks[nCol].size()))
        return FALSE;
    return m_arChecks[nCol][nRow] != 0 ? TRUE : FALSE;
}

void CListGridCtrl::SetCellData(int nRow, int nCol, const std::string& strData)
{
    // Cell data sits in a sparse map with no bounds check. Row insert, delete and swap do not move
    // it; only DeleteAllRows and DeleteAllItems clear it.
    m_mapCellData[nRow][nCol] = strData;
}

std::string CListGridCtrl::GetCellData(int nRow, int nCol) const
{
    // find is used rather than operator[], so a lookup adds no empty entries.
    auto itRow = m_mapCellData.find(nRow);
    if (itRow == m_mapCellData.end())
        return {};
    auto it = itRow->second.find(nCol);
    return it == itRow->second.end() ? std::string() : it->second;
}

CGridCell* CListGridCtrl::GetCell(int nRow, int nCol)
{
    if (!IsValid(nRow, nCol))
        return nullptr;
    // One shared CGridCell is filled from the column arrays and returned, so each call overwrites
    // the previous result.
    m_pCell->m_nState = nRow == m_nSelectedRow ? CGridCell::kStateSelected : 0;
    m_pCell->m_strText = m_arTexts[nCol][nRow];
    // kGridColour tells DrawCell to use the grid's own text and background colours instead.
    m_pCell->m_crBkClr = CGridCell::kGridColour;
    m_pCell->m_crFgClr = CGridCell::kGridColour;
    m_pCell->m_nFormat = m_arColFormats[nCol];
    return m_pCell.get();
}

UINT CListGridCtrl::GetColumnFormat(int nCol) const
{
    return IsValidCol(nCol) ? m_arColFormats[nCol] : 0;
}

BOOL CListGridCtrl::SetColumnFormat(int nCol, UINT nFormat)
{
    if (!IsValidCol(nCol))
        return FALSE;
    m_arColFormats[nCol] = nFormat;
    return TRUE;
}

// ---- Geometry -------------------------------------------------------------------------

int CListGridCtrl::GetRowHeight(int nRow) const
{
    // -1 signals an invalid row, since 0 is a valid height.
    return IsValidRow(nRow) ? m_arRowHeights[nRow] : -1;
}

int CListGridCtrl::GetColumnWidth(int nCol) const
{
    return IsValidCol(nCol) ? m_arColWidths[nCol] : -1;
}

BOOL CListGridCtrl::SetColumnWidth(int nCol, int nWidth)
{
    if (!IsValidCol(nCol) || nWidth < 0)
        return FALSE;
    m_arColWidths[nCol] = nWidth;
    return TRUE;
}

int CListGridCtrl::GetFixedRowHeight() const
{
    int h = 0;
    for (int r = 0; r < std::min(m_nFixedRows, m_nRows); ++r)
        h += m_arRowHeights[r];
    return h;
}

int CListGridCtrl::GetFixedColumnWidth() const
{
    int w = 0;
    for (int c = 0; c < std::min(m_nFixedCols, m_nCols); ++c)
        w += m_arColWidths[c];
    return w;
}

int CListGridCtrl::GetRowNumberWidth() const
{
    // The row count is measured once it has four or more digits; shorter counts use the heading
    // label instead. The width is cached in the mutable fields and measured again only when that
    // text or the font height changes.
    std::string strText = str::Format("%d", m_nRows - m_nFixedRows);
    if (strText.size() < 4)
        strText = "序号";
    if (strText != m_strNumberWidthText || m_logFont.lfHeight != m_nNumberWidthFont) {
        m_strNumberWidthText = strText;
        m_nNumberWidthFont = m_logFont.lfHeight;
        m_nNumberWidth = MeasureWidth(strText, m_font) + kMargin + 5;
    }
    return m_nNumberWidth;
}

int CListGridCtrl::GetLeftHeaderWidth() const
{
    return GetFixedColumnWidth() + (m_bShowRowNumber ? GetRowNumberWidth() : 0);
}

CRect CListGridCtrl::GetGridClientRect() const
{
    // Client coordinates start at 0,0 inside the edge and scroll-bar margins; ToWidget adds the
    // offset back.
    const QRect rc = contentsRect();
    return {0, 0, std::max(0, rc.width()), std::max(0, rc.height())};
}

CRect CListGridCtrl::ToWidget(const CRect& rc) const
{
    const QRect client = contentsRect();
    return rc.Offset(client.left(), client.top());
}

CCellID CListGridCtrl::GetTopleftNonFixedCell() const
{
    // Rows are added from the first non-fixed row until their sum reaches the scroll position.
    // Example: one header, rows of 20 and a position of 30 give sums 20 and 40, so row 3 is on
    // top. A partly scrolled row is skipped whole, and both loops stop at the last row and column.
    CCellID cell{m_nFixedRows, m_nFixedCols};
    const int nVert = GetScrollPos32(SB_VERT);
    for (int y = 0; y < nVert && cell.row < m_nRows - 1;)
        y += m_arRowHeights[cell.row++];
    const int nHorz = GetScrollPos32(SB_HORZ);
    for (int x = 0; x < nHorz && cell.col < m_nCols - 1;)
        x += m_arColWidths[cell.col++];
    return cell;
}

BOOL CListGridCtrl::GetCellOrigin(int nRow, int nCol, QPoint* pPoint) const
{
    if (!IsValid(nRow, nCol) || !pPoint)
        return FALSE;
    const CCellID topLeft = GetTopleftNonFixedCell();
    // A non-fixed cell scrolled off above or to the left has no origin. A cell past the right or
    // bottom edge still gets one.
    if ((nCol >= m_nFixedCols && nCol < topLeft.col) || (nRow >= m_nFixedRows && nRow < topLeft.row))
        return FALSE;
    int x = 0;
    // Fixed cells are placed from 0. Other cells start at the header edge and add the sizes of the
    // visible cells before them.
    if (nCol < m_nFixedCols) {
        for (int c = 0; c < nCol; ++c)
            x += m_arColWidths[c];
    } else {
        x = GetLeftHeaderWidth();
        for (int c = topLeft.col; c < nCol; ++c)
            x += m_arColWidths[c];
    }
    int y = 0;
    if (nRow < m_nFixedRows) {
        for (int r = 0; r < nRow; ++r)
            y += m_arRowHeights[r];
    } else {
        y = GetFixedRowHeight();
        for (int r = topLeft.row; r < nRow; ++r)
            y += m_arRowHeights[r];
    }
    *pPoint = QPoint(x, y);
    return TRUE;
}

BOOL CListGridCtrl::GetCellRect(int nRow, int nCol, CRect* pRect) const
{
    QPoint origin;
    // The rectangle's right and bottom are inclusive: a 60-pixel column starting at x 40 spans 40
    // to 99.
    if (!pRect || !GetCellOrigin(nRow, nCol, &origin))
        return FALSE;
    *pRect = {origin.x(), origin.y(), origin.x() + m_arColWidths[nCol] - 1, origin.y() + m_arRowHeights[nRow] - 1};
    return TRUE;
}

CCellRange CListGridCtrl::GetVisibleNonFixedCellRange(CRect* pRect) const
{
    const CRect client = GetGridClientRect();
    const CCellID topLeft = GetTopleftNonFixedCell();
    // Heights are added from the top row until the running bottom reaches the client bottom. That
    // row is the last one even if it is only partly shown, and the bottom is clipped to the
    // client. Example: header 20, client bottom 100 and rows of 25 give 45, 70, 95 and 120, so the
    // fourth visible row is last.
    int bottom = GetFixedRowHeight();
    int r = topLeft.row;
    for (; r < m_nRows; ++r) {
        bottom += m_arRowHeights[r];
        if (bottom >= client.bottom) {
            bottom = client.bottom;
            break;
        }
    }
    int right = GetLeftHeaderWidth();
    int c = topLeft.col;
    for (; c < m_nCols; ++c) {
        right += m_arColWidths[c];
        if (right >= client.right) {
            right = client.right;
            break;
        }
    }
    // The rectangle starts at the header edges, so it covers only the scrolling cells.
    if (pRect)
        *pRect = {GetLeftHeaderWidth(), GetFixedRowHeight(), right, bottom};
    // When the rows or columns run out before the edge, the loop index is m_nRows or m_nCols,
    // hence the clamp. With no data rows, maxRow falls below minRow.
    return {topLeft.row, topLeft.col, std::min(r, m_nRows - 1), std::min(c, m_nCols - 1)};
}

CCellRange CListGridCtrl::GetFullyVisibleNonFixedCellRange() const
{
    CCellRange range = GetVisibleNonFixedCellRange();
    const CRect client = GetGridClientRect();
    CRect rc;
    // The last row or column is dropped when its inclusive cell edge reaches or passes the client
    // edge.
    if (range.maxRow >= range.minRow && GetCellRect(range.maxRow, std::max(range.minCol, 0), &rc) &&
        rc.bottom >= client.bottom)
        --range.maxRow;
    if (range.maxCol >= range.minCol && GetCellRect(std::max(range.minRow, 0), range.maxCol, &rc) &&
        rc.right >= client.right)
        --range.maxCol;
    return range;
}

CCellID CListGridCtrl::GetCellFromPoint(QPoint point) const
{
    CCellID cell;
    // Points are in client coordinates; negative ones hit nothing.
    if (point.x() < 0 || point.y() < 0)
        return cell;
    const CCellID topLeft = GetTopleftNonFixedCell();
    const int nFixedWidth = GetFixedColumnWidth();
    // Inside the left header, fixed columns are found by width, and the row-number strip maps to
    // column m_nFixedCols.
    if (point.x() < GetLeftHeaderWidth()) {
        if (point.x() < nFixedWidth) {
            int x = 0;
            for (int c = 0; c < m_nFixedCols; ++c) {
                x += m_arColWidths[c];
                if (point.x() < x) {
                    cell.col = c;
                    break;
                }
            }
        } else {
            cell.col = m_nFixedCols;
        }
    } else {
        int x = GetLeftHeaderWidth();
        for (int c = topLeft.col; c < m_nCols; ++c) {
            x += m_arColWidths[c];
            if (point.x() < x) {
                cell.col = c;
                break;
            }
        }
    }
    const int nHeader = GetFixedRowHeight();
    int y = 0;
    int r = 0;
    // Below the header, the walk starts at the top visible row with y at the header height.
    // Otherwise it walks only the header rows from 0.
    if (point.y() >= nHeader) {
        y = nHeader;
        r = topLeft.row;
    }
    for (; r < (point.y() < nHeader ? m_nFixedRows : m_nRows); ++r) {
        y += m_arRowHeights[r];
        if (point.y() < y) {
            cell.row = r;
            break;
        }
    }
    // A point past the last column or row leaves -1 in that coordinate.
    if (!IsValidCol(cell.col))
        cell.col = -1;
    if (!IsValidRow(cell.row))
        cell.row = -1;
    return cell;
}

BOOL CListGridCtrl::IsCellVisible(int nRow, int nCol) const
{
    if (!m_bCreated)
        return FALSE;
    QPoint origin;
    if (!GetCellOrigin(nRow, nCol, &origin))
        return FALSE;
    const CRect client = GetGridClientRect();
    // Only the origin is tested, so a cell cut by the right or bottom edge still counts as
    // visible.
    return origin.x() < client.right && origin.y() < client.bottom ? TRUE : FALSE;
}

QSize CListGridCtrl::GetCellExtent(int nRow, int nCol)
{
    const std::string strText = GetItemText(nRow, nCol);
    QSize size(0, 0);
    if (!strText.empty()) {
        // Header cells are measured in the bold font, the others in the normal one.
        const QFontMetrics fm(GridFont(nRow < m_nFixedRows || nCol < m_nFixedCols));
        size = QSize(fm.horizontalAdvance(GbkToQString(strText)), fm.height());
    }
    // Width adds the check box in check columns and kMargin + 5 of padding; height adds kMargin -
    // 2. Empty text gives just the padding.
    size.rwidth() += (IsCheckColumn(nCol) ? kCheckBoxSize : 0) + kMargin + 5;
    size.rheight() += kMargin - 2;
    return size;
}

BOOL CListGridCtrl::AutoSizeColumn(int nCol)
{
    if (!IsValidCol(nCol))
        return FALSE;
    // Only the text with the most bytes is measured, the first of equal ones, in the normal grid
    // font, plus kMargin + 5.
    const std::string* pLongest = nullptr;
    for (const std::string& s : m_arTexts[nCol])
        if (!pLongest || s.size() > pLongest->size())
            pLongest = &s;
    const int nWidth = (pLongest ? MeasureWidth(*pLongest, m_font) : 0) + kMargin + 5;
    m_arColWidths[nCol] = std::max(0, nWidth);
    ResetScrollBars();
    return TRUE;
}

void CListGridCtrl::AutoSizeColumns()
{
    for (int c = 0; c < m_nCols; ++c)
        AutoSizeColumn(c);
}

void CListGridCtrl::ShareWidthByText(int nFirst, int nFirstLeast, int nSecond, int nSecondLeast)
{
    if (!IsValidCol(nFirst) || !IsValidCol(nSecond) || nFirst == nSecond)
        return;
    // nOthers is the left header plus every column except the two being shared.
    int nOthers = GetLeftHeaderWidth();
    for (int c = 0; c < m_nCols; ++c)
        if (c != nFirst && c != nSecond)
            nOthers += GetColumnWidth(c);
    // Two pixels: the one-pixel static edge on each side.
    const int nEdges = 2;
    int nRowsHeight = 0;
    for (int r = m_nFixedRows; r < m_nRows; ++r)
        nRowsHeight += GetRowHeight(r);
    // A vertical bar is expected when the data rows are taller than the space under the header,
    // and its width is taken from the style.
    const bool bVerticalBar = nRowsHeight > height() - nEdges - GetFixedRowHeight();
    const int nBar = bVerticalBar ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
    const int nRoom = width() - nEdges - nBar - nOthers;
    // Nothing changes when the room cannot cover both minimum widths.
    if (nRoom <= nFirstLeast + nSecondLeast)
        return;
    const auto need = [&](int nCol) {
        int nWidth = 0;
        for (int r = 0; r < m_nRows; ++r)
            nWidth = std::max(nWidth, GetCellExtent(r, nCol).width());
        return nWidth;
    };
    const int nNeedFirst = need(nFirst);
    const int nNeedSecond = need(nSecond);
    int nWidthFirst = 0;
    // Example with room 300: needs 100 and 120 both fit, so the first gets 100 + 80 / 2 = 140 and
    // the second 160. Needs 100 and 400 give the first 100 and the second 200. Two needs above 150
    // split 150 each.
    if (nNeedFirst + nNeedSecond <= nRoom)
        nWidthFirst = nNeedFirst + (nRoom - nNeedFirst - nNeedSecond) / 2;
    else if (nNeedFirst <= nRoom / 2)
        nWidthFirst = nNeedFirst;
    else if (nNeedSecond <= nRoom / 2)
        nWidthFirst = nRoom - nNeedSecond;
    else
        nWidthFirst = nRoom / 2;
    // Room exceeds the sum of the minima here, so the clamp's lower bound never passes its upper
    // bound.
    nWidthFirst = std::clamp(nWidthFirst, nFirstLeast, nRoom - nSecondLeast);
    SetColumnWidth(nFirst, nWidthFirst);
    SetColumnWidth(nSecond, nRoom - nWidthFirst);
    ResetScrollBars();
    update();
}

BOOL CListGridCtrl::AutoSizeRow(int nRow)
{
    if (!IsValidRow(nRow))
        return FALSE;
    // Only column 0 is measured, and a row never drops below kDefaultRowHeight.
    m_arRowHeights[nRow] = std::max(kDefaultRowHeight, GetCellExtent(nRow, 0).height());
    ResetScrollBars();
    return TRUE;
}

void CListGridCtrl::AutoSizeRows()
{
    // Row 0 sets the height for every row. A grid with no rows keeps its empty vector.
    if (!AutoSizeRow(0))
        return;
    std::fill(m_arRowHeights.begin(), m_arRowHeights.end(), m_arRowHeights[0]);
}

// ---- Scrolling ----------------------------------------------------------------------

int CListGridCtrl::GetScrollPos32(int nBar) const
{
    // The bar's value is a pixel offset into the non-fixed rows or columns, not a row or column
    // index.
    return (nBar == SB_VERT ? m_pVBar : m_pHBar)->value();
}

BOOL CListGridCtrl::SetScrollPos32(int nBar, int nPos)
{
    QScrollBar* pBar = nBar == SB_VERT ? m_pVBar : m_pHBar;
    // The flag is set around setValue and then restored to its earlier value rather than cleared,
    // so a call nested inside another guarded section leaves it set.
    const bool bSaved = std::exchange(m_bInScrollHandler, true);
    pBar->setValue(nPos);
    m_bInScrollHandler = bSaved;
    return TRUE;
}

int CListGridCtrl::GetScrollLimit(int nBar) const
{
    return (nBar == SB_VERT ? m_pVBar : m_pHBar)->maximum();
}

void CListGridCtrl::ResetScrollBars()
{
    // Also does nothing when the area beside the headers is empty, or there are no data rows or
    // scrolling columns; the bars then keep their old range and visibility.
    if (!m_bAllowDraw || !m_bCreated)
        return;
    const int nWidth = width() - 2 * kEdge - GetLeftHeaderWidth();
    const int nHeight = height() - 2 * kEdge - GetFixedRowHeight();
    if (nWidth <= 0 || nHeight <= 0 || m_nRows <= m_nFixedRows || m_nCols <= m_nFixedCols)
        return;
    int nTotalHeight = 0;
    for (int r = m_nFixedRows; r < m_nRows; ++r)
        nTotalHeight += m_arRowHeights[r];
    int nTotalWidth = 0;
    for (int c = m_nFixedCols; c < m_nCols; ++c)
        nTotalWidth += m_arColWidths[c];

    // A bar takes room from the other direction, which may then need its own bar.
    const int nBarWidth = m_pVBar->sizeHint().width();
    const int nBarHeight = m_pHBar->sizeHint().height();
    // Example: rows total 300 in 280 pixels, so a vertical bar appears. Columns total 400 in 410 -
    // 17 = 393, so a horizontal bar appears too. The vertical test is then repeated against 280
    // minus the horizontal bar's height.
    bool bVert = nTotalHeight > nHeight;
    const bool bHorz = nTotalWidth > nWidth - (bVert ? nBarWidth : 0);
    bVert = nTotalHeight > nHeight - (bHorz ? nBarHeight : 0);
    // The page never drops to zero, so a bar shorter than one row still divides safely.
    const int nPageHeight = std::max(1, nHeight - (bHorz ? nBarHeight : 0));
    const int nPageWidth = std::max(1, nWidth - (bVert ? nBarWidth : 0));

    // The maximum is the last pixel, and the bar's range ends one page earlier. Example: total 500
    // and page 200 give m_nVScrollMax 499 and a range of 0..300.
    m_nVScrollMax = nTotalHeight > nPageHeight ? nTotalHeight - 1 : 0;
    m_nHScrollMax = nTotalWidth > nPageWidth ? nTotalWidth - 1 : 0;
    const bool bSaved = std::exchange(m_bInScrollHandler, true);
    m_pVBar->setPageStep(nPageHeight);
    m_pVBar->setRange(0, m_nVScrollMax > 0 ? m_nVScrollMax - nPageHeight + 1 : 0);
    m_pHBar->setPageStep(nPageWidth);
    m_pHBar->setRange(0, m_nHScrollMax > 0 ? m_nHScrollMax - nPageWidth + 1 : 0);
    m_bInScrollHandler = bSaved;

    // The contents margins grow by each visible bar, so contentsRect excludes the bars, which are
    // placed just outside it.
    const int nRightMargin = kEdge + (m_nVScrollMax > 0 ? nBarWidth : 0);
    const int nBottomMargin = kEdge + (m_nHScrollMax > 0 ? nBarHeight : 0);
    setContentsMargins(kEdge, kEdge, nRightMargin, nBottomMargin);
    const QRect client = contentsRect();
    m_pVBar->setGeometry(client.right() + 1, kEdge, nBarWidth, client.height());
    m_pVBar->setVisible(m_nVScrollMax > 0);
    m_pHBar->setGeometry(kEdge, client.bottom() + 1, client.width(), nBarHeight);
    m_pHBar->setVisible(m_nHScrollMax > 0);
    update();
}

void CListGridCtrl::ScrollClient(int dx, int dy, const CRect& rcArea)
{
    // scroll() moves the pixels already drawn and leaves only the uncovered strip to repaint.
    if (!rcArea.IsEmpty())
        scroll(dx, dy, ToWidget(rcArea).ToQRect());
}

LRESULT CListGridCtrl::OnVScroll(WPARAM wParam, LPARAM)
{
    // Scrolling takes focus to the grid unless the editor holds it, so an open edit is not ended
    // by scrolling.
    if (!hasFocus() && !(m_pEdit && m_pEdit->hasFocus()))
        setFocus(Qt::OtherFocusReason);
    const UINT nCode = LOWORD(wParam);
    if (nCode > SB_BOTTOM)
        return 0;
    const int nPos = GetScrollPos32(SB_VERT);
    const CCellID topLeft = GetTopleftNonFixedCell();
    CRect rc = GetGridClientRect();
    // Only the part below the header rows moves.
    rc.top = GetFixedRowHeight();
    switch (nCode) {
    case SB_LINEDOWN:
        // One line is the height of the current top row, so the next row becomes the top.
        if (nPos < m_nVScrollMax && IsValidRow(topLeft.row)) {
            const int h = m_arRowHeights[topLeft.row];
            SetScrollPos32(SB_VERT, nPos + h);
            // The bar clamps at its maximum, so an unchanged value means nothing moved.
            if (GetScrollPos32(SB_VERT) == nPos)
                break;
            // Whole rows move; a position the bar cut short may not move a whole row.
            if (GetTopleftNonFixedCell().row == topLeft.row + 1)
                ScrollClient(0, -h, rc);
            else
                update();
        }
        break;
    case SB_LINEUP:
        if (nPos > 0 && topLeft.row > m_nFixedRows) {
            const int h = m_arRowHeights[topLeft.row - 1];
            SetScrollPos32(SB_VERT, std::max(0, nPos - h));
            if (GetTopleftNonFixedCell().row == topLeft.row - 1)
                ScrollClient(0, h, rc);
            else
                update();
        }
        break;
    case SB_PAGEDOWN:
        if (nPos < m_nVScrollMax) {
            // Paging moves by the visible height; setValue further clamps to the bar's own
            // maximum.
            SetScrollPos32(SB_VERT, std::min(m_nVScrollMax, nPos + (rc.bottom - rc.top)));
            update(ToWidget(rc).ToQRect());
        }
        break;
    case SB_PAGEUP:
        if (nPos > 0) {
            SetScrollPos32(SB_VERT, std::max(0, nPos - (rc.bottom - rc.top)));
            update(ToWidget(rc).ToQRect());
        }
        break;
    case SB_TOP:
    case SB_BOTTOM: {
        const int nNew = nCode == SB_TOP ? 0 : m_nVScrollMax;
        if (nNew != nPos) {
            SetScrollPos32(SB_VERT, nNew);
            update();
        }
        break;
    }
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // The thumb position becomes the value. Only a change of top row needs a repaint, because
        // rows move whole.
        SetScrollPos32(SB_VERT, m_pVBar->sliderPosition());
        if (!(GetTopleftNonFixedCell() == topLeft))
            update(ToWidget(rc).ToQRect());
        break;
    default: break;
    }
    return 0;
}

LRESULT CListGridCtrl::OnHScroll(WPARAM wParam, LPARAM)
{
    if (!hasFocus() && !(m_pEdit && m_pEdit->hasFocus()))
        setFocus(Qt::OtherFocusReason);
    const UINT nCode = LOWORD(wParam);
    if (nCode > SB_RIGHT)
        return 0;
    const int nPos = GetScrollPos32(SB_HORZ);
    const CCellID topLeft = GetTopleftNonFixedCell();
    CRect rc = GetGridClientRect();
    // Only the part right of the left header moves.
    rc.left = GetLeftHeaderWidth();
    switch (nCode) {
    case SB_LINERIGHT:
        // One line is the width of the current left column, so the next column comes to the left
        // edge.
        if (nPos < m_nHScrollMax && IsValidCol(topLeft.col)) {
            const int w = m_arColWidths[topLeft.col];
            SetScrollPos32(SB_HORZ, nPos + w);
            if (GetScrollPos32(SB_HORZ) == nPos)
                break;
            if (GetTopleftNonFixedCell().col == topLeft.col + 1)
                ScrollClient(-w, 0, rc);
            else
                update();
        }
        break;
    case SB_LINELEFT:
        if (nPos > 0 && topLeft.col > m_nFixedCols) {
            const int w = m_arColWidths[topLeft.col - 1];
            SetScrollPos32(SB_HORZ, std::max(0, nPos - w));
            if (GetTopleftNonFixedCell().col == topLeft.col - 1)
                ScrollClient(w, 0, rc);
            else
                update();
        }
        break;
    case SB_PAGERIGHT:
        if (nPos < m_nHScrollMax) {
            SetScrollPos32(SB_HORZ, std::min(m_nHScrollMax, nPos + (rc.right - rc.left)));
            update(ToWidget(rc).ToQRect());
        }
        break;
    case SB_PAGELEFT:
        if (nPos > 0) {
            SetScrollPos32(SB_HORZ, std::max(0, nPos - (rc.right - rc.left)));
            update(ToWidget(rc).ToQRect());
        }
        break;
    case SB_LEFT:
    case SB_RIGHT: {
        const int nNew = nCode == SB_LEFT ? 0 : m_nHScrollMax;
        if (nNew != nPos) {
            SetScrollPos32(SB_HORZ, nNew);
            update();
        }
        break;
    }
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // As with vertical tracking, only a change of left column needs a repaint.
        SetScrollPos32(SB_HORZ, m_pHBar->sliderPosition());
        if (!(GetTopleftNonFixedCell() == topLeft))
            update(ToWidget(rc).ToQRect());
        break;
    default: break;
    }
    return 0;
}

void CListGridCtrl::OnScrollBarAction(int nBar, int nAction)
{
    QScrollBar* pBar = nBar == SB_VERT ? m_pVBar : m_pHBar;
    UINT nCode = SB_ENDSCROLL;
    switch (nAction) {
    // Qt's actions map one to one onto scroll codes; any other action is ignored.
    case QAbstractSlider::SliderSingleStepAdd: nCode = SB_LINEDOWN; break;
    case QAbstractSlider::SliderSingleStepSub: nCode = SB_LINEUP; break;
    case QAbstractSlider::SliderPageStepAdd: nCode = SB_PAGEDOWN; break;
    case QAbstractSlider::SliderPageStepSub: nCode = SB_PAGEUP; break;
    case QAbstractSlider::SliderToMinimum: nCode = SB_TOP; break;
    case QAbstractSlider::SliderToMaximum: nCode = SB_BOTTOM; break;
    case QAbstractSlider::SliderMove: nCode = SB_THUMBTRACK; break;
    default: return;
    }
    // The bar has already moved its thumb by its own step; the grid moves by rows.
    const int nTrack = pBar->sliderPosition();
    // Putting the slider back to the current value undoes the bar's own step, so only the grid's
    // own move through SetScrollPos32 takes effect.
    if (nCode != SB_THUMBTRACK)
        pBar->setSliderPosition(pBar->value());
    // The track position in the high word is cut to 16 bits, but the handlers read
    // sliderPosition() instead.
    SendMessage(nBar == SB_VERT ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(nCode, static_cast<unsigned>(nTrack) & 0xFFFF), 0);
}

void CListGridCtrl::resizeEvent(QResizeEvent* pEvent)
{
    Window::resizeEvent(pEvent);
    // A dialog that moves the grid after creating it still gets bars for the new size.
    ResetScrollBars();
}

LRESULT CListGridCtrl::OnMouseWheel(WPARAM wParam, LPARAM)
{
    const int nDelta = GET_WHEEL_DELTA_WPARAM(wParam);
    // Ctrl with the wheel zooms by one unit of lfHeight, shifting every column by the change in a
    // space's width and every row by the change in line height.
    if (LOWORD(wParam) & MK_CONTROL) {
        LogFont lfNew = m_logFont;
        if (nDelta > 0)
            lfNew.lfHeight -= 1;
        else if (m_logFont.lfHeight < -6)
            lfNew.lfHeight += 1;
        if (lfNew.lfHeight != m_logFont.lfHeight) {
            const QFontMetrics fmOld(m_font);
            const QFont fontNew = MakeFont(lfNew);
            const QFontMetrics fmNew(fontNew);
            const int dx = fmNew.horizontalAdvance(QLatin1Char(' ')) - fmOld.horizontalAdvance(QLatin1Char(' '));
            const int dy = fmNew.height() - fmOld.height();
            m_logFont = lfNew;
            m_font = fontNew;
            for (int& w : m_arColWidths)
                w += dx;
            for (int& h : m_arRowHeights)
                h += dy;
            Redraw();
        }
        // Rows and columns are auto-sized even when the font did not change.
        AutoSizeRows();
        AutoSizeColumns();
        return 1;
    }
    // Messages are posted, not sent, so each step runs after this handler returns. Example: three
    // lines per notch and a delta of two notches post six SB_LINEUP messages; a negative delta
    // posts SB_LINEDOWN.
    if (m_nWheelScrollLines == -1) {
        const int n = nDelta / WHEEL_DELTA;
        for (int i = 0; i < n; ++i)
            PostMessage(WM_VSCROLL, SB_PAGEUP, 0);
        for (int i = 0; i < -n; ++i)
            PostMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
    } else {
        const int n = m_nWheelScrollLines * nDelta / WHEEL_DELTA;
        for (int i = 0; i < n; ++i)
            PostMessage(WM_VSCROLL, SB_LINEUP, 0);
        for (int i = 0; i < -n; ++i)
            PostMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    }
    return 0;
}

LRESULT CListGridCtrl::OnSysColorChange(WPARAM, LPARAM)
{
    COLORREF crText, crWindow, crFace, crShadow;
    ReadSystemColours(&crText, &crWindow, &crFace, &crShadow);
    // Grid colours still equal to the old system value follow the new one; colours set to anything
    // else are kept.
    if (m_crTextColour == m_crWindowText)
        m_crTextColour = crText;
    if (m_crTextBkColour == m_crWindowColour)
        m_crTextBkColour = crWindow;
    if (m_crOutsideColour == m_crShadow)
        m_crOutsideColour = crShadow;
    if (m_crFixedTextColour == m_crWindowText)
        m_crFixedTextColour = crText;
    if (m_crFixedBkColour == m_cr3DFace)
        m_crFixedBkColour = crFace;
    m_crWindowText = crText;
    m_crWindowColour = crWindow;
    m_cr3DFace = crFace;
    m_crShadow = crShadow;
    Redraw();
    return 0;
}

// ---- Painting -------------------------------------------------------------------------

void CListGridCtrl::paintEvent(QPaintEvent* pEvent)
{
    QPainter wdc(this);
    // The static edge: shadow above and left, light below and right.
    const QRect frame = rect();
    wdc.setPen(ColorRefToQColor(m_crShadow));
    wdc.drawLine(frame.topLeft(), frame.topRight());
    wdc.drawLine(frame.topLeft(), frame.bottomLeft());
    wdc.setPen(Qt::white);
    wdc.drawLine(frame.bottomLeft(), frame.bottomRight());
    wdc.drawLine(frame.topRight(), frame.bottomRight());
    // With both bars shown, the square between them is filled in the face colour.
    if (m_pVBar->isVisible() && m_pHBar->isVisible())
        wdc.fillRect(QRect(m_pVBar->x(), m_pHBar->y(), m_pVBar->width(), m_pHBar->height()),
                     ColorRefToQColor(m_cr3DFace));

    const QRect clientArea = contentsRect();
    const CRect client = GetGridClientRect();
    // The dirty area moves to client coordinates and is cut to the client; an area only over the
    // edge or the bars ends here.
    const CRect clip = Intersect(CRect::FromQRect(pEvent->rect()).Offset(-clientArea.left(), -clientArea.top()), client);
    if (clip.IsEmpty())
        return;
    // The window is double-buffered already, so the client is drawn straight into it.
    wdc.translate(clientArea.topLeft());
    wdc.setClipRect(clip.ToQRect());
    DrawClient(wdc, client, clip);
}

void CListGridCtrl::DrawClient(QPainter& dc, const CRect& client, const CRect& clip)
{
    CRect visRect;
    // Drawing order matters: backgrounds, header parts, cells, then grid lines on top, then the
    // sizing band last.
    const CCellRange vis = GetVisibleNonFixedCellRange(&visRect);
    const int nLeftHeader = GetLeftHeaderWidth();
    const int nHeader = GetFixedRowHeight();
    const int nFixedWidth = GetFixedColumnWidth();
    // When the last column is on screen, the strip right of it is painted as header and cell
    // ground rather than as outside.
    const bool bLastColVisible = m_nCols > m_nFixedCols && vis.maxCol == m_nCols - 1;

    // 1. Background.
    FillRect(dc, Intersect({0, 0, nLeftHeader, visRect.bottom}, clip), m_crFixedBkColour);
    // Left header and header row use the fixed background; the data area uses the text background.
    FillRect(dc, Intersect({0, 0, visRect.right, nHeader}, clip), m_crFixedBkColour);
    FillRect(dc, Intersect({nLeftHeader, nHeader, visRect.right, visRect.bottom}, clip), m_crTextBkColour);
    // Space right of and below the visible cells uses the outside colour.
    FillRect(dc, Intersect({visRect.right, 0, client.right, client.bottom}, clip), m_crOutsideColour);
    FillRect(dc, Intersect({0, visRect.bottom, visRect.right, client.bottom}, clip), m_crOutsideColour);

    // 2. The grid font.
    dc.setFont(m_font);
    // DrawCellText and RenderedText read these two fields during this paint.
    m_fontMetrics = QFontMetrics(m_font);
    m_rcPaintClip = clip;
    // Header text uses the widget font only if one was set on the widget, otherwise the grid font.
    const QFont headerFont = testAttribute(Qt::WA_SetFont) ? font() : m_font;

    // Row tops of the visible rows, found once.
    std::vector<std::pair<int, int>> rows;  // row, top
    // Tops and lefts are found once and reused by every step below.
    for (int r = vis.minRow, y = nHeader; r <= vis.maxRow; y += m_arRowHeights[r], ++r)
        rows.emplace_back(r, y);
    std::vector<std::pair<int, int>> cols;  // column, left
    for (int c = vis.minCol, x = nLeftHeader; c <= vis.maxCol; x += m_arColWidths[c], ++c)
        cols.emplace_back(c, x);

    // 3. The row-number column.
    if (m_bShowRowNumber && m_nFixedRows > 0) {
        // The row-number column sits between the fixed columns and the data, with the heading
        // drawn across the header rows.
        const CRect rcHead{nFixedWidth, 0, nLeftHeader, nHeader};
        if (rcHead.Intersects(clip)) {
            DrawHeaderCorner(dc, rcHead);
            dc.setFont(headerFont);
            dc.setPen(ColorRefToQColor(m_crFixedTextColour));
            DrawSkinText(dc, "序号", rcHead, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
            dc.setFont(m_font);
        }
        for (auto [r, y] : rows) {
            const CRect rc{nFixedWidth, y, nLeftHeader, y + m_arRowHeights[r]};
            if (!rc.Intersects(clip))
                continue;
            DrawHeaderCorner(dc, rc);
            dc.setPen(ColorRefToQColor(m_crFixedTextColour));
            // Numbers count from 1 at the first data row: with one header row, row 1 shows "1".
            DrawCellText(dc, str::Format("%d", r - m_nFixedRows + 1), {rc.left + kMargin, rc.top, rc.right - kMargin, rc.bottom},
                         DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
    }

    // 4. Fixed cells.
    CRect rc;
    // Corner cells first, then fixed columns beside the visible rows, then header rows above the
    // visible columns.
    for (int r = 0; r < m_nFixedRows; ++r)
        for (int c = 0; c < m_nFixedCols; ++c)
            if (GetCellRect(r, c, &rc) && rc.Intersects(clip))
                DrawFixedCell(dc, rc, m_arTexts[c][r], headerFont);
    for (auto [r, y] : rows)
        for (int c = 0; c < m_nFixedCols; ++c)
            if (GetCellRect(r, c, &rc) && rc.Intersects(clip))
                DrawFixedCell(dc, rc, m_arTexts[c][r], headerFont);
    int nHeaderTop = 0;
    for (int r = 0; r < std::min(m_nFixedRows, m_nRows); nHeaderTop += m_arRowHeights[r], ++r)
        for (auto [c, x] : cols) {
            const CRect rcCell{x, nHeaderTop, x + m_arColWidths[c] - 1, nHeaderTop + m_arRowHeights[r] - 1};
            if (rcCell.Intersects(clip))
                DrawFixedCell(dc, rcCell, m_arTexts[c][r], headerFont);
        }
    // nCellsRight is the right edge of the last visible column, or the header edge when none is
    // shown.
    int nCellsRight = cols.empty() ? nLeftHeader : cols.back().second + m_arColWidths[cols.back().first];
    // The header band is extended from the last column to just past the clip.
    if (bLastColVisible && nHeader > 0 && nCellsRight < clip.right + 2)
        DrawHeaderCorner(dc, {nCellsRight, 0, clip.right + 2, nHeader});

    // 5. Non-fixed cells.
    for (auto [r, y] : rows) {
        // Whole rows outside the clip are skipped before any cell is built.
        if (y >= clip.bottom || y + m_arRowHeights[r] <= clip.top)
            continue;
        for (auto [c, x] : cols) {
            const CRect rcCell{x, y, x + m_arColWidths[c] - 1, y + m_arRowHeights[r] - 1};
            if (rcCell.Intersects(clip) || rcCell.IsEmpty())
                DrawCell(dc, r, c, rcCell);
        }
    }
    // The data area right of the last column gets the text background instead of the outside
    // colour.
    if (bLastColVisible)
        FillRect(dc, Intersect({nCellsRight, nHeader, client.right, visRect.bottom}, clip), m_crTextBkColour);

    // 6. Grid lines.
    dc.setPen(QPen(ColorRefToQColor(m_crGridColour), 1));
    // Each line is on the inclusive right or bottom pixel of its cell, drawn after the cells so no
    // fill covers it.
    for (auto [c, x] : cols) {
        const int nx = x + m_arColWidths[c] - 1;
        dc.drawLine(nx, nHeader, nx, visRect.bottom - 1);
    }
    const int nLineRight = bLastColVisible ? std::max(visRect.right, clip.right) : visRect.right;
    for (auto [r, y] : rows) {
        const int ny = y + m_arRowHeights[r] - 1;
        dc.drawLine(nLeftHeader, ny, nLineRight - 1, ny);
    }

    // The band that follows the mouse while a border is dragged.
    if (m_nBandPos >= 0) {
        // XOR makes the band show over any colour.
        dc.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        const QRect band = m_nMouseMode == MOUSE_SIZING_COL ? QRect(m_nBandPos, 0, 2, client.Height())
                                                             : QRect(0, m_nBandPos, client.Width(), 2);
        dc.fillRect(band, Qt::white);
    }
}

// Fixed background with light top and left edges and shadowed right and bottom edges.
void CListGridCtrl::DrawHeaderCorner(QPainter& dc, const CRect& rc)
{
    FillRect(dc, rc, m_crFixedBkColour);
    dc.setPen(ColorRefToQColor(m_crFixedBkColour));
    dc.drawLine(rc.left, rc.top, rc.right - 1, rc.top);
    dc.drawLine(rc.left, rc.top, rc.left, rc.bottom - 1);
    dc.setPen(ColorRefToQColor(m_crFixedBorderColour));
    dc.drawLine(rc.right - 1, rc.top, rc.right - 1, rc.bottom - 1);
    dc.drawLine(rc.left, rc.bottom - 1, rc.right - 1, rc.bottom - 1);
}

void CListGridCtrl::DrawFixedCell(QPainter& dc, const CRect& rc, const std::string& strText, const QFont& font)
{
    FillRect(dc, rc, m_crFixedBkColour);
    dc.setPen(ColorRefToQColor(m_crFixedBorderColour));
    dc.drawLine(rc.right, rc.top, rc.right, rc.bottom);
    dc.drawLine(rc.left, rc.bottom, rc.right, rc.bottom);
    const CRect rcText{rc.left + 1 + kMargin, rc.top + 1, rc.right - 1 - kMargin, rc.bottom - 1};
    dc.setPen(ColorRefToQColor(m_crFixedTextColour));
    dc.setFont(font);
    DrawSkinText(dc, strText, rcText, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    dc.setFont(m_font);
}

void CListGridCtrl::DrawCell(QPainter& dc, int nRow, int nCol, CRect rc)
{
    const CGridCell* pCell = GetCell(nRow, nCol);
    if (!pCell)
        return;
    // kGridColour in a cell means the grid's own colours.
    const COLORREF crBk = pCell->m_crBkClr == CGridCell::kGridColour ? m_crTextBkColour : pCell->m_crBkClr;
    const COLORREF crFg = pCell->m_crFgClr == CGridCell::kGridColour ? m_crTextColour : pCell->m_crFgClr;
    COLORREF crText = crFg;
    // In an editable grid the focus cell gets only a frame; the selection fill is used for other
    // cells of the selected row.
    const bool bFocusFrame = m_bEditable && m_idFocus == CCellID{nRow, nCol};
    if (bFocusFrame) {
        dc.setPen(ColorRefToQColor(m_crSelectedBkColour));
        dc.setBrush(Qt::NoBrush);
        dc.drawRect(rc.left, rc.top, std::max(0, rc.Width() - 1), std::max(0, rc.Height() - 1));
    } else if (pCell->m_nState == CGridCell::kStateSelected) {
        CRect rcFill = rc;
        // When the cell background equals the grid-line colour, the fill reaches one pixel past
        // each side.
        if (crBk == m_crGridColour) {
            rcFill.left -= 1;
            rcFill.right += 1;
        }
        FillRect(dc, rcFill, m_crSelectedBkColour);
        crText = m_crSelectedTextColour;
    } else if (crBk != m_crTextBkColour) {
        // The grid's own ground is under every visible cell already (step 1).
        FillRect(dc, rc, crBk);
    }
    // The margin is taken off both sides before the check box and text are placed.
    rc.left += kMargin;
    rc.right -= kMargin;
    if (IsCheckColumn(nCol)) {
        // With no text the box is centred; otherwise it sits at the left and the text moves right
        // past it.
        const int nLeft = pCell->m_strText.empty() ? (rc.left + rc.right - kCheckBoxSize) / 2 : rc.left;
        const int nTop = (rc.top + rc.bottom - kCheckBoxSize) / 2;
        DrawCheckBox(dc, {nLeft, nTop, nLeft + kCheckBoxSize, nTop + kCheckBoxSize}, GetCheck(nRow, nCol) != FALSE);
        rc.left += kMargin + kCheckBoxSize;
    }
    dc.setPen(ColorRefToQColor(crText));
    DrawCellText(dc, pCell->m_strText, rc, pCell->m_nFormat);
}

const CListGridCtrl::CachedText& CListGridCtrl::RenderedText(const std::string& strText, QRgb colour, qreal dpr)
{
    // The cache is dropped when the font or pixel ratio changes, or once its images pass
    // kTextCacheBytes.
    if (m_textCacheFont != m_font || m_textCacheDpr != dpr || m_nTextCacheBytes > kTextCacheBytes) {
        m_textCache.clear();
        m_nTextCacheBytes = 0;
        m_textCacheFont = m_font;
        m_textCacheDpr = dpr;
    }
    // The colour's raw bytes prefix the key, so the same text in two colours is cached twice.
    std::string key(reinterpret_cast<const char*>(&colour), sizeof colour);
    key += strText;
    auto it = m_textCache.find(key);
    if (it != m_textCache.end())
        return it->second;

    QString text = GbkToQString(strText);
    // Newlines become spaces so the text stays on one line.
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    QStaticText staticText(text);
    staticText.setTextFormat(Qt::PlainText);
    staticText.prepare(QTransform(), m_font);
    CachedText cached;
    cached.nWidth = static_cast<int>(std::ceil(staticText.size().width()));
    // The height is at least one line of the font, so vertical centring in DrawCellText lines up
    // for every text.
    const int nHeight = std::max(m_fontMetrics.height(), static_cast<int>(std::ceil(staticText.size().height())));
    cached.image = QImage(static_cast<int>(std::ceil(cached.nWidth * dpr)), static_cast<int>(std::ceil(nHeight * dpr)),
                          QImage::Format_ARGB32_Premultiplied);
    cached.image.setDevicePixelRatio(dpr);
    cached.image.fill(Qt::transparent);
    // Text of zero width gives a null image; nothing is painted, but the entry is still cached and
    // counted.
    if (!cached.image.isNull()) {
        QPainter painter(&cached.image);
        painter.setFont(m_font);
        painter.setPen(QColor::fromRgba(colour));
        painter.drawStaticText(QPoint(0, 0), staticText);
    }
    m_nTextCacheBytes += cached.image.sizeInBytes();
    // The key is not in the cache here. The reference is used at once by DrawCellText, before a
    // later call can clear the cache.
    return m_textCache.emplace(std::move(key), std::move(cached)).first->second;
}

// Single-line cell text in the pen's colour, aligned by the format word and cut at the
// cell's edges.
void CListGridCtrl::DrawCellText(QPainter& dc, const std::string& strText, const CRect& rc, UINT nFormat)
{
    // Text is cut both to the cell and to the area being painted.
    const CRect rcClip = Intersect(rc, m_rcPaintClip);
    if (strText.empty() || rcClip.IsEmpty())
        return;
    const qreal dpr = dc.device() ? dc.device()->devicePixelRatio() : 1.0;
    const CachedText& text = RenderedText(strText, dc.pen().color().rgba(), dpr);
    const int nWidth = text.nWidth;
    int x = rc.left;
    // Example: a cell from 10 to 110 and text 40 wide, centred, start at 10 + (100 - 40) / 2 = 40.
    if (nFormat & DT_CENTER)
        x = rc.left + (rc.Width() - nWidth) / 2;
    else if (nFormat & DT_RIGHT)
        x = rc.right - nWidth;
    // Vertical placement uses the font's line height, not the image height.
    const int nHeight = m_fontMetrics.height();
    int y = rc.top;
    if (nFormat & DT_VCENTER)
        y = rc.top + (rc.Height() - nHeight) / 2;
    else if (nFormat & DT_BOTTOM)
        y = rc.bottom - nHeight;
    // Only the part inside the cell is copied: the text is cut at its edges, as DrawText cuts.
    const QSizeF imageSize = text.image.deviceIndependentSize();
    const CRect rcShown = Intersect(rcClip, {x, y, x + static_cast<int>(std::ceil(imageSize.width())),
                                  y + static_cast<int>(std::ceil(imageSize.height()))});
    if (rcShown.IsEmpty())
        return;
    // Offsets into the image are scaled by the pixel ratio, since the image holds device pixels.
    const QRectF source(QPointF(rcShown.left - x, rcShown.top - y) * dpr, QSizeF(rcShown.Width(), rcShown.Height()) * dpr);
    dc.drawImage(QRectF(rcShown.ToQRect()), text.image, source);
}

void CListGridCtrl::DrawCheckBox(QPainter& dc, const CRect& rc, bool bChecked)
{
    // The box picks its half of the strip by source x: 0 for empty, kCheckBoxSize for ticked.
    dc.drawImage(QPoint(rc.left, rc.top), CheckBoxStrip(),
                 QRect(bChecked ? kCheckBoxSize : 0, 0, kCheckBoxSize, kCheckBoxSize));
}

// ---- Selection and focus -------------------------------------------------------------

void CListGridCtrl::SelectRow(int nRow)
{
    // Clearing the focus cell first cannot open an editor, since BeginEdit refuses row -1. Header
    // and out-of-range rows leave no selection.
    m_nSelectedRow = -1;
    SetFocusCell(-1, -1);
    if (nRow >= m_nFixedRows && nRow < m_nRows)
        m_nSelectedRow = nRow;
    EnsureRowVisible(nRow);
    Redraw();
}

CCellID CListGridCtrl::SetFocusCell(int nRow, int nCol)
{
    // Returns the previous focus cell. The selection follows a valid focus cell.
    const CCellID prev = m_idFocus;
    const CCellID cell{nRow, nCol};
    if (cell == prev)
        return prev;
    if (IsValid(prev.row, prev.col) && m_nSelectedRow == prev.row)
        m_nSelectedRow = -1;
    if (IsValid(nRow, nCol))
        m_nSelectedRow = nRow;
    m_idFocus = cell;
    // In an editable grid, moving focus opens the editor on the new cell at once with first
    // character 1.
    if (m_bEditable)
        BeginEdit(nRow, nCol, 1);
    return prev;
}

void CListGridCtrl::EnsureRowVisible(int nRow)
{
    // Rows outside the grid are ignored.
    if (!IsValidRow(nRow))
        return;
    const CCellRange vis = GetVisibleNonFixedCellRange();
    const int nPos = GetScrollPos32(SB_VERT);
    // A row above the visible range is scrolled to 10 pixels before the sum of heights from row 1
    // up to it.
    if (nRow < vis.minRow) {
        int nSum = 0;
        for (int r = 1; r < nRow; ++r)
            nSum += m_arRowHeights[r];
        SetScrollPos32(SB_VERT, nSum - 10);
    } else if (nRow >= vis.maxRow) {
        // A row at or below the last visible row is scrolled so its bottom fits, plus 10 pixels;
        // the position never moves back up here.
        int nSum = 0;
        for (int r = 1; r <= nRow; ++r)
            nSum += m_arRowHeights[r];
        const int nWanted = nSum - GetGridClientRect().Height();
        if (nWanted > nPos)
            SetScrollPos32(SB_VERT, nWanted + 10);
    }
    if (GetScrollPos32(SB_VERT) != nPos)
        Redraw();
}

void CListGridCtrl::EnsureCellVisible(int nRow, int nCol)
{
    if (!IsValid(nRow, nCol))
        return;
    // One line step is sent per row or column outside the visible range.
    const CCellRange vis = GetVisibleNonFixedCellRange();
    for (int c = vis.maxCol; c < nCol; ++c)
        SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
    for (int c = nCol; c < vis.minCol; ++c)
        SendMessage(WM_HSCROLL, SB_LINELEFT, 0);
    for (int r = vis.maxRow; r < nRow; ++r)
        SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    for (int r = nRow; r < vis.minRow; ++r)
        SendMessage(WM_VSCROLL, SB_LINEUP, 0);
    // A cell still cut at the right or bottom edge gets one more step.
    const CRect client = GetGridClientRect();
    CRect rc;
    if (GetCellRect(nRow, nCol, &rc)) {
        if (rc.right > client.right)
            SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
        if (rc.bottom > client.bottom)
            SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
    }
}

void CListGridCtrl::InvalidateCell(int nRow, int nCol)
{
    CRect rc;
    if (!m_bCreated || !m_bAllowDraw || !IsCellVisible(nRow, nCol) || !GetCellRect(nRow, nCol, &rc))
        return;
    // The cell rectangle is inclusive, so 1 is added to cover its last pixel.
    update(ToWidget({rc.left, rc.top, rc.right + 1, rc.bottom + 1}).ToQRect());
}

// ---- Mouse ------------------------------------------------------------------------------

bool CListGridCtrl::GetColumnLeft(int nCol, int* pLeft) const
{
    // Column lefts are taken from row 0, which is always on screen.
    QPoint origin;
    if (!GetCellOrigin(0, nCol, &origin))
        return false;
    *pLeft = origin.x();
    return true;
}

// Rows are measured in the top-left column, which is on screen whatever the
// horizontal position.
bool CListGridCtrl::GetRowTop(int nRow, int* pTop) const
{
    QPoint origin;
    if (!GetCellOrigin(nRow, GetTopleftNonFixedCell().col, &origin))
        return false;
    *pTop = origin.y();
    return true;
}

bool CListGridCtrl::IsOverColumnBorder(QPoint point) const
{
    // Column borders are found only in the header rows.
    if (point.y() >= GetFixedRowHeight())
        return false;
    const CCellID cell = GetCellFromPoint(point);
    int nLeft = 0;
    if (!IsValidRow(cell.row) || !GetColumnLeft(cell.col, &nLeft))
        return false;
    const int nRight = nLeft + m_arColWidths[cell.col] - 1;
    // Near the right edge of a column, or near its left edge except for column 0, which has no
    // border to its left.
    return nRight - point.x() < kBorderZone || (point.x() - nLeft < kBorderZone && cell.col != 0);
}

bool CListGridCtrl::IsOverRowBorder(QPoint point) const
{
    // Row borders are found only in the left header.
    if (point.x() >= GetLeftHeaderWidth())
        return false;
    const CCellID cell = GetCellFromPoint(point);
    int nTop = 0;
    if (!IsValidCol(cell.col) || !GetRowTop(cell.row, &nTop))
        return false;
    const int nBottom = nTop + m_arRowHeights[cell.row] - 1;
    return nBottom - point.y() < kBorderZone || (point.y() - nTop < kBorderZone && cell.row != 0);
}

void CListGridCtrl::SetMouseCursor()
{
    if (m_nMouseMode == MOUSE_OVER_COL_DIVIDE || m_nMouseMode == MOUSE_SIZING_COL)
        setCursor(Qt::SizeHorCursor);
    else if (m_nMouseMode == MOUSE_OVER_ROW_DIVIDE || m_nMouseMode == MOUSE_SIZING_ROW)
        setCursor(Qt::SizeVerCursor);
    else
        setCursor(Qt::ArrowCursor);
}

void CListGridCtrl::UpdateBorderState(QPoint point)
{
    // The cursor changes only when the mode changes, so plain moves do not set it each time.
    if (IsOverColumnBorder(point))
        m_nMouseMode = MOUSE_OVER_COL_DIVIDE;
    else if (IsOverRowBorder(point))
        m_nMouseMode = MOUSE_OVER_ROW_DIVIDE;
    else if (m_nMouseMode != MOUSE_NOTHING)
        m_nMouseMode = MOUSE_NOTHING;
    else
        return;
    SetMouseCursor();
}

void CListGridCtrl::InvertBand(int nPos)
{
    // The old band area and the new one are both repainted; paint draws the band at m_nBandPos,
    // and -1 removes it.
    const CRect client = GetGridClientRect();
    auto bandRect = [&](int n) {
        return m_nMouseMode == MOUSE_SIZING_COL ? CRect{n, 0, n + 2, client.bottom} : CRect{0, n, client.right, n + 2};
    };
    if (m_nBandPos >= 0)
        update(ToWidget(bandRect(m_nBandPos)).ToQRect());
    m_nBandPos = nPos;
    if (nPos >= 0)
        update(ToWidget(bandRect(nPos)).ToQRect());
}

// The cursor cannot pass the left or top edge of what is being sized.
int CListGridCtrl::LimitSizingPos(int nPos) const
{
    const bool bCol = m_nMouseMode == MOUSE_SIZING_COL;
    const CRect client = GetGridClientRect();
    int nMin = 0;
    if (!(bCol ? GetColumnLeft(m_nSizingIndex, &nMin) : GetRowTop(m_nSizingIndex, &nMin)))
        nMin = 0;
    // The maximum is one pixel inside the client edge, and never below the minimum.
    const int nMax = std::max(nMin, (bCol ? client.right : client.bottom) - 1);
    return std::clamp(nPos, nMin, nMax);
}

static QPoint PointOf(LPARAM lParam, const QRect& client)
{
    // Message coordinates are relative to the widget; the contents offset moves them to client
    // coordinates.
    return QPoint(GET_X_LPARAM(lParam) - client.left(), GET_Y_LPARAM(lParam) - client.top());
}

LRESULT CListGridCtrl::OnMouseMove(WPARAM wParam, LPARAM lParam)
{
    const QPoint point = PointOf(lParam, contentsRect());
    // With the button down during sizing, the band follows the pointer; otherwise only the hover
    // state updates.
    if ((wParam & MK_LBUTTON) && m_nMouseMode != MOUSE_NOTHING) {
        if (m_nMouseMode == MOUSE_SIZING_COL)
            InvertBand(LimitSizingPos(point.x()));
        else if (m_nMouseMode == MOUSE_SIZING_ROW)
            InvertBand(LimitSizingPos(point.y()));
    } else {
        UpdateBorderState(point);
    }
    m_ptLast = point;
    return 0;
}

void CListGridCtrl::ToggleCheckAt(const CCellID& cell, QPoint point)
{
    SetCheck(cell.row, cell.col, GetCheck(cell.row, cell.col) ? FALSE : TRUE);
    m_ptLast = point;
    m_idFocus = cell;
    InvalidateCell(cell.row, cell.col);
}

LRESULT CListGridCtrl::OnLButtonDown(WPARAM, LPARAM lParam)
{
    const QPoint point = PointOf(lParam, contentsRect());
    m_ptPress = point;
    m_idPress = GetCellFromPoint(point);
    // Presses outside every cell do nothing and take no focus.
    if (!IsValid(m_idPress.row, m_idPress.col))
        return 0;
    setFocus(Qt::MouseFocusReason);
    // Pressing on a border does not change the selection. Otherwise the row is assigned again
    // after SelectRow, so a header row press is recorded too.
    if (m_nMouseMode != MOUSE_OVER_COL_DIVIDE && m_nMouseMode != MOUSE_OVER_ROW_DIVIDE) {
        SelectRow(m_idPress.row);
        m_nSelectedRow = m_idPress.row;
    }
    // In a check column the press toggles the box and ends there.
    if (IsCheckColumn(m_idPress.col)) {
        ToggleCheckAt(m_idPress, point);
        return 0;
    }
    if (m_nMouseMode == MOUSE_OVER_COL_DIVIDE) {
        int nLeft = 0;
        GetColumnLeft(m_idPress.col, &nLeft);
        m_nMouseMode = MOUSE_SIZING_COL;
        // Near a column's left edge the column to its left is sized. Example: pressing 2 pixels
        // right of column 3's left edge, with a zone wider than 2, sizes column 2.
        m_nSizingIndex = point.x() - nLeft < kBorderZone ? m_idPress.col - 1 : m_idPress.col;
        if (!IsValidCol(m_nSizingIndex)) {
            m_nMouseMode = MOUSE_NOTHING;
        } else {
            InvertBand(LimitSizingPos(point.x()));
        }
    } else if (m_nMouseMode == MOUSE_OVER_ROW_DIVIDE) {
        int nTop = 0;
        GetRowTop(m_idPress.row, &nTop);
        m_nMouseMode = MOUSE_SIZING_ROW;
        m_nSizingIndex = point.y() - nTop < kBorderZone ? m_idPress.row - 1 : m_idPress.row;
        if (!IsValidRow(m_nSizingIndex)) {
            m_nMouseMode = MOUSE_NOTHING;
        } else {
            InvertBand(LimitSizingPos(point.y()));
        }
    } else {
        UpdateBorderState(point);
    }
    m_ptLast = point;
    // The focus cell follows the press unless a border drag began.
    if (m_nMouseMode != MOUSE_SIZING_COL && m_nMouseMode != MOUSE_SIZING_ROW)
        m_idFocus = m_idPress;
    Redraw();
    return 0;
}

LRESULT CListGridCtrl::OnLButtonUp(WPARAM wParam, LPARAM lParam)
{
    Window::WindowProc(WM_LBUTTONUP, wParam, lParam);
    const QPoint point = PointOf(lParam, contentsRect());
    if (m_nMouseMode == MOUSE_SIZING_COL || m_nMouseMode == MOUSE_SIZING_ROW) {
        const bool bCol = m_nMouseMode == MOUSE_SIZING_COL;
        const int nPos = LimitSizingPos(bCol ? point.x() : point.y());
        InvertBand(-1);
        // A release at the press point leaves the size unchanged. Otherwise the new size is the
        // clamped position minus the start: a column starting at 100 released at 160 becomes 60
        // wide.
        if (point != m_ptPress) {
            int nStart = 0;
            if (bCol ? GetColumnLeft(m_nSizingIndex, &nStart) : GetRowTop(m_nSizingIndex, &nStart)) {
                const int nSize = nPos - nStart;
                if (nSize >= 0) {
                    (bCol ? m_arColWidths[m_nSizingIndex] : m_arRowHeights[m_nSizingIndex]) = nSize;
                    ResetScrollBars();
                    Redraw();
                }
            }
        }
        m_nMouseMode = MOUSE_NOTHING;
        m_nSizingIndex = -1;
        SetMouseCursor();
    }
    // Releasing the button reports the pointer's place again, so that a double click
    // on a border finds the border state.
    UpdateBorderState(point);
    m_ptLast = point;
    return 0;
}

LRESULT CListGridCtrl::OnLButtonDblClk(WPARAM wParam, LPARAM lParam)
{
    const QPoint point = PointOf(lParam, contentsRect());
    // Outside border mode, a double click toggles a check box again and reopens the editor on the
    // focus cell if the press hit a data cell.
    if (m_nMouseMode == MOUSE_NOTHING) {
        // The second press of a double click toggles a check box as the first did.
        const CCellID cell = GetCellFromPoint(point);
        if (IsValid(cell.row, cell.col) && IsCheckColumn(cell.col))
            ToggleCheckAt(cell, point);
        if (m_idPress.row >= m_nFixedRows && m_idPress.col >= m_nFixedCols && IsValid(m_idPress.row, m_idPress.col))
            BeginEdit(m_idFocus.row, m_idFocus.col, 1);
    } else if (m_nMouseMode == MOUSE_OVER_COL_DIVIDE) {
        const CCellID cell = GetCellFromPoint(point);
        int nLeft = 0;
        if (IsValidRow(cell.row) && GetColumnLeft(cell.col, &nLeft)) {
            // The left-edge zone picks the column to the left, as in OnLButtonDown.
            AutoSizeColumn(point.x() - nLeft < kBorderZone ? cell.col - 1 : cell.col);
            Redraw();
        }
    } else if (m_nMouseMode == MOUSE_OVER_ROW_DIVIDE) {
        const CCellID cell = GetCellFromPoint(point);
        int nTop = 0;
        if (IsValidCol(cell.col) && GetRowTop(cell.row, &nTop)) {
            AutoSizeRow(point.y() - nTop < kBorderZone ? cell.row - 1 : cell.row);
            Redraw();
        }
    }
    // The owner is told of every double click, with the focus cell, whether or not anything else
    // happened.
    if (m_pOwner)
        m_pOwner->SendMessage(WM_GRID_CELL_DBLCLK, static_cast<WPARAM>(static_cast<std::intptr_t>(m_idFocus.row)),
                              static_cast<LPARAM>(m_idFocus.col));
    return Window::WindowProc(WM_LBUTTONDBLCLK, wParam, lParam);
}

// ---- Keyboard ---------------------------------------------------------------------------

LRESULT CListGridCtrl::OnGetDlgCode(WPARAM, LPARAM)
{
    // All keys are claimed, so the dialog does not take Enter, arrows or Tab from the grid.
    return DLGC_WANTALLKEYS;
}

LRESULT CListGridCtrl::OnKeyDown(WPARAM wParam, LPARAM lParam)
{
    // Without a focus cell, keys go to default handling.
    if (!IsValid(m_idFocus.row, m_idFocus.col))
        return Window::WindowProc(WM_KEYDOWN, wParam, lParam);
    const UINT nKey = static_cast<UINT>(wParam);
    // An input-method key opens the editor on the focus cell unless the high word is 14.
    if (nKey == VK_PROCESSKEY) {
        if (HIWORD(lParam) != 14)
            BeginEdit(m_idFocus.row, m_idFocus.col, 1);
        return 0;
    }
    enum { kNone, kNextColumn, kNextRow, kUp, kDown } move = kNone;
    CCellID next = m_idFocus;
    // Enter moves right along the row, then wraps to the first non-fixed column of the next row;
    // at the last cell it does nothing.
    if (nKey == VK_RETURN) {
        if (m_idFocus.col < m_nCols - 1) {
            ++next.col;
            move = kNextColumn;
        } else if (m_idFocus.row < m_nRows - 1) {
            ++next.row;
            next.col = m_nFixedCols;
            move = kNextRow;
        }
    } else if ((nKey == VK_UP || nKey == VK_DOWN) && !m_bEditable) {
        // Up and down move the focus only in a grid that is not editable, and never into the
        // header.
        if (nKey == VK_UP && m_idFocus.row > m_nFixedRows) {
            --next.row;
            move = kUp;
        } else if (nKey == VK_DOWN && m_idFocus.row < m_nRows - 1) {
            ++next.row;
            move = kDown;
        }
    } else {
        // Any other key gets default handling.
        return Window::WindowProc(WM_KEYDOWN, wParam, lParam);
    }
    if (move != kNone && !(next == m_idFocus)) {
        SetFocusCell(next.row, next.col);
        m_nMouseMode = MOUSE_NOTHING;
        const CCellRange full = GetFullyVisibleNonFixedCellRange();
        const bool bVisible = next.row >= full.minRow && next.row <= full.maxRow && next.col >= full.minCol &&
                              next.col <= full.maxCol;
        // A new cell not fully shown gets one scroll step; a row wrap also scrolls back to the far
        // left.
        if (!bVisible) {
            if (move == kNextColumn) {
                SendMessage(WM_HSCROLL, SB_LINERIGHT, 0);
            } else if (move == kNextRow) {
                SendMessage(WM_VSCROLL, SB_LINEDOWN, 0);
                SendMessage(WM_HSCROLL, SB_LEFT, 0);
            } else {
                SendMessage(WM_VSCROLL, move == kUp ? SB_LINEUP : SB_LINEDOWN, 0);
            }
        }
    }
    Redraw();
    return 0;
}

LRESULT CListGridCtrl::OnChar(WPARAM wParam, LPARAM lParam)
{
    // Only the low byte is taken; a double-byte character arrives in two messages.
    UINT nChar = static_cast<UINT>(wParam) & 0xFF;
    const bool bCtrl = QApplication::keyboardModifiers() & Qt::ControlModifier;
    // Ctrl, Tab and border sizing never open the editor.
    if (!bCtrl && m_nMouseMode == MOUSE_NOTHING && nChar != VK_TAB) {
        // A double-byte character arrives as its lead byte and then its trail byte.
        if (m_nPendingLeadByte) {
            // The held lead byte becomes bits 8..15, so lead 0xB0 followed by 0xA1 gives 0xB0A1.
            nChar |= std::exchange(m_nPendingLeadByte, 0u) << 8;
        } else if (nChar >= 0x81 && nChar != 0xFF) {
            // Bytes from 0x81 to 0xFE wait for their trail byte.
            m_nPendingLeadByte = nChar;
            return 0;
        }
        // Keys typed while an editor is open belong to it.
        if (!m_pEdit)
            BeginEdit(m_idFocus.row, m_idFocus.col, nChar);
    }
    return Window::WindowProc(WM_CHAR, wParam, lParam);
}

void CListGridCtrl::inputMethodEvent(QInputMethodEvent* pEvent)
{
    // Committed text opens the editor only when none is open and no border is being sized.
    const std::string strCommit = QStringToGbk(pEvent->commitString());
    pEvent->accept();
    if (strCommit.empty() || m_nMouseMode != MOUSE_NOTHING || m_pEdit)
        return;
    const auto b0 = static_cast<unsigned char>(strCommit[0]);
    // The first character is one byte, or two when it starts at 0x81 or above. The rest of the
    // commit is inserted into the new editor, so a four-byte commit opens with its first two bytes
    // and inserts the last two.
    const bool bDouble = b0 >= 0x81 && strCommit.size() >= 2;
    const UINT nFirst = bDouble ? (b0 << 8) | static_cast<unsigned char>(strCommit[1]) : b0;
    BeginEdit(m_idFocus.row, m_idFocus.col, nFirst);
    if (m_pEdit)
        m_pEdit->insert(GbkToQString(strCommit.substr(bDouble ? 2 : 1)));
}

// ---- In-place editing -------------------------------------------------------------------

void CListGridCtrl::BeginEdit(int nRow, int nCol, UINT nFirstChar)
{
    // Header cells are never edited.
    if (nRow < m_nFixedRows || nCol < m_nFixedCols)
        return;
    // The cell is scrolled into view first, then checked again, since it may still be off screen.
    EnsureCellVisible(nRow, nCol);
    CRect rc;
    if (!IsValid(nRow, nCol) || !m_bEditable || !IsCellVisible(nRow, nCol) || !GetCellRect(nRow, nCol, &rc))
        return;
    const UINT nFormat = m_arColFormats[nCol];
    // The column format's alignment picks the edit style, right taking precedence over centre.
    const UINT nStyle = (nFormat & DT_RIGHT) ? ES_RIGHT : (nFormat & DT_CENTER) ? ES_CENTER : ES_LEFT;
    // The editor is inset by the text margin, past any check box, and by 1 pixel elsewhere so the
    // grid lines stay visible.
    rc.left += kMargin;
    if (IsCheckColumn(nCol))
        rc.left += kCheckBoxSize + kMargin;
    rc.top += 1;
    rc.right -= 1;
    rc.bottom -= 1;
    CreateInPlaceEdit(rc, nStyle, kEditCtrlID, nRow, nCol, m_arTexts[nCol][nRow], nFirstChar, m_logFont);
}

CInPlaceEdit* CListGridCtrl::CreateInPlaceEdit(const CRect& rect, UINT nStyle, int nID, int nRow, int nCol,
                                               const std::string& strText, UINT nFirstChar, const LogFont& lf)
{
    // The editor is a child of the grid, placed in widget coordinates.
    auto* pEdit = new CInPlaceEdit(this, ToWidget(rect), nStyle, nID, nRow, nCol, strText, nFirstChar, lf);
    m_pEdit = pEdit;
    return pEdit;
}

void CListGridCtrl::OnEndLabelEdit(NMHDR* pHdr, LRESULT* pResult)
{
    *pResult = 0;
    auto* pInfo = reinterpret_cast<GridEndEditInfo*>(pHdr);
    // Notifications before the grid is created are ignored.
    if (!m_bCreated)
        return;
    OnEndEdit(pInfo->nRow, pInfo->nColumn, pInfo->strText);
    InvalidateCell(pInfo->nRow, pInfo->nColumn);
}

void CListGridCtrl::OnEndEdit(int nRow, int nCol, const std::string& strText)
{
    // Text is written only when it changed, and without conversion.
    if (strText != GetItemText(nRow, nCol))
        SetItemText(nRow, nCol, strText, FALSE);
}
