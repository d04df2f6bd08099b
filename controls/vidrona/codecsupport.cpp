#include "controls/vidrona/codecsupport.h"

#include <QList>
#include <QMediaFormat>

namespace {

struct MediaKindRow {
    const char* pName;  // GBK
    bool bVideo;
    int nCodec;  // QMediaFormat::VideoCodec or AudioCodec
};

// The kinds of the player's file-dialog filter that the backend names.
const MediaKindRow kKinds[] = {
    {"H.264 视频（.mp4、.mkv、.flv）", true, static_cast<int>(QMediaFormat::VideoCodec::H264)},
    {"H.265 视频（.mp4、.mkv）", true, static_cast<int>(QMediaFormat::VideoCodec::H265)},
    {"MPEG-1 视频（.mpg、.mpeg、.vob）", true, static_cast<int>(QMediaFormat::VideoCodec::MPEG1)},
    {"MPEG-2 视频（.mpg、.vob）", true, static_cast<int>(QMediaFormat::VideoCodec::MPEG2)},
    {"MPEG-4 视频（.avi、.mp4）", true, static_cast<int>(QMediaFormat::VideoCodec::MPEG4)},
    {"WMV 视频（.wmv）", true, static_cast<int>(QMediaFormat::VideoCodec::WMV)},
    {"Theora 视频（.ogv）", true, static_cast<int>(QMediaFormat::VideoCodec::Theora)},
    {"VP8/VP9 视频（.webm、.mkv）", true, static_cast<int>(QMediaFormat::VideoCodec::VP9)},
    {"MP3 音频（.mp3、.mpa）", false, static_cast<int>(QMediaFormat::AudioCodec::MP3)},
    {"AAC 音频（.mp4、.m4a）", false, static_cast<int>(QMediaFormat::AudioCodec::AAC)},
    {"WMA 音频（.wma、.wmv）", false, static_cast<int>(QMediaFormat::AudioCodec::WMA)},
    {"Vorbis 音频（.ogg）", false, static_cast<int>(QMediaFormat::AudioCodec::Vorbis)},
    {"AC-3 音频（.vob、.mkv）", false, static_cast<int>(QMediaFormat::AudioCodec::AC3)},
    {"WAV 音频（.wav）", false, static_cast<int>(QMediaFormat::AudioCodec::Wave)},
};

}  // namespace

std::vector<std::string> UndecodableMedia()
{
    QMediaFormat format;
    const auto videoCodecs = format.supportedVideoCodecs(QMediaFormat::Decode);
    const auto audioCodecs = format.supportedAudioCodecs(QMediaFormat::Decode);
    std::vector<std::string> missing;
    for (const MediaKindRow& row : kKinds) {
        const bool bDecodes = row.bVideo ? videoCodecs.contains(static_cast<QMediaFormat::VideoCodec>(row.nCodec))
                                         : audioCodecs.contains(static_cast<QMediaFormat::AudioCodec>(row.nCodec));
        if (!bDecodes)
            missing.push_back(row.pName);
    }
    return missing;
}
