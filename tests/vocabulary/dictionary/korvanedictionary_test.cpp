// The dictionary window, the word pop-up and the new-word book as the learner meets
// them: in Korvane's main window with the bundled dictionaries.

#include "support/korvanewindow.h"

#include "resources/korvane/korvanedialogs.h"
#include "vocabulary/dictionary/dictionarydlg.h"
#include "vocabulary/popup/huacidlg.h"
#include "vocabulary/newwordbook/newworddlg.h"
#include "vocabulary/vocabwindows_support.h"

#include <QApplication>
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

}  // namespace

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
    EXPECT_TRUE(pPopup->isVisible());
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
