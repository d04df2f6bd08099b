#pragma once

// CSelectNewWordPage: tab 2 of the book chooser. The words of the new-word book, one
// part at a time, in the table of the lesson page; a word marked as known here also
// leaves the new-word book, and one sent back to learning returns to it.

#include "words/bookchooser/chooserpage.h"

class CSelectNewWordPage : public CChooserPage {
    Q_OBJECT

public:
    CSelectNewWordPage(const BookChooserContext& context, QWidget* pParent);
    ~CSelectNewWordPage() override;

    // Called once the chooser has handed over the choice, the part size and the part.
    void InitNewWordPage();
    void BuildNewWordList();
    void SetNewWordState(int nIndex, int bKnown);

    const WordInfoMap& GetNewWords() const { return m_newWords; }
    bool IsPageReady() const { return m_bPageReady; }

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT nIDEvent) override;

private:
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    void OnPartRadio();
    void OnPartSizeKillFocus();

    WordInfoMap m_newWords;
    bool m_bPageReady = false;
};
