#pragma once

// CMediaExamineDlg: the dictation test of the film being played. Its page lists the
// film's key lines with every word blanked and the other lines holding new-word book
// words with those words blanked; the learner listens to a line (the film page plays
// its range), types the words, checks them, shows the right answers and can move the
// words passed into the known-word list.
//
// The film page gives it itself, the subtitle pane's lines and the stores, then runs it
// modally.

#include "common/subtitles/medialyricfile.h"
#include "modules/film/dictation/dictationtest.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skindialog.h"

#include <QPointer>

#include <string>

class CDictionaryIndex;
class CKnewWordStore;
class CNewWordStore;

// Dialog -> film page when the test closes (wParam 0, lParam 0).
inline constexpr UINT WM_EXAMINE_CLOSED = WM_USER + 5053;

class CMediaExamineDlg : public CSkinDialog {
    Q_OBJECT
public:
    enum { IDD = 280 };

    explicit CMediaExamineDlg(QWidget* pParent = nullptr);

    // Set before DoModal. The film page receives WM_PLAY_RANGE and WM_EXAMINE_CLOSED.
    void SetFilmPage(Window* pFilmPage) { m_pFilmPage = pFilmPage; }
    void SetLines(const LyricLineMap& lines) { m_mapLines = lines; }
    // The main dictionary confirms the passed words; any may be null.
    void SetStores(CDictionaryIndex* pMainDict, CNewWordStore* pNewWords, CKnewWordStore* pKnown);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    void BuildTest();
    void CheckAnswers();
    void ShowRightAnswers();
    void SetPassedWordsKnown();
    // -1 up, +1 down (Enter and Down).
    void MoveAnswerFocus(int nDirection);

    const DictationAnswers& GetAnswers() const { return m_answers; }
    int GetCurrentBlank() const { return m_nCurrentBlank; }
    const DictationScore& GetScore() const { return m_score; }
    bool IsPageLoaded() const { return m_bPageLoaded; }
    CHtmlCtrl& Html() { return m_html; }

protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void OnCloseButton() override;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    void OnPageLoaded();
    void PlayLine(int nStartMs);
    // The typed text of blank k and its grade; the mark beside it is written.
    DictationGrade CheckAnswer(int k);
    std::string TypedAnswer(int k);
    void TellFilmPageClosed();

    LyricLineMap m_mapLines;
    DictationAnswers m_answers;
    DictationScore m_score;
    int m_nCurrentBlank = 0;
    bool m_bPageLoaded = false;
    bool m_bClosedSent = false;
    QPointer<Window> m_pFilmPage;
    CHtmlCtrl m_html;

    CDictionaryIndex* m_pMainDict = nullptr;
    CNewWordStore* m_pNewWords = nullptr;
    CKnewWordStore* m_pKnown = nullptr;
};
