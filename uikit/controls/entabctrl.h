#pragma once

#include "uikit/controls/basetabctrl.h"

// Flat tabs with colour gradients from the tab colour to the skin's page colour.
class CEnTabCtrl : public CBaseTabCtrl {
    Q_OBJECT

public:
    enum LookFlags { ETC_FLAT = 1, ETC_COLOR = 2, ETC_SELECTION = 4, ETC_GRADIENT = 8, ETC_BACKTABS = 16 };

    explicit CEnTabCtrl(QWidget* pParent = nullptr);

    // One look for every tab control of the process.
    static void EnableDraw(int nFlags) { s_nLook = nFlags; }
    static int GetLook() { return s_nLook; }

    void PaintTab(const TabDrawItem& item) override;
    void PaintMainFrame(const TabDrawItem& item) override;
    void PaintTabFrame(const TabDrawItem& item) override;
    COLORREF GetTabBackColor(bool bSelected) const override;
    COLORREF GetTabTextColor(bool bSelected) const override;

    // Gradients need at least 16 bits per pixel; fewer colours get flat tabs.
    static bool UsesGradient(int nDepth) { return (s_nLook & ETC_GRADIENT) && nDepth >= 16; }

private:
    bool HasBack() const { return m_crTabBack != static_cast<COLORREF>(-1); }
    static int s_nLook;
};
