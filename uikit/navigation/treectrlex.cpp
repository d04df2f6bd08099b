/*
 * Extends QTreeWidget so that column 0 of each item holds its exact GBK bytes, image index and
 * data in custom roles. Icons come from a 16 by 16 strip cut from one bitmap. An item stores only
 * its index, so reloading the strip re-icons every item. Path lookups walk the tree level by
 * level, comparing the stored texts without regard to case. Every tree shares one proxy style that
 * marks only the item text. A delegate repaints selected items while the tree lacks the focus.
 */
#include "uikit/navigation/treectrlex.h"

#include "platform/fonts.h"
#include "platform/gbk.h"
#include "platform/strutil.h"
#include "uikit/skin/drawtext.h"
#include "uikit/skin/skinsettings.h"

#include <QImage>
#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyledItemDelegate>

#include <cstdint>

namespace {

constexpr int kImageSize = 16;
constexpr int kTextRole = Qt::UserRole + 1;   // the item's GBK bytes, kept exactly
constexpr int kImageRole = Qt::UserRole + 2;  // the image index
constexpr int kDataRole = Qt::UserRole + 3;   // the item data

// A selected item of a tree without the focus keeps white text on the skin's
// button colour with a frame of that colour around its text; otherwise the style
// draws it.
class SelectionDelegate : public QStyledItemDelegate {
public:
    explicit SelectionDelegate(QTreeWidget* pTree) : QStyledItemDelegate(pTree), m_pTree(pTree) {}

    void paint(QPainter* pPainter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The custom look applies only to enabled, selected items while the tree lacks the focus.
        // Every other item is painted by the default delegate.
        const bool bOwnLook = m_pTree->isEnabled() && (option.state & QStyle::State_Selected) && !m_pTree->hasFocus();
        if (!bOwnLook) {
            QStyledItemDelegate::paint(pPainter, option, index);
            return;
        }
        QStyleOptionViewItem opt(option);
        initStyleOption(&opt, index);
        const QRect rcText = m_pTree->style()->subElementRect(QStyle::SE_ItemViewItemText, &opt, m_pTree);
        const QColor button = ColorRefToQColor(GetSkinSettings().crButtonBK);
        pPainter->fillRect(rcText, button);
        // The selected state is cleared so the style draws no highlight of its own over the filled
        // text area, and the text is drawn white instead.
        opt.state &= ~QStyle::State_Selected;
        opt.palette.setColor(QPalette::Text, Qt::white);
        opt.backgroundBrush = Qt::NoBrush;
        m_pTree->style()->drawControl(QStyle::CE_ItemViewItem, &opt, pPainter, m_pTree);
        pPainter->save();
        pPainter->setPen(button);
        pPainter->setBrush(Qt::NoBrush);
        // A stroked QRect covers its size plus the pen width, so shrinking by one pixel keeps the
        // frame inside rcText.
        pPainter->drawRect(rcText.adjusted(0, 0, -1, -1));
        pPainter->restore();
    }

private:
    QTreeWidget* m_pTree;
};

// As on the system's tree, a selected item is marked on its text, never on the
// indentation and the branch sign to its left.
class ItemOnlySelectionStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* pOption, const QWidget* pWidget,
                  QStyleHintReturn* pReturn) const override
    {
        // Returning 0 keeps the selection highlight off the indentation and branch area.
        if (hint == SH_ItemView_ShowDecorationSelected)
            return 0;
        return QProxyStyle::styleHint(hint, pOption, pWidget, pReturn);
    }
};

// One for every tree, ending with the application.
QStyle* TreeStyle()
{
    // The QPointer lets a destroyed style be made again on the next call. Parenting to qApp
    // deletes it when the application ends.
    static QPointer<QStyle> pStyle;
    if (!pStyle) {
        pStyle = new ItemOnlySelectionStyle;
        pStyle->setParent(qApp);
    }
    return pStyle;
}

}  // namespace

// The font is applied to the tree only when SetImageListFromBitmap runs.
CTreeCtrlEx::CTreeCtrlEx(QWidget* pParent) : QTreeWidget(pParent), m_font(MakeFont("宋体", 13, FW_NORMAL))
{
    setHeaderHidden(true);
    setColumnCount(1);
    setIconSize(QSize(kImageSize, kImageSize));
    setItemDelegate(new SelectionDelegate(this));
    setStyle(TreeStyle());
}

CTreeCtrlEx::~CTreeCtrlEx() = default;

BOOL CTreeCtrlEx::SetImageListFromBitmap(const QImage& bitmap)
{
    m_imageList.clear();
    // Converting to RGB888 drops any alpha. A 90-pixel-wide bitmap yields 5 images, and its last
    // 10 columns are ignored.
    const QImage image = bitmap.convertToFormat(QImage::Format_RGB888);
    for (int x = 0; x + kImageSize <= image.width(); x += kImageSize)
        m_imageList.emplace_back(QPixmap::fromImage(image.copy(x, 0, kImageSize, kImageSize)));
    // Existing items are re-iconed from their stored index. An index past the new list gets an
    // empty icon.
    for (QTreeWidgetItemIterator it(this); *it; ++it)
        (*it)->setIcon(0, IconOf((*it)->data(0, kImageRole).toInt()));
    setFont(m_font);
    return TRUE;
}

QIcon CTreeCtrlEx::IconOf(int nImage) const
{
    // Negative or out-of-range indices, including -1, give an empty icon.
    if (nImage < 0 || nImage >= static_cast<int>(m_imageList.size()))
        return {};
    return m_imageList[static_cast<std::size_t>(nImage)];
}

