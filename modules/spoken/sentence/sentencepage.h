#pragma once

// CSentencePage: child page 1 of the spoken-dialogue page. It shows "Sentence.html"
// with all sentences of a phrase book in one table: a heading row with each
// sentence's number and Chinese, and a row per English variant that speaks the
// variant when clicked; the learner's new words are links to the word pop-up.

#include "common/lessons/spokenlesson.h"
#include "modules/common/pagespeech.h"
#include "modules/spoken/mainpage/spokenchildpage.h"

#include <string>

// The part of an English variant that is spoken: a trailing note that starts with
// "(", "（" or "*" (looked for in that order; only the first kind found is cut) is
// shown but not spoken.
std::string SpokenPartOfVariant(const std::string& strVariant);

class CSentencePage : public CSpokenChildPage {
    Q_OBJECT

public:
    CSentencePage(const ModulePageContext& context, QWidget* pParent);
    ~CSentencePage() override;

    const SpokenLessonItemMap& Lines() const { return m_lines; }

    // The sentence table again, from the book's file.
    void RenderList();
    // A word was added to or removed from the new-word book; -1 for an empty word.
    int OnRefreshNewWord(const std::string& strWord);

protected:
    BOOL OnInitDialog() override;

    void OnPageCommand(const std::string& strCommand, LPARAM lParam) override;
    void OnPageLoaded() override;

private:
    LRESULT OnRefreshNewWordMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageDeactivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinChanged(WPARAM wParam, LPARAM lParam);

    void OpenBook(const std::string& strCommand);
    void SpeakVariant(const std::string& strNumbers);
    std::string Variant(int nSentence, int nVariant) const;
    std::string MarkNewWords(const std::string& strText);

    CVoxtrelPageSpeech m_speech;
    SpokenLessonItemMap m_lines;
};
