#pragma once

// CWordLearnPage: what the word module's learning pages share. A main view showing the
// page's HTML and, below it, the last-word bar; the learning step that the word main
// page runs for them (the words still to ask, their records, the word asked now); the
// word spoken several times, one word duration apart; the learning sounds; and the
// page's settings section of "Korvane.ini".

#include "common/lessons/wordinfo.h"
#include "platform/dialogtemplate.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/navigation/propertypageex2.h"
#include "words/steps/wordsteps.h"

#include <set>
#include <string>

class CVoxtrelCtrl;
class CWordMainPage;

class CWordLearnPage : public CPropertyPageEx2 {
    Q_OBJECT

public:
    // Timer ids of the learning pages.
    enum : UINT {
        TIMER_REPEAT_WORD = 1101,
        TIMER_SPELL_LETTER = 1102,
        TIMER_SPEAK_EXPLAIN = 1103,
        TIMER_COUNT_SECONDS = 1106,
    };

    ~CWordLearnPage() override;

    CHtmlCtrl& Html() { return m_html; }
    CHtmlCtrl& BarHtml() { return m_barHtml; }
    // TRUE once the main view has loaded and answers script calls.
    bool IsPageLoaded() const { return m_bPageLoaded; }
    bool IsTimerRunning(UINT nIDEvent) const { return m_runningTimers.count(nIDEvent) != 0; }
    const WordInfo& CurrentWord() const { return m_CurWord; }
    const WordInfoMap& StepWords() const { return m_StepWords; }
    int Passes() const { return m_nPasses; }
    int Seconds() const { return m_nSeconds; }

protected:
    // pszPage: the main view's page; pszSection: the settings section; bFullWidth: the
    // main view takes the whole width, else it leaves the last pixel column free.
    CWordLearnPage(const DlgTemplate& tmpl, const char* pszPage, const char* pszSection, int nLearnType,
                   bool bFullWidth, QWidget* pParent);

    BOOL OnInitDialog() override;
    void OnTimer(UINT nIDEvent) override;

    // Timers that the page can tell are running.
    void StartTimer(UINT nIDEvent, UINT nElapse);
    void StopTimer(UINT nIDEvent);

    CVoxtrelCtrl* Speech() const;
    // Speaks the word now and then "SpeechTimes" more times, one word duration apart.
    void SpeakWordRepeatedly();
    // The word's duration in seconds, with a short pause after it.
    double WordDuration();
    // The repeat timer fired: the word once more while repeats are left.
    void RepeatWord();
    // The sound, while the page's "开启提示音" is checked.
    void PlaySoundIfOn(int nSoundId);

    WordRounds RecordAnswer(const std::string& strResult, int nSeconds);
    void RecordError();
    void ShowProgress();
    void ShowLastWord();
    // The word picture; an empty word clears it.
    void ShowPicture(const std::string& strWord);
    // The panel's rounded box around its content, in the skin's button colour.
    std::string RoundedPanel(const std::string& strContent) const;
    void ForwardToMainPage(const std::string& strCommand);
    // The texts the page compares are shown in Traditional Chinese when the program is.
    std::string Localized(const std::string& strText) const;

    // Settings of the page's section.
    int ReadSetting(const char* pszKey, int nDefault) const;
    void WriteSetting(const char* pszKey, int nValue) const;
    // A list of 1 to 9: its value, and the setting shown in it.
    int ListValue(const char* pszId);
    void ShowListValue(const char* pszId, int nValue);
    void ShowCheck(const char* pszId, bool bChecked);
    // The settings every learning page keeps (the passes a word needs, how often it is
    // spoken, the learning sounds): read, and shown in the page.
    void ReadPassSettings();
    // A click on one of those settings stores it; false for any other command.
    bool OnPassSettingCommand(const std::string& strCommand);

    // The page's own handling, after the frame has done its part.
    virtual void OnCommand(const std::string& strCommand) = 0;
    virtual void Activate() = 0;
    virtual void Deactivate() = 0;
    virtual void WritePanel() = 0;

    CHtmlCtrl m_html;
    CHtmlCtrl m_barHtml;
    CWordMainPage* m_pParent = nullptr;
    const char* m_pszSection;
    int m_nLearnType;
    int m_nVoiceNumber = 0;
    int m_nSeconds = 0;
    int m_nSpeakPart = 0;
    int m_nSpeakIndex = 0;
    WordInfoMap m_StepWords;
    WordInfo m_CurWord;
    int m_nPasses = 3;
    WordRoundsMap m_ResultMap;
    int m_nSpeechTimes = 2;
    int m_nSpeakCountdown = 0;
    double m_dDuration = 0;
    bool m_bOpenVoice = true;
    bool m_bPageLoaded = false;

private:
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageDeactivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSpeechEvent(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnSpeakTarget(WPARAM wParam, LPARAM lParam);

    const char* m_pszPage;
    bool m_bFullWidth;
    // Activated before the page had loaded: the activation runs once it has.
    bool m_bActivatePending = false;
    std::set<UINT> m_runningTimers;
};
