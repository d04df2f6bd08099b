/*
 * Builds and drives the lesson tab: a tree of book types, groups, books and lessons filled from
 * the catalogue file and the own-book folder, beside an HTML word table for the chosen lesson or
 * whole book. Tree selections and the whole-lesson and whole-book checkboxes set m_strType,
 * m_strBook and m_strLesson. BuildWordList then opens the book, loads its words, cuts out one part
 * and writes the table and title into the page. Until the HTML page reports "Init",
 * RestoreTreeSelection only re-arms a timer. A grouped book is keyed "group-name" and is split at
 * its first dash to find its tree item.
 */
#include "words/bookchooser/selectlessonpage.h"

#include "common/lessons/wordcatalogue.h"
#include "common/lessons/wordlesson.h"
#include "common/system/filehelpers.h"
#include "common/text/traditional.h"
#include "platform/fileio.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/words/bookchooser/bookchooserdialogs.h"
#include "uikit/controls/folderutil.h"
#include "uikit/navigation/numedit.h"
#include "uikit/navigation/treectrlex.h"
#include "words/bookchooser/choosertexts.h"
#include "words/ownbooks/booknames.h"
#include "words/ownbooks/modifywordlessondlg.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSignalBlocker>

#include <set>

namespace {

// Timer id that RestoreTreeSelection arms while the HTML page has not reported "Init"; OnTimer
// retries every 10 ms until the page is ready.
constexpr UINT kRestoreTimer = 100;
// Indexes into the four 16-pixel images of BookTreeBitmap, in drawing order. OnTreeSelChanged uses
// them to tell groups from books at depth 1 and books from lessons at depth 2.
enum : int { kTypeImage = 0, kGroupImage = 1, kBookImage = 2, kLessonImage = 3 };

// Shows the wait cursor for the life of the object, so every return path of the caller restores
// it. Copying is deleted so the cursor is restored only once.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// Case-insensitive prefix test. A text shorter than the prefix never matches, so substr cannot run
// past its end.
bool StartsWithNoCase(const std::string& strText, std::string_view prefix)
{
    return strText.size() >= prefix.size() && str::EqualsNoCase(std::string_view(strText).substr(0, prefix.size()), prefix);
}

// A book key split at its first "-": group and name, or no group.
std::pair<std::string, std::string> SplitBookKey(const std::string& strBook)
{
    // Only the first dash splits: "A-B-C" gives group "A" and name "B-C", while "Oxford" gives an
    // empty group and "Oxford".
    const std::size_t nDash = strBook.find('-');
    if (nDash == std::string::npos)
        return {std::string(), strBook};
    return {strBook.substr(0, nDash), strBook.substr(nDash + 1)};
}

// Lets book names be compared as the lesson editor reports them: "A-B" and "AB" both become "AB".
std::string WithoutDashes(std::string strText)
{
    str::Remove(strText, '-');
    return strText;
}

}  // namespace

// Draws four 16x16 images side by side into one 64x16 strip, at x offsets 0, 16, 32 and 48,
// matching the indexes kTypeImage to kLessonImage.
QImage BookTreeBitmap()
{
    QImage bitmap(64, 16, QImage::Format_RGB888);
    bitmap.fill(Qt::white);
    QPainter dc(&bitmap);
    dc.setRenderHint(QPainter::Antialiasing, false);
    // A closed folder for a type, an open one for a group.
    for (int i = 0; i < 2; ++i) {
        const int x = i * 16;
        dc.setPen(QColor(160, 120, 20));
        // i is 0 for the type folder and 1 for the group folder, so the group folder is drawn in
        // lighter colours.
        dc.setBrush(QColor(i ? 250 : 240, i ? 220 : 200, i ? 120 : 80));
        dc.drawRect(x + 1, 4, 13, 9);
        dc.drawRect(x + 1, 2, 6, 2);
    }
    // A book: a blue cover with white pages.
    dc.setPen(QColor(30, 70, 150));
    dc.setBrush(QColor(70, 120, 210));
    dc.drawRect(32 + 3, 1, 10, 13);
    dc.setPen(Qt::white);
    dc.drawLine(32 + 5, 4, 32 + 11, 4);
    dc.drawLine(32 + 5, 6, 32 + 11, 6);
    // A lesson: a sheet with lines.
    dc.setPen(QColor(110, 110, 110));
    dc.setBrush(Qt::white);
    dc.drawRect(48 + 3, 1, 10, 13);
    dc.setPen(QColor(60, 150, 60));
    for (int y = 4; y <= 11; y += 2)
        dc.drawLine(48 + 5, y, 48 + 11, y);
    return bitmap;
}

