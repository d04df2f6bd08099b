/*
 * Tests the dialog layer that builds Qt widgets from Windows-style dialog templates. TestTemplate
 * describes a small login dialog in dialog units. TestDialog records every WM_COMMAND it gets as
 * (id, code), passes it on to the default handling, and posts itself WM_ACT from OnInitDialog, so
 * each row's action runs only once the dialog is up, including inside DoModal's loop. The tests
 * check unit conversion, widget kinds and geometry, which changes notify the dialog and which stay
 * silent, radio groups, how keys and the close box end a modal loop, number parsing and the
 * template registry. A separate test checks that CenterWindow keeps a window within the screen's
 * work area.
 */
#include "platform/dialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QtTest/QTest>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gbk.h"

namespace {

// Ids of the template's controls; the two buttons use IDOK and IDCANCEL instead, so the dialog's
// default handling of those ids applies to them.
constexpr int IDC_NAME_LABEL = 1001;
constexpr int IDC_NAME = 1002;
constexpr int IDC_REMEMBER = 1003;
constexpr int IDC_RADIO_A = 1010;
constexpr int IDC_RADIO_B = 1011;
constexpr int IDC_RADIO_C = 1012;
constexpr int IDC_RADIO_D = 1013;
constexpr int IDC_NOTES = 1020;
constexpr int IDC_LIST = 1030;
// Private message that runs TestDialog::action once the dialog is initialised.
constexpr UINT WM_ACT = WM_APP + 10;

DlgTemplate TestTemplate()
{
    using K = DlgCtrlKind;
    namespace S = DlgCtrlStyle;
    DlgTemplate t;
    t.nID = 500;
    t.strCaption = "登录";
    t.cx = 200;
    t.cy = 120;
    t.strFontName = "宋体";
    t.nFontSize = 9;
    // The Group style starts a new radio group, so A/B form one group and C/D another, and the
    // first button of each group starts checked.
    t.controls = {
        {K::Static, IDC_NAME_LABEL, {7, 7, 50, 8}, "名称:", 0, ""},
        {K::Edit, IDC_NAME, {60, 5, 100, 14}, "", S::TabStop, ""},
        {K::CheckBox, IDC_REMEMBER, {7, 25, 80, 10}, "记住", S::TabStop | S::Checked, ""},
        {K::Radio, IDC_RADIO_A, {7, 40, 40, 10}, "A", S::Group | S::AutoRadio | S::Checked, ""},
        {K::Radio, IDC_RADIO_B, {50, 40, 40, 10}, "B", S::AutoRadio, ""},
        {K::Radio, IDC_RADIO_C, {7, 55, 40, 10}, "C", S::Group | S::AutoRadio | S::Checked, ""},
        {K::Radio, IDC_RADIO_D, {50, 55, 40, 10}, "D", S::AutoRadio, ""},
        {K::Edit, IDC_NOTES, {100, 25, 90, 40}, "", S::Multiline | S::TabStop, ""},
        {K::ListBox, IDC_LIST, {100, 70, 90, 20}, "", S::TabStop, ""},
        {K::DefButton, IDOK, {90, 100, 50, 14}, "确定", S::TabStop, ""},
        {K::Button, IDCANCEL, {145, 100, 50, 14}, "取消", S::TabStop, ""},
    };
    return t;
}

// Records the notifications of its controls and runs a test action once it is shown.
class TestDialog : public Dialog {
public:
    TestDialog() : Dialog(TestTemplate())
    {
        // Each command is logged before the default handling runs, so the log also keeps commands
        // that end the dialog.
        OnMessage(WM_COMMAND, [this](WPARAM w, LPARAM l) {
            commands.emplace_back(LOWORD(w), HIWORD(w));
            return WindowProc(WM_COMMAND, w, l);  // IDOK and IDCANCEL keep their default
        });
        OnMessage(WM_ACT, [this](WPARAM, LPARAM) {
            if (action)
                action(*this);
            return LRESULT(0);
        });
    }
    std::vector<std::pair<int, int>> commands;  // (id, code)
    std::function<void(TestDialog&)> action;
    // When set, PreTranslateMessage drops Enter key presses before the dialog gets them.
    bool bSwallowEnter = false;
    // Counts OnOK calls, so a row can tell the default button's path apart from an EndDialog call.
    int nOK = 0;

    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (bSwallowEnter && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN)
            return TRUE;
        return Dialog::PreTranslateMessage(pMsg);
    }

protected:
    BOOL OnInitDialog() override
    {
        Dialog::OnInitDialog();
        // Posted rather than sent: the action runs on a later pass of the event loop, which under
        // DoModal is the modal loop itself, so the action can end that loop.
        PostMessage(WM_ACT);
        return TRUE;
    }
    void OnOK() override
    {
        ++nOK;
        Dialog::OnOK();
    }
};

