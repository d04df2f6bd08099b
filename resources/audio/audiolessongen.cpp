// Makes the bundled listening lessons from their reviewed text tables: each English
// sentence is spoken by the program's own synthesiser at a slow rate, the sentences
// are joined with pauses into one MP3 made by LAME, and the ".mls" subtitles take each
// line's times from the synthesis itself, so the lit line is the one being heard.
//
// audiolessongen <application folder> <table.tsv>...
// writes Audio/<list>/<Chinese title>.mp3 and .mls per table (the lessons are known by
// their Chinese titles, as the page's first-start lesson names one) and the play list
// Audio/PlayList/news.lst naming the lists, the first table's list first.

#include "common/audio/mp3encoder.h"
#include "common/subtitles/medialyricfile.h"
#include "common/system/filehelpers.h"
#include "common/xml/xmldoc.h"
#include "controls/voxtrel/espeakengine.h"
#include "platform/fileio.h"
#include "platform/gbk.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr int kRate = CEspeakEngine::kSampleRate;
constexpr int kLeadMs = 600;
constexpr int kSentencePauseMs = 700;
constexpr int kParagraphPauseMs = 1300;
constexpr int kWordsPerMinute = 130;  // slow, clear delivery for learners

struct Sentence {
    std::string strEnglish;  // UTF-8
    std::string strChinese;  // UTF-8
    bool bNewParagraph = false;
};

struct LessonText {
    std::string strTitle;  // UTF-8, English
    std::string strChineseTitle;  // UTF-8
    std::string strList;   // UTF-8
    std::vector<Sentence> sentences;
};

bool ReadTable(const fs::path& path, LessonText& lesson)
{
    std::ifstream in(path);
    if (!in)
        return false;
    std::string strLine;
    bool bBlank = false;
    while (std::getline(in, strLine)) {
        if (!strLine.empty() && strLine.back() == '\r')
            strLine.pop_back();
        if (strLine.empty()) {
            bBlank = true;
            continue;
        }
        const std::size_t nTab = strLine.find('\t');
        if (nTab == std::string::npos)
            continue;
        const std::string strFirst = strLine.substr(0, nTab);
        std::string strRest = strLine.substr(nTab + 1);
        if (strFirst == "#TITLE") {
            const std::size_t nSecond = strRest.find('\t');
            lesson.strTitle = strRest.substr(0, nSecond);
            lesson.strChineseTitle = nSecond == std::string::npos ? std::string() : strRest.substr(nSecond + 1);
        }
        else if (strFirst == "#TYPE")
            lesson.strList = strRest;
        else
            lesson.sentences.push_back({strFirst, strRest, bBlank && !lesson.sentences.empty()});
        bBlank = false;
    }
    return !lesson.strTitle.empty() && !lesson.strChineseTitle.empty() && !lesson.strList.empty() &&
           !lesson.sentences.empty();
}

// Samples of one sentence; empty when the synthesiser failed.
std::vector<std::int16_t> Speak(const std::string& strUtf8)
{
    std::vector<std::int16_t> samples;
    SynthRequest request;
    request.strText = QString::fromUtf8(strUtf8).toStdU32String();
    request.nWordsPerMinute = kWordsPerMinute;
    CEspeakEngine& engine = CEspeakEngine::Instance();
    bool bSpoken = false;
    engine.Run(
        [&] {
            bSpoken = engine.Synthesize(request, [&](const std::int16_t* pSamples, int nCount,
                                                     const std::vector<SynthEvent>&) {
                samples.insert(samples.end(), pSamples, pSamples + nCount);
                return true;
            });
        },
        60000);
    if (!bSpoken)
        samples.clear();
    // The synthesiser's own trailing silence would make the line look longer than
    // the speech: trim it so the line ends with its last word.
    while (!samples.empty() && std::abs(samples.back()) < 64)
        samples.pop_back();
    return samples;
}

int MsOf(std::size_t nSamples)
{
    return static_cast<int>(nSamples * 1000 / kRate);
}

void AppendSilence(std::vector<std::int16_t>& samples, int nMs)
{
    samples.insert(samples.end(), static_cast<std::size_t>(nMs) * kRate / 1000, 0);
}

bool WriteMp3(const std::vector<std::int16_t>& samples, const fs::path& path, const std::string& strAppFolder)
{
    CMp3Encoder encoder(strAppFolder);
    if (encoder.GetLoadState() != CMp3Encoder::LoadState::Ready || !encoder.InitStream(Mp3EncoderConfig(), kRate, 1))
        return false;
    std::vector<unsigned char> bytes;
    std::vector<unsigned char> chunk;
    constexpr std::size_t kChunk = 8192;
    for (std::size_t i = 0; i < samples.size(); i += kChunk) {
        if (!encoder.EncodeChunk(samples.data() + i, std::min(kChunk, samples.size() - i), chunk))
            return false;
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    }
    if (!encoder.DeinitStream(chunk))
        return false;
    bytes.insert(bytes.end(), chunk.begin(), chunk.end());
    // The encoder left room for its information frame at the start of the stream.
    const std::vector<unsigned char> info = encoder.GetInfoFrame();
    if (!info.empty() && info.size() <= bytes.size())
        std::copy(info.begin(), info.end(), bytes.begin());
    encoder.CloseStream();
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

// A file name from the Chinese title: every character but separators, controls and
// the marks Windows refuses in names.
std::string FileNameOf(const std::string& strTitle)
{
    std::string strName;
    for (char ch : strTitle) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if (c < 0x20 || std::strchr("/\\:*?\"<>|", ch) != nullptr)
            continue;
        strName += ch;
    }
    return strName;
}