// Routes resize messages and HTML page commands to their handlers. All four part-size radio
// buttons share one handler, which reads which button is checked.
CSelectLessonPage::CSelectLessonPage(const BookChooserContext& context, QWidget* pParent)
    : CChooserPage(SelectLessonTemplate(), context, pParent)
{
    OnMessage(WM_SIZE, &CSelectLessonPage::OnSize);
    OnMessage(WM_HTML_COMMAND, &CSelectLessonPage::OnHtmlCommand);
    for (int nID : {IDC_PART_10, IDC_PART_20, IDC_PART_30, IDC_PART_50})
        OnCommand(nID, BN_CLICKED, &CSelectLessonPage::OnPartRadio);
    OnCommand(IDC_WHOLE_LESSON, BN_CLICKED, &CSelectLessonPage::OnWholeLesson);
    OnCommand(IDC_WHOLE_BOOK, BN_CLICKED, &CSelectLessonPage::OnWholeBook);
}

CSelectLessonPage::~CSelectLessonPage() = default;

BOOL CSelectLessonPage::OnInitDialog()
{
    CChooserPage::OnInitDialog();
    // The null check keeps a repeated initialisation from creating a second tree.
    if (!m_pTree) {
        m_pTree = new CTreeCtrlEx;
        // Swaps the resource placeholder for the extended tree control and gives it the image
        // strip; catalogue items refer to its images by index.
        ReplaceDlgItem(IDC_BOOK_TREE, m_pTree);
        m_pTree->SetImageListFromBitmap(BookTreeBitmap());
        connect(m_pTree, &QTreeWidget::currentItemChanged, this,
                [this](QTreeWidgetItem* pItem) { OnTreeSelChanged(pItem); });
    }
    CreatePageControls("SelectLesson.html", "Init");
    if (m_pPartEdit) {
        // Typing only syncs the radio buttons. The part size is taken, and the list rebuilt, only
        // when editing finishes.
        connect(m_pPartEdit, &QLineEdit::textChanged, this, [this] { OnPartSizeChange(); });
        connect(m_pPartEdit, &QLineEdit::editingFinished, this, [this] { OnPartSizeKillFocus(); });
    }
    LoadWordCatalogue();
    return TRUE;
}

// The resource layout was made for the metrics of the original system; our dialog
// units are larger, so the page lays its controls out from its own size always.
LRESULT CSelectLessonPage::OnSize(WPARAM, LPARAM)
{
    // Positions are fixed pixel offsets from the left edge and the bottom. The tree spans the full
    // height at the left, and the two checkboxes sit between 22 and 6 pixels above the bottom.
    const int L = 0, B = height();
    PlaceControl(IDC_BOOK_TREE, L + 3, 3, L + 200, B - 3);
    PlacePageAndPartRow(L + 203);
    PlaceControl(IDC_WHOLE_LESSON, L + 518, B - 22, L + 608, B - 6);
    PlaceControl(IDC_WHOLE_BOOK, L + 614, B - 22, L + 704, B - 6);
    return 0;
}

