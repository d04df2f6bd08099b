#include "support/screenshot.h"
#include "words/bookchooser/selectbookdlg.h"

#include "platform/gbk.h"
#include "uikit/html/htmltext.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "uikit/controls/entabctrl.h"
#include "uikit/navigation/numedit.h"
#include "uikit/navigation/treectrlex.h"
#include "uikit/skin/controlbase.h"
#include "words/bookchooser/choosertesting.h"
#include "words/bookchooser/choosertexts.h"
#include "words/bookchooser/selectlessonpage.h"
#include "words/bookchooser/selectnewwordpage.h"
#include "words/bookchooser/selectwordtypepage.h"
#include "resources/words/bookchooser/bookchooserdialogs.h"

#include <QDir>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>

namespace fs = std::filesystem;

namespace {

// Two types of installed books, one with groups whose books are not listed together,
// the topic book of "疾病" and one own book.
class BookChooserFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_folder.WriteCatalogue({
            {"分级词汇", {{"", "入门词汇"}, {"", "基础词汇"}}},
            {"考试", {{"四级", "核心"}, {"", "单独"}, {"四级", "高频"}, {"六级", "核心"}}},
        });
        m_folder.WriteBook("分级词汇", "入门词汇", {{"第1课", 25}, {"第2课", 12}}, "a");
        m_folder.WriteBook("分级词汇", "基础词汇", {{"Unit1", 8}}, "b");
        m_folder.WriteBook("考试", "四级-核心", {{"A", 5}, {"B", 6}}, "c");
        m_folder.WriteBook("考试", "单独", {{"L1", 3}}, "d");
        m_folder.WriteBook("考试", "四级-高频", {{"H1", 4}}, "e");
        m_folder.WriteBook("考试", "六级-核心", {{"S1", 7}}, "f");
        m_folder.WriteBook(TopicName(), "疾病", {{"疾病", 9}}, "g");
        m_folder.WriteBook(TopicName(), "人体", {{"身体", 4}, {"头", 3}}, "h");
        m_folder.WriteBook("自定义教材", "我的书", {{"第一课", 6}}, "i");
    }

    // The chooser as the word page opens it, once its lesson page has restored the tree.
    CSelectBookDlg& Open(bool bWaitForWords = true)
    {
        m_pDlg = std::make_unique<CSelectBookDlg>(m_folder.Context(), nullptr);
        m_pDlg->Create();
        m_pDlg->show();
        // The tree selection is restored in one go once the edit shows the part size.
        EXPECT_TRUE(WaitUntil([&] { return !Lesson().PartSizeEdit()->text().isEmpty(); }));
        if (bWaitForWords) {
            EXPECT_FALSE(Lesson().m_words.empty());
        }
        return *m_pDlg;
    }
    CSelectLessonPage& Lesson() { return *m_pDlg->LessonPage(); }
    CTreeCtrlEx& Tree() { return *Lesson().GetTree(); }

    std::string Ini(const char* pszKey) { return GetPrivateProfileString("Word", pszKey, "?", m_folder.Ini()); }
    void SetIni(const char* pszKey, const std::string& strValue)
    {
        WritePrivateProfileString("Word", pszKey, strValue, m_folder.Ini());
    }
    static std::string Texts(const WordInfoMap& words)
    {
        std::string text;
        for (const auto& [nKey, word] : words)
            text += std::to_string(nKey) + ":" + word.strWord + " ";
        return text;
    }
    static std::string Element(CHtmlCtrl& html, const char* pszId)
    {
        std::string text;
        html.GetElementText(pszId, text);
        return text;
    }
    static std::vector<std::string> Children(CTreeCtrlEx& tree, QTreeWidgetItem* pItem)
    {
        std::vector<std::string> texts;
        const int nCount = pItem ? pItem->childCount() : tree.topLevelItemCount();
        for (int i = 0; i < nCount; ++i)
            texts.push_back(tree.GetItemText(pItem ? pItem->child(i) : tree.topLevelItem(i)));
        return texts;
    }
    ChooserFolder m_folder;
    std::vector<MessageBoxRequest> m_boxes;
    // The answers to the next boxes, in order; IDYES once they are used up.
    std::deque<int> m_answers;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& request) {
        m_boxes.push_back(request);
        if (m_answers.empty())
            return IDYES;
        const int nAnswer = m_answers.front();
        m_answers.pop_front();
        return nAnswer;
    }};
    std::unique_ptr<CSelectBookDlg> m_pDlg;
};

