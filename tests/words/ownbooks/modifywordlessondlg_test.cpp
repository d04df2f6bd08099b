/*
 * Drives the own-book lesson editor dialog against a real book file. The fixture writes a
 * two-lesson book "mywords" into a temporary application folder. Tests open it under the name
 * "my-words", press the dialog's buttons by sending WM_SKIN_BUTTON, and edit the grid and tree
 * directly. They then check the grid, the tree, the message texts, and the book read back through
 * CWordLesson. ScriptedEditor answers the name and order dialogs from queues filled beforehand.
 * Message boxes are answered Yes when they ask yes or no, and OK otherwise.
 */
#include "words/ownbooks/modifywordlessondlg.h"

#include "common/lessons/createwordlesson.h"
#include "common/system/filehelpers.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "support/tempfolder.h"
#include "uikit/grid/listgridctrl.h"
#include "uikit/navigation/treectrlex.h"
#include "words/ownbooks/booknames.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

namespace {

WordInfo Word(const std::string& strWord, const std::string& strExplain, const std::string& strExamples = "")
{
    WordInfo word;
    word.strWord = strWord;
    word.strExplain = strExplain;
    word.strExamples = strExamples;
    return word;
}

// The editor with the learner's answers to its name and order dialogs given ahead.
class ScriptedEditor : public CModifyWordLessonDlg {
public:
    std::deque<std::string> m_names;
    std::deque<StringList> m_orders;

protected:
    // Each call takes the next queued name. An empty queue makes the call return false without
    // setting a name.
    bool AskName(BOOL, std::string& strName) override
    {
        if (m_names.empty())
            return false;
        strName = m_names.front();
        m_names.pop_front();
        return true;
    }
    // Each call takes the next queued order the same way, returning false once the queue is empty.
    bool AskLessonOrder(StringList& lessons) override
    {
        if (m_orders.empty())
            return false;
        lessons = m_orders.front();
        m_orders.pop_front();
        return true;
    }
};

// An own book "mywords" (opened as "my-words") with two lessons.
class WordLessonEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_oldAppFolder = GetAppFolder();
        SetAppFolder(m_app.Gbk());
        ASSERT_TRUE(CreateFolders(m_app.Gbk() + "Word/" + kOwnBookType));
        CCreateWordLesson writer;
        writer.SetLessonNames({"第一课", "第二课"});
        writer.SetLessons({
            {"第一课", {{1, Word("apple", "n.苹果", "an [apple] a day|一天一个苹果#Red apple|红苹果#")}, {2, Word("pear", "n.梨")}}},
            {"第二课", {{1, Word("kiwi", "n.猕猴桃")}}},
        });
        ASSERT_TRUE(writer.Save(BookPath("mywords")));
    }
    void TearDown() override { SetAppFolder(m_oldAppFolder); }

    std::string BookPath(const std::string& strBook) const
    {
        return m_app.Gbk() + "Word/" + kOwnBookType + "/" + strBook + ".wls";
    }
    void Open(ScriptedEditor& dlg, const std::string& strLesson, const std::string& strType = kOwnBookType)
    {
        dlg.m_strType = strType;
        // The dashed name still opens mywords.wls.
        dlg.m_strBook = "my-words";
        dlg.m_strLesson = strLesson;
        ASSERT_TRUE(dlg.Create());
    }
    static std::vector<std::string> Column(CListGridCtrl* pGrid, int nCol)
    {
        std::vector<std::string> texts;
        // Row 0 is the header row, so the column's texts start at row 1.
        for (int r = 1; r < pGrid->GetRowCount(); ++r)
            texts.push_back(pGrid->GetItemText(r, nCol));
        return texts;
    }
    static StringList TreeLessons(CTreeCtrlEx* pTree)
    {
        StringList names;
        // Lessons are the children of the single top-level item, which is the book.
        QTreeWidgetItem* pRoot = pTree->topLevelItem(0);
        for (int i = 0; pRoot && i < pRoot->childCount(); ++i)
            names.push_back(pTree->GetItemText(pRoot->child(i)));
        return names;
    }
    static QTreeWidgetItem* LessonItem(CTreeCtrlEx* pTree, int nIndex) { return pTree->topLevelItem(0)->child(nIndex); }
    // The saved book: lesson -> "word=explanation{examples}" items.
    std::vector<std::pair<std::string, std::vector<std::string>>> ReadBook(const std::string& strBook)
    {
        std::vector<std::pair<std::string, std::vector<std::string>>> book;
        CWordLesson lesson;
        EXPECT_TRUE(lesson.Open(kOwnBookType, strBook));
        StringList names;
        lesson.GetLessonNames(names);
        for (const std::string& strName : names) {
            WordInfoMap words;
            lesson.LoadLessonWords(strName, words, true);
            std::vector<std::string> items;
            for (const auto& [nKey, word] : words)
                items.push_back(word.strWord + "=" + word.strExplain + (word.strExamples.empty() ? "" : "{" + word.strExamples + "}"));
            book.emplace_back(strName, items);
        }
        return book;
    }

    TempFolder m_app;
    std::string m_oldAppFolder;
    std::vector<std::string> m_messages;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& box) {
        m_messages.push_back(box.strText);
        // Yes/no questions are answered Yes, so confirmations such as deleting go ahead.
        return (box.nType & MB_YESNO) ? IDYES : IDOK;
    }};
};

