/*
 * Turns a loaded reading lesson into the markup of the page's Text element and maps player
 * positions back to sentences. BuildReadStyles reads both reading fonts from the font file into
 * CSS strings. BuildLessonHtml writes each sentence with its picture, its recording player and its
 * command links, uses ApplyBoldWeight for bold sentences, and reports through ReadLessonMedia
 * which recording and video the page must start. Sentence ids are numbered from 1 by place, which
 * matches the page's own numbering of its sentences.
 */
#include "modules/read/mainpage/readlessonhtml.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "uikit/fonts/subtitlefont.h"
#include "modules/read/list/readlessonlist.h"
#include "platform/fileio.h"
#include "platform/strutil.h"
#include "uikit/html/htmltext.h"

#include <QUrl>

#include <cmath>
#include <cstdlib>

namespace {

std::string ReplaceAll(std::string text, const std::string& strFrom, const std::string& strTo)
{
    // The search resumes after the inserted text, so a replacement that contains the pattern is
    // not replaced again.
    for (std::size_t nPos = text.find(strFrom); nPos != std::string::npos; nPos = text.find(strFrom, nPos + strTo.size()))
        text.replace(nPos, strFrom.size(), strTo);
    return text;
}

std::string IconLink(const char* pszCommand, int n, const char* pszPicture, const char* pszTitle)
{
    // The address is "app:" followed by the command name and sentence number, as in
    // "app:SpeechEnglish3"; the page's command handler reads the number that follows the name.
    return str::Format("<A href=\"app:%s%d\"><IMG height=16 hspace=2 src=\"%s\" width=16 align=absMiddle "
                       "title=\"%s\" border=0 /></A>",
                       pszCommand, n, pszPicture, pszTitle);
}

// A file of the lesson's folder as an address the page can load.
std::string FileUrl(const std::string& strPath)
{
    // ToDiskPath turns the GBK path into a disk path, and the file URL is fully percent-encoded;
    // BuildImageHtml still escapes it for the attribute.
    return QUrl::fromLocalFile(QString::fromStdString(ToDiskPath(strPath).string())).toString(QUrl::FullyEncoded)
        .toStdString();
}

}  // namespace

void ReadReadFont(const std::string& strFontIni, bool bChinese, LogFont& lf, COLORREF& color)
{
    FontRecordDefaults defaults;
    // These defaults apply when the section holds no record.
    defaults.strFaceName = bChinese ? "宋体" : "Arial";
    defaults.nHeight = 16;
    defaults.color = bChinese ? RGB(0, 0, 255) : 0;
    ReadFontRecord(strFontIni, bChinese ? kChineseReadSection : kEnglishReadSection, defaults, lf, color);
}

std::string BuildReadStyle(const LogFont& lf, COLORREF color, bool bChinese)
{
    // The face name comes from a settings file: keep it from closing the style.
    std::string strFace;
    // Characters that could end the attribute or the declaration are dropped from the face name.
    for (char c : lf.lfFaceName)
        if (c != '"' && c != ';' && c != '<' && c != '>' && c != '&')
            strFace += c;
    const int nHeight = static_cast<int>(lf.lfHeight);
    // Line height is one and a half times the absolute height, so 16 gives 24px. Only the Chinese
    // style adds a top margin; the English one ends with "text-indent:2em;", so a caller can
    // append more declarations.
    return str::Format("color:%s; font-size:%dpx; font-family:%s; font-weight:%d; line-height:%dpx; text-indent:2em;%s",
                       ColorToHtml(color).c_str(), nHeight, strFace.c_str(), static_cast<int>(lf.lfWeight),
                       static_cast<int>(std::abs(nHeight) * 1.5), bChinese ? " margin-top:6px;" : "");
}

ReadStyles BuildReadStyles(const std::string& strFontIni)
{
    ReadStyles styles;
    LogFont lf;
    COLORREF color = 0;
    ReadReadFont(strFontIni, false, lf, color);
    styles.strEnglish = BuildReadStyle(lf, color, false);
    ReadReadFont(strFontIni, true, lf, color);
    styles.strChinese = BuildReadStyle(lf, color, true);
    return styles;
}

