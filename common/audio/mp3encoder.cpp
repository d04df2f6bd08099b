/*
 * Loads the LAME library at run time, looks up its entry points by name into an Api table, and
 * drives one encoding stream at a time through them. The constructor sets the load state once.
 * After that, InitStream opens a stream, EncodeChunk and DeinitStream produce MP3 bytes,
 * GetInfoFrame fetches the header frame, and CloseStream ends the stream, in that order.
 * EncodeSondrel applies this to a WAV file and shows errors that come before encoding through
 * Report.
 */
#include "common/audio/mp3encoder.h"

#include "common/audio/wavefile.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"

#include <lame/lame.h>

#include <QCoreApplication>
#include <QThread>

#include <dlfcn.h>
#include <link.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

// The entry points, looked up by name; the declarations come from the library's header.
struct CMp3Encoder::Api {
    // Every pointer stays null until the constructor resolves it; the table is used only when the
    // load state is Ready, which needs all of them.
    decltype(&::get_lame_version) getVersion = nullptr;
    decltype(&::lame_init) init = nullptr;
    decltype(&::lame_set_in_samplerate) setInRate = nullptr;
    decltype(&::lame_set_num_channels) setChannels = nullptr;
    decltype(&::lame_set_out_samplerate) setOutRate = nullptr;
    decltype(&::lame_set_mode) setMode = nullptr;
    decltype(&::lame_set_brate) setBitrate = nullptr;
    decltype(&::lame_set_VBR) setVbr = nullptr;
    decltype(&::lame_set_quality) setQuality = nullptr;
    decltype(&::lame_set_error_protection) setCrc = nullptr;
    decltype(&::lame_set_original) setOriginal = nullptr;
    decltype(&::lame_set_copyright) setCopyright = nullptr;
    decltype(&::lame_set_extension) setPrivate = nullptr;
    decltype(&::lame_set_emphasis) setEmphasis = nullptr;
    decltype(&::lame_set_strict_ISO) setStrictIso = nullptr;
    decltype(&::lame_set_disable_reservoir) setNoReservoir = nullptr;
    decltype(&::lame_set_bWriteVbrTag) setInfoTag = nullptr;
    decltype(&::lame_init_params) initParams = nullptr;
    decltype(&::lame_encode_buffer) encodeMono = nullptr;
    decltype(&::lame_encode_buffer_interleaved) encodeInterleaved = nullptr;
    decltype(&::lame_encode_flush) flush = nullptr;
    decltype(&::lame_get_lametag_frame) getInfoFrame = nullptr;
    decltype(&::lame_close) close = nullptr;
};

namespace {

// Casts the dlsym result to the field's pointer type; true only when the symbol exists.
template <typename F>
bool Resolve(void* hLibrary, const char* pszName, F& fn)
{
    fn = reinterpret_cast<F>(::dlsym(hLibrary, pszName));
    return fn != nullptr;
}

lame_global_flags* Stream(void* hStream)
{
    return static_cast<lame_global_flags*>(hStream);
}

// The quality step of the encoder for a preset: the higher presets search harder.
int QualityOfPreset(LONG nPreset)
{
    switch (nPreset) {
    case 1: return 7;   // low
    case 2: return 2;   // high
    case 5: return 2;   // very high
    default: return 5;  // normal
    }
}

// The folder of the running program, which is the application folder.
std::string ApplicationFolder()
{
    // If the link to the running executable cannot be read, an empty folder is returned and the
    // constructor then tries only the system's copy.
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : FromDiskPath(exe.parent_path()) + "/";
}

constexpr const char* kCaption = "mp3Encoder Class";

void Report(const std::string& strText)
{
    QCoreApplication* pApp = QCoreApplication::instance();
    if (!pApp) {
        std::fprintf(stderr, "%s: %s\n", kCaption, strText.c_str());
        return;
    }
    auto show = [strText] { MessageBox(nullptr, strText, kCaption, MB_OK | MB_ICONERROR); };
    // A message box must be shown on the GUI thread; from an export worker the call is queued with
    // a copy of the text, and the worker does not wait for it.
    if (QThread::currentThread() == pApp->thread())
        show();
    else
        QMetaObject::invokeMethod(pApp, show, Qt::QueuedConnection);
}

} // namespace

