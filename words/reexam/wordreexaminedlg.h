#pragma once

// CWordReExamineDlg: tests the learner on a list of words in "WordReExamine.html", all at
// once or in groups of ten, as typed meanings, typed dictation or a choice among four;
// grades each answer with a mark, the score cells and a sound; hands each graded answer
// of a word with a stage to the review schedule; and passes the failed words on to the
// relearning dialog. "交卷" grades every question and never closes; "退出" closes.

#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skindialog.h"
#include "words/mainpage/wordmodulecontext.h"
#include "words/reexam/reexamquestions.h"

#include <functional>
#include <string>

class CWordMainPage;

class CWordReExamineDlg : public CSkinDialog {
    Q_OBJECT

public:
    enum { IDD = 191 };

    CWordReExamineDlg(const WordModuleContext& context, QWidget* pParent = nullptr);
    ~CWordReExamineDlg() override;

    // Filled by the opener before the dialog runs.
    WordBriefMap& StageWords() { return m_questions.m_StageWords; }
    ReExamStageMap& StageMap() { return m_questions.m_StageMap; }
    CWordMainPage* m_pWordMainPage = nullptr;

    void RefreshQuestions();
    void CheckAnswer(int n);
    void MoveAnswerFocus(int nDirection);

    const CReExamQuestions& Questions() const { return m_questions; }
    CHtmlCtrl& Html() { return m_html; }
    bool IsPageLoaded() const { return m_bPageLoaded; }
    // Runs the relearning dialog on the failed words; tests replace it.
    std::function<void(CWordReExamineDlg& dlg, const WordBriefMap& words)> m_runRelearn;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnWordRelearned(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommand(WPARAM wParam, LPARAM lParam);

    void OnInit();
    void ShowGroup();
    void Relearn();
    void Submit();
    void SetShowType(int nShowType);
    void FocusAnswer(int n);
    void PlayPromptSound(int nSound);
    std::string ExplanationText(const WordBrief& record) const;
    void LoadChoicePool();
    bool IsDictExplainChecked() const;
    std::string Ini() const { return m_context.strIniPath; }

    WordModuleContext m_context;
    CReExamQuestions m_questions;
    CHtmlCtrl m_html;
    bool m_bPageLoaded = false;
};