using SelectBookTree = BookChooserFixture;
using SelectBookDialog = BookChooserFixture;
using SelectLessonPage = BookChooserFixture;

}  // namespace

TEST_F(SelectBookTree, GroupsKeepTheirBooksAndOwnBooksComeLast)
{
    Open();
    CTreeCtrlEx& tree = Tree();
    EXPECT_EQ(Children(tree, nullptr), (std::vector<std::string>{"分级词汇", "考试", "自定义教材"}));
    QTreeWidgetItem* pExam = tree.FindItemByPath("考试");
    // The books of "四级" are not listed together; a book without group between them
    // stays under its type.
    EXPECT_EQ(Children(tree, pExam), (std::vector<std::string>{"四级", "单独", "六级"}));
    EXPECT_EQ(Children(tree, tree.FindItemByPath("考试", "四级")), (std::vector<std::string>{"核心", "高频"}));
    const struct {
        std::vector<std::string> path;
        int nImage;
    } images[] = {{{"考试"}, 0}, {{"考试", "四级"}, 1}, {{"考试", "四级", "高频"}, 2}, {{"考试", "单独"}, 2},
                  {{"自定义教材", "我的书"}, 2}, {{"分级词汇", "入门词汇", "第1课"}, 3}};
    for (const auto& row : images) {
        SCOPED_TRACE(row.path.back());
        std::vector<std::string> p = row.path;
        p.resize(4);
        EXPECT_EQ(tree.GetItemImageIndex(tree.FindItemByPath(p[0], p[1], p[2], p[3])), row.nImage);
    }
    const std::map<std::string, int> flags = {{"入门词汇", 0}, {"基础词汇", 0}, {"四级核心", 1},
                                              {"单独", 0},     {"四级高频", 1}, {"六级核心", 1}};
    EXPECT_EQ(Lesson().GetGroupFlags(), flags);
    // The saved nothing: the default book's first lesson is chosen and listed.
    EXPECT_EQ(Lesson().m_strType, "分级词汇");
    EXPECT_EQ(Lesson().m_strBook, "入门词汇");
    EXPECT_EQ(Lesson().m_strLesson, "第1课");
}

TEST_F(SelectBookTree, MissingEmptyOrBrokenCatalogueListsOnlyOwnBooks)
{
    const struct {
        const char* pszName;
        const char* pszText;  // null: no file
    } rows[] = {
        {"missing", nullptr},
        {"empty", ""},
        {"not XML", "\xff\xfe<<<List>"},
        {"other root", "<Books><Type Name=\"BPGRJAEWIN\"/></Books>"},
        {"cut off", "<List><Type Name=\"BPGRJAEWIN\"><Book T=\"\" N=\""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszName);
        fs::remove(m_folder.Folder().Path() / "Word" / "WordList.xml");
        if (row.pszText)
            m_folder.WriteRaw("Word/WordList.xml", row.pszText);
        CSelectLessonPage page(m_folder.Context(), nullptr);
        page.Create();
        CTreeCtrlEx& tree = *page.GetTree();
        if (std::string_view(row.pszName) == "cut off" && tree.topLevelItemCount() > 1)
            continue;  // a reader may keep what it read before the cut; it never crashes
        ASSERT_EQ(Children(tree, nullptr), std::vector<std::string>{"自定义教材"});
        EXPECT_EQ(Children(tree, tree.topLevelItem(0)), std::vector<std::string>{"我的书"});
    }
    // An empty own-book folder still gives the top item.
    fs::remove_all(m_folder.Folder().Path() / "Word" / GbkToUtf8("自定义教材"));
    CSelectLessonPage page(m_folder.Context(), nullptr);
    page.Create();
    ASSERT_EQ(page.GetTree()->topLevelItemCount(), 1);
    EXPECT_EQ(page.GetTree()->topLevelItem(0)->childCount(), 0);
}

