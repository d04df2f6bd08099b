/*
 * Wraps the speech control for the strip, sets the mode (0 for words with a dictionary lookup, 1
 * for lines without one), copies the items and runs the strip modally.
 */
#include "vocabulary/recite/reciteentry.h"

#include "vocabulary/dictionaryindex.h"
#include "vocabulary/recite/recitedlg.h"
#include "vocabulary/recite/voxtrelrecitespeech.h"

int RunReciteWords(CVoxtrelCtrl& speech, CDictionaryIndex& dictionary, const WordInfoMap& words, QWidget* pMainWnd)
{
    CVoxtrelReciteSpeech voice(speech);
    CReciteDlg dlg(
        voice,
        [&dictionary](const std::string& strWord) {
            // The dictionary is captured by reference. It outlives the lambda because DoModal
            // returns before this function does.
            dictionary.Lookup(strWord);
            return dictionary.CurrentEntry();
        },
        pMainWnd);
    dlg.Steps().m_nMode = 0;
    dlg.Steps().m_words = words;
    return dlg.DoModal();
}

int RunReciteLines(CVoxtrelCtrl& speech, const SpokenLessonItemMap& lines, QWidget* pMainWnd)
{
    CVoxtrelReciteSpeech voice(speech);
    CReciteDlg dlg(voice, nullptr, pMainWnd);
    dlg.Steps().m_nMode = 1;
    dlg.Steps().m_lines = lines;
    return dlg.DoModal();
}
