/*
 * These tests cover the MessageBox shim. A ScopedMessageBoxAnswerer intercepts each request in
 * place of a shown box; nested answerers take over and hand back when they go out of scope. An
 * empty caption becomes the default set by SetMessageBoxCaption. The second test shows real
 * QMessageBox dialogs and presses buttons through a timer queued before each modal call.
 */
#include "platform/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

#include "platform/gbk.h"

namespace {

TEST(MessageBox, AnswererReceivesBoxesWithTheDefaultCaption)
{
    SetMessageBoxCaption("Korvane");
    std::vector<MessageBoxRequest> seen;
    {
        ScopedMessageBoxAnswerer answer([&](const MessageBoxRequest& r) {
            seen.push_back(r);
            return IDNO;
        });
        // The empty caption is expected to come through as the default "Korvane".
        EXPECT_EQ(MessageBox(nullptr, "确定要删除吗？", "", MB_YESNO | MB_ICONQUESTION), IDNO);
        EXPECT_EQ(MessageBox(nullptr, "完成", "提示信息"), IDNO);
        {
            ScopedMessageBoxAnswerer inner([](const MessageBoxRequest&) { return IDRETRY; });
            EXPECT_EQ(MessageBox(nullptr, "x", "", MB_RETRYCANCEL), IDRETRY);
        }
        // With only text given, the caption again falls back to the default.
        EXPECT_EQ(MessageBox(nullptr, "y"), IDNO);  // the outer answerer is back
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].strText, "确定要删除吗？");
    EXPECT_EQ(seen[0].strCaption, "Korvane");
    EXPECT_EQ(seen[0].nType, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(seen[1].strCaption, "提示信息");
    EXPECT_EQ(seen[2].strText, "y");
}

// Answers the real box that opens next by pressing the button with `text` (GBK),
// or by Escape when text is null.
void AnswerNextBox(const char* text)
{
    // A zero-delay timer fires once the box's modal loop processes events, when the box is the
    // active modal widget. The text pointer is captured by value and points to a string literal.
    QTimer::singleShot(0, [text] {
        auto* pBox = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        ASSERT_NE(pBox, nullptr);
        if (!text) {
            // reject() stands for Escape or closing the box; the rows expect IDOK for MB_OK and
            // IDCANCEL for the other closed boxes.
            pBox->reject();
            return;
        }
        for (QAbstractButton* pButton : pBox->buttons())
            if (pButton->text() == GbkToQString(text)) {
                pButton->click();
                return;
            }
        // When no button matches, the test fails and the box is still rejected so the modal call
        // returns.
        ADD_FAILURE() << "no button " << GbkToUtf8(text);
        pBox->reject();
    });
}

TEST(MessageBox, RealBoxesReturnTheButtonsResult)
{
    struct Row {
        const char* name;
        UINT nType;
        const char* button;  // nullptr: Escape / close
        int result;
    } rows[] = {
        {"ok", MB_OK, "确定", IDOK},
        {"ok closed", MB_OK, nullptr, IDOK},
        {"ok-cancel cancel", MB_OKCANCEL, "取消", IDCANCEL},
        {"ok-cancel closed", MB_OKCANCEL, nullptr, IDCANCEL},
        {"yes", MB_YESNO | MB_ICONQUESTION, "是(&Y)", IDYES},
        {"no", MB_YESNOCANCEL, "否(&N)", IDNO},
        {"yes-no-cancel closed", MB_YESNOCANCEL, nullptr, IDCANCEL},
        {"abort", MB_ABORTRETRYIGNORE, "中止(&A)", IDABORT},
        {"ignore", MB_ABORTRETRYIGNORE, "忽略(&I)", IDIGNORE},
        {"retry", MB_RETRYCANCEL, "重试(&R)", IDRETRY},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        AnswerNextBox(row.button);
        EXPECT_EQ(MessageBox(nullptr, "文本", "标题", row.nType), row.result);
    }
}

}  // namespace
