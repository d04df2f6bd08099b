#pragma once

// The skinned base of Korvane's main window: a frameless window with a title band,
// a tool bar of six large page buttons, a status band, the skin's background
// picture, a translucent one-pixel frame, resizing by the edges, moving by any free
// spot, and the windowless buttons whose clicks arrive as WM_SKIN_BUTTON.

#include "platform/fonts.h"
#include "uikit/skin/controlhost.h"
#include "uikit/skin/framedrag.h"
#include "uikit/download/downloaddialog.h"

#include <QImage>
#include <QPoint>
#include <QSize>

#include <memory>
#include <string>

class QPainter;

inline constexpr UINT WM_BACKGROUND_PAINTED = WM_USER + 1101;

class CKorvDialog : public CDownloadDialog {
    Q_OBJECT

public:
    enum : int {
        ID_CLOSE = 1, ID_MAX = 2, ID_RESTORE = 3, ID_MIN = 4, ID_MENU = 5, ID_SKIN = 6, ID_HELP = 7,
        ID_DICTIONARY = 12, ID_NEW_WORDS = 13,
        ID_PAGE_FIRST = 80, ID_PAGE_LAST = 85, ID_WORD_PAGE = 81,
        ID_MUTE = 104, ID_RATE = 108, ID_READ_ALOUD = 109,
    };

    explicit CKorvDialog(int nIDTemplate, QWidget* pParent = nullptr);
    ~CKorvDialog() override;

    // Reloads the background picture and makes the windowless buttons again for the
    // current skin and client size.
    void CreateSkinControls();
    void SetToolbarChecked(int nID, BOOL bChecked);
    void SetWordBadge(BOOL bShow);
    CControlBase* FindControl(int nID) const { return m_host.FindControl(nID); }

    int DefaultWidth() const { return m_nDefaultWidth; }
    int DefaultHeight() const { return m_nDefaultHeight; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

    virtual void DrawBackground(QPainter& dc, const QRect& rcClient);
    virtual void DrawControls(QPainter& dc, const QRect& rcClient);
    virtual void LayoutButtons(int left, int top, int right, int bottom);
    virtual void OnCloseButton();
    virtual void Minimize();
    virtual BOOL ToggleMaximize();
    virtual void OnBackgroundPainted() {}

    // Maximised to the working area and back to the earlier size, centred. The
    // window takes the size itself too: without a window manager nothing answers
    // the request, and a manager that maps the window maximised knows no earlier size.
    void MaximizeWindow();
    void RestoreWindow();

    // The base's size handling; the main window adds its own after it.
    void OnSize(WPARAM wParam, LPARAM lParam);

    void paintEvent(QPaintEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;

    std::string m_strTitle;
    LogFont m_logTitleFont;
    int m_nDefaultWidth = 960;
    int m_nDefaultHeight = 750;
    std::unique_ptr<QImage> m_pBkImage;
    int m_nBkWidth = 0;
    int m_nBkHeight = 0;
    int m_nTopHeight = 100;
    int m_nStatusHeight = 30;
    int m_nTitleHeight = 24;
    int m_nBorderY = 3;
    int m_nBorderX = 3;
    BYTE m_bDblClick = FALSE;
    CRect m_rcUpdate;
    CControlHost m_host;  // the windowless controls and the mouse state they share

private:
    void OnMouseMove(WPARAM wParam, LPARAM lParam);
    void OnMouseLeave(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(WPARAM wParam, LPARAM lParam);
    void OnLButtonUp(WPARAM wParam, LPARAM lParam);
    void OnLButtonDblClk(WPARAM wParam, LPARAM lParam);
    void OnClose(WPARAM wParam, LPARAM lParam);
    LRESULT OnBackgroundPaintedMessage(WPARAM wParam, LPARAM lParam);
    void ClickControl(CControlBase* pControl);
    void DrawTitle(QPainter& dc, int nWidth);
    int HitTestEdges(QPoint pt) const;

    // Moving or resizing by hand where the window system does not do it for us.
    CFrameDrag m_frameDrag;
    QSize m_sizeRestore;  // the size before maximising; empty: the default size
};
