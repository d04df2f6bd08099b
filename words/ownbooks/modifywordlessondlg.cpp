/*
 * Dialog that edits a word book. A tree lists the book as its root and the lessons under it, and a
 * grid shows the words of one lesson. The words of every lesson live in m_lessons, keyed by lesson
 * name; the grid holds only the shown lesson, and StoreGrid copies its rows back before another
 * lesson is shown, the lessons are re-sorted or the book is saved. m_pShownItem marks the tree
 * item whose words the grid shows. Tree signals are blocked during rebuilds so that OnSelChanged
 * reacts only to the learner's choices.
 */
#include "words/ownbooks/modifywordlessondlg.h"

#include "common/lessons/createwordlesson.h"
#include "common/lessons/trimworditem.h"
#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "platform/fileio.h"
#include "platform/strutil.h"
#include "resources/words/ownbooks/ownbooksdialogs.h"
#include "uikit/grid/listgridctrl.h"
#include "uikit/navigation/treectrlex.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinsettings.h"
#include "words/ownbooks/booknames.h"
#include "words/ownbooks/setbooknamedlg.h"
#include "words/ownbooks/sortwordlessondlg.h"

#include <QCursor>
#include <QGuiApplication>
#include <QSignalBlocker>

#include <memory>

namespace {

constexpr int kBookImage = 2;
constexpr int kLessonImage = 3;
constexpr int kExampleCount = 5;

class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

CModifyWordLessonDlg::CModifyWordLessonDlg(QWidget* pParent) : CSkinDialog(ModifyWordLessonTemplate(), pParent)
{
    // The OK button does not close the dialog: Save calls EndDialog only after a successful write.
    m_bShowOK = true;
    m_bOKEndsDialog = false;
    SetOKButtonText("保存");
    SetCancelButtonText("退出");
    OnMessage(WM_SKIN_BUTTON, &CModifyWordLessonDlg::OnSkinButton);
}

CModifyWordLessonDlg::~CModifyWordLessonDlg() = default;

BOOL CModifyWordLessonDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    ScaleForDpi();
    CreateButtons();
    // The tree is built once. It takes the template's IDC_LESSON_TREE rectangle, mapped to pixels,
    // and keeps its default geometry when the template has no such control.
    if (!m_pTree) {
        m_pTree = new CTreeCtrlEx(this);
        for (const DlgControl& ctrl : Template().controls)
            if (ctrl.nID == IDC_LESSON_TREE)
                m_pTree->setGeometry(MapDialogRect(ctrl.rect));
        m_pTree->setHeaderHidden(true);
        connect(m_pTree, &QTreeWidget::currentItemChanged, this,
                [this](QTreeWidgetItem* pItem) { OnSelChanged(pItem); });
        m_pTree->show();
    }
    // The grid must be created after the tree, because it is placed from the tree's rectangle.
    CreateGrid();
    if (!m_strBook.empty())
        LoadBook();
    // LoadBook also falls back to the own-book type while m_strType is empty, so the first load
    // and later saves use the same type folder.
    if (m_strType.empty())
        m_strType = kOwnBookType;
    return TRUE;
}

void CModifyWordLessonDlg::CreateButtons()
{
    // The buttons sit in a band from 26 to 4 pixels above the dialog's bottom edge, with fixed x
    // ranges; "修改教材名", for example, spans 8 to 72.
    const int nBottom = height();
    const std::string strButton = GetSkinSettings().strCommonFolder + "Button.png";
    const struct {
        int nID;
        int nLeft;
        int nRight;
        const char* pCaption;
    } buttons[] = {
        {ID_RENAME_BOOK, 8, 72, "修改教材名"},  {ID_ADD_LESSON, 78, 142, "增加课程"},
        {ID_DELETE_LESSON, 142, 206, "删除课程"}, {ID_RENAME_LESSON, 206, 270, "修改课程名"},
        {ID_SORT_LESSONS, 270, 334, "课程排序"},  {ID_ADD_WORD, 340, 404, "增加单词"},
        {ID_INSERT_WORD, 404, 468, "插入单词"},   {ID_DELETE_WORD, 468, 532, "删除单词"},
        {ID_WORD_UP, 538, 602, "单词上移"},       {ID_WORD_DOWN, 602, 666, "单词下移"},
    };
    for (const auto& button : buttons) {
        auto pButton = std::make_unique<CImageButton>(GetSafeHwnd(), button.nID, button.nLeft, nBottom - 26,
                                                      button.nRight, nBottom - 4, button.pCaption);
        pButton->SetImage(strButton, 3);
        AddControl(std::move(pButton));
    }
}

