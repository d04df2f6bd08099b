/*
 * Turns a spoken lesson's lines into an export plan. BuildSpokenExportList flattens the lines into
 * numbered entries, by dialogue or by sentence mode. MakeSpokenExportPlan turns those entries into
 * speech cues: it groups sentences itself, or passes dialogues to MakePairedExportPlan.
 * RunSpokenExport calls both after BeginSpeechMp3Export and hands the plan to RunSpeechMp3Export.
 * Entries holding only blanks keep their numbers but produce no sound.
 */
#include "modules/spoken/export/spokenexportjob.h"

#include "common/text/texthelpers.h"
#include "platform/strutil.h"

#include <string_view>

namespace {

int VoiceOf(const SpokenLessonItem& line)
{
    // Any non-zero nSex maps to voice 1.
    return line.nSex == 0 ? 0 : 1;
}

// Where a variant's trailing note starts ("(", "（" or "*", the first kind found, in
// that order); -1 without one.
int NoteStart(const std::string& strVariant)
{
    // Marks are tried in this order over the whole string, so "x * y (z)" splits at "(" even
    // though "*" comes earlier.
    for (std::string_view mark : {std::string_view("("), std::string_view("（"), std::string_view("*")}) {
        const int nAt = str::Find(strVariant, mark);
        if (nAt >= 0)
            return nAt;
    }
    return -1;
}

SpokenExportList DialogueEntries(const SpokenExportJob& job)
{
    SpokenExportList list;
    int k = 0;
    for (const auto& [n, line] : job.lines) {
        // Each line takes two slots even when Chinese is not exported, so the k-th line in map
        // order has its English at 2k and its Chinese at 2k+1, whatever its own line number.
        list[k] = {line.strEnglish, VoiceOf(line), false};
        list[k + 1] = {job.bExportChinese ? line.strChinese : std::string(), VoiceOf(line), true};
        k += 2;
    }
    return list;
}

SpokenExportList SentenceEntries(const SpokenExportJob& job)
{
    SpokenExportList list;
    int k = 0;
    for (const auto& [n, line] : job.lines) {
        const int nVoice = VoiceOf(line);
        // A sentence opens with its Chinese entry, marked as starting the sentence; an empty
        // Chinese text still takes its slot.
        list[k++] = {job.bExportChinese ? line.strChinese : std::string(), nVoice, true, true};
        // CountSeparators returns the number of variants minus one: "a|b" gives 1, so i runs over
        // 0 and 1.
        const int nVariants = CountSeparators("|", line.strEnglish);
        for (int i = 0; i <= nVariants; ++i) {
            const std::string strVariant = GetSubString("|", line.strEnglish, i);
            const int nNote = NoteStart(strVariant);
            if (nNote < 0) {
                list[k++] = {strVariant, nVoice, false};
                continue;
            }
            // The note, starting at its mark, becomes a Chinese-voice entry after the English
            // part: "Hi (informal)" gives "Hi " and "(informal)".
            list[k++] = {strVariant.substr(0, static_cast<std::size_t>(nNote)), nVoice, false};
            list[k++] = {job.bExportChinese ? strVariant.substr(static_cast<std::size_t>(nNote)) : std::string(),
                         nVoice, true};
        }
    }
    return list;
}

// Mode 1: every entry is heard in its own voice; a sentence with its variants is one
// group, heard the repeat count times in a row.
SpeechExportPlan SentencePlan(const SpokenExportJob& job, const SpokenExportList& list)
{
    SpeechExportPlan plan;
    // The progress bound counts nRepeat + 2 steps per entry, blank entries included: 4 entries
    // with nRepeat 2 give 16.
    plan.nProgressMax = (job.nRepeat + 2) * static_cast<int>(list.size());
    std::vector<SpeechCue> once;
    auto closeGroup = [&] {
        if (once.empty())
            return;
        std::vector<SpeechCue>& group = plan.groups.emplace_back();
        // The cues are copied nRepeat times in a row: with nRepeat 2, [A, B] becomes [A, B, A, B].
        for (int r = 0; r < job.nRepeat; ++r)
            group.insert(group.end(), once.begin(), once.end());
        once.clear();
    };
    for (const auto& [nEntry, entry] : list) {
        // A sentence's first entry closes the previous group before anything else, so a blank
        // entry never splits a group.
        if (entry.bStartsSentence)
            closeGroup();
        if (str::Trimmed(entry.strText).empty())
            continue;
        // Each non-blank entry gets one clip, but it appears in its group once per repeat.
        plan.clips.push_back({nEntry, entry.strText, entry.bChinese, entry.nVoice});
        once.push_back({nEntry, entry.strText});
    }
    closeGroup();
    return plan;
}

}  // namespace

SpokenExportList BuildSpokenExportList(const SpokenExportJob& job)
{
    return job.nMode == SpokenExportJob::Sentences ? SentenceEntries(job) : DialogueEntries(job);
}

SpeechExportPlan MakeSpokenExportPlan(const SpokenExportJob& job, const SpokenExportList& list)
{
    if (job.nMode == SpokenExportJob::Sentences)
        return SentencePlan(job, list);
    SpeechItemMap items;
    for (const auto& [nEntry, entry] : list) {
        // A text of blanks only has nothing to say either.
        const std::string strText = str::Trimmed(entry.strText).empty() ? std::string() : entry.strText;
        // Both text fields of the item get the same string, which is empty for a text of blanks
        // only.
        items[nEntry] = {strText, strText, entry.nVoice};
    }
    return MakePairedExportPlan(items, job.bExportChinese, job.nRepeat);
}

ExportResult RunSpokenExport(SpokenExportJob& job)
{
    // The page speaks on in the English female voice.
    job.nVoiceAfter = 1;
    BeginSpeechMp3Export(job);
    return RunSpeechMp3Export(job, MakeSpokenExportPlan(job, BuildSpokenExportList(job)));
}
