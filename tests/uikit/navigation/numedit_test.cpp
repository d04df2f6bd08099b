/*
 * Checks CNumEdit in three ways. Each typing row builds a fresh edit, sets its text and caret, and
 * types through QTest. Further checks cover non-Latin input with the editing keys, and the
 * conversion between text and an int in both directions. The tables spell out which characters the
 * edit lets in and how GetValue reads partial or overflowing text.
 */
#include "uikit/navigation/numedit.h"

#include "platform/gbk.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <gtest/gtest.h>

#include <climits>

TEST(NumEditTyping, OnlyDigitsAndAPlacedMinusGetIn)
{
    struct Row {
        const char* name;
        const char* text;
        int caret;
        const char* typed;
        const char* result;
    };
    // A minus gets in only at position 0 when none is there yet, or right after 'e' or 'E'. With
    // "1e" and the caret at 2, typing "-5" gives "1e-5", while at position 1 of "12" the minus is
    // dropped. Every other non-digit is dropped.
    const Row rows[] = {
        {"digits anywhere", "12", 1, "34", "1342"},
        {"minus at the start", "12", 0, "-", "-12"},
        {"a second minus at the start", "-12", 0, "-", "-12"},
        {"minus inside the number", "12", 1, "-", "12"},
        {"minus in an empty box", "", 0, "-", "-"},
        {"minus after an exponent letter", "1e", 2, "-5", "1e-5"},
        {"minus after a capital exponent letter", "1E", 2, "-", "1E-"},
        {"letters and points", "12", 2, "a.x,+ ", "12"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CNumEdit edit;
        edit.setText(QString::fromLatin1(row.text));
        edit.setCursorPosition(row.caret);
        QTest::keyClicks(&edit, QString::fromLatin1(row.typed));
        EXPECT_EQ(edit.text(), QString::fromLatin1(row.result));
    }
}

TEST(NumEditTyping, ChineseTextIsSwallowedAndEditingKeysWork)
{
    CNumEdit edit;
    edit.setText("123");
    edit.setCursorPosition(3);
    // Typed as one key with a Chinese character, as an input without a key code gives it.
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, GbkToQString("五"));
    QApplication::sendEvent(&edit, &key);
    EXPECT_EQ(edit.text(), QString("123"));
    QTest::keyClick(&edit, Qt::Key_Backspace);
    EXPECT_EQ(edit.text(), QString("12"));
    QTest::keyClick(&edit, Qt::Key_Home);
    QTest::keyClick(&edit, Qt::Key_Delete);
    EXPECT_EQ(edit.text(), QString("2"));
}

TEST(NumEditValue, TextToNumberAndBack)
{
    struct Row {
        const char* text;
        int value;
    };
    // GetValue reads a leading integer. "  7x9" skips the spaces and stops at x for 7, and "1e5"
    // stops at e for 1. Text without digits gives 0, and values past the int range clamp to
    // INT_MAX or INT_MIN.
    const Row rows[] = {
        {"", 0}, {"abc", 0}, {"42", 42}, {"-17", -17}, {"  7x9", 7}, {"1e5", 1},
        {"99999999999", INT_MAX}, {"-99999999999", INT_MIN},
    };
    CNumEdit edit;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        edit.setText(QString::fromLatin1(row.text));
        EXPECT_EQ(edit.GetValue(), row.value);
    }
    for (int n : {0, -5, 2147483647}) {
        edit.SetValue(n);
        EXPECT_EQ(edit.text(), QString::number(n));
        EXPECT_EQ(edit.GetValue(), n);
    }
}
