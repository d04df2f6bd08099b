/*
 * Builds a small widget control for tests that host controls. It paints its Value on a fixed fill
 * colour and counts left and right presses. It exposes Add, Greet, Value, ClickCount and
 * PostToWindow through a dispatch table keyed by the testcontrol ids. KorvCreateControl makes one
 * for the matching class id, and the register functions record that id with its ProgId.
 */
#include "testcontrol.h"

#include "platform/component.h"
#include "platform/controlexport.h"
#include "platform/strutil.h"
#include "platform/window.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <new>

namespace {

class CTestCtrl : public QWidget, public DispatchObject<CTestCtrl> {
public:
    explicit CTestCtrl(QWidget* parent) : QWidget(parent) { resize(160, 60); }

    static const DispatchTable<CTestCtrl>& GetDispatchTable()
    {
        // Built once, on the first call, as a function-local static shared by every instance;
        // ClickCount gets no setter, which keeps it read-only.
        static const auto table = DispatchTable<CTestCtrl>()
                                      .Method(testcontrol::DISPID_ADD, "Add", &CTestCtrl::Add)
                                      .Method(testcontrol::DISPID_GREET, "Greet", &CTestCtrl::Greet)
                                      .Property(testcontrol::DISPID_VALUE, "Value", &CTestCtrl::GetValue,
                                                &CTestCtrl::SetValue)
                                      .Property(testcontrol::DISPID_CLICKCOUNT, "ClickCount",
                                                &CTestCtrl::GetClickCount)
                                      .Method(testcontrol::DISPID_POSTTOWINDOW, "PostToWindow",
                                              &CTestCtrl::PostToWindow);
        return table;
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor::fromRgb(testcontrol::kFillRgb));
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, QString::number(m_nValue));
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        // Other buttons, such as the middle one, are not counted.
        if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton)
            ++m_nClicks;
    }

private:
    std::int32_t Add(std::int32_t a, std::int32_t b) { return a + b; }
    std::string Greet(const std::string& name) { return "你好, " + name; }
    std::int32_t GetValue() const { return m_nValue; }
    void SetValue(std::int32_t n)
    {
        m_nValue = n;
        // update() schedules a repaint so the shown number follows the new value.
        update();
    }
    std::int32_t GetClickCount() const { return m_nClicks; }
    bool PostToWindow(std::int32_t hWnd, std::int32_t msg, std::int32_t wParam)
    {
        // The 32-bit handle is cast back to HWND, the message goes out with lParam 0, and the
        // result is true when PostMessage succeeds.
        return ::PostMessage(static_cast<HWND>(hWnd), static_cast<UINT>(msg), static_cast<WPARAM>(wParam), 0) != FALSE;
    }

    std::int32_t m_nValue = 0;
    std::int32_t m_nClicks = 0;
};

}  // namespace

HRESULT DllRegisterServer()
{
    return RegisterControlServer(testcontrol::kClsid, testcontrol::kProgId,
                                 reinterpret_cast<const void*>(&DllRegisterServer));
}

HRESULT DllUnregisterServer()
{
    return UnregisterControlServer(testcontrol::kClsid, testcontrol::kProgId);
}

BOOL KorvCreateControl(const char* clsid, QWidget* parent, KorvControl* out)
{
    // The class id is compared without regard to ASCII case; a null id, a null out or any other id
    // creates nothing.
    if (!clsid || !out || !str::EqualsNoCase(clsid, testcontrol::kClsid))
        return FALSE;
    // With nothrow, new gives null instead of throwing when memory runs out, so that failure comes
    // back as FALSE.
    auto* control = new (std::nothrow) CTestCtrl(parent);
    if (!control)
        return FALSE;
    *out = {control, control};
    return TRUE;
}
