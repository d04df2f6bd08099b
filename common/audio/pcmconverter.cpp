#include "common/audio/pcmconverter.h"

#include <algorithm>

CPcmConverter::CPcmConverter(unsigned nSrcRate, unsigned nSrcChannels, unsigned nDstRate, unsigned nDstChannels)
    : m_nSrcRate(std::max(1u, nSrcRate)), m_nSrcChannels(std::max(1u, nSrcChannels)),
      m_nDstRate(std::max(1u, nDstRate)), m_nDstChannels(std::max(1u, nDstChannels)),
      m_prev(m_nDstChannels), m_cur(m_nDstChannels)
{
}

// Equal counts copy; fewer output channels take the average of all inputs; more
// output channels repeat the (averaged) input.
void CPcmConverter::MapChannels(const std::int16_t* pFrame, std::int16_t* pOut) const
{
    if (m_nSrcChannels == m_nDstChannels) {
        std::copy(pFrame, pFrame + m_nSrcChannels, pOut);
        return;
    }
    long nSum = 0;
    for (unsigned c = 0; c < m_nSrcChannels; ++c)
        nSum += pFrame[c];
    std::fill(pOut, pOut + m_nDstChannels, static_cast<std::int16_t>(nSum / long(m_nSrcChannels)));
}

// Output frame k stands at input position k * src / dst; it is made by linear
// interpolation between the two input frames around that position, which must both
// be known (or, at the end, from the last frame alone).
void CPcmConverter::EmitUpTo(std::uint64_t nFramesKnown, bool bFinal, std::vector<std::int16_t>& out)
{
    for (;;) {
        const std::uint64_t nScaled = m_nOut * m_nSrcRate;
        const std::uint64_t nIndex = nScaled / m_nDstRate;
        const std::uint64_t nFrac = nScaled % m_nDstRate;
        if (bFinal ? nScaled >= nFramesKnown * m_nDstRate : nIndex + 2 > nFramesKnown)
            return;
        // Only the frames nFramesKnown-2 (prev) and nFramesKnown-1 (cur) are kept.
        const bool bFromPrev = nIndex + 2 == nFramesKnown;
        for (unsigned c = 0; c < m_nDstChannels; ++c) {
            if (!bFromPrev) {
                out.push_back(m_cur[c]);
                continue;
            }
            const std::int64_t a = m_prev[c];
            const std::int64_t b = m_cur[c];
            out.push_back(static_cast<std::int16_t>((a * std::int64_t(m_nDstRate - nFrac) + b * std::int64_t(nFrac)) / m_nDstRate));
        }
        ++m_nOut;
    }
}

void CPcmConverter::Convert(const std::int16_t* pSamples, std::size_t nFrames, std::vector<std::int16_t>& out)
{
    for (std::size_t i = 0; i < nFrames; ++i) {
        std::swap(m_prev, m_cur);
        MapChannels(pSamples + i * m_nSrcChannels, m_cur.data());
        ++m_nIn;
        if (m_nSrcRate == m_nDstRate) {
            out.insert(out.end(), m_cur.begin(), m_cur.end());
            ++m_nOut;
            continue;
        }
        EmitUpTo(m_nIn, false, out);
    }
}

void CPcmConverter::Finish(std::vector<std::int16_t>& out)
{
    if (m_nSrcRate != m_nDstRate && m_nIn > 0)
        EmitUpTo(m_nIn, true, out);
}
