#pragma once

// The canonical 44-byte header of a PCM WAV file: "RIFF", one 16-byte "fmt " chunk
// and the "data" chunk header, all little-endian. Recordings are written with it,
// and the waveform control reads its samples from offset 44, so both sides must
// agree on this exact layout.

#include "platform/types.h"

#include <bit>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "WAV headers are used in place");

#pragma pack(push, 1)
struct CanonicalWaveHeader {
    char riff[4];
    std::uint32_t riffSize;  // bytes after these first 8; the waveform control stores data size + 44
    char waveFmt[8];
    std::uint32_t fmtSize;
    std::uint16_t formatTag;
    std::uint16_t channels;
    std::uint32_t sampleRate;
    std::uint32_t byteRate;
    std::uint16_t blockAlign;
    std::uint16_t bitsPerSample;
    char data[4];
    std::uint32_t dataSize;  // bytes of samples after the header
};
#pragma pack(pop)
static_assert(sizeof(CanonicalWaveHeader) == 44);

inline constexpr std::uint32_t kCanonicalWaveHeaderSize = sizeof(CanonicalWaveHeader);

// A PCM header whose byte rate and block align follow from the other values.
inline CanonicalWaveHeader MakePcmWaveHeader(std::uint16_t nChannels, std::uint32_t nSampleRate,
                                             std::uint16_t nBitsPerSample, std::uint32_t nDataSize)
{
    CanonicalWaveHeader header{};
    std::memcpy(header.riff, "RIFF", 4);
    std::memcpy(header.waveFmt, "WAVEfmt ", 8);
    std::memcpy(header.data, "data", 4);
    header.riffSize = nDataSize + 36;
    header.fmtSize = 16;
    header.formatTag = 1;
    header.channels = nChannels;
    header.sampleRate = nSampleRate;
    header.blockAlign = static_cast<std::uint16_t>(nChannels * (nBitsPerSample / 8));
    header.byteRate = nSampleRate * header.blockAlign;
    header.bitsPerSample = nBitsPerSample;
    header.dataSize = nDataSize;
    return header;
}
