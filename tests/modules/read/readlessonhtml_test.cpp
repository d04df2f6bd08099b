// The reading page's lesson markup, pictures, styles and recording positions, without
// a window.

#include "modules/read/mainpage/readlessonhtml.h"
#include "platform/fileio.h"
#include "platform/profile.h"
#include "support/tempfolder.h"

#include <QImage>

#include <gtest/gtest.h>

namespace {

// Sets only the texts and times; bold, picture, audio and video keep their defaults.
ReadLessonItem Sentence(const char* pszEnglish, const char* pszChinese, int nStart = 0, int nEnd = 0)
{
    ReadLessonItem item;
    item.strEnglish = pszEnglish;
    item.strChinese = pszChinese;
    item.nStartTime = nStart;
    item.nEndTime = nEnd;
    return item;
}

// The next search starts one byte after the last match, so overlapping matches are counted too.
std::size_t Count(const std::string& text, const std::string& part)
{
    std::size_t n = 0;
    for (std::size_t pos = text.find(part); pos != std::string::npos; pos = text.find(part, pos + 1))
        ++n;
    return n;
}

}  // namespace

TEST(ReadPageHtml, PicturesFitThePage)
{
    const struct {
        int w, h, wantW, wantH;
    } cases[] = {{640, 480, 320, 240}, {200, 560, 100, 280}, {300, 200, 300, 200}, {280, 280, 280, 280},
                 {1000, 3, 320, 0}};
    for (const auto& c : cases) {
        int w = c.w, h = c.h;
        FitPictureSize(w, h);
        EXPECT_EQ(w, c.wantW) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.wantH) << c.w << "x" << c.h;
    }
}

