#pragma once

// CStackoraOcxCtrl: the Stackora control object that hosts create through the
// component model. It answers the dispatch calls and keeps one chart window over
// its whole client area.

#include "controls/stackora/stackoractrl.h"
#include "platform/dispatch.h"
#include "platform/window.h"

#include <QPointer>

#include <cstdint>
#include <string>

class CStackoraOcxCtrl : public Window, public DispatchObject<CStackoraOcxCtrl> {
    Q_OBJECT
public:
    explicit CStackoraOcxCtrl(QWidget* pParent = nullptr);

    static const DispatchTable<CStackoraOcxCtrl>& GetDispatchTable();

    CStackoraCtrl* GetChartWindow() const { return m_pChart.data(); }

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void AboutBox();
    void SetGraphType(std::int32_t nType);
    void SetBkColor(std::uint32_t clr);
    void SetGraphBkColor(std::uint32_t clr);
    void SetValueFormat(double dMax, double dMin, double dUnit);
    void SetMargin(std::int32_t lLeft, std::int32_t lTop, std::int32_t lRight, std::int32_t lBottom);
    void SetItemTitle(std::int32_t lIndex, const std::string& strTitle);
    void SetSubItemInfo(std::int32_t lIndex, std::int32_t lSubIndex, const std::string& strTitle, std::uint32_t clr,
                        double dValue);

    QPointer<CStackoraCtrl> m_pChart;
};
