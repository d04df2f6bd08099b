#pragma once

// Ten minutes of something like speech for the audio benchmarks: what they time
// depends on the samples (the encoder's work, the waveform's columns), so every
// benchmark that stands for a recording uses the same ones.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>
#include <vector>

// Voiced syllables: a gliding pitch with a few harmonics under a syllable envelope,
// some breath noise, and pauses between phrases. 16-bit mono.
inline std::vector<std::int16_t> SpeechLikeSamples(unsigned nRate, int nSeconds)
{
    std::vector<std::int16_t> samples(std::size_t(nRate) * nSeconds);
    std::mt19937 random(7);
    std::normal_distribution<double> noise(0, 300);
    double dPhase = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / nRate;
        const double dSyllable = std::fmod(t, 0.25) / 0.25;
        const bool bPause = std::fmod(t, 3.0) > 2.4;
        const double dPitch = 110 + 40 * std::sin(2 * std::numbers::pi * 0.7 * t);
        dPhase += 2 * std::numbers::pi * dPitch / nRate;
        double v = 0;
        for (int h = 1; h <= 6; ++h)
            v += std::sin(h * dPhase) / h;
        const double dEnvelope = bPause ? 0.02 : std::sin(std::numbers::pi * dSyllable);
        samples[i] = std::int16_t(std::clamp(6000 * dEnvelope * v + noise(random), -32768.0, 32767.0));
    }
    return samples;
}
