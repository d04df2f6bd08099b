#include "controls/undulon/wavedata.h"

#include "platform/fileio.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>

namespace {

// Uninitialised: the data is read straight into it. One spare unit for an odd length.
std::unique_ptr<std::int16_t[]> AllocateData(std::uint32_t nBytes)
{
    return std::unique_ptr<std::int16_t[]>(new std::int16_t[nBytes / 2 + 1]);
}

std::uint16_t Word(const BYTE* p)
{
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

std::uint32_t Dword(const BYTE* p)
{
    return std::uint32_t(Word(p)) | std::uint32_t(Word(p + 2)) << 16;
}

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// Reads `nCount` bytes at a file offset; false when they are not all there.
using ReadAt = std::function<bool(std::uint64_t nOffset, void* pBytes, std::size_t nCount)>;

// Where the samples of a file lie, and the canonical header that describes them.
struct WaveLayout {
    CanonicalWaveHeader header;
    std::uint64_t nDataOffset = 0;
};

enum class LayoutResult { Found, Refused, ReadError };

// Walks the chunks of a RIFF WAVE file of `nFileSize` bytes for its "fmt " and "data"
// chunks, passing over the others and the pad byte after an odd size. Chunk sizes are
// not believed past the end of the file: a streaming writer leaves them at 0 or
// 0xFFFFFFFF, so a data chunk of such a size runs to the end of the file.
LayoutResult LocateSamples(const ReadAt& read, std::uint64_t nFileSize, WaveLayout& layout)
{
    BYTE riff[12];
    if (nFileSize < sizeof riff)
        return LayoutResult::Refused;
    if (!read(0, riff, sizeof riff))
        return LayoutResult::ReadError;
    if (std::memcmp(riff, "RIFF", 4) != 0 || std::memcmp(riff + 8, "WAVE", 4) != 0)
        return LayoutResult::Refused;

    std::optional<CanonicalWaveHeader> format;
    std::optional<std::uint64_t> dataOffset;
    std::uint64_t nDataSize = 0;
    for (std::uint64_t nPos = sizeof riff; nPos + 8 <= nFileSize && !(format && dataOffset);) {
        BYTE chunk[8];
        if (!read(nPos, chunk, sizeof chunk))
            return LayoutResult::ReadError;
        const std::uint32_t nSize = Dword(chunk + 4);
        const std::uint64_t nBody = nPos + 8;
        const std::uint64_t nAfter = nFileSize - nBody;
        if (std::memcmp(chunk, "fmt ", 4) == 0 && !format) {
            // The 16 bytes of PCM, and for WAVE_FORMAT_EXTENSIBLE the sub-format too.
            BYTE fmt[40] = {};
            if (nSize < 16 || nAfter < 16)
                return LayoutResult::Refused;
            const std::size_t nRead = static_cast<std::size_t>(std::min<std::uint64_t>({nSize, nAfter, sizeof fmt}));
            if (!read(nBody, fmt, nRead))
                return LayoutResult::ReadError;
            const std::uint16_t nTag = Word(fmt);
            const std::uint16_t nChannels = Word(fmt + 2);
            const std::uint32_t nRate = Dword(fmt + 4);
            const std::uint16_t nBits = Word(fmt + 14);
            // Only PCM has 16-bit samples this class can draw; an 8-bit file is taken
            // whatever its tag, as the control always has.
            const bool bPcm = nTag == kFormatPcm || (nTag == kFormatExtensible && nRead >= 26 && Word(fmt + 24) == kFormatPcm);
            if ((nBits != 8 && nBits != 16) || (nBits == 16 && !bPcm) || nChannels < 1 || nChannels > 2 || nRate == 0)
                return LayoutResult::Refused;
            format = MakePcmWaveHeader(nChannels, nRate, nBits, 0);
        } else if (std::memcmp(chunk, "data", 4) == 0 && !dataOffset) {
            // A declared size of 0 or one past the end of the file: the writer never
            // finished the header, so everything after it is taken as the samples.
            dataOffset = nBody;
            nDataSize = (nSize > 0 && nSize <= nAfter) ? nSize : nAfter;
        }
        nPos = nBody + std::uint64_t(nSize) + (nSize & 1);
    }
    if (!format || !dataOffset || nDataSize > UINT32_MAX - kCanonicalWaveHeaderSize)
        return LayoutResult::Refused;
    layout.header = *format;
    layout.header.dataSize = static_cast<std::uint32_t>(nDataSize);
    layout.header.riffSize = layout.header.dataSize + kCanonicalWaveHeaderSize;
    layout.nDataOffset = *dataOffset;
    return LayoutResult::Found;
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

CWaveData::OpenResult CWaveData::Open(const std::string& strPath)
{
    std::ifstream file(ToDiskPath(strPath), std::ios::binary | std::ios::ate);
    if (!file)
        return OpenResult::FileError;
    const std::streamoff nSize = file.tellg();
    if (nSize < 0)
        return OpenResult::FileError;
    const ReadAt read = [&file](std::uint64_t nOffset, void* pBytes, std::size_t nCount) {
        file.seekg(static_cast<std::streamoff>(nOffset));
        return bool(file.read(static_cast<char*>(pBytes), static_cast<std::streamsize>(nCount)));
    };
    WaveLayout layout;
    switch (LocateSamples(read, static_cast<std::uint64_t>(nSize), layout)) {
    case LayoutResult::Refused:
        return OpenResult::Refused;
    case LayoutResult::ReadError:
        return OpenResult::FileError;
    case LayoutResult::Found:
        break;
    }
    auto pRaw = AllocateData(layout.header.dataSize);
    if (!read(layout.nDataOffset, pRaw.get(), layout.header.dataSize))
        return OpenResult::FileError;
    Take(layout.header, std::move(pRaw), strPath);
    return OpenResult::Loaded;
}

CWaveData::OpenResult CWaveData::Load(std::string_view fileBytes, const std::string& strPath)
{
    const ReadAt read = [fileBytes](std::uint64_t nOffset, void* pBytes, std::size_t nCount) {
        if (nOffset > fileBytes.size() || nCount > fileBytes.size() - nOffset)
            return false;
        std::memcpy(pBytes, fileBytes.data() + nOffset, nCount);
        return true;
    };
    WaveLayout layout;
    if (LocateSamples(read, fileBytes.size(), layout) != LayoutResult::Found)
        return OpenResult::Refused;
    auto pRaw = AllocateData(layout.header.dataSize);
    std::memcpy(pRaw.get(), fileBytes.data() + layout.nDataOffset, layout.header.dataSize);
    Take(layout.header, std::move(pRaw), strPath);
    return OpenResult::Loaded;
}

void CWaveData::Take(const CanonicalWaveHeader& header, std::unique_ptr<std::int16_t[]> pRaw,
                     const std::string& strPath)
{
    m_strPath = strPath;
    m_pRaw = std::move(pRaw);
    m_nRawBytes = header.dataSize;
    m_header = header;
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
