#include "words/export/wordmp3exportjob.h"

#include "common/audio/mp3encoder.h"
#include "common/audio/wavefile.h"
#include "common/audio/wavejoin.h"
#include "common/progress/progressbar.h"
#include "common/subtitles/lrcwriter.h"
#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "platform/fileio.h"
#include "platform/strutil.h"
#include "uikit/controls/folderutil.h"
#include "words/export/exportspeech.h"

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace {

void Status(const WordMp3ExportJob& job, const std::string& strText)
{
    if (job.status)
        job.status(strText);
}

void Step(const WordMp3ExportJob& job, int nDelta)
{
    if (job.pProgress)
        job.pProgress->StepBy(nDelta);
}

bool Aborted(const WordMp3ExportJob& job)
{
    return job.bAbort.load();
}

void RemoveFile(const std::string& strPath)
{
    std::error_code ec;
    std::filesystem::remove(ToDiskPath(strPath), ec);
}

bool RenameFile(const std::string& strFrom, const std::string& strTo)
{
    std::error_code ec;
    std::filesystem::rename(ToDiskPath(strFrom), ToDiskPath(strTo), ec);
    return !ec;
}

// A text the engine could not speak still takes its place in the joined audio and in
// the lyric file, as a file of one silent sample: the join and the lyric times then
// stay in step, and an item never borrows the file of an earlier export.
void EnsureSpokenFile(const std::string& strPath)
{
    {
        CWaveFile file;
        if (file.Open(strPath) > 0 && file.GetFormat()->wBitsPerSample == 16)
            return;
    }
    WAVEFORMATEX format{WAVE_FORMAT_PCM, 1, 22050, 22050 * 2, 2, 16, 0};
    CWaveFile file;
    const std::int16_t nSilence = 0;
    if (file.AllocateFormat() && file.SetFormat(&format) && file.Create(strPath))
        file.Write(&nSilence, sizeof(nSilence));
    file.Close();
}

void SpeakItem(WordMp3ExportJob& job, const std::string& strText, const std::string& strFile)
{
    RemoveFile(strFile);
    if (job.pSpeech)
        job.pSpeech->SaveAsWav(strText, strFile);
    EnsureSpokenFile(strFile);
}

// FALSE when no file can be made at the path: an unwritable folder or a full disk.
bool CanWrite(const std::string& strPath)
{
    std::FILE* f = std::fopen(ToDiskPath(strPath).c_str(), "wb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

std::string LyricText(std::string strText)
{
    str::Replace(strText, "。", " ");
    return strText;
}

}  // namespace

std::string JoinedWavPath(const WordMp3ExportJob& job)
{
    return job.strWorkFolder + "/Fanial.wav";
}

std::string ItemWavPath(const WordMp3ExportJob& job, int nItem)
{
    return str::Format("%s/%d.wav", job.strWorkFolder.c_str(), nItem);
}

std::string LyricPathOf(const std::string& strMp3Path)
{
    return str::Left(strMp3Path, static_cast<int>(strMp3Path.size()) - 4) + ".lrc";
}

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

ExportResult MakeWordWavs(WordMp3ExportJob& job, const ExportItemMap& items, const std::string& strMp3Out)
{
    for (const auto& [nItem, strText] : items) {
        if (nItem % 2 != 0)
            continue;
        if (Aborted(job))
            return ExportResult::Cancelled;
        // The voice is chosen again for every item: a page may have spoken with
        // another voice of the same control in between.
        if (job.pSpeech)
            job.pSpeech->SetEnglishVoice(job.nVoice);
        SpeakItem(job, strText, ItemWavPath(job, nItem));
        Step(job, 1);
    }
    if (job.nChinese) {
        for (const auto& [nItem, strText] : items) {
            if (nItem % 2 == 0)
                continue;
            if (Aborted(job))
                return ExportResult::Cancelled;
            if (job.pSpeech)
                job.pSpeech->SetChineseVoice(job.nVoice);
            SpeakItem(job, ConvertPartOfSpeech(strText, true), ItemWavPath(job, nItem));
            Step(job, 1);
        }
    }

    std::vector<std::string> playList;
    for (const auto& [nItem, strText] : items) {
        if (job.nChinese) {
            if (nItem % 2 == 0)
                continue;
            for (int r = 0; r < job.nRepeat; ++r) {
                playList.push_back(ItemWavPath(job, nItem - 1));
                playList.push_back(ItemWavPath(job, nItem));
            }
        } else if (nItem % 2 == 0) {
            for (int r = 0; r < job.nRepeat; ++r)
                playList.push_back(ItemWavPath(job, nItem));
        }
    }
    if (Aborted(job))
        return ExportResult::Cancelled;
    // A joined file of an earlier export must never be encoded in place of this one.
    const std::string strJoined = JoinedWavPath(job);
    RemoveFile(strJoined);
    if (!JoinWaveFiles(playList, strJoined, job.pProgress)) {
        RemoveFile(strJoined);
        return ExportResult::AudioFailed;
    }
    if (Aborted(job))
        return ExportResult::Cancelled;
    if (!CanWrite(strMp3Out))
        return ExportResult::TargetFailed;
    CMp3Encoder encoder(GetAppFolder());
    if (EncodeSondrel(encoder, strJoined, strMp3Out) != 0) {
        RemoveFile(strMp3Out);
        // With the encoder loaded, a failure is the target's: its disk is full.
        return encoder.GetLoadState() == CMp3Encoder::LoadState::Ready ? ExportResult::TargetFailed
                                                                        : ExportResult::AudioFailed;
    }
    Step(job, 5);
    if (job.pSpeech)
        job.pSpeech->SetEnglishVoice(job.nVoice);
    return ExportResult::Done;
}

ExportResult MakeWordLrc(WordMp3ExportJob& job, const ExportItemMap& items, const std::string& strLyricOut)
{
    Status(job, "正在生成歌词文件...");
    CLrcTextFile file;
    if (!WriteLrcOpen(strLyricOut, file))
        return ExportResult::LyricFailed;
    WriteLrcTag(file, "ar", job.strEdition);
    WriteLrcTag(file, "ti", job.strTitle);
    WriteLrcTag(file, "al", job.strTitle);
    WriteLrcTag(file, "by", job.strLyricBy);

    double t = 0.0;
    // A spoken item's line, then an empty line over the second of silence after it.
    auto writeSpoken = [&](const std::string& strLine, double dSeconds) {
        WriteLrcLine(file, strLine, t);
        t += dSeconds;
        WriteLrcLine(file, "", t);
        t += 1.0;
    };
    std::string strEnglish;
    int nEnglishItem = 0;
    for (const auto& [nItem, strText] : items) {
        if (Aborted(job))
            return ExportResult::Cancelled;
        if (nItem % 2 == 0) {
            strEnglish = LyricText(strText);
            nEnglishItem = nItem;
            if (job.nChinese)
                continue;
            const double dE = GetWaveDuration(ItemWavPath(job, nItem));
            for (int r = 0; r < job.nRepeat; ++r)
                writeSpoken(strEnglish, dE);
            Step(job, 1);
        } else if (job.nChinese) {
            const double dE = GetWaveDuration(ItemWavPath(job, nEnglishItem));
            const double dC = GetWaveDuration(ItemWavPath(job, nItem));
            for (int r = 0; r < job.nRepeat; ++r) {
                writeSpoken(strEnglish, dE);
                writeSpoken(strText, dC);
            }
            Step(job, 1);
        }
    }
    return file.Close() ? ExportResult::Done : ExportResult::LyricFailed;
}

ExportResult RunWordMp3Export(WordMp3ExportJob& job)
{
    CFolderUtil folders;
    // Files left by an earlier export that failed are never part of this one.
    folders.DeleteFolder(job.strWorkFolder);
    folders.CreateFolder(job.strWorkFolder, TRUE);
    Status(job, "正在生成音频文件...");

    const ExportItemMap items = BuildExportItems(job);
    const int nFull = (job.nRepeat + 2) * static_cast<int>(items.size());
    if (job.pProgress)
        job.pProgress->SetRange(0, nFull);
    if (items.empty()) {
        Status(job, "导出失败！");
        return ExportResult::NoWords;
    }

    // Both files are made beside their targets and put in place together at the end,
    // so a failed or stopped export leaves no half-written MP3 and keeps an older one.
    const std::string strMp3Temp = job.strMp3Path + ".part";
    const std::string strLyricPath = LyricPathOf(job.strMp3Path);
    const std::string strLyricTemp = strLyricPath + ".part";
    auto finish = [&](ExportResult result) {
        RemoveFile(strMp3Temp);
        RemoveFile(strLyricTemp);
        if (result == ExportResult::Cancelled)
            folders.DeleteFolder(job.strWorkFolder);
        Status(job, result == ExportResult::Cancelled ? "导出已取消" : "导出失败！");
        return result;
    };

    ExportResult result = MakeWordWavs(job, items, strMp3Temp);
    if (result != ExportResult::Done)
        return finish(result);
    result = MakeWordLrc(job, items, strLyricTemp);
    if (result == ExportResult::Cancelled)
        return finish(result);
    if (!RenameFile(strMp3Temp, job.strMp3Path))
        return finish(ExportResult::TargetFailed);
    if (result != ExportResult::Done || !RenameFile(strLyricTemp, strLyricPath))
        return finish(ExportResult::LyricFailed);

    folders.DeleteFolder(job.strWorkFolder);
    if (job.pProgress)
        job.pProgress->SetPos(nFull);
    Status(job, "导出成功！");
    return ExportResult::Done;
}