TEST_F(SelectBookTree, SelectingAnItemSetsTheChoiceByItsDepth)
{
    Open();
    const struct {
        std::vector<std::string> path;
        const char* pszType;
        const char* pszBook;
        const char* pszLesson;
        const char* pszFirstWord;  // of the list then shown; null: the list stays
    } rows[] = {
        // A type and a group choose nothing.
        {{"考试"}, "分级词汇", "入门词汇", "第1课", nullptr},
        {{"考试", "四级"}, "分级词汇", "入门词汇", "第1课", nullptr},
        // A book directly under its type, then one of its lessons.
        {{"分级词汇", "基础词汇"}, "分级词汇", "基础词汇", "Unit1", "b1x1"},
        {{"分级词汇", "入门词汇", "第2课"}, "分级词汇", "入门词汇", "第2课", "a2x1"},
        // A book under a group: the key joins group and name; its lessons alike.
        {{"考试", "四级", "高频"}, "考试", "四级-高频", "H1", "e1x1"},
        {{"考试", "四级", "核心"}, "考试", "四级-核心", "A", "c1x1"},
        {{"考试", "四级", "核心", "B"}, "考试", "四级-核心", "B", "c2x1"},
        {{"自定义教材", "我的书"}, "自定义教材", "我的书", "第一课", "i1x1"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path.back());
        const std::string strFirstBefore = Lesson().m_words.empty() ? "" : Lesson().m_words.begin()->second.strWord;
        std::vector<std::string> p = row.path;
        p.resize(4);
        ASSERT_NE(Tree().FindItemByPath(p[0], p[1], p[2], p[3]), nullptr);
        Tree().SelectItemByPath(p[0], p[1], p[2], p[3]);
        EXPECT_EQ(Lesson().m_strType, row.pszType);
        EXPECT_EQ(Lesson().m_strBook, row.pszBook);
        EXPECT_EQ(Lesson().m_strLesson, row.pszLesson);
        ASSERT_FALSE(Lesson().m_words.empty());
        EXPECT_EQ(Lesson().m_words.begin()->second.strWord, row.pszFirstWord ? row.pszFirstWord : strFirstBefore);
    }
}

TEST_F(SelectBookTree, BookNamedByTheCatalogueButMissingOnDiskListsNothing)
{
    m_folder.WriteCatalogue({{"分级词汇", {{"", "入门词汇"}, {"", "不在了"}}}});
    Open();
    const std::string strTitleBefore = Element(Lesson().Html(), "Title");
    ASSERT_NE(Tree().FindItemByPath("分级词汇", "不在了"), nullptr);
    Tree().SelectItemByPath("分级词汇", "不在了");
    EXPECT_EQ(Lesson().m_strBook, "不在了");
    // The list on screen stays as it was, and OK on this tab hands back no words.
    EXPECT_TRUE(Lesson().m_words.empty());
    EXPECT_EQ(Lesson().BuildWordList(), -1);
    EXPECT_EQ(Element(Lesson().Html(), "Title"), strTitleBefore);
    m_pDlg->SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
    EXPECT_TRUE(m_pDlg->m_words.empty());
}

