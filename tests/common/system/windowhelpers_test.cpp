/*
 * Tests the helpers that switch the program's windows to traditional Chinese, together with the
 * helpers for fonts, DPI scaling, synthetic clicks and redraws. Text conversion depends on a
 * process-wide flag set by SetTraditionalChinese. Menus and child widgets convert only while that
 * flag is on, and message box text is converted on its way to the answerer. The fixture turns the
 * flag off again after each test.
 */
#include "common/system/windowhelpers.h"

#include "common/text/traditional.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"

#include <QAction>
#include <QCheckBox>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

class TraditionalWidgets : public ::testing::Test {
protected:
    // Resetting here keeps a test that turned the flag on from converting text in later tests,
    // even when an assertion stops the test early.
    void TearDown() override { SetTraditionalChinese(FALSE); }
};

} // namespace

TEST_F(TraditionalWidgets, MenusAndChildTexts)
{
    QMenu menu;
    // The data value 32771 is checked after conversion, to prove that only the text changes.
    menu.addAction(GbkToQString("打开文件"))->setData(32771);
    menu.addSeparator();
    // An action with no text checks that empty text stays empty rather than gaining converted
    // bytes.
    QAction* empty = menu.addAction(QString());
    menu.addMenu(GbkToQString("帮助"));

    QWidget dialog;
    auto* label = new QLabel(GbkToQString("单词"), &dialog);
    auto* check = new QCheckBox(GbkToQString("显示"), &dialog);
    auto* group = new QGroupBox(GbkToQString("设置"), &dialog);
    auto* blank = new QLabel(&dialog);

    // With the flag off, ConvertMenuText must leave the simplified text as it is.
    SetTraditionalChinese(FALSE);
    ConvertMenuText(&menu);
    EXPECT_EQ(QStringToGbk(menu.actions()[0]->text()), "打开文件");

    SetTraditionalChinese(TRUE);
    ConvertMenuText(&menu);
    // A null menu must be accepted without a crash.
    ConvertMenuText(nullptr);
    // Every child, including the label with no text, must report success.
    for (QWidget* child : dialog.findChildren<QWidget*>())
        EXPECT_TRUE(ConvertChildTextProc(child, 0));
    EXPECT_EQ(QStringToGbk(menu.actions()[0]->text()), "打開文件");
    EXPECT_EQ(menu.actions()[0]->data().toInt(), 32771);
    EXPECT_TRUE(menu.actions()[1]->isSeparator());
    EXPECT_TRUE(empty->text().isEmpty());
    // Index 3 is the submenu's action; the separator at 1 and the empty action at 2 come before
    // it.
    EXPECT_EQ(QStringToGbk(menu.actions()[3]->text()), "幫助");
    EXPECT_EQ(QStringToGbk(label->text()), "單詞");
    EXPECT_EQ(QStringToGbk(check->text()), "顯示");
    EXPECT_EQ(QStringToGbk(group->title()), "設置");
    EXPECT_TRUE(blank->text().isEmpty());
}

TEST_F(TraditionalWidgets, MessageBoxText)
{
    std::string shown;
    ScopedMessageBoxAnswerer answer([&](const MessageBoxRequest& request) {
        shown = request.strText;
        return IDYES;
    });
    // The answerer's IDYES passes straight back as ShowMessageBox's result. The flag is still off
    // here, so the text arrives unconverted.
    EXPECT_EQ(ShowMessageBox("请选择有效目录!", MB_YESNO), IDYES);
    EXPECT_EQ(shown, "请选择有效目录!");
    SetTraditionalChinese(TRUE);
    ShowMessageBox("请选择有效目录!");
    EXPECT_EQ(shown, "請選擇有效目錄!");
}

TEST(WindowHelpers, FontsScalingAndClicks)
{
    QWidget dialog;
    dialog.resize(300, 200);
    auto* panel = new QWidget(&dialog);
    panel->setGeometry(10, 20, 200, 150);
    auto* button = new QPushButton("OK", panel);
    button->setGeometry(30, 40, 60, 25);
    dialog.show();

    QFont font("Noto Sans CJK SC", 21);
    EXPECT_TRUE(SetChildFontProc(button, &font));
    EXPECT_EQ(button->font().pointSize(), 21);
    EXPECT_TRUE(SetChildFontProc(button, nullptr));
    EXPECT_EQ(button->font(), QFont());

    // The scale factor is 96 / dpi; the rectangle keeps its place in dialog terms.
    const double factor = 96.0 / button->logicalDpiX();
    // Worked example at 96 dpi, where factor is 1: the button's dialog position is panel (10,20)
    // plus button (30,40), giving (40,60). Its right edge is 10+30+60=100, so the width is
    // 100-40=60. At 192 dpi every value halves: (20,30), with width 50-20=30.
    EXPECT_TRUE(ScaleChildForDpiProc(button, &dialog));
    EXPECT_EQ(button->mapTo(&dialog, QPoint(0, 0)), QPoint(int(40 * factor), int(60 * factor)));
    EXPECT_EQ(button->width(), int(100 * factor) - int(40 * factor));
    // Restoring the original geometry makes the click coordinates below fall inside the button
    // again.
    button->setGeometry(30, 40, 60, 25);

    int clicks = 0;
    QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
    // Dialog point (45,65) is 5 pixels inside the button's top-left corner: panel 10+30 across and
    // 20+40 down.
    ClickWindowAt(&dialog, 10 + 30 + 5, 20 + 40 + 5);
    EXPECT_EQ(clicks, 1);
    ClickWindowAt(&dialog, 5, 5);  // beside the button
    EXPECT_EQ(clicks, 1);
    // Null windows must be ignored by both ClickWindowAt and RedrawWindowArea.
    ClickWindowAt(nullptr, 0, 0);
    RedrawWindowArea(&dialog);
    RedrawWindowArea(nullptr);
}
