#pragma once

// A flat push button drawn by us on top of a standard button of a dialog: state
// colours, a raised frame under the mouse, a sunken one while pressed, an icon left
// of the caption (or centred without one) and a tool tip.

#include "platform/types.h"

#include <QAbstractButton>
#include <QImage>
#include <QObject>
#include <QPointer>

#include <string>

class QPainter;
class QRect;
class QWidget;

class CButtonST : public QObject {
    Q_OBJECT

public:
    enum ColorIndex {
        BTNST_COLOR_BK_IN = 0,   // background with the mouse over it
        BTNST_COLOR_FG_IN,       // text with the mouse over it
        BTNST_COLOR_BK_OUT,      // background without the mouse
        BTNST_COLOR_FG_OUT,      // text without the mouse
        BTNST_COLOR_BK_FOCUS,    // background when focused
        BTNST_COLOR_FG_FOCUS,    // text when focused
        BTNST_MAX_COLORS
    };
    // Out icon argument that makes a grey copy of the in icon.
    static constexpr int BTNST_AUTO_GRAY = -2;

    CButtonST();
    ~CButtonST() override;

    // Takes over the drawing of the dialog's button nID; FALSE when there is none.
    BOOL SubclassDlgItem(int nID, QWidget* pParent);
    BOOL SubclassButton(QAbstractButton* pButton);
    QAbstractButton* Button() const { return m_pButton; }

    void SetIcon(const QImage& iconIn, const QImage& iconOut = QImage());
    void SetIcon(const QImage& iconIn, int nOut);
    void SetColor(int nIndex, COLORREF crColor);
    COLORREF GetColor(int nIndex) const { return m_stateColors[nIndex]; }
    void SetTooltipText(const std::string& strText);
    BOOL IsHot() const { return m_bHot; }

    // Every non-black pixel becomes grey of the same luminance; transparency stays.
    static QImage MakeGrey(const QImage& image);

protected:
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    virtual void DrawBackground(QPainter& dc, const QRect& rc);
    virtual void DrawBorder(QPainter& dc, const QRect& rc);

    BOOL m_bGreyDisabledImage = TRUE;
    BOOL m_bFlat = TRUE;
    BOOL m_bHot = FALSE;
    BOOL m_bDown = FALSE;
    BOOL m_bHasFocus = FALSE;
    BOOL m_bGreyed = FALSE;
    BOOL m_bDefaultButton = FALSE;
    BOOL m_bToggleMode = FALSE;
    int m_nIconPlacement = 0;
    BOOL m_bHoverFrame = TRUE;
    BOOL m_bFocusFrameWhenFlat = FALSE;
    BOOL m_bTrackInactive = TRUE;
    COLORREF m_stateColors[BTNST_MAX_COLORS] = {};
    QImage m_iconIn;
    QImage m_iconOut;

private:
    void Paint();
    void SetHot(BOOL bHot);

    QPointer<QAbstractButton> m_pButton;
};
