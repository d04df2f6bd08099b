#pragma once

// CDictationPage: what the listening and spelling pages share. The learner types the
// English word of a pending word of the current learning step; a word leaves the step
// after LearnTimes + 1 right answers in a row, a wrong answer asks for rewrites first
// (CDictationDrill). Above, "Panel" shows the word's picture and the page's prompt;
// below, the previous word. The two pages differ in how they ask: the listening page
// speaks the word, the spelling page shows its meaning.

#include "uikit/html/htmlctrl.h"
#include "uikit/navigation/propertypageex2.h"
#include "words/games/common/wordspeaker.h"
#include "words/games/dictation/dictationdrill.h"
#include "words/steps/wordsteps.h"

class CWordMainPage;

// What tells the two pages apart in their settings, page and records.
struct DictationPageKind {
    int nIDD;
    const char* pszSection;   // of "Korvane.ini"
    const char* pszPage;      // the HTML page
    int nLearnType;           // 2 spelling, 3 listening
    const char* pszPromptId;  // the panel's paragraph: "Explain" or "Word"
    const char* pszDoneText;  // shown when no word is pending
};

class CDictationPage : public CPropertyPageEx2 {
    Q_OBJECT

public:
    // Timer of the seconds spent on the current answer.
    static constexpr UINT kAnswerTimer = 1106;

    CDictationPage(const DictationPageKind& kind, QWidget* pParent);
    ~CDictationPage() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The answer in "Answer" is checked (Enter).
    void CheckAnswer();
    void ShowNextWord();
    // Tests speak through their own speaker.
    void SetSpeaker(WordSpeaker speaker) { m_speaker = std::move(speaker); }

    CHtmlCtrl& Html() { return m_html; }
    CHtmlCtrl& LastWordHtml() { return m_lastWordHtml; }
    bool IsPageLoaded() const { return m_bPageLoaded; }
    const WordInfo& CurrentWord() const { return m_CurWord; }
    const WordInfoMap& PendingWords() const { return m_PendingWords; }
    const WordRoundsMap& Rounds() const { return m_rounds; }
    const CDictationDrill& Drill() const { return m_drill; }
    int PassTarget() const { return m_nPassTarget; }
    int AnswerSeconds() const { return m_nAnswerSeconds; }

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT nIDEvent) override;

    // The page's own way of asking the current word: its prompt in the panel, and for
    // the listening page the speech. bFirstTime is false when the page has loaded late
    // and only redraws the prompt.
    virtual void AskWord(bool bFirstTime) = 0;
    // The word that is asked next, from the pending words.
    virtual WordInfo PickNextWord() = 0;
    // After a wrong answer in normal mode, before the records are written.
    virtual void OnWrongAnswer() {}
    // The explanation under the answer after a wrong answer or "I forgot".
    virtual void ShowExplanation();
    // The colour of the "write it again" line.
    virtual const char* RewriteInfoColor() const = 0;
    // Commands only one of the pages has; TRUE when handled.
    virtual BOOL OnPageCommand(const std::string& /*strCommand*/) { return FALSE; }
    // Settings only one of the pages has, on "Init".
    virtual void LoadPageSettings() {}
    // The page is hidden.
    virtual void OnHidden() {}
    // Whatever the page does to ask the current word ends (a new word or none comes).
    virtual void StopAsking() {}

    const std::string& IniPath() const;
    int ReadSetting(const char* pszKey, int nDefault) const;
    void WriteSetting(const char* pszKey, int nValue) const;
    void ShowTitleProgress();
    // A select offering the numbers 1 to 9.
    int GetSelectNumber(const std::string& strId);
    void SetSelectNumber(const std::string& strId, int nNumber);
    void PlaySoundIfOn(int nSound) const;

    const DictationPageKind m_kind;
    CHtmlCtrl m_html;
    CHtmlCtrl m_lastWordHtml;
    int m_nEnglishVoice = 0;
    int m_nAnswerSeconds = 0;
    WordInfo m_CurWord;
    WordInfoMap m_PendingWords;
    int m_nPassTarget = 0;
    WordRoundsMap m_rounds;
    CDictationDrill m_drill;
    int m_nSpokenPart = 0;
    int m_nSpokenIndex = 0;
    CWordMainPage* m_pWordMainPage = nullptr;
    WordSpeaker m_speaker;
    // Mirrors of the page's check boxes, kept from the settings and the clicks.
    bool m_bShowImage = true;
    bool m_bOpenVoice = true;
    bool m_bPageLoaded = false;  // the page's script answers only once it has loaded
    bool m_bActivated = false;   // a step has been loaded

private:
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageDeactivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnSpeakTarget(WPARAM wParam, LPARAM lParam);
    LRESULT OnSpeechEvent(WPARAM wParam, LPARAM lParam);
    LRESULT OnDestroy(WPARAM wParam, LPARAM lParam);

    // "Init" work: the panel, the answer box and the settings shown in the page.
    void FillLoadedPage();
    void BuildPanel();
    void RebuildAnswerBox();
    void ClearAnswer();
    void FocusAnswer();
    void ShowPicture();
    void IForgot();
    void IKnew();
    // "P" into the records; requeues the word while its passes in a row are below the target.
    void RecordPass();
};

// The rounded panel of a dictation page: the picture control and the prompt paragraph
// nPromptId holding strPromptText (GBK, escaped here), in the skin's colours.
std::string MakeDictationPanelHtml(const std::string& strPromptId, const std::string& strPromptText,
                                   const std::string& strTitleColor, const std::string& strPageColor);
