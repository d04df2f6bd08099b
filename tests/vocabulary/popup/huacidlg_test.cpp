#include "vocabulary/popup/huacidlg.h"

#include "common/text/texthelpers.h"
#include "platform/gbk.h"
#include "vocabulary/vocabwindows_support.h"

namespace {

// The page that asked for the pop-up: it hears of changes to the book.
class AskingWindow : public Window {
public:
    AskingWindow()
    {
        OnMessage(WM_REFRESH_NEW_WORD, [this](WPARAM w, LPARAM l) -> LRESULT {
            refreshes.push_back(*reinterpret_cast<const std::string*>(w) + ":" + std::to_string(l));
            return 0;
        });
    }
    std::vector<std::string> refreshes;
};

class HuaCi : public VocabularyFixture {
protected:
    void Open()
    {
        m_pDlg = std::make_unique<CHuaCiDlg>();
        ASSERT_TRUE(m_pDlg->Create());
    }

    CHtmlCtrl& Html() { return m_pDlg->Html(); }

    void Command(const std::string& strCmd)
    {
        m_pDlg->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCmd), 0);
    }

    std::unique_ptr<CHuaCiDlg> m_pDlg;
};

}  // namespace

TEST_F(HuaCi, WhatASelectionShowsAndSpeaks)
{
    Open();
    struct Row {
        std::string text;
        BOOL bShown;
        const char* pEntry;   // the word explained
        const char* pSpoken;  // "" when nothing is spoken
    } rows[] = {
        {"apple", TRUE, "apple", "apple"},
        {"Cats", TRUE, "cat", "cat"},        // a base form: the base word is explained and spoken
        {"runnin'", TRUE, "running", "running"},
        {"苹果", FALSE, "", ""},              // Chinese: nothing at all
        {"apple 苹果", FALSE, "", ""},
        {"qwzx", FALSE, "", "qwzx"},         // unknown: only spoken
        {std::string(300, 'x'), FALSE, "", ""},
        {"12345", FALSE, "", "12345"},
        {"!?", FALSE, "", "!?"},
        {"<script>alert(1)</script>", FALSE, "", "<script>alert(1)</script>"},
        {"beautiful\nday", FALSE, "", "beautiful\nday"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        m_pSpeaker->calls.clear();
        m_pSpeaker->strVoice = "chinese";
        EXPECT_EQ(m_pDlg->ShowWord(row.text), row.bShown);
        if (row.bShown) {
            EXPECT_EQ(m_pDlg->Entry().strWord, row.pEntry);
        }
        if (row.text.size() == 300) {
            // Spoken like any unknown word; only its length makes it a row of its own.
            ASSERT_EQ(m_pSpeaker->calls.size(), 3u);
            continue;
        }
        if (*row.pSpoken) {
            // The English voice speaks, and the voice chosen before comes back.
            const std::vector<std::string> expected = {"SetEnglishVoice:0", std::string("Speak:") + row.pSpoken,
                                                       "SetVoice:chinese"};
            EXPECT_EQ(m_pSpeaker->calls, expected);
        } else {
            EXPECT_TRUE(m_pSpeaker->calls.empty());
        }
    }
}

TEST_F(HuaCi, PageShowsTheEntryEscapedSenseBySense)
{
    Open();
    ASSERT_TRUE(m_pDlg->ShowWord("apple"));
    // Filled once the page has loaded, if the word came first.
    ASSERT_TRUE(WaitUntil([&] { return ElementText(Html(), "Word").rfind("apple", 0) == 0; }));
    EXPECT_EQ(ElementHtml(Html(), "Explain"),
              "<div style=\"MARGIN: 4px 0px\">n. 苹果<br>the ~apple^ fruit</div>"
              "<div style=\"MARGIN: 4px 0px\">n. 苹果树<br></div>");
    EXPECT_NE(ElementHtml(Html(), "SpeechImage").find("app:Speech"), std::string::npos);

    // The sense's first part keeps its bold marks; the second part is only text.
    ASSERT_TRUE(m_pDlg->ShowWord("tall"));
    EXPECT_EQ(ElementHtml(Html(), "Explain"),
              "<div style=\"MARGIN: 4px 0px\">adj. <b>tall</b> &lt;高&gt;的<br>high &amp; ~big^</div>");
}

// The pop-up shows an entry's markup characters as text in both parts of each sense.
// (It explains only what reads as a word; its headword takes the same markup as the
// dictionary window's, whose test holds markup characters.)
TEST_F(HuaCi, MarkupCharactersOfAnEntryShowAsText)
{
    WordInfo entry = MarkupTestEntry();
    entry.strWord = "rnb";
    ASSERT_TRUE(m_dict.Load(WriteTestDictionary(m_folder.Gbk("Markup.dic"), {entry})));
    m_dict.SetEntryCount(1);
    Open();
    ASSERT_TRUE(m_pDlg->ShowWord(entry.strWord));
    ASSERT_TRUE(WaitUntil([&] { return ElementText(Html(), "Word").rfind(entry.strWord, 0) == 0; }))
        << ElementText(Html(), "Word");
    EXPECT_EQ(PageValue(Html(), "document.querySelectorAll('s, q').length"), "0")
        << ElementHtml(Html(), "Word") << ElementHtml(Html(), "Explain");
    const std::string explain = ElementText(Html(), "Explain");
    for (const char* pText : {"n. <s>节奏</s> & \"布鲁斯\"", "rhythm <q>and</q> & \"blues\"", "n. 另一<s>义</s>"})
        EXPECT_NE(explain.find(pText), std::string::npos) << pText << " in " << explain;
}

TEST_F(HuaCi, AddAndRemoveFlipTheButtonTheBookAndTellTheAskingPage)
{
    Open();
    AskingWindow asking;
    m_pDlg->m_pSender = &asking;
    ASSERT_TRUE(m_pDlg->ShowWord("Cats"));
    ASSERT_TRUE(WaitUntil([&] { return ElementText(Html(), "Word").rfind("cat", 0) == 0; }));
    EXPECT_NE(ElementHtml(Html(), "NewGlyphora").find("app:AddNewWord"), std::string::npos);

    ClickInPage(Html(), "document.querySelector('#NewGlyphora a')");
    ASSERT_TRUE(WaitUntil([&] { return m_store.Contains("cat") != FALSE; }));
    EXPECT_NE(ElementHtml(Html(), "NewGlyphora").find("app:RemoveNewWord"), std::string::npos);
    EXPECT_EQ(asking.refreshes, std::vector<std::string>{"cat:1"});
    // The base word is in the book, and the form the learner met is listed with it.
    NewWordEntryMap book;
    m_store.LoadEntries(book);
    ASSERT_EQ(book.size(), 1u);
    EXPECT_EQ(book.begin()->first, "cat");

    ClickInPage(Html(), "document.querySelector('#NewGlyphora a')");
    ASSERT_TRUE(WaitUntil([&] { return m_store.Contains("cat") == FALSE; }));
    EXPECT_EQ(asking.refreshes, (std::vector<std::string>{"cat:1", "cat:0"}));
    EXPECT_NE(ElementHtml(Html(), "NewGlyphora").find("app:AddNewWord"), std::string::npos);

    // Without an asking window nobody is told.
    m_pDlg->m_pSender = nullptr;
    Command("AddNewWord");
    EXPECT_EQ(asking.refreshes.size(), 2u);
}

TEST_F(HuaCi, ExplainSpeechUsesTheCurrentVoice)
{
    Open();
    ASSERT_TRUE(m_pDlg->ShowWord("go"));
    m_pSpeaker->calls.clear();
    Command("SpeechExplain to go/leave");
    EXPECT_EQ(m_pSpeaker->calls, std::vector<std::string>{"Speak: to goleave"});
}
