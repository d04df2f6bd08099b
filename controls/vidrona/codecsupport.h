#pragma once

// Which kinds of media the installed playback backend cannot decode, named as a
// learner knows them, for the codec pages of the media player.

#include <string>
#include <vector>

// GBK names such as "WMV 视频（.wmv）"; empty when everything the player lists decodes.
std::vector<std::string> UndecodableMedia();
