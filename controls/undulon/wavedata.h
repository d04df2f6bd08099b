#pragma once

// CWaveData: an uncompressed PCM recording read into one sample buffer per channel.
// The header is taken as the canonical 44-byte one and the samples always start at
// offset 44, as the program's own recordings are written.

#include "platform/types.h"
#include "platform/waveheader.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class CWaveData {
public:
    enum class OpenResult {
        Loaded,
        FileError,  // the file cannot be read: the caller reports it
        Refused,    // not a recording this class can show; nothing changed
    };

    CWaveData() { SetDefaultHeader(); }
    virtual ~CWaveData() = default;
    CWaveData(const CWaveData&) = delete;
    CWaveData& operator=(const CWaveData&) = delete;

    // Reads the file at `strPath` (GBK).
    [[nodiscard]] OpenResult Open(const std::string& strPath);
    // The same on the file's bytes. Refused, leaving everything as it was, for a file
    // shorter than its header, no channel or more than two, a sample rate of 0, or
    // samples other than 8 or 16 bits: such a header would draw or play garbage.
    [[nodiscard]] OpenResult Load(std::string_view fileBytes, const std::string& strPath);

    // 16 kHz 16-bit mono with no data, and no sample buffers.
    void SetDefaultHeader();

    const CanonicalWaveHeader& Header() const { return m_header; }
    int Channels() const { return m_header.channels; }
    std::uint32_t SampleRate() const { return m_header.sampleRate; }
    int BitsPerSample() const { return m_header.bitsPerSample; }
    std::uint32_t DataSize() const { return m_header.dataSize; }
    std::uint32_t TotalFrames() const;
    const std::string& Path() const { return m_strPath; }

    // The samples of channel 0 (mono, or left) or 1 (right): signed 16-bit values,
    // 8-bit ones as the stored byte minus 128. Empty when the channel has no data.
    const std::vector<std::int16_t>& ChannelSamples(int nChannel) const { return m_channels[nChannel ? 1 : 0]; }
    // The sample data exactly as stored after the header (interleaved for stereo).
    const std::vector<BYTE>& RawData() const { return m_raw; }

private:
    void SplitChannels();

    CanonicalWaveHeader m_header{};
    std::vector<std::int16_t> m_channels[2];
    std::vector<BYTE> m_raw;
    std::string m_strPath;  // GBK
};
