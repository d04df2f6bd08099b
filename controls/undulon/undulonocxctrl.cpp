/*
 * Hosts one waveform window over the whole client area and maps the component-model dispatch ids
 * to it through a static table. Every dispatched call except the about box forwards to the
 * waveform window, which holds the recording, the selection and the playback state. The window is
 * resized along with this object's client area.
 */
#include "controls/undulon/undulonocxctrl.h"

#include "controls/undulon/undulonids.h"
#include "platform/gbk.h"

#include <QApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include <cmath>

namespace {

// The control's icon: one period of a wave, as the control draws recordings.
QPixmap ControlIcon()
{
    QPixmap icon(32, 32);
    // A 32 by 32 pixmap with a green centre line at y 16 and one sine period 12 pixels either side
    // of it; x 31 reaches a full turn, back on the centre line.
    icon.fill(QColor(250, 250, 250));
    QPainter painter(&icon);
    painter.setPen(QColor(0, 160, 0));
    painter.drawLine(0, 16, 31, 16);
    QPointF previous(0, 16);
    for (int x = 1; x < 32; ++x) {
        const QPointF next(x, 16 - 12 * std::sin(x * 2 * M_PI / 31));
        painter.drawLine(previous, next);
        previous = next;
    }
    return icon;
}

}  // namespace

CUndulonOcxCtrl::CUndulonOcxCtrl(QWidget* pParent) : Window(pParent)
{
    // A child of this window, so Qt deletes it with it; the QPointer becomes null if the waveform
    // window goes first.
    m_pWave = new CUndulonCtrl(this);
    m_pWave->setGeometry(rect());
    m_pWave->show();
}

const DispatchTable<CUndulonOcxCtrl>& CUndulonOcxCtrl::GetDispatchTable()
{
    using namespace undulon;
    // Built once, on the first call, and shared by all instances.
    static const auto table = DispatchTable<CUndulonOcxCtrl>()
                                  .Method(DISPID_ABOUTBOX, "AboutBox", &CUndulonOcxCtrl::AboutBox)
                                  .Method(DISPID_SETBKCOLOR, "SetBkColor", &CUndulonOcxCtrl::SetBkColor)
                                  .Method(DISPID_OPENWAVEFILE, "OpenWaveFile", &CUndulonOcxCtrl::OpenWaveFile)
                                  .Method(DISPID_SETWAVELINECOLOR, "SetWaveLineColor",
                                          &CUndulonOcxCtrl::SetWaveLineColor)
                                  .Method(DISPID_PLAY, "Play", &CUndulonOcxCtrl::Play)
                                  .Method(DISPID_CLEAR, "Clear", &CUndulonOcxCtrl::Clear)
                                  .Method(DISPID_STOP, "Stop", &CUndulonOcxCtrl::Stop)
                                  .Method(DISPID_GETCLICKTIME, "GetClickTime", &CUndulonOcxCtrl::GetClickTime);
    return table;
}

void CUndulonOcxCtrl::resizeEvent(QResizeEvent* pEvent)
{
    Window::resizeEvent(pEvent);
    // Skipped once the waveform window is gone.
    if (m_pWave) {
        m_pWave->setGeometry(rect());
        m_pWave->update();
    }
}

void CUndulonOcxCtrl::AboutBox()
{
    QMessageBox box(QMessageBox::NoIcon, GbkToQString("关于 Undulon Control"), GbkToQString("Undulon Control 1.0 版"),
                    QMessageBox::NoButton, QApplication::activeWindow());
    box.setIconPixmap(ControlIcon());
    box.setTextFormat(Qt::PlainText);
    // The single button is also the escape button, so Esc closes the box.
    box.setEscapeButton(box.addButton(GbkToQString("确定"), QMessageBox::AcceptRole));
    box.exec();
}

void CUndulonOcxCtrl::SetBkColor(std::uint32_t clr)
{
    m_pWave->SetBkColor(clr);
}

void CUndulonOcxCtrl::OpenWaveFile(const std::string& strFileName)
{
    // An unreadable file throws, which the dispatch table reports to the caller.
    m_pWave->OpenWaveFile(strFileName);
}

void CUndulonOcxCtrl::SetWaveLineColor(std::uint32_t clr)
{
    m_pWave->SetWaveLineColor(clr);
}

void CUndulonOcxCtrl::Play()
{
    (void)m_pWave->Play();
}

void CUndulonOcxCtrl::Clear()
{
    m_pWave->ClearView();
}

void CUndulonOcxCtrl::Stop()
{
    // Stopping when nothing plays returns false, which is dropped.
    m_pWave->Stop();
}

std::int32_t CUndulonOcxCtrl::GetClickTime()
{
    // Milliseconds from the start of the recording to where the last play began.
    return m_pWave->GetClickTime();
}