void CModifyWordLessonDlg::CreateGrid()
{
    // The guard keeps a second OnInitDialog from creating another grid.
    if (m_pGrid)
        return;
    m_pGrid = new CListGridCtrl(kColumns);
    const QRect rcTree = m_pTree->geometry();
    // The grid spans from 3 pixels right of the tree to 5 pixels short of the dialog's right edge,
    // with the same top and bottom as the tree.
    m_pGrid->Create(this, QRect(QPoint(rcTree.right() + 3, rcTree.top()), QPoint(width() - 5, rcTree.bottom())));
    m_pGrid->SetShowRowNumber(TRUE);
    m_pGrid->SetEditable(TRUE);
    // Row 0 is the header row and words start at row 1, so storing, deleting, inserting and moving
    // all treat rows below 1 as holding no word. Column 2+2i holds example i+1 and column 3+2i its
    // translation.
    m_pGrid->SetItemText(0, 0, "单词", TRUE);
    m_pGrid->SetItemText(0, 1, "解释", TRUE);
    for (int i = 0; i < kExampleCount; ++i) {
        m_pGrid->SetItemText(0, 2 + 2 * i, str::Format("例句%d", i + 1), TRUE);
        m_pGrid->SetItemText(0, 3 + 2 * i, "例句解释", TRUE);
    }
    m_pGrid->AutoSizeColumns();
    m_pGrid->show();
}

QTreeWidgetItem* CModifyWordLessonDlg::RootItem() const
{
    // The book is the first top-level item.
    return m_pTree->topLevelItemCount() > 0 ? m_pTree->topLevelItem(0) : nullptr;
}

// The lesson order comes from the tree, not from m_lessons, for both sorting and saving.
StringList CModifyWordLessonDlg::LessonNamesInTreeOrder() const
{
    StringList names;
    if (QTreeWidgetItem* pRoot = RootItem())
        for (int i = 0; i < pRoot->childCount(); ++i)
            names.push_back(m_pTree->GetItemText(pRoot->child(i)));
    return names;
}

void CModifyWordLessonDlg::LoadBook()
{
    WaitCursor wait;
    // Selection changes while the tree is rebuilt show nothing: the lesson is shown below.
    QSignalBlocker block(m_pTree);
    m_pShownItem = nullptr;
    m_pTree->clear();
    QTreeWidgetItem* pRoot = m_pTree->AddItem(m_strBook, nullptr, kBookImage);
    m_lessons.clear();
    CWordLesson book;
    StringList names;
    // When the book cannot be opened, names stays empty, so the tree holds only the root and
    // m_lessons is empty.
    if (book.Open(m_strType.empty() ? std::string(kOwnBookType) : m_strType, m_strBook))
        book.GetLessonNames(names);
    // A lesson already asked for is kept; otherwise the first lesson is chosen. When no name
    // matches it, no lesson is shown.
    if (m_strLesson.empty() && !names.empty())
        m_strLesson = names.front();
    QTreeWidgetItem* pCurrent = nullptr;
    for (const std::string& strName : names) {
        QTreeWidgetItem* pItem = m_pTree->AddItem(strName, pRoot, kLessonImage);
        if (!pCurrent && str::EqualsNoCase(strName, m_strLesson))
            pCurrent = pItem;
        WordInfoMap words;
        // Every lesson is loaded at once, so switching lessons does not read the file again.
        book.LoadLessonWords(strName, words, true);
        m_lessons[strName] = std::move(words);
    }
    pRoot->setExpanded(true);
    if (pCurrent) {
        // The tree's spelling replaces the requested one, so a request for "unit 1" that matched
        // "Unit 1" becomes the key that m_lessons holds.
        m_strLesson = m_pTree->GetItemText(pCurrent);
        ShowLessonItem(pCurrent);
    }
}