using Book = std::vector<std::pair<std::string, std::vector<std::string>>>;

}  // namespace

TEST_F(WordLessonEditor, OpensTheBookAtItsLesson)
{
    ScriptedEditor dlg;
    Open(dlg, "第一课");
    EXPECT_EQ(TreeLessons(dlg.GetTree()), StringList({"第一课", "第二课"}));
    CListGridCtrl* pGrid = dlg.GetGrid();
    EXPECT_EQ(Column(pGrid, 0), std::vector<std::string>({"apple", "pear"}));
    // Each example sentence and its translation take neighbouring columns from column 2 on.
    EXPECT_EQ(pGrid->GetItemText(1, 2), "an [apple] a day");
    EXPECT_EQ(pGrid->GetItemText(1, 3), "一天一个苹果");
    EXPECT_EQ(pGrid->GetItemText(1, 4), "Red apple");
    EXPECT_EQ(pGrid->GetItemText(0, 3), "例句解释");

    dlg.resize(dlg.width(), dlg.height());
    dlg.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dlg));
    // The dialog is grabbed once its window is exposed and saved as an image under the build
    // folder.
    QDir().mkpath(QStringLiteral(KORV_BUILD_DIR "/screens"));
    EXPECT_TRUE(dlg.grab().save(QStringLiteral(KORV_BUILD_DIR "/screens/lesson-editor.png")));
}

TEST_F(WordLessonEditor, UnknownLessonShowsNothingUntilOneIsChosen)
{
    ScriptedEditor dlg;
    Open(dlg, "没有这课");
    // An unknown lesson leaves only the header row, and it is never added to the lessons.
    EXPECT_EQ(dlg.GetGrid()->GetRowCount(), 1);
    dlg.GetTree()->setCurrentItem(LessonItem(dlg.GetTree(), 1));
    EXPECT_EQ(Column(dlg.GetGrid(), 0), std::vector<std::string>({"kiwi"}));
    EXPECT_FALSE(dlg.GetLessons().contains("没有这课"));
}

TEST_F(WordLessonEditor, GridEditsRoundTripThroughTheFile)
{
    ScriptedEditor dlg;
    Open(dlg, "第一课");
    CListGridCtrl* pGrid = dlg.GetGrid();
    // pear gains a first example with no translation. The examples stop there, so "Lost." is not
    // saved either.
    pGrid->SetItemText(2, 1, "n.梨子");
    pGrid->SetItemText(2, 2, "A pear.");  // no translation: the examples end here
    pGrid->SetItemText(2, 4, "Lost.");
    pGrid->SetItemText(2, 5, "丢失。");
    dlg.SendMessage(WM_SKIN_BUTTON, CModifyWordLessonDlg::ID_ADD_WORD);
    // Adding a word appends a row and puts the focus on its word cell.
    EXPECT_EQ(pGrid->GetFocusCell(), (CCellID{3, 0}));
    pGrid->SetItemText(3, 0, "  plum ");
    pGrid->SetItemText(3, 1, "n.李子");
    dlg.SendMessage(WM_SKIN_BUTTON, CModifyWordLessonDlg::ID_ADD_WORD);
    pGrid->SetItemText(4, 0, "orphan");  // no explanation: dropped
    // Another lesson and back: the edits were stored.
    dlg.GetTree()->setCurrentItem(LessonItem(dlg.GetTree(), 1));
    dlg.GetGrid()->SelectRow(1);
    dlg.SendMessage(WM_SKIN_BUTTON, CModifyWordLessonDlg::ID_DELETE_WORD);
    dlg.GetTree()->setCurrentItem(LessonItem(dlg.GetTree(), 0));
    // Switching lessons stored the edits: plum is kept trimmed, and "orphan" is gone because it
    // has no explanation.
    EXPECT_EQ(Column(pGrid, 0), std::vector<std::string>({"apple", "pear", "plum"}));
    pGrid->SelectRow(3);
    // Moving plum up gives apple, plum, pear, the order saved.
    dlg.SendMessage(WM_SKIN_BUTTON, CModifyWordLessonDlg::ID_WORD_UP);

    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK);
    ASSERT_EQ(m_messages, std::vector<std::string>({"保存成功!"}));
    EXPECT_EQ(dlg.GetResult(), IDOK);
    // apple's "[apple]" is saved as "~apple^". 第二课 is empty because kiwi was deleted.
    const Book expected = {
        {"第一课", {"apple=n.苹果{an ~apple^ a day|一天一个苹果#Red apple|红苹果#}", "plum=n.李子", "pear=n.梨子"}},
        {"第二课", {}},
    };
    EXPECT_EQ(ReadBook("mywords"), expected);
}

