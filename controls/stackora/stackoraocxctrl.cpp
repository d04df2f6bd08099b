/*
 * Hosts one chart window over the whole client area and exposes the chart's setters to
 * component-model callers through a static dispatch table. Each dispatched setter forwards its
 * arguments unchanged to the chart, which holds all the drawing state; this object keeps only the
 * pointer to it. The chart follows the client size on every resize, and the about box is the only
 * call answered here.
 */
#include "controls/stackora/stackoraocxctrl.h"

#include "controls/stackora/stackoraids.h"
#include "platform/gbk.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

// The control's icon: three bars on an axis, as the chart draws them.
QPixmap ControlIcon()
{
    // Drawn on a transparent 32 by 32 pixmap: three bars of different heights stand on a two-pixel
    // axis at y 28, with a second axis at x 3.
    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.fillRect(QRect(6, 14, 6, 14), QColor(0, 0, 255));
    painter.fillRect(QRect(14, 6, 6, 22), QColor(255, 128, 0));
    painter.fillRect(QRect(22, 18, 6, 10), QColor(0, 160, 0));
    painter.fillRect(QRect(3, 28, 27, 2), QColor(127, 127, 127));
    painter.fillRect(QRect(3, 3, 2, 27), QColor(127, 127, 127));
    return icon;
}

}  // namespace

CStackoraOcxCtrl::CStackoraOcxCtrl(QWidget* pParent) : Window(pParent)
{
    // The chart is a child of this window, so Qt deletes it with the parent; the QPointer becomes
    // null if the chart goes first.
    m_pChart = new CStackoraCtrl(this);
    // The size now may not be the final one; resizeEvent keeps the chart matched to the client
    // area afterwards.
    m_pChart->setGeometry(rect());
    m_pChart->show();
}

const DispatchTable<CStackoraOcxCtrl>& CStackoraOcxCtrl::GetDispatchTable()
{
    using namespace stackora;
    // Built once, on the first call, and shared by every instance; each entry binds a dispatch id
    // and a name to a member function.
    static const auto table =
        DispatchTable<CStackoraOcxCtrl>()
            .Method(DISPID_ABOUTBOX, "AboutBox", &CStackoraOcxCtrl::AboutBox)
            .Method(DISPID_SETGRAPHTYPE, "SetGraphType", &CStackoraOcxCtrl::SetGraphType)
            .Method(DISPID_SETBKCOLOR, "SetBkColor", &CStackoraOcxCtrl::SetBkColor)
            .Method(DISPID_SETGRAPHBKCOLOR, "SetGraphBkColor", &CStackoraOcxCtrl::SetGraphBkColor)
            .Method(DISPID_SETVALUEFORMAT, "SetValueFormat", &CStackoraOcxCtrl::SetValueFormat)
            .Method(DISPID_SETMARGIN, "SetMargin", &CStackoraOcxCtrl::SetMargin)
            .Method(DISPID_SETITEMTITLE, "SetItemTitle", &CStackoraOcxCtrl::SetItemTitle)
            .Method(DISPID_SETSUBITEMINFO, "SetSubItemInfo", &CStackoraOcxCtrl::SetSubItemInfo);
    return table;
}

void CStackoraOcxCtrl::resizeEvent(QResizeEvent* pEvent)
{
    Window::resizeEvent(pEvent);
    // Skipped once the chart window has been destroyed.
    if (m_pChart) {
        m_pChart->setGeometry(rect());
        m_pChart->update();
    }
}

void CStackoraOcxCtrl::AboutBox()
{
    QMessageBox box(QMessageBox::NoIcon, GbkToQString("关于 Stackora Control"),
                    GbkToQString("Stackora Control 1.0 版"), QMessageBox::NoButton, QApplication::activeWindow());
    box.setIconPixmap(ControlIcon());
    // Plain text keeps the version line from being read as rich text, and the single accept button
    // doubles as the escape button, so Esc closes the box.
    box.setTextFormat(Qt::PlainText);
    box.setEscapeButton(box.addButton(GbkToQString("确定"), QMessageBox::AcceptRole));
    box.exec();
}

void CStackoraOcxCtrl::SetGraphType(std::int32_t nType)
{
    // This and every setter below only forward to the chart.
    m_pChart->SetGraphType(nType);
}

void CStackoraOcxCtrl::SetBkColor(std::uint32_t clr)
{
    m_pChart->SetBkColor(clr);
}

void CStackoraOcxCtrl::SetGraphBkColor(std::uint32_t clr)
{
    m_pChart->SetGraphBkColor(clr);
}

void CStackoraOcxCtrl::SetValueFormat(double dMax, double dMin, double dUnit)
{
    m_pChart->SetValueFormat(dMax, dMin, dUnit);
}

void CStackoraOcxCtrl::SetMargin(std::int32_t lLeft, std::int32_t lTop, std::int32_t lRight, std::int32_t lBottom)
{
    m_pChart->SetMargin(lLeft, lTop, lRight, lBottom);
}

void CStackoraOcxCtrl::SetItemTitle(std::int32_t lIndex, const std::string& strTitle)
{
    m_pChart->SetItemTitle(lIndex, strTitle);
}

void CStackoraOcxCtrl::SetSubItemInfo(std::int32_t lIndex, std::int32_t lSubIndex, const std::string& strTitle,
                                      std::uint32_t clr, double dValue)
{
    m_pChart->SetSubItemInfo(lIndex, lSubIndex, strTitle, clr, dValue);
}
