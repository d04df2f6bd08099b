#pragma once

// What the two child pages of the spoken-dialogue page share: an HTML view that fills
// the page, the main window above the spoken page (whose help button F1 presses),
// Enter and Esc, which a child page keeps from closing anything, the page's "Init"
// command, and the lesson the page shows.

#include "common/lessons/spokenlesson.h"
#include "modules/common/modulecontext.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/navigation/propertypageex2.h"

class CSpokenMainPage;

class CSpokenChildPage : public CPropertyPageEx2 {
    Q_OBJECT

public:
    // The view leaves `nRightMargin` pixels of the page free on its right.
    CSpokenChildPage(const DlgTemplate& tmpl, const ModulePageContext& context, int nRightMargin, QWidget* pParent);

    CHtmlCtrl& Html() { return m_html; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    bool IsPageLoaded() const { return m_bPageLoaded; }
    const std::string& GetDir() const { return m_strDir; }
    const std::string& GetType() const { return m_strType; }
    const std::string& GetBook() const { return m_strBook; }
    const std::string& GetLesson() const { return m_strLesson; }

protected:
    // Makes the view over the page's placeholder and loads the program page `pszPage`,
    // which reports "Init" once loaded.
    void CreateHtml(const char* pszPage);
    Window* MainWindow() const;
    void OnOK() override {}
    void OnCancel() override {}

    // A command of the page once it has loaded; none reaches the page before.
    virtual void OnPageCommand(const std::string& /*strCommand*/, LPARAM /*lParam*/) {}
    // The page has loaded and shows its texts in the skin's colours: the child page
    // sets itself up and marks itself ready on the spoken page, which is then asked
    // for its saved selection.
    virtual void OnPageLoaded() {}
    // Folder, type, book and lesson from a "Dialog:" or "Sentence:" command; the
    // lesson file is pointed at the book.
    void ReadSelection(const std::string& strCommand);

    ModulePageContext m_context;
    CHtmlCtrl m_html;
    CSpokenMainPage* m_pParent = nullptr;
    CSpokenLesson m_lessonFile;
    std::string m_strDir;
    std::string m_strType;
    std::string m_strBook;
    std::string m_strLesson;
    bool m_bPageLoaded = false;

private:
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    void OnInit();

    int m_nRightMargin;
};
