#pragma once

// The small audio player control Pocketune, as the audio page hosts it.

#include "common/wrappers/controlwrapper.h"

class CPocketuneCtrl : public CControlWrapper {
public:
    static constexpr const char* kClsid = "{F3EF9D41-9864-41CC-B215-C3CD8ABB6F0D}";
    static constexpr const char* kProgId = "POCKETUNE.PocketuneCtrl.1";
    // The key under which file arguments of the player controls travel scrambled.
    static constexpr std::uint16_t kFileKey = 7241;

    explicit CPocketuneCtrl(QWidget* pParent = nullptr) : CControlWrapper(kClsid, pParent) {}

    void SetMediaFile(const std::string& strPath);
    BOOL Play();
    BOOL Pause();
    BOOL Stop();
    double GetDuration();               // seconds
    BOOL IsStopped();
    BOOL IsPaused();
    double GetPosition();               // seconds
    void SetPosition(double dPosition);  // milliseconds
};
