#pragma once

// A combo box with a flat frame that rises while the mouse is over it and sinks
// while it is pressed. One hover flag serves every flat combo box of the process,
// so only one of them is shown raised at a time.

#include <QComboBox>

class CFlatComboBox : public QComboBox {
    Q_OBJECT

public:
    enum class FrameStyle { Normal, Raised, Sunken };

    explicit CFlatComboBox(QWidget* pParent = nullptr);
    ~CFlatComboBox() override;

    FrameStyle CurrentFrame() const { return m_frame; }
    static bool IsAnyHot() { return s_pHot != nullptr; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void enterEvent(QEnterEvent* pEvent) override;
    void leaveEvent(QEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void mouseReleaseEvent(QMouseEvent* pEvent) override;

private:
    void SetFrame(FrameStyle frame);
    void DrawFrame(QPainter& dc);

    bool m_bLButtonDown = false;
    FrameStyle m_frame = FrameStyle::Normal;
    static CFlatComboBox* s_pHot;
};
