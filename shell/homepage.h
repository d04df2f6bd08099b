#pragma once

// CMainPage: module page 0 of the main window. A painted page: a picture, four
// headings, text links that open help topics, and two picture buttons that open
// web pages. Which links it shows depends on the program's title (the product
// variant).

#include "platform/dialog.h"
#include "platform/fonts.h"
#include "uikit/skin/controlhost.h"
#include "uikit/skin/skinrect.h"

#include <functional>
#include <map>
#include <string>

class QPainter;

struct HomeLink {
    std::string strCaption;  // GBK
    std::string strTarget;   // help topic path; empty for plain text
    CRect rect;              // where it was last drawn; empty before the first painting
};

class CMainPage : public Dialog {
    Q_OBJECT
public:
    enum : int { ID_PICTURE = 201, ID_WEB_SITE = 301, ID_MOBILE = 302 };

    // Opens a help topic: the owner sets the program's current topic and shows it.
    using ShowHelpFn = std::function<void(const std::string& strTopic)>;
    // Opens a web address in the user's browser.
    using OpenUrlFn = std::function<void(const std::string& strUrl)>;

    // strExeTitle: the program title that chooses the variant (GetExeTitle()).
    CMainPage(QWidget* pParent, ShowHelpFn showHelp, const std::string& strExeTitle);
    ~CMainPage() override;

    void SetUrlOpener(OpenUrlFn openUrl) { m_openUrl = std::move(openUrl); }
    const std::map<int, HomeLink>& Links() const { return m_links; }
    CControlBase* FindControl(int nID) const { return m_host.FindControl(nID); }
    // Deletes every control and creates the picture and the two buttons for the
    // current client size.
    void CreateHomeButtons();

protected:
    BOOL OnInitDialog() override;
    virtual void DrawControls(QPainter& dc, const CRect& rcClient);
    void paintEvent(QPaintEvent* pEvent) override;

    std::map<int, HomeLink> m_links;
    CControlHost m_host;
    CRect m_rcUpdate;
    LogFont m_lfHeading;
    LogFont m_lfText;
    LogFont m_lfSection;
    LogFont m_lfLink;

private:
    void FillLinks(const std::string& strExeTitle);
    void PlaceButtons();
    void DrawLink(QPainter& dc, int nLink, const CRect& rc);
    void OnSize(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(WPARAM wParam, LPARAM lParam);
    void OnMouseMove(WPARAM wParam, LPARAM lParam);
    void OnLButtonUp(WPARAM wParam, LPARAM lParam);
    void OnSkinButton(WPARAM wParam, LPARAM lParam);

    ShowHelpFn m_showHelp;
    OpenUrlFn m_openUrl;
    std::string m_strHeadings[4];
};
