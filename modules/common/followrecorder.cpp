/*
 * Drives the sound recorder for one recording at a time: Start opens and records, StopAndSave
 * saves and closes, and Cancel closes.
 */
#include "modules/common/followrecorder.h"

bool CFollowSoundRecorder::Start()
{
    // Any device left open by an earlier Start is released before opening again.
    m_recorder.Close();
    if (m_recorder.Open() && m_recorder.Record())
        return true;
    m_recorder.Close();
    return false;
}

bool CFollowSoundRecorder::StopAndSave(const std::string& strPath)
{
    m_recorder.Stop();
    const bool bSaved = m_recorder.Save(strPath);
    m_recorder.Close();
    return bSaved;
}

void CFollowSoundRecorder::Cancel()
{
    m_recorder.Close();
}
