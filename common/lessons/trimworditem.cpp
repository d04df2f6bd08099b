/*
 * Normalises one WordInfo in place, in two steps whose order matters.
 */
#include "common/lessons/trimworditem.h"

#include "platform/strutil.h"

#include <string>

void TrimWordItem(WordInfo& word)
{
    for (std::string* pText : {&word.strWord, &word.strPhonetic, &word.strThird, &word.strExplain, &word.strExamples,
                               &word.strRoots, &word.strForms, &word.strSynonyms, &word.strAntonyms,
                               &word.strEnglishExplain})
        str::Trim(*pText);
    // The comparison follows the trim, so an examples text of " |# " is cleared as well.
    if (word.strExamples == "|#")
        word.strExamples.clear();
}
