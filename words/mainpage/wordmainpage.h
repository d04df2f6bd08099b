#pragma once

// CWordMainPage: the word module of the main window. A navigation bar on its left and,
// beside it, one of thirteen sub-pages at a time. It keeps what every sub-page shares
// for the current word book: type, book, lesson and part, the current learning words,
// the choice pool of the tests, the dictionary's example sentences of the words and the
// bookkeeping of the running learning step (words/steps/wordsteps.h).

#include "common/lessons/wordinfo.h"
#include "platform/dialog.h"
#include "words/mainpage/wordmodulecontext.h"
#include "words/mainpage/wordmodulehooks.h"

#include <QRect>

#include <map>
#include <memory>
#include <string>
#include <vector>

class COutlookBarCtrl;
class CPropertyPageEx2;

class CWordMainPage : public Dialog {
    Q_OBJECT

public:
    enum { IDD = 2114 };
    // The width of the navigation bar, in pixels.
    static constexpr int kBarWidth = 160;

    CWordMainPage(QWidget* pParent, WordModuleContext context);
    ~CWordMainPage() override;

    // Shows sub-page nIndex with sub-mode nSubMode (the examination kind for the
    // examination page). Sub-page 0 is shown again on every call; any other page that is
    // shown already with the same sub-mode is left alone.
    void SwitchSubPage(int nIndex, int nSubMode);
    void ChooseWordBook();
    // The tests draw wrong answers from the pool: the current words when there are more
    // than 3 of them, else the first words of the current book.
    void RefreshChoicePool();
    void BuildExampleMap();
    // The badge of the review item and of the main window's word button.
    void SetReviewBadge(int bOn);
    QRect GetSubPageRect() const;

    // The review dot of the bar and the main window from the known words' schedule.
    void RefreshReviewBadge();
    BOOL AreAllWordsKnown(const WordInfoMap& words) const;
    // TRUE once any of the words is known or has a learning record.
    BOOL HasLearningBegun(const WordInfoMap& words) const;
    // The words of both maps that are not known yet, without repeats (case ignored) and
    // without words that lack a word text or an explanation; numbered from 1.
    WordInfoMap MergeUnlearntWords(const WordInfoMap& oldWords, const WordInfoMap& newWords) const;

    const WordModuleContext& Context() const { return m_context; }
    // The dialogs of other folders; tests replace them.
    WordModuleHooks& Hooks() { return m_hooks; }
    COutlookBarCtrl* GetBar() const { return m_pBar.get(); }
    int GetSubPageCount() const { return static_cast<int>(m_subPages.size()); }
    CPropertyPageEx2* GetSubPage(int nIndex) const;
    CPropertyPageEx2* GetCurSubPage() const { return m_pCurSubPage; }
    int GetCurIndex() const { return m_nCurIndex; }
    int GetCurSubMode() const { return m_nCurSubMode; }
    // The main window: the page's parent.
    Window* GetMainWindow() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The current word book, as section "Word" of the settings keeps it.
    std::string m_strType;
    std::string m_strBook;
    std::string m_strLesson;
    int m_nPart = 0;
    int m_nDayLearnCount = 20;
    // The words of the chosen lesson part, numbered from 1.
    WordInfoMap m_CurLearnWords;
    WordInfoMap ChoicePool;
    // Word -> the main dictionary's example sentences of it.
    std::map<std::string, std::string> DictExampleMap;
    // Word -> when it was last shown in the running step ("%Y-%m-%d %H:%M:%S").
    std::map<std::string, std::string> PendingWordTimes;
    // The key of the asked word in the running step's word list.
    int m_nCurKey = 1;

protected:
    BOOL OnInitDialog() override;
    void paintEvent(QPaintEvent* pEvent) override;
    // Enter and Escape never close the page.
    void OnOK() override {}
    void OnCancel() override {}
    // Sub-page nIndex as a child of this page, not yet created (wordsubpages.cpp).
    virtual CPropertyPageEx2* ConstructSubPage(int nIndex);

private:
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelpMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageDeactivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowFirstSubPage(WPARAM wParam, LPARAM lParam);

    void LoadWordSettings();
    // The words of the default lesson that are not known yet.
    void LoadDefaultLessonWords();
    void CreateBar();
    void CreateWordSubPages();
    void SelectBarItem(int nFolder, int nItem);

    WordModuleContext m_context;
    WordModuleHooks m_hooks;
    std::vector<std::unique_ptr<CPropertyPageEx2>> m_subPages;
    CPropertyPageEx2* m_pCurSubPage = nullptr;
    int m_nCurIndex = -1;
    int m_nCurSubMode = 0;
    std::unique_ptr<COutlookBarCtrl> m_pBar;
    bool m_bWordsLoaded = false;  // only words that were loaded are saved back
};

// The word main page that a sub-page belongs to: its parent; null for any other window.
CWordMainPage* FindWordMainPage(const QWidget* pSubPage);