TEST_F(WordLessonEditor, WordButtonsAtTheEdgesChangeNothing)
{
    ScriptedEditor dlg;
    Open(dlg, "第一课");
    CListGridCtrl* pGrid = dlg.GetGrid();
    // With no row selected, down does nothing. Up on the first row and down on the last do nothing
    // either.
    pGrid->SelectRow(-1);
    dlg.SendMessage(WM_SKIN_BUTTON, CModifyWordLessonDlg::ID_WORD_DOWN);
    pGrid->SelectRow(1);
    dlg.SendMessage(WM_SKIN_BUTTON, CModifyWordLessonDlg::ID_WORD_UP);
    pGrid->SelectRow(2);
    dlg.SendMessage(WM_SKIN_BUTTON, CModifyWordLessonDlg::ID_WORD_DOWN);
    EXPECT_EQ(Column(pGrid, 0), std::vector<std::string>({"apple", "pear"}));
    pGrid->SelectRow(2);
    // Inserting puts an empty row before the selected one and focuses its word cell.
    dlg.SendMessage(WM_SKIN_BUTTON, CModifyWordLessonDlg::ID_INSERT_WORD);
    EXPECT_EQ(Column(pGrid, 0), std::vector<std::string>({"apple", "", "pear"}));
    EXPECT_EQ(pGrid->GetFocusCell(), (CCellID{2, 0}));
}

TEST_F(WordLessonEditor, RenameDropsDashesAndHappensAtOnce)
{
    ScriptedEditor dlg;
    dlg.m_names = {"a-b"};
    Open(dlg, "第一课");
    dlg.SendMessage(WM_SKIN_BUTTON, CModifyWordLessonDlg::ID_RENAME_BOOK);
    // The file is renamed as soon as the button is pressed; "a-b" loses its dash and becomes "ab".
    EXPECT_TRUE(FileExists(BookPath("ab")));
    EXPECT_FALSE(FileExists(BookPath("mywords")));
    EXPECT_EQ(dlg.GetTree()->topLevelItemCount(), 1);
    EXPECT_EQ(dlg.GetTree()->GetItemText(dlg.GetTree()->topLevelItem(0)), "ab");
    // Leaving with "退出" still tells the caller of the new name.
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_CANCEL);
    EXPECT_EQ(dlg.m_strBook, "ab");
    EXPECT_EQ(dlg.m_nChanged, 1);
}

TEST_F(WordLessonEditor, RenameRefusals)
{
    // A book file named "taken" exists, so renaming to it must be refused.
    ASSERT_TRUE(WriteFileAtomic(BookPath("taken"), "another book"));
    struct Case {
        std::string type;
        std::string name;
        std::string message;
    };
    // A book of another type cannot be renamed. "tak-en" is refused like "taken" because the dash
    // is dropped before the check.
    const Case cases[] = {
        {"基础词汇", "other", "只有自定义教材才能改名字，系统自带教材不能修改！"},
        {kOwnBookType, "taken", "教材【taken】已经存在，不能改名，请另取名字！"},
        {kOwnBookType, "tak-en", "教材【taken】已经存在，不能改名，请另取名字！"},
    };
    for (const Case& c : cases) {
        m_messages.clear();
        ScriptedEditor dlg;
        dlg.m_names = {c.name};
        Open(dlg, "第一课", c.type);
        dlg.SendMessage(WM_SKIN_BUTTON, CModifyWordLessonDlg::ID_RENAME_BOOK);
        EXPECT_EQ(m_messages, std::vector<std::string>({c.message})) << c.name;
        // After each refusal the book keeps its name, and the "taken" file keeps its bytes.
        EXPECT_EQ(dlg.m_strBook, "my-words") << c.name;
    }
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(BookPath("taken"), bytes));
    EXPECT_EQ(bytes, "another book");
}

