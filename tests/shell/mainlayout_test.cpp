/*
 * Checks three pure main-window helpers through table rows: the page rectangle and status-bar
 * height for a client area, compact mode, page and maximised state; where a word pop-up lands
 * around the cursor inside a screen area; and the caption and menu command for a speech rate.
 */
#include "shell/mainlayout.h"

#include <gtest/gtest.h>

#include <string>

TEST(MainWindowLayout, PageAreaFollowsLayoutPageAndWindowState)
{
    const QRect client(0, 0, 960, 750);
    struct Row {
        bool bCompact;
        int nPage;
        bool bMaximized;
        QRect expected;
        int nStatus;
    } rows[] = {
        {false, 0, false, QRect(2, 100, 957, 618), 30},
        {true, 0, false, QRect(2, 24, 957, 694), 30},
        {false, 5, false, QRect(2, 100, 957, 648), 39},
        {true, 5, true, QRect(0, 24, 960, 724), 39},
        {false, 4, true, QRect(0, 100, 960, 618), 30},
    };
    // Compact mode lifts the top from 100 to 24 and adds those 76 pixels to the height (618 to
    // 694), so the bottom stays at 718; maximising drops the 2-pixel left inset and uses the full
    // 960 width.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.nPage) + (row.bCompact ? " compact" : "") + (row.bMaximized ? " max" : ""));
        const PageArea area = ComputePageArea(client, row.bCompact, row.nPage, row.bMaximized);
        EXPECT_EQ(area.rect, row.expected);
        EXPECT_EQ(area.nStatusHeight, row.nStatus);
    }
}

TEST(MainWindowLayout, WordPopupOpensBesideTheCursorInsideTheArea)
{
    const QRect area(0, 0, 1600, 1000);
    const QSize popup(300, 200);
    struct Row {
        const char* pName;
        QPoint cursor;
        QPoint expected;
    } rows[] = {
        {"room below and right", {100, 100}, {100, 112}},
        {"near the bottom: above", {100, 900}, {100, 688}},
        {"near the right: ends at the cursor", {1500, 100}, {1200, 112}},
        {"bottom-right corner: above and left", {1590, 990}, {1290, 778}},
        {"exactly fits below", {100, 788}, {100, 800}},
    };
    // The pop-up opens 12 pixels below the cursor (100 to 112); at y 900 it would end at 900 + 12
    // + 200 = 1112, past 1000, so it goes above to 900 − 12 − 200 = 688; at x 1500 it would end at
    // 1800, so it ends at the cursor, 1500 − 300 = 1200; at y 788 it ends exactly at 1000 and
    // still fits below.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pName);
        EXPECT_EQ(PlaceWordPopup(row.cursor, popup, area), row.expected);
    }
    // A second screen to the right: the comparison uses that screen's own edges.
    EXPECT_EQ(PlaceWordPopup({1700, 100}, popup, QRect(1600, 0, 1280, 1024)), QPoint(1700, 112));
    // No room above either: the pop-up stays on the screen.
    EXPECT_EQ(PlaceWordPopup({10, 150}, popup, QRect(0, 0, 800, 300)), QPoint(10, 0));
}

TEST(ToolbarSpeechRate, NamesAndMenuItems)
{
    struct Row {
        int nRate;
        const char* pName;  // nullptr: the caption stays
        int nCommand;       // 0: no menu item
    } rows[] = {
        {-11, "最慢", 32771}, {-8, "较慢", 32772}, {-5, "慢", 32773}, {-2, "正常", 32774},
        {1, "快", 32775},     {4, "较快", 32776},  {7, "最快", 32777}, {0, "快", 0},
        {-1, "快", 0},        {-3, "正常", 0},     {9, "最快", 0},     {-13, "最慢", 0},
        {-14, nullptr, 0},    {10, nullptr, 0},
    };
    // In the rows, rates -11 to 7 in steps of 3 have commands 32771 to 32777; the other rates from
    // -13 to 9 share a step's caption without a menu item, and -14 and 10 get no caption.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.nRate);
        const auto name = SpeechRateName(row.nRate);
        if (row.pName) {
            ASSERT_TRUE(name.has_value());
            EXPECT_STREQ(*name, row.pName);
        } else {
            EXPECT_FALSE(name.has_value());
        }
        EXPECT_EQ(SpeechRateCommand(row.nRate).value_or(0), row.nCommand);
    }
}
