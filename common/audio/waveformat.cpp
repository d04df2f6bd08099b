/*
 * Keeps a WAV format block in one zeroed buffer of kMaxFormatSize bytes, which SetFormat and
 * FindDefaultFormat each replace before filling, and reads the block's length back from the cbSize
 * held there.
 */
#include "common/audio/waveformat.h"

#include <cstring>
#include <new>

BOOL CWaveFormat::AllocateFormat()
{
    m_pFormat.reset(new (std::nothrow) BYTE[kMaxFormatSize]());
    m_nFormatSize = m_pFormat ? kMaxFormatSize : 0;
    return m_pFormat ? TRUE : FALSE;
}

BOOL CWaveFormat::SetFormat(const WAVEFORMATEX* pFormat)
{
    if (!pFormat || !AllocateFormat())
        return FALSE;
    // A cbSize up to 238 fits, since 18 + 238 = 256.
    const DWORD nBytes = sizeof(WAVEFORMATEX) + pFormat->cbSize;
    if (nBytes > m_nFormatSize)
        return FALSE;
    std::memcpy(m_pFormat.get(), pFormat, nBytes);
    return TRUE;
}

BOOL CWaveFormat::FindDefaultFormat()
{
    m_bFound = FALSE;
    if (!AllocateFormat())
        return FALSE;
    WAVEFORMATEX format{};
    format.wFormatTag = WAVE_FORMAT_PCM;
    format.nChannels = 1;
    format.nSamplesPerSec = 11025;
    format.wBitsPerSample = 8;
    format.nBlockAlign = 1;
    // Bytes per second is rate times block align, 11025 × 1; cbSize stays 0 from the zeroed
    // buffer, so GetFormatBytes gives 18.
    format.nAvgBytesPerSec = 11025;
    std::memcpy(m_pFormat.get(), &format, sizeof format);
    m_bFound = TRUE;
    return m_bFound;
}

const WAVEFORMATEX* CWaveFormat::GetFormat() const
{
    return m_pFormat ? reinterpret_cast<const WAVEFORMATEX*>(m_pFormat.get()) : nullptr;
}

DWORD CWaveFormat::GetFormatBytes() const
{
    const WAVEFORMATEX* pFormat = GetFormat();
    return pFormat ? sizeof(WAVEFORMATEX) + pFormat->cbSize : 0;
}
