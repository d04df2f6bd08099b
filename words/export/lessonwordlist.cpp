/*
 * Helpers shared by the export and print pages. They read the page's ini settings into its check
 * boxes and list the lesson words to match, write a check box back to its key, and speak a clicked
 * row's word.
 */
#include "words/export/lessonwordlist.h"

#include "common/system/filehelpers.h"
#include "common/wrappers/voxtrelctrl.h"
#include "platform/profile.h"
#include "uikit/html/htmlctrl.h"
#include "words/export/wordlisthtml.h"
#include "words/mainpage/wordmainpage.h"
#include "words/steps/wordrandom.h"
#include "words/steps/wordsteps.h"

WordInfoMap ListLessonWords(CWordMainPage& page, CHtmlCtrl& html, const char* pszSection)
{
    const std::string strIni = GetIniPath();
    const int nIncludeKnown = GetPrivateProfileInt(pszSection, "IncludeKnewWord", 1, strIni);
    const int nRandom = GetPrivateProfileInt(pszSection, "RandomShow", 1, strIni);
    html.SetElementChecked("chk_KnewWord", nIncludeKnown ? TRUE : FALSE);
    html.SetElementChecked("chk_RandomShow", nRandom ? TRUE : FALSE);
    WordInfoMap words = page.m_CurLearnWords;
    // Known words are dropped before the shuffle, and the title is set last, so its count is the
    // number of words actually listed.
    if (nIncludeKnown == 0)
        CopyUnknownLessonWords(words, page);
    if (nRandom != 0)
        ShuffleWords(words);
    ShowLessonTitle(page, &html, static_cast<int>(words.size()));
    return words;
}

void WriteListOption(CHtmlCtrl& html, const char* pszSection, const char* pszKey, const char* pszBox)
{
    // Writes "1" or "0", which ListLessonWords reads back as nonzero or zero.
    WritePrivateProfileString(pszSection, pszKey, html.IsElementChecked(pszBox) ? "1" : "0", GetIniPath());
}

void SpeakListWord(CWordMainPage* pPage, const std::string& strCommand)
{
    CVoxtrelCtrl* pSpeech = pPage ? pPage->Context().pSpeech : nullptr;
    // With no page or no speech control, nothing is spoken.
    if (!pSpeech)
        return;
    pSpeech->SetEnglishMaleVoice();
    pSpeech->Speak(WordOfSpeechCommand(strCommand), FALSE, FALSE, TRUE);
}