// a * b / c rounded to the nearest integer with halves rounded up, the rounding these tests expect
// when dialog units become pixels; for example, MulDiv(7, 6, 4) = (42 + 2) / 4 = 11.
int MulDiv(int a, int b, int c)
{
    return (a * b + c / 2) / c;
}

// A window centred on its owner stays within the screen's work area, so that its
// buttons can be reached even when the owner is small and near an edge of the screen.
TEST(WindowPlacement, CentredOnOwnerStaysOnTheScreen)
{
    Window probe;
    ASSERT_NE(probe.screen(), nullptr);
    const QRect work = probe.screen()->availableGeometry();
    // An owner big enough to hold the window, set off from the corner of the work area so that the
    // centred window touches no edge.
    const QRect largeOwner(work.topLeft() + QPoint(40, 30), QSize(600, 400));
    struct Case {
        const char* pszName;
        QRect owner;
        QSize size;
        QPoint expected;
    };
    // In the bottom-right case, QRect::bottomRight is the last pixel inside the rectangle, so
    // adding (1, 1) gives the outer edge, and subtracting the window size puts the window's corner
    // on that edge. A 1920x1040 work area at the origin gives (1420, 660) for a 500x380 window.
    const Case cases[] = {
        {"owner larger than the window: centred on it", largeOwner, QSize(200, 100),
         largeOwner.center() - QPoint(100, 50)},
        {"small owner at the top left: pushed right and down", QRect(work.topLeft(), QSize(300, 200)),
         QSize(500, 380), work.topLeft()},
        {"small owner at the bottom right: pushed left and up",
         QRect(work.bottomRight() - QPoint(299, 199), QSize(300, 200)), QSize(500, 380),
         work.bottomRight() + QPoint(1, 1) - QPoint(500, 380)},
        {"window larger than the screen: its top left corner shows", QRect(work.topLeft(), QSize(300, 200)),
         work.size() + QSize(100, 80), work.topLeft()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszName);
        Window owner;
        owner.setGeometry(c.owner);
        Window window(&owner, Qt::Dialog);
        window.resize(c.size);
        window.CenterWindow();
        // frameGeometry includes the window frame, so each expected point is where the whole
        // framed window starts.
        EXPECT_EQ(window.frameGeometry().topLeft(), c.expected);
    }
}

TEST(DialogTemplate, BaseUnitsConvertDialogUnits)
{
    // 6 pixels per 4 horizontal units and 13 per 8 vertical units, so x is scaled by 6/4 and y by
    // 13/8; {0, 0, 4, 8} is exactly one base unit each way.
    const DialogBaseUnits units{6, 13};
    struct Row {
        DlgRect dlu;
        QRect px;
    } rows[] = {
        {{0, 0, 4, 8}, QRect(0, 0, 6, 13)},
        {{10, 5, 7, 14}, QRect(15, 8, 11, 23)},  // 10.5 and 22.75 round to nearest
        {{2, 3, 1, 1}, QRect(3, 5, 2, 2)},        // 4.875 -> 5, 1.5 -> 2, 1.625 -> 2
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.dlu.x);
        EXPECT_EQ(units.ToPixels(row.dlu), row.px);
    }
}

