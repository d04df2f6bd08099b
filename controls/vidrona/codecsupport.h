#pragma once

// Which kinds of media the installed GStreamer plugins cannot read or decode, named
// as a learner knows them, for the codec pages of the media player.

#include <string>
#include <vector>

// GBK names such as "WMV 视频（.wmv）"; empty when every kind the player lists plays.
std::vector<std::string> UndecodableMedia();
