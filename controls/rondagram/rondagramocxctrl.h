#pragma once

// CRondagramOcxCtrl: the Rondagram control object that hosts create through the
// component model. It answers the dispatch calls and keeps one chart window over
// its whole client area.

#include "controls/rondagram/rondagramctrl.h"
#include "platform/dispatch.h"
#include "platform/window.h"

#include <QPointer>

#include <cstdint>
#include <string>

class CRondagramOcxCtrl : public Window, public DispatchObject<CRondagramOcxCtrl> {
    Q_OBJECT
public:
    explicit CRondagramOcxCtrl(QWidget* pParent = nullptr);

    static const DispatchTable<CRondagramOcxCtrl>& GetDispatchTable();

    CRondagramCtrl* GetChartWindow() const { return m_pChart.data(); }

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    void AboutBox();
    void SetBkColor(std::uint32_t clr);
    void AddItem(const std::string& strTitle, std::uint32_t clr, double dValue);
    void SetItemVaule(std::int32_t lIndex, double dValue);
    void SetItemColor(std::int32_t lIndex, std::uint32_t clr);
    void SetItemTitle(std::int32_t lIndex, const std::string& strTitle);
    void RemoveAllItem();
    void RemoveItem(std::int32_t lIndex);
    void SetGraphType(std::int32_t nType);

    QPointer<CRondagramCtrl> m_pChart;
};
