#pragma once

// CLyricDlg: the current English and Chinese subtitle lines over the media player's
// picture. Each line has its own font, colour and visibility; both sit at the bottom
// of the window, in the order the host chooses.
//
// The overlay is a child of the control laid over its whole client area, not a
// translucent top-level window: Qt composes a child over the video surface and the
// background page itself, so the lines show on any X server, with or without a
// compositor. What is painted in the key colour (black) stays transparent: the
// overlay paints only text, and a line whose colour is the key colour is not drawn.
// Mouse presses on a line reach the control; elsewhere they reach what lies below.

#include "platform/fonts.h"
#include "platform/types.h"
#include "platform/window.h"

#include <QRect>

#include <string>

class CLyricDlg : public Window {
    Q_OBJECT
public:
    explicit CLyricDlg(Window* pOwner);

    // Ignored while neither line is visible; "<br>" shows as a blank. A pair equal
    // to the one shown changes nothing.
    void SetText(const std::string& strEnglish, const std::string& strChinese);  // GBK
    void SetEnglishFont(const LogFont& lf, COLORREF color);
    void SetChineseFont(const LogFont& lf, COLORREF color);
    // Repaints after the owner changed a visibility flag or the line order.
    void Refresh();

    // Where the lines are drawn, in client coordinates (empty when not drawn).
    QRect TextArea() const;
    QRect EnglishRect() const;
    QRect ChineseRect() const;

    int m_nShowType = 2;  // 1: the Chinese line above the English line; else English above
    int m_nLeftMargin = 12;
    int m_nTopMargin = 24;
    int m_nRightMargin = 12;
    int m_nBottomMargin = 12;
    int m_nEnglishHeight = 0;  // measured, pixels
    int m_nChineseHeight = 0;
    std::string m_strEnglish;
    std::string m_strChinese;
    BOOL m_bShowEnglish = FALSE;
    BOOL m_bShowChinese = FALSE;
    // Nothing shows until the first pair has been taken, as a layered window draws
    // nothing before its attributes are set.
    bool m_bKeyed = false;
    COLORREF m_crKey = RGB(0, 0, 0);
    COLORREF m_crEnglish = RGB(255, 255, 255);
    COLORREF m_crChinese = RGB(255, 255, 255);
    LogFont m_lfEnglish;
    LogFont m_lfChinese;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;

private:
    void Layout();
    void UpdateHitArea();
    bool DrawsEnglish() const;
    bool DrawsChinese() const;
};
