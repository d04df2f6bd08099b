#pragma once

// CVidronaOcxCtrl: the media player control. It plays one audio or video file at a
// time through CVidrona, shows the video inside its own window, shows a page of its
// skin while no video is visible (a music page with the cover picture for sound, a
// codec page when a video gave no picture) and lays the two subtitle lines over it.
// Hosts drive it by dispatch id; it answers by return values and posts the graph's
// notifications to its parent window.

#include "controls/vidrona/lyricdlg.h"
#include "platform/dispatch.h"
#include "platform/window.h"
#include "uikit/html/htmlctrl.h"

#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

class CVidrona;

class CVidronaOcxCtrl : public Window, public DispatchObject<CVidronaOcxCtrl> {
    Q_OBJECT
public:
    // Which page shows a medium that gives no picture, by the path's extension.
    enum class MediaKind { Video, Real, Audio };

    // `strAppFolder`: the host program's folder (GBK, ending in '/'), where the skin
    // pages and "Font.ini" are.
    CVidronaOcxCtrl(const std::string& strAppFolder, QWidget* pParent = nullptr);
    ~CVidronaOcxCtrl() override;

    static const DispatchTable<CVidronaOcxCtrl>& GetDispatchTable();
    static MediaKind KindOfPath(const std::string& strPath);
    // A cover picture of nWidth x nHeight fitted into 360 x 360.
    static void FitCover(int& nWidth, int& nHeight);
    // The markup that shows the cover picture; the path enters it as an escaped file URL.
    static std::string CoverMarkup(const std::string& strPicturePath, int nWidth, int nHeight);

    // The dispatch members, in dispatch id order.
    void AboutBox();
    bool Play();
    bool Pause();
    bool Stop();
    bool Rewind();
    bool Forward();
    void SetAudioVolume(std::int32_t lVolume);
    std::int32_t GetAudioVolume();
    void SetAudioBalance(std::int32_t lBalance);
    std::int32_t GetAudioBalance();
    void SetMediaFile(const std::string& strMediaFile);
    void OpenMediaFile();
    double GetDuration();
    double GetPosition();
    void SetPosition(double dPos);
    std::u16string GetSupportMediaType();
    bool GetFullScreen();
    void SetFullScreen(bool bFull);
    void ResizeVideoWindow(std::int32_t lLeft, std::int32_t lTop, std::int32_t lWidth, std::int32_t lHeight);
    bool SetStartStopPosition(double dStart, double dStop);
    bool IsPlaying();
    bool IsStopped();
    bool IsPaused();
    void SetScreenMode(std::int32_t nScreenMode);
    std::int32_t GetScreenMode();
    void SetRate(double dRate);
    bool RefreshHtml();
    void SetSubtitle(const std::string& strEnglish, const std::string& strChinese);
    void ShowEnglish(bool bShow);
    void ShowChinese(bool bShow);
    void SetSubtitleFormat();
    void SetSubtitleShowType(std::int32_t nType);
    std::int32_t GetSubtitleShowType();
    void SetEnglishSubtitleFont();
    void SetChineseSubtitleFont();
    void SetHtml(const std::string& strHtml);
    void SetAppName(const std::string& strAppName);

    // For the host's tests and screenshots.
    const std::string& GetMediaPath() const { return m_strMediaPath; }
    CVidrona* GetPlayback() const { return m_pVidrona.get(); }
    CLyricDlg* GetLyricDlg() const { return m_pLyricDlg.data(); }
    CHtmlCtrl* GetBackgroundView() const { return m_pHtmlCtrl.data(); }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    void OpenMedia();
    void CloseMedia();
    void ShowPage(const std::string& strPage, const std::string& strLoadCmd);
    void ShowBackgroundPage();
    void ShowCoverPicture();
    void ShowCodecInfo();
    void ChooseSubtitleFont(bool bEnglish);
    void ReadSubtitleFont(bool bEnglish, LogFont& lf, std::uint32_t& color) const;
    std::string SkinPage(const char* pName) const;
    long GraphState() const;

    std::string m_strAppFolder;
    std::string m_strMediaPath;  // GBK
    std::string m_strAppName;
    std::unique_ptr<CVidrona> m_pVidrona;
    QPointer<CLyricDlg> m_pLyricDlg;
    QPointer<CHtmlCtrl> m_pHtmlCtrl;
};