std::string ApplyBoldWeight(std::string strStyle, bool bBold)
{
    // Only the exact texts "font-weight:400;" and "font-weight:700;" are swapped; a style with any
    // other weight keeps it.
    return bBold ? ReplaceAll(strStyle, "font-weight:400;", "font-weight:700;")
                 : ReplaceAll(strStyle, "font-weight:700;", "font-weight:400;");
}

std::string SpeechEnglishLink(int n)
{
    return IconLink("SpeechEnglish", n, "Speech.gif", "朗读");
}

std::string StopSpeechEnglishLink(int n)
{
    return IconLink("StopSpeechEnglish", n, "Speech_Stop.gif", "停止朗读");
}

std::string ShowChineseLink(int n)
{
    return IconLink("ShowChinese", n, "ShowChinese.gif", "显示中文");
}

std::string HideChineseLink(int n)
{
    return IconLink("HideChinese", n, "HideChinese.gif", "隐藏中文");
}

std::string ExportMp3Link(int n)
{
    return IconLink("ExportMp3", n, "ExportMp3.gif", "导出MP3");
}

std::string ListenReadLink(int n)
{
    return IconLink("ListenRead", n, "ListenRead.gif", "跟读");
}

std::string ChineseHtml(const std::string& strStyle, const std::string& strChinese)
{
    return "<div style=\"" + strStyle + "\">" + HtmlEscape(strChinese) + "</div>";
}

std::string EnglishHtml(const std::string& strEnglish, bool bHighlight)
{
    return bHighlight ? "<span class=\"Speech\">" + HtmlEscape(strEnglish) + "</span>" : HtmlEscape(strEnglish);
}

void FitPictureSize(int& nWidth, int& nHeight)
{
    // 640×480 becomes 320×240 and 300×600 becomes 140×280; a square 400×400 takes the second
    // branch and becomes 280×280.
    if (nWidth > nHeight && nWidth > 320) {
        nHeight = static_cast<int>(320.0 / nWidth * nHeight);
        nWidth = 320;
    } else if (nWidth <= nHeight && nHeight > 280) {
        nWidth = static_cast<int>(280.0 / nHeight * nWidth);
        nHeight = 280;
    }
}

std::string BuildImageHtml(const std::string& strImage, const ReadLessonMedia& media)
{
    // Only a plain name of the lesson's own picture folder is shown.
    if (strImage.empty() || !IsSafeLessonName(strImage))
        return {};
    // The picture is taken from the Images folder of the type folder.
    const std::string strPath = media.strTypeFolder + "/Images/" + strImage;
    const std::string strSrc = HtmlEscape(FileUrl(strPath));
    int nWidth = 0, nHeight = 0;
    // When the size cannot be read, or is zero, the img gets no width or height and the page shows
    // the picture at its own size.
    if (GetImageSize(strPath, nWidth, nHeight) && nWidth > 0 && nHeight > 0) {
        FitPictureSize(nWidth, nHeight);
        return str::Format("<div class=\"textImage\"><img src=\"%s\" width=%d height=%d /></div>", strSrc.c_str(),
                           nWidth, nHeight);
    }
    return "<div class=\"textImage\"><img src=\"" + strSrc + "\" /></div>";
}

namespace {

std::string BuildMediaHtml(const ReadLessonItem& item, ReadLessonMedia& media)
{
    std::string html = BuildImageHtml(item.strImage, media);
    // Each sentence with a video overwrites media.strVideo, so the last one wins; the page puts it
    // into the Video element afterwards.
    if (!item.strVideo.empty()) {
        media.strVideo = item.strVideo;
        html += "<div class=\"textVideo\" id=\"Video\"></div>";
    }
    if (!item.strAudio.empty() && IsSafeLessonName(item.strAudio)) {
        // Every sentence with a safe recording name overwrites the path, so the page starts the
        // last one named.
        media.strAudioPath = media.strTypeFolder + "/Audio/" + item.strAudio;
        // One player per page: every sentence with a recording names the same one.
        if (!media.bPlayerWritten && FileExists(media.strAudioPath)) {
            media.bPlayerWritten = true;
            html += "<object id=\"Pocketune\" class=\"textAudio\" "
                    "classid=\"CLSID:{F3EF9D41-9864-41CC-B215-C3CD8ABB6F0D}\"></object>";
        }
    }
    return html;
}

}  // namespace

