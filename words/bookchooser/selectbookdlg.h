#pragma once

// CSelectBookDlg: the word book chooser, the modal dialog in which the learner decides
// what the word module learns next: a lesson (or part of one) of a word book, the
// words of a topic, or a part of the new-word book, each on its own tab. Four buttons
// update the installed books from the program's web site and create, edit and delete
// the learner's own books. OK writes the choice to section [Word] of the settings.

#include "uikit/skin/skindialog.h"
#include "words/bookchooser/choosercontext.h"

#include <string>

class CEnTabCtrl;
class CSelectLessonPage;
class CSelectNewWordPage;
class CSelectWordTypePage;

class CSelectBookDlg : public CSkinDialog {
    Q_OBJECT

public:
    enum : int { ID_UPDATE_BOOKS = 2000, ID_CREATE_BOOK = 2001, ID_MODIFY_BOOK = 2002, ID_DELETE_BOOK = 2003 };

    CSelectBookDlg(BookChooserContext context, QWidget* pParent);
    ~CSelectBookDlg() override;

    void LoadSelection();
    void ShowTab(int nTab);
    void SaveSelection();
    // Downloads the word book package and unpacks it over the "Word" folder.
    void UpdateBooks();

    CSelectLessonPage* LessonPage() const { return m_pLessonPage; }
    CSelectWordTypePage* TopicPage() const { return m_pTopicPage; }
    CSelectNewWordPage* NewWordPage() const { return m_pNewWordPage; }
    CEnTabCtrl* Tabs() const { return m_pTabs; }
    const BookChooserContext& Context() const { return m_context; }
    // The page rectangle inside the dialog's client area.
    QRect PageRect() const;

    std::string m_strType;
    std::string m_strBook;
    std::string m_strLesson;
    int m_nPart = -1;
    int m_nPartSize = 20;
    WordInfoMap m_words;
    int m_nCurTab = -1;
    // The address of the word book package; the built-in one unless a test sets another.
    std::string m_strPackageUrl;

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    void OnTabChanged(int nTab);
    void OnShowKnown();
    void OnLearnAll();
    void CreateTabPages();
    void CreateBookButtons();
    void ShowBookButtons(BOOL bShow);
    void HideWordPopup();
    void CreateBook();

    BookChooserContext m_context;
    CEnTabCtrl* m_pTabs = nullptr;  // child windows: Qt deletes them with the dialog
    CSelectLessonPage* m_pLessonPage = nullptr;
    CSelectWordTypePage* m_pTopicPage = nullptr;
    CSelectNewWordPage* m_pNewWordPage = nullptr;
};

class CWordMainPage;
struct ChosenWordBook;

// Runs the chooser over the word main page; after OK `chosen` holds the choice.
int RunBookChooser(CWordMainPage& page, ChosenWordBook& chosen);
