#pragma once

// RIFF WAVE files: one "fmt " chunk and one "data" chunk, read or written in order.

#include "common/audio/waveformat.h"

#include <cstdio>
#include <string>

// Where a chunk lies: its id and size as stored, the form type of a RIFF chunk, and
// the file offset of its first data byte.
struct CWaveChunk {
    DWORD ckid = 0;
    DWORD cksize = 0;
    DWORD fccType = 0;
    long dwDataOffset = 0;
};

class CWaveFile : public CWaveFormat {
public:
    CWaveFile() = default;
    // Closes the file without writing the chunk sizes: a file left unfinished keeps
    // the zero sizes it was created with.
    ~CWaveFile() override;

    // Creates `strPath` (GBK) for writing with the format already set; the samples
    // follow with Write. FALSE when no format is set or the file cannot be written.
    BOOL Create(const std::string& strPath);
    BOOL Write(const void* pBytes, DWORD nCount);

    // Opens `strPath` (GBK) for reading and stands at its first sample. Returns the
    // size of the data chunk in bytes, 0 for a failure. A data chunk that runs past
    // the end of the file is a failure: its samples are not all there.
    DWORD Open(const std::string& strPath);
    // Reads up to `nCount` bytes of the data chunk; returns the bytes read.
    DWORD Read(void* pBytes, DWORD nCount);
    BOOL IsOpen() const { return m_hFile != nullptr; }

    // Writes the chunk sizes (when writing) and closes; TRUE when all of it succeeded.
    BOOL Close();

private:
    BOOL FailOpen();
    BOOL ReadChunks(long nFileSize);

    std::FILE* m_hFile = nullptr;
    bool m_bWriting = false;
    CWaveChunk m_ckRiff;
    CWaveChunk m_ckFmt;
    CWaveChunk m_ckData;
    DWORD m_nDataDone = 0;  // bytes written, or read, of the data chunk
};
