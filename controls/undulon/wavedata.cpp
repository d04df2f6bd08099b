#include "controls/undulon/wavedata.h"

#include "platform/fileio.h"

#include <cstring>
#include <fstream>

namespace {

// Uninitialised: the data is read straight into it. One spare unit for an odd length.
std::unique_ptr<std::int16_t[]> AllocateData(std::uint32_t nBytes)
{
    return std::unique_ptr<std::int16_t[]>(new std::int16_t[nBytes / 2 + 1]);
}

}  // namespace

void CWaveData::SetDefaultHeader()
{
    m_header = MakePcmWaveHeader(1, 16000, 16, 0);
    // The empty header counts its own 44 bytes, as the control has always set it.
    m_header.riffSize = kCanonicalWaveHeaderSize;
}

std::uint32_t CWaveData::TotalFrames() const
{
    const std::uint32_t nFrameBytes = std::uint32_t(Channels()) * (BitsPerSample() / 8);
    return nFrameBytes ? DataSize() / nFrameBytes : 0;
}

std::span<const BYTE> CWaveData::RawData() const
{
    return {reinterpret_cast<const BYTE*>(m_pRaw.get()), m_nRawBytes};
}

std::span<const std::int16_t> CWaveData::ChannelSamples(int nChannel) const
{
    if (Channels() == 1 && BitsPerSample() == 16)
        return nChannel == 0 && m_pRaw ? std::span<const std::int16_t>(m_pRaw.get(), TotalFrames())
                                       : std::span<const std::int16_t>();
    return m_channels[nChannel ? 1 : 0];
}

std::optional<std::uint32_t> CWaveData::DataLength(const CanonicalWaveHeader& header, std::size_t nAfterHeader)
{
    const int nBits = header.bitsPerSample;
    if ((nBits != 8 && nBits != 16) || header.channels < 1 || header.channels > 2 || header.sampleRate == 0)
        return std::nullopt;
    // A declared size of 0 or one past the end of the file: the recorder never
    // finished the header, so everything after it is taken as the samples.
    const std::size_t nData =
        (header.dataSize > 0 && header.dataSize <= nAfterHeader) ? header.dataSize : nAfterHeader;
    if (nData > UINT32_MAX - kCanonicalWaveHeaderSize)
        return std::nullopt;
    return static_cast<std::uint32_t>(nData);
}

CWaveData::OpenResult CWaveData::Open(const std::string& strPath)
{
    std::ifstream file(ToDiskPath(strPath), std::ios::binary | std::ios::ate);
    if (!file)
        return OpenResult::FileError;
    const std::streamoff nSize = file.tellg();
    if (nSize < std::streamoff(kCanonicalWaveHeaderSize))
        return nSize < 0 ? OpenResult::FileError : OpenResult::Refused;
    CanonicalWaveHeader header;
    file.seekg(0);
    if (!file.read(reinterpret_cast<char*>(&header), sizeof header))
        return OpenResult::FileError;
    const std::optional<std::uint32_t> nData = DataLength(header, std::size_t(nSize) - sizeof header);
    if (!nData)
        return OpenResult::Refused;
    auto pRaw = AllocateData(*nData);
    if (!file.read(reinterpret_cast<char*>(pRaw.get()), *nData))
        return OpenResult::FileError;
    Take(header, std::move(pRaw), *nData, strPath);
    return OpenResult::Loaded;
}

CWaveData::OpenResult CWaveData::Load(std::string_view fileBytes, const std::string& strPath)
{
    if (fileBytes.size() < kCanonicalWaveHeaderSize)
        return OpenResult::Refused;
    CanonicalWaveHeader header;
    std::memcpy(&header, fileBytes.data(), sizeof header);
    const std::optional<std::uint32_t> nData = DataLength(header, fileBytes.size() - sizeof header);
    if (!nData)
        return OpenResult::Refused;
    auto pRaw = AllocateData(*nData);
    std::memcpy(pRaw.get(), fileBytes.data() + sizeof header, *nData);
    Take(header, std::move(pRaw), *nData, strPath);
    return OpenResult::Loaded;
}

void CWaveData::Take(const CanonicalWaveHeader& header, std::unique_ptr<std::int16_t[]> pRaw, std::uint32_t nData,
                     const std::string& strPath)
{
    m_strPath = strPath;
    m_pRaw = std::move(pRaw);
    m_nRawBytes = nData;
    const CanonicalWaveHeader rewritten =
        MakePcmWaveHeader(header.channels, header.sampleRate, header.bitsPerSample, nData);
    m_header = header;
    m_header.dataSize = nData;
    m_header.byteRate = rewritten.byteRate;
    m_header.blockAlign = rewritten.blockAlign;
    m_header.formatTag = 1;
    m_header.riffSize = nData + kCanonicalWaveHeaderSize;
    SplitChannels();
}

void CWaveData::SplitChannels()
{
    for (auto& channel : m_channels)
        channel.clear();
    const int nChannels = Channels();
    if (nChannels == 1 && BitsPerSample() == 16)
        return;  // channel 0 is the stored data itself
    const std::uint32_t nFrames = TotalFrames();
    for (int c = 0; c < nChannels; ++c)
        m_channels[c].resize(nFrames);
    const BYTE* pRaw = RawData().data();
    if (BitsPerSample() == 16) {
        for (std::uint32_t f = 0; f < nFrames; ++f)
            for (int c = 0; c < nChannels; ++c) {
                const BYTE* p = pRaw + (std::size_t(f) * nChannels + c) * 2;
                m_channels[c][f] = static_cast<std::int16_t>(p[0] | p[1] << 8);
            }
    } else {
        for (std::uint32_t f = 0; f < nFrames; ++f)
            for (int c = 0; c < nChannels; ++c)
                m_channels[c][f] = static_cast<std::int16_t>(pRaw[std::size_t(f) * nChannels + c] - 128);
    }
}