TEST(DialogTemplate, ControlsTakeTheirKindsTextsAndPixelRectangles)
{
    const DlgTemplate tmpl = TestTemplate();
    TestDialog dlg;
    ASSERT_TRUE(dlg.Create());

    // The template font, and its base units computed here the way Windows does.
    const QFont font = dlg.font();
    // The test expects the template face to resolve to this installed CJK family, so that the
    // Chinese texts can be drawn.
    EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Noto Serif CJK SC"));
    EXPECT_EQ(QFontInfo(font).pixelSize(), 12);  // 9 points at 96 DPI
    const QFontMetrics fm(font);
    // Half the average width of the 52 letters, rounded; with an advance of 312 pixels, 312 / 26 =
    // 12 and (12 + 1) / 2 = 6.
    const int cx = (fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz")) / 26 + 1) / 2;
    const int cy = fm.height();
    ASSERT_GT(cx, 0);
    EXPECT_EQ(dlg.BaseUnits().cx, cx);
    EXPECT_EQ(dlg.BaseUnits().cy, cy);
    // The dialog's 200 x 120 units convert with the same rounding; with cx 6 and cy 13, that gives
    // 300 x 195 pixels.
    EXPECT_EQ(dlg.size(), QSize(MulDiv(200, cx, 4), MulDiv(120, cy, 8)));
    EXPECT_EQ(dlg.GetWindowText(), "登录");

    struct Row {
        int nID;
        const char* className;
        const char* text;
    } rows[] = {
        {IDC_NAME_LABEL, "QLabel", "名称:"},
        {IDC_NAME, "QLineEdit", ""},
        {IDC_REMEMBER, "QCheckBox", "记住"},
        {IDOK, "QPushButton", "确定"},
        {IDC_NOTES, "QPlainTextEdit", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nID);
        QWidget* p = dlg.GetDlgItem(row.nID).widget();
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p->metaObject()->className(), row.className);
        EXPECT_EQ(dlg.GetDlgItemText(row.nID), row.text);
        // Finds this control's rectangle in the template by id, to work out the pixel rectangle it
        // should have.
        const DlgRect* pRect = nullptr;
        for (const DlgControl& c : tmpl.controls)
            if (c.nID == row.nID)
                pRect = &c.rect;
        ASSERT_NE(pRect, nullptr);
        EXPECT_EQ(p->geometry(), QRect(MulDiv(pRect->x, cx, 4), MulDiv(pRect->y, cy, 8), MulDiv(pRect->cx, cx, 4),
                                       MulDiv(pRect->cy, cy, 8)));
    }
    // The Checked style in the template gives a check box that starts checked.
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_REMEMBER), BST_CHECKED);

    // For a person to look at: the template font must show its Chinese texts.
    dlg.show();
    // The screenshot goes under the build folder, and mkpath makes the screens folder when it is
    // missing.
    QDir().mkpath(QStringLiteral(KORV_BUILD_DIR "/screens"));
    dlg.grab().save(QStringLiteral(KORV_BUILD_DIR "/screens/dialog_template.png"));
}

TEST(DialogTemplate, ControlsNotifyTheDialog)
{
    TestDialog dlg;
    dlg.Create();
    dlg.show();
    auto* pList = dlg.FindChildControl<QListWidget>(IDC_LIST);
    // The list starts empty, so two items are added for the selection rows.
    pList->addItems({QStringLiteral("one"), QStringLiteral("two")});
    struct Row {
        const char* name;
        std::function<void()> act;
        std::vector<std::pair<int, int>> expected;
    } rows[] = {
        {"edit text set", [&] { dlg.SetDlgItemText(IDC_NAME, "abc"); }, {{IDC_NAME, EN_CHANGE}}},
        {"typing", [&] { QTest::keyClicks(dlg.GetDlgItem(IDC_NAME).widget(), "x"); }, {{IDC_NAME, EN_CHANGE}}},
        {"check box click", [&] { QTest::mouseClick(dlg.GetDlgItem(IDC_REMEMBER).widget(), Qt::LeftButton); },
         {{IDC_REMEMBER, BN_CLICKED}}},
        {"check by code is silent", [&] { dlg.CheckDlgButton(IDC_REMEMBER, BST_CHECKED); }, {}},
        {"list selection by code is silent", [&] { pList->setCurrentRow(1); }, {}},
        {"list selection by the user",
         [&] { QTest::mouseClick(pList->viewport(), Qt::LeftButton, {}, pList->visualItemRect(pList->item(0)).center()); },
         {{IDC_LIST, LBN_SELCHANGE}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The log is cleared for each row, so a row sees only the commands its own action caused.
        dlg.commands.clear();
        row.act();
        // Focus changes may add focus notifications; only the ones asked for count.
        std::vector<std::pair<int, int>> got;
        for (const auto& c : dlg.commands)
            if (c.second != EN_SETFOCUS && c.second != EN_KILLFOCUS && c.second != LBN_SETFOCUS && c.second != LBN_KILLFOCUS)
                got.push_back(c);
        EXPECT_EQ(got, row.expected);
    }
}

TEST(DialogTemplate, AutoRadioGroupsFollowTheGroupStyle)
{
    TestDialog dlg;
    dlg.Create();
    dlg.show();
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_RADIO_A, IDC_RADIO_B), IDC_RADIO_A);
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_RADIO_C, IDC_RADIO_D), IDC_RADIO_C);

    QTest::mouseClick(dlg.GetDlgItem(IDC_RADIO_B).widget(), Qt::LeftButton);
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_RADIO_A, IDC_RADIO_B), IDC_RADIO_B);
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_RADIO_C, IDC_RADIO_D), IDC_RADIO_C);  // other group untouched

    // CheckRadioButton checks D and clears the other buttons in the range C..D.
    dlg.CheckRadioButton(IDC_RADIO_C, IDC_RADIO_D, IDC_RADIO_D);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_RADIO_C), BST_UNCHECKED);
    EXPECT_EQ(dlg.IsDlgButtonChecked(IDC_RADIO_D), BST_CHECKED);
    dlg.CheckDlgButton(IDC_RADIO_D, BST_UNCHECKED);  // a dialog may clear a whole group
    // GetCheckedRadioButton returns 0 when no button in the range is checked.
    EXPECT_EQ(dlg.GetCheckedRadioButton(IDC_RADIO_C, IDC_RADIO_D), 0);
}

