#pragma once

// CStackoraCtrl: the chart window of the Stackora control. Items stand along the
// horizontal axis, each holding one value per sub-item index, against a value axis
// that only grows. Graph type 0 draws each item as a group of bars, graph type 1 one
// line of points per sub-item index over a dotted grid. A click on a bar or point
// is reported to the window that owns the chart's page (WM_CHART_CLICK).

#include "platform/types.h"
#include "platform/window.h"

#include <QFont>
#include <QRect>

#include <cstdint>
#include <map>
#include <string>

class QPainter;

class CSubItemInfo {
public:
    virtual ~CSubItemInfo() = default;

    double m_dValue = 0.0;
    COLORREF m_clr = RGB(0, 0, 255);
    std::string m_strTitle;  // GBK; kept, not drawn
    QRect m_rcHit;           // where the last paint drew the bar or point; empty when it drew none
};

class CItemInfo {
public:
    virtual ~CItemInfo() = default;

    std::string m_strTitle;  // GBK
    std::map<std::int32_t, CSubItemInfo> m_subItems;
};

// Indexes at or above these are refused: every slot of the item by sub-item grid is
// drawn, so one stray large index would fill millions of default bars.
inline constexpr std::int32_t kStackoraMaxItems = 1000;
inline constexpr std::int32_t kStackoraMaxSubItems = 100;

class CStackoraCtrl : public Window {
    Q_OBJECT
public:
    explicit CStackoraCtrl(QWidget* pParent = nullptr);

    void SetGraphType(std::int32_t nType);
    void SetBkColor(COLORREF clr);
    void SetGraphBkColor(COLORREF clr);
    void SetValueFormat(double dMax, double dMin, double dUnit);
    void SetMargin(std::int32_t lLeft, std::int32_t lTop, std::int32_t lRight, std::int32_t lBottom);
    void SetItemTitle(std::int32_t lIndex, const std::string& strTitle);
    void SetSubItemInfo(std::int32_t lIndex, std::int32_t lSubIndex, const std::string& strTitle, COLORREF clr,
                        double dValue);

    int GetItemCount() const { return m_nItemCount; }
    int GetSubItemCount() const { return m_nSubItemCount; }
    double GetMaximum() const { return m_dMax; }
    double GetMinimum() const { return m_dMin; }
    double GetUnit() const { return m_dUnit; }

    // Draws the chart for a client rectangle of `client` and keeps the hit rectangles.
    void Draw(QPainter& painter, const QRect& client);

    // The window that hears of clicks; null when the chain is too short.
    Window* FindSeventhAncestor() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    // The entry under an index, a default one stored first when there is none; null
    // for an index outside the grid's bounds.
    CItemInfo* Item(std::int32_t lIndex);
    CSubItemInfo* SubItem(std::int32_t lIndex, std::int32_t lSubIndex);

    void RaiseValueAxis(double dValue);

    // What both drawers share: the plot area and the value scale in pixels.
    struct Frame {
        QRect plot;
        int nUnits = 0;  // whole units on the value axis; 0 when they do not fit
        int nStep = 0;   // pixels of half a unit
        int nTextHeight = 0;
    };
    Frame DrawFrame(QPainter& painter, const QRect& client, const QRect& plot);
    int ValueY(const Frame& frame, double dValue) const;
    void DrawBarChart(QPainter& painter, const Frame& frame);
    void DrawLineChart(QPainter& painter, const Frame& frame);

    std::int32_t m_nItemCount = 0;
    std::int32_t m_nSubItemCount = 0;
    double m_dMax = 10.0;
    double m_dMin = 0.0;
    double m_dUnit = 1.0;
    std::int32_t m_nMarginLeft = 36;
    std::int32_t m_nMarginTop = 16;
    std::int32_t m_nMarginRight = 20;
    std::int32_t m_nMarginBottom = 32;
    COLORREF m_clrBk = RGB(255, 255, 255);
    COLORREF m_clrGraphBk = RGB(255, 255, 255);
    const COLORREF m_clrText = RGB(0, 0, 0);
    const COLORREF m_clrAxis = RGB(127, 127, 127);
    const COLORREF m_clrTick = RGB(136, 136, 136);
    const COLORREF m_clrGrid = RGB(200, 200, 200);
    std::map<std::int32_t, CItemInfo> m_items;
    std::int32_t m_nGraphType = 0;
    QFont m_font;
};
