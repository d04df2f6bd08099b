/*
 * Checks CPropertyPageEx2 against the global skin settings. F12 pressed in a control of a page is
 * passed on to the window set as hMainWnd. A page built from a template object, from a registered
 * ID or from an unknown ID is a child window filled with crContentBK. ScopedMainWindow sets those
 * two fields for one test and puts every setting back when it ends.
 */
#include "uikit/navigation/propertypageex2.h"

#include "uikit/skin/skinsettings.h"

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

constexpr int IDD_PAGE = 4711;
constexpr int IDC_EDIT = 1001;

// Stands for the main window: records the keys sent to it.
class KeyRecorder : public Window {
public:
    KeyRecorder()
    {
        OnMessage(WM_KEYDOWN, [this](WPARAM w, LPARAM l) -> LRESULT {
            keys.push_back({w, l});
            return 0;
        });
    }
    std::vector<std::pair<WPARAM, LPARAM>> keys;
};

class ScopedMainWindow {
public:
    // Copies the whole settings struct first, so the destructor also restores fields that other
    // tests read.
    ScopedMainWindow(HWND hWnd, COLORREF crContent) : m_saved(GetSkinSettings())
    {
        GetSkinSettings().hMainWnd = hWnd;
        GetSkinSettings().crContentBK = crContent;
    }
    ~ScopedMainWindow() { GetSkinSettings() = m_saved; }

private:
    SkinSettings m_saved;
};

DlgTemplate PageTemplate()
{
    DlgTemplate t;
    t.nID = IDD_PAGE;
    t.cx = 200;
    t.cy = 100;
    // A single edit at 10, 10, sized 80 × 12; the F12 test types into it.
    t.controls = {{DlgCtrlKind::Edit, IDC_EDIT, {10, 10, 80, 12}, "", 0, ""}};
    return t;
}

}  // namespace

TEST(SubPageBase, F12ReachesTheMainWindowOtherKeysDoNot)
{
    KeyRecorder mainWnd;
    ScopedMainWindow scoped(mainWnd.GetSafeHwnd(), 0xFFFFFF);
    Window holder;
    holder.resize(500, 300);
    CPropertyPageEx2 page(PageTemplate(), &holder);
    ASSERT_TRUE(page.Create(&holder));
    holder.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&holder));
    auto* pEdit = page.FindChildControl<QLineEdit>(IDC_EDIT);
    ASSERT_NE(pEdit, nullptr);
    pEdit->setFocus();
    struct Row {
        Qt::Key key;
        std::size_t sent;
    };
    // F12 is tried twice to show that forwarding repeats, while F11 and a letter must stay in the
    // page.
    const Row rows[] = {{Qt::Key_F12, 1}, {Qt::Key_F11, 0}, {Qt::Key_A, 0}, {Qt::Key_F12, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.key);
        mainWnd.keys.clear();
        QTest::keyClick(pEdit, row.key);
        ASSERT_EQ(mainWnd.keys.size(), row.sent);
        if (row.sent) {
            EXPECT_EQ(mainWnd.keys[0].first, VK_F12);
            // Bit 31 of a key message's lParam is the transition state, which is clear on a
            // key-down.
            EXPECT_EQ(mainWnd.keys[0].second & 0x80000000, 0) << "a key-down";
        }
    }
}

TEST(SubPageBase, ChildPageOnTheContentColour)
{
    ScopedMainWindow scoped(0, RGB(0x12, 0x34, 0x56));
    RegisterDialogTemplate(PageTemplate());
    Window holder;
    holder.resize(500, 300);
    for (int nRow = 0; nRow < 2; ++nRow) {
        SCOPED_TRACE(nRow);
        // Row 0 builds the page from the template object, and row 1 from IDD_PAGE, registered
        // above.
        auto page = nRow ? std::make_unique<CPropertyPageEx2>(IDD_PAGE, &holder)
                         : std::make_unique<CPropertyPageEx2>(PageTemplate(), &holder);
        ASSERT_TRUE(page->Create(&holder));
        EXPECT_FALSE(page->isWindow()) << "a page is a child window";
        const QImage shot = page->grab().toImage();
        ASSERT_FALSE(shot.isNull());
        // Two pixels in from the bottom-right corner, clear of the edit, the page must show the
        // content colour.
        EXPECT_EQ(QColor(shot.pixel(shot.width() - 2, shot.height() - 2)), QColor(0x12, 0x34, 0x56));
    }
    // A page whose template was never registered is still an empty child page.
    CPropertyPageEx2 empty(98765, &holder);
    ASSERT_TRUE(empty.Create(&holder));
    EXPECT_FALSE(empty.isWindow());
}