void CSelectLessonPage::OnTimer(UINT nIDEvent)
{
    // Other timers go to the base class. The restore timer keeps firing until the page is ready,
    // and is killed before restoring so the selection is restored only once.
    if (nIDEvent != kRestoreTimer)
        return CChooserPage::OnTimer(nIDEvent);
    if (!m_bPageReady)
        return;
    KillTimer(kRestoreTimer);
    RestoreTreeSelection();
}

LRESULT CSelectLessonPage::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    // wParam carries a pointer to the command string sent by the page; the string is only read
    // here.
    const std::string& strCmd = *reinterpret_cast<const std::string*>(wParam);
    int nIndex = 0;
    if (str::EqualsNoCase(strCmd, "Init")) {
        // Marks the page ready for RestoreTreeSelection and OnTimer. In traditional Chinese mode,
        // the page's GB2Big5 function is run over its text.
        m_bPageReady = true;
        if (GetTraditionalChinese())
            m_html.ExecFuncNoArgs("GB2Big5", nullptr);
    } else if (HandleSpeech(strCmd)) {
    } else if (const int bKnown = ParseMarkCommand(strCmd, nIndex); bKnown >= 0) {
        // ParseMarkCommand gives 0 or more for a mark command and fills nIndex with the word's
        // index; speech commands were already fully handled by HandleSpeech.
        SetWordState(nIndex, bKnown);
    } else if (StartsWithNoCase(strCmd, "Part")) {
        // The part number follows the four letters of "Part", so "Part3" gives 3. The list is
        // rebuilt only when that part differs from the current one.
        const int nPart = str::ToInt(std::string_view(strCmd).substr(4));
        if (nPart != m_nPart) {
            m_nPart = nPart;
            BuildWordList();
        }
    }
    return 0;
}

void CSelectLessonPage::LoadWordCatalogue()
{
    // Rebuilds the tree from scratch. Catalogue types with their groups and books come first, then
    // the own-book type with one item per .wls file in its folder, which is created when missing.
    m_groupFlags.clear();
    // The selection handler must not run while items come and go.
    {
        QSignalBlocker block(m_pTree);
        m_pTree->clear();
    }
    // The old items are gone, so pointers to them are dropped; the next selection then counts as
    // new.
    m_pCurBookItem = nullptr;
    m_pLastItem = nullptr;
    const WordCatalogue catalogue = ::LoadWordCatalogue(m_context.strAppFolder + "Word/WordList.xml");
    for (const WordCatalogueType& type : catalogue) {
        QTreeWidgetItem* pTypeItem = m_pTree->AddItem(type.strName, nullptr, kTypeImage);
        std::map<std::string, QTreeWidgetItem*> groups;
        for (const WordCatalogueBook& book : type.books) {
            if (!book.strGroup.empty()) {
                // Books of one group share one group item, created when the group first appears.
                // The map is per type, so same-named groups under different types get separate
                // items.
                auto [it, bNew] = groups.try_emplace(book.strGroup, nullptr);
                if (bNew)
                    it->second = m_pTree->AddItem(book.strGroup, pTypeItem, kGroupImage);
                m_pTree->AddItem(book.strName, it->second, kBookImage);
                // The flag key joins group and name with no separator: group "A" and book "B" give
                // "AB".
                m_groupFlags[book.strGroup + book.strName] = 1;
            } else {
                m_pTree->AddItem(book.strName, pTypeItem, kBookImage);
                m_groupFlags[book.strName] = 0;
            }
        }
    }
    const std::string strOwnFolder = m_context.strAppFolder + "Word/" + kOwnBookType + "/";
    CFolderUtil folders;
    // The own-book type item is always added, even when its folder is empty or had to be created.
    if (!FolderExists(strOwnFolder))
        folders.CreateFolder(strOwnFolder, FALSE);
    std::vector<std::string> files;
    folders.ListFiles(".wls", strOwnFolder, files, false);
    QTreeWidgetItem* pOwnItem = m_pTree->AddItem(kOwnBookType, nullptr, kTypeImage);
    for (const std::string& strPath : files) {
        // Takes the file name after the last "/". With no "/", rfind gives npos, and npos + 1
        // wraps to 0, keeping the whole path.
        const std::string strName = strPath.substr(strPath.rfind('/') + 1);
        // Only the book files themselves, not a "x.wls.bak" beside them.
        if (strName.size() > 4 && str::EqualsNoCase(std::string_view(strName).substr(strName.size() - 4), ".wls"))
            m_pTree->AddItem(strName.substr(0, strName.size() - 4), pOwnItem, kBookImage);
    }
}