void CModifyWordLessonDlg::ShowLessonItem(QTreeWidgetItem* pItem)
{
    // m_pShownItem is set before setCurrentItem, so the signal this may fire hits the early return
    // in OnSelChanged and no grid rows are stored under the wrong lesson.
    m_pShownItem = pItem;
    m_pTree->setCurrentItem(pItem);
    ShowLesson();
}

void CModifyWordLessonDlg::ShowLesson()
{
    WaitCursor wait;
    m_pGrid->DeleteAllRows();
    const auto it = m_lessons.find(m_strLesson);
    if (it != m_lessons.end()) {
        for (const auto& [nKey, word] : it->second) {
            m_pGrid->AddRow();
            const int nRow = m_pGrid->GetRowCount() - 1;
            m_pGrid->SetItemText(nRow, 0, word.strWord);
            m_pGrid->SetItemText(nRow, 1, word.strExplain);
            for (int i = 0; i < kExampleCount; ++i) {
                // A stored pair "~x^|y#" shows "[x]" in the example column and "y" in its
                // translation column.
                std::string strExample = GetSubString("#", word.strExamples, i);
                str::Replace(strExample, '~', '[');
                str::Replace(strExample, '^', ']');
                m_pGrid->SetItemText(nRow, 2 + 2 * i, GetSubString("|", strExample, 0));
                m_pGrid->SetItemText(nRow, 3 + 2 * i, GetSubString("|", strExample, 1));
            }
        }
    }
    m_pGrid->AutoSizeColumns();
    m_pGrid->update();
}

void CModifyWordLessonDlg::StoreGrid()
{
    WordInfoMap words;
    // Row 0 is the header. The rows kept are keyed by their grid row numbers, so keeping rows 1
    // and 3 gives keys 1 and 3, and the order is preserved.
    for (int r = 1; r < m_pGrid->GetRowCount(); ++r) {
        WordInfo word;
        word.strWord = m_pGrid->GetItemText(r, 0);
        word.strExplain = m_pGrid->GetItemText(r, 1);
        for (int i = 0; i < kExampleCount; ++i) {
            const std::string strEnglish = str::Trimmed(m_pGrid->GetItemText(r, 2 + 2 * i));
            const std::string strChinese = str::Trimmed(m_pGrid->GetItemText(r, 3 + 2 * i));
            if (strEnglish.empty() || strChinese.empty())
                break;
            word.strExamples += strEnglish + "|" + strChinese + "#";
        }
        TrimWordItem(word);
        // A row whose word or explanation is empty after trimming is dropped without a message.
        if (word.strWord.empty() || word.strExplain.empty())
            continue;
        WordInfo entry;
        // The phonetic comes only from the dictionary, so a word that is not found gets none, even
        // if the loaded book had one.
        if (m_lookup && m_lookup(word.strWord, entry))
            word.strPhonetic = entry.strPhonetic;
        words[r] = std::move(word);
    }
    // The words are stored under m_strLesson, which must still name the shown lesson; every caller
    // therefore stores before changing it.
    m_lessons[m_strLesson] = std::move(words);
}