QTreeWidgetItem* CTreeCtrlEx::AddItem(const std::string& strText, QTreeWidgetItem* pParent, int nImage,
                                      QTreeWidgetItem* pAfter)
{
    auto* pItem = new QTreeWidgetItem;
    pItem->setText(0, GbkToQString(strText));
    pItem->setData(0, kTextRole, QByteArray(strText.data(), static_cast<qsizetype>(strText.size())));
    pItem->setData(0, kImageRole, nImage);
    // The data starts as a qlonglong 0, which GetItemData reads back.
    pItem->setData(0, kDataRole, QVariant::fromValue<qlonglong>(0));
    pItem->setIcon(0, IconOf(nImage));
    // The expand sign shows even before the item has children.
    pItem->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    // pAfter counts only as a sibling under pParent in this tree; a top-level pAfter matches a
    // null pParent. Otherwise the item is appended.
    const bool bAfterSibling = pAfter && pAfter->parent() == pParent && pAfter->treeWidget() == this;
    if (pParent) {
        const int nIndex = bAfterSibling ? pParent->indexOfChild(pAfter) + 1 : pParent->childCount();
        pParent->insertChild(nIndex, pItem);
    } else {
        const int nIndex = bAfterSibling ? indexOfTopLevelItem(pAfter) + 1 : topLevelItemCount();
        insertTopLevelItem(nIndex, pItem);
    }
    return pItem;
}

int CTreeCtrlEx::GetItemDepth(const QTreeWidgetItem* pItem) const
{
    int nDepth = 0;
    for (const QTreeWidgetItem* p = pItem ? pItem->parent() : nullptr; p; p = p->parent())
        ++nDepth;
    return nDepth;
}

std::string CTreeCtrlEx::GetItemText(const QTreeWidgetItem* pItem) const
{
    if (!pItem)
        return {};
    const QVariant bytes = pItem->data(0, kTextRole);
    if (bytes.isValid()) {
        const QByteArray text = bytes.toByteArray();
        return std::string(text.constData(), static_cast<std::size_t>(text.size()));
    }
    // Items not made by AddItem lack the byte role, so their displayed text is converted back to
    // GBK.
    return QStringToGbk(pItem->text(0));
}

std::intptr_t CTreeCtrlEx::GetItemData(const QTreeWidgetItem* pItem) const
{
    return pItem ? static_cast<std::intptr_t>(pItem->data(0, kDataRole).toLongLong()) : 0;
}

std::vector<QTreeWidgetItem*> CTreeCtrlEx::MatchPath(const std::string& str1, const std::string& str2,
                                                     const std::string& str3, const std::string& str4) const
{
    // The first level is always kept, even if it is empty. Later empty texts are dropped, so ("a",
    // "", "c") searches the path a then c.
    std::vector<const std::string*> levels{&str1};
    for (const std::string* p : {&str2, &str3, &str4}) {
        if (!p->empty())
            levels.push_back(p);
    }
    std::vector<QTreeWidgetItem*> matched;
    QTreeWidgetItem* pParent = nullptr;
    for (const std::string* pLevel : levels) {
        const int nCount = pParent ? pParent->childCount() : topLevelItemCount();
        QTreeWidgetItem* pMatch = nullptr;
        // The first sibling whose text matches wins; later duplicates are never reached.
        for (int i = 0; i < nCount && !pMatch; ++i) {
            QTreeWidgetItem* pItem = pParent ? pParent->child(i) : topLevelItem(i);
            if (str::EqualsNoCase(GetItemText(pItem), *pLevel))
                pMatch = pItem;
        }
        if (!pMatch)
            break;
        matched.push_back(pMatch);
        pParent = pMatch;
    }
    // The vector is never empty. On failure it ends with null, which FindItemByPath and
    // SelectItemByPath read through back().
    if (matched.size() != levels.size())
        matched.push_back(nullptr);  // marks the walk as failed
    return matched;
}

QTreeWidgetItem* CTreeCtrlEx::FindItemByPath(const std::string& str1, const std::string& str2,
                                             const std::string& str3, const std::string& str4) const
{
    return MatchPath(str1, str2, str3, str4).back();
}

QTreeWidgetItem* CTreeCtrlEx::SelectItemByPath(const std::string& str1, const std::string& str2,
                                               const std::string& str3, const std::string& str4)
{
    const std::vector<QTreeWidgetItem*> matched = MatchPath(str1, str2, str3, str4);
    // On failure, the levels that did match are still expanded, and the null marker is skipped.
    for (QTreeWidgetItem* pItem : matched) {
        if (pItem)
            pItem->setExpanded(true);
    }
    QTreeWidgetItem* pLast = matched.back();
    if (!pLast)
        return nullptr;
    setCurrentItem(pLast);
    // The parent is returned, not the selected item.
    return pLast->parent();
}

std::string CTreeCtrlEx::GetAncestorText(const QTreeWidgetItem* pItem, int nLevels) const
{
    if (nLevels < 0)
        return {};
    // Walking past the top leaves null, which GetItemText turns into "".
    for (int i = 0; i < nLevels && pItem; ++i)
        pItem = pItem->parent();
    return GetItemText(pItem);
}

int CTreeCtrlEx::GetItemImageIndex(const QTreeWidgetItem* pItem) const
{
    // An item without the image role yields 0.
    return pItem ? pItem->data(0, kImageRole).toInt() : -1;
}

BOOL CTreeCtrlEx::DeleteChildItems(QTreeWidgetItem* pItem)
{
    // takeChildren detaches the subtrees before they are deleted. A null item is ignored and still
    // returns TRUE.
    if (pItem)
        qDeleteAll(pItem->takeChildren());
    return TRUE;
}
