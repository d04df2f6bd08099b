/*
 * Reads and writes RIFF WAVE files through a C stdio handle owned by CWaveFile, with the format
 * block kept by the CWaveFormat base. Writing is Create, any number of Write calls, then Close:
 * Create lays down the headers with zero sizes and records where each size field sits, and Close
 * seeks back to patch them. Reading is Open, which walks the chunks to the first data chunk, then
 * Read calls bounded by that chunk's size; m_bWriting tells which of the two a handle serves.
 */
#include "common/audio/wavefile.h"

#include "platform/fileio.h"

#include <algorithm>
#include <cstring>
#include <limits>

namespace {

// Packs four characters with the first in the low byte, so a little-endian DWORD write puts them
// on disk in the string's order.
constexpr DWORD FourCC(const char (&s)[5])
{
    return DWORD(BYTE(s[0])) | DWORD(BYTE(s[1])) << 8 | DWORD(BYTE(s[2])) << 16 | DWORD(BYTE(s[3])) << 24;
}

constexpr DWORD kRiff = FourCC("RIFF");
constexpr DWORD kWave = FourCC("WAVE");
constexpr DWORD kFmt = FourCC("fmt ");
constexpr DWORD kData = FourCC("data");

bool WriteDword(std::FILE* f, DWORD value)
{
    return std::fwrite(&value, sizeof value, 1, f) == 1;
}

bool ReadDword(std::FILE* f, DWORD& value)
{
    return std::fread(&value, sizeof value, 1, f) == 1;
}

// A chunk header: id then size; its data starts right after.
bool WriteChunkHeader(std::FILE* f, DWORD ckid, DWORD cksize, CWaveChunk& chunk)
{
    chunk.ckid = ckid;
    chunk.cksize = cksize;
    if (!WriteDword(f, ckid) || !WriteDword(f, cksize))
        return false;
    chunk.dwDataOffset = std::ftell(f);
    return chunk.dwDataOffset >= 0;
}

} // namespace

CWaveFile::~CWaveFile()
{
    if (m_hFile)
        std::fclose(m_hFile);
}

BOOL CWaveFile::FailOpen()
{
    if (m_hFile)
        std::fclose(m_hFile);
    m_hFile = nullptr;
    return FALSE;
}

BOOL CWaveFile::Create(const std::string& strPath)
{
    const DWORD nFormatBytes = GetFormatBytes();
    if (nFormatBytes == 0 || m_hFile)
        return FALSE;
    m_hFile = std::fopen(ToDiskPath(strPath).c_str(), "wb");
    if (!m_hFile)
        return FALSE;
    m_bWriting = true;
    m_nDataDone = 0;
    static const BYTE kPad = 0;
    // Both size fields start as 0 and are fixed by Close at dwDataOffset - 4. A format block of
    // odd length, such as 18 + a cbSize of 1 = 19 bytes, gets one zero pad byte so the data chunk
    // header starts on an even offset.
    const bool bOk = WriteChunkHeader(m_hFile, kRiff, 0, m_ckRiff)
        && WriteDword(m_hFile, kWave)
        && WriteChunkHeader(m_hFile, kFmt, nFormatBytes, m_ckFmt)
        && std::fwrite(FormatBuffer(), 1, nFormatBytes, m_hFile) == nFormatBytes
        && (nFormatBytes % 2 == 0 || std::fwrite(&kPad, 1, 1, m_hFile) == 1)
        && WriteChunkHeader(m_hFile, kData, 0, m_ckData);
    m_ckRiff.fccType = kWave;
    return bOk ? TRUE : FailOpen();
}

BOOL CWaveFile::Write(const void* pBytes, DWORD nCount)
{
    if (!m_hFile || !m_bWriting)
        return FALSE;
    // The RIFF size field must still hold the whole file.
    const DWORD nRoom = std::numeric_limits<DWORD>::max() - DWORD(m_ckData.dwDataOffset) - 1;
    // The - 1 keeps room for the pad byte Close may add: with data starting at offset 44, nRoom is
    // 0xFFFFFFFF - 45, so the file can reach at most 0xFFFFFFFF bytes and the RIFF size of file
    // size - 8 never wraps.
    if (nCount > nRoom - m_nDataDone)
        return FALSE;
    if (nCount && std::fwrite(pBytes, 1, nCount, m_hFile) != nCount)
        return FALSE;
    m_nDataDone += nCount;
    return TRUE;
}

DWORD CWaveFile::Open(const std::string& strPath)
{
    // FindDefaultFormat is called to allocate a zeroed kMaxFormatSize buffer, which ReadChunks
    // then overwrites with the file's own format.
    if (m_hFile || !FindDefaultFormat())
        return 0;
    m_hFile = std::fopen(ToDiskPath(strPath).c_str(), "rb");
    if (!m_hFile)
        return 0;
    m_bWriting = false;
    m_nDataDone = 0;
    if (std::fseek(m_hFile, 0, SEEK_END) != 0)
        return FailOpen();
    const long nFileSize = std::ftell(m_hFile);
    if (nFileSize < 0 || std::fseek(m_hFile, 0, SEEK_SET) != 0 || !ReadChunks(nFileSize))
        return FailOpen();
    if (std::fseek(m_hFile, m_ckData.dwDataOffset, SEEK_SET) != 0)
        return FailOpen();
    return m_ckData.cksize;
}