void CModifyWordLessonDlg::OnSelChanged(QTreeWidgetItem* pItem)
{
    if (!pItem || pItem == m_pShownItem)
        return;
    // Choosing the book root folds the tree and leaves the grid on the current lesson.
    if (pItem == RootItem()) {
        pItem->setExpanded(false);
        return;
    }
    // The first lesson chosen while none is shown is shown at once; the grid then
    // holds no rows of any lesson, so nothing is stored.
    if (m_pShownItem)
        StoreGrid();
    m_strLesson = m_pTree->GetItemText(pItem);
    m_pShownItem = pItem;
    ShowLesson();
}

bool CModifyWordLessonDlg::AskName(BOOL bLessonMode, std::string& strName)
{
    CSetBookNameDlg dlg(this);
    dlg.m_bLessonMode = bLessonMode;
    dlg.m_strName = strName;
    // On cancel the caller's name is left unchanged.
    if (dlg.DoModal() != IDOK)
        return false;
    strName = dlg.m_strName;
    return true;
}

bool CModifyWordLessonDlg::AskLessonOrder(StringList& lessons)
{
    CSortWordLessonDlg dlg(this);
    dlg.m_lessons = lessons;
    if (dlg.DoModal() != IDOK)
        return false;
    lessons = dlg.m_lessons;
    return true;
}

LRESULT CModifyWordLessonDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    switch (static_cast<int>(wParam)) {
    case ID_OK: Save(); break;
    case ID_RENAME_BOOK: RenameBook(); break;
    case ID_ADD_LESSON: AddLesson(); break;
    case ID_DELETE_LESSON: DeleteLesson(); break;
    case ID_RENAME_LESSON: RenameLesson(); break;
    case ID_SORT_LESSONS: SortLessons(); break;
    case ID_ADD_WORD:
        m_pGrid->AddRow();
        // The new row goes at the end, with focus on its word cell so typing can start at once.
        m_pGrid->SetFocusCell(m_pGrid->GetRowCount() - 1, 0);
        m_pGrid->EnsureRowVisible(m_pGrid->GetRowCount() - 1);
        break;
    case ID_INSERT_WORD: InsertWord(); break;
    case ID_DELETE_WORD:
        // Nothing is deleted when no row is selected or the header row is.
        if (m_pGrid->GetSelectedRow() >= 1)
            m_pGrid->DeleteRow(m_pGrid->GetSelectedRow());
        break;
    case ID_WORD_UP: MoveWord(-1); break;
    case ID_WORD_DOWN: MoveWord(1); break;
    default: break;
    }
    m_pGrid->update();
    return 0;
}

void CModifyWordLessonDlg::InsertWord()
{
    const int nRow = m_pGrid->GetSelectedRow();
    // With no word row selected, a row is added at the end instead.
    if (nRow < 1) {
        m_pGrid->AddRow();
        return;
    }
    m_pGrid->InsertRow(nRow);
    m_pGrid->SetFocusCell(nRow, 0);
}

void CModifyWordLessonDlg::MoveWord(int nStep)
{
    const int nRow = m_pGrid->GetSelectedRow();
    const int nOther = nRow + nStep;
    // For example, moving row 1 up targets the header row 0 and is refused, as is moving the last
    // row down.
    if (nRow < 1 || nOther < 1 || nOther >= m_pGrid->GetRowCount())
        return;
    m_pGrid->SwapRows(nRow, nOther);
}

QTreeWidgetItem* CModifyWordLessonDlg::ReplaceItem(QTreeWidgetItem* pItem, const std::string& strText)
{
    // The tree keeps an item's GBK text with it: a new text is a new item in its place.
    QSignalBlocker block(m_pTree);
    const bool bCurrent = m_pTree->currentItem() == pItem;
    // Children and the expanded state move to the new item, and the old one is deleted while
    // signals are blocked. Any pointer to the old item is stale afterwards, which is why
    // RenameLesson reassigns m_pShownItem.
    QTreeWidgetItem* pNew = m_pTree->AddItem(strText, pItem->parent(), m_pTree->GetItemImageIndex(pItem), pItem);
    pNew->addChildren(pItem->takeChildren());
    pNew->setExpanded(pItem->isExpanded());
    delete pItem;
    if (bCurrent)
        m_pTree->setCurrentItem(pNew);
    return pNew;
}

