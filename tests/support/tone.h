#pragma once

// Tone fixtures for sound tests: a WAV of a sine made at test time, and the level of
// one frequency in recorded samples, so that a test can tell that a recording holds
// the fixture's sound and not silence or noise.

#include <cstdint>
#include <string>
#include <vector>

// Writes a 16-bit mono PCM WAV (canonical 44-byte header) of a sine at `dHz` with
// peak `nAmplitude` to `gbkPath`. False when the file cannot be written.
bool WriteToneWave(const std::string& gbkPath, double dHz, int nMilliseconds, int nSampleRate = 16000,
                   int nAmplitude = 12000);

// Writes a 16-bit PCM WAV (canonical header) of the given interleaved samples.
bool WritePcmWave(const std::string& gbkPath, const std::vector<std::int16_t>& samples, int nSampleRate,
                  int nChannels = 1);

// The amplitude of the `dHz` component of the samples (a sine of peak A gives about A).
double ToneAmplitude(const std::vector<std::int16_t>& samples, int nSampleRate, double dHz);

// The samples of a 16-bit mono WAV with the canonical header; empty when it is not one.
std::vector<std::int16_t> ReadMonoWave(const std::string& gbkPath, int* pSampleRate = nullptr);
