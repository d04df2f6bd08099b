#pragma once

// The word picture control Glyphora: shows the picture of the word the page hands
// it, fetches a missing picture in the background and, on a click, opens the
// picture creation dialog.

#include "controls/glyphora/picturedownload.h"
#include "platform/dispatch.h"
#include "platform/fonts.h"
#include "platform/window.h"

#include <string>

namespace glyphora {

inline constexpr const char* kClsid = "{48EC4424-9404-4E96-97C1-D4D6BE64140E}";
inline constexpr const char* kProgId = "GLYPHORA.GlyphoraOcxCtrl.1";
inline constexpr DISPID DISPID_SETWORD = 1;

}  // namespace glyphora

class CGlyphoraOcxCtrl : public Window, public DispatchObject<CGlyphoraOcxCtrl> {
public:
    explicit CGlyphoraOcxCtrl(QWidget* pParent);
    ~CGlyphoraOcxCtrl() override;

    static const DispatchTable<CGlyphoraOcxCtrl>& GetDispatchTable();

    void SetWord(const std::string& strWord);

    // State a host or test can check.
    const std::string& Word() const { return m_strWord; }
    const std::string& PicturePath() const { return m_strPicturePath; }
    const std::string& DownloadUrl() const { return m_strDownloadUrl; }
    bool IsDownloading() const { return m_download.IsRunning(); }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    // Opens the picture creation dialog; the dialog is modal on the caller's stack.
    virtual void RunCreateImageDialog(const std::string& strWord);

private:
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnDownloadProgress(WPARAM wParam, LPARAM lParam);
    LRESULT OnDownloadDone(WPARAM wParam, LPARAM lParam);
    void StartDownload();

    CPictureDownload m_download;
    std::string m_strDownloadUrl;
    std::string m_strPicturePath;
    std::string m_strWord;
    LogFont m_titleFont;
    LogFont m_hintFont;
};
