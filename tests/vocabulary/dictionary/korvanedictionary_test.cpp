// The dictionary window, the word pop-up and the new-word book as the learner meets
// them: in Korvane's main window with the bundled dictionaries.

#include "support/korvanewindow.h"

#include "resources/korvane/korvanedialogs.h"
#include "resources/vocabulary/vocabularydialogs.h"
#include "vocabulary/dictionary/dictionarydlg.h"
#include "vocabulary/popup/huacidlg.h"
#include "vocabulary/newwordbook/newworddlg.h"
#include "vocabulary/vocabwindows_support.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWebEngineView>

#include <gtest/gtest.h>

namespace {

class DictionaryDlgInKorvane : public KorvaneWindowTest {
protected:
    void SetUp() override
    {
        KorvaneWindowTest::SetUp();
        PrepareApp();
        ShowMainWindow();
        m_pWnd->repaint();
    }
};

// The window as the installed program has it: with the word-list control registered.
class DictionaryDlgWithWordList : public KorvaneWindowTest {
protected:
    void SetUp() override
    {
        KorvaneWindowTest::SetUp();
        LinkBuiltFolders({"OCX"});
        PrepareApp(true);
        ShowMainWindow(QSize(900, 650));
    }

    // The dictionary window as the learner first opens it from the main window.
    CDictionaryDlg& OpenDictionary()
    {
        ClickToolbarButton(CKorvDialog::ID_DICTIONARY);
        CDictionaryDlg* pDict = m_pWnd->GetDictionaryDlg();
        EXPECT_NE(pDict, nullptr);
        EXPECT_TRUE(pDict->isVisible());
        EXPECT_TRUE(QTest::qWaitForWindowExposed(pDict));
        return *pDict;
    }
};

// The lowest pixel row of the image that holds text (dark pixels); -1 when none.
int LowestTextRow(const QImage& image)
{
    for (int y = image.height() - 1; y >= 0; --y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 96)
                return y;
    return -1;
}

}  // namespace

TEST_F(DictionaryDlgWithWordList, FirstOpeningIsCentredOnTheMainWindow)
{
    // The main window placed away from the screen's centre, as a learner may have left it.
    m_pWnd->move(40, 30);
    QCoreApplication::processEvents();
    CDictionaryDlg& dict = OpenDictionary();
    const QPoint mainCentre = m_pWnd->frameGeometry().center();
    const QPoint dictCentre = dict.frameGeometry().center();
    EXPECT_LE(std::abs(mainCentre.x() - dictCentre.x()), 2) << dictCentre.x() << " " << mainCentre.x();
    EXPECT_LE(std::abs(mainCentre.y() - dictCentre.y()), 2) << dictCentre.y() << " " << mainCentre.y();

    // Moved by the learner and closed, it opens where it was left.
    dict.move(dict.pos() + QPoint(37, 21));
    const QPoint left = dict.pos();
    QTest::keyClick(&dict, Qt::Key_Escape);
    ASSERT_FALSE(dict.isVisible());
    OpenDictionary();
    EXPECT_EQ(dict.pos(), left);
}

TEST_F(DictionaryDlgWithWordList, FirstOpeningFillsTheWholeWordList)
{
    CDictionaryDlg& dict = OpenDictionary();
    QWidget* pList = FindDlgItem(&dict, IDC_DICT_WORD_LIST);
    ASSERT_NE(pList, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return dict.GetCurrentRecord() != nullptr; }));
    QCoreApplication::processEvents();
    const QImage image = pList->grab().toImage();
    SaveScreen(dict, "dictionary-first-open.png");
    // Words run down to the list's foot, not only a few rows at its top.
    const int nLowest = LowestTextRow(image.copy(2, 2, image.width() - 24, image.height() - 4));
    EXPECT_GT(nLowest, image.height() * 85 / 100) << nLowest << " of " << image.height();
}