QTreeWidgetItem* CSelectLessonPage::FindBookItem(const std::string& strType, const std::string& strBook) const
{
    const auto [strGroup, strName] = SplitBookKey(strBook);
    if (!strGroup.empty())
        return m_pTree->FindItemByPath(strType, strGroup, strName);
    return m_pTree->FindItemByPath(strType, strBook);
}

// Before the page is ready, this only arms the retry timer. Once ready, it restores the part size
// and the checkboxes from [Word] AllBook and AllLesson, then selects the book or lesson.
void CSelectLessonPage::RestoreTreeSelection()
{
    if (!m_bPageReady) {
        SetTimer(kRestoreTimer, 10);
        return;
    }
    ShowPartSize();
    // AllBook wins when both are set. Only whole-lesson mode disables the part-size controls,
    // since a whole book is still split into parts.
    if (GetPrivateProfileInt("Word", "AllBook", 0, m_context.strIniPath)) {
        CheckDlgButton(IDC_WHOLE_BOOK, BST_CHECKED);
    } else if (GetPrivateProfileInt("Word", "AllLesson", 0, m_context.strIniPath)) {
        CheckDlgButton(IDC_WHOLE_LESSON, BST_CHECKED);
        EnablePartSizeControls(FALSE);
    }
    // A choice carried over from the topic or new-word tab names no book in this tree, so the
    // default book and lesson are taken instead.
    if (str::EqualsNoCase(m_strType, TopicName()) || str::EqualsNoCase(m_strType, NewWordBookName())) {
        m_strType = DefaultBookType();
        m_strBook = DefaultBook();
        m_strLesson = DefaultLesson();
    }
    // With whole book checked, no lesson items are added and the lesson is cleared. Otherwise the
    // book's lessons are added under it before the lesson is selected.
    if (IsDlgButtonChecked(IDC_WHOLE_BOOK)) {
        m_strLesson.clear();
        SelectByBookPath("");
    } else {
        AddLessonItems();
        SelectByBookPath(m_strLesson);
    }
}

QTreeWidgetItem* CSelectLessonPage::SelectByBookPath(const std::string& strLesson)
{
    const auto [strGroup, strName] = SplitBookKey(m_strBook);
    if (!strGroup.empty())
        return m_pTree->SelectItemByPath(m_strType, strGroup, strName, strLesson);
    return m_pTree->SelectItemByPath(m_strType, m_strBook, strLesson);
}

void CSelectLessonPage::ReadLessonNames(StringList& names) const
{
    // The list is cleared first, so a book that fails to open leaves no lessons; BuildWordList
    // then hands back no words for it.
    names.clear();
    CWordLesson book;
    if (book.Open(m_strType, m_strBook))
        book.GetLessonNames(names);
}

void CSelectLessonPage::AddLessonChildren(QTreeWidgetItem* pBookItem)
{
    // Adds nothing when the book already has children, so repeated calls never duplicate lesson
    // items.
    if (!pBookItem || pBookItem->childCount() > 0)
        return;
    for (const std::string& strLesson : m_lessonNames)
        m_pTree->AddItem(strLesson, pBookItem, kLessonImage);
}

