/*
 * Draws a recording's waveform into an off-screen picture that the window copies from when it
 * paints. RescaleView sets samples per pixel and the vertical scale from the frame count and the
 * window size. RenderWaveform then clears the client rectangle, draws one zero line per channel
 * and hands each channel with samples to DrawLane. DrawLane sets its own scale from that channel's
 * peak and writes it back to m_fFullScale and m_fVerticalScale, so after a stereo draw these hold
 * the last channel's values.
 */
#include "controls/undulon/waveview.h"

#include "controls/undulon/wavedata.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

QColor ToQColor(COLORREF clr)
{
    return QColor(GetRValue(clr), GetGValue(clr), GetBValue(clr));
}

// Pixel y of a sample: the zero line minus the sample in vertical pixels, truncated.
int SampleY(int nZeroY, int nSample, double dVerticalScale)
{
    return static_cast<int>(nZeroY - nSample / dVerticalScale);
}

}  // namespace

// Returns the smallest k with trunc(k × step) at least the column, and 0 for column 0 or less.
// With step 0.3 and column 2, ceil(2 / 0.3) is 7; sample 6 lands in column 1 and sample 7 in
// column 2, so 7 is returned.
std::size_t FirstSampleOfColumn(int nColumn, double dStep)
{
    if (nColumn <= 0)
        return 0;
    auto k = static_cast<std::size_t>(std::ceil(nColumn / dStep));
    // The division may land one sample either side of the exact border.
    while (k > 0 && static_cast<int>((k - 1) * dStep) >= nColumn)
        --k;
    while (static_cast<int>(k * dStep) < nColumn)
        ++k;
    return k;
}

CWaveView::CWaveView(QSize size) : m_picture(size.expandedTo(QSize(1, 1)), QImage::Format_RGB32)
{
    m_picture.fill(ToQColor(m_clrBk));
}

void CWaveView::EnsureSize(QSize size)
{
    // Only grows: each side becomes the larger of the two, the old picture keeps the top-left
    // corner and the new area gets the background.
    const QSize wanted = m_picture.size().expandedTo(size);
    if (wanted == m_picture.size())
        return;
    QImage larger(wanted, QImage::Format_RGB32);
    larger.fill(ToQColor(m_clrBk));
    QPainter(&larger).drawImage(0, 0, m_picture);
    m_picture = std::move(larger);
}

int CWaveView::ColumnOf(std::int64_t nFrame) const
{
    const double dSpp = m_fSamplesPerPixel != 0.0f ? m_fSamplesPerPixel : 1.0;
    // Truncates toward zero, so a frame less than one pixel before the view start also maps to
    // column 0; with view start 1000 and 10 samples per pixel, frame 1255 is column 25.
    return static_cast<int>((nFrame - m_nViewStart) / dSpp);
}

void CWaveView::RescaleView(int nWidth, int nHeight)
{
    // With 480000 frames from the view start, width 800 and the default full scale of 30000 over
    // height 200, this gives 600 samples per pixel and a vertical scale of 150.
    const double dFrames = static_cast<double>(m_nTotalFrames) - m_nViewStart;
    m_fSamplesPerPixel = nWidth ? static_cast<float>(dFrames / nWidth) : 0.0f;
    if (m_fSamplesPerPixel == 0.0f)
        m_fSamplesPerPixel = 1.0f;
    m_fVerticalScale = nHeight ? m_fFullScale / nHeight : 0.0f;
    if (m_fVerticalScale == 0.0f)
        m_fVerticalScale = 1.0f;
}

void CWaveView::ClearView(const QRect& client)
{
    QPainter painter(&m_picture);
    painter.fillRect(client, ToQColor(m_clrBk));
    painter.setPen(ToQColor(m_clrCentreLine));
    const int y = (client.top() + client.top() + client.height()) / 2;
    painter.drawLine(0, y, client.right(), y);
}

void CWaveView::RenderWaveform(const QRect& client, const CWaveData& data)
{
    const int nChannels = data.Channels();
    const int nHeight = client.height();
    // Half the height is split between the channels: height 200 gives zero lines at 100 for mono,
    // and at 50 and 150 for stereo.
    const int nHalfLane = (nHeight / 2) / nChannels;
    QPainter painter(&m_picture);
    painter.fillRect(client, ToQColor(m_clrBk));
    for (int c = 0; c < nChannels; ++c) {
        const int y = client.top() + (c == 0 ? nHalfLane : 3 * nHalfLane);
        painter.setPen(ToQColor(m_clrCentreLine));
        painter.drawLine(0, y, client.right(), y);
        const auto& samples = data.ChannelSamples(c);
        if (!samples.empty())
            DrawLane(painter, samples, y, nChannels, nHeight);
    }
}

