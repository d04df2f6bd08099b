/*
 * Exercises the dictionary dialog against the test dictionary, word store and speaker that
 * VocabularyFixture provides. Each test creates the dialog, drives it through SearchWord, its edit
 * box, links clicked inside its HTML page or commands sent as WM_HTML_COMMAND, and then reads the
 * page's elements or the fixture's recorded calls. Page updates can arrive after a call returns,
 * so checks that depend on them wait with WaitUntil before comparing.
 */
#include "vocabulary/dictionary/dictionarydlg.h"

#include "vocabulary/lookup/entryhtml.h"

#include "common/text/texthelpers.h"
#include "platform/gbk.h"
#include "vocabulary/vocabwindows_support.h"

#include <QLineEdit>
#include <QTest>

namespace {

// Adds helpers for opening the dialog and driving its page; the dialog is owned by m_pDlg and
// lives until the fixture is destroyed.
class DictionaryDlg : public VocabularyFixture {
protected:
    // Must run before the helpers below, since they all go through m_pDlg.
    void Open()
    {
        m_pDlg = std::make_unique<CDictionaryDlg>();
        ASSERT_TRUE(m_pDlg->Create());
        m_pDlg->show();
        // The page's "Init" shows the first word at or after "a".
        ASSERT_TRUE(WaitUntil([&] { return m_pDlg->GetCurrentRecord() != nullptr; }));
        // The Word element is checked only as a prefix because it can carry more text after the
        // headword, such as the bracketed pronunciation; "phrase book" in the first test has none
        // and matches exactly.
        EXPECT_EQ(m_pDlg->GetCurrentRecord()->strWord, "a");
        EXPECT_EQ(ElementText(Html(), "Word").rfind("a", 0), 0u);
    }

    CHtmlCtrl& Html() { return m_pDlg->Html(); }

    void Command(const std::string& strCmd)
    {
        // The handler receives the address of strCmd, so the string is only valid for as long as
        // this call is running.
        m_pDlg->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCmd), 0);
    }

    // Clicks the page's own link and waits until its command has been handled.
    void ClickLink(const std::string& strSelector)
    {
        // The selector is placed inside a single-quoted script string, so it must not itself
        // contain a single quote.
        ClickInPage(Html(), "document.querySelector('" + strSelector + "')");
    }

    std::unique_ptr<CDictionaryDlg> m_pDlg;
};

}  // namespace

TEST_F(DictionaryDlg, SearchShowsTheWholeEntryEscaped)
{
    Open();
    m_pDlg->SearchWord("apple");
    ASSERT_TRUE(WaitUntil([&] { return ElementText(Html(), "Word").rfind("apple", 0) == 0; }));
    EXPECT_EQ(m_pDlg->GetSearchWord(), "apple");
    // The phonetic spelling "'0pl" is converted to Unicode and then to GBK, the same encoding
    // ElementText returns.
    EXPECT_EQ(ElementText(Html(), "Pronunciation"), Utf16ToGbk(PhoneticToUnicode("'0pl")));
    EXPECT_NE(ElementHtml(Html(), "WordType").find("WordLevel2.gif"), std::string::npos);
    EXPECT_NE(ElementHtml(Html(), "NewGlyphora").find("app:AddNewWord"), std::string::npos);
    // Senses one per line; the dictionary's marks are not markup of the page.
    EXPECT_EQ(ElementHtml(Html(), "Explain"), "n. 苹果|the ~apple^ fruit<br>n. 苹果树");
    const std::string example = ElementHtml(Html(), "Example");
    EXPECT_NE(example.find("&lt;script&gt;x&lt;/script&gt;"), std::string::npos) << example;
    EXPECT_NE(example.find("吃&lt;i&gt;苹果&lt;/i&gt;"), std::string::npos) << example;
    EXPECT_EQ(PageValue(Html(), "document.querySelectorAll('#Example script, #Example i').length"), "0");

    // Typing moves the entry with every keystroke, Enter searches again.
    auto* pEdit = m_pDlg->FindChildControl<QLineEdit>(1103);
    ASSERT_NE(pEdit, nullptr);
    pEdit->clear();
    QTest::keyClicks(pEdit, "cat");
    EXPECT_EQ(ElementText(Html(), "Word").rfind("cat", 0), 0u);
    QTest::keyClicks(pEdit, "e");
    EXPECT_EQ(ElementText(Html(), "Word").rfind("category", 0), 0u);
    QTest::keyClick(pEdit, Qt::Key_Return);
    // Return searches again and leaves the dialog open.
    EXPECT_TRUE(m_pDlg->isVisible());

    // A word without phonetic has no brackets.
    m_pDlg->SearchWord("phrase book");
    EXPECT_EQ(ElementText(Html(), "Word"), "phrase book");
}

