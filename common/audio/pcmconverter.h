#pragma once

// Converts a stream of 16-bit PCM frames to another sample rate and channel count,
// so that audio of one format can be appended to a file of another.

#include <cstddef>
#include <cstdint>
#include <vector>

class CPcmConverter {
public:
    // Rates in samples per second and channel counts, all at least 1.
    CPcmConverter(unsigned nSrcRate, unsigned nSrcChannels, unsigned nDstRate, unsigned nDstChannels);

    // Appends to `out` the converted frames of `nFrames` interleaved input frames.
    // Output that depends on the next input frame waits for the next call.
    void Convert(const std::int16_t* pSamples, std::size_t nFrames, std::vector<std::int16_t>& out);
    // Appends the frames still owed after the last input frame.
    void Finish(std::vector<std::int16_t>& out);

private:
    void MapChannels(const std::int16_t* pFrame, std::int16_t* pOut) const;
    void EmitUpTo(std::uint64_t nFramesKnown, bool bFinal, std::vector<std::int16_t>& out);

    unsigned m_nSrcRate;
    unsigned m_nSrcChannels;
    unsigned m_nDstRate;
    unsigned m_nDstChannels;
    std::vector<std::int16_t> m_prev;  // last input frame, in output channels
    std::vector<std::int16_t> m_cur;
    std::uint64_t m_nIn = 0;   // input frames seen
    std::uint64_t m_nOut = 0;  // output frames made
};
