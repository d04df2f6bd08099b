#pragma once

// CRondagramCtrl: the pie chart window of the Rondagram control. It keeps the items
// and paints them either as a labelled pie filling the window (graph type 0) or as
// a smaller pie with a legend of colour bars at the right (graph type 1), where a
// click on a legend row selects that item.

#include "platform/types.h"
#include "platform/window.h"

#include <QFont>
#include <QRect>

#include <cstdint>
#include <map>
#include <string>

class QPainter;

class CPieItemInfo {
public:
    virtual ~CPieItemInfo() = default;

    double m_dValue = 0.0;
    COLORREF m_clr = RGB(0, 0, 255);
    std::string m_strTitle;  // GBK
};

// Indexes at or above this are refused: an item is drawn for every index below the
// count, so one stray large index would fill millions of default slices.
inline constexpr std::int32_t kRondagramMaxItems = 1000;

// The legend of graph type 1 inside the rectangle `rc` for `nCount` rows: the top
// of the first row, the height of a bar and the gap below it.
struct PieLegendRows {
    int nFirstTop = 0;
    int nBarHeight = 20;
    int nGap = 5;

    int RowTop(int nRow) const { return nFirstTop + nRow * (nBarHeight + nGap); }
};
PieLegendRows LegendRowsFor(const QRect& rc, int nCount);

class CRondagramCtrl : public Window {
    Q_OBJECT
public:
    static constexpr int kLegendWidth = 115;   // pixels of a legend bar
    static constexpr int kLegendReserve = 120;  // pixels the pie leaves for the legend

    explicit CRondagramCtrl(QWidget* pParent = nullptr);

    void SetBkColor(COLORREF clr);
    void AddItem(const std::string& strTitle, COLORREF clr, double dValue);
    void SetItemVaule(std::int32_t lIndex, double dValue);
    void SetItemColor(std::int32_t lIndex, COLORREF clr);
    void SetItemTitle(std::int32_t lIndex, const std::string& strTitle);
    void RemoveAllItem();
    void RemoveItem(std::int32_t lIndex);
    void SetGraphType(std::int32_t nType);

    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    int GetSelectedIndex() const { return m_nSelected; }

    // Draws the chart for a client rectangle of `client` (the whole picture).
    void Draw(QPainter& painter, const QRect& client);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    // The item under an index, a default one stored first when there is none;
    // null for an index outside 0 .. kRondagramMaxItems - 1.
    CPieItemInfo* Item(std::int32_t lIndex);

    struct Totals {
        double dTotal = 0.0;
        double dMax = 0.0;
    };
    Totals SumItems();
    // Negative values count as nothing: a slice cannot be smaller than empty.
    double SweepOf(const CPieItemInfo& item, double dTotal) const;

    void DrawLabelledPie(QPainter& painter, const QRect& rc, const Totals& totals);
    void DrawLegendPie(QPainter& painter, const QRect& rc, const Totals& totals);

    COLORREF m_clrBk = RGB(255, 255, 255);
    const COLORREF m_clrHighlight = RGB(107, 230, 255);
    const COLORREF m_clrLabel = RGB(0, 0, 0);
    std::map<std::int32_t, CPieItemInfo> m_items;
    std::int32_t m_nGraphType = 0;
    std::int32_t m_nSelected = -1;
    QFont m_labelFont;
};
