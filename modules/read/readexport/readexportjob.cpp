#include "modules/read/readexport/readexportjob.h"

ExportResult RunReadMp3Export(ReadExportJob& job)
{
    job.words.clear();
    for (const auto& [nNumber, strText] : job.sentences) {
        WordInfo sentence;
        sentence.strWord = strText;
        job.words.emplace(nNumber, std::move(sentence));
    }
    job.nSpell = 0;
    job.nChinese = 0;
    job.nExample = 0;
    job.nRepeat = 1;
    job.mainDict.reset();
    return RunWordMp3Export(job);
}