bool CModifyWordLessonDlg::LessonNameTaken(const std::string& strName) const
{
    if (!m_lessons.contains(strName))
        return false;
    ShowMessageBox(str::Format("课程【%s】已经存在，请另取名字!", strName.c_str()), MB_ICONSTOP);
    return true;
}

void CModifyWordLessonDlg::RenameBook()
{
    // Only books of the own-book type can be renamed.
    if (!IsOwnBookType(m_strType)) {
        ShowMessageBox("只有自定义教材才能改名字，系统自带教材不能修改！", MB_ICONSTOP);
        return;
    }
    std::string strName = m_strBook;
    if (!AskName(FALSE, strName))
        return;
    // The book is kept under its name without "-", as its file is named.
    strName = OwnBookName(strName);
    // Names are compared after "-" is removed, so "a-b" for the book "ab" counts as no change.
    if (strName == m_strBook)
        return;
    m_nChanged = 1;
    const std::optional<std::string> strNewPath = MakeWordLessonPath(m_strType, strName);
    if (!strNewPath)
        return;
    if (FileExists(*strNewPath)) {
        ShowMessageBox(str::Format("教材【%s】已经存在，不能改名，请另取名字！", strName.c_str()), MB_ICONSTOP);
        return;
    }
    // A book that has no name yet, or no file on disk, is renamed in memory only; Save writes the
    // file under the new name.
    if (!m_strBook.empty()) {
        const std::optional<std::string> strOldPath = MakeWordLessonPath(m_strType, m_strBook);
        // When the file rename fails, m_strBook and the tree keep the old name.
        if (strOldPath && FileExists(*strOldPath) && !ShellRenameFile(*strOldPath, *strNewPath)) {
            ShowMessageBox("保存失败!", MB_ICONSTOP);
            return;
        }
    }
    m_strBook = strName;
    // The root gets the new text; when there is no root yet, one is created.
    if (QTreeWidgetItem* pRoot = RootItem())
        ReplaceItem(pRoot, strName);
    else
        m_pTree->AddItem(strName, nullptr, kBookImage);
}

void CModifyWordLessonDlg::AddLesson()
{
    // Without a book name, the learner is asked for one instead, and the lesson must be added with
    // a second click.
    if (m_strBook.empty()) {
        ShowMessageBox("请先设置教材名！", MB_ICONINFORMATION);
        RenameBook();
        return;
    }
    QTreeWidgetItem* pRoot = RootItem();
    if (!pRoot)
        return;
    std::string strName;
    if (!AskName(TRUE, strName) || LessonNameTaken(strName))
        return;
    // The shown lesson's edits are stored before the grid switches to the new, empty lesson.
    if (m_pShownItem)
        StoreGrid();
    QTreeWidgetItem* pItem = m_pTree->AddItem(strName, pRoot, kLessonImage);
    pRoot->setExpanded(true);
    m_lessons[strName] = WordInfoMap();
    m_strLesson = strName;
    ShowLessonItem(pItem);
    m_nChanged = 1;
}

