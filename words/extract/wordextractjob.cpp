/*
 * Cuts each line into sentence segments and each segment into words. Every word and every run of
 * up to four words is looked up through a per-job cache. RunWordExtract drives this line by line,
 * reports progress and stops between segments when bAbort is set. AddToNewWordBook later moves the
 * results into the new-word book.
 */
#include "words/extract/wordextractjob.h"

#include "common/lessons/readlesson.h"
#include "common/progress/progressbar.h"
#include "common/subtitles/medialyricfile.h"
#include "common/text/texthelpers.h"
#include "platform/strutil.h"
#include "vocabulary/lookup/wordlookup.h"
#include "vocabulary/newwordstore.h"
#include "words/knewwordstore.h"

const char* const kWordLevelNames[kWordLevelCount] = {"所有",     "小学",       "初中及以下",
                                                      "高中及以下", "四级及以下", "六级及以下"};

namespace {

bool IsWordByte(char ch)
{
    return (ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z') || ch == '-' || ch == '\'';
}

const std::optional<WordInfo>& Lookup(WordExtractJob& job, const std::string& strCandidate)
{
    // The returned reference points into job.lookups; inserting other keys into a std::map leaves
    // it valid.
    auto it = job.lookups.find(strCandidate);
    if (it != job.lookups.end())
        return it->second;
    std::optional<WordInfo> entry;
    WordInfo record;
    if (job.mainDict && LookupInflectedWord(*job.mainDict, strCandidate, record, TRUE))
        entry = std::move(record);
    return job.lookups.emplace(strCandidate, std::move(entry)).first->second;
}

}  // namespace

BOOL LoadExtractLines(int bLyric, const std::string& strPath, ExtractLineMap& lines)
{
    // The map is cleared even when loading fails. Lines are renumbered 1, 2, 3 in the order of the
    // file's own keys.
    lines.clear();
    if (bLyric) {
        CMediaLyricFile file;
        if (!file.Load(strPath))
            return FALSE;
        int n = 0;
        for (const auto& [nStart, line] : file.m_mapLines)
            lines[++n] = line.strEnglish;
        return TRUE;
    }
    CReadLesson lesson;
    if (lesson.Load(strPath)) {
        int n = 0;
        for (const auto& [nKey, item] : lesson.m_mapItems)
            lines[++n] = item.strEnglish;
    }
    return TRUE;
}

std::vector<std::string> SplitSegmentWords(std::string strSegment)
{
    str::Trim(strSegment);
    if (!strSegment.empty() && strSegment.front() == '-')
        strSegment.erase(0, 1);
    // The added space ends the last word inside the loop, so no flush is needed afterwards.
    strSegment += ' ';
    std::vector<std::string> words;
    std::string strWord;
    // By whole characters: a trail byte of a Chinese character may equal a letter.
    for (std::size_t i = 0; i < strSegment.size();) {
        const std::size_t nLen = str::CharLength(strSegment, i);
        if (nLen == 1 && IsWordByte(strSegment[i])) {
            strWord += strSegment[i];
        } else {
            str::Trim(strWord);
            if (!strWord.empty())
                words.push_back(strWord);
            strWord.clear();
        }
        // A length of 0 still advances one byte, so the loop always ends.
        i += nLen == 0 ? 1 : nLen;
    }
    return words;
}

void ExtractWordsOfLine(WordExtractJob& job, const std::string& strSegment)
{
    const std::vector<std::string> words = SplitSegmentWords(strSegment);
    const int nLevelMax = job.nLevel;
    for (std::size_t i = 0; i < words.size(); ++i) {
        std::string strCandidate;
        // From each word, up to four words are tried: "look", "up", "to" gives "look", "look up"
        // and "look up to" from the first. A shorter candidate without an entry does not stop the
        // longer ones.
        for (std::size_t j = i; j < words.size() && j <= i + 3; ++j) {
            strCandidate += (j == i ? "" : " ") + words[j];
            if (job.resultKeys.count(str::ToLower(strCandidate)))
                continue;
            const std::optional<WordInfo>& entry = Lookup(job, strCandidate);
            if (!entry)
                continue;
            // When a level is chosen, entries without a level are dropped as well as higher ones:
            // at level 3, only entries of level 1 to 3 stay.
            if (nLevelMax != 0 && (entry->nLevel == 0 || entry->nLevel > nLevelMax))
                continue;
            // Results are keyed by the dictionary's form of the word, so candidates that find the
            // same entry keep a single result.
            job.results[entry->strWord] = *entry;
            job.resultKeys.insert(str::ToLower(entry->strWord));
            if (job.notify)
                job.notify(0);
        }
    }
}

ExtractResult RunWordExtract(WordExtractJob& job)
{
    job.results.clear();
    job.resultKeys.clear();
    if (job.pProgress)
        job.pProgress->SetRange(0, static_cast<int>(job.lines.size()));
    int k = 0;
    for (const auto& [nLine, strText] : job.lines) {
        for (const auto& [nSegment, strSegment] : SplitSentences(strText)) {
            // The abort flag is checked before each segment, so a stop keeps the results gathered
            // so far.
            if (job.bAbort.load())
                return ExtractResult::Stopped;
            ExtractWordsOfLine(job, strSegment);
        }
        if (job.pProgress)
            job.pProgress->SetPos(k);
        ++k;
    }
    if (job.pProgress)
        job.pProgress->SetPos(static_cast<int>(job.lines.size()));
    return ExtractResult::Finished;
}

int AddToNewWordBook(const ExtractResultMap& results, CKnewWordStore* pKnown, CNewWordStore& newWords)
{
    int nAdded = 0;
    for (const auto& [strWord, info] : results) {
        // With no known-word store, every result is added.
        if (pKnown && pKnown->IsKnown(info.strWord))
            continue;
        newWords.AddWord(info.strWord, info.strPhonetic, info.strExplain, "");
        ++nAdded;
    }
    return nAdded;
}
