#pragma once

// What the export tests share: a speech stand-in that writes a tone of a known length
// for each text, a gate that holds the worker, the real speech control, a progress bar that counts its steps, the lyric file read back as
// times, and the MP3 decoded with a standard decoder.

#include "common/audio/wavefile.h"
#include "common/progress/progressbar.h"
#include "controls/voxtrel/voxtrelocxctrl.h"
#include "platform/fileio.h"
#include "support/mp3decode.h"
#include "common/audio/exportspeech.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <fstream>
#include <map>
#include <mutex>
#include <numbers>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// Holds the worker at a spoken file until the test lets it go.
class Gate {
public:
    void Wait()
    {
        std::unique_lock lock(m_mutex);
        m_bReached = true;
        m_cv.notify_all();
        m_cv.wait(lock, [this] { return m_bOpen; });
    }
    bool Reached()
    {
        std::lock_guard lock(m_mutex);
        return m_bReached;
    }
    void Open()
    {
        std::lock_guard lock(m_mutex);
        m_bOpen = true;
        m_cv.notify_all();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_bReached = false;
    bool m_bOpen = false;
};

// Each text becomes a 440 Hz tone of its length in `durations` (0.3 s when absent).
class ToneSpeech : public CExportSpeech {
public:
    static constexpr int kRate = 22050;

    BOOL HasEnglishVoice() override { return bEnglish; }
    BOOL HasChineseVoice() override { return bChinese; }
    void SetEnglishVoice(int nVoice) override { m_strVoice = "E" + std::to_string(nVoice); }
    void SetChineseVoice(int nVoice) override { m_strVoice = "C" + std::to_string(nVoice); }
    BOOL SaveAsWav(const std::string& strText, const std::string& strFile) override
    {
        int nCall = 0;
        {
            std::lock_guard lock(m_mutex);
            spoken.push_back(m_strVoice + ":" + strText);
            nCall = static_cast<int>(spoken.size());
        }
        if (onSave)
            onSave(nCall);
        if (unspeakable.count(strText))
            return FALSE;
        const auto it = durations.find(strText);
        const double dSeconds = it == durations.end() ? 0.3 : it->second;
        const int nSamples = static_cast<int>(std::lround(dSeconds * kRate));
        std::vector<std::int16_t> samples(static_cast<std::size_t>(nSamples));
        for (int i = 0; i < nSamples; ++i)
            samples[static_cast<std::size_t>(i)] =
                static_cast<std::int16_t>(8000 * std::sin(2 * std::numbers::pi * 440 * i / kRate));
        WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, kRate, kRate * 2, 2, 16, 0};
        CWaveFile file;
        if (!file.AllocateFormat() || !file.SetFormat(&format) || !file.Create(strFile))
            return FALSE;
        file.Write(samples.data(), DWORD(samples.size() * 2));
        return file.Close();
    }

    std::vector<std::string> Spoken()
    {
        std::lock_guard lock(m_mutex);
        return spoken;
    }

    BOOL bEnglish = TRUE;
    BOOL bChinese = TRUE;
    std::map<std::string, double> durations;
    std::set<std::string> unspeakable;
    std::function<void(int nCall)> onSave;  // runs on the worker before each file is made
    std::vector<std::string> spoken;        // "E0:text" / "C1:text", in order

private:
    std::mutex m_mutex;
    std::string m_strVoice;
};

// The speech control itself, as an export's worker reaches it.
class VoxtrelControlSpeech : public CExportSpeech {
public:
    explicit VoxtrelControlSpeech(CVoxtrelOcxCtrl& control) : m_control(control) {}
    BOOL HasEnglishVoice() override { return m_control.HasEnglishVoice(); }
    BOOL HasChineseVoice() override { return m_control.HasChineseVoice(); }
    void SetEnglishVoice(int nVoice) override { m_control.SetEnglishVoice(nVoice); }
    void SetChineseVoice(int nVoice) override { m_control.SetChineseVoice(nVoice); }
    BOOL SaveAsWav(const std::string& strText, const std::string& strFile) override
    {
        return m_control.SaveAsWav(strText, strFile, false);
    }

private:
    CVoxtrelOcxCtrl& m_control;
};

