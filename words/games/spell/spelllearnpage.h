#pragma once

// CSpellLearnPage: sub-page 5 of the word main page. It shows the meaning of a pending
// word of the learning step (the word that has waited longest comes first) and the
// learner types the English word.

#include "words/games/dictation/dictationpage.h"

class CSpellLearnPage : public CDictationPage {
    Q_OBJECT

public:
    enum { IDD = 2079 };

    explicit CSpellLearnPage(QWidget* pParent = nullptr);
    ~CSpellLearnPage() override;

protected:
    void AskWord(bool bFirstTime) override;
    WordInfo PickNextWord() override;
    const char* RewriteInfoColor() const override { return "black"; }
};
