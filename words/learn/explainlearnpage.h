#pragma once

// CExplainLearnPage: sub-page 4 of the word main page, the meaning-choice learning. Each
// word that is neither known nor finished is shown with four meanings to choose from
// (or its meaning with four words). A right pick counts a pass; a wrong pick or
// "不记得了" shows the word's details, is recorded as an error, and the word comes back
// later. A word leaves the step after LearnTimes + 1 right picks in a row.

#include "common/text/texthelpers.h"
#include "words/learn/wordlearnpage.h"

class CExplainLearnPage : public CWordLearnPage {
    Q_OBJECT

public:
    enum { IDD = 2081 };
    // Learn modes: the word shown with meanings to pick, the meaning with words.
    enum { MODE_WORD = 0, MODE_MEANING = 1 };
    static constexpr int kChoiceCount = 4;

    explicit CExplainLearnPage(QWidget* pParent = nullptr);
    ~CExplainLearnPage() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    int LearnMode() const { return m_nLearnMode; }
    int RightSlot() const { return m_nRightSlot; }
    BOOL IsMissed() const { return m_bMissed; }
    // The texts of the answer rows now shown, in row order.
    const std::vector<std::string>& ShownChoices() const { return m_shownChoices; }

protected:
    void OnTimer(UINT nIDEvent) override;
    void OnCommand(const std::string& strCommand) override;
    void Activate() override;
    void Deactivate() override;
    void WritePanel() override;

private:
    void ShowQuestion();
    void BuildChoices();
    void OnForgot();
    void OnAnswer(int nRow);
    void ReadSettings();
    std::string ChoiceText(const WordInfo& word) const;

    StringMap m_ChoiceTexts;
    int m_nLearnMode = MODE_WORD;
    BOOL m_bMissed = FALSE;
    int m_nRightSlot = -1;
    bool m_bShowImage = false;
    std::vector<std::string> m_shownChoices;
};
