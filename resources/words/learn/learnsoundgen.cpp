// Writes the three short sounds of the learning pages as WAV files into the folder
// given: "193.wav" a key press, "194.wav" a wrong answer, "195.wav" a right answer.
// They are made here at build time, so no recording is kept in the sources.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

struct Tone {
    double dHz;
    double dSeconds;
    double dLevel;  // 0..1
};

void Put16(std::string& out, unsigned v)
{
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, std::uint32_t v)
{
    Put16(out, v & 0xFFFF);
    Put16(out, v >> 16);
}

// Tones one after another, each with a short fade in and out so that nothing clicks.
std::vector<std::int16_t> Render(const std::vector<Tone>& tones)
{
    std::vector<std::int16_t> samples;
    for (const Tone& tone : tones) {
        const int nCount = static_cast<int>(tone.dSeconds * kRate);
        const int nFade = std::max(1, std::min(nCount / 4, kRate / 200));
        for (int i = 0; i < nCount; ++i) {
            double dEnvelope = 1.0;
            if (i < nFade)
                dEnvelope = static_cast<double>(i) / nFade;
            else if (i > nCount - nFade)
                dEnvelope = static_cast<double>(nCount - i) / nFade;
            const double dValue = tone.dHz > 0 ? std::sin(2 * kPi * tone.dHz * i / kRate) : 0.0;
            samples.push_back(static_cast<std::int16_t>(dValue * dEnvelope * tone.dLevel * 32767));
        }
    }
    return samples;
}

bool WriteWav(const std::string& strPath, const std::vector<std::int16_t>& samples)
{
    const auto nData = static_cast<std::uint32_t>(samples.size() * 2);
    std::string out = "RIFF";
    Put32(out, 36 + nData);
    out += "WAVEfmt ";
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kRate);
    Put32(out, kRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out += "data";
    Put32(out, nData);
    for (std::int16_t s : samples)
        Put16(out, static_cast<std::uint16_t>(s));
    std::ofstream file(strPath, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string strFolder = argv[1];
    const bool bOk = WriteWav(strFolder + "/193.wav", Render({{1400, 0.035, 0.35}})) &&
                     WriteWav(strFolder + "/194.wav", Render({{330, 0.12, 0.5}, {0, 0.03, 0}, {220, 0.22, 0.5}})) &&
                     WriteWav(strFolder + "/195.wav", Render({{660, 0.09, 0.45}, {880, 0.09, 0.45}, {1320, 0.16, 0.4}}));
    if (!bOk) {
        std::fprintf(stderr, "cannot write the sounds into %s\n", strFolder.c_str());
        return 1;
    }
    return 0;
}