class CountingProgress : public IProgressBar {
public:
    void SetRange(int nLower, int nUpper) override { nMin = nLower, nMax = nUpper; }
    void SetPos(int nNewPos) override { nPos = nNewPos; }
    void StepBy(int nDelta) override
    {
        nPos += nDelta;
        ++nSteps;
        if (onStep)
            onStep(nSteps);
    }
    int nMin = -1, nMax = -1, nPos = 0, nSteps = 0;
    std::function<void(int nStep)> onStep;
};

inline std::string ReadFileBytes(const std::string& strGbkPath)
{
    std::ifstream in(ToDiskPath(strGbkPath), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

struct LyricTimeLine {
    double dSeconds = 0;
    std::string strText;
};

// The time lines of a lyric file ("[mm:ss.xx]text" or "[hh:mm:ss.xx]text"), in order.
inline std::vector<LyricTimeLine> ReadLyricTimes(const std::string& strGbkPath)
{
    std::vector<LyricTimeLine> lines;
    std::istringstream in(ReadFileBytes(strGbkPath));
    std::string strLine;
    while (std::getline(in, strLine)) {
        if (!strLine.empty() && strLine.back() == '\r')
            strLine.pop_back();
        const auto nClose = strLine.find(']');
        if (strLine.size() < 2 || strLine[0] != '[' || nClose == std::string::npos || !std::isdigit(strLine[1]))
            continue;
        double dSeconds = 0;
        std::istringstream time(strLine.substr(1, nClose - 1));
        std::string strPart;
        while (std::getline(time, strPart, ':'))
            dSeconds = dSeconds * 60 + std::stod(strPart);
        lines.push_back({dSeconds, strLine.substr(nClose + 1)});
    }
    return lines;
}

// Where sound (a 5 ms peak above `nLevel`) starts after at least `dGap` seconds of
// silence (and at the start).
inline std::vector<double> SoundOnsets(const DecodedMp3& mp3, double dGap = 0.5, int nLevel = 2000)
{
    std::vector<double> onsets;
    const int nWindow = static_cast<int>(mp3.nRate / 200);  // 5 ms
    double dSilentSince = -dGap;
    bool bSound = false;
    for (std::size_t i = 0; i + nWindow <= mp3.samples.size(); i += static_cast<std::size_t>(nWindow)) {
        int nPeak = 0;
        for (int k = 0; k < nWindow; ++k)
            nPeak = std::max(nPeak, std::abs(int(mp3.samples[i + static_cast<std::size_t>(k)])));
        const double t = double(i) / mp3.nRate;
        if (nPeak > nLevel && !bSound) {
            if (t - dSilentSince >= dGap - 0.01)
                onsets.push_back(t);
            bSound = true;
        } else if (nPeak <= nLevel && bSound) {
            bSound = false;
            dSilentSince = t;
        }
    }
    return onsets;
}

// Every lyric line with text (but those `silent` picks: texts the engine could not
// speak) starts within 50 ms of where its sound starts in the decoded MP3, and the
// audio ends a second after the last line. The number of text lines checked.
inline std::size_t ExpectLyricsOnSound(const std::string& strLyricPath, const std::string& strMp3Path,
                                       const std::function<bool(const std::string&)>& silent = {})
{
    const std::vector<LyricTimeLine> lines = ReadLyricTimes(strLyricPath);
    std::vector<double> starts;
    for (const LyricTimeLine& line : lines)
        if (!line.strText.empty() && !(silent && silent(line.strText)))
            starts.push_back(line.dSeconds);
    DecodedMp3 mp3;
    if (lines.empty() || !DecodeMp3(ToDiskPath(strMp3Path), mp3)) {
        ADD_FAILURE() << "no lyric lines or no MP3";
        return 0;
    }
    const std::vector<double> onsets = SoundOnsets(mp3);
    EXPECT_EQ(onsets.size(), starts.size());
    for (std::size_t i = 0; i < std::min(starts.size(), onsets.size()); ++i)
        EXPECT_NEAR(onsets[i], starts[i], 0.05) << "line " << i;
    EXPECT_NEAR(mp3.Seconds(), lines.back().dSeconds + 1.0, 0.05);
    return starts.size();
}