void CMp3Encoder::LibraryCloser::operator()(void* handle) const
{
    ::dlclose(handle);
}

CMp3Encoder::CMp3Encoder(const std::string& strAppFolder, const char* pszLibrary) : m_api(std::make_unique<Api>())
{
    // The local copy is tried only with a non-empty folder and an absolute, existing file, so a
    // relative path never makes dlopen look in the current folder.
    const std::filesystem::path local = ToDiskPath(strAppFolder + "DLL/" + pszLibrary);
    std::error_code ec;
    if (!strAppFolder.empty() && local.is_absolute() && std::filesystem::is_regular_file(local, ec)) {
        m_hLibrary.reset(::dlopen(local.c_str(), RTLD_NOW | RTLD_LOCAL));
        if (m_hLibrary)
            m_strLibraryPath = FromDiskPath(local);
    }
    if (!m_hLibrary) {
        // A bare name makes dlopen search the system's library path; the link map then gives the
        // file actually found, for GetLibraryPath.
        m_hLibrary.reset(::dlopen(pszLibrary, RTLD_NOW | RTLD_LOCAL));
        link_map* pMap = nullptr;
        if (m_hLibrary && ::dlinfo(m_hLibrary.get(), RTLD_DI_LINKMAP, &pMap) == 0 && pMap)
            m_strLibraryPath = FromDiskPath(pMap->l_name);
    }
    if (!m_hLibrary)
        return;
    void* h = m_hLibrary.get();
    Api& a = *m_api;
    // The && chain stops at the first missing symbol; a library that lacks any one entry point is
    // not used at all.
    const bool bAll = Resolve(h, "get_lame_version", a.getVersion) && Resolve(h, "lame_init", a.init)
        && Resolve(h, "lame_set_in_samplerate", a.setInRate) && Resolve(h, "lame_set_num_channels", a.setChannels)
        && Resolve(h, "lame_set_out_samplerate", a.setOutRate) && Resolve(h, "lame_set_mode", a.setMode)
        && Resolve(h, "lame_set_brate", a.setBitrate) && Resolve(h, "lame_set_VBR", a.setVbr)
        && Resolve(h, "lame_set_quality", a.setQuality) && Resolve(h, "lame_set_error_protection", a.setCrc)
        && Resolve(h, "lame_set_original", a.setOriginal) && Resolve(h, "lame_set_copyright", a.setCopyright)
        && Resolve(h, "lame_set_extension", a.setPrivate) && Resolve(h, "lame_set_emphasis", a.setEmphasis)
        && Resolve(h, "lame_set_strict_ISO", a.setStrictIso)
        && Resolve(h, "lame_set_disable_reservoir", a.setNoReservoir)
        && Resolve(h, "lame_set_bWriteVbrTag", a.setInfoTag) && Resolve(h, "lame_init_params", a.initParams)
        && Resolve(h, "lame_encode_buffer", a.encodeMono)
        && Resolve(h, "lame_encode_buffer_interleaved", a.encodeInterleaved)
        && Resolve(h, "lame_encode_flush", a.flush) && Resolve(h, "lame_get_lametag_frame", a.getInfoFrame)
        && Resolve(h, "lame_close", a.close);
    if (!bAll) {
        m_loadState = LoadState::NoEntryPoints;
        return;
    }
    m_loadState = LoadState::Ready;
    if (const char* pszVersion = a.getVersion())
        m_strVersion = pszVersion;
}

CMp3Encoder::~CMp3Encoder()
{
    CloseStream();
}