TEST_F(WordLessonEditor, LessonsAddRenameSortAndDelete)
{
    ScriptedEditor dlg;
    // The queued names are used in order: 第三课 for the new lesson, 第二课 for a rename that is
    // refused, and then 第3课.
    dlg.m_names = {"第三课", "第二课", "第3课"};
    dlg.m_orders = {{"第3课", "第一课", "第二课"}};
    Open(dlg, "第一课");
    dlg.GetGrid()->SetItemText(1, 1, "改过的解释");
    dlg.SendMessage(WM_SKIN_BUTTON, CModifyWordLessonDlg::ID_ADD_LESSON);
    // The new lesson becomes the current one and shows only the header row.
    EXPECT_EQ(dlg.m_strLesson, "第三课");
    EXPECT_EQ(dlg.GetGrid()->GetRowCount(), 1);
    dlg.SendMessage(WM_SKIN_BUTTON, CModifyWordLessonDlg::ID_ADD_WORD);
    dlg.GetGrid()->SetItemText(1, 0, "melon");
    dlg.GetGrid()->SetItemText(1, 1, "n.瓜");
    // A name the book has is refused; no lesson's words are lost.
    dlg.SendMessage(WM_SKIN_BUTTON, CModifyWordLessonDlg::ID_RENAME_LESSON);
    EXPECT_EQ(m_messages.back(), "课程【第二课】已经存在，请另取名字!");
    dlg.SendMessage(WM_SKIN_BUTTON, CModifyWordLessonDlg::ID_RENAME_LESSON);
    dlg.SendMessage(WM_SKIN_BUTTON, CModifyWordLessonDlg::ID_SORT_LESSONS);
    EXPECT_EQ(TreeLessons(dlg.GetTree()), StringList({"第3课", "第一课", "第二课"}));
    EXPECT_EQ(dlg.GetTree()->GetItemImageIndex(dlg.GetTree()->topLevelItem(0)), 3);
    EXPECT_EQ(dlg.GetGrid()->GetItemText(1, 0), "melon") << "the grid's edits outlive the new order";
    // Delete 第一课: the lesson after it is shown.
    dlg.GetTree()->setCurrentItem(LessonItem(dlg.GetTree(), 1));
    dlg.SendMessage(WM_SKIN_BUTTON, CModifyWordLessonDlg::ID_DELETE_LESSON);
    EXPECT_EQ(TreeLessons(dlg.GetTree()), StringList({"第3课", "第二课"}));
    EXPECT_EQ(dlg.m_strLesson, "第二课");
    EXPECT_EQ(dlg.m_nChanged, 1);
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK);
    // Only the two remaining lessons are saved, and melon is in the renamed lesson.
    const Book expected = {{"第3课", {"melon=n.瓜"}}, {"第二课", {"kiwi=n.猕猴桃"}}};
    EXPECT_EQ(ReadBook("mywords"), expected);
}

TEST_F(WordLessonEditor, BookWithoutNameAsksForOneFirst)
{
    ScriptedEditor dlg;
    // The editor opens with no book name.
    dlg.m_names = {"新书"};
    dlg.m_strType = kOwnBookType;
    ASSERT_TRUE(dlg.Create());
    dlg.SendMessage(WM_SKIN_BUTTON, CModifyWordLessonDlg::ID_ADD_LESSON);
    // Adding a lesson first reports that the book has no name, then takes 新书 from the queue. The
    // book item shows it, but no file is written yet.
    EXPECT_EQ(m_messages, std::vector<std::string>({"请先设置教材名！"}));
    EXPECT_EQ(dlg.m_strBook, "新书");
    EXPECT_EQ(dlg.GetTree()->topLevelItemCount(), 1);
    EXPECT_FALSE(FileExists(BookPath("新书")));
    // Saving without lessons does nothing.
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK);
    // Saving a book without lessons shows no further message.
    EXPECT_EQ(m_messages.size(), 1u);
}
