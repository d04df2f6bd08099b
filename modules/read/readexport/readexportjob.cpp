/*
 * Keys each sentence at 0, 2, 4… in the map's order, with its text in both fields and the job's
 * voice, then runs the shared speech MP3 export over that plan.
 */
#include "modules/read/readexport/readexportjob.h"

SpeechExportPlan MakeReadExportPlan(const ReadExportJob& job)
{
    SpeechItemMap items;
    int k = 0;
    for (const auto& [nNumber, strText] : job.sentences) {
        items[k] = {strText, strText, job.nVoice};
        k += 2;
    }
    return MakePairedExportPlan(items, false, 1);
}

ExportResult RunReadMp3Export(ReadExportJob& job)
{
    job.nVoiceAfter = job.nVoice;
    BeginSpeechMp3Export(job);
    return RunSpeechMp3Export(job, MakeReadExportPlan(job));
}
