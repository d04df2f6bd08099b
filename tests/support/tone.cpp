/*
 * Writes and reads 16-bit PCM WAV files with the canonical 44-byte header, and measures one
 * frequency in recorded samples. WriteToneWave fills a buffer with a sine and hands it to
 * WritePcmWave. ReadMonoWave accepts only files whose header matches that exact layout with one
 * channel. ToneAmplitude correlates the samples with a cosine and a sine at the given frequency.
 */
#include "support/tone.h"

#include "platform/fileio.h"
#include "platform/waveheader.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>

bool WritePcmWave(const std::string& gbkPath, const std::vector<std::int16_t>& samples, int nSampleRate,
                  int nChannels)
{
    // Two bytes per sample. Interleaved channels are already counted in samples.size().
    const auto nBytes = static_cast<std::uint32_t>(samples.size() * 2);
    const CanonicalWaveHeader header =
        MakePcmWaveHeader(static_cast<std::uint16_t>(nChannels), static_cast<std::uint32_t>(nSampleRate), 16, nBytes);
    std::ofstream file(ToDiskPath(gbkPath), std::ios::binary);
    file.write(reinterpret_cast<const char*>(&header), sizeof header);
    file.write(reinterpret_cast<const char*>(samples.data()), nBytes);
    // The stream state after both writes reports an open or write failure.
    return static_cast<bool>(file);
}

bool WriteToneWave(const std::string& gbkPath, double dHz, int nMilliseconds, int nSampleRate, int nAmplitude)
{
    // The product is taken in 64 bits so long tones cannot overflow int: 16000 Hz for 1000 ms
    // gives 16000 samples.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(std::int64_t(nSampleRate) * nMilliseconds / 1000));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>(std::lround(nAmplitude * std::sin(2 * M_PI * dHz * i / nSampleRate)));
    return WritePcmWave(gbkPath, samples, nSampleRate);
}

double ToneAmplitude(const std::vector<std::int16_t>& samples, int nSampleRate, double dHz)
{
    if (samples.empty())
        return 0;
    double re = 0;
    double im = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double phase = 2 * M_PI * dHz * i / nSampleRate;
        re += samples[i] * std::cos(phase);
        im += samples[i] * std::sin(phase);
    }
    // A sine of peak A over many cycles makes the magnitude about A·N/2, so 2/N scales it back to
    // A. For example, the 12000-peak fixture reads about 12000.
    return 2 * std::hypot(re, im) / samples.size();
}

std::vector<std::int16_t> ReadMonoWave(const std::string& gbkPath, int* pSampleRate)
{
    std::ifstream file(ToDiskPath(gbkPath), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    CanonicalWaveHeader header;
    if (bytes.size() < sizeof header)
        return {};
    std::memcpy(&header, bytes.data(), sizeof header);
    // The size check cannot wrap, because the file was already checked to hold at least a header.
    if (std::memcmp(header.riff, "RIFF", 4) != 0 || std::memcmp(header.waveFmt, "WAVEfmt ", 8) != 0
        || std::memcmp(header.data, "data", 4) != 0 || header.channels != 1 || header.bitsPerSample != 16
        || header.dataSize > bytes.size() - sizeof header)
        return {};
    if (pSampleRate)
        *pSampleRate = static_cast<int>(header.sampleRate);
    // An odd dataSize drops its last byte.
    std::vector<std::int16_t> samples(header.dataSize / 2);
    std::memcpy(samples.data(), bytes.data() + sizeof header, samples.size() * 2);
    return samples;
}
