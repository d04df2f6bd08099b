#include "words/records/relearnword.h"

#include "words/knewwordstore.h"
#include "words/mainpage/wordmodulecontext.h"
#include "words/steps/wordsteps.h"
#include "words/wordrecordstore.h"

void RelearnWord(const WordModuleContext& context, CWordMainPage* pWordMainPage, const WordBrief& word)
{
    if (word.strWord.empty())
        return;
    if (context.pWordRecordStore)
        context.pWordRecordStore->ResetWordResults(word.strWord);
    // By the word, not by the record's learn time: a record handed over without that
    // time (an error word) would otherwise stay listed on its day while no longer known.
    if (context.pKnewWordStore)
        context.pKnewWordStore->RemoveWord(word.strWord);
    if (pWordMainPage)
        AddWordToCurrentList(*pWordMainPage, word.strWord, word.strPhonetic, word.strExplain);
}
