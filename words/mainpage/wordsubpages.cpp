// The registration of the word module's sub-pages and dialogs: which class each
// sub-page is and which dialog each of the main page's hooks opens.

#include "words/mainpage/wordsubpages.h"

#include "common/lessons/wordmaps.h"
#include "common/wrappers/voxtrelctrl.h"
#include "vocabulary/recite/reciteentry.h"
#include "words/bookchooser/selectbookdlg.h"
#include "words/examine/examinepage.h"
#include "words/export/wordexportmp3page.h"
#include "words/fillletter/fillletterpage.h"
#include "words/games/linkword/linkwordpage.h"
#include "words/games/listen/listenlearnpage.h"
#include "words/games/spell/spelllearnpage.h"
#include "words/games/typeword/typewordpage.h"
#include "words/knewword/knewworddlg.h"
#include "words/learn/explainlearnpage.h"
#include "words/learn/firstlearnpage.h"
#include "words/learnstatus/learnstatuspage.h"
#include "words/mainpage/wordmainpage.h"
#include "words/print/wordprintpage.h"
#include "words/records/showknewworddlg.h"
#include "words/records/wordallrecordpage.h"
#include "words/records/worddetailrecorddlg.h"
#include "words/records/wordrelearndlg.h"
#include "words/reexam/wordreexaminedlg.h"
#include "words/review/wordreviewpage.h"

// Entry n of this array and case n of ConstructWordSubPage describe the same sub-page, so a new
// page is added at the same position in both and kWordSubPageCount is raised; the doubled braces
// initialise the std::array's inner array.
const std::array<WordSubPageInfo, kWordSubPageCount> kWordSubPages = {{
    {2100, "学习进度"},
    {2106, "复习任务"},
    {2115, "学习记录"},
    {2101, "初步记忆"},
    {2081, "词义强化"},
    {2079, "拼写强化"},
    {2102, "听写强化"},
    {2080, "打字练习"},
    {2104, "字母填空"},
    {2025, "连连看"},
    {2082, "单词测验"},
    {2092, "导出MP3"},
    {2093, "打印单词"},
}};

CPropertyPageEx2* ConstructWordSubPage(int nIndex, QWidget* pParent)
{
    // Each valid index returns a newly allocated, not yet created page; an index past the table,
    // such as 13 or -1, falls to the default and yields null.
    switch (nIndex) {
    case 0: return new CLearnStatusPage(pParent);
    case 1: return new CWordReviewPage(pParent);
    case 2: return new CWordAllRecordPage(pParent);
    case 3: return new CFirstLearnPage(pParent);
    case 4: return new CExplainLearnPage(pParent);
    case 5: return new CSpellLearnPage(pParent);
    case 6: return new CListenLearnPage(pParent);
    case 7: return new CTypeWordPage(pParent);
    case 8: return new CFillLetterPage(pParent);
    case 9: return new CLinkWordPage(pParent);
    case 10: return new CExaminePage(pParent);
    case 11: return new CWordExportMp3Page(pParent);
    case 12: return new CWordPrintPage(pParent);
    default: return nullptr;
    }
}

WordModuleHooks DefaultWordModuleHooks()
{
    WordModuleHooks hooks;
    hooks.chooseWordBook = RunBookChooser;
    hooks.reciteWords = [](CWordMainPage& page, const WordInfoMap& words) {
        const WordModuleContext& context = page.Context();
        // RunReciteWords takes the speech engine and the main dictionary by reference, so without
        // either one the recitation is skipped without a message.
        if (!context.pSpeech || !context.pMainDict)
            return;
        // When the recite run returns, speech notifications are pointed back at the current
        // sub-page's window; with no current sub-page they stay where the run left them.
        RunReciteWords(*context.pSpeech, *context.pMainDict, words, page.GetMainWindow());
        // The strip took the speech events while it was open.
        if (CPropertyPageEx2* pSubPage = page.GetCurSubPage())
            context.pSpeech->SetNotifyWindowMessage(pSubPage->GetSafeHwnd());
    };
    // When pStages is null the dialog keeps its own stage map. The result is TRUE when the dialog
    // holds at least one question result, and FALSE when it closed without any.
    hooks.reExamine = [](CWordMainPage& page, const WordBriefMap& words, const ReExamStageMap* pStages) {
        CWordReExamineDlg dlg(page.Context(), page.GetMainWindow());
        dlg.StageWords() = words;
        if (pStages)
            dlg.StageMap() = *pStages;
        // The back pointer stays valid because the dialog lives only inside this call, which holds
        // the page by reference.
        dlg.m_pWordMainPage = &page;
        dlg.DoModal();
        return dlg.Questions().Results().empty() ? FALSE : TRUE;
    };
    hooks.showAllRecords = [](CWordMainPage& page) {
        CKnewWordDlg dlg(&page, page.GetMainWindow());
        dlg.DoModal();
    };
    hooks.relearnWords = [](CWordMainPage& page, const WordInfoMap& words) {
        CWordRelearnDlg dlg(page.Context(), page.GetMainWindow());
        // The relearn dialog keeps words in the brief form, so the full records are converted into
        // its own map.
        WordMapToBrief(words, dlg.m_words);
        dlg.m_pWordMainPage = &page;
        dlg.DoModal();
    };
    hooks.showWordDetailRecord = [](CWordMainPage& page) {
        CWordDetailRecordDlg dlg(page.GetMainWindow());
        dlg.m_pWordMainPage = &page;
        dlg.DoModal();
    };
    // The dialog gets its own copy of the word map, taken before it is shown.
    hooks.showKnewWords = [](CWordMainPage& page, const WordInfoMap& words) {
        CShowKnewWordDlg dlg(page.Context(), page.GetMainWindow());
        dlg.m_words = words;
        dlg.DoModal();
    };
    return hooks;
}