void CSelectLessonPage::AddLessonItems()
{
    QTreeWidgetItem* pBookItem = FindBookItem(m_strType, m_strBook);
    if (pBookItem) {
        ReadLessonNames(m_lessonNames);
        AddLessonChildren(pBookItem);
    }
    // Set even when the book is not found, in which case it becomes null.
    m_pCurBookItem = pBookItem;
}

// Maps the selected item to type, book and lesson by its depth. Depth 1 is a group or an ungrouped
// book; depth 2 is a grouped book or a lesson of an ungrouped book; depth 3 is a lesson of a
// grouped book. Type items change nothing.
void CSelectLessonPage::OnTreeSelChanged(QTreeWidgetItem* pItem)
{
    // Reselecting the same item does nothing, so setting the current item again does not rebuild
    // the list.
    if (!pItem || pItem == m_pLastItem)
        return;
    m_pLastItem = pItem;
    const bool bWholeBook = IsDlgButtonChecked(IDC_WHOLE_BOOK) != 0;
    const int nImage = m_pTree->GetItemImageIndex(pItem);
    switch (m_pTree->GetItemDepth(pItem)) {
    case 0:
        return;
    case 1:
        // A group item only opens and closes; it chooses no book.
        if (nImage == kGroupImage)
            return;
        pItem->setExpanded(false);
        m_strBook = m_pTree->GetItemText(pItem);
        // GetAncestorText(item, n) is the text n levels up; for an ungrouped book, the type is one
        // level up.
        m_strType = m_pTree->GetAncestorText(pItem, 1);
        m_pCurBookItem = pItem;
        // In whole-book mode no lessons are loaded, because the list is built from all of the
        // book's words.
        if (!bWholeBook)
            LoadBookLessons(pItem);
        break;
    case 2:
        if (nImage == kBookImage) {
            pItem->setExpanded(false);
            // Grouped books are keyed "group-name": group "A" and book "B" give "A-B", which
            // SplitBookKey later splits back.
            m_strBook = m_pTree->GetAncestorText(pItem, 1) + "-" + m_pTree->GetItemText(pItem);
            m_strType = m_pTree->GetAncestorText(pItem, 2);
            m_pCurBookItem = pItem;
            if (!bWholeBook)
                LoadBookLessons(pItem);
            break;
        }
        // A lesson item is ignored in whole-book mode, so the whole-book list stays.
        if (bWholeBook)
            return;
        // A newly chosen lesson starts at its first part.
        m_nPart = 0;
        m_strLesson = m_pTree->GetItemText(pItem);
        m_strBook = m_pTree->GetAncestorText(pItem, 1);
        m_strType = m_pTree->GetAncestorText(pItem, 2);
        break;
    case 3:
        if (bWholeBook)
            return;
        m_nPart = 0;
        m_strLesson = m_pTree->GetItemText(pItem);
        // The key is rebuilt from the group two levels up and the book one level up, so lesson
        // "L1" under type/A/B gives book "A-B".
        m_strBook = m_pTree->GetAncestorText(pItem, 2) + "-" + m_pTree->GetAncestorText(pItem, 1);
        m_strType = m_pTree->GetAncestorText(pItem, 3);
        break;
    default:
        return;
    }
    BuildWordList();
}

void CSelectLessonPage::LoadBookLessons(QTreeWidgetItem* pBookItem)
{
    if (!pBookItem)
        return;
    // Reads the lessons of the current m_strType and m_strBook, not of the item's text, so the
    // caller must set those first. A book without lessons keeps the previous lesson name.
    ReadLessonNames(m_lessonNames);
    if (m_lessonNames.empty())
        return;
    AddLessonChildren(pBookItem);
    // The first lesson becomes the choice, at part 0.
    m_strLesson = m_lessonNames.front();
    m_nPart = 0;
}

void CSelectLessonPage::OnPartRadio()
{
    const int nSize = CheckedRadioSize();
    // Ignored when the radio's size equals the current one; otherwise the edit box is synced to
    // the new size and the list rebuilt.
    if (nSize == m_nPartSize)
        return;
    m_nPartSize = nSize;
    if (m_pPartEdit)
        m_pPartEdit->SetValue(nSize);
    BuildWordList();
}

