/*
 * Exposes the pie chart as a component object. The constructor creates one CRondagramCtrl child,
 * and resizeEvent keeps it covering the whole client area. A dispatch table maps each dispatch id
 * to a member that forwards the call unchanged to that child. AboutBox shows a Qt message box
 * whose icon is a two-slice pie painted at run time.
 */
#include "controls/rondagram/rondagramocxctrl.h"

#include "controls/rondagram/rondagramids.h"
#include "platform/gbk.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

namespace {

// The control's icon: a small pie, as the chart draws it.
QPixmap ControlIcon()
{
    // The icon is a transparent 32 by 32 pixmap with two pie slices. Qt counts their angles in
    // sixteenths of a degree, counter-clockwise from three o'clock: 0 to 250 degrees in blue, then
    // the remaining 110 in orange.
    QPixmap icon(32, 32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 255));
    painter.drawPie(QRectF(2, 2, 28, 28), 0, 250 * 16);
    painter.setBrush(QColor(255, 128, 0));
    painter.drawPie(QRectF(2, 2, 28, 28), 250 * 16, 110 * 16);
    return icon;
}

}  // namespace

CRondagramOcxCtrl::CRondagramOcxCtrl(QWidget* pParent) : Window(pParent)
{
    // The chart is parented to this control, so Qt deletes it along with the control, and the
    // QPointer reads null if the chart goes first.
    m_pChart = new CRondagramCtrl(this);
    m_pChart->setGeometry(rect());
    m_pChart->show();
}

const DispatchTable<CRondagramOcxCtrl>& CRondagramOcxCtrl::GetDispatchTable()
{
    using namespace rondagram;
    // The function-local static is built once, on the first call. Hosts call methods by these
    // names and ids, so they must stay as spelled.
    static const auto table = DispatchTable<CRondagramOcxCtrl>()
                                  .Method(DISPID_ABOUTBOX, "AboutBox", &CRondagramOcxCtrl::AboutBox)
                                  .Method(DISPID_SETBKCOLOR, "SetBkColor", &CRondagramOcxCtrl::SetBkColor)
                                  .Method(DISPID_ADDITEM, "AddItem", &CRondagramOcxCtrl::AddItem)
                                  .Method(DISPID_SETITEMVAULE, "SetItemVaule", &CRondagramOcxCtrl::SetItemVaule)
                                  .Method(DISPID_SETITEMCOLOR, "SetItemColor", &CRondagramOcxCtrl::SetItemColor)
                                  .Method(DISPID_SETITEMTITLE, "SetItemTitle", &CRondagramOcxCtrl::SetItemTitle)
                                  .Method(DISPID_REMOVEALLITEM, "RemoveAllItem", &CRondagramOcxCtrl::RemoveAllItem)
                                  .Method(DISPID_REMOVEITEM, "RemoveItem", &CRondagramOcxCtrl::RemoveItem)
                                  .Method(DISPID_SETGRAPHTYPE, "SetGraphType", &CRondagramOcxCtrl::SetGraphType);
    return table;
}

void CRondagramOcxCtrl::resizeEvent(QResizeEvent* pEvent)
{
    Window::resizeEvent(pEvent);
    // The null check covers a chart window that has already been destroyed.
    if (m_pChart) {
        // rect() is in this widget's own coordinates, so the chart sits at 0,0 and spans the full
        // size.
        m_pChart->setGeometry(rect());
        m_pChart->update();
    }
}

void CRondagramOcxCtrl::AboutBox()
{
    // The strings are converted from GBK, and the dialog runs modally over the active window.
    QMessageBox box(QMessageBox::NoIcon, GbkToQString("关于 Rondagram Control"),
                    GbkToQString("Rondagram Control 1.0 版"), QMessageBox::NoButton, QApplication::activeWindow());
    box.setIconPixmap(ControlIcon());
    box.setTextFormat(Qt::PlainText);
    // Its single button is also the escape button, so Esc closes the box.
    box.setEscapeButton(box.addButton(GbkToQString("确定"), QMessageBox::AcceptRole));
    box.exec();
}

void CRondagramOcxCtrl::SetBkColor(std::uint32_t clr)
{
    m_pChart->SetBkColor(clr);
}

void CRondagramOcxCtrl::AddItem(const std::string& strTitle, std::uint32_t clr, double dValue)
{
    m_pChart->AddItem(strTitle, clr, dValue);
}

void CRondagramOcxCtrl::SetItemVaule(std::int32_t lIndex, double dValue)
{
    m_pChart->SetItemVaule(lIndex, dValue);
}

void CRondagramOcxCtrl::SetItemColor(std::int32_t lIndex, std::uint32_t clr)
{
    m_pChart->SetItemColor(lIndex, clr);
}

void CRondagramOcxCtrl::SetItemTitle(std::int32_t lIndex, const std::string& strTitle)
{
    m_pChart->SetItemTitle(lIndex, strTitle);
}

void CRondagramOcxCtrl::RemoveAllItem()
{
    m_pChart->RemoveAllItem();
}

void CRondagramOcxCtrl::RemoveItem(std::int32_t lIndex)
{
    m_pChart->RemoveItem(lIndex);
}

void CRondagramOcxCtrl::SetGraphType(std::int32_t nType)
{
    m_pChart->SetGraphType(nType);
}
