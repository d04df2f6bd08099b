#pragma once

// A thin bar between the panes of a page. The user drags it; a dark tracking bar
// shows the new place, and on release the bar and the sibling windows attached to
// it move or resize and the parent is told by WM_SPLITTER_MOVED.

#include "platform/window.h"

#include <QPointer>

#include <map>
#include <string>

// wParam: the control id of the bar; lParam: 0. The media player control sends the
// same number for another purpose, so receivers act only on the ids of their bars.
inline constexpr UINT WM_SPLITTER_MOVED = WM_USER + 100;

class CSplitterWndEx : public Window {
    Q_OBJECT

public:
    // How an attached sibling follows the bar.
    enum { AttachStay = 0, AttachMove = 1, AttachEdge = 2 };

    CSplitterWndEx();
    ~CSplitterWndEx() override;

    // Makes the bar a child of pParent at rect, made 2 pixels thick across its type.
    BOOL Create(const std::string& strText, const QRect& rect, QWidget* pParent, int nID);
    // Takes the place of pParent's template control nID.
    BOOL SubclassDlgItem(int nID, Window* pParent);
    // Runs once the bar has its place in its parent: makes the tracking bar and
    // records the bar's and the parent's placement.
    virtual void PreSubclassWindow();

    virtual void SetKeepRatio(BOOL bKeep) { m_bKeepRatio = bKeep; }
    virtual void SetRatio(double dRatio) { m_dRatio = dRatio; }
    virtual void OnParentResize(int cx, int cy);
    virtual int GetBarPos() const { return m_nType == 1 ? m_nTop : m_nLeft; }
    virtual HWND GetTrackerWnd() const;
    virtual void SetBarPos(int nPos);
    virtual void ClearAttached() { m_attached.clear(); }
    virtual void AttachSibling(int nID, int nMode);
    virtual int GetOffset() const { return m_nOffset; }
    virtual void SetTrackWidth(int nWidth) { m_nTrackWidth = nWidth; }
    virtual void SetType(unsigned nType);
    virtual BOOL IsDragging() const { return m_bDragging; }
    virtual void SetMaxMargin(int nMargin) { m_nMaxMargin = nMargin; }
    virtual void SetMinPos(int nPos) { m_nMinPos = nPos; }
    virtual void UpdateCursor();
    virtual void CreateTracker();
    virtual void MoveAttached();

    int GetType() const { return m_nType; }

private:
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonUp(WPARAM wParam, LPARAM lParam);
    void PlaceTracker(int nPos);
    int TrackerPos() const;

    BOOL m_bKeepRatio = FALSE;
    int m_nLeft = 0;
    int m_nTop = 0;
    int m_cxParent = 0;
    int m_cyParent = 0;
    double m_dRatio = 1.0;
    int m_nType = 0;
    QPointer<QWidget> m_wndTracker;
    int m_nTrackWidth = 3;
    BOOL m_bDragging = FALSE;
    int m_nOffset = 0;
    int m_nMinPos = 0;
    int m_nMaxMargin = 0;
    std::map<int, int> m_attached;
};