TEST(ReadPageHtml, SentenceLessonNamesEveryElementAndEscapesText)
{
    // The keys 1, 5 and 9 are not consecutive, but the element IDs are numbered 1 to 3 by
    // position, as the ID loop and SpeechEnglish3 show.
    ReadLessonItemMap items = {{1, Sentence("Tom & <b>Jerry</b>", "汤姆<i>")},
                               {5, Sentence("Second.", "第二句。")},
                               {9, Sentence("Third.", "第三句。")}};
    items[5].nBold = 1;
    // Both styles carry font-weight:400, so the bold sentence's two elements are the only places
    // 700 can appear.
    ReadStyles styles{"font-weight:400;", "font-weight:400; margin-top:6px;"};
    ReadLessonMedia media;
    const std::string html = BuildLessonHtml(items, 0, false, styles, media);
    for (int n = 1; n <= 3; ++n)
        for (const char* pszId : {"English%d", "sp_Speech%d", "sp_ShowChinese%d", "sp_ExportMp3%d", "sp_LitenRead%d",
                                  "Chinese%d"}) {
            char szId[32];
            std::snprintf(szId, sizeof szId, pszId, n);
            EXPECT_EQ(Count(html, std::string("id=\"") + szId + "\""), 1u) << szId;
        }
    EXPECT_NE(html.find("Tom &amp; &lt;b&gt;Jerry&lt;/b&gt;"), std::string::npos);
    EXPECT_NE(html.find("汤姆&lt;i&gt;"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_NE(html.find("app:SpeechEnglish3"), std::string::npos);
    // While the Chinese text is shown, its link offers to hide it.
    EXPECT_NE(html.find("app:HideChinese2"), std::string::npos);
    EXPECT_EQ(Count(html, "font-weight:700;"), 2u);  // English and Chinese of the bold sentence

    // English only: every Chinese element is empty and offers to show its text.
    const std::string englishOnly = BuildLessonHtml(items, 0, true, styles, media);
    EXPECT_EQ(englishOnly.find("第二句"), std::string::npos);
    EXPECT_EQ(Count(englishOnly, "app:ShowChinese"), 3u);
}

TEST(ReadPageHtml, ArticleHasNoIconsAndShowsBothLanguages)
{
    ReadLessonItemMap items = {{1, Sentence("One.", "一。")}, {2, Sentence("Two.", "二。")}};
    ReadLessonMedia media;
    // The article layout, 1, shows the Chinese even with English-only set, and has no command
    // links at all.
    const std::string html = BuildLessonHtml(items, 1, true, {"font-weight:400;", "x"}, media);
    EXPECT_EQ(html.find("app:"), std::string::npos);
    EXPECT_NE(html.find("二。"), std::string::npos);
    // Four matches for two sentences, two for each.
    EXPECT_EQ(Count(html, "margin-top:12px;"), 4u);
}

TEST(ReadPageHtml, PicturesOnlyFromTheLessonFolderAndSized)
{
    TempFolder folder;
    CreateFolders(folder.Gbk("Type/Images"));
    QImage(640, 480, QImage::Format_RGB32).save(QString::fromStdString((folder.Path() / "Type/Images/k1.jpg").string()));
    ReadLessonMedia media;
    media.strTypeFolder = folder.Gbk("Type");
    const std::string html = BuildImageHtml("k1.jpg", media);
    EXPECT_NE(html.find("width=320 height=240"), std::string::npos) << html;
    EXPECT_NE(html.find("file://"), std::string::npos);
    // A name whose file is missing still gives an img tag.
    EXPECT_NE(BuildImageHtml("missing.jpg", media).find("<img src="), std::string::npos);
    // Names with a path, a parent step or a quote never produce an onerror attribute, and paths
    // into or out of subfolders give no markup at all.
    for (const char* pszBad : {"../../etc/passwd", "/etc/passwd", "a\"onerror=\"x.jpg", "sub/k1.jpg"})
        EXPECT_EQ(BuildImageHtml(pszBad, media).find("onerror=\""), std::string::npos) << pszBad;
    EXPECT_EQ(BuildImageHtml("../../etc/passwd", media), "");
    EXPECT_EQ(BuildImageHtml("sub/k1.jpg", media), "");
}

TEST(ReadPageHtml, RecordingAndVideoOfTheLesson)
{
    TempFolder folder;
    CreateFolders(folder.Gbk("Type/Audio"));
    ASSERT_TRUE(WriteFileAtomic(folder.Gbk("Type/Audio/k1.mp3"), "x"));
    ReadLessonItemMap items = {{1, Sentence("One.", "一。")}, {2, Sentence("Two.", "二。")}};
    items[1].strAudio = "k1.mp3";
    items[2].strVideo = "<script>bad()</script>";
    items[2].strAudio = "k1.mp3";
    ReadLessonMedia media;
    media.strTypeFolder = folder.Gbk("Type");
    // Building the markup also fills media: the audio path from the lesson's Audio folder, and the
    // video name as it was stored. Only one player element is written even though two sentences
    // name audio.
    const std::string html = BuildLessonHtml(items, 0, false, {}, media);
    EXPECT_EQ(Count(html, "id=\"Pocketune\""), 1u);
    EXPECT_EQ(media.strAudioPath, folder.Gbk("Type/Audio/k1.mp3"));
    EXPECT_EQ(media.strVideo, "<script>bad()</script>");
    EXPECT_EQ(html.find("<script>"), std::string::npos);
    // Audio names that lead outside the Audio folder leave the path empty, even in a media object
    // that held a path from the previous call.
    items[1].strAudio = "../k1.mp3";
    items[2].strAudio = "/etc/k1.mp3";
    BuildLessonHtml(items, 0, false, {}, media);
    EXPECT_EQ(media.strAudioPath, "");
}

TEST(ReadPageHtml, BoldFlagChangesOnlyNormalAndBoldWeights)
{
    EXPECT_EQ(ApplyBoldWeight("a; font-weight:400; b", true), "a; font-weight:700; b");
    EXPECT_EQ(ApplyBoldWeight("a; font-weight:700; b", false), "a; font-weight:400; b");
    // Only 400 and 700 are swapped; any other weight is kept.
    EXPECT_EQ(ApplyBoldWeight("font-weight:300;", true), "font-weight:300;");
}

TEST(ReadPageHtml, StylesFromTheReadingFonts)
{
    TempFolder folder;
    const std::string strIni = folder.Gbk("Font.ini");
    // The profile file does not exist yet, so every value is a default.
    ReadStyles styles = BuildReadStyles(strIni);
    EXPECT_EQ(styles.strEnglish, "color:#000000; font-size:16px; font-family:Arial; font-weight:400; line-height:24px; "
                                 "text-indent:2em;");
    EXPECT_EQ(styles.strChinese, "color:#0000ff; font-size:16px; font-family:宋体; font-weight:400; line-height:24px; "
                                 "text-indent:2em; margin-top:6px;");
    WritePrivateProfileString("EnglishRead", "FaceName", "Evil\"; x:<y>", strIni);
    WritePrivateProfileString("EnglishRead", "Height", "20", strIni);
    styles = BuildReadStyles(strIni);
    EXPECT_EQ(styles.strEnglish.find('"'), std::string::npos);
    // The quote is stripped from the face name, and a height of 20 gives a 30 px line height, 1.5
    // times as for 16 → 24.
    EXPECT_NE(styles.strEnglish.find("line-height:30px"), std::string::npos);
}

TEST(ReadPageHtml, RecordingPositionFindsItsSentence)
{
    ReadLessonItemMap items = {{1, Sentence("a", "", 1000, 3000)},
                               {2, Sentence("b", "", 3500, 6000)},
                               {3, Sentence("c", "", 6500, 9000)},
                               {4, Sentence("d", "", 9500, 0)}};
    int nAsked = 0;
    auto duration = [&] {
        ++nAsked;
        return 20.0;
    };
    // Positions are in seconds against times in milliseconds: 0 s comes before the first sentence
    // and gives 0, 7 s falls in 6500–9000 and gives 3, and 2 s gives 1, all without asking for the
    // duration.
    EXPECT_EQ(FindSentenceAtPosition(items, 0, duration), 0);
    EXPECT_EQ(FindSentenceAtPosition(items, 7, duration), 3);
    EXPECT_EQ(FindSentenceAtPosition(items, 2, duration), 1);
    EXPECT_EQ(nAsked, 0);
    // The last sentence has no end, so 12 s asks for the duration once and stores 20.0 s as 20000
    // ms; at 13 s the stored end is used, so the count stays at 1.
    EXPECT_EQ(FindSentenceAtPosition(items, 12, duration), 4);
    EXPECT_EQ(items[4].nEndTime, 20000);
    EXPECT_EQ(FindSentenceAtPosition(items, 13, duration), 4);
    EXPECT_EQ(nAsked, 1);

    ReadLessonItemMap untimed = {{1, Sentence("a", "")}, {2, Sentence("b", "", 1000, 2000)}};
    // The first sentence has no times, so the result is -1 even though the second sentence's
    // 1000–2000 ms covers 1 s.
    EXPECT_EQ(FindSentenceAtPosition(untimed, 1, duration), -1);
}