TEST_F(SelectBookDialog, OkWritesTheChoiceOfEachTab)
{
    m_folder.m_newWords.AddWord("zebra", "", "n. 斑马", "");
    m_folder.m_newWords.AddWord("yak", "", "n. 牦牛", "");

    // Tab 0: a part of a lesson.
    {
        CSelectBookDlg& dlg = Open();
        Tree().SelectItemByPath("分级词汇", "入门词汇", "第1课");
        Lesson().CheckDlgButton(IDC_PART_10, BST_CHECKED);
        Lesson().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PART_10, BN_CLICKED), 0);
        SendHtmlCommand(Lesson(), "Part1");
        dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
        EXPECT_EQ(dlg.GetResult(), IDOK);
        EXPECT_EQ(Ini("Type"), "分级词汇");
        EXPECT_EQ(Ini("Book"), "入门词汇");
        EXPECT_EQ(Ini("Lesson"), "第1课");
        EXPECT_EQ(Ini("DayLearnCount"), "10");
        EXPECT_EQ(Ini("Part"), "1");
        ASSERT_EQ(dlg.m_words.size(), 10u);
        EXPECT_EQ(dlg.m_words.begin()->second.strWord, "a1x11");
    }
    // Tab 1: a topic; the part is 0 and the part size stays.
    {
        CSelectBookDlg& dlg = Open();
        dlg.Tabs()->setCurrentIndex(1);
        CSelectWordTypePage& topic = *dlg.TopicPage();
        EXPECT_TRUE(WaitUntil([&] { return Element(topic.Html(), "Title") == "分类单词"; }));
        SendHtmlCommand(topic, "Type0|1");
        EXPECT_TRUE(WaitUntil([&] { return Element(topic.Html(), "Title").find("共3个单词") != std::string::npos; }));
        dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
        EXPECT_EQ(Ini("Type"), TopicName());
        EXPECT_EQ(Ini("Book"), "人体");
        EXPECT_EQ(Ini("Lesson"), "头");
        EXPECT_EQ(Ini("DayLearnCount"), "10");
        EXPECT_EQ(Ini("Part"), "0");
        EXPECT_EQ(Texts(dlg.m_words), "1:h2x1 2:h2x2 3:h2x3 ");
    }
    // Tab 2: the new-word book, with its own part size; "#" in explanations becomes "; ".
    {
        CSelectBookDlg& dlg = Open();
        dlg.Tabs()->setCurrentIndex(2);
        CSelectNewWordPage& newWords = *dlg.NewWordPage();
        EXPECT_TRUE(WaitUntil([&] { return newWords.m_words.size() == 2; }));
        newWords.PartSizeEdit()->setText("30");
        Q_EMIT newWords.PartSizeEdit()->editingFinished();
        dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
        EXPECT_EQ(Ini("Type"), NewWordBookName());
        EXPECT_EQ(Ini("Book"), NewWordBookName());
        EXPECT_EQ(Ini("Lesson"), "");
        EXPECT_EQ(Ini("DayLearnCount"), "30");
        EXPECT_EQ(Ini("Part"), "0");
        EXPECT_EQ(Texts(dlg.m_words), "1:yak 2:zebra ");
    }
}

TEST_F(SelectBookDialog, SavedTopicChoiceOpensTheTopicTabWithoutBookButtons)
{
    SetIni("Type", TopicName());
    SetIni("Book", "人体");
    SetIni("Lesson", "头");
    // The list handed over stays on the topic tab until a topic is chosen.
    m_folder.m_curLearnWords = ChooserFolder::LessonWords("k", 2);
    m_folder.m_curLearnWords[2].strExplain = "n. 甲#v. 乙";
    CSelectBookDlg& dlg = Open();
    EXPECT_EQ(dlg.m_nCurTab, 1);
    EXPECT_EQ(dlg.Tabs()->currentIndex(), 1);
    EXPECT_TRUE(dlg.TopicPage()->isVisible());
    EXPECT_FALSE(dlg.LessonPage()->isVisible());
    for (int nID : {2000, 2001, 2002, 2003})
        EXPECT_FALSE(dlg.FindControl(nID)->m_bVisible) << nID;
    // The lesson tab shows the default book all the same.
    EXPECT_EQ(Lesson().m_strBook, DefaultBook());
    EXPECT_EQ(Lesson().m_strLesson, DefaultLesson());
    dlg.Tabs()->setCurrentIndex(0);
    for (int nID : {2000, 2001, 2002, 2003})
        EXPECT_TRUE(dlg.FindControl(nID)->m_bVisible) << nID;
    // OK on the topic tab hands that list back, "#" in explanations read as "; ".
    dlg.Tabs()->setCurrentIndex(1);
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
    EXPECT_EQ(Texts(dlg.m_words), "1:k1 2:k2 ");
    EXPECT_EQ(dlg.m_words[2].strExplain, "n. 甲; v. 乙");
    EXPECT_EQ(Ini("Type"), TopicName());
    EXPECT_EQ(Ini("Book"), "人体");
}

