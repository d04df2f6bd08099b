#pragma once

// CLinkWordPage: sub-page 9 of the word main page, the link-word game. The title band
// "LinkWord.html" shows the lesson, the counts and the buttons; the grid below deals the
// words of the current learning step 18 at a time, one group after another.

#include "uikit/html/htmlctrl.h"
#include "uikit/navigation/propertypageex2.h"
#include "words/games/common/wordspeaker.h"
#include "words/games/linkword/linkwordctrl.h"
#include "words/steps/wordsteps.h"

#include <QPointer>

class CWordMainPage;

class CLinkWordPage : public CPropertyPageEx2 {
    Q_OBJECT

public:
    enum { IDD = 2025 };

    explicit CLinkWordPage(QWidget* pParent = nullptr);
    ~CLinkWordPage() override;

    // Deals the current group again, in a new layout.
    void DealGroup();
    // Tests speak through their own speaker.
    void SetSpeaker(WordSpeaker speaker);

    CLinkWordCtrl* Grid() const { return m_pGrid.data(); }
    CHtmlCtrl& Html() { return m_html; }
    int GroupIndex() const { return m_nGroupIndex; }
    int GroupCount() const { return m_nGroupCount; }
    const WordInfoMap& StepWords() const { return m_StepWords; }
    bool IsPageLoaded() const { return m_bPageLoaded; }

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnScore(WPARAM wParam, LPARAM lParam);
    void ShowGroupInfo();
    // "Init" work: the settings shown in the page, the title, group and counts.
    void FillLoadedPage();

    CHtmlCtrl m_html;
    int m_nEnglishVoice = 0;
    int m_nGroupIndex = 0;
    int m_nGroupCount = 0;
    WordInfoMap m_StepWords;
    WordRoundsMap m_rounds;
    QPointer<CLinkWordCtrl> m_pGrid;
    CWordMainPage* m_pWordMainPage = nullptr;
    WordSpeaker m_speaker;
    bool m_bPageLoaded = false;  // the page's script answers only once it has loaded
};