// Headword, both explanations, forms and examples holding "<", ">", "&" and quotes
// show them as text: none of them becomes an element of the page.
TEST_F(DictionaryDlg, MarkupCharactersOfAnEntryShowAsText)
{
    // Replaces the fixture's dictionary with one that holds only the markup entry.
    const WordInfo entry = MarkupTestEntry();
    ASSERT_TRUE(m_dict.Load(WriteTestDictionary(m_folder.Gbk("Markup.dic"), {entry})));
    m_dict.SetEntryCount(1);
    Open();
    // Counts s and q elements, which would exist only if the entry's text had been parsed as
    // markup; the count must stay "0".
    const std::string strNoInjected = "document.querySelectorAll('s, q').length";

    m_pDlg->SearchWord(entry.strWord);
    ASSERT_TRUE(WaitUntil([&] { return ElementText(Html(), "Word").rfind(entry.strWord, 0) == 0; }))
        << ElementText(Html(), "Word");
    EXPECT_EQ(PageValue(Html(), strNoInjected), "0") << ElementHtml(Html(), "Word") << ElementHtml(Html(), "Explain");
    EXPECT_EQ(ElementText(Html(), "Explain"),
              "n. <s>节奏</s> & \"布鲁斯\"|rhythm <q>and</q> & \"blues\"\nn. 另一<s>义</s>");
    const std::string example = ElementText(Html(), "Example");
    for (const char* pText : {"<s>r&bs</s> \"x\"", "music <q>style</q> & \"soul\"", "play <q>r&b</q>", "放<s>节奏</s>蓝调"})
        EXPECT_NE(example.find(pText), std::string::npos) << pText << " in " << example;

    // A Chinese-keyed entry lists its senses, each as text.
    const std::string strChinese = "<s>甲</s> & \"乙\"; 丙<q>丁</q>";
    // Writes ChineseExplainHtml's output straight into Explain, without a search, so this part
    // checks that function alone; its ';' separated senses become two td cells.
    Html().SetElementHtml("Explain", ChineseExplainHtml(strChinese));
    EXPECT_EQ(PageValue(Html(), strNoInjected), "0") << ElementHtml(Html(), "Explain");
    EXPECT_EQ(PageValue(Html(), "document.querySelectorAll('#Explain td').length"), "2");
    const std::string explain = ElementText(Html(), "Explain");
    EXPECT_NE(explain.find("<s>甲</s> & \"乙\""), std::string::npos) << explain;
    EXPECT_NE(explain.find("丙<q>丁</q>"), std::string::npos) << explain;
}