TEST_F(SelectBookDialog, SavedChoiceOfADeletedBookChoosesNothing)
{
    SetIni("Type", "分级词汇");
    SetIni("Book", "没有的书");
    SetIni("Lesson", "第1课");
    CSelectBookDlg& dlg = Open(false);
    EXPECT_TRUE(dlg.m_words.empty());
    // The restore has run once the edit shows the part size; it found no item, so no
    // lesson is listed and OK hands back no words.
    ASSERT_TRUE(WaitUntil([&] { return Lesson().PartSizeEdit()->text() == "20"; }));
    EXPECT_TRUE(Lesson().GetLessonNames().empty());
    EXPECT_TRUE(Lesson().m_words.empty());
    EXPECT_EQ(Element(Lesson().Html(), "Title"), "请选择课程");
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
    EXPECT_TRUE(dlg.m_words.empty());
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(SelectBookDialog, DeletingIsRefusedForInstalledBooksAndConfirmedTwiceForOwnBooks)
{
    CSelectBookDlg& dlg = Open();
    const fs::path installed = m_folder.Folder().Path() / "Word" / GbkToUtf8("分级词汇") / GbkToUtf8("入门词汇.wls");
    dlg.SendMessage(WM_SKIN_BUTTON, CSelectBookDlg::ID_DELETE_BOOK, 0);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, "只有自定义教材才能删除，系统自带教材不能删除！");
    EXPECT_TRUE(fs::exists(installed));

    Tree().SelectItemByPath("自定义教材", "我的书");
    const fs::path own = m_folder.Folder().Path() / "Word" / GbkToUtf8("自定义教材") / GbkToUtf8("我的书.wls");
    // No at the first or at the second question keeps the book.
    for (const std::deque<int>& answers : {std::deque<int>{IDNO}, std::deque<int>{IDYES, IDNO}}) {
        m_boxes.clear();
        m_answers = answers;
        dlg.SendMessage(WM_SKIN_BUTTON, CSelectBookDlg::ID_DELETE_BOOK, 0);
        EXPECT_EQ(m_boxes.size(), answers.size());
        EXPECT_TRUE(fs::exists(own));
    }
    m_boxes.clear();
    dlg.SendMessage(WM_SKIN_BUTTON, CSelectBookDlg::ID_DELETE_BOOK, 0);
    ASSERT_EQ(m_boxes.size(), 2u);
    EXPECT_EQ(m_boxes[0].strText, "删除后不可恢复，您确定要删除这个教材吗？");
    EXPECT_EQ(m_boxes[1].strText, "删除后不可恢复，请再次确定是否要删除这个教材？");
    EXPECT_FALSE(fs::exists(own));
    EXPECT_EQ(Tree().FindItemByPath("自定义教材", "我的书"), nullptr);
    EXPECT_TRUE(fs::exists(installed));
}

