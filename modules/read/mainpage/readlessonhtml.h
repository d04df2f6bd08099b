#pragma once

// The reading page's lesson HTML without a window: the sentence and article markup,
// the command links of each sentence, pictures sized to the page, the CSS of the
// reading fonts, and the sentence that a position of the lesson recording falls in.
// Lesson texts and file names come from files the learner may have downloaded or
// edited: every one is escaped before it becomes markup. Texts are GBK.

#include "common/lessons/readlesson.h"
#include "platform/fonts.h"
#include "platform/types.h"

#include <functional>
#include <string>

struct ReadStyles {
    std::string strEnglish;
    std::string strChinese;
};

// "Font.ini" sections of the reading fonts, with their defaults.
inline constexpr char kEnglishReadSection[] = "EnglishRead";
inline constexpr char kChineseReadSection[] = "ChineseRead";
void ReadReadFont(const std::string& strFontIni, bool bChinese, LogFont& lf, COLORREF& color);
ReadStyles BuildReadStyles(const std::string& strFontIni);
std::string BuildReadStyle(const LogFont& lf, COLORREF color, bool bChinese);
// The style with "font-weight:400;" made 700 for a bold sentence, or 700 made 400.
std::string ApplyBoldWeight(std::string strStyle, bool bBold);

// Command links of a sentence.
std::string SpeechEnglishLink(int n);
std::string StopSpeechEnglishLink(int n);
std::string ShowChineseLink(int n);
std::string HideChineseLink(int n);
std::string ExportMp3Link(int n);
std::string ListenReadLink(int n);
// The Chinese element's content.
std::string ChineseHtml(const std::string& strStyle, const std::string& strChinese);
// The English element's content, marked while it is read.
std::string EnglishHtml(const std::string& strEnglish, bool bHighlight);

// A picture wider than high is fitted into 320 pixels of width, any other into 280 of
// height; smaller ones keep their size.
void FitPictureSize(int& nWidth, int& nHeight);

// Where the lesson's files are: the type folder below the reading folder.
struct ReadLessonMedia {
    std::string strTypeFolder;  // GBK, no trailing separator
    std::string strAudioPath;   // out: the recording named by the last sentence with one
    std::string strVideo;       // out: the last sentence's video value
    bool bPlayerWritten = false;  // out: the page holds its one player
};

// A picture of the lesson's own "Images" folder; empty for an empty name or a name
// that would leave that folder.
std::string BuildImageHtml(const std::string& strImage, const ReadLessonMedia& media);
std::string BuildLessonHtml(const ReadLessonItemMap& items, int nKind, bool bEnglishOnly, const ReadStyles& styles,
                            ReadLessonMedia& media);

// The number of the timed sentence whose span holds the position (whole seconds), 0
// when none does, -1 when the first sentence is untimed (the lesson follows no
// recording). A sentence without an end asks `duration` (seconds; < 0 unknown) and
// keeps the answer as its end.
int FindSentenceAtPosition(ReadLessonItemMap& items, unsigned nPosition, const std::function<double()>& duration);