TEST_F(DictionaryDlg, AddAndRemoveFlipTheButtonAndTheBook)
{
    Open();
    m_pDlg->SearchWord("apple");
    ASSERT_TRUE(WaitUntil([&] { return ElementText(Html(), "Word").rfind("apple", 0) == 0; }));

    // The same link both adds and removes, and its command changes from AddNewWord to
    // RemoveNewWord depending on whether the word is already in the book.
    ClickLink("#NewGlyphora a");
    ASSERT_TRUE(WaitUntil([&] { return m_store.Contains("apple") != FALSE; }));
    EXPECT_NE(ElementHtml(Html(), "NewGlyphora").find("app:RemoveNewWord"), std::string::npos);
    // Adding a word records nothing as known; only removing it does.
    EXPECT_TRUE(m_known.empty());

    ClickLink("#NewGlyphora a");
    ASSERT_TRUE(WaitUntil([&] { return m_store.Contains("apple") == FALSE; }));
    EXPECT_NE(ElementHtml(Html(), "NewGlyphora").find("app:AddNewWord"), std::string::npos);
    // A word taken out of the book counts as known.
    EXPECT_EQ(m_known, std::vector<std::string>{"apple=n. 苹果|the ~apple^ fruit#n. 苹果树"});

    // A word already in the book shows the remove button when it is shown again.
    m_store.AddWord("cat", "k0t", "n. 猫", "");
    // The word is put into the store directly, so the remove button has to come from the store's
    // state when the entry is shown, not from a click.
    m_pDlg->SearchWord("cat");
    EXPECT_NE(ElementHtml(Html(), "NewGlyphora").find("app:RemoveNewWord"), std::string::npos);
}

TEST_F(DictionaryDlg, SpeechCommandsSpeakTheirItem)
{
    Open();
    m_pSpeaker->calls.clear();
    m_pDlg->SearchWord("apple");
    struct Row {
        const char* pCommand;
        const char* pSpoken;  // "" when nothing is spoken
    } rows[] = {
        {"SpeechWord", "Speak:apple"},
        {"speechword", "Speak:apple"},
        {"SpeechSample0", "Speak2:an apple a day"},
        {"SpeechSample1", "Speak2:eat the <b>apple</b> & \"pie\""},
        {"SpeechSample9", "Speak2:"},        // beyond the list: nothing to say
        {"SpeechSamplex", "Speak2:an apple a day"},  // not a number: item 0
        {"SpeechTongYiCi1", "Speak:<script>x</script>"},
        {"SpeechSameLanExplain0", "Speak2:fruit with red or green skin"},
        {"SpeechExplain a/b|c", "Speak2: abc"},
        {"Unknown", ""},
    };
    // Clearing before each command makes sure every row sees only its own speaker calls; a
    // non-empty pSpoken expects exactly that one call.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pCommand);
        m_pSpeaker->calls.clear();
        Command(row.pCommand);
        if (*row.pSpoken)
            EXPECT_EQ(m_pSpeaker->calls, std::vector<std::string>{row.pSpoken});
        else
            EXPECT_TRUE(m_pSpeaker->calls.empty());
    }
    // The search selected the English voice 0 first.
    m_pSpeaker->calls.clear();
    m_pDlg->SearchWord("go");
    // Only the first call made by the search is checked.
    EXPECT_EQ(m_pSpeaker->calls.front(), "SetEnglishVoice:0");
}

TEST_F(DictionaryDlg, ClosingOnlyHides)
{
    Open();
    // Escape hides the dialog without destroying it, so it can be shown again and searched at
    // once.
    QTest::keyClick(m_pDlg.get(), Qt::Key_Escape);
    EXPECT_FALSE(m_pDlg->isVisible());
    m_pDlg->show();
    m_pDlg->SearchWord("go");
    EXPECT_EQ(ElementText(Html(), "Word").rfind("go", 0), 0u);
}

TEST_F(DictionaryDlg, AWordAskedForWhileThePageLoadsIsKept)
{
    m_pDlg = std::make_unique<CDictionaryDlg>();
    ASSERT_TRUE(m_pDlg->Create());
    // The dialog is created but never shown, and the search starts before the page's Init has run.
    // The word must still be the one shown once loading ends, rather than the initial "a".
    m_pDlg->SearchWord("go");
    ASSERT_TRUE(WaitUntil([&] { return ElementText(Html(), "Word").rfind("go", 0) == 0; }));
    EXPECT_EQ(m_pDlg->GetCurrentRecord()->strWord, "go");
}
