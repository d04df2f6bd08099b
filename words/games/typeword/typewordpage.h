#pragma once

// CTypeWordPage: sub-page 7 of the word main page, the typing game. The title band
// "TypeWord.html" shows the lesson, the counts, the speed and the sound box; below it
// the unknown words of the lesson fall down the field until the page is hidden.

#include "common/lessons/wordinfo.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/navigation/propertypageex2.h"
#include "words/games/common/wordspeaker.h"
#include "words/games/typeword/typewordctrl.h"

#include <QPointer>

class CWordMainPage;

class CTypeWordPage : public CPropertyPageEx2 {
    Q_OBJECT

public:
    enum { IDD = 2080 };

    explicit CTypeWordPage(QWidget* pParent = nullptr);
    ~CTypeWordPage() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // Tests speak through their own speaker.
    void SetSpeaker(WordSpeaker speaker);

    CTypeWordCtrl* Game() const { return m_pGame.data(); }
    CHtmlCtrl& Html() { return m_html; }
    bool IsPageLoaded() const { return m_bPageLoaded; }

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageDeactivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnScore(WPARAM wParam, LPARAM lParam);
    LRESULT OnLButtonDown(WPARAM wParam, LPARAM lParam);
    // "Init" work: the settings shown in the page, the title and the counts.
    void FillLoadedPage();
    // Typing goes to the field wherever the learner clicked in the page.
    void FocusGame();

    CHtmlCtrl m_html;
    int m_nEnglishVoice = 0;
    WordInfoMap m_words;
    QPointer<CTypeWordCtrl> m_pGame;
    CWordMainPage* m_pWordMainPage = nullptr;
    WordSpeaker m_speaker;
    bool m_bPageLoaded = false;  // the page's script answers only once it has loaded
};
