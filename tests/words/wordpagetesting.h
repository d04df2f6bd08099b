/*
 * Gives the word page tests one harness. The fixture wires the known-word, error and record stores
 * to one temporary folder and one settable clock, and hands them to the page through a
 * WordModuleContext. It then creates a SpyWordMainPage as a child of a RecordingMainWindow.
 * Messages the page sends up to its parent are logged by the window, and the sub-pages it builds
 * log the page messages they receive. Loading and saving the current words goes through
 * m_savedWords. Start must run before Command is called without a target.
 */
#pragma once

// What the word page tests share: a temporary application folder with the three
// learning-record stores on a clock the test sets, a stand-in main window that records
// the messages the word page sends it, and a word main page whose sub-pages record the
// messages they get.

#include "common/system/filehelpers.h"
#include "platform/window.h"
#include "support/wait.h"
#include "uikit/skin/controlbase.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/navigation/propertypageex2.h"
#include "words/knewwordstore.h"
#include "words/mainpage/wordmainpage.h"
#include "words/mainpage/wordsubpages.h"
#include "words/review/wordreviewpage.h"
#include "words/storetesting.h"
#include "words/worderrorstore.h"
#include "words/wordrecordstore.h"

#include <QCoreApplication>

#include <memory>
#include <string>
#include <utility>
#include <vector>

// One logged message: its id and both parameters exactly as they arrived.
struct SentMessage {
    UINT msg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};

// The main window as the word page sees it.
class RecordingMainWindow : public Window {
public:
    // Registers one handler per message id. Each handler appends to m_messages in arrival order
    // and returns 0.
    RecordingMainWindow()
    {
        for (UINT msg : {WM_HIDE_WORD_POPUP, WM_WORD_BADGE, WM_SKIN_BUTTON})
            OnMessage(msg, [this, msg](WPARAM w, LPARAM l) -> LRESULT {
                m_messages.push_back({msg, w, l});
                return 0;
            });
        OnMessage(WM_SHOW_WORD_POPUP, [this](WPARAM w, LPARAM l) -> LRESULT {
            m_messages.push_back({WM_SHOW_WORD_POPUP, w, l});
            // wParam is read as the address of a std::string owned by the sender. The text is
            // copied at once, so tests can read m_popupTexts after the sender's string is gone.
            m_popupTexts.push_back(*reinterpret_cast<const std::string*>(w));
            return 0;
        });
        resize(1000, 620);
    }

    // Counts the logged messages with this id; the result is 0 when none arrived.
    int Count(UINT msg) const
    {
        int n = 0;
        for (const SentMessage& sent : m_messages)
            n += sent.msg == msg ? 1 : 0;
        return n;
    }
    // Walks from the end so the most recent message with this id is returned. It returns nullptr
    // when none was logged, so callers must check before dereferencing.
    const SentMessage* Last(UINT msg) const
    {
        for (auto it = m_messages.rbegin(); it != m_messages.rend(); ++it)
            if (it->msg == msg)
                return &*it;
        return nullptr;
    }

    std::vector<SentMessage> m_messages;
    std::vector<std::string> m_popupTexts;
};

// A sub-page that records the page messages it gets.
class SpySubPage : public CPropertyPageEx2 {
public:
    // nIndex selects the template from kWordSubPages without a range check, so it must be a valid
    // index into that table.
    SpySubPage(int nIndex, QWidget* pParent)
        : CPropertyPageEx2(kWordSubPages[static_cast<std::size_t>(nIndex)].nTemplateId, pParent)
    {
        for (UINT msg : {WM_PAGE_ACTIVATE, WM_PAGE_DEACTIVATE, WM_SKIN_CHANGED})
            OnMessage(msg, [this, msg](WPARAM w, LPARAM l) -> LRESULT {
                m_messages.push_back({msg, w, l});
                return 0;
            });
    }
    int Count(UINT msg) const
    {
        int n = 0;
        for (const SentMessage& sent : m_messages)
            n += sent.msg == msg ? 1 : 0;
        return n;
    }
    std::vector<SentMessage> m_messages;
};

