/*
 * Checks CTreeCtrlEx in several areas: looking up and selecting items by a path of up to four
 * names, and the helpers for depth, ancestor text, image index and item data. It also covers
 * insertion after a given item, building an image list from one bitmap, deleting children, and how
 * a selected row is painted. TreeFixture builds the same eight-item tree for each test, passing
 * each item's image index as the third AddItem argument, so partA reports image 2.
 */
#include "uikit/navigation/treectrlex.h"

#include "uikit/skin/skinsettings.h"

#include <QImage>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

namespace {

// Book1 > Lesson1 > Part A; Book1 > 第二课; Book2 > Lesson2; and two top-level
// items whose double-byte names differ only in a trail byte 'A' / 'a'.
struct TreeFixture {
    TreeFixture()
    {
        book1 = tree.AddItem("Book1", nullptr, 0);
        lesson1 = tree.AddItem("Lesson1", book1, 1);
        partA = tree.AddItem("Part A", lesson1, 2);
        lesson2cn = tree.AddItem("第二课", book1, 1);
        book2 = tree.AddItem("Book2", nullptr, 0);
        lesson2 = tree.AddItem("Lesson2", book2, 1);
        trailUpper = tree.AddItem("\x81\x41", nullptr, 3);
        trailLower = tree.AddItem("\x81\x61", nullptr, 3);
    }
    CTreeCtrlEx tree;
    QTreeWidgetItem* book1;
    QTreeWidgetItem* lesson1;
    QTreeWidgetItem* partA;
    QTreeWidgetItem* lesson2cn;
    QTreeWidgetItem* book2;
    QTreeWidgetItem* lesson2;
    QTreeWidgetItem* trailUpper;
    QTreeWidgetItem* trailLower;
};

}  // namespace

TEST(TreePath, FindItemByPathIgnoresCaseOfLettersOnly)
{
    TreeFixture fx;
    struct Row {
        const char* p1;
        const char* p2;
        const char* p3;
        const char* p4;
        QTreeWidgetItem* TreeFixture::*expected;  // null member: no item
    };
    // Levels are matched top down and empty strings are skipped, so "Book1", "", "Lesson1" still
    // finds Lesson1. A name under another parent, a path deeper than the tree or no name at all
    // finds nothing. The two trail-byte rows each get their own item, so letter case is ignored
    // only outside double-byte characters.
    const Row rows[] = {
        {"book1", "", "", "", &TreeFixture::book1},
        {"BOOK1", "lesson1", "", "", &TreeFixture::lesson1},
        {"Book1", "Lesson1", "PART a", "", &TreeFixture::partA},
        {"Book1", "", "Lesson1", "", &TreeFixture::lesson1},  // empty levels are skipped
        {"book1", "第二课", "", "", &TreeFixture::lesson2cn},
        {"Book1", "Lesson2", "", "", nullptr},
        {"Book1", "Lesson1", "Part A", "Deeper", nullptr},
        {"Nothing", "", "", "", nullptr},
        {"", "", "", "", nullptr},
        {"\x81\x61", "", "", "", &TreeFixture::trailLower},
        {"\x81\x41", "", "", "", &TreeFixture::trailUpper},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.p1) + "/" + row.p2 + "/" + row.p3 + "/" + row.p4);
        // A pointer to member lets the table name fields of the fixture built above.
        QTreeWidgetItem* expected = row.expected ? fx.*(row.expected) : nullptr;
        EXPECT_EQ(fx.tree.FindItemByPath(row.p1, row.p2, row.p3, row.p4), expected);
    }
}

TEST(TreePath, SelectItemByPathExpandsAndReturnsTheParent)
{
    TreeFixture fx;
    // A top-level item has no parent, so nullptr comes back even though Book2 is selected and
    // expanded.
    EXPECT_EQ(fx.tree.SelectItemByPath("book2"), nullptr);
    EXPECT_EQ(fx.tree.currentItem(), fx.book2);
    EXPECT_TRUE(fx.book2->isExpanded());

    // Every item on the path is expanded, including the last one, and the return value is the
    // selected item's parent.
    EXPECT_EQ(fx.tree.SelectItemByPath("Book1", "Lesson1", "Part A"), fx.lesson1);
    EXPECT_EQ(fx.tree.currentItem(), fx.partA);
    EXPECT_TRUE(fx.book1->isExpanded());
    EXPECT_TRUE(fx.lesson1->isExpanded());
    EXPECT_TRUE(fx.partA->isExpanded());

    EXPECT_EQ(fx.tree.SelectItemByPath("Book2", "Missing"), nullptr);
    EXPECT_EQ(fx.tree.currentItem(), fx.partA) << "a missing level selects nothing";
}

