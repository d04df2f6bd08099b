#include "controls/undulon/wavedata.h"

#include "platform/fileio.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace {

bool ReadWholeFile(const std::string& strPath, std::string& bytes)
{
    std::ifstream file(ToDiskPath(strPath), std::ios::binary);
    if (!file)
        return false;
    bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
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

CWaveData::OpenResult CWaveData::Open(const std::string& strPath)
{
    std::string bytes;
    if (!ReadWholeFile(strPath, bytes))
        return OpenResult::FileError;
    return Load(bytes, strPath);
}

CWaveData::OpenResult CWaveData::Load(std::string_view fileBytes, const std::string& strPath)
{
    if (fileBytes.size() < kCanonicalWaveHeaderSize)
        return OpenResult::Refused;
    CanonicalWaveHeader header;
    std::memcpy(&header, fileBytes.data(), sizeof header);
    const int nBits = header.bitsPerSample;
    if ((nBits != 8 && nBits != 16) || header.channels < 1 || header.channels > 2 || header.sampleRate == 0)
        return OpenResult::Refused;

    // A declared size of 0 or one past the end of the file: the recorder never
    // finished the header, so everything after it is taken as the samples.
    const std::string_view samples = fileBytes.substr(kCanonicalWaveHeaderSize);
    const std::size_t nData = (header.dataSize > 0 && header.dataSize <= samples.size()) ? header.dataSize
                                                                                          : samples.size();
    if (nData > UINT32_MAX - kCanonicalWaveHeaderSize)
        return OpenResult::Refused;

    m_strPath = strPath;
    m_raw.assign(samples.begin(), samples.begin() + nData);
    m_header = header;
    const std::uint32_t nSize = static_cast<std::uint32_t>(nData);
    const CanonicalWaveHeader rewritten = MakePcmWaveHeader(header.channels, header.sampleRate,
                                                            static_cast<std::uint16_t>(nBits), nSize);
    m_header.dataSize = nSize;
    m_header.sampleRate = rewritten.sampleRate;
    m_header.byteRate = rewritten.byteRate;
    m_header.blockAlign = rewritten.blockAlign;
    m_header.formatTag = 1;
    m_header.riffSize = nSize + kCanonicalWaveHeaderSize;
    SplitChannels();
    return OpenResult::Loaded;
}

void CWaveData::SplitChannels()
{
    const int nChannels = Channels();
    const std::uint32_t nFrames = TotalFrames();
    for (auto& channel : m_channels)
        channel.clear();
    for (int c = 0; c < nChannels; ++c)
        m_channels[c].resize(nFrames);
    const BYTE* pRaw = m_raw.data();
    if (BitsPerSample() == 16 && nChannels == 1) {
        std::memcpy(m_channels[0].data(), pRaw, std::size_t(nFrames) * 2);
    } else if (BitsPerSample() == 16) {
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