// The word main page with recording sub-pages; the review page stays real when asked.
class SpyWordMainPage : public CWordMainPage {
public:
    SpyWordMainPage(QWidget* pParent, WordModuleContext context, bool bRealReview)
        : CWordMainPage(pParent, std::move(context)), m_bRealReview(bRealReview)
    {
    }
    // dynamic_cast yields nullptr when the sub-page is not a SpySubPage, for example the real
    // review page at index 1.
    SpySubPage* Spy(int nIndex) const { return dynamic_cast<SpySubPage*>(GetSubPage(nIndex)); }
    // Index 1 is the review slot. The result is non-null only when the page was built with
    // bRealReview.
    CWordReviewPage* Review() const { return dynamic_cast<CWordReviewPage*>(GetSubPage(1)); }

protected:
    // Replaces the page's sub-page factory. Only index 1 with bRealReview gets the page's own
    // construction. Every other index, including 1 without the flag, gets a recording SpySubPage
    // parented to this page.
    CPropertyPageEx2* ConstructSubPage(int nIndex) override
    {
        if (nIndex == 1 && m_bRealReview)
            return CWordMainPage::ConstructSubPage(nIndex);
        return new SpySubPage(nIndex, this);
    }

private:
    bool m_bRealReview;
};

// Fills only the word, explanation and phonetic; every other WordInfo field keeps its default.
inline WordInfo MakeWord(const std::string& strWord, const std::string& strExplain = "n. 解释",
                         const std::string& strPhonetic = "")
{
    WordInfo info;
    info.strWord = strWord;
    info.strExplain = strExplain;
    info.strPhonetic = strPhonetic;
    return info;
}

inline WordInfoMap MakeWords(std::initializer_list<const char*> words)
{
    WordInfoMap map;
    // Each key is the map size before insertion plus one, so keys follow list order. For example,
    // {"a", "b"} gives 1:a and 2:b, and a repeated name still gets its own key.
    for (const char* pWord : words)
        map.emplace(static_cast<int>(map.size()) + 1, MakeWord(pWord));
    return map;
}

class WordPageFixture {
public:
    WordPageFixture()
    {
        // The clock is fixed before any store is wired. The known-word store is also linked to the
        // record store, and the error store gets a folder but no clock.
        m_clock.Set(2024, 3, 10, 12, 0, 0);
        m_knew.SetRootFolder(m_app.App());
        m_knew.SetClock(m_clock.Clock());
        m_knew.SetWordRecordStore(&m_records);
        m_records.SetRootFolder(m_app.App());
        m_records.SetClock(m_clock.Clock());
        m_errors.SetRootFolder(m_app.App());
        // Word books are found under the application folder.
        SetAppFolder(m_app.App());
    }

    // The page receives raw pointers to the fixture's stores, so the fixture must outlive the
    // page. The load callback copies m_savedWords and returns their count; the save callback
    // replaces them and counts the call in m_nSaves.
    WordModuleContext Context()
    {
        WordModuleContext context;
        context.strAppFolder = m_app.App();
        context.strIniPath = m_app.App() + "Korvane.ini";
        context.pKnewWordStore = &m_knew;
        context.pWordErrorStore = &m_errors;
        context.pWordRecordStore = &m_records;
        context.loadCurLearnWords = [this](WordInfoMap& words) {
            words = m_savedWords;
            return static_cast<int>(words.size());
        };
        context.saveCurLearnWords = [this](const WordInfoMap& words) {
            m_savedWords = words;
            ++m_nSaves;
        };
        context.clock = m_clock.Clock();
        return context;
    }

    // Creates the page over the stand-in main window; m_savedWords are its current words.
    SpyWordMainPage& Start(bool bRealReview = false)
    {
        m_main.show();
        // Assigning here destroys any page made by an earlier Start.
        m_pPage = std::make_unique<SpyWordMainPage>(&m_main, Context(), bRealReview);
        m_pPage->Create(&m_main);
        m_pPage->setGeometry(0, 0, 980, 600);
        m_pPage->show();
        return *m_pPage;
    }

    // A command as the bar or a sub-page sends it.
    LRESULT Command(const std::string& strCommand, Window* pTarget = nullptr)
    {
        // The local copy's address travels as wParam. It stays valid only because SendMessage
        // returns after the page has handled the command.
        std::string text = strCommand;
        // With no target the command goes to the page, which requires Start to have run.
        return (pTarget ? pTarget : m_pPage.get())->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&text), 0);
    }

    StoreTestFolder m_app;
    StoreTestClock m_clock;
    CKnewWordStore m_knew;
    CWordErrorStore m_errors;
    CWordRecordStore m_records;
    RecordingMainWindow m_main;
    // Serves as the saved current-word list: the page loads from it and saves into it through the
    // context callbacks.
    WordInfoMap m_savedWords;
    int m_nSaves = 0;
    // Declared last so it is destroyed first, while the main window it is parented to and the
    // stores it points at still exist.
    std::unique_ptr<SpyWordMainPage> m_pPage;
};