TEST(TreeItems, DepthAncestorsImagesAndInsertion)
{
    TreeFixture fx;
    struct Row {
        QTreeWidgetItem* item;
        int levels;
        const char* text;
    };
    // Levels count up from the item itself: 0 is Part A and 2 is Book1. Anything past the root, a
    // negative count or a null item gives an empty string.
    const Row rows[] = {
        {fx.partA, 0, "Part A"}, {fx.partA, 1, "Lesson1"}, {fx.partA, 2, "Book1"},
        {fx.partA, 3, ""}, {fx.partA, 99, ""}, {fx.partA, -1, ""}, {nullptr, 0, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.levels);
        EXPECT_EQ(fx.tree.GetAncestorText(row.item, row.levels), row.text);
    }
    EXPECT_EQ(fx.tree.GetItemDepth(fx.book1), 0);
    EXPECT_EQ(fx.tree.GetItemDepth(fx.partA), 2);
    EXPECT_EQ(fx.tree.GetItemDepth(nullptr), 0);
    EXPECT_EQ(fx.tree.GetItemImageIndex(fx.partA), 2);
    EXPECT_EQ(fx.tree.GetItemImageIndex(nullptr), -1);
    EXPECT_EQ(fx.tree.GetItemData(fx.book1), 0);
    // Part A has no children, yet it still shows an expand indicator.
    EXPECT_EQ(fx.partA->childIndicatorPolicy(), QTreeWidgetItem::ShowIndicator);

    // After an item, at the end, and after an item of another parent (the end).
    QTreeWidgetItem* first = fx.tree.AddItem("After1", fx.book1, 0, fx.lesson1);
    QTreeWidgetItem* last = fx.tree.AddItem("End", fx.book1, 0);
    QTreeWidgetItem* stray = fx.tree.AddItem("Stray", fx.book1, 0, fx.lesson2);
    // The fourth argument is the item to insert after. After Lesson1 the new item takes index 1,
    // pushing 第二课 to 2. With no such item, or one under another parent, the new item goes to the
    // end. The same holds at the top level, where the item after Book1 takes index 1.
    EXPECT_EQ(fx.book1->indexOfChild(first), 1);
    EXPECT_EQ(fx.book1->indexOfChild(last), 3);
    EXPECT_EQ(fx.book1->indexOfChild(stray), 4);
    EXPECT_EQ(fx.tree.indexOfTopLevelItem(fx.tree.AddItem("Top", nullptr, 0, fx.book1)), 1);
}

TEST(TreeItems, ImageListAndDeletingChildren)
{
    TreeFixture fx;
    QImage bitmap(56, 16, QImage::Format_RGB32);  // three whole images and a remainder
    bitmap.fill(Qt::red);
    // The 56-pixel bitmap yields 3 whole 16-pixel images, and each item shows the image its index
    // names.
    EXPECT_TRUE(fx.tree.SetImageListFromBitmap(bitmap));
    EXPECT_EQ(fx.tree.GetImageCount(), 3);
    EXPECT_FALSE(fx.lesson1->icon(0).isNull());
    EXPECT_TRUE(fx.trailUpper->icon(0).isNull()) << "image 3 is beyond the list";
    // An empty bitmap still succeeds and leaves the list empty.
    EXPECT_TRUE(fx.tree.SetImageListFromBitmap(QImage()));
    EXPECT_EQ(fx.tree.GetImageCount(), 0);

    // Only the children are removed; Book1 itself stays findable.
    EXPECT_TRUE(fx.tree.DeleteChildItems(fx.book1));
    EXPECT_EQ(fx.book1->childCount(), 0);
    EXPECT_EQ(fx.tree.FindItemByPath("Book1", "Lesson1"), nullptr);
    EXPECT_EQ(fx.tree.FindItemByPath("Book1"), fx.book1);
    // With nullptr nothing is removed, so the four top-level items stay.
    EXPECT_TRUE(fx.tree.DeleteChildItems(nullptr));
    EXPECT_EQ(fx.tree.topLevelItemCount(), 4);

    CTreeCtrlEx empty;
    EXPECT_EQ(empty.FindItemByPath("a"), nullptr);
    EXPECT_EQ(empty.SelectItemByPath("a", "b", "c", "d"), nullptr);
}

TEST(TreeLook, SelectionWithoutFocusKeepsTheButtonColour)
{
    const SkinSettings saved = GetSkinSettings();
    GetSkinSettings().crButtonBK = RGB(0x20, 0x90, 0x40);
    const QColor button(0x20, 0x90, 0x40);
    struct Row {
        const char* name;
        bool enabled;
        bool selected;
        bool expectButton;
    };
    // The selected row keeps the skin's crButtonBK even though the tree has no focus. An
    // unselected row or a disabled tree shows no more than 20 pixels of it.
    const Row rows[] = {
        {"selected without focus", true, true, true},
        {"not selected", true, false, false},
        {"disabled tree", false, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TreeFixture fx;
        fx.tree.resize(200, 200);
        fx.tree.setEnabled(row.enabled);
        if (row.selected)
            fx.book2->setSelected(true);
        ASSERT_FALSE(fx.tree.hasFocus());
        const QImage shot = fx.tree.viewport()->grab().toImage();
        const QRect rc = fx.tree.visualItemRect(fx.book2);
        int nButton = 0;
        for (int x = rc.left(); x <= rc.right(); ++x) {
            for (int y = rc.top(); y <= rc.bottom(); ++y)
                nButton += QColor(shot.pixel(x, y)) == button;
        }
        EXPECT_EQ(nButton > 20, row.expectButton) << nButton;
    }
    GetSkinSettings() = saved;
}

TEST(TreeLook, SelectionLeavesTheIndentationUnmarked)
{
    TreeFixture fx;
    fx.tree.resize(200, 200);
    fx.tree.expandAll();
    fx.partA->setSelected(true);
    const QImage shot = fx.tree.viewport()->grab().toImage();
    const QRect rc = fx.tree.visualItemRect(fx.partA);
    // Pixels left of the item rectangle on its row are the indentation, and none of them may carry
    // the inactive highlight colour.
    ASSERT_GT(rc.left(), 20);  // two levels in
    const QColor highlight = fx.tree.palette().color(QPalette::Inactive, QPalette::Highlight);
    int nMarked = 0;
    for (int x = 0; x < rc.left(); ++x) {
        for (int y = rc.top(); y <= rc.bottom(); ++y)
            nMarked += QColor(shot.pixel(x, y)) == highlight;
    }
    EXPECT_EQ(nMarked, 0);
}
