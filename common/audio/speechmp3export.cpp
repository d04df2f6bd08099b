#include "common/audio/speechmp3export.h"

#include "common/audio/exportspeech.h"
#include "common/audio/mp3encoder.h"
#include "common/audio/wavefile.h"
#include "common/audio/wavejoin.h"
#include "common/progress/progressbar.h"
#include "common/subtitles/lrcwriter.h"
#include "common/system/filehelpers.h"
#include "platform/fileio.h"
#include "platform/strutil.h"

#include <cstdio>
#include <filesystem>
#include <map>
#include <system_error>

namespace {

void Status(const SpeechMp3Job& job, const std::string& strText)
{
    if (job.status)
        job.status(strText);
}

void Step(const SpeechMp3Job& job, int nDelta)
{
    if (job.pProgress)
        job.pProgress->StepBy(nDelta);
}

bool Aborted(const SpeechMp3Job& job)
{
    return job.bAbort.load();
}

void RemoveFile(const std::string& strPath)
{
    std::error_code ec;
    std::filesystem::remove(ToDiskPath(strPath), ec);
}

void RemoveFolder(const std::string& strPath)
{
    std::error_code ec;
    std::filesystem::remove_all(ToDiskPath(strPath), ec);
}

bool RenameFile(const std::string& strFrom, const std::string& strTo)
{
    std::error_code ec;
    std::filesystem::rename(ToDiskPath(strFrom), ToDiskPath(strTo), ec);
    return !ec;
}

// A text the engine could not speak still takes its place in the joined audio and in
// the lyric file, as a file of one silent sample: the join and the lyric times then
// stay in step, and a clip never borrows the file of an earlier export.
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

void SpeakClip(SpeechMp3Job& job, const SpeechClip& clip)
{
    const std::string strFile = ItemWavPath(job, clip.nNumber);
    RemoveFile(strFile);
    if (job.pSpeech) {
        // The voice is chosen again for every clip: a page may have spoken with
        // another voice of the same control in between.
        if (clip.bChinese)
            job.pSpeech->SetChineseVoice(clip.nVoice);
        else
            job.pSpeech->SetEnglishVoice(clip.nVoice);
        job.pSpeech->SaveAsWav(clip.strSpeak, strFile);
    }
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

ExportResult MakeAudio(SpeechMp3Job& job, const SpeechExportPlan& plan, const std::string& strMp3Out)
{
    for (const SpeechClip& clip : plan.clips) {
        if (Aborted(job))
            return ExportResult::Cancelled;
        SpeakClip(job, clip);
        Step(job, 1);
    }
    std::vector<std::string> playList;
    for (const std::vector<SpeechCue>& group : plan.groups)
        for (const SpeechCue& cue : group)
            playList.push_back(ItemWavPath(job, cue.nClip));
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
        // With the encoder loaded and doing its part, a failure is the target's: its
        // disk is full.
        const bool bEncoderFailed = encoder.GetLoadState() != CMp3Encoder::LoadState::Ready || encoder.HasFailed();
        return bEncoderFailed ? ExportResult::AudioFailed : ExportResult::TargetFailed;
    }
    Step(job, 5);
    if (job.pSpeech)
        job.pSpeech->SetEnglishVoice(job.nVoiceAfter);
    return ExportResult::Done;
}

ExportResult MakeLyrics(SpeechMp3Job& job, const SpeechExportPlan& plan, const std::string& strLyricOut)
{
    Status(job, "正在生成歌词文件...");
    CLrcTextFile file;
    if (!WriteLrcOpen(strLyricOut, file))
        return ExportResult::LyricFailed;
    WriteLrcTag(file, "ar", job.strEdition);
    WriteLrcTag(file, "ti", job.strTitle);
    WriteLrcTag(file, "al", job.strTitle);
    WriteLrcTag(file, "by", job.strLyricBy);

    // Each clip's length is read once, however often it is heard.
    std::map<int, double> durations;
    auto duration = [&](int nClip) {
        auto it = durations.find(nClip);
        if (it == durations.end())
            it = durations.emplace(nClip, GetWaveDuration(ItemWavPath(job, nClip))).first;
        return it->second;
    };
    double t = 0.0;
    for (const std::vector<SpeechCue>& group : plan.groups) {
        if (Aborted(job))
            return ExportResult::Cancelled;
        for (const SpeechCue& cue : group) {
            // The text's line, then an empty line over the second of silence after it.
            WriteLrcLine(file, cue.strLyric, t);
            t += duration(cue.nClip);
            WriteLrcLine(file, "", t);
            t += 1.0;
        }
        Step(job, 1);
    }
    return file.Close() ? ExportResult::Done : ExportResult::LyricFailed;
}

}  // namespace

