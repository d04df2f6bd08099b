#pragma once

// CFirstLearnPage: sub-page 3 of the word main page, where the learner meets the words
// of the lesson for the first time. Each word that is neither known nor finished is
// shown (or only its meaning, or only its sound), spoken, and the learner says whether
// he remembers it; the answer is then revealed and checked by the learner himself. A
// forgotten word is typed three times. A word leaves the step after LearnTimes + 1
// "correct" answers in a row.

#include "words/learn/wordlearnpage.h"

class CFirstLearnPage : public CWordLearnPage {
    Q_OBJECT

public:
    enum { IDD = 2101 };
    // Learn modes: the word shown, the meaning shown, only the sound.
    enum { MODE_WORD = 0, MODE_MEANING = 1, MODE_SOUND = 2 };

    explicit CFirstLearnPage(QWidget* pParent = nullptr);
    ~CFirstLearnPage() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    int LearnMode() const { return m_nLearnMode; }
    BOOL IsAnswerState() const { return m_bAnswerState; }
    int SpellingsLeft() const { return m_nSpellLeft; }

protected:
    void OnTimer(UINT nIDEvent) override;
    void OnCommand(const std::string& strCommand) override;
    void Activate() override;
    void Deactivate() override;
    void WritePanel() override;

private:
    void ShowWord();
    void ResetButtons();
    void OnButton1();
    void OnButton2();
    void StartSpellingDrill();
    void CheckSpelling();
    void SpellNextLetter();
    void SendCommand(const char* pszCommand);
    void ReadSettings();

    int m_nLearnMode = MODE_WORD;
    BOOL m_bAnswerState = FALSE;
    int m_nLetterPos = 0;
    BOOL m_bSpelling = FALSE;
    int m_nSpellLeft = 0;
    bool m_bShowImage = true;
    bool m_bSpeechExplain = true;
};
