#include "common/audio/wavejoin.h"

#include "common/audio/pcmconverter.h"
#include "common/progress/progressbar.h"
#include "common/audio/wavefile.h"

#include <cstdint>
#include <cstring>
#include <optional>

namespace {

constexpr DWORD kReadChunk = 64 * 1024;

bool SameLayout(const WAVEFORMATEX& a, const WAVEFORMATEX& b)
{
    return a.nSamplesPerSec == b.nSamplesPerSec && a.nChannels == b.nChannels;
}

// Copies the samples of `in` to `out`, converted to the output's rate and channels
// when they differ. Both are 16-bit PCM here.
bool CopySamples(CWaveFile& in, CWaveFile& out)
{
    const WAVEFORMATEX& src = *in.GetFormat();
    const WAVEFORMATEX& dst = *out.GetFormat();
    const DWORD nFrameBytes = 2u * src.nChannels;
    std::vector<std::int16_t> samples(kReadChunk / 2);
    std::optional<CPcmConverter> converter;
    if (!SameLayout(src, dst))
        converter.emplace(src.nSamplesPerSec, src.nChannels, dst.nSamplesPerSec, dst.nChannels);
    std::vector<std::int16_t> converted;
    const DWORD nChunk = kReadChunk - kReadChunk % nFrameBytes;
    for (;;) {
        const DWORD nRead = in.Read(samples.data(), nChunk);
        if (nRead == 0)
            break;
        if (!converter) {
            if (!out.Write(samples.data(), nRead))
                return false;
            continue;
        }
        converted.clear();
        converter->Convert(samples.data(), nRead / nFrameBytes, converted);
        if (!out.Write(converted.data(), DWORD(converted.size() * 2)))
            return false;
    }
    if (converter) {
        converted.clear();
        converter->Finish(converted);
        return out.Write(converted.data(), DWORD(converted.size() * 2));
    }
    return true;
}

} // namespace

BOOL JoinWaveFiles(std::vector<std::string> files, std::string strOutPath, IProgressBar* pProgress)
{
    if (files.empty())
        return FALSE;
    CWaveFile first;
    if (first.Open(files.front()) == 0)
        return FALSE;
    const WAVEFORMATEX format = *first.GetFormat();
    if (format.wFormatTag != WAVE_FORMAT_PCM || format.wBitsPerSample != 16)
        return FALSE;
    // Bounds that no real recording exceeds keep the silence buffer small.
    if (format.nChannels == 0 || format.nChannels > 8 || format.nSamplesPerSec == 0 || format.nSamplesPerSec > 768000)
        return FALSE;
    first.Close();

    CWaveFile output;
    if (!output.SetFormat(&format) || !output.Create(strOutPath))
        return FALSE;
    // One second of zero samples, whole frames even when the header's byte rate is off.
    const std::vector<BYTE> silence(std::size_t(format.nSamplesPerSec) * format.nChannels * 2, 0);

    for (const std::string& strPath : files) {
        CWaveFile input;
        input.Open(strPath);
        if (!input.IsOpen() || input.GetFormat()->wBitsPerSample != format.wBitsPerSample)
            return FALSE;
        // A 16-bit file that is not PCM (or has no channels) has no samples to copy.
        if (input.GetFormat()->wFormatTag != WAVE_FORMAT_PCM || input.GetFormat()->nChannels == 0)
            return FALSE;
        if (!CopySamples(input, output) || !output.Write(silence.data(), DWORD(silence.size())))
            return FALSE;
        input.Close();
        if (pProgress)
            pProgress->StepBy(1);
    }
    return output.Close();
}

double GetWaveDuration(const std::string& strPath)
{
    CWaveFile file;
    const DWORD nDataBytes = file.Open(strPath);
    if (!file.IsOpen() || file.GetFormat()->nAvgBytesPerSec == 0)
        return 0;
    return double(nDataBytes) / double(file.GetFormat()->nAvgBytesPerSec);
}
