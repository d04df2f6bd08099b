/*
 * Runs the film word pane. For each changed line while the pane is shown, UpdateFilmWords starts
 * one worker thread. The worker extracts into m_result using its own dictionary copy, then posts
 * WM_WORDLIST_READY; OnWordListReady joins it, moves the result into m_words and renders it.
 * FilmWordsBusy is raised when a worker starts and lowered when it is joined or stopped. Clicks
 * come back through OnAppCmd, which records the entry key and asks the notification window for the
 * menu; the menu's commands edit the new-word and known stores, then render again.
 */
#include "modules/film/words/mediawordctrl.h"

#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "common/wrappers/voxtrelctrl.h"
#include "modules/film/words/filmwords.h"
#include "platform/gbk.h"
#include "platform/strutil.h"
#include "vocabulary/dictionaryindex.h"
#include "vocabulary/lookup/wordlookup.h"
#include "vocabulary/newwordstore.h"
#include "words/knewwordstore.h"

#include <QCursor>
#include <QMenu>

BOOL FilmWordsBusy = FALSE;

namespace {

bool StartsWithNoCase(const std::string& strText, std::string_view prefix)
{
    // Only the prefix's own length is compared, ignoring case, so "speech:x" matches "Speech:".
    return strText.size() >= prefix.size() && str::EqualsNoCase(std::string_view(strText).substr(0, prefix.size()), prefix);
}

}  // namespace

CMediaWordCtrl::CMediaWordCtrl(QWidget* pParent) : CHtmlCtrl(pParent)
{
    OnMessage(WM_WORDLIST_READY, &CMediaWordCtrl::OnWordListReady);
}

CMediaWordCtrl::~CMediaWordCtrl()
{
    StopWorker();
}

void CMediaWordCtrl::StopWorker()
{
    if (!m_worker.joinable())
        return;
    // The worker never waits for this thread (it only posts), so joining cannot hang.
    m_bAbort = true;
    m_worker.join();
    // The flag is reset so the next worker does not stop at its first lookup.
    m_bAbort = false;
    FilmWordsBusy = FALSE;
}

void CMediaWordCtrl::SetStores(const CDictionaryIndex* pMainDict, CNewWordStore* pNewWords, CKnewWordStore* pKnown,
                               CVoxtrelCtrl* pSpeech)
{
    // The worker holds a reference to *m_pWorkerDict, so it must be joined before that copy is
    // replaced.
    StopWorker();
    // A look-up moves the index's reading position and mapped file; the worker must
    // never share them with the pop-up and the dictionary window on this thread.
    m_pWorkerDict = pMainDict ? std::make_unique<CDictionaryIndex>(*pMainDict) : nullptr;
    m_pNewWords = pNewWords;
    m_pKnown = pKnown;
    m_pSpeech = pSpeech;
}

void CMediaWordCtrl::UpdateFilmWords(std::string strText)
{
    if (!IsWindowVisible()) {
        // Forgetting the last text makes the same line be extracted again once the pane is shown.
        m_strLastText.clear();
        // Every tick comes here while the pane is hidden; a page that is already empty
        // (or was never loaded) is left alone.
        if (m_bBodyFilled)
            SetBodyHtml("", FALSE);
        m_bBodyFilled = false;
        return;
    }
    strText = CleanFilmLine(std::move(strText));
    // A line that arrives while a worker runs is not queued: the next tick offers it again.
    if (str::EqualsNoCase(strText, m_strLastText) || m_worker.joinable())
        return;
    FilmWordsBusy = TRUE;
    m_strLastText = strText;
    m_strRequestText = strText;
    // From here until the join, the worker is the only writer of m_result.
    m_result.clear();
    const HWND hSelf = GetSafeHwnd();
    m_worker = std::thread([this, hSelf] {
        // With no dictionary the worker still posts, handing back an empty result. The pane then
        // renders an empty list and the busy flag drops.
        if (m_pWorkerDict) {
            CDictionaryIndex& dict = *m_pWorkerDict;
            m_result = ExtractFilmWords(
                m_strRequestText,
                [&dict](const std::string& strPhrase, WordInfo& record) {
                    return LookupInflectedWord(dict, strPhrase, record, FALSE) != FALSE;
                },
                &m_bAbort);
        }
        ::PostMessage(hSelf, WM_WORDLIST_READY, 0, 0);
    });
}

