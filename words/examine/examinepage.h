#pragma once

// CExaminePage: sub-page 10 of the word main page. Tests the words of the current lesson
// that are not known yet on one sheet per test kind (看义填词, 听音填词, 词义选择,
// 句子填空). Each question is checked when its last box is left (one by one) or when the
// sheet is handed in; every checked answer goes to the learning records, a wrong one to
// the error store and out of the known words, a right one can make the word known.
// The title view shows the score and the options, the sheet view the questions.

#include "uikit/html/htmlctrl.h"
#include "uikit/navigation/propertypageex2.h"
#include "words/examine/examinesheet.h"
#include "words/steps/wordsteps.h"

#include <set>
#include <string>

class CWordMainPage;

class CExaminePage : public CPropertyPageEx2 {
    Q_OBJECT

public:
    enum { IDD = 2082 };

    explicit CExaminePage(QWidget* pParent = nullptr);
    ~CExaminePage() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    void BuildSheet();
    void CheckAnswer(int nQuestion);
    void CheckAllAnswers();
    // -1 the box before, +1 the box after (handing the sheet in after the last), 0 the
    // current question's first box.
    void MoveFocus(int nDirection);

    CHtmlCtrl& SheetView() { return m_sheetView; }
    CHtmlCtrl& TitleView() { return m_titleView; }
    const CExamineSheet& Sheet() const { return m_sheet; }
    int GetTestKind() const { return m_nTestKind; }
    int GetCurQuestion() const { return m_nCurQuestion; }
    int GetCurBlank() const { return m_nCurBlank; }
    // TRUE once both views have loaded and answer script calls.
    bool IsPageLoaded() const { return m_bTitleLoaded && m_bSheetLoaded; }

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageActivate(WPARAM wParam, LPARAM lParam);

    void OnTitleLoaded();
    void ShowSheetWhenLoaded();
    void FocusBox(int nQuestion, int nBlank);
    std::string TypedAnswer(int nQuestion);
    // Grades one question without moving the focus; nothing while it has no answer.
    void GradeQuestion(int nQuestion);
    // Notes whether the question's boxes hold an answer, for the count of unanswered ones.
    void UpdateAnswered(int nQuestion);
    // The score of a handed-in sheet above its first question.
    void ShowHandInResult();
    // The score of the sheet into the title view.
    void SetCounts();
    void GradeRight(const WordInfo& word);
    void GradeWrong(const WordInfo& word);
    bool PassedAllKinds(const WordInfo& word);
    void Relearn();
    void Speak(const std::string& strText);
    void PlaySoundIfOn(int nSound);
    std::string IniPath() const;

    CHtmlCtrl m_sheetView;
    CHtmlCtrl m_titleView;
    int m_nTestKind = kExamineMeaning;
    BOOL m_bOneByOne = FALSE;
    BOOL m_bPassAll = FALSE;
    BOOL m_bOpenVoice = FALSE;
    int m_nCurQuestion = 0;
    int m_nCurBlank = 0;
    int m_nBlankCount = 0;
    CExamineSheet m_sheet;
    CWordMainPage* m_pParent = nullptr;
    WordInfoMap m_stepWords;
    WordRoundsMap m_results;
    int m_nChoiceType = 0;
    // Kept here rather than read back from the title view, whose cells only show them.
    int m_nRightCount = 0;
    int m_nErrorCount = 0;
    std::set<int> m_answered;  // questions not graded yet whose boxes hold an answer
    int m_nVoice = 0;
    bool m_bTitleLoaded = false;
    bool m_bSheetLoaded = false;
    bool m_bSheetPending = false;  // activated before the views could show the sheet
};