void CSelectLessonPage::OnPartSizeChange()
{
    // Nothing is synced before the first tree selection.
    if (m_pLastItem)
        CheckRadioOfEdit();
}

void CSelectLessonPage::OnPartSizeKillFocus()
{
    if (!m_pLastItem)
        return;
    const int nSize = TakeEditPartSize();
    if (nSize != m_nPartSize) {
        m_nPartSize = nSize;
        BuildWordList();
    }
}

// Adds the current book's lessons if it has none yet, opens the book and takes its first lesson.
// Used when leaving whole-book mode, or when whole-lesson mode is toggled with no lessons loaded.
void CSelectLessonPage::ExpandCurrentBook()
{
    AddLessonItems();
    if (m_pCurBookItem)
        m_pCurBookItem->setExpanded(true);
    if (!m_lessonNames.empty())
        m_strLesson = m_lessonNames.front();
}

void CSelectLessonPage::OnWholeLesson()
{
    if (!m_pLastItem)
        return;
    // Whole-lesson mode and whole-book mode exclude each other, so AllBook is reset first. Lessons
    // are then loaded again, since whole-book mode may have removed them.
    WritePrivateProfileString("Word", "AllBook", "0", m_context.strIniPath);
    if (IsDlgButtonChecked(IDC_WHOLE_LESSON)) {
        EnablePartSizeControls(FALSE);
        CheckDlgButton(IDC_WHOLE_BOOK, BST_UNCHECKED);
        WritePrivateProfileString("Word", "AllLesson", "1", m_context.strIniPath);
    } else {
        EnablePartSizeControls(TRUE);
        WritePrivateProfileString("Word", "AllLesson", "0", m_context.strIniPath);
    }
    if (m_lessonNames.empty())
        ExpandCurrentBook();
    m_nPart = 0;
    BuildWordList();
}

void CSelectLessonPage::OnWholeBook()
{
    if (!m_pLastItem)
        return;
    // Whole-lesson mode is reset first. Checking whole book removes the lesson items and clears
    // the lesson; unchecking it reloads them. Each branch records the state in [Word] AllBook.
    WritePrivateProfileString("Word", "AllLesson", "0", m_context.strIniPath);
    EnablePartSizeControls(TRUE);
    CheckDlgButton(IDC_WHOLE_LESSON, BST_UNCHECKED);
    if (IsDlgButtonChecked(IDC_WHOLE_BOOK)) {
        if (m_pCurBookItem) {
            // Selecting the book reports a change that the handler takes as a new book.
            m_pTree->setCurrentItem(m_pCurBookItem);
            m_pTree->DeleteChildItems(m_pCurBookItem);
        }
        m_lessonNames.clear();
        m_strLesson.clear();
        WritePrivateProfileString("Word", "AllBook", "1", m_context.strIniPath);
    } else {
        ExpandCurrentBook();
        WritePrivateProfileString("Word", "AllBook", "0", m_context.strIniPath);
    }
    m_nPart = 0;
    BuildWordList();
}

