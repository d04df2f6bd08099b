/*
 * Builds the HTML fragments the audio panel puts into its page and writes a lesson's lines as an
 * LRC file. The element ids made in AudioLineHtml (English, Chinese, sp_Repeat, sp_ShowChinese and
 * SubTitle followed by the line number) are the ones the panel later replaces one at a time, so
 * the names here and there must stay in step. The link builders make "app:" links whose names the
 * panel parses back into commands.
 */
#include "modules/audio/panel/audiopanelhtml.h"

#include "common/subtitles/lrcwriter.h"
#include "common/text/texthelpers.h"
#include "platform/gbk.h"
#include "platform/strutil.h"
#include "uikit/html/htmltext.h"

#include <QString>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

std::string StyleOf(const AudioFontRecord& font, const char* pszExtra)
{
    // Line height is one and a half times the size, truncated: a height of 16 gives 24, and -13
    // gives 19.
    const int nLineHeight = static_cast<int>(std::trunc(std::abs(font.nHeight) * 1.5));
    return str::Format("color:%s; font-size:%dpx; font-family:%s; font-weight:%d; line-height:%dpx; text-indent:2em;%s",
                       ColorToHtml(font.crColor).c_str(), font.nHeight, HtmlEscape(font.strFaceName).c_str(),
                       font.nWeight, nLineHeight, pszExtra);
}

std::string Link(const std::string& strHref, const char* pszPicture, const char* pszTitle)
{
    // A 16 by 16 picture link whose href is an "app:" command that the panel's OnAppCmd receives.
    return str::Format("<a href=\"app:%s\"><img height=16 hspace=2 width=16 align=absMiddle border=0 src=\"%s\" "
                       "title=\"%s\"></a>",
                       strHref.c_str(), pszPicture, pszTitle);
}

}  // namespace

AudioTextStyles BuildAudioStyles(const AudioFontRecord& english, const AudioFontRecord& chinese)
{
    // The Chinese style differs only by its extra top margin.
    return {StyleOf(english, ""), StyleOf(chinese, " margin-top:6px;")};
}

std::string AudioEnglishSpan(const LyricLine& line, const AudioTextStyles& styles, bool bHighlighted)
{
    // The lit line gets a bright yellow background, the others a pale one.
    return str::Format("<span style=\"%s%s\">%s</span>", styles.strEnglish.c_str(),
                       bHighlighted ? "background-color:#FFFF00;" : "background-color:#FFFFDE;",
                       HtmlEscape(line.strEnglish).c_str());
}

std::string AudioChineseBlock(const LyricLine& line, const AudioTextStyles& styles, int nLanguageMode)
{
    // The Chinese is present only in mode 1; every other mode gives an empty block.
    if (nLanguageMode != 1)
        return {};
    return str::Format("<div style=\"%s\">%s</div>", styles.strChinese.c_str(), HtmlEscape(line.strChinese).c_str());
}

std::string AudioRepeatLink(int nNumber, bool bAfterStop)
{
    return Link(str::Format("Repeat%d", nNumber), "Repeat.png", bAfterStop ? "循环播放" : "重复");
}

std::string AudioStopRepeatLink(int nNumber)
{
    return Link(str::Format("StopRepeat%d", nNumber), "Repeat_Stop.png", "停止循环播放");
}

std::string AudioChineseLink(int nNumber, int nLanguageMode)
{
    // In mode 1 the link hides the Chinese; in any other mode it shows it.
    return nLanguageMode == 1 ? Link(str::Format("HideChinese%d", nNumber), "HideChinese.gif", "隐藏中文")
                              : Link(str::Format("ShowChinese%d", nNumber), "ShowChinese.gif", "显示中文");
}

std::string AudioLineHtml(const LyricLine& line, const AudioTextStyles& styles, int nLanguageMode)
{
    const int n = line.nNumber;
    const std::string strButtons = str::Format(
        "<span id=\"sp_button%d\"><span id=\"sp_Speech%d\">%s</span><span id=\"sp_Repeat%d\">%s</span>"
        "<span id=\"sp_ShowChinese%d\">%s</span><span id=\"sp_LitenRead%d\">%s</span></span>",
        n, n, Link(str::Format("SkipToIndex%d", n), "Speech.gif", "朗读").c_str(), n,
        AudioRepeatLink(n, false).c_str(), n, AudioChineseLink(n, nLanguageMode).c_str(), n,
        Link(str::Format("ListenRead%d", n), "ListenRead.gif", "跟读").c_str());
    return str::Format("<div id=\"SubTitle%d\" name=\"SubTitle%d\"><div style=\"margin-top:12px;\">"
                       "<span id=\"English%d\">%s</span>&nbsp;%s</div><span id=\"Chinese%d\">%s</span></div>",
                       n, n, n, AudioEnglishSpan(line, styles, false).c_str(), strButtons.c_str(), n,
                       AudioChineseBlock(line, styles, nLanguageMode).c_str());
}

void ScaleAudioPicture(int& nWidth, int& nHeight)
{
    if (nWidth <= 0 || nHeight <= 0)
        return;
    // Wide pictures are capped at 320 across and tall or square ones at 280 high, keeping the
    // proportions: 640x480 becomes 320x240, and 400x560 becomes 200x280. Smaller pictures and
    // non-positive sizes are left alone.
    if (nWidth > nHeight && nWidth > 320) {
        nHeight = static_cast<int>(std::trunc(320.0 / nWidth * nHeight));
        nWidth = 320;
    } else if (nHeight >= nWidth && nHeight > 280) {
        nWidth = static_cast<int>(std::trunc(280.0 / nHeight * nWidth));
        nHeight = 280;
    }
}

BOOL WriteAudioLrc(const LyricLineMap& lines, const std::string& strPath, std::string* pError)
{
    CLrcTextFile file;
    // errno is cleared first so that a stale value is never reported; a failed open without one is
    // reported as EIO.
    errno = 0;
    if (!WriteLrcOpen(strPath, file)) {
        if (pError)
            *pError = QStringToGbk(QString::fromLocal8Bit(std::strerror(errno != 0 ? errno : EIO)));
        return FALSE;
    }
    WriteLrcText(file, "[00:00.000]Korvane 英语学习 —— 听懂每一句");
    for (const auto& [nStart, line] : lines) {
        // Each line gives two entries, the English at its start and the Chinese at its end; an end
        // below 1 becomes the start plus 3600000, so a start of 5000 gives 3605000.
        const int nEnd = line.nEnd < 1 ? line.nStart + 3600000 : line.nEnd;
        WriteLrcText(file, "[" + FormatPlayTimeMs(line.nStart) + "]" + str::Trimmed(line.strEnglish));
        WriteLrcText(file, "[" + FormatPlayTimeMs(nEnd) + "]" + str::Trimmed(line.strChinese));
    }
    // A failure when closing also counts as a failed write, but leaves no error text.
    return file.Close();
}