std::string JoinedWavPath(const SpeechMp3Job& job)
{
    return job.strWorkFolder + "/Fanial.wav";
}

std::string ItemWavPath(const SpeechMp3Job& job, int nItem)
{
    return str::Format("%s/%d.wav", job.strWorkFolder.c_str(), nItem);
}

std::string LyricPathOf(const std::string& strMp3Path)
{
    return str::Left(strMp3Path, static_cast<int>(strMp3Path.size()) - 4) + ".lrc";
}

SpeechExportPlan MakePairedExportPlan(const SpeechItemMap& items, bool bChinese, int nRepeat)
{
    SpeechExportPlan plan;
    plan.nProgressMax = (nRepeat + 2) * static_cast<int>(items.size());
    for (const bool bOdd : {false, true}) {
        if (bOdd && !bChinese)
            break;
        for (const auto& [nItem, item] : items)
            if ((nItem % 2 != 0) == bOdd && !item.strSpeak.empty())
                plan.clips.push_back({nItem, item.strSpeak, bOdd, item.nVoice});
    }
    for (const auto& [nItem, item] : items) {
        // One group per pair, led by its Chinese item or, without Chinese, its English.
        if (bChinese ? nItem % 2 == 0 : nItem % 2 != 0)
            continue;
        std::vector<SpeechCue> once;
        const int nEnglish = bChinese ? nItem - 1 : nItem;
        const auto english = items.find(nEnglish);
        if (english != items.end() && !english->second.strSpeak.empty())
            once.push_back({nEnglish, english->second.strLyric});
        if (bChinese && !item.strSpeak.empty())
            once.push_back({nItem, item.strLyric});
        std::vector<SpeechCue>& group = plan.groups.emplace_back();
        for (int r = 0; r < nRepeat; ++r)
            group.insert(group.end(), once.begin(), once.end());
    }
    return plan;
}

void BeginSpeechMp3Export(SpeechMp3Job& job)
{
    RemoveFolder(job.strWorkFolder);
    CreateFolders(job.strWorkFolder);
    Status(job, "正在生成音频文件...");
}

ExportResult RunSpeechMp3Export(SpeechMp3Job& job, const SpeechExportPlan& plan)
{
    if (job.pProgress)
        job.pProgress->SetRange(0, plan.nProgressMax);
    bool bAnyCue = false;
    for (const std::vector<SpeechCue>& group : plan.groups)
        bAnyCue = bAnyCue || !group.empty();
    if (!bAnyCue) {
        Status(job, "导出失败！");
        return ExportResult::NoWords;
    }

    const std::string strMp3Temp = job.strMp3Path + ".part";
    const std::string strLyricPath = LyricPathOf(job.strMp3Path);
    const std::string strLyricTemp = strLyricPath + ".part";
    auto finish = [&](ExportResult result) {
        RemoveFile(strMp3Temp);
        RemoveFile(strLyricTemp);
        if (result == ExportResult::Cancelled)
            RemoveFolder(job.strWorkFolder);
        Status(job, result == ExportResult::Cancelled ? "导出已取消" : "导出失败！");
        return result;
    };

    ExportResult result = MakeAudio(job, plan, strMp3Temp);
    if (result != ExportResult::Done)
        return finish(result);
    result = MakeLyrics(job, plan, strLyricTemp);
    if (result == ExportResult::Cancelled)
        return finish(result);
    if (!RenameFile(strMp3Temp, job.strMp3Path))
        return finish(ExportResult::TargetFailed);
    if (result != ExportResult::Done || !RenameFile(strLyricTemp, strLyricPath))
        return finish(ExportResult::LyricFailed);

    RemoveFolder(job.strWorkFolder);
    if (job.pProgress)
        job.pProgress->SetPos(plan.nProgressMax);
    Status(job, "导出成功！");
    return ExportResult::Done;
}
