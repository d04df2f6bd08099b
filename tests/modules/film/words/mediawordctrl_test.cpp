// The subtitle-word pane on its real page, against the bundled main dictionary and real
// new-word book and known-word list.

#include "modules/film/words/mediawordctrl.h"

#include "modules/film/words/filmwordlesson.h"
#include "words/extract/extractworddlg.h"

#include "common/system/filehelpers.h"
#include "modules/film/panes/filmpanetesting.h"
#include "support/screenshot.h"
#include "support/skinneddialogtest.h"
#include "support/wait.h"
#include "vocabulary/dictionaryindex.h"
#include "vocabulary/newwordstore.h"
#include "words/knewwordstore.h"

#include <gtest/gtest.h>

#include <QTimer>

#include <memory>

namespace {

using filmpanes::Eval;

class WordPageStandIn : public Window {
public:
    WordPageStandIn()
    {
        OnMessage(WM_WORD_MENU, [this](WPARAM, LPARAM) -> LRESULT {
            ++nMenus;
            return 0;
        });
    }
    int nMenus = 0;
};

class FilmWordsPane : public SkinnedDialogTest {
protected:
    void SetUp() override
    {
        SkinnedDialogTest::SetUp();
        ASSERT_TRUE(m_dict.Load(std::string(KORV_APP_DIR) + "/Dicts/MainDict.dic"));
        m_dict.SetEntryCount(1);
        m_newWords.SetRootFolder(m_app.Gbk());
        m_known.SetRootFolder(m_app.Gbk());
    }

    // A pane over the whole stand-in page, its page loaded.
    std::unique_ptr<CMediaWordCtrl> Open(WordPageStandIn& page)
    {
        page.resize(360, 520);
        auto pPane = std::make_unique<CMediaWordCtrl>(&page);
        pPane->setGeometry(0, 0, 360, 520);
        pPane->m_pNotifyWnd = &page;
        pPane->SetStores(&m_dict, &m_newWords, &m_known, nullptr);
        page.show();
        bool bLoaded = false;
        QObject::connect(pPane.get(), &CHtmlCtrl::pageCompleted, [&bLoaded] { bLoaded = true; });
        pPane->LoadPage(MakeResUrl("MediaWord.html"), "");
        EXPECT_TRUE(WaitUntil([&] { return bLoaded; }));
        return pPane;
    }

    WordInfo Entry(const std::string& strWord)
    {
        m_dict.Lookup(strWord);
        return m_dict.CurrentEntry();
    }

    int KeyOf(const CMediaWordCtrl& pane, const std::string& strWord)
    {
        for (const auto& [nKey, entry] : pane.GetWords())
            if (entry.strWord == strWord)
                return nKey;
        return -1;
    }

