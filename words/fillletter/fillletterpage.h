#pragma once

// CFillLetterPage: sub-page 8 of the word main page, a spelling game on the words of the
// current lesson that are not known yet. Each word shows with its explanation and
// phonetic and some letters hidden by the chosen difficulty; the learner types the
// missing letters and presses Enter. A right answer scores and brings the next word, a
// wrong one shows the word, scores an error and asks again. Nothing is recorded.

#include "uikit/html/htmlctrl.h"
#include "uikit/navigation/propertypageex2.h"
#include "words/fillletter/maskedword.h"

#include "common/lessons/wordinfo.h"

#include <string>

class CWordMainPage;

class CFillLetterPage : public CPropertyPageEx2 {
    Q_OBJECT

public:
    enum { IDD = 2104 };

    explicit CFillLetterPage(QWidget* pParent = nullptr);
    ~CFillLetterPage() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    void ShowNextWord();
    void CheckAnswer();

    CHtmlCtrl& Html() { return m_html; }
    const WordInfo& CurrentWord() const { return m_curWord; }
    const WordInfoMap& StepWords() const { return m_stepWords; }
    const CMaskedWord& Masked() const { return m_masked; }
    int GetDifficulty() const { return m_nDifficulty; }
    bool IsPageLoaded() const { return m_bPageLoaded; }

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageDeactivate(WPARAM wParam, LPARAM lParam);

    void OnPageLoaded();
    void WritePanel();
    void AddToCount(const char* pszCell);
    void PlaySoundIfOn(int nSound);
    std::string IniPath() const;

    CHtmlCtrl m_html;
    int m_nVoice = 0;
    int m_nDifficulty = 1;
    CWordMainPage* m_pParent = nullptr;
    WordInfo m_curWord;
    WordInfoMap m_stepWords;
    CMaskedWord m_masked;  // the hidden letters of the current word
    int m_nRetry = 0;
    BOOL m_bOpenVoice = FALSE;
    bool m_bPageLoaded = false;
    bool m_bWordPending = false;  // activated before the page could show a word
};
