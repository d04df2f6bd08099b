/*
 * Turns a word export job into numbered item pairs, then into the spoken and lyric text of each
 * item, and runs the shared speech MP3 export on them. RunWordMp3Export begins the shared export
 * first. It then builds the items from the words, plus one example sentence per word when examples
 * are on, and passes MakeWordExportPlan's plan to RunSpeechMp3Export.
 */
#include "words/export/wordmp3exportjob.h"

#include "common/text/texthelpers.h"
#include "platform/strutil.h"

namespace {

std::string LyricText(std::string strText)
{
    // In the lyric file, the "。" that joins a word to its spelled letters becomes a space.
    str::Replace(strText, "。", " ");
    return strText;
}

}  // namespace

ExportItemMap BuildExportItems(WordMp3ExportJob& job)
{
    ExportItemMap items;
    int k = 0;
    for (const auto& [key, info] : job.words) {
        // Each word takes two items and a word with an example takes four. With two words where
        // only the first has an example, the items are 0 to 5, with the example at 2 and 3.
        items[k] = job.nSpell ? info.strWord + "。" + SeparateLetters(info.strWord) : info.strWord;
        items[k + 1] = job.nChinese ? info.strExplain : std::string();
        k += 2;
        if (!job.nExample || !job.mainDict)
            continue;
        job.mainDict->Lookup(info.strWord);
        // The look-up answers with the first entry at or after the word; only the
        // word's own entry lends its examples.
        if (!str::EqualsNoCase(job.mainDict->CurrentEntry().strWord, info.strWord))
            continue;
        const std::string strSentences = job.mainDict->CurrentEntry().strExamples;
        if (strSentences.empty())
            continue;
        int n = CountSeparators("#", strSentences);
        // n is kept at least 1 so the modulo below never divides by zero.
        if (n == 0)
            n = 1;
        const int i = static_cast<int>(job.random() % static_cast<unsigned>(n));
        std::string strExample = GetSubString("#", strSentences, i);
        str::Remove(strExample, '~');
        str::Remove(strExample, '^');
        // An example is split at "|": its English part becomes item k and its Chinese part item
        // k+1.
        items[k] = GetSubString("|", strExample, 0);
        items[k + 1] = job.nChinese ? GetSubString("|", strExample, 1) : std::string();
        k += 2;
    }
    return items;
}

SpeechExportPlan MakeWordExportPlan(const WordMp3ExportJob& job, const ExportItemMap& items)
{
    SpeechItemMap speech;
    for (const auto& [nItem, strText] : items) {
        if (nItem % 2 == 0)
            speech[nItem] = {strText, LyricText(strText), job.nVoice};
        else if (job.nChinese)
            speech[nItem] = {strText.empty() ? strText : ConvertPartOfSpeech(strText, true), strText, job.nVoice};
        else
            speech[nItem] = {};
    }
    return MakePairedExportPlan(speech, job.nChinese != 0, job.nRepeat);
}

ExportResult RunWordMp3Export(WordMp3ExportJob& job)
{
    job.nVoiceAfter = job.nVoice;
    BeginSpeechMp3Export(job);
    const ExportItemMap items = BuildExportItems(job);
    return RunSpeechMp3Export(job, MakeWordExportPlan(job, items));
}
