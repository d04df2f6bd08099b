#pragma once

// What the three pages of the book chooser share: the keys (F1 opens the help, Enter
// and Escape do nothing), the page colour with its light and dark edges, the HTML
// view with its word table, the part size row and the store calls behind the
// "已会" and "重学" links.

#include "platform/dialog.h"
#include "uikit/html/htmlctrl.h"
#include "words/bookchooser/choosercontext.h"
#include "words/bookchooser/wordlisthtml.h"

#include <string>

class CNumEdit;

class CChooserPage : public Dialog {
    Q_OBJECT

public:
    CChooserPage(const DlgTemplate& tmpl, const BookChooserContext& context, QWidget* pParent);
    ~CChooserPage() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    CHtmlCtrl& Html() { return m_html; }
    CNumEdit* PartSizeEdit() const { return m_pPartEdit; }

    // The current choice (meaning as in the chooser).
    std::string m_strType;
    std::string m_strBook;
    std::string m_strLesson;
    int m_nPart = 0;
    int m_nPartSize = 10;
    // The words of the part shown, numbered from 1: what OK on this page hands back.
    WordInfoMap m_words;

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    // Puts the edit in place of the template's and creates the HTML view.
    void CreatePageControls(const char* pszPage, const std::string& strLoadCmd);
    // The edit shows the size; the radio button of 10, 20, 30 or 50 is checked for it.
    void ShowPartSize();
    // 10, 20, 30 or 50 for the checked radio button, 0 when none is checked.
    int CheckedRadioSize() const;
    // Checks only the radio button of the edit's number.
    void CheckRadioOfEdit();
    // The edit's number, raised to 5, written back.
    int TakeEditPartSize();
    void EnablePartSizeControls(BOOL bEnable);
    // Moves control nID to the rectangle given by its edges in client pixels.
    void PlaceControl(int nID, int nLeft, int nTop, int nRight, int nBottom);
    // The page view above, from nLeft to the right edge, and the part-size row along
    // the bottom edge below it.
    void PlacePageAndPartRow(int nLeft);

    // [Word] "LearnAll" (default 1).
    int LearnAll() const;
    bool IsKnown(const std::string& strWord) const;
    KnownWordTest KnownTest() const;
    // Marks word nIndex of the page's words and flips its link; false for a number
    // that names no listed word.
    bool MarkListedWord(int nIndex, int bKnown);
    // "Click_Speech:" + word: the word is spoken.
    bool HandleSpeech(const std::string& strCmd);
    // "ReLearn:" / "IKnew:" + number: 0 or 1 and the number; -1 for other commands.
    static int ParseMarkCommand(const std::string& strCmd, int& nIndex);
    // Sets the table as the inner HTML of "WordList".
    void ShowWordTable(const std::u16string& table);

    BookChooserContext m_context;
    CHtmlCtrl m_html;
    CNumEdit* m_pPartEdit = nullptr;  // child window: Qt deletes it with the page
};
