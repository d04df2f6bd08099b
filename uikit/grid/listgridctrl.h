#pragma once

// The table control of the program: rows of GBK text in columns under one header
// row, with an optional row-number column, check-box columns, rows and columns the
// user resizes by their borders, pixel scrolling and in-place editing of cells.
// Every cell operation works before the window is created, so the table can be
// filled and read without showing it.

#include "platform/fonts.h"
#include "platform/messages.h"
#include "platform/types.h"
#include "platform/window.h"
#include "uikit/grid/gridcell.h"
#include "uikit/grid/inplaceedit.h"
#include "uikit/skin/skinrect.h"

#include <QFont>
#include <QFontMetrics>
#include <QPointer>
#include <QImage>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class QScrollBar;

// Sent to the owner dialog on a double click: wParam focus row, lParam focus column.
inline constexpr UINT WM_GRID_CELL_DBLCLK = WM_USER + 5003;

struct CCellID {
    int row = -1;
    int col = -1;
    bool operator==(const CCellID&) const = default;
};

struct CCellRange {
    int minRow = 0;
    int minCol = 0;
    int maxRow = -1;
    int maxCol = -1;
};

class CListGridCtrl : public Window {
    Q_OBJECT

public:
    static constexpr int kDefaultRowHeight = 18;
    static constexpr int kDefaultColumnWidth = 72;
    static constexpr int kMargin = 3;
    static constexpr int kBorderZone = 3;
    static constexpr int kCheckBoxSize = 13;
    static constexpr int kGridCtrlID = 49;
    static constexpr int kEditCtrlID = 8;
    static constexpr UINT kDefaultFormat = 0x824;  // single line, vertically centred, no prefix
    static constexpr COLORREF kGridLineColour = 0xC0C0C0;

    enum MouseMode { MOUSE_NOTHING, MOUSE_OVER_COL_DIVIDE, MOUSE_SIZING_COL, MOUSE_OVER_ROW_DIVIDE, MOUSE_SIZING_ROW };

    explicit CListGridCtrl(int nColumns);
    ~CListGridCtrl() override;

    BOOL Create(Window* pOwner, const QRect& rect);
    BOOL IsCreated() const { return m_bCreated; }

    // Flags.
    void SetShowRowNumber(BOOL bShow) { m_bShowRowNumber = bShow; }
    BOOL GetShowRowNumber() const { return m_bShowRowNumber; }
    void SetEditable(BOOL bEditable) { m_bEditable = bEditable; }
    BOOL IsEditable() const { return m_bEditable; }
    void SetRedraw(BOOL bAllow) { m_bAllowDraw = bAllow; }

    // Columns and rows.
    int GetRowCount() const { return m_nRows; }
    int GetColumnCount() const { return m_nCols; }
    int GetFixedRowCount() const { return m_nFixedRows; }
    int GetFixedColumnCount() const { return m_nFixedCols; }
    BOOL SetColumnCount(int nCols);
    int AddRow();
    int InsertRow(int nRow);
    BOOL DeleteRow(int nRow);
    BOOL DeleteAllRows();
    void DeleteAllItems();
    BOOL SwapRows(int nFirst, int nSecond);

    // Cells.
    BOOL SetItemText(int nRow, int nCol, const std::string& strText, BOOL bConvert = FALSE);
    std::string GetItemText(int nRow, int nCol) const;
    BOOL SetCheckColumn(int nCol);
    BOOL IsCheckColumn(int nCol) const;
    BOOL SetCheck(int nRow, int nCol, BOOL bCheck);
    BOOL GetCheck(int nRow, int nCol) const;
    void SetCellData(int nRow, int nCol, const std::string& strData);
    std::string GetCellData(int nRow, int nCol) const;
    CGridCell* GetCell(int nRow, int nCol);
    UINT GetColumnFormat(int nCol) const;
    BOOL SetColumnFormat(int nCol, UINT nFormat);

