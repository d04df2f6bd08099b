#include "words/bookchooser/selectnewwordpage.h"

#include "platform/messagebox.h"
#include "platform/strutil.h"
#include "resources/words/bookchooser/bookchooserdialogs.h"
#include "uikit/navigation/numedit.h"
#include "words/bookchooser/choosertesting.h"
#include "words/bookchooser/choosertexts.h"

#include <gtest/gtest.h>

namespace {

class SelectNewWordPage : public ::testing::Test {
protected:
    // The page as the chooser sets it up, once its first list is built (or, for an
    // empty book, once its one-shot timer has run).
    CSelectNewWordPage& Start(int nPartSize)
    {
        m_pPage = std::make_unique<CSelectNewWordPage>(m_folder.Context(), nullptr);
        m_pPage->Create();
        m_pPage->resize(700, 500);
        m_pPage->show();
        m_pPage->m_strType = "分级词汇";
        m_pPage->m_strBook = "入门词汇";
        m_pPage->m_strLesson = "第1课";
        m_pPage->m_nPartSize = nPartSize;
        m_pPage->m_nPart = 2;
        m_pPage->InitNewWordPage();
        return *m_pPage;
    }
    static std::string WordList(CSelectNewWordPage& page)
    {
        std::string text;
        page.Html().GetElementText("WordList", text);
        return text;
    }

    ChooserFolder m_folder;
    std::unique_ptr<CSelectNewWordPage> m_pPage;
};

}  // namespace

TEST_F(SelectNewWordPage, ListsThePartAndMarksMoveWordsBetweenTheBooks)
{
    for (int i = 1; i <= 25; ++i)
        m_folder.m_newWords.AddWord(str::Format("word%02d", i), "", "n. 词", "");
    CSelectNewWordPage& page = Start(10);
    ASSERT_TRUE(WaitUntil([&] { return WordList(page).find("word10") != std::string::npos; }));
    EXPECT_EQ(page.m_strType, NewWordBookName());
    EXPECT_EQ(page.m_strBook, NewWordBookName());
    EXPECT_EQ(page.m_strLesson, "");
    // The chooser's part is not kept: the page starts at part 0.
    EXPECT_EQ(page.m_nPart, 0);
    ASSERT_EQ(page.m_words.size(), 10u);
    EXPECT_TRUE(page.IsDlgButtonChecked(IDC_PART_10));

    SendHtmlCommand(page, "Part2");
    EXPECT_EQ(page.m_words.size(), 5u);
    EXPECT_EQ(page.m_words[1].strWord, "word21");
    // Size 20 while part 2 is shown: part 0 instead of an empty part.
    page.CheckDlgButton(IDC_PART_20, BST_CHECKED);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_PART_20, BN_CLICKED), 0);
    EXPECT_EQ(page.m_nPart, 0);
    EXPECT_EQ(page.m_words.size(), 20u);

    SendHtmlCommand(page, "IKnew:3");
    EXPECT_TRUE(m_folder.m_knew.IsKnown("word03"));
    EXPECT_FALSE(m_folder.m_newWords.Contains("word03"));
    std::string cell;
    page.Html().GetElementText("LearnType3", cell);
    EXPECT_NE(cell.find("重学"), std::string::npos);
    // The flipped link sends it back.
    SendHtmlCommand(page, "ReLearn:3");
    EXPECT_FALSE(m_folder.m_knew.IsKnown("word03"));
    EXPECT_TRUE(m_folder.m_newWords.Contains("word03"));

    // No value below 5.
    page.PartSizeEdit()->setText("2");
    Q_EMIT page.PartSizeEdit()->editingFinished();
    EXPECT_EQ(page.PartSizeEdit()->text(), "5");
    EXPECT_EQ(page.m_words.size(), 5u);
}

TEST_F(SelectNewWordPage, EmptyBookKeepsTheChoiceItWasGiven)
{
    CSelectNewWordPage& page = Start(20);
    // The timer's turn once the page has loaded, as the window delivers it.
    ASSERT_TRUE(WaitUntil([&] { return page.IsPageReady(); }));
    page.SendMessage(WM_TIMER, 100, 0);
    EXPECT_EQ(page.m_strType, "分级词汇");
    EXPECT_EQ(page.m_strBook, "入门词汇");
    EXPECT_EQ(page.m_strLesson, "第1课");
    EXPECT_TRUE(page.m_words.empty());
}
