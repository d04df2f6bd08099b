/*
 * Checks, kind by kind, whether the installed GStreamer plugins include a demuxer or decoder whose
 * sink pad accepts the kind's caps, and returns the names of the kinds nothing accepts, in table
 * order.
 */
#include "controls/vidrona/codecsupport.h"

#include <gst/gst.h>

namespace {

// One kind of media: its display name, whether a demuxer or a decoder must handle it, and the caps
// that element's sink pad must accept.
struct MediaKindRow {
    const char* pName;  // GBK
    GstElementFactoryListType type;
    const char* pCaps;  // what the element must accept
};

constexpr GstElementFactoryListType kDecoder = GST_ELEMENT_FACTORY_TYPE_DECODER;
constexpr GstElementFactoryListType kDemuxer = GST_ELEMENT_FACTORY_TYPE_DEMUXER;

// The containers and codecs of the player's file-dialog filter.
const MediaKindRow kKinds[] = {
    {"MP4 文件（.mp4）", kDemuxer, "video/quicktime"},
    {"MKV 文件（.mkv）", kDemuxer, "video/x-matroska"},
    {"AVI 文件（.avi）", kDemuxer, "video/x-msvideo"},
    {"FLV 文件（.flv）", kDemuxer, "video/x-flv"},
    {"MPEG 节目流（.mpg、.mpeg、.vob）", kDemuxer, "video/mpeg, systemstream=(boolean)true"},
    {"WMV/WMA 文件（.wmv、.wma）", kDemuxer, "video/x-ms-asf"},
    {"Real 文件（.rm、.rmvb）", kDemuxer, "application/vnd.rn-realmedia"},
    {"H.264 视频", kDecoder, "video/x-h264"},
    {"MPEG-1 视频", kDecoder, "video/mpeg, mpegversion=(int)1, systemstream=(boolean)false"},
    {"MPEG-2 视频", kDecoder, "video/mpeg, mpegversion=(int)2, systemstream=(boolean)false"},
    {"MPEG-4 视频（DivX、Xvid）", kDecoder, "video/mpeg, mpegversion=(int)4, systemstream=(boolean)false"},
    {"WMV 视频", kDecoder, "video/x-wmv"},
    {"Flash 视频", kDecoder, "video/x-flash-video"},
    {"RealVideo 视频", kDecoder, "video/x-pn-realvideo"},
    {"MP3 音频", kDecoder, "audio/mpeg, mpegversion=(int)1, layer=(int)3"},
    {"AAC 音频", kDecoder, "audio/mpeg, mpegversion=(int)4"},
    {"WMA 音频", kDecoder, "audio/x-wma"},
    {"Vorbis 音频（.ogg）", kDecoder, "audio/x-vorbis"},
    {"AC-3 音频", kDecoder, "audio/x-ac3"},
    {"RealAudio 音频", kDecoder, "audio/x-pn-realaudio"},
    {"MIDI 音乐（.mid、.midi）", kDecoder, "audio/midi"},
};

bool HasElementFor(GstElementFactoryListType type, const char* pCaps)
{
    // Factories ranked below marginal are left out, so an installed element without a rank does
    // not count.
    GList* pFactories = gst_element_factory_list_get_elements(type, GST_RANK_MARGINAL);
    GstCaps* pWanted = gst_caps_from_string(pCaps);
    // With subset-only FALSE a factory matches when its sink caps merely intersect the wanted
    // caps, so an element taking any video/mpeg also counts for each MPEG row.
    GList* pMatching = gst_element_factory_list_filter(pFactories, pWanted, GST_PAD_SINK, FALSE);
    const bool bFound = pMatching != nullptr;
    gst_plugin_feature_list_free(pMatching);
    gst_caps_unref(pWanted);
    gst_plugin_feature_list_free(pFactories);
    return bFound;
}

}  // namespace

std::vector<std::string> UndecodableMedia()
{
    // The player has initialised GStreamer already; a second call only counts up.
    if (!gst_init_check(nullptr, nullptr, nullptr))
        return {"所有媒体（播放组件 GStreamer 无法启动）"};
    std::vector<std::string> missing;
    for (const MediaKindRow& row : kKinds)
        if (!HasElementFor(row.type, row.pCaps))
            missing.push_back(row.pName);
    return missing;
}