std::string BuildLessonHtml(const ReadLessonItemMap& items, int nKind, bool bEnglishOnly, const ReadStyles& styles,
                            ReadLessonMedia& media)
{
    // The output fields are reset so that values from the previous lesson do not carry into this
    // one.
    media.strAudioPath.clear();
    media.strVideo.clear();
    media.bPlayerWritten = false;
    std::string html = "<table width=100% border=0 cellpadding=0 cellspacing=0>";
    // Kind 0 is the sentence layout with ids and command links for each sentence; any other kind
    // writes each item as two plain divs, English then Chinese, with no ids, so highlights and
    // commands do not reach it.
    if (nKind == 0) {
        int n = 0;
        for (const auto& [nNumber, item] : items) {
            // n counts from 1 in map order, so "English3" is the third sentence whatever its key
            // in the file.
            ++n;
            html += BuildMediaHtml(item, media);
            const std::string strEnglishStyle = ApplyBoldWeight(styles.strEnglish, item.nBold != 0);
            const std::string strChineseStyle = ApplyBoldWeight(styles.strChinese, item.nBold != 0);
            // With English only, the Chinese element is written empty and its link offers
            // ShowChinese; otherwise it holds the text and offers HideChinese.
            html += str::Format("<div style=\"margin-top:12px;\"><span style=\"%s\" id=\"English%d\" "
                                "onClick=\"external.OnHtmlClick(id)\">",
                                strEnglishStyle.c_str(), n) +
                    HtmlEscape(item.strEnglish) +
                    str::Format("</span> <span id=\"sp_Speech%d\">", n) + SpeechEnglishLink(n) +
                    str::Format("</span><span id=\"sp_ShowChinese%d\">", n) +
                    (bEnglishOnly ? ShowChineseLink(n) : HideChineseLink(n)) +
                    str::Format("</span><span id=\"sp_ExportMp3%d\">", n) + ExportMp3Link(n) +
                    str::Format("</span><span id=\"sp_LitenRead%d\">", n) + ListenReadLink(n) +
                    str::Format("</span></div> <span id=\"Chinese%d\">", n) +
                    ChineseHtml(strChineseStyle, bEnglishOnly ? std::string() : item.strChinese) + "</span>";
        }
    } else {
        // The English style ends with a semicolon, so the margin can be appended directly.
        const std::string strStyle = styles.strEnglish + "margin-top:12px;";
        for (const auto& [nNumber, item] : items) {
            html += BuildMediaHtml(item, media);
            const std::string strItemStyle = ApplyBoldWeight(strStyle, item.nBold != 0);
            html += ChineseHtml(strItemStyle, item.strEnglish) + ChineseHtml(strItemStyle, item.strChinese);
        }
    }
    return html + "</table>";
}

int FindSentenceAtPosition(ReadLessonItemMap& items, unsigned nPosition, const std::function<double()>& duration)
{
    // The position is in whole seconds and the sentence times are in milliseconds: a sentence of
    // 3500–7200 spans 3.5–7.2 s, so position 5 falls inside it and position 3 does not.
    const double dPosition = nPosition;
    for (auto& [nNumber, item] : items) {
        // Sentences are walked in map order; the first untimed sentence reached before a match
        // ends the search with -1.
        if (item.nStartTime <= 0 && item.nEndTime <= 0)
            return -1;
        const double t1 = item.nStartTime / 1000.0;
        double t2 = item.nEndTime / 1000.0;
        if (t1 <= dPosition) {
            // An end of 0 means the sentence runs to the end of the recording; the duration is
            // written back in milliseconds, so later calls need not ask again.
            if (t2 == 0) {
                const double dDuration = duration ? duration() : -1.0;
                if (dDuration >= 0) {
                    t2 = dDuration;
                    item.nEndTime = static_cast<int>(t2 * 1000);
                }
            }
            if (t2 >= dPosition)
                return nNumber;
        }
    }
    // 0 means no timed sentence holds the position.
    return 0;
}