// Finds "fmt " and "data" inside the RIFF "WAVE" chunk, reading the format on the
// way. Chunks of other kinds are passed over; odd chunk sizes carry a pad byte.
BOOL CWaveFile::ReadChunks(long nFileSize)
{
    DWORD nForm = 0;
    if (!ReadDword(m_hFile, m_ckRiff.ckid) || !ReadDword(m_hFile, m_ckRiff.cksize) || !ReadDword(m_hFile, nForm))
        return FALSE;
    if (m_ckRiff.ckid != kRiff || nForm != kWave)
        return FALSE;
    m_ckRiff.fccType = nForm;
    m_ckRiff.dwDataOffset = 8;
    // Some writers leave the RIFF size at 0 or too large; the file's end bounds the walk.
    const long long nDeclaredEnd = 8LL + m_ckRiff.cksize;
    const long long nEnd = (nDeclaredEnd < 12 || nDeclaredEnd > nFileSize) ? nFileSize : nDeclaredEnd;
    bool bFmt = false;
    long long nPos = 12;
    while (nPos + 8 <= nEnd) {
        CWaveChunk chunk;
        if (std::fseek(m_hFile, long(nPos), SEEK_SET) != 0 || !ReadDword(m_hFile, chunk.ckid) || !ReadDword(m_hFile, chunk.cksize))
            return FALSE;
        chunk.dwDataOffset = long(nPos + 8);
        const long long nChunkEnd = nPos + 8 + chunk.cksize;
        if (chunk.ckid == kFmt && !bFmt) {
            // The buffer holds m_nFormatSize bytes (256 after FindDefaultFormat), so a larger
            // chunk is refused instead of read past it; a second fmt chunk is skipped like an
            // unknown one.
            if (chunk.cksize < 16 || chunk.cksize > m_nFormatSize || nChunkEnd > nFileSize)
                return FALSE;
            std::memset(FormatBuffer(), 0, m_nFormatSize);
            if (std::fread(FormatBuffer(), 1, chunk.cksize, m_hFile) != chunk.cksize)
                return FALSE;
            // A 16-byte chunk has no cbSize; a cbSize beyond the chunk is not believed.
            auto* pFormat = reinterpret_cast<WAVEFORMATEX*>(FormatBuffer());
            // For a 16- or 18-byte chunk nExtra is 0 and cbSize becomes 0; for a 40-byte chunk
            // nExtra is 22.
            const DWORD nExtra = chunk.cksize > sizeof(WAVEFORMATEX) ? chunk.cksize - sizeof(WAVEFORMATEX) : 0;
            pFormat->cbSize = WORD(std::min<DWORD>(pFormat->cbSize, nExtra));
            m_ckFmt = chunk;
            bFmt = true;
        } else if (chunk.ckid == kData) {
            if (!bFmt || nChunkEnd > nFileSize)
                return FALSE;
            m_ckData = chunk;
            return TRUE;
        }
        // Header, data, then one pad byte when the size is odd: a 17-byte chunk at 12 moves the
        // walk to 12 + 8 + 17 + 1 = 38.
        nPos = nChunkEnd + (chunk.cksize & 1);
    }
    return FALSE;
}

DWORD CWaveFile::Read(void* pBytes, DWORD nCount)
{
    if (!m_hFile || m_bWriting)
        return 0;
    const DWORD nWant = std::min(nCount, m_ckData.cksize - m_nDataDone);
    const DWORD nRead = DWORD(std::fread(pBytes, 1, nWant, m_hFile));
    m_nDataDone += nRead;
    return nRead;
}

BOOL CWaveFile::Close()
{
    if (!m_hFile)
        return FALSE;
    bool bOk = true;
    if (m_bWriting) {
        static const BYTE kPad = 0;
        // The pad byte goes in before the file size is taken, so the RIFF size counts it while the
        // data size stays the bytes written.
        if (m_nDataDone % 2)
            bOk = std::fwrite(&kPad, 1, 1, m_hFile) == 1;
        const long nFileSize = std::ftell(m_hFile);
        m_ckData.cksize = m_nDataDone;
        m_ckRiff.cksize = DWORD(nFileSize - 8);
        bOk = bOk && nFileSize > 0
            && std::fseek(m_hFile, m_ckData.dwDataOffset - 4, SEEK_SET) == 0 && WriteDword(m_hFile, m_ckData.cksize)
            && std::fseek(m_hFile, m_ckRiff.dwDataOffset - 4, SEEK_SET) == 0 && WriteDword(m_hFile, m_ckRiff.cksize);
    }
    bOk = (std::fclose(m_hFile) == 0) && bOk;
    m_hFile = nullptr;
    return bOk ? TRUE : FALSE;
}