void CWaveView::DrawLane(QPainter& painter, std::span<const std::int16_t> samples, int nZeroY, int nChannels,
                         int nHeight)
{
    // The peak over the whole recording, not only what is visible, so that scrolling
    // keeps one scale.
    const auto [itMin, itMax] = std::minmax_element(samples.begin(), samples.end());
    const int nPeak = std::max({0, std::abs(int(*itMin)), std::abs(int(*itMax))});
    // Silence has nothing to scale: its zero line is all there is to draw.
    if (nPeak == 0 || nHeight <= 0)
        return;
    // Peak 8000 at height 200: mono gives full scale 20000, 100 per pixel and a peak 80 pixels
    // from the zero line; stereo doubles the scale, so the peak reaches 40 of its 50.
    m_fFullScale = static_cast<float>(nPeak * 2.5 * nChannels);
    const double vs = static_cast<double>(m_fFullScale) / nHeight;  // the peak reaches 0.8 of the half lane
    m_fVerticalScale = static_cast<float>(vs);

    const double dSpp = m_fSamplesPerPixel != 0.0f ? m_fSamplesPerPixel : 1.0;
    const double dStep = 1.0 / dSpp;
    const std::size_t nStart = std::min<std::size_t>(std::max(0, m_nViewStart), samples.size());
    const std::size_t nEnd = std::min<std::size_t>(samples.size(), m_nTotalFrames);
    if (nStart >= nEnd)
        return;
    const std::int16_t* pSamples = samples.data() + nStart;
    const std::size_t nCount = nEnd - nStart;
    painter.setPen(ToQColor(m_clrWave));
    QPoint current(0, nZeroY);
    auto lineTo = [&](int x, int nSample) {
        const QPoint next(x, SampleY(nZeroY, nSample, vs));
        painter.drawLine(current, next);
        current = next;
    };

    // dStep is pixels per frame; below 0.05, that is over 20 frames a column, each column is
    // reduced to its extremes.
    if (dStep < kColumnModeStep) {
        // Column mode: each column's smallest and largest sample as one vertical
        // stroke, joined to the next column through its last sample. Column 0 starts
        // from the zero line.
        int nSmallest = 0;
        int nLargest = 0;
        int nColumn = 0;
        std::size_t k = 0;
        while (k < nCount) {
            const std::size_t nNext = std::min(nCount, FirstSampleOfColumn(nColumn + 1, dStep));
            const auto [lo, hi] = std::minmax_element(pSamples + k, pSamples + nNext);
            nSmallest = std::min<int>(nSmallest, *lo);
            nLargest = std::max<int>(nLargest, *hi);
            const int nPrevious = pSamples[nNext - 1];
            painter.drawLine(nColumn, SampleY(nZeroY, nSmallest, vs), nColumn, SampleY(nZeroY, nLargest, vs));
            current = QPoint(nColumn, SampleY(nZeroY, nLargest, vs));
            lineTo(nColumn, nPrevious);
            k = nNext;
            if (k >= nCount)
                break;
            const int nNewColumn = static_cast<int>(k * dStep);
            lineTo(nNewColumn, pSamples[k]);
            nSmallest = nLargest = pSamples[k];
            nColumn = nNewColumn;
        }
        return;
    }

    // Line mode: every frame is joined to the one before; frames sharing a column
    // stretch it up or down.
    int nSmallest = 0;
    int nLargest = 0;
    int nColumn = 0;
    for (std::size_t k = 0; k < nCount; ++k) {
        const int nSample = pSamples[k];
        // With 2 samples per pixel frames 0 and 1 share column 0; a frame draws within its column
        // only when it passes the extremes so far, and the next column's line starts from the last
        // extreme drawn.
        const int x = static_cast<int>(k * dStep);
        if (x == nColumn) {
            if (nSample > nLargest) {
                current = QPoint(nColumn, SampleY(nZeroY, nLargest, vs));
                lineTo(nColumn, nSample);
                nLargest = nSample;
            } else if (nSample < nSmallest) {
                current = QPoint(nColumn, SampleY(nZeroY, nSmallest, vs));
                lineTo(nColumn, nSample);
                nSmallest = nSample;
            }
        } else {
            lineTo(x, nSample);
            nSmallest = nLargest = nSample;
            nColumn = x;
        }
    }
}