    // Geometry, in client coordinates.
    int GetRowHeight(int nRow) const;
    int GetColumnWidth(int nCol) const;
    BOOL SetColumnWidth(int nCol, int nWidth);
    int GetFixedRowHeight() const;
    int GetFixedColumnWidth() const;
    int GetLeftHeaderWidth() const;
    int GetRowNumberWidth() const;
    CCellID GetTopleftNonFixedCell() const;
    BOOL GetCellOrigin(int nRow, int nCol, QPoint* pPoint) const;
    BOOL GetCellRect(int nRow, int nCol, CRect* pRect) const;
    CCellRange GetVisibleNonFixedCellRange(CRect* pRect = nullptr) const;
    CCellRange GetFullyVisibleNonFixedCellRange() const;
    CCellID GetCellFromPoint(QPoint point) const;
    BOOL IsCellVisible(int nRow, int nCol) const;
    virtual QSize GetCellExtent(int nRow, int nCol);
    BOOL AutoSizeColumn(int nCol);
    void AutoSizeColumns();
    BOOL AutoSizeRow(int nRow);
    void AutoSizeRows();
    // Two text columns share the width the other columns leave in the window: each gets
    // what its longest text needs when both fit, the rest in equal parts; when they do
    // not fit, the shorter one keeps its text whole if that takes at most half, and
    // neither drops below its least width. Once the rows need the vertical bar its room
    // is left free, so that it never brings a horizontal one. A window too narrow for
    // both least widths keeps the widths as they are.
    void ShareWidthByText(int nFirst, int nFirstLeast, int nSecond, int nSecondLeast);
    // The client area: the window less its edge and scroll bars, at (0, 0).
    CRect GetGridClientRect() const;

    // Scrolling.
    void ResetScrollBars();
    int GetScrollPos32(int nBar) const;
    BOOL SetScrollPos32(int nBar, int nPos);
    int GetScrollMax(int nBar) const { return nBar == SB_VERT ? m_nVScrollMax : m_nHScrollMax; }
    int GetScrollLimit(int nBar) const;  // the largest position the bar accepts
    int GetWheelScrollLines() const { return m_nWheelScrollLines; }
    void SetWheelScrollLines(int nLines) { m_nWheelScrollLines = nLines; }
    const LogFont& GetLogFont() const { return m_logFont; }

    // Selection and focus.
    int GetSelectedRow() const { return m_nSelectedRow; }
    void SelectRow(int nRow);
    CCellID SetFocusCell(int nRow, int nCol);
    CCellID GetFocusCell() const { return m_idFocus; }
    int GetMouseMode() const { return m_nMouseMode; }
    void EnsureRowVisible(int nRow);
    void EnsureCellVisible(int nRow, int nCol);
    void InvalidateCell(int nRow, int nCol);
    // The open in-place editor, or null.
    CInPlaceEdit* GetInPlaceEdit() const { return m_pEdit.data(); }

    // Colours.
    COLORREF GetTextColour() const { return m_crTextColour; }
    COLORREF GetTextBkColour() const { return m_crTextBkColour; }
    COLORREF GetFixedTextColour() const { return m_crFixedTextColour; }
    COLORREF GetFixedBkColour() const { return m_crFixedBkColour; }
    COLORREF GetOutsideColour() const { return m_crOutsideColour; }
    COLORREF GetSelectedBkColour() const { return m_crSelectedBkColour; }

    virtual void OnEndEdit(int nRow, int nCol, const std::string& strText);
    virtual void BeginEdit(int nRow, int nCol, UINT nFirstChar);
    virtual CInPlaceEdit* CreateInPlaceEdit(const CRect& rect, UINT nStyle, int nID, int nRow, int nCol,
                                            const std::string& strText, UINT nFirstChar, const LogFont& lf);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void inputMethodEvent(QInputMethodEvent* pEvent) override;

private:
    bool IsValid(int nRow, int nCol) const { return nRow >= 0 && nRow < m_nRows && nCol >= 0 && nCol < m_nCols; }
    bool IsValidRow(int nRow) const { return nRow >= 0 && nRow < m_nRows; }
    bool IsValidCol(int nCol) const { return nCol >= 0 && nCol < m_nCols; }
    void Redraw();
    void ReadSystemColours(COLORREF* pText, COLORREF* pWindow, COLORREF* pFace, COLORREF* pShadow) const;
    QFont GridFont(bool bBold = false) const;
    int MeasureWidth(const std::string& strText, const QFont& font) const;
    CRect ToWidget(const CRect& rc) const;
    void ScrollClient(int dx, int dy, const CRect& rcClient);

    // Painting.
    void DrawFixedCell(class QPainter& dc, const CRect& rc, const std::string& strText, const QFont& font);
    void DrawClient(class QPainter& dc, const CRect& client, const CRect& clip);
    void DrawHeaderCorner(class QPainter& dc, const CRect& rc);
    void DrawCell(class QPainter& dc, int nRow, int nCol, CRect rc);
    void DrawCheckBox(class QPainter& dc, const CRect& rc, bool bChecked);
    void DrawCellText(class QPainter& dc, const std::string& strText, const CRect& rc, UINT nFormat);

