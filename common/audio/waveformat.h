#pragma once

// The format block of a WAV file and the buffer that holds it.

#include "platform/types.h"

#include <bit>
#include <cstddef>
#include <memory>

static_assert(std::endian::native == std::endian::little, "WAV headers are read in place");

inline constexpr WORD WAVE_FORMAT_PCM = 1;

// The format record as it lies in a "fmt " chunk: 18 bytes, then cbSize extra bytes.
#pragma pack(push, 1)
struct WAVEFORMATEX {
    WORD wFormatTag;
    WORD nChannels;
    DWORD nSamplesPerSec;
    DWORD nAvgBytesPerSec;
    WORD nBlockAlign;
    WORD wBitsPerSample;
    WORD cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18);

class CWaveFormat {
public:
    // The largest format block kept, extra bytes included. Larger "fmt " chunks
    // belong to no format the program can read or write.
    static constexpr DWORD kMaxFormatSize = 256;

    CWaveFormat() = default;
    virtual ~CWaveFormat() = default;
    CWaveFormat(const CWaveFormat&) = delete;
    CWaveFormat& operator=(const CWaveFormat&) = delete;

    // Replaces any old buffer by a zeroed one of kMaxFormatSize bytes.
    BOOL AllocateFormat();
    // Copies the 18-byte record and its cbSize extra bytes; FALSE when they do not fit.
    BOOL SetFormat(const WAVEFORMATEX* pFormat);
    // Sets 8-bit mono PCM at 11025 Hz, which every reader here handles; returns the
    // found flag.
    BOOL FindDefaultFormat();

    // The format held, or null when none is allocated.
    const WAVEFORMATEX* GetFormat() const;
    // Bytes of the format as written to a "fmt " chunk: 18 + cbSize.
    DWORD GetFormatBytes() const;

protected:
    BYTE* FormatBuffer() { return m_pFormat.get(); }

    BOOL m_bFound = FALSE;
    std::unique_ptr<BYTE[]> m_pFormat;
    DWORD m_nFormatSize = 0;
};
