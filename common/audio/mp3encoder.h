#pragma once

// MP3 encoding of exported WAV files through the LAME encoder library, loaded at run
// time: the application folder's DLL/ copy first, else the system's.

#include "platform/types.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The settings of every export: 22050 Hz mono at a constant 96 kbit/s, CRC
// protected, the original bit set, an information header in the first frame and no
// bit reservoir, so that every frame decodes on its own. At 22050 Hz the stream is
// MPEG-2 audio whatever version is asked for: MPEG-1 has no such rate.
struct Mp3EncoderConfig {
    DWORD dwSampleRate = 22050;   // of the MP3 stream
    DWORD dwReSampleRate = 0;     // 0: the MP3 keeps dwSampleRate
    LONG nMode = 3;               // 3 = mono
    DWORD dwBitrate = 96;         // kbit/s
    LONG nPreset = 5;             // very high quality
    DWORD dwEmphasis = 0;
    BOOL bPrivate = FALSE;
    BOOL bCRC = TRUE;
    BOOL bCopyright = FALSE;
    BOOL bOriginal = TRUE;
    BOOL bWriteVBRHeader = TRUE;
    BOOL bNoRes = TRUE;
    BOOL bStrictIso = FALSE;
};

class CMp3Encoder {
public:
    static constexpr const char* kLibraryName = "libmp3lame.so.0";

    enum class LoadState { Ready, NoLibrary, NoEntryPoints };

    // Loads `pszLibrary` from `strAppFolder` + "DLL/" when it is there, else from the
    // system's library path (by name alone, never relative to the current folder).
    explicit CMp3Encoder(const std::string& strAppFolder, const char* pszLibrary = kLibraryName);
    ~CMp3Encoder();
    CMp3Encoder(const CMp3Encoder&) = delete;
    CMp3Encoder& operator=(const CMp3Encoder&) = delete;

    LoadState GetLoadState() const { return m_loadState; }
    // The file the library was loaded from (GBK), empty when none was loaded.
    const std::string& GetLibraryPath() const { return m_strLibraryPath; }
    const std::string& GetVersion() const { return m_strVersion; }

    // Opens a stream that takes 16-bit PCM at `nInRate` Hz with `nInChannels` (1 or 2)
    // channels and makes MP3 audio with the settings of `config`. False when the
    // library refuses them.
    [[nodiscard]] bool InitStream(const Mp3EncoderConfig& config, unsigned nInRate, unsigned nInChannels);
    // Encodes `nFrames` interleaved frames; the MP3 bytes made replace `out`.
    [[nodiscard]] bool EncodeChunk(const std::int16_t* pSamples, std::size_t nFrames, std::vector<unsigned char>& out);
    // Delivers the last frames into `out`.
    [[nodiscard]] bool DeinitStream(std::vector<unsigned char>& out);
    // The information frame that belongs at the start of the file, once the stream
    // is done; empty when the settings write none.
    std::vector<unsigned char> GetInfoFrame();
    void CloseStream();
    // True once the library refused the stream's settings or failed to encode since
    // the stream was opened: the failure is the encoder's, not the target file's.
    bool HasFailed() const { return m_bFailed; }

private:
    struct Api;
    struct LibraryCloser {
        void operator()(void* handle) const;
    };

    std::unique_ptr<void, LibraryCloser> m_hLibrary;
    std::unique_ptr<Api> m_api;
    LoadState m_loadState = LoadState::NoLibrary;
    std::string m_strLibraryPath;
    std::string m_strVersion;
    void* m_hStream = nullptr;
    unsigned m_nInChannels = 1;
    bool m_bFailed = false;
};

// Encodes a 16-bit PCM WAV file (GBK paths) into an MP3 file with the export's
// settings. 0 on success, -1 on failure; a failed MP3 file is removed. A missing
// encoder or a stream it refuses is shown in a message box, which an export worker
// hands to the user-interface thread without waiting for it.
int EncodeSondrel(const std::string& strWavPath, const std::string& strMp3Path);
// The same with an encoder already made.
int EncodeSondrel(CMp3Encoder& encoder, const std::string& strWavPath, const std::string& strMp3Path);