TEST_F(SelectLessonPage, PartsLinksAndMarks)
{
    Open();
    Tree().SelectItemByPath("分级词汇", "入门词汇", "第1课");
    Lesson().CheckDlgButton(IDC_PART_10, BST_CHECKED);
    Lesson().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PART_10, BN_CLICKED), 0);
    SendHtmlCommand(Lesson(), "Part2");
    EXPECT_EQ(Texts(Lesson().m_words), "1:a1x21 2:a1x22 3:a1x23 4:a1x24 5:a1x25 ");
    EXPECT_NE(Element(Lesson().Html(), "PartInfo").find("1-10 11-20 21-25"), std::string::npos);
    EXPECT_EQ(Element(Lesson().Html(), "Title"), "第1课[第3部分](本部分5共个单词/本课25个/全书共37个)");
    // Size 20 while part 2 is shown: back to part 0.
    Lesson().CheckDlgButton(IDC_PART_20, BST_CHECKED);
    Lesson().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PART_20, BN_CLICKED), 0);
    EXPECT_EQ(Lesson().m_nPart, 0);
    EXPECT_EQ(Lesson().m_words.size(), 20u);

    // "已会" flips the link only; the word leaves the list at the next rebuild.
    SendHtmlCommand(Lesson(), "IKnew:2");
    EXPECT_TRUE(m_folder.m_knew.IsKnown("a1x2"));
    EXPECT_NE(Element(Lesson().Html(), "LearnType2").find("重学"), std::string::npos);
    EXPECT_EQ(Lesson().m_words[2].strWord, "a1x2");
    SendHtmlCommand(Lesson(), "IKnew:999");  // names no listed word
    Lesson().BuildWordList();
    EXPECT_EQ(Lesson().m_words[2].strWord, "a1x3");
    SendHtmlCommand(Lesson(), "Click_Speech:" + PercentEncode("a1x3"));
    EXPECT_EQ(m_folder.m_spoken, std::vector<std::string>{"a1x3"});

    // The whole lesson as one part: no links, no size controls.
    Lesson().CheckDlgButton(IDC_WHOLE_LESSON, BST_CHECKED);
    Lesson().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_WHOLE_LESSON, BN_CLICKED), 0);
    EXPECT_EQ(Lesson().m_words.size(), 24u);
    EXPECT_EQ(Element(Lesson().Html(), "PartInfo"), "");
    EXPECT_FALSE(Lesson().PartSizeEdit()->isEnabled());
    EXPECT_EQ(Ini("AllLesson"), "1");
    // The whole book: the lesson items go, the list covers every lesson.
    Lesson().CheckDlgButton(IDC_WHOLE_BOOK, BST_CHECKED);
    Lesson().SendMessage(WM_COMMAND, MAKEWPARAM(IDC_WHOLE_BOOK, BN_CLICKED), 0);
    EXPECT_FALSE(Lesson().IsDlgButtonChecked(IDC_WHOLE_LESSON));
    EXPECT_EQ(Lesson().m_strLesson, "");
    EXPECT_EQ(Tree().FindItemByPath("分级词汇", "入门词汇")->childCount(), 0);
    EXPECT_EQ(Lesson().m_words.size(), 20u);
    EXPECT_EQ(Element(Lesson().Html(), "Title"), "[第1部分](全书共37个)");
    EXPECT_EQ(Ini("AllBook"), "1");
    EXPECT_EQ(Ini("AllLesson"), "0");
}

TEST_F(SelectLessonPage, TypedPartSizesHaveDefinedResults)
{
    Open();
    Tree().SelectItemByPath("分级词汇", "入门词汇", "第1课");
    const struct {
        const char* pszTyped;
        const char* pszShown;
        std::size_t nListed;  // of 25 words
        int nCheckedRadio;    // 0: none
    } rows[] = {
        {"0", "5", 5, 0},
        {"3", "5", 5, 0},
        {"abc", "5", 5, 0},
        {"30", "30", 25, IDC_PART_30},
        {"10000", "10000", 25, 0},
        {"10", "10", 10, IDC_PART_10},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszTyped);
        CNumEdit& edit = *Lesson().PartSizeEdit();
        edit.setText(QString::fromLatin1(row.pszTyped));
        Q_EMIT edit.editingFinished();
        EXPECT_EQ(edit.text().toStdString(), row.pszShown);
        EXPECT_EQ(Lesson().m_words.size(), row.nListed);
        for (int nID : {IDC_PART_10, IDC_PART_20, IDC_PART_30, IDC_PART_50})
            EXPECT_EQ(Lesson().IsDlgButtonChecked(nID) != 0, nID == row.nCheckedRadio) << nID;
    }
    // A broken saved size is read as the smallest one.
    SetIni("DayLearnCount", "0");
    CSelectBookDlg& dlg = Open();
    EXPECT_EQ(dlg.m_nPartSize, 5);
    EXPECT_EQ(Lesson().m_words.size(), 5u);
}

TEST_F(SelectBookDialog, LookOfTheChooser)
{
    m_folder.m_knew.AddWord("a1x2", "", "n. 词义2", "");
    CSelectBookDlg& dlg = Open();
    Tree().SelectItemByPath("考试", "四级", "核心", "B");
    Tree().SelectItemByPath("分级词汇", "入门词汇", "第1课");
    ASSERT_TRUE(WaitUntil([&] { return Element(Lesson().Html(), "WordList").find("a1x3") != std::string::npos; }));
    // The rows at odd positions are drawn in the page colour.
    EXPECT_TRUE(WaitForPicture(Lesson().Html(), QColor(0xe1, 0xf0, 0xff)));
    SaveScreen(dlg, "book-chooser.png");
}