    CDictionaryIndex m_dict;
    CNewWordStore m_newWords;
    CKnewWordStore m_known;
};

TEST_F(FilmWordsPane, ListsTheLineAndActsOnTheWordMenu)
{
    const WordInfo station = Entry("station");
    ASSERT_EQ(station.strWord, "station");
    m_newWords.AddWord(station.strWord, station.strPhonetic, station.strExplain, "");
    const WordInfo train = Entry("train");
    ASSERT_EQ(train.strWord, "train");
    m_known.AddWord(train.strWord, train.strPhonetic, train.strExplain, "");

    WordPageStandIn page;
    auto pPane = Open(page);
    pPane->UpdateFilmWords("-Is this the train<br>to the station? ");
    EXPECT_TRUE(FilmWordsBusy);
    ASSERT_TRUE(WaitUntil([&] { return !pPane->IsExtracting(); }, 30000));
    EXPECT_FALSE(FilmWordsBusy);
    EXPECT_EQ(pPane->GetLastText(), "-Is this the train to the station?");

    const int nStation = KeyOf(*pPane, "station");
    ASSERT_GE(nStation, 0);
    ASSERT_GE(KeyOf(*pPane, "train"), 0);  // extracted, but known: not shown
    EXPECT_EQ(Eval(*pPane, "document.querySelectorAll('.NewWord').length"), "1");
    EXPECT_EQ(Eval(*pPane, "document.querySelector('.NewWord').innerText"), "station");
    EXPECT_EQ(Eval(*pPane, "String(document.body.innerText.indexOf('train') < 0)"), "true");
    EXPECT_EQ(Eval(*pPane, "document.querySelectorAll('img[src=\"Speech.gif\"]').length"),
              std::to_string(pPane->GetWords().size() - 1));
    SaveScreen(page, "film-words.png");

    // A click on the word asks the page for the menu; a book word gets menu 262.
    Eval(*pPane, "document.querySelector('a[href=\"app:Lexidrum:" + std::to_string(nStation) + "\"]').click()");
    ASSERT_TRUE(WaitUntil([&] { return page.nMenus == 1; }));
    EXPECT_EQ(pPane->GetClickedIndex(), nStation);
    EXPECT_EQ(pPane->WordMenuFor(), IDR_FILM_NEW_WORD_MENU);

    // Declared known: out of the book, into the known words, off the list at once.
    pPane->OnWordCommand(ID_FILM_WORD_KNOWN);
    EXPECT_FALSE(m_newWords.Contains("station"));
    EXPECT_TRUE(m_known.IsKnown("station"));
    EXPECT_EQ(KeyOf(*pPane, "station"), -1);
    EXPECT_EQ(Eval(*pPane, "String(document.body.innerText.indexOf('station') < 0)"), "true");

    const int nThis = KeyOf(*pPane, "this");
    ASSERT_GE(nThis, 0);
    Eval(*pPane, "document.querySelector('a[href=\"app:Lexidrum:" + std::to_string(nThis) + "\"]').click()");
    ASSERT_TRUE(WaitUntil([&] { return page.nMenus == 2; }));
    EXPECT_EQ(pPane->WordMenuFor(), IDR_FILM_WORD_MENU);
    pPane->OnWordCommand(ID_FILM_WORD_ADD);
    EXPECT_TRUE(m_newWords.Contains("this"));
    EXPECT_EQ(Eval(*pPane, "document.querySelector('.NewWord').innerText"), "this");
    pPane->OnWordCommand(ID_FILM_WORD_REMOVE);
    EXPECT_FALSE(m_newWords.Contains("this"));
    EXPECT_EQ(Eval(*pPane, "document.querySelectorAll('.NewWord').length"), "0");

    // Hidden, the pane forgets the line, so that showing it again lists the line anew.
    pPane->HideCtrl();
    pPane->UpdateFilmWords("Is this the train to the station?");
    EXPECT_EQ(pPane->GetLastText(), "");
    EXPECT_FALSE(pPane->IsExtracting());
    EXPECT_EQ(Eval(*pPane, "document.body.innerHTML"), "");
}

TEST_F(FilmWordsPane, TheWorkerKeepsToItselfAndNeverHoldsUpClosing)
{
    std::string strLong;
    for (int i = 0; i < 400; ++i)
        strLong += "Where are you going this evening, my dear old friend? ";

    WordPageStandIn page;
    auto pPane = Open(page);
    pPane->UpdateFilmWords(strLong);
    ASSERT_TRUE(pPane->IsExtracting());
    // A line arriving while the worker runs waits for a later tick.
    pPane->UpdateFilmWords("To the station.");
    EXPECT_EQ(pPane->GetLastText(), str::Trimmed(strLong));
    // Meanwhile the dictionary window and the pop-up look words up on this thread with
    // the main index: the worker reads its own copy, so their answers stay their own.
    for (const char* pszWord : {"zebra", "apple", "station"}) {
        m_dict.Lookup(pszWord);
        EXPECT_EQ(m_dict.CurrentEntry().strWord, pszWord);
    }
    ASSERT_TRUE(WaitUntil([&] { return !pPane->IsExtracting(); }, 60000));
    EXPECT_GE(KeyOf(*pPane, "friend"), 0);
    EXPECT_EQ(KeyOf(*pPane, "station"), -1);
    pPane->UpdateFilmWords("To the station.");
    ASSERT_TRUE(WaitUntil([&] { return !pPane->IsExtracting(); }, 30000));
    EXPECT_GE(KeyOf(*pPane, "station"), 0);
    EXPECT_EQ(KeyOf(*pPane, "friend"), -1);

    // Closing while a long extraction runs returns (the worker stops at its next
    // look-up) and leaves the pop-up free again.
    pPane->UpdateFilmWords(strLong + "again");
    ASSERT_TRUE(pPane->IsExtracting());
    pPane.reset();
    EXPECT_FALSE(FilmWordsBusy);
}

TEST_F(FilmWordsPane, TheWordLessonButtonExtractsFromTheFilmsSubtitle)
{
    WordPageStandIn page;
    EXPECT_EQ(ExtractFilmSubtitleWords(&page, m_app.Gbk("out/missing.srt"), &m_dict, &m_newWords, &m_known), -1);
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0], "没有字幕文件，不能创建教材！");

    const std::string strSrt = m_app.Gbk("out/film.srt");
    ASSERT_TRUE(filmpanes::WriteSrt(strSrt, filmpanes::FiveCues()));
    // The learner looks at the dialog and leaves it.
    int nSeen = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        auto* pDlg = page.findChild<CExtractWordDlg*>();
        if (!pDlg || !pDlg->IsModalRunning() || nSeen)
            return;
        ++nSeen;
        EXPECT_EQ(pDlg->m_nLyric, 1);
        EXPECT_EQ(pDlg->m_strSourcePath, strSrt);
        pDlg->SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_CANCEL, 0);
    });
    timer.start(20);
    EXPECT_EQ(ExtractFilmSubtitleWords(&page, strSrt, &m_dict, &m_newWords, &m_known), 0);
    EXPECT_EQ(nSeen, 1);
    EXPECT_EQ(m_boxes.size(), 1u);
}

}  // namespace
