#include "controls/playback/videosurface.h"

#include <QPainter>
#include <QVideoFrameFormat>

#include <algorithm>

namespace {

inline QRgb YuvToRgb(int y, int u, int v)
{
    const int c = 298 * (y - 16);
    const int d = u - 128;
    const int e = v - 128;
    const auto clamp = [](int x) { return std::clamp(x >> 8, 0, 255); };
    return qRgb(clamp(c + 409 * e + 128), clamp(c - 100 * d - 208 * e + 128), clamp(c + 516 * d + 128));
}

// `uStep`: bytes between two chroma samples of a row (1 planar, 2 interleaved).
QImage Yuv420ToImage(const QVideoFrame& frame, const uchar* pY, int nYStride, const uchar* pU, const uchar* pV,
                     int nUvStride, int nUvStep)
{
    const int nWidth = frame.width();
    const int nHeight = frame.height();
    QImage image(nWidth, nHeight, QImage::Format_RGB32);
    for (int row = 0; row < nHeight; ++row) {
        auto* pOut = reinterpret_cast<QRgb*>(image.scanLine(row));
        const uchar* pYRow = pY + row * nYStride;
        const uchar* pURow = pU + (row / 2) * nUvStride;
        const uchar* pVRow = pV + (row / 2) * nUvStride;
        for (int col = 0; col < nWidth; ++col) {
            const int chroma = (col / 2) * nUvStep;
            pOut[col] = YuvToRgb(pYRow[col], pURow[chroma], pVRow[chroma]);
        }
    }
    return image;
}

}  // namespace

QImage VideoFrameToImage(QVideoFrame frame)
{
    if (!frame.isValid() || !frame.map(QVideoFrame::ReadOnly))
        return {};
    QImage image;
    switch (frame.pixelFormat()) {
    case QVideoFrameFormat::Format_YUV420P:
        image = Yuv420ToImage(frame, frame.bits(0), frame.bytesPerLine(0), frame.bits(1), frame.bits(2),
                              frame.bytesPerLine(1), 1);
        break;
    case QVideoFrameFormat::Format_YV12:
        image = Yuv420ToImage(frame, frame.bits(0), frame.bytesPerLine(0), frame.bits(2), frame.bits(1),
                              frame.bytesPerLine(1), 1);
        break;
    case QVideoFrameFormat::Format_NV12:
        image = Yuv420ToImage(frame, frame.bits(0), frame.bytesPerLine(0), frame.bits(1), frame.bits(1) + 1,
                              frame.bytesPerLine(1), 2);
        break;
    case QVideoFrameFormat::Format_NV21:
        image = Yuv420ToImage(frame, frame.bits(0), frame.bytesPerLine(0), frame.bits(1) + 1, frame.bits(1),
                              frame.bytesPerLine(1), 2);
        break;
    default:
        if (const QImage::Format format = QVideoFrameFormat::imageFormatFromPixelFormat(frame.pixelFormat());
            format != QImage::Format_Invalid)
            image = QImage(frame.bits(0), frame.width(), frame.height(), frame.bytesPerLine(0), format).copy();
        break;
    }
    frame.unmap();
    return image;
}

CVideoSurface::CVideoSurface(QWidget* pParent) : QWidget(pParent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CVideoSurface::PresentFrame(const QVideoFrame& frame)
{
    if (!frame.isValid())
        return;
    m_frame = frame;
    m_bFresh = true;
    if (isVisible())
        update();
}

QImage CVideoSurface::CurrentImage()
{
    if (m_bFresh) {
        m_image = VideoFrameToImage(m_frame);
        m_bFresh = false;
    }
    return m_image;
}

void CVideoSurface::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The graph places the surface at the fitted rectangle, so the frame fills it.
    const QImage image = CurrentImage();
    if (image.isNull())
        painter.fillRect(rect(), Qt::black);
    else
        painter.drawImage(rect(), image);
}
