#pragma once

// The window a playing video is drawn in. It is an ordinary (non-native) widget that
// paints the latest decoded frame itself, so that widgets stacked above it, such as
// the subtitle overlay, are composed over the picture by Qt even on an X server
// without a compositor. Mouse input passes through to the window below it, the
// owner that takes the video window's messages.

#include <QImage>
#include <QVideoFrame>
#include <QWidget>

class CVideoSurface : public QWidget {
    Q_OBJECT
public:
    explicit CVideoSurface(QWidget* pParent = nullptr);

    // Keeps the frame; it is turned into a picture only when the surface paints.
    void PresentFrame(const QVideoFrame& frame);
    // The picture of the latest frame (null before the first one).
    QImage CurrentImage();

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QVideoFrame m_frame;
    QImage m_image;
    bool m_bFresh = false;  // m_frame has not been turned into m_image yet
};

// The picture of a decoded frame: planar and semi-planar 4:2:0 YUV (BT.601, video
// range) and the RGB formats; a null image for other formats. Done here rather than
// by QVideoFrame::toImage, which on a display without OpenGL stalls the player for
// seconds per frame.
QImage VideoFrameToImage(QVideoFrame frame);
