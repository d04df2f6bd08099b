#include "words/export/wordmp3exportjob.h"

#include "common/text/texthelpers.h"
#include "platform/strutil.h"

namespace {

std::string LyricText(std::string strText)
{
    str::Replace(strText, "。", " ");
    return strText;
}

}  // namespace

ExportItemMap BuildExportItems(WordMp3ExportJob& job)
{
    ExportItemMap items;
    int k = 0;
    for (const auto& [key, info] : job.words) {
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
        if (n == 0)
            n = 1;
        const int i = static_cast<int>(job.random() % static_cast<unsigned>(n));
        std::string strExample = GetSubString("#", strSentences, i);
        str::Remove(strExample, '~');
        str::Remove(strExample, '^');
        items[k] = GetSubString("|", strExample, 0);
        items[k + 1] = job.nChinese ? GetSubString("|", strExample, 1) : std::string();
        k += 2;
    }
    return items;
}

SpeechExportPlan MakeWordExportPlan(const WordMp3ExportJob& job, const ExportItemMap& items)
{
    SpeechExportPlan plan;
    plan.nProgressMax = (job.nRepeat + 2) * static_cast<int>(items.size());
    // A text left empty (an example without its Chinese) is neither spoken nor heard,
    // so the audio and the lyric lines stay in step without a pause for nothing.
    for (const auto& [nItem, strText] : items)
        if (nItem % 2 == 0 && !strText.empty())
            plan.clips.push_back({nItem, strText, false, job.nVoice});
    if (job.nChinese)
        for (const auto& [nItem, strText] : items)
            if (nItem % 2 != 0 && !strText.empty())
                plan.clips.push_back({nItem, ConvertPartOfSpeech(strText, true), true, job.nVoice});

    for (const auto& [nItem, strText] : items) {
        if (job.nChinese ? nItem % 2 == 0 : nItem % 2 != 0)
            continue;
        std::vector<SpeechCue> once;
        const int nEnglish = job.nChinese ? nItem - 1 : nItem;
        const auto english = items.find(nEnglish);
        if (english != items.end() && !english->second.empty())
            once.push_back({nEnglish, LyricText(english->second)});
        if (job.nChinese && !strText.empty())
            once.push_back({nItem, strText});
        std::vector<SpeechCue>& group = plan.groups.emplace_back();
        for (int r = 0; r < job.nRepeat; ++r)
            group.insert(group.end(), once.begin(), once.end());
    }
    return plan;
}

ExportResult RunWordMp3Export(WordMp3ExportJob& job)
{
    job.nVoiceAfter = job.nVoice;
    BeginSpeechMp3Export(job);
    const ExportItemMap items = BuildExportItems(job);
    return RunSpeechMp3Export(job, MakeWordExportPlan(job, items));
}
