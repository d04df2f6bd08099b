/*
 * Provides an in-memory IVolumeMixer for tests. FakeMixerOpener's opener records the owner window
 * and returns a FakeVolumeMixer over the test's FakeMixerState, or nullptr when bDevice is false.
 * All reads and writes go through that shared state, so a test sets limits and failures first and
 * inspects values and writes afterwards.
 */
#pragma once

// A mixer in memory for the volume tests: its values, what was written and how it
// fails are all in one FakeMixerState the test keeps.

#include "shell/volumemixer.h"

#include <algorithm>
#include <memory>
#include <vector>

struct FakeMixerState {
    bool bDevice = true;     // a mixer opens
    bool bHasVolume = true;  // it has a speakers' volume control
    bool bReadFails = false;
    int nWriteResult = MMSYSERR_NOERROR;
    int nChannels = 2;
    int nMin = 0;
    int nMax = 1000;
    // ReadVolume and WriteVolume accept only this id, answering false or MMSYSERR_INVALHANDLE for
    // any other.
    DWORD dwControlID = 7;
    std::vector<DWORD> values{0, 0};
    std::vector<std::vector<DWORD>> writes;
    HWND hOwner = 0;
};

class FakeVolumeMixer : public IVolumeMixer {
public:
    explicit FakeVolumeMixer(FakeMixerState& state) : m_state(state) {}

    bool FindSpeakerVolume(MixerVolumeInfo& info) override
    {
        if (!m_state.bHasVolume)
            return false;
        info = {"Master", m_state.nChannels, m_state.dwControlID, m_state.nMin, m_state.nMax};
        return true;
    }
    bool ReadVolume(DWORD dwControlID, std::vector<DWORD>& values) override
    {
        if (m_state.bReadFails || dwControlID != m_state.dwControlID || values.size() > m_state.values.size())
            return false;
        std::copy_n(m_state.values.begin(), values.size(), values.begin());
        return true;
    }
    int WriteVolume(DWORD dwControlID, const std::vector<DWORD>& values) override
    {
        if (dwControlID != m_state.dwControlID)
            return MMSYSERR_INVALHANDLE;
        // Every write with the right id is recorded even when the configured result fails it;
        // stored values change only on success.
        m_state.writes.push_back(values);
        if (m_state.nWriteResult == MMSYSERR_NOERROR)
            std::copy(values.begin(), values.end(), m_state.values.begin());
        return m_state.nWriteResult;
    }

private:
    FakeMixerState& m_state;
};

inline MixerOpener FakeMixerOpener(FakeMixerState& state)
{
    // Captures state by reference, so the state must outlive the opener and every mixer it
    // returns.
    return [&state](HWND hOwner) -> std::unique_ptr<IVolumeMixer> {
        state.hOwner = hOwner;
        if (!state.bDevice)
            return nullptr;
        return std::make_unique<FakeVolumeMixer>(state);
    };
}
