#pragma once

// The skinned dialog: a frameless window with a title band and a bottom band in
// the skin's title colour, a page area in the page colour, a painted title, a thin
// translucent frame, moving by any free spot, resizing by the edges, and the
// windowless Close, Help, OK and Cancel buttons.

#include "platform/fonts.h"
#include "uikit/skin/controlhost.h"
#include "uikit/skin/framedrag.h"
#include "uikit/download/downloaddialog.h"

#include <QPoint>

#include <memory>
#include <string>

class QPainter;

class CSkinDialog : public CDownloadDialog {
    Q_OBJECT

public:
    enum : int { ID_CLOSE = 1, ID_HELP = 7, ID_OK = 20, ID_CANCEL = 21 };

    explicit CSkinDialog(int nIDTemplate, QWidget* pParent = nullptr);
    explicit CSkinDialog(const DlgTemplate& tmpl, QWidget* pParent = nullptr);
    ~CSkinDialog() override;

    void SetOKButtonText(const std::string& strText) { m_strOKText = strText; }
    void SetCancelButtonText(const std::string& strText) { m_strCancelText = strText; }
    // Replaces every windowless control by the standard buttons, placed for the
    // current client size.
    void CreateSkinButtons();
    CControlBase* FindControl(int nID) const { return m_host.FindControl(nID); }
    CControlBase* AddControl(std::unique_ptr<CControlBase> pControl) { return m_host.Add(std::move(pControl)); }
    // Converts the child texts for Traditional Chinese users and centres the dialog.
    // Qt scales for the screen's DPI by itself, so nothing is rescaled here.
    void ScaleForDpi();

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The edge or corner under a point of a window of the given size, as the
    // platform's hit-test codes (HTCLIENT inside).
    static int HitTest(QPoint pt, QSize size, int nBorderX, int nBorderY);

protected:
    BOOL OnInitDialog() override;
    virtual void LayoutButtons(int left, int top, int right, int bottom);
    virtual void OnCloseButton();
    virtual void Minimize();
    virtual BOOL ToggleMaximize();
    virtual void DrawControls(QPainter& dc, const CRect& rcClient);

    void paintEvent(QPaintEvent* pEvent) override;

    int m_nMinWidth = 240;
    int m_nMinHeight = 120;
    std::string m_strTitle;
    LogFont m_logTitleFont;
    int m_nBorderY = 3;
    int m_nBorderX = 3;
    bool m_bShowTitle = true;
    bool m_bShowOK = false;
    bool m_bShowHelp = false;
    bool m_bOKEndsDialog = true;
    bool m_bCancelEndsDialog = true;
    CRect m_rcUpdate;
    CControlHost m_host;  // the controls, the hot control, mouse point and press state
    std::string m_strOKText = "确定";
    std::string m_strCancelText = "取消";
    int m_nTitleHeight = 24;
    int m_nBottomHeight = 28;

private:
    void Init();
    void OnMouseMove(WPARAM wParam, LPARAM lParam);
    void OnMouseLeave(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(WPARAM wParam, LPARAM lParam);
    void OnLButtonUp(WPARAM wParam, LPARAM lParam);
    void OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    void OnSize(WPARAM wParam, LPARAM lParam);
    void OnClose(WPARAM wParam, LPARAM lParam);
    void UpdateCursor(QPoint pt);

    // Moving or resizing by hand where the window system does not do it for us.
    CFrameDrag m_frameDrag;
    // The size the buttons were created for; the first resize to a new size moves them.
    QSize m_sizeAtCreate;
};
