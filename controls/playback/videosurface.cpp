#include "controls/playback/videosurface.h"

#include <QPainter>
#include <QVideoFrame>

CVideoSurface::CVideoSurface(QWidget* pParent) : QWidget(pParent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CVideoSurface::PresentFrame(const QVideoFrame& frame)
{
    if (!isVisible() || !frame.isValid())
        return;
    m_image = frame.toImage();
    update();
}

void CVideoSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The graph places the surface at the fitted rectangle, so the frame fills it.
    if (m_image.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(rect(), m_image);
}
