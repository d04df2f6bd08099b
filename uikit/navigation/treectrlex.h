#pragma once

// The tree from which the lesson and play lists derive: a fixed font, a 16 by 16
// image list cut from one bitmap, insertion, lookup and selection by a path of item
// texts, and a selection that stays visible in the skin's button colour while the
// tree does not have the focus. Item texts are GBK.

#include "platform/types.h"

#include <QFont>
#include <QIcon>
#include <QTreeWidget>

#include <cstdint>
#include <string>
#include <vector>

class QImage;

class CTreeCtrlEx : public QTreeWidget {
    Q_OBJECT

public:
    explicit CTreeCtrlEx(QWidget* pParent = nullptr);
    ~CTreeCtrlEx() override;

    // Cuts the bitmap into 16 by 16 images from the left (the top 16 rows) and uses
    // the tree's own font from then on. Always TRUE.
    BOOL SetImageListFromBitmap(const QImage& bitmap);
    // Inserts an item under pParent (null: at the top) after pAfter (null or not a
    // child of pParent: at the end), showing an expand button, with item data 0.
    QTreeWidgetItem* AddItem(const std::string& strText, QTreeWidgetItem* pParent, int nImage,
                             QTreeWidgetItem* pAfter = nullptr);
    // Number of ancestors: 0 for a top-level item (and for null).
    int GetItemDepth(const QTreeWidgetItem* pItem) const;
    // The item at the end of the path, texts compared without regard to case; the
    // second to fourth texts may be empty. Null when a level is missing.
    QTreeWidgetItem* FindItemByPath(const std::string& str1, const std::string& str2 = "",
                                    const std::string& str3 = "", const std::string& str4 = "") const;
    // As FindItemByPath, expanding every matched item and selecting the last; returns
    // its parent (null for a top-level item and when nothing matched).
    QTreeWidgetItem* SelectItemByPath(const std::string& str1, const std::string& str2 = "",
                                      const std::string& str3 = "", const std::string& str4 = "");
    // The text of the ancestor nLevels up (the item itself for 0); "" beyond the top.
    std::string GetAncestorText(const QTreeWidgetItem* pItem, int nLevels) const;
    // The item's image index; -1 for null.
    int GetItemImageIndex(const QTreeWidgetItem* pItem) const;
    // Deletes every child of the item with their subtrees. Always TRUE.
    BOOL DeleteChildItems(QTreeWidgetItem* pItem);

    std::string GetItemText(const QTreeWidgetItem* pItem) const;
    std::intptr_t GetItemData(const QTreeWidgetItem* pItem) const;
    int GetImageCount() const { return static_cast<int>(m_imageList.size()); }

private:
    // The items matched level by level; shorter than the path when a level is missing.
    std::vector<QTreeWidgetItem*> MatchPath(const std::string& str1, const std::string& str2,
                                            const std::string& str3, const std::string& str4) const;
    QIcon IconOf(int nImage) const;

    QFont m_font;
    std::vector<QIcon> m_imageList;
};