LRESULT CMediaWordCtrl::OnWordListReady(WPARAM, LPARAM)
{
    // A message posted by a worker that StopWorker has already joined finds nothing joinable and
    // is ignored.
    if (!m_worker.joinable())
        return 0;
    // Joining before the move ensures the worker has finished writing m_result.
    m_worker.join();
    m_words = std::move(m_result);
    m_result.clear();
    FilmWordsBusy = FALSE;
    RenderFilmWords();
    return 0;
}

void CMediaWordCtrl::ClearFilmWords()
{
    m_words.clear();
    SetBodyHtml("", FALSE);
    m_bBodyFilled = false;
}

void CMediaWordCtrl::RenderFilmWords()
{
    // A null store counts as no word known and none in the new-word book.
    const auto isKnown = [this](const std::string& strWord) { return m_pKnown && m_pKnown->IsKnown(strWord); };
    const auto isNewWord = [this](const std::string& strWord) { return m_pNewWords && m_pNewWords->Contains(strWord); };
    SetBodyHtmlW(FilmWordsHtml(m_words, isKnown, isNewWord), FALSE);
    m_bBodyFilled = true;
}

void CMediaWordCtrl::OnAppCmd(std::string strCmd)
{
    if (!m_pNotifyWnd)
        return;
    if (StartsWithNoCase(strCmd, "Speech:")) {
        if (m_pSpeech)
            m_pSpeech->Speak(TitleToFileName(strCmd.substr(7)), FALSE, FALSE, TRUE);
    } else if (StartsWithNoCase(strCmd, "Lexidrum:")) {
        // Skips the 9 characters of "Lexidrum:"; the remainder is the entry key that FilmWordsHtml
        // wrote.
        m_nClickedIndex = str::ToInt(strCmd.substr(9));
        m_pNotifyWnd->SendMessage(WM_WORD_MENU, 0, 0);
    }
}

WordInfo CMediaWordCtrl::ClickedEntry() const
{
    const auto it = m_words.find(m_nClickedIndex);
    // A key no longer in m_words gives an empty entry, and OnWordCommand ignores an empty entry.
    return it == m_words.end() ? WordInfo{} : it->second;
}

int CMediaWordCtrl::WordMenuFor() const
{
    const WordInfo entry = ClickedEntry();
    return m_pNewWords && !entry.strWord.empty() && m_pNewWords->Contains(entry.strWord) ? IDR_FILM_NEW_WORD_MENU
                                                                                          : IDR_FILM_WORD_MENU;
}

void CMediaWordCtrl::ShowWordMenu(Window* pPage)
{
    if (!pPage || !pPage->rect().contains(pPage->mapFromGlobal(QCursor::pos())))
        return;
    QMenu menu(pPage);
    const auto add = [&](const char* pszText, UINT nID) {
        menu.addAction(GbkToQString(pszText), this, [this, nID] { OnWordCommand(nID); });
    };
    if (WordMenuFor() == IDR_FILM_NEW_WORD_MENU)
        add("移出生词本(&R)", ID_FILM_WORD_REMOVE);
    else
        add("加入生词本(&N)", ID_FILM_WORD_ADD);
    add("此单词已掌握(&K)", ID_FILM_WORD_KNOWN);
    ConvertMenuText(&menu);
    menu.exec(QCursor::pos());
}

void CMediaWordCtrl::OnWordCommand(UINT nID)
{
    const WordInfo entry = ClickedEntry();
    if (entry.strWord.empty())
        return;
    switch (nID) {
    case ID_FILM_WORD_ADD:
        if (m_pNewWords)
            m_pNewWords->AddWord(entry.strWord, entry.strPhonetic, entry.strExplain, "");
        break;
    case ID_FILM_WORD_REMOVE:
        if (m_pNewWords)
            m_pNewWords->RemoveWord(entry.strWord);
        break;
    case ID_FILM_WORD_KNOWN:
        if (m_pNewWords)
            m_pNewWords->RemoveWord(entry.strWord);
        if (m_pKnown)
            m_pKnown->AddWord(entry.strWord, entry.strPhonetic, entry.strExplain, "");
        // Only a word marked known leaves the list. Adding or removing a book word keeps the
        // entry, and the new render changes its class.
        m_words.erase(m_nClickedIndex);
        break;
    // Unknown ids return without rendering.
    default: return;
    }
    RenderFilmWords();
}
