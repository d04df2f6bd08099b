#pragma once

// The window a playing video is drawn in. It is an ordinary (non-native) widget that
// paints the latest decoded frame itself, so that widgets stacked above it, such as
// the subtitle overlay, are composed over the picture by Qt even on an X server
// without a compositor. Mouse input passes through to the window below it, the
// owner that takes the video window's messages.

#include <QImage>
#include <QWidget>

class QVideoFrame;

class CVideoSurface : public QWidget {
    Q_OBJECT
public:
    explicit CVideoSurface(QWidget* pParent = nullptr);

    // Keeps the frame for painting; frames are only converted while the surface shows.
    void PresentFrame(const QVideoFrame& frame);
    const QImage& CurrentImage() const { return m_image; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QImage m_image;
};