void CModifyWordLessonDlg::DeleteLesson()
{
    QTreeWidgetItem* pItem = m_pTree->currentItem();
    QTreeWidgetItem* pRoot = RootItem();
    // An empty m_strLesson means there is no lesson to delete.
    if (!pItem || pItem == pRoot || m_strLesson.empty()) {
        ShowMessageBox("请选择课程！", MB_ICONSTOP);
        return;
    }
    if (ShowMessageBox("删除后不能恢复，您确认要删除这个课程吗?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The grid is cleared without StoreGrid, so the deleted lesson's edits are dropped with it.
    m_lessons.erase(m_pTree->GetItemText(pItem));
    m_pGrid->DeleteAllRows();
    const int nIndex = pRoot->indexOfChild(pItem);
    // The pointer is cleared before the item is deleted, so it never points at a freed item.
    m_pShownItem = nullptr;
    {
        QSignalBlocker block(m_pTree);
        delete pItem;
    }
    m_nChanged = 1;
    // With three lessons, deleting index 2 leaves 2 and shows child 1, while deleting index 0
    // shows child 0, the former second lesson.
    const int nLeft = pRoot->childCount();
    if (nLeft == 0) {
        m_strLesson.clear();
        return;
    }
    // The lesson after the deleted one, or the last when it was the last.
    QTreeWidgetItem* pNext = pRoot->child(nIndex < nLeft ? nIndex : nLeft - 1);
    m_strLesson = m_pTree->GetItemText(pNext);
    ShowLessonItem(pNext);
}

void CModifyWordLessonDlg::RenameLesson()
{
    if (m_strBook.empty()) {
        ShowMessageBox("请先设置教材名！", MB_ICONINFORMATION);
        RenameBook();
        return;
    }
    if (!m_pShownItem)
        return;
    std::string strName = m_strLesson;
    // A cancel or an unchanged name ends quietly; a taken name ends after its message.
    if (!AskName(TRUE, strName) || strName == m_strLesson || LessonNameTaken(strName))
        return;
    // extract moves the lesson's words to the new key; when the old name is missing, the lesson
    // starts empty.
    auto node = m_lessons.extract(m_strLesson);
    m_lessons[strName] = node.empty() ? WordInfoMap() : std::move(node.mapped());
    m_strLesson = strName;
    m_pShownItem = ReplaceItem(m_pShownItem, strName);
    m_nChanged = 1;
}

void CModifyWordLessonDlg::SortLessons()
{
    // The sort dialog starts from the tree's order.
    StringList names = LessonNamesInTreeOrder();
    if (!AskLessonOrder(names))
        return;
    // The grid is rebuilt from the stored words: its edits are kept first.
    if (m_pShownItem)
        StoreGrid();
    QTreeWidgetItem* pCurrent = nullptr;
    {
        QSignalBlocker block(m_pTree);
        m_pShownItem = nullptr;
        m_pTree->clear();
        QTreeWidgetItem* pRoot = m_pTree->AddItem(m_strBook, nullptr, kLessonImage);
        for (const std::string& strName : names) {
            QTreeWidgetItem* pItem = m_pTree->AddItem(strName, pRoot, kLessonImage);
            // Names are compared exactly, and the lesson that was shown is shown again in its new
            // place.
            if (strName == m_strLesson)
                pCurrent = pItem;
        }
        pRoot->setExpanded(true);
    }
    if (pCurrent)
        ShowLessonItem(pCurrent);
}

void CModifyWordLessonDlg::Save()
{
    // Nothing is saved, and no message is shown, without a book name, a current lesson or any
    // lessons.
    if (m_strBook.empty() || m_strLesson.empty() || m_lessons.empty())
        return;
    if (m_pShownItem)
        StoreGrid();
    CCreateWordLesson writer;
    writer.SetLessonNames(LessonNamesInTreeOrder());
    writer.SetLessons(m_lessons);
    // The file name is built from the name without "-".
    m_strBook = OwnBookName(m_strBook);
    const std::optional<std::string> strPath = MakeWordLessonPath(m_strType, m_strBook);
    // Folders are created only when a path could be made.
    if (strPath)
        CreateFolders(GetAppFolder() + "Word/" + m_strType);
    if (!strPath || !writer.Save(*strPath)) {
        ShowMessageBox("保存失败!", MB_ICONSTOP);
        return;
    }
    ShowMessageBox("保存成功!", MB_ICONINFORMATION);
    // The dialog closes only after a successful save; on failure it stays open for another try.
    EndDialog(IDOK);
}