bool CMp3Encoder::InitStream(const Mp3EncoderConfig& config, unsigned nInRate, unsigned nInChannels)
{
    // Any earlier stream is closed first, so a second InitStream does not leak the library's
    // state.
    CloseStream();
    m_bFailed = false;
    if (m_loadState != LoadState::Ready)
        return false;
    // From here every early return counts as the encoder's failure for HasFailed, and only a fully
    // accepted stream clears it. A load that is not Ready returns with the flag cleared, since the
    // load state already tells.
    m_bFailed = true;
    if (nInChannels < 1 || nInChannels > 2 || nInRate == 0)
        return false;
    const Api& a = *m_api;
    lame_global_flags* gfp = a.init();
    if (!gfp)
        return false;
    m_hStream = gfp;
    // With the default config, dwReSampleRate 0 makes the output rate dwSampleRate, 22050 Hz.
    const int nOutRate = int(config.dwReSampleRate ? config.dwReSampleRate : config.dwSampleRate);
    const bool bOk = a.setInRate(gfp, int(nInRate)) == 0 && a.setChannels(gfp, int(nInChannels)) == 0
        && a.setOutRate(gfp, nOutRate) == 0 && a.setMode(gfp, MPEG_mode(config.nMode)) == 0
        && a.setQuality(gfp, QualityOfPreset(config.nPreset)) == 0
        && a.setCrc(gfp, config.bCRC ? 1 : 0) == 0 && a.setOriginal(gfp, config.bOriginal ? 1 : 0) == 0
        && a.setCopyright(gfp, config.bCopyright ? 1 : 0) == 0 && a.setPrivate(gfp, config.bPrivate ? 1 : 0) == 0
        && a.setEmphasis(gfp, int(config.dwEmphasis)) == 0 && a.setStrictIso(gfp, config.bStrictIso ? 1 : 0) == 0
        && a.setNoReservoir(gfp, config.bNoRes ? 1 : 0) == 0
        && a.setInfoTag(gfp, config.bWriteVBRHeader ? 1 : 0) == 0
        && a.setVbr(gfp, vbr_off) == 0 && a.setBitrate(gfp, int(config.dwBitrate)) == 0;
    // The stream already holds a library handle here, so a refused setting must close it before
    // returning.
    if (!bOk || a.initParams(gfp) < 0) {
        CloseStream();
        return false;
    }
    m_nInChannels = nInChannels;
    m_bFailed = false;
    return true;
}

bool CMp3Encoder::EncodeChunk(const std::int16_t* pSamples, std::size_t nFrames, std::vector<unsigned char>& out)
{
    if (!m_hStream)
        return false;
    // The worst case the library documents: 1.25 bytes per sample plus 7200.
    out.resize(nFrames + nFrames / 4 + 7200);
    // For 9216 frames the buffer is 9216 + 2304 + 7200 = 18720 bytes. Mono passes the same buffer
    // as both channel arguments; stereo stays interleaved, and the const_cast only meets the
    // library's non-const parameter.
    const int nBytes = m_nInChannels == 1
        ? m_api->encodeMono(Stream(m_hStream), pSamples, pSamples, int(nFrames), out.data(), int(out.size()))
        : m_api->encodeInterleaved(Stream(m_hStream), const_cast<short*>(pSamples), int(nFrames), out.data(), int(out.size()));
    if (nBytes < 0) {
        m_bFailed = true;
        return false;
    }
    // The vector shrinks to the bytes actually produced, which may be zero while the library still
    // holds samples for a frame.
    out.resize(std::size_t(nBytes));
    return true;
}

bool CMp3Encoder::DeinitStream(std::vector<unsigned char>& out)
{
    if (!m_hStream)
        return false;
    // The frames still buffered in the library go into a 32 KiB buffer, which is then trimmed to
    // the count returned.
    out.resize(32 * 1024);
    const int nBytes = m_api->flush(Stream(m_hStream), out.data(), int(out.size()));
    if (nBytes < 0) {
        m_bFailed = true;
        return false;
    }
    out.resize(std::size_t(nBytes));
    return true;
}

std::vector<unsigned char> CMp3Encoder::GetInfoFrame()
{
    std::vector<unsigned char> frame;
    if (!m_hStream)
        return frame;
    // A call with no buffer returns the size the frame needs; the second call fills it, and zero
    // means the settings write no such frame.
    const std::size_t nSize = m_api->getInfoFrame(Stream(m_hStream), nullptr, 0);
    frame.resize(nSize);
    if (nSize)
        frame.resize(m_api->getInfoFrame(Stream(m_hStream), frame.data(), frame.size()));
    return frame;
}