TEST_F(DictionaryDlgInKorvane, SearchBoxOpensTheEntryAndASelectionShowsThePopup)
{
    auto* pEdit = m_pWnd->FindChildControl<QLineEdit>(IDC_SEARCH_EDIT);
    ASSERT_NE(pEdit, nullptr);
    pEdit->setFocus();
    QTest::keyClicks(pEdit, "apple");
    ClickToolbarButton(CKorvDialog::ID_DICTIONARY);

    CDictionaryDlg* pDict = m_pWnd->GetDictionaryDlg();
    ASSERT_NE(pDict, nullptr);
    EXPECT_TRUE(pDict->isVisible());
    EXPECT_TRUE(pEdit->text().isEmpty());
    EXPECT_EQ(pDict->GetSearchWord(), "apple");
    CHtmlCtrl& html = pDict->Html();
    ASSERT_TRUE(WaitUntil([&] { return ElementText(html, "Word").rfind("apple", 0) == 0; }));
    EXPECT_FALSE(ElementText(html, "Explain").empty());
    EXPECT_FALSE(ElementText(html, "Pronunciation").empty());
    SaveScreen(*pDict, "dictionary.png");

    // A word selected in a page: the main window places the pop-up beside the pointer.
    PageValue(html, "(function () { var e = document.getElementById('Example');"
                    " e.insertAdjacentHTML('afterbegin', '<p id=\"sel\">beautiful</p>');"
                    " var r = document.createRange(); r.selectNodeContents(document.getElementById('sel'));"
                    " var s = window.getSelection(); s.removeAllRanges(); s.addRange(r); return 1; })()");
    QWidget* pBrowser = html.GetBrowserView()->focusProxy();
    ASSERT_NE(pBrowser, nullptr);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(5, 5), QCursor::pos(), Qt::LeftButton, Qt::NoButton,
                   Qt::NoModifier);
    QApplication::sendEvent(pBrowser, &up);

    CHuaCiDlg* pPopup = m_pWnd->GetWordPopup();
    ASSERT_NE(pPopup, nullptr);
    // The page reports the button-up once it has handled it.
    EXPECT_TRUE(WaitUntil([&] { return pPopup->isVisible(); }));
    EXPECT_EQ(pPopup->Entry().strWord, "beautiful");
    ASSERT_TRUE(WaitUntil([&] { return ElementText(pPopup->Html(), "Word").rfind("beautiful", 0) == 0; }));
    EXPECT_FALSE(ElementText(pPopup->Html(), "Explain").empty());
    SaveScreen(*pPopup, "popup.png");

    // The pop-up's button puts the word into the book that the book dialog shows.
    ClickInPage(pPopup->Html(), "document.querySelector('#NewGlyphora a')");
    ASSERT_TRUE(WaitUntil([&] { return theApp().m_newWordStore.Contains("beautiful") != FALSE; }));
    CDictionaryIndex& dict = theApp().m_dictMain;
    dict.Lookup("apple");
    const WordInfo apple = dict.CurrentEntry();
    theApp().m_newWordStore.AddWord(apple.strWord, apple.strPhonetic, apple.strExplain, "");
    CNewWordDlg book(m_pWnd.get());
    ASSERT_TRUE(book.Create());
    book.show();
    ASSERT_TRUE(WaitUntil([&] { return book.Book().size() == 2 && PageValue(book.Html(), "document.getElementById('tb_Data').rows.length") == "3"; }));
    SaveScreen(book, "new-word-book.png");

    // Escape hides the dictionary and the pop-up with it.
    QTest::keyClick(pDict, Qt::Key_Escape);
    EXPECT_FALSE(pDict->isVisible());
    EXPECT_FALSE(pPopup->isVisible());
}

// A word with a weak and a strong form, or with a sound for each part of speech, shows
// both in one bracket on the headword's line; a plural opens with its singular's meaning.
TEST_F(DictionaryDlgInKorvane, TwoSoundsShowInOneBracketOnTheHeadwordsLine)
{
    ClickToolbarButton(CKorvDialog::ID_DICTIONARY);
    CDictionaryDlg* pDict = m_pWnd->GetDictionaryDlg();
    ASSERT_NE(pDict, nullptr);
    CHtmlCtrl& html = pDict->Html();
    struct Row {
        const char* word;
        const char* pronunciation;  // as the page's script writes it
        const char* screen;
    };
    const Row rows[] = {
        {"a", "\\u0259, e\\u026A", "dictionary-weak-strong.png"},
        {"separate", "\\u02C8sepr\\u0259t, \\u02C8sep\\u0259re\\u026At", "dictionary-two-sounds.png"},
        {"quiet", "\\u02C8kwa\\u026A\\u0259t", nullptr},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.word);
        pDict->SearchWord(row.word);
        ASSERT_TRUE(WaitUntil([&] { return ElementText(html, "Word").rfind(std::string(row.word) + " ", 0) == 0; }));
        EXPECT_EQ(PageValue(html, std::string("document.getElementById('Pronunciation').textContent == '") +
                                      row.pronunciation + "'"),
                  "true")
            << PageValue(html, "escape(document.getElementById('Pronunciation').textContent)");
        // The brackets and the sounds stay on the headword's one line.
        EXPECT_EQ(PageValue(html, "document.getElementById('Pronunciation').getClientRects().length"), "1");
        EXPECT_EQ(PageValue(html, "document.getElementById('RightBracket').getBoundingClientRect().top == "
                                  "document.getElementById('LeftBracket').getBoundingClientRect().top"),
                  "true");
        if (row.screen) {
            SaveScreen(*pDict, row.screen);
        }
    }
    pDict->SearchWord("friends");
    ASSERT_TRUE(WaitUntil([&] { return ElementText(html, "Word").rfind("friends", 0) == 0; }));
    EXPECT_EQ(ElementText(html, "Explain").find("n. 朋友"), 0u) << ElementText(html, "Explain");
    SaveScreen(*pDict, "dictionary-plural.png");

    // The pop-up is narrower: the two sounds still share the headword's line.
    for (const char* word : {"separate", "friends"}) {
        SCOPED_TRACE(word);
        const std::string text = word;
        m_pWnd->SendMessage(WM_SHOW_WORD_POPUP, reinterpret_cast<WPARAM>(&text), 0);
        CHuaCiDlg* pPopup = m_pWnd->GetWordPopup();
        ASSERT_NE(pPopup, nullptr);
        ASSERT_TRUE(WaitUntil([&] { return ElementText(pPopup->Html(), "Word").rfind(text + " ", 0) == 0; }));
        EXPECT_EQ(PageValue(pPopup->Html(), "document.getElementById('Pronunciation').getClientRects().length"), "1");
        EXPECT_EQ(PageValue(pPopup->Html(), "document.getElementById('RightBracket').getBoundingClientRect().top == "
                                            "document.getElementById('LeftBracket').getBoundingClientRect().top"),
                  "true");
        SaveScreen(*pPopup, (text + "-popup.png").c_str());
    }
}