// Lessons of an earlier build with other names would stay in the list beside the new ones.
void ClearListFolder(const fs::path& folder)
{
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        const std::string strExtension = entry.path().extension().string();
        if (entry.is_regular_file() && (strExtension == ".mp3" || strExtension == ".mls"))
            fs::remove(entry.path(), ec);
    }
}

bool MakeLesson(const LessonText& lesson, const fs::path& appFolder)
{
    const fs::path folder = appFolder / "Audio" / lesson.strList;
    fs::create_directories(folder);
    const std::string strName = FileNameOf(lesson.strChineseTitle);
    if (strName.empty())
        return false;

    std::vector<std::int16_t> samples;
    CMediaLyricFile lyrics;
    AppendSilence(samples, kLeadMs);
    int nLine = 1;
    for (const Sentence& sentence : lesson.sentences) {
        if (sentence.bNewParagraph)
            AppendSilence(samples, kParagraphPauseMs - kSentencePauseMs);
        const std::vector<std::int16_t> spoken = Speak(sentence.strEnglish);
        if (spoken.empty()) {
            std::fprintf(stderr, "audiolessongen: cannot speak \"%s\"\n", sentence.strEnglish.c_str());
            return false;
        }
        LyricLine line;
        line.nNumber = nLine++;
        line.nStart = MsOf(samples.size());
        samples.insert(samples.end(), spoken.begin(), spoken.end());
        line.nEnd = MsOf(samples.size());
        line.strEnglish = Utf8ToGbk(sentence.strEnglish);
        line.strChinese = Utf8ToGbk(sentence.strChinese);
        lyrics.m_mapLines[line.nStart] = line;
        AppendSilence(samples, kSentencePauseMs);
    }
    const std::string strAppFolder = FromDiskPath(appFolder) + "/";
    if (!WriteMp3(samples, folder / (strName + ".mp3"), strAppFolder)) {
        std::fprintf(stderr, "audiolessongen: cannot encode %s\n", strName.c_str());
        return false;
    }
    if (!lyrics.SaveMls(FromDiskPath(folder / (strName + ".mp3")))) {
        std::fprintf(stderr, "audiolessongen: cannot write the subtitles of %s\n", strName.c_str());
        return false;
    }
    std::printf("audiolessongen: %s, %d lines, %d s\n", strName.c_str(), nLine - 1, MsOf(samples.size()) / 1000);
    return true;
}

bool WritePlayList(const std::vector<std::string>& lists, const fs::path& appFolder)
{
    fs::create_directories(appFolder / "Audio" / "PlayList");
    CXmlDoc doc;
    doc.AddElement("PlayList");
    doc.EnterElement();
    doc.AddElement("Download");
    doc.EnterElement();
    int nId = 1;
    for (const std::string& strList : lists) {
        doc.AddElement("Item");
        doc.SetAttribute("Name", Utf8ToGbk(strList));
        doc.SetAttribute("Path", "");
        doc.SetAttribute("Type", std::to_string(nId++));
    }
    return doc.Save(FromDiskPath(appFolder / "Audio" / "PlayList" / "news.lst"));
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: audiolessongen <application folder> <table.tsv>...\n");
        return 2;
    }
    const fs::path appFolder = fs::absolute(argv[1]);
    SetAppFolder(FromDiskPath(appFolder) + "/");
    if (!CEspeakEngine::Instance().IsAvailable()) {
        std::fprintf(stderr, "audiolessongen: the speech synthesiser is not available\n");
        return 1;
    }
    std::vector<LessonText> lessons;
    std::vector<std::string> lists;
    for (int i = 2; i < argc; ++i) {
        LessonText lesson;
        if (!ReadTable(argv[i], lesson)) {
            std::fprintf(stderr, "audiolessongen: cannot read %s\n", argv[i]);
            return 1;
        }
        if (std::find(lists.begin(), lists.end(), lesson.strList) == lists.end())
            lists.push_back(lesson.strList);
        lessons.push_back(std::move(lesson));
    }
    for (const std::string& strList : lists)
        ClearListFolder(appFolder / "Audio" / strList);
    for (const LessonText& lesson : lessons)
        if (!MakeLesson(lesson, appFolder))
            return 1;
    if (!WritePlayList(lists, appFolder)) {
        std::fprintf(stderr, "audiolessongen: cannot write the play list\n");
        return 1;
    }
    return 0;
}
