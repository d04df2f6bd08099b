#pragma once

// The HTML the subtitle panel of the audio page writes into its page: one block per
// line with its English span, its Chinese block and its link buttons, the lesson's
// picture scaled to the pane, and the two text styles. Subtitle texts come from
// downloaded files, so every text is escaped before it becomes HTML.

#include "common/subtitles/medialyricfile.h"
#include "platform/types.h"

#include <string>

struct AudioTextStyles {
    std::string strEnglish;  // CSS declarations
    std::string strChinese;
};

struct AudioFontRecord {
    std::string strFaceName;  // GBK
    int nHeight = 16;
    int nWeight = 400;
    COLORREF crColor = 0;
};

// The style declarations of the English and Chinese texts.
AudioTextStyles BuildAudioStyles(const AudioFontRecord& english, const AudioFontRecord& chinese);

// "<span style=...>English</span>", lit in yellow when bHighlighted.
std::string AudioEnglishSpan(const LyricLine& line, const AudioTextStyles& styles, bool bHighlighted);
// The Chinese text in its style; empty when Chinese is hidden (mode 0).
std::string AudioChineseBlock(const LyricLine& line, const AudioTextStyles& styles, int nLanguageMode);
// The repeat link: "重复" as first rendered, "循环播放" after a stop.
std::string AudioRepeatLink(int nNumber, bool bAfterStop);
std::string AudioStopRepeatLink(int nNumber);
// Show (mode 0) or hide (mode 1) the Chinese of a line.
std::string AudioChineseLink(int nNumber, int nLanguageMode);
// The whole block of one line.
std::string AudioLineHtml(const LyricLine& line, const AudioTextStyles& styles, int nLanguageMode);

// Picture size in the pane: wide pictures at most 320 wide, tall ones at most 280 high.
void ScaleAudioPicture(int& nWidth, int& nHeight);

// Writes the lines as an LRC lyric file: English at each line's start, Chinese at its
// end (an hour after the start when the line has no end). FALSE when the file cannot
// be written, with the system's text of the error in *pError.
BOOL WriteAudioLrc(const LyricLineMap& lines, const std::string& strPath, std::string* pError = nullptr);
