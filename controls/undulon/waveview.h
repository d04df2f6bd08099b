#pragma once

// CWaveView: the view values of the waveform window (first frame shown, horizontal
// and vertical scale, colours) and the picture they draw into. The window paints by
// copying from the picture; the picture is drawn again only on a load, a colour
// change or a resize.

#include "platform/types.h"

#include <QImage>
#include <QRect>

#include <cstdint>
#include <span>

class CWaveData;
class QPainter;

class CWaveView {
public:
    // Frames per pixel column below which the picture keeps only each column's
    // minimum and maximum (more than 20 frames a column).
    static constexpr double kColumnModeStep = 0.05;

    // The picture covers `size` (the screen), as the window makes it.
    explicit CWaveView(QSize size = QSize(1, 1));

    // Samples per pixel := frames from the view start over the width, 1.0 when that
    // is 0; vertical scale := full scale over the height, 1.0 when that is 0.
    void RescaleView(int nWidth, int nHeight);
    // Draws `client` of the picture: background, one zero line per channel and the
    // waveform of every channel that has samples.
    void RenderWaveform(const QRect& client, const CWaveData& data);
    // Background and one centre line; data and view values stay.
    void ClearView(const QRect& client);

    const QImage& Picture() const { return m_picture; }
    // Grows the picture to cover `size`; what it showed is kept.
    void EnsureSize(QSize size);

    // Pixel column of a frame in this view.
    int ColumnOf(std::int64_t nFrame) const;

    std::int32_t m_nViewStart = 0;
    std::uint32_t m_nTotalFrames = 0;
    float m_fSamplesPerPixel = 1.0f;
    float m_fVerticalScale = 1.0f;
    float m_fFullScale = 30000.0f;
    COLORREF m_clrBk = RGB(250, 250, 250);
    COLORREF m_clrWave = RGB(0, 255, 0);
    COLORREF m_clrCentreLine = RGB(0, 255, 0);

private:
    void DrawLane(QPainter& painter, std::span<const std::int16_t> samples, int nZeroY, int nChannels,
                  int nHeight);

    QImage m_picture;
};

// The columns of a stretch of samples: where column `c` (from 0) begins when the
// pixel column of sample k is trunc(k × step).
std::size_t FirstSampleOfColumn(int nColumn, double dStep);