// Each row gets a fresh dialog with an owner, and must end the modal loop with its code and OnOK
// count.
TEST(DialogTemplate, ModalLoopEndsWithTheDialogsCode)
{
    struct Row {
        const char* name;
        bool bSwallowEnter;
        std::function<void(TestDialog&)> act;
        int result;
        int nOK;
    } rows[] = {
        {"EndDialog code", false, [](TestDialog& d) { d.EndDialog(77); }, 77, 0},
        {"Enter in an edit presses the default button", false,
         [](TestDialog& d) { QTest::keyClick(d.GetDlgItem(IDC_NAME).widget(), Qt::Key_Return); }, IDOK, 1},
        {"Escape cancels", false, [](TestDialog& d) { QTest::keyClick(d.GetDlgItem(IDC_NAME).widget(), Qt::Key_Escape); },
         IDCANCEL, 0},
        {"Enter on a button presses that button", false,
         [](TestDialog& d) { QTest::keyClick(d.GetDlgItem(IDCANCEL).widget(), Qt::Key_Return); }, IDCANCEL, 0},
        {"Enter in a multiline edit without want-return presses the default button", false,
         [](TestDialog& d) { QTest::keyClick(d.GetDlgItem(IDC_NOTES).widget(), Qt::Key_Return); }, IDOK, 1},
        {"close box cancels", false, [](TestDialog& d) { d.close(); }, IDCANCEL, 0},
        {"swallowed Enter does nothing", true,
         [](TestDialog& d) {
             // Had Enter reached the dialog, the loop would already have ended with IDOK; a result
             // of -5 shows that the swallowed key did nothing.
             QTest::keyClick(d.GetDlgItem(IDC_NAME).widget(), Qt::Key_Return);
             if (d.IsModalRunning())
                 d.EndDialog(-5);
         },
         -5, 0},
        {"Enter inside a window that wants all keys stays there", false,
         [](TestDialog& d) {
             class Page : public Window {
             public:
                 explicit Page(QWidget* p) : Window(p)
                 {
                     // A window that answers WM_GETDLGCODE with DLGC_WANTALLKEYS keeps Enter for
                     // itself, so the dialog must not press its default button.
                     OnMessage(WM_GETDLGCODE, [](WPARAM, LPARAM) { return LRESULT(DLGC_WANTALLKEYS); });
                 }
             };
             auto* pPage = new Page(&d);
             auto* pEdit = new QLineEdit(pPage);
             pPage->show();
             QTest::keyClick(pEdit, Qt::Key_Return);
             if (d.IsModalRunning())
                 d.EndDialog(-6);
         },
         -6, 0},
        {"OK button click", false, [](TestDialog& d) { QTest::mouseClick(d.GetDlgItem(IDOK).widget(), Qt::LeftButton); },
         IDOK, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        QWidget owner;
        owner.show();
        TestDialog dlg;
        // Passing the current window flags keeps the dialog a top-level window while giving it an
        // owner; setParent with a parent alone would reset the flags.
        dlg.setParent(&owner, dlg.windowFlags());
        dlg.bSwallowEnter = row.bSwallowEnter;
        dlg.action = row.act;
        // DoModal shows the dialog, runs the row's action through WM_ACT and returns the code that
        // ended the loop.
        EXPECT_EQ(dlg.DoModal(), row.result);
        EXPECT_EQ(dlg.nOK, row.nOK);
        // Whatever ended the loop, the dialog is hidden afterwards and no longer counts as running
        // modally.
        EXPECT_FALSE(dlg.isVisible());
        EXPECT_FALSE(dlg.IsModalRunning());
    }
}

TEST(DialogTemplate, GetDlgItemIntAcceptsOnlyANumber)
{
    TestDialog dlg;
    dlg.Create();
    // Spaces around the number are accepted, but trailing letters or a bare sign are not. Signed
    // values must fit in 32 bits. Unsigned values up to 4294967295 are accepted and returned as
    // their 32-bit pattern, so 4294967295 comes back as -1, while a minus sign fails when bSigned
    // is FALSE.
    struct Row {
        const char* text;
        BOOL bSigned;
        int value;
        BOOL trans;
    } rows[] = {
        {"42", TRUE, 42, TRUE},
        {"  42  ", TRUE, 42, TRUE},
        {"-7", TRUE, -7, TRUE},
        {"-7", FALSE, 0, FALSE},
        {"12abc", TRUE, 0, FALSE},
        {"", TRUE, 0, FALSE},
        {"-", TRUE, 0, FALSE},
        {"2147483647", TRUE, 2147483647, TRUE},
        {"2147483648", TRUE, 0, FALSE},
        {"-2147483648", TRUE, -2147483647 - 1, TRUE},
        {"4294967295", FALSE, -1, TRUE},
        {"4294967296", FALSE, 0, FALSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        dlg.SetDlgItemText(IDC_NAME, row.text);
        // Starts at -1, which is neither TRUE nor FALSE, so a call that leaves trans unset fails
        // the check.
        BOOL trans = -1;
        EXPECT_EQ(dlg.GetDlgItemInt(IDC_NAME, &trans, row.bSigned), row.value);
        EXPECT_EQ(trans, row.trans);
    }
    // SetDlgItemInt writes a signed value as decimal text.
    dlg.SetDlgItemInt(IDC_NAME, -3);
    EXPECT_EQ(dlg.GetDlgItemText(IDC_NAME), "-3");
}

TEST(DialogTemplate, RegisteredTemplatesAreFoundById)
{
    // Registration keys the template by its nID of 500, and Dialog(500) then builds its controls
    // from it.
    RegisterDialogTemplate(TestTemplate());
    ASSERT_NE(FindDialogTemplate(500), nullptr);
    EXPECT_EQ(FindDialogTemplate(501), nullptr);
    Dialog dlg(500);
    dlg.Create();
    EXPECT_EQ(dlg.GetDlgItemText(IDC_REMEMBER), "记住");
    Dialog empty(501);  // an unknown id gives an empty dialog, not a crash
    EXPECT_TRUE(empty.Create());
    // The empty dialog has no controls, so IDOK is absent as well.
    EXPECT_FALSE(empty.GetDlgItem(IDOK));
}

TEST(DialogTemplate, PagesStayHiddenUntilShownAndLeaveKeysToTheirDialog)
{
    DlgTemplate pageTmpl;
    // A child-style template, used as a page inside the test dialog.
    pageTmpl.nStyle = DlgStyle::Child;
    pageTmpl.cx = 50;
    pageTmpl.cy = 20;
    pageTmpl.controls = {{DlgCtrlKind::Edit, 1, {0, 0, 40, 12}, "", DlgCtrlStyle::TabStop, ""}};
    TestDialog dlg;
    dlg.Create();
    dlg.show();
    Dialog page(pageTmpl, &dlg);
    page.Create();
    // Create does not show a child page; it stays hidden until ShowWindow(SW_SHOW).
    EXPECT_FALSE(page.isVisible());
    page.ShowWindow(SW_SHOW);
    EXPECT_TRUE(page.isVisible());
    EXPECT_EQ(page.GetParent(), &dlg);
    // Escape in the page's edit reaches the dialog that holds the page.
    QTest::keyClick(page.GetDlgItem(1).widget(), Qt::Key_Escape);
    // The log must hold a command before back() is read; the last one must be IDCANCEL with
    // BN_CLICKED.
    ASSERT_FALSE(dlg.commands.empty());
    EXPECT_EQ(dlg.commands.back(), std::make_pair(IDCANCEL, int(BN_CLICKED)));
}

}  // namespace
