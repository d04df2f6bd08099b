#pragma once

// CListenLearnPage: sub-page 6 of the word main page, a dictation drill. It speaks each
// pending word of the learning step SpeechTimes + 1 times, one speaking time apart,
// optionally shows a mask of its letters, and the learner types what was heard.

#include "words/games/dictation/dictationpage.h"

class CListenLearnPage : public CDictationPage {
    Q_OBJECT

public:
    enum { IDD = 2102 };
    // Timer of the repeated speaking.
    static constexpr UINT kRepeatTimer = 1101;

    explicit CListenLearnPage(QWidget* pParent = nullptr);
    ~CListenLearnPage() override;

    int SpeaksLeft() const { return m_nSpeaksLeft; }
    double WordDuration() const { return m_dWordDuration; }
    // The interval of the repeat timer in ms; 0 while it does not run.
    int RepeatInterval() const { return m_nRepeatInterval; }

protected:
    void OnTimer(UINT nIDEvent) override;
    void AskWord(bool bFirstTime) override;
    WordInfo PickNextWord() override;
    void OnWrongAnswer() override;
    void ShowExplanation() override;
    const char* RewriteInfoColor() const override { return "blue"; }
    BOOL OnPageCommand(const std::string& strCommand) override;
    void LoadPageSettings() override;
    void OnHidden() override;
    void StopAsking() override { StopRepeating(); }

private:
    void ShowMask();
    void StopRepeating();

    int m_nSpeechTimes = 2;
    bool m_bShowLength = false;
    int m_nSpeaksLeft = 0;
    double m_dWordDuration = 0;
    int m_nRepeatInterval = 0;
};
