#pragma once

// The HTML the two subtitle panes of the film page write into their pages: subtitle
// texts made safe for markup, the styled English and Chinese spans, the three layouts
// of the subtitle pane, the line blocks of the all-subtitles pane, and the text export
// of a film's lines. Subtitle files come from anywhere, so their text never enters a
// page as markup of its own: it is escaped, and only a few harmless formatting tags
// survive, always closed again.

#include "common/subtitles/medialyricfile.h"
#include "platform/fonts.h"
#include "platform/types.h"

#include <string>
#include <string_view>

// The subtitle text (GBK) as HTML: every character that could start markup is
// escaped, except the tags i, b, u and font with a plain colour, which are kept
// (their letter case and any other attribute dropped); a closing tag without its
// opening tag is dropped, and every tag left open is closed at the end. A text longer
// than any subtitle line (kLongestShownText bytes) is cut there, at a whole character,
// and ends in "……": laying out a megabyte in one line would stall the page.
inline constexpr std::size_t kLongestShownText = 4096;
std::string SubtitleTextHtml(std::string_view text);

// "color:..; font-size:..px; font-family:..; font-weight:..; vertical-align:top;" of
// a font record; the face name is followed by the installed font that stands in for it.
std::string LyricPaneStyle(const LogFont& font, COLORREF color);
// "<span style=...>text</span>", the text made safe.
std::string LyricPaneSpan(const std::string& strStyle, const std::string& strText);

// The whole body of the subtitle pane in its three layouts.
std::string LyricSubtitleLayout();
std::string LyricRecordingLayout();
std::string LyricWaveformLayout();
// The subtitle layout with the reason a recording could not be made under the line,
// where the progress bar stood (message GBK, escaped here).
std::string LyricRecordFailureLayout(const std::string& strMessage);

// The all-subtitles pane: the width of a line's button column, its table (lit or
// not) and its whole block.
std::string AllLyricIndexStyle(int nNumber);
std::string AllLyricLineTable(const LyricLine& line, bool bLit);
std::string AllLyricLineBlock(const LyricLine& line);

// True when all six fields are the same.
bool SameLyricLine(const LyricLine& a, const LyricLine& b);

// The export text of the lines in time order: "[i].English", "[i].Chinese" and an
// empty line for each, i counting every line, each line ending in CR LF. Only the key
// lines when bKeyLinesOnly.
std::string LyricExportText(const LyricLineMap& lines, bool bKeyLinesOnly);
