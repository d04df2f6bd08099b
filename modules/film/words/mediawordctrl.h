#pragma once

// CMediaWordCtrl: the film page's "字幕单词" pane. It lists the dictionary words and
// phrases of the subtitle line being played, each with its pronunciation, a speaker
// link, its word level and its explanation, new-word book words in red; known words
// are left out. The list is made on a worker thread whenever the line changes while
// the pane is shown; a click on a word asks the page for the word menu, whose commands
// add the word to the new-word book, take it out, or declare it known.
//
// The film page drives it: UpdateFilmWords from its tick, ClearFilmWords when playing
// stops, ShowWordMenu on WM_WORD_MENU and OnWordCommand for the menu's commands.

#include "common/lessons/wordinfo.h"
#include "uikit/html/htmlctrl.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

class CDictionaryIndex;
class CKnewWordStore;
class CNewWordStore;
class CVoxtrelCtrl;

// Worker -> pane: the extraction has finished and its result waits to be taken.
inline constexpr UINT WM_WORDLIST_READY = WM_USER + 5083;
// Pane -> its notification window (the film page): a word was clicked.
inline constexpr UINT WM_WORD_MENU = WM_USER + 5084;

// The word menu's commands.
inline constexpr UINT ID_FILM_WORD_ADD = 32814;     // "加入生词本(&N)"
inline constexpr UINT ID_FILM_WORD_KNOWN = 32815;   // "此单词已掌握(&K)"
inline constexpr UINT ID_FILM_WORD_REMOVE = 32818;  // "移出生词本(&R)"
// Menu 261 for a word outside the new-word book, 262 for a book word.
inline constexpr int IDR_FILM_WORD_MENU = 261;
inline constexpr int IDR_FILM_NEW_WORD_MENU = 262;

// TRUE while a film word extraction runs; the main window shows no word pop-up then.
extern BOOL FilmWordsBusy;

class CMediaWordCtrl : public CHtmlCtrl {
    Q_OBJECT
public:
    explicit CMediaWordCtrl(QWidget* pParent = nullptr);
    // Waits for a running extraction, which stops at its next look-up.
    ~CMediaWordCtrl() override;

    // The main dictionary (the worker looks up in a copy of its own), the two word
    // lists and the program's speech control; any may be null.
    void SetStores(const CDictionaryIndex* pMainDict, CNewWordStore* pNewWords, CKnewWordStore* pKnown,
                   CVoxtrelCtrl* pSpeech);

    // The English text of the current line, at every tick of the page.
    void UpdateFilmWords(std::string strText);
    void ClearFilmWords();
    void RenderFilmWords();
    void OnAppCmd(std::string strCmd) override;

    // The word menu for the clicked word at the cursor, when the cursor lies inside
    // pPage; its commands run OnWordCommand.
    void ShowWordMenu(Window* pPage);
    // 261 or 262: the menu the clicked word gets.
    int WordMenuFor() const;
    void OnWordCommand(UINT nID);

    const WordInfoMap& GetWords() const { return m_words; }
    int GetClickedIndex() const { return m_nClickedIndex; }
    const std::string& GetLastText() const { return m_strLastText; }
    bool IsExtracting() const { return m_worker.joinable(); }

private:
    LRESULT OnWordListReady(WPARAM wParam, LPARAM lParam);
    void StopWorker();
    WordInfo ClickedEntry() const;

    WordInfoMap m_words;
    int m_nClickedIndex = 0;
    std::string m_strLastText;
    bool m_bBodyFilled = false;

    // The worker reads only the request text and its own dictionary and writes only
    // the result; the pane takes the result after joining it, on this thread.
    std::thread m_worker;
    std::string m_strRequestText;
    WordInfoMap m_result;
    std::unique_ptr<CDictionaryIndex> m_pWorkerDict;
    std::atomic<bool> m_bAbort{false};

    CNewWordStore* m_pNewWords = nullptr;
    CKnewWordStore* m_pKnown = nullptr;
    CVoxtrelCtrl* m_pSpeech = nullptr;
};
