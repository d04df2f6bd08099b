#pragma once

// CMiniDialog: a small borderless pop-up strip that carries windowless controls and
// has no title bar of its own.

#include "platform/dialog.h"
#include "uikit/skin/controlhost.h"
#include "uikit/skin/skinrect.h"

#include <QFont>

class QPainter;

class CMiniDialog : public Dialog {
    Q_OBJECT
public:
    explicit CMiniDialog(QWidget* pParent = nullptr);
    ~CMiniDialog() override;

    CControlBase* FindControl(int nID) const { return m_host.FindControl(nID); }
    CControlBase* AddControl(std::unique_ptr<CControlBase> pControl) { return m_host.Add(std::move(pControl)); }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    // Draws every visible control with the last mouse point and the press state.
    virtual void DrawContent(QPainter& dc, const CRect& rcClient);

    void paintEvent(QPaintEvent* pEvent) override;

    // The controls, the hot control, the mouse point, tracking and press state.
    CControlHost m_host;
    QFont m_font;

private:
    void OnMouseMove(WPARAM wParam, LPARAM lParam);
    void OnMouseLeave(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(WPARAM wParam, LPARAM lParam);
    void OnLButtonUp(WPARAM wParam, LPARAM lParam);
};
