#pragma once

// The media player control Vidrona, as the film page hosts it. Its methods are
// called in place through InvokeHelper. Positions and durations are seconds; the
// file and subtitle texts travel scrambled with kFileKey.

#include "common/wrappers/controlwrapper.h"

#include <string>

class CVidronaCtrl : public CControlWrapper {
public:
    static constexpr const char* kClsid = "{812E37AC-F58F-43EF-9DCD-589E5E06C9BC}";
    static constexpr const char* kProgId = "VIDRONA.VidronaCtrl.1";
    // The key under which its file and subtitle arguments travel scrambled.
    static constexpr std::uint16_t kFileKey = 7241;

    explicit CVidronaCtrl(QWidget* pParent = nullptr) : CControlWrapper(kClsid, pParent) {}

    BOOL Play();
    BOOL Pause();
    BOOL Stop();
    void SetMediaFile(const std::string& strPath);
    double GetDuration();
    double GetPosition();
    void SetPosition(double dSeconds);
    std::string GetSupportMediaType();
    void ResizeVideoWindow(long lLeft, long lTop, long lWidth, long lHeight);
    BOOL IsStopped();
    BOOL IsPaused();
    void SetRate(double dRate);
    BOOL RefreshHtml();
    void SetSubtitle(const std::string& strEnglish, const std::string& strChinese);
    void ShowEnglish(BOOL bShow);
    void ShowChinese(BOOL bShow);
    void SetSubtitleShowType(long lType);
    long GetSubtitleShowType();
    void SetEnglishSubtitleFont();
    void SetChineseSubtitleFont();
    void SetAppName(const std::string& strName);
};