// Loads the words of the chosen lesson or book and cuts out part m_nPart of m_nPartSize words. It
// writes the part links, table and title, and fills m_words with the words shown, which mark
// commands index.
int CSelectLessonPage::BuildWordList()
{
    const bool bWholeBook = IsDlgButtonChecked(IDC_WHOLE_BOOK) != 0;
    const bool bWholeLesson = IsDlgButtonChecked(IDC_WHOLE_LESSON) != 0;
    // Before any tree selection there is no choice to build from.
    if (!m_pLastItem)
        return -1;
    // A book without lessons (or one that cannot be read) hands back no words: the
    // words of the book shown before must not go out under its name.
    if (!bWholeBook && m_lessonNames.empty()) {
        m_words.clear();
        return -1;
    }
    WaitCursor wait;
    m_words.clear();
    CWordLesson book;
    // The book tests whether a word is known through this page's IsKnown.
    book.SetKnownWordCheck([this](const std::string& strWord) { return IsKnown(strWord); });
    if (!book.Open(m_strType, m_strBook))
        return -1;
    WordInfoMap source;
    if (bWholeBook)
        book.LoadAllWords(source, m_bShowKnown != 0);
    else
        book.LoadLessonWords(m_strLesson, source, m_bShowKnown != 0);
    const int nCount = static_cast<int>(source.size());
    int nPartSize = m_nPartSize;
    // Whole-lesson mode shows every word as one part: the part size becomes the word count and the
    // part becomes 0.
    if (bWholeLesson) {
        nPartSize = nCount;
        m_nPart = 0;
    } else {
        // The part may have been set for another list, so it goes through ClampPart against this
        // list's count before use.
        m_nPart = ClampPart(m_nPart, m_nPartSize, nCount);
    }
    // No part links are shown in whole-lesson mode, since there is only one part.
    m_html.SetElementHtml("PartInfo", bWholeLesson ? std::string() : BuildPartLinks(nPartSize, nCount, m_nPart));

    ShowWordTable(BuildPartTable(source, m_nPart, nPartSize, LearnAll(), KnownTest(), m_words));

    const int nTotal = book.GetWordTotal();
    const int nShown = static_cast<int>(m_words.size());
    std::string strTitle;
    // The title has four forms: the whole book at once, a part of the whole book, a whole lesson,
    // or a part of a lesson. nPartSize >= nCount picks a whole form; for example, 45 words in
    // parts of 20 get a part title.
    if (bWholeBook && nPartSize >= nCount)
        strTitle = str::Format("全书%d个", nTotal);
    else if (bWholeBook)
        strTitle = str::Format("[第%d部分](全书共%d个)", m_nPart + 1, nTotal);
    else if (nPartSize >= nCount)
        strTitle = str::Format("本课[%s]共%d个单词/全书%d个", m_strLesson.c_str(), nShown, nTotal);
    else
        strTitle = str::Format("%s[第%d部分](本部分共%d个单词/本课%d个/全书共%d个)", m_strLesson.c_str(), m_nPart + 1,
                               nShown, nCount, nTotal);
    // The title is converted for traditional Chinese display.
    m_html.SetElementText("Title", ToTraditionalChinese(strTitle));
    return 0;
}

void CSelectLessonPage::SetWordState(int nIndex, int bKnown)
{
    // When MarkListedWord refuses the mark, nothing is redrawn. Otherwise only that word's
    // learn-type cell is rewritten, not the whole table.
    if (!MarkListedWord(nIndex, bKnown))
        return;
    m_html.SetElementHtml(kLearnTypeIdPrefix + std::to_string(nIndex),
                          BuildLearnTypeCell(nIndex, m_words[nIndex], KnownTest()));
}

int CSelectLessonPage::RunLessonEditor(std::string& strType, std::string& strBook, std::string& strLesson,
                                       int& nChanged)
{
    // Copies the choice in, runs the editor, then copies type, book, lesson and the change count
    // back whatever the result, because ModifyBook acts on nChanged as well as on IDOK.
    CModifyWordLessonDlg dlg(this);
    dlg.SetDictionaryLookup(m_context.lookup);
    dlg.m_strType = strType;
    dlg.m_strBook = strBook;
    dlg.m_strLesson = strLesson;
    const int nResult = dlg.DoModal();
    strType = dlg.m_strType;
    strBook = dlg.m_strBook;
    strLesson = dlg.m_strLesson;
    nChanged = dlg.m_nChanged;
    return nResult;
}