    // Message handlers.
    LRESULT OnVScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnHScroll(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnChar(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDlgCode(WPARAM wParam, LPARAM lParam);
    void OnEndLabelEdit(NMHDR* pHdr, LRESULT* pResult);
    void OnScrollBarAction(int nBar, int nAction);

    bool GetColumnLeft(int nCol, int* pLeft) const;
    bool GetRowTop(int nRow, int* pTop) const;
    bool IsOverColumnBorder(QPoint point) const;
    bool IsOverRowBorder(QPoint point) const;
    void UpdateBorderState(QPoint point);
    void SetMouseCursor();
    void ToggleCheckAt(const CCellID& cell, QPoint point);
    void InvertBand(int nPos);
    int LimitSizingPos(int nPos) const;

    // Counts and sizes.
    int m_nRows = 0;
    int m_nCols = 0;
    int m_nFixedRows = 0;
    int m_nFixedCols = 0;
    std::vector<int> m_arRowHeights;
    std::vector<int> m_arColWidths;
    std::vector<UINT> m_arColFormats;
    std::vector<int> m_arColKinds;
    std::vector<std::vector<std::string>> m_arTexts;  // per column, one text per row
    std::vector<std::vector<int>> m_arChecks;         // per column; empty unless a check-box column
    std::map<int, std::map<int, std::string>> m_mapCellData;
    int m_nVScrollMax = 0;
    int m_nHScrollMax = 0;
    int m_nWheelScrollLines = 3;
    LogFont m_logFont;
    QFont m_font;  // made from m_logFont
    QFontMetrics m_fontMetrics{QFont()};  // of m_font, while painting
    CRect m_rcPaintClip;                  // the area being painted
    // Cell texts drawn once into images of their own, by colour and GBK text: copying
    // the visible part of an image costs a fraction of laying out and cutting the text.
    struct CachedText {
        QImage image;
        int nWidth = 0;  // the text's width in the grid's coordinates
    };
    const CachedText& RenderedText(const std::string& strText, QRgb colour, qreal dpr);
    static constexpr qsizetype kTextCacheBytes = 4 << 20;
    std::unordered_map<std::string, CachedText> m_textCache;
    qsizetype m_nTextCacheBytes = 0;
    QFont m_textCacheFont;
    qreal m_textCacheDpr = 0;
    mutable std::string m_strNumberWidthText;  // what the row-number width was measured for
    mutable LONG m_nNumberWidthFont = 0;
    mutable int m_nNumberWidth = 0;

    // Colours.
    COLORREF m_crTextColour = 0;
    COLORREF m_crTextBkColour = 0xFFFFFF;
    COLORREF m_crOutsideColour = 0xFFFFFF;
    COLORREF m_crSelectedBkColour = 0;
    COLORREF m_crSelectedTextColour = 0xFFFFFF;
    COLORREF m_crFixedBkColour = 0;
    COLORREF m_crFixedTextColour = 0xFFFFFF;
    COLORREF m_crFixedBorderColour = 0;
    COLORREF m_crGridColour = kGridLineColour;
    COLORREF m_crWindowText = 0;
    COLORREF m_crWindowColour = 0;
    COLORREF m_cr3DFace = 0;
    COLORREF m_crShadow = 0;

    // Flags.
    BOOL m_bAllowDraw = TRUE;
    BOOL m_bShowRowNumber = FALSE;
    BOOL m_bEditable = FALSE;
    BOOL m_bCreated = FALSE;

    // Selection, focus and mouse.
    int m_nSelectedRow = -1;
    CCellID m_idFocus;
    CCellID m_idPress;
    QPoint m_ptPress;
    QPoint m_ptLast;
    int m_nMouseMode = MOUSE_NOTHING;
    int m_nSizingIndex = -1;
    int m_nBandPos = -1;  // where the sizing band is shown, -1 none
    UINT m_nPendingLeadByte = 0;

    QPointer<Window> m_pOwner;
    QPointer<CInPlaceEdit> m_pEdit;
    std::unique_ptr<CGridCell> m_pCell;
    QScrollBar* m_pVBar = nullptr;
    QScrollBar* m_pHBar = nullptr;
    bool m_bInScrollHandler = false;
};
