#pragma once

// CReadEnglishDlg: a text the learner types or pastes, read aloud with the English male
// or female voice while the word being spoken is selected in the box, and exported as
// an MP3 file with its lyric file. What is read or exported is the selection, or the
// text from the caret to the end, or the whole text when the caret is at the end.

#include "common/text/texthelpers.h"
#include "uikit/skin/skindialog.h"

#include <string>

class CVoxtrelCtrl;
class QPlainTextEdit;

class CReadEnglishDlg : public CSkinDialog {
    Q_OBJECT

public:
    enum { IDD = 2096 };
    enum : int { ID_READ = 105 };

    CReadEnglishDlg(std::string strText, CVoxtrelCtrl* pSpeech, QWidget* pParent);
    ~CReadEnglishDlg() override;

    // The part read or exported, for the edit's selection [nStart, nEnd) in characters of
    // `text`; nStart and nEnd become the range kept for the end of reading.
    static QString SpokenPart(const QString& text, int& nStart, int& nEnd);

    QPlainTextEdit* GetEdit() const { return m_pEdit; }
    std::string GetReadCaption() const;
    int GetVoice() const { return m_nVoice; }

protected:
    BOOL OnInitDialog() override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    // Opens the export over the sentences; tests look at what would be exported.
    virtual void OpenExport(const StringMap& sentences);

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnSpeechEvent(WPARAM wParam, LPARAM lParam);
    void SelectVoice(int nVoice);
    void ReadAloud();
    // The end of reading: the selection reading started from, the caption "朗读".
    void EndReading();
    void Export();
    std::string TakeSpokenPart();
    void SetReadCaption(const char* pszCaption);
    void SelectInEdit(int nStart, int nEnd);
    void OnEditClicked();

    std::string m_strText;
    CVoxtrelCtrl* m_pSpeech;
    QPlainTextEdit* m_pEdit = nullptr;
    int m_nVoice = 0;
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
    // Between "朗读" and the end-of-speech event; the caption follows it.
    bool m_bReading = false;
};
