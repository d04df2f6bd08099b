/*
 * Tests the add-or-modify word dialog through its own widgets. Open builds a fresh dialog with
 * optional preset word and explanation. Each test then types or sets text in the word box and
 * reads back three things: the text of control 1034, the m_strPhonetic member and the page's
 * Pronunciation element. PressOK finishes the dialog, and the test checks the members it kept.
 */
#include "vocabulary/newwordbook/addnewworddlg.h"

#include "common/text/texthelpers.h"
#include "platform/gbk.h"
#include "vocabulary/vocabwindows_support.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace {

class AddNewWord : public VocabularyFixture {
protected:
    // The fields are set before Create so the dialog starts with them. Passing a word gives the
    // modify title and a read-only word box, as ModifyModeKeepsTheWord checks.
    void Open(const std::string& word = std::string(), const std::string& explain = std::string())
    {
        // Assigning a new dialog destroys the previous one, so each loop row starts clean.
        m_pDlg = std::make_unique<CAddNewWordDlg>();
        m_pDlg->m_strWord = word;
        m_pDlg->m_strExplain = explain;
        ASSERT_TRUE(m_pDlg->Create());
        m_pDlg->show();
    }

    QLineEdit* WordBox() { return m_pDlg->FindChildControl<QLineEdit>(1032); }
    std::string Explanation() { return m_pDlg->GetDlgItemText(1034); }
    std::string Phonetic()
    {
        std::string strText;
        m_pDlg->Html().GetElementText("Pronunciation", strText);
        return strText;
    }
    // OK is sent as the skin dialog's button message rather than as a click.
    void PressOK() { m_pDlg->SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0); }

    std::unique_ptr<CAddNewWordDlg> m_pDlg;
};

}  // namespace

TEST_F(AddNewWord, TypingLooksTheWordUp)
{
    Open();
    ASSERT_NE(WordBox(), nullptr);
    EXPECT_EQ(m_pDlg->GetWindowText(), "添加生词");
    QTest::keyClicks(WordBox(), "appl");
    // "appl" matches no entry, so the explanation and phonetic stay empty until the fifth letter
    // completes "apple".
    EXPECT_EQ(Explanation(), "");
    EXPECT_EQ(m_pDlg->m_strPhonetic, "");
    QTest::keyClicks(WordBox(), "e");
    // The dictionary's '#' between senses is shown as "; ".
    EXPECT_EQ(Explanation(), "n. 苹果|the ~apple^ fruit; n. 苹果树");
    EXPECT_EQ(m_pDlg->m_strPhonetic, "'0pl");
    // The page updates after the lookup, hence the wait. It shows the phonetic converted to
    // Unicode and then to GBK.
    ASSERT_TRUE(WaitUntil([&] { return Phonetic() == Utf16ToGbk(PhoneticToUnicode("'0pl")); }));

    WordBox()->setText("APPLE");
    // An upper-case word still finds the entry.
    EXPECT_EQ(m_pDlg->m_strPhonetic, "'0pl");
    WordBox()->setText("<script>");
    EXPECT_EQ(Explanation(), "");
    ASSERT_TRUE(WaitUntil([&] { return Phonetic().empty(); }));

    WordBox()->setText("apple");
    m_pDlg->SetDlgItemText(1034, "我的解释");
    PressOK();
    EXPECT_EQ(m_pDlg->m_strWord, "apple");
    EXPECT_EQ(m_pDlg->m_strExplain, "我的解释");
}

TEST_F(AddNewWord, ModifyModeKeepsTheWord)
{
    struct Row {
        const char* pWord;
        const char* pPhonetic;  // what the dictionary knows of the word
    } rows[] = {
        {"apple", "'0pl"},
        {"look after", ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pWord);
        Open(row.pWord, "照顾");
        EXPECT_EQ(m_pDlg->GetWindowText(), "修改生词");
        EXPECT_TRUE(WordBox()->isReadOnly());
        EXPECT_EQ(GetWidgetText(WordBox()), row.pWord);
        EXPECT_EQ(Explanation(), "照顾");
        // "look after" has no phonetic in the test dictionary, yet its word and explanation are
        // still kept.
        EXPECT_EQ(m_pDlg->m_strPhonetic, row.pPhonetic);
        PressOK();
        EXPECT_EQ(m_pDlg->m_strWord, row.pWord);
        EXPECT_EQ(m_pDlg->m_strExplain, "照顾");
    }
}
