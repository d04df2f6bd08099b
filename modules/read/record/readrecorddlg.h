#pragma once

// CReadRecordDlg: the reading page's "跟读" dialog. It cuts one English text into
// sentences and lists them; a click on a row reads the sentence aloud with the word
// being spoken lit, and a row's "跟读" button reads it, asks the learner to speak,
// records for a time derived from the sentence's length, and shows the recording as a
// waveform and plays it back. Closing the dialog stops the microphone.

#include "common/text/texthelpers.h"
#include "modules/common/followreaddlg.h"
#include "modules/common/pagespeech.h"

#include <string>

class CVoxtrelCtrl;

// The sentence table of the dialog's text view: one row per sentence, numbered and
// coloured by the sentence's number, each with its "跟读" button. Sentence texts are
// escaped.
std::string BuildReadRecordTable(const StringMap& sentences, COLORREF crPageBK, COLORREF crButtonBK);

class CReadRecordDlg : public CFollowReadDlg {
    Q_OBJECT

public:
    // The progress bar and prompt of the wave view.
    static constexpr FollowReadLayout kFollowLayout{560, 280, 560};

    // pSpeech: the program's speech control; null speaks nothing.
    explicit CReadRecordDlg(CVoxtrelCtrl* pSpeech, QWidget* pParent = nullptr);
    ~CReadRecordDlg() override;

    // The English text to practise; set before the dialog runs.
    void SetText(const std::string& strText) { m_strText = strText; }

    const StringMap& Sentences() const { return m_sentences; }
    int CurrentSentence() const { return m_nCurSentence; }

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSpeechEvent(WPARAM wParam, LPARAM lParam);
    void BuildSentenceTable();
    const std::string& Sentence(int n);
    void ShowSentence(const std::string& strHtml);

    CVoxtrelPageSpeech m_speech;
    std::string m_strText;
    StringMap m_sentences;
    int m_nCurSentence = 0;
};