void CSelectLessonPage::ModifyBook()
{
    std::string strType = m_strType;
    std::string strBook = m_strBook;
    std::string strLesson = m_strLesson;
    int nChanged = 0;
    const int nResult = RunLessonEditor(strType, strBook, strLesson, nChanged);
    // A renamed book is renamed on disk also when the editor was left without saving,
    // so the tree follows every reported change.
    if (nChanged) {
        // The editor names a book as its file does, without "-": a grouped book keeps
        // its key and its item unless it really got a new name.
        const bool bRenamed = WithoutDashes(strBook) != WithoutDashes(m_strBook);
        // The item is looked up under the old type and key before they are overwritten.
        QTreeWidgetItem* pBookItem = FindBookItem(m_strType, m_strBook);
        m_strType = strType;
        if (bRenamed)
            m_strBook = strBook;
        m_strLesson = strLesson;
        if (pBookItem) {
            {
                QSignalBlocker block(m_pTree);
                // Signals are blocked and the last item forgotten while items are replaced, so the
                // SelectByBookPath call below counts as a new selection and runs the handler.
                m_pLastItem = nullptr;
                if (bRenamed) {
                    // The renamed item is added under the old item's parent before the old item,
                    // with its lesson children, is deleted.
                    QTreeWidgetItem* pRenamed = m_pTree->AddItem(strBook, pBookItem->parent(), kBookImage, pBookItem);
                    delete pBookItem;
                    pBookItem = pRenamed;
                } else {
                    m_pTree->DeleteChildItems(pBookItem);
                }
                ReadLessonNames(m_lessonNames);
                AddLessonChildren(pBookItem);
                m_pCurBookItem = pBookItem;
            }
            SelectByBookPath(m_strLesson);
        }
    }
    if (nResult == IDOK || nChanged)
        BuildWordList();
}

void CSelectLessonPage::DeleteBook()
{
    // Only own books can be deleted, and only after two confirmations. The file is removed first,
    // then the book item and its lessons leave the tree.
    if (!IsOwnBookType(m_strType)) {
        ShowMessageBox("只有自定义教材才能删除，系统自带教材不能删除！", MB_ICONSTOP);
        return;
    }
    if (ShowMessageBox("删除后不可恢复，您确定要删除这个教材吗？", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (ShowMessageBox("删除后不可恢复，请再次确定是否要删除这个教材？", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (const std::optional<std::string> strPath = MakeWordLessonPath(m_strType, m_strBook))
        ShellDeleteFile(*strPath);
    if (QTreeWidgetItem* pBookItem = FindBookItem(m_strType, m_strBook)) {
        // Pointers into the deleted book or its lessons are cleared first, so no handler later
        // uses a deleted item.
        if (pBookItem == m_pCurBookItem)
            m_pCurBookItem = nullptr;
        if (pBookItem == m_pLastItem || (m_pLastItem && m_pLastItem->parent() == pBookItem))
            m_pLastItem = nullptr;
        // Signals are blocked so that deleting the item does not run the selection handler.
        QSignalBlocker block(m_pTree);
        delete pBookItem;
    }
}

void CSelectLessonPage::CreateBookFromTable(const std::string& strCsvPath)
{
    const std::optional<std::string> strName = ::CreateBookFromTable(strCsvPath, m_context.lookup);
    // An empty result means nothing was imported and the tree is left alone. Otherwise the
    // own-book type item is created if missing, and the book is added unless already listed and
    // then selected.
    if (!strName)
        return;
    m_strType = kOwnBookType;
    m_strBook = *strName;
    m_strLesson.clear();
    QTreeWidgetItem* pOwnItem = m_pTree->FindItemByPath(kOwnBookType);
    if (!pOwnItem)
        pOwnItem = m_pTree->AddItem(kOwnBookType, nullptr, kTypeImage);
    if (!m_pTree->FindItemByPath(kOwnBookType, *strName))
        m_pTree->AddItem(*strName, pOwnItem, kBookImage);
    m_pTree->SelectItemByPath(kOwnBookType, *strName);
}