void CMp3Encoder::CloseStream()
{
    // Clearing the handle makes a second call do nothing; the destructor and InitStream both rely
    // on that.
    if (m_hStream)
        m_api->close(Stream(m_hStream));
    m_hStream = nullptr;
}

int EncodeSondrel(const std::string& strWavPath, const std::string& strMp3Path)
{
    CMp3Encoder encoder(ApplicationFolder());
    return EncodeSondrel(encoder, strWavPath, strMp3Path);
}

namespace {

bool WriteAll(std::FILE* f, const std::vector<unsigned char>& bytes)
{
    // An empty chunk counts as written, since EncodeChunk may produce no bytes.
    return bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
}

// Reads the samples of `wav` through the encoder into `mp3`.
bool EncodeSamples(CMp3Encoder& encoder, CWaveFile& wav, std::FILE* mp3)
{
    // Samples are read 8 × 1152 frames at a time; for mono that is 9216 samples, asked for as
    // 18432 bytes.
    const unsigned nChannels = wav.GetFormat()->nChannels;
    const DWORD nFrameBytes = 2 * nChannels;
    std::vector<std::int16_t> samples(8 * 1152 * nChannels);
    std::vector<unsigned char> out;
    for (;;) {
        const DWORD nRead = wav.Read(samples.data(), DWORD(samples.size() * 2));
        // A read shorter than one whole frame ends the loop, and the division drops any partial
        // frame at the end of a longer read.
        if (nRead < nFrameBytes)
            break;
        if (!encoder.EncodeChunk(samples.data(), nRead / nFrameBytes, out) || !WriteAll(mp3, out))
            return false;
    }
    if (!encoder.DeinitStream(out) || !WriteAll(mp3, out))
        return false;
    // The information frame replaces the placeholder the stream began with.
    const std::vector<unsigned char> info = encoder.GetInfoFrame();
    // This rewrite needs the stream still open; an empty frame leaves the file's start as it is.
    return info.empty() || (std::fseek(mp3, 0, SEEK_SET) == 0 && WriteAll(mp3, info));
}

} // namespace

int EncodeSondrel(CMp3Encoder& encoder, const std::string& strWavPath, const std::string& strMp3Path)
{
    // A missing library or missing entry points are reported before any file is touched.
    switch (encoder.GetLoadState()) {
    case CMp3Encoder::LoadState::NoLibrary:
        Report("Unable to load LAME dll Library!");
        return -1;
    case CMp3Encoder::LoadState::NoEntryPoints:
        Report("Unable to get LAME interfaces");
        return -1;
    case CMp3Encoder::LoadState::Ready:
        break;
    }
    CWaveFile wav;
    wav.Open(strWavPath);
    if (!wav.IsOpen())
        return -1;
    // Only 16-bit PCM is accepted; any other WAV fails without a message.
    const WAVEFORMATEX format = *wav.GetFormat();
    if (format.wFormatTag != WAVE_FORMAT_PCM || format.wBitsPerSample != 16)
        return -1;
    // The stream takes the WAV's own rate and channels; the library converts them to the config's
    // 22050 Hz mono.
    if (!encoder.InitStream(Mp3EncoderConfig{}, format.nSamplesPerSec, format.nChannels)) {
        Report("Error opening encoding stream (beInitStream)");
        return -1;
    }
    const std::filesystem::path mp3Path = ToDiskPath(strMp3Path);
    std::FILE* mp3 = std::fopen(mp3Path.c_str(), "wb+");
    if (!mp3)
        return -1;
    bool bOk = EncodeSamples(encoder, wav, mp3);
    // fclose comes first in the && so the file is always closed, and a failure while closing also
    // fails the encode.
    bOk = (std::fclose(mp3) == 0) && bOk;
    // The stream is closed only now because EncodeSamples needed it open for GetInfoFrame.
    encoder.CloseStream();
    if (!bOk) {
        std::error_code ec;
        // A half-written MP3 is removed, so a failed encode leaves no partial file behind.
        std::filesystem::remove(mp3Path, ec);
        return -1;
    }
    return 0;
}
