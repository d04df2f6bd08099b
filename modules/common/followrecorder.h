#pragma once

// The microphone of follow-reading on the program's sound recorder: the input device
// is opened for each recording and released when it ends.

#include "modules/common/followread.h"
#include "platform/soundrecorder.h"

class CFollowSoundRecorder : public IFollowRecorder {
public:
    bool Start() override;
    bool StopAndSave(const std::string& strPath) override;
    void Cancel() override;
    std::string LastError() const override { return m_recorder.GetLastError(); }

    bool IsRecording() const { return m_recorder.IsRecording(); }

private:
    CSoundRecorder m_recorder;
};
