#pragma once

// CWaveData: an uncompressed PCM recording read into one sample buffer per channel.
// The format and the samples are found by walking the file's chunks: recordings made
// by other programs carry other chunks (LIST, fact, ...) and longer format chunks
// before their samples. The header image held is the canonical 44-byte one.

#include "platform/types.h"
#include "platform/waveheader.h"

#include <cstdint>
#include <memory>
#include <span>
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
    // that is no RIFF WAVE file or lacks its format or data chunk, no channel or more
    // than two, a sample rate of 0, samples other than 8 or 16 bits, or 16-bit samples
    // that are not PCM: such a file would draw or play garbage.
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
    std::span<const std::int16_t> ChannelSamples(int nChannel) const;
    // The sample data exactly as stored after the header (interleaved for stereo).
    std::span<const BYTE> RawData() const;

private:
    void Take(const CanonicalWaveHeader& header, std::unique_ptr<std::int16_t[]> pRaw, const std::string& strPath);
    void SplitChannels();

    CanonicalWaveHeader m_header{};
    // The stored data, held as 16-bit units so that a mono 16-bit recording, the
    // usual one, is its own channel 0 without a copy of many megabytes.
    std::unique_ptr<std::int16_t[]> m_pRaw;
    std::uint32_t m_nRawBytes = 0;
    std::vector<std::int16_t> m_channels[2];  // stereo and 8-bit recordings only
    std::string m_strPath;  // GBK
};
