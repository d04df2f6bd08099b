#pragma once

// The navigation bar at the left of the word and spoken-dialogue pages: folders
// (group headings) each holding items, painted from three skin images. All folders
// open when they fit; otherwise only the selected one, with a vertical scroll bar.
// A click on an item reaches the parent as WM_HTML_COMMAND carrying the item's key,
// so that a page handles bar clicks and page clicks in one handler.

#include "platform/fonts.h"
#include "platform/window.h"
#include "uikit/skin/skinrect.h"

#include <QImage>
#include <QPoint>

#include <map>
#include <string>

struct OutlookFolder {
    int nIndex = 0;
    std::string strCaption;  // GBK
    COLORREF crText = 0x303030;
    CRect rect;
};

struct OutlookItem {
    int nFolder = 0;
    int nIndex = 0;
    std::string strCaption;  // GBK
    std::string strKey;      // the command sent on a click
    std::string strBadge;    // image name in the common skin folder, empty for none
    int nWeight = 400;
    COLORREF crText = 0x484848;
    CRect rect;              // all zero while the item is hidden
};

class COutlookBarCtrl : public Window {
    Q_OBJECT

public:
    COutlookBarCtrl();
    ~COutlookBarCtrl() override;

    // Makes the bar a visible child of pParent at rect with control id nID and loads
    // its images from the common skin folder.
    BOOL Create(const QRect& rect, Window* pParent, int nID);

    void AddFolder(int nFolder, const std::string& strCaption, COLORREF crText = 0x303030);
    void AddItem(int nFolder, int nItem, const std::string& strCaption, const std::string& strKey,
                 COLORREF crText = 0x484848, int nWeight = 400);
    // The badge of item 1 of folder 0; an empty name removes it. Does not repaint.
    void SetBadgeImage(const std::string& strImageName);
    void RecalcLayout();
    void SetSelection(int nFolder, int nItem);
    // Selects the first item of the folder whose key matches ignoring case; sends nothing.
    void SelectItemByKey(int nFolder, const std::string& strKey);

    int GetSelFolder() const { return m_nSelFolder; }
    int GetSelItem() const { return m_nSelItem; }
    int GetScrollOffset() const { return m_nScrollOffset; }
    const std::map<int, OutlookFolder>& Folders() const { return m_folders; }
    const std::map<int, std::map<int, OutlookItem>>& Items() const { return m_items; }
    // Scroll-bar geometry; empty rectangles when there is no scroll bar.
    CRect ScrollBarRect() const { return m_rcScrollBar; }
    CRect UpRect() const { return m_rcUp; }
    CRect DownRect() const { return m_rcDown; }
    CRect ThumbRect() const { return m_rcThumb; }
    // Number of scroll positions of the selected folder (the offset runs from 0 to
    // steps - 1); 0 without a scroll bar.
    int ScrollSteps() const;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void OnTimer(UINT nIDEvent) override;

private:
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseLeave(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseWheel(WPARAM wParam, LPARAM lParam);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);

    int TotalHeight() const;
    int InnerHeight() const { return height() - 2; }
    // Position of the folder that the layout opens, among the folders that have items.
    int OpenFolderPosition() const;
    bool HasScrollBar() const;
    void CalcScrollBar();
    int ClampOffset(int nOffset) const;
    void SetOffsetFromY(int y);
    void ScrollUp();
    void ScrollDown();
    void StopButtons();
    void ClickSelect(QPoint pt);

    void DrawFolder(QPainter& dc, const OutlookFolder& folder);
    void DrawItem(QPainter& dc, const OutlookItem& item);
    void DrawScrollBar(QPainter& dc);
    void DrawArrow(QPainter& dc, const CRect& rc, int nSourceX, bool bPressed);
    void DrawThumb(QPainter& dc);

    std::map<int, OutlookFolder> m_folders;
    std::map<int, std::map<int, OutlookItem>> m_items;
    int m_nDragStartY = -1;
    BOOL m_bTrackingLeave = FALSE;
    CRect m_rcUp;
    CRect m_rcDown;
    CRect m_rcThumb;
    CRect m_rcScrollBar;
    BOOL m_bUpPressed = FALSE;
    BOOL m_bDownPressed = FALSE;
    BOOL m_bThumbDragging = FALSE;
    BOOL m_bThumbHot = FALSE;
    QPoint m_ptMouse;
    int m_nSelFolder = -1;
    int m_nSelItem = -1;
    int m_nScrollOffset = -1;
    int m_nFolderHeight = 22;
    int m_nItemHeight = 24;
    LogFont m_logFolderFont;
    LogFont m_logItemFont;
    QImage m_titleImage;
    QImage m_headerImage;
    QImage m_scrollImage;
    int m_nDragThumbTop = 0;  // the thumb's top when the drag began
};
