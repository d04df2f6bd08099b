// The media player control: driven directly with its skin pages in a real web view,
// playing media made at test time; then the library as the program meets it,
// registered from OCX/ and called by name and by dispatch id.

#include "common/text/scrambler.h"
#include "common/wrappers/vidronactrl.h"
#include "controls/playback/vidrona.h"
#include "controls/vidrona/codecsupport.h"
#include "controls/vidrona/lyricdlg.h"
#include "controls/vidrona/vidronaids.h"
#include "controls/vidrona/vidronaocxctrl.h"
#include "uikit/html/htmlschemes.h"
#include "platform/commondialogs.h"
#include "platform/component.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "support/screenshot.h"
#include "support/tempfolder.h"
#include "support/testmedia.h"
#include "support/wait.h"
#include "uikit/html/htmlctrl.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <cstring>
#include <memory>

namespace fs = std::filesystem;
using namespace vidrona;

namespace {

// Arguments for the control's text methods travel scrambled with kArgumentKey. The tests scramble
// GBK text this way before passing it, and the control hands it back unscrambled.
std::string Scrambled(const std::string& strGbk)
{
    return ScrambleText(strGbk, kArgumentKey);
}

// ---- rules without a window ----------------------------------------------------------

TEST(VidronaRules, TheExtensionDecidesWhichPageAMediumWithoutPictureShows)
{
    using Kind = CVidronaOcxCtrl::MediaKind;
    // Case does not matter, only the last extension counts, and a name with no extension is Audio.
    const struct {
        const char* path;
        Kind kind;
    } rows[] = {
        {"/films/a.MP4", Kind::Video}, {"/films/a.mkv", Kind::Video}, {"/films/a.vob", Kind::Video},
        {"/films/a.rmvb", Kind::Real}, {"/films/a.RM", Kind::Real},   {"/films/a.mp3", Kind::Audio},
        {"/films/a.wma", Kind::Audio}, {"/films/mp4", Kind::Audio},   {"/films/a.mp4.txt", Kind::Audio},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        EXPECT_EQ(CVidronaOcxCtrl::KindOfPath(row.path), row.kind);
    }
}

TEST(VidronaRules, ACoverPictureIsFittedInto360Pixels)
{
    // The larger side is scaled to 360 and the other keeps the ratio; pictures within 360 stay as
    // they are. 1000×3 gives 360×1, the 1.08 rounded down.
    const struct {
        int w, h, fw, fh;
    } rows[] = {{720, 480, 360, 240}, {480, 720, 240, 360}, {500, 500, 360, 360}, {300, 200, 300, 200}, {1000, 3, 360, 1}};
    for (const auto& row : rows) {
        SCOPED_TRACE(testing::Message() << row.w << "x" << row.h);
        int w = row.w, h = row.h;
        CVidronaOcxCtrl::FitCover(w, h);
        EXPECT_EQ(w, row.fw);
        EXPECT_EQ(h, row.fh);
    }
}

TEST(VidronaRules, TheCoverPathEntersTheMarkupAsAnEscapedFileUrl)
{
    // Spaces, quotes, angle brackets, # and % are percent-escaped. & stays in the URL but is
    // written as &amp; inside the attribute.
    const std::string strMarkup = CVidronaOcxCtrl::CoverMarkup("/music/a \"b\" <c>&d#1%.jpg", 360, 240);
    EXPECT_EQ(strMarkup,
              "<img class=\"Image\" width=\"360\" height=\"240\" "
              "src=\"file:///music/a%20%22b%22%20%3Cc%3E&amp;d%231%25.jpg\" />");
    // Non-ASCII path characters appear as percent-escaped bytes.
    EXPECT_NE(CVidronaOcxCtrl::CoverMarkup("/音乐/封面.jpg", 1, 1).find("%E9%9F%B3%E4%B9%90"), std::string::npos);
}

TEST(VidronaRules, WithThePackagesOfTheProjectEveryListedKindOfFilmPlays)
{
    // scripts/deps.sh installs the plugins for the films and lessons the player lists.
    const std::vector<std::string> missing = UndecodableMedia();
    for (const char* pKind : {"MP4", "MKV", "AVI", "FLV", "MPEG 节目流", "WMV/WMA", "H.264", "MPEG-1", "MPEG-2",
                              "MPEG-4", "WMV 视频", "MP3", "AAC", "WMA", "Vorbis"}) {
        SCOPED_TRACE(pKind);
        EXPECT_TRUE(std::none_of(missing.begin(), missing.end(),
                                 [&](const std::string& strKind) { return strKind.rfind(pKind, 0) == 0; }));
    }
}

// ---- the control with its pages ---------------------------------------------------------

struct Media {
    // The folder holds the generated files; the paths point into it.
    TempFolder folder;
    fs::path mp4, mp3, text;
};

Media& TheMedia()
{
    // The media is made once, on the first call, and shared by every later test.
    static Media* pMedia = [] {
        auto* p = new Media;
        p->mp4 = testmedia::MakeMp4(p->folder.Path(), "lesson.mp4", 3.0, 640, 360);
        p->mp3 = testmedia::MakeMp3(p->folder.Path(), "song.mp3", 1.5);
        testmedia::MakeJpeg(p->folder.Path(), "song.jpg", 720, 480);
        // A text file with a film's extension, used to make opening fail.
        p->text = testmedia::MakeText(p->folder.Path(), "notes.mp4");
        return p;
    }();
    return *pMedia;
}

// Counts WM_GRAPH_NOTIFY messages that reach the host. The tests wait for nNotices > 0 as the sign
// that playback reached its end.
class NotifyWindow : public Window {
public:
    NotifyWindow()
    {
        OnMessage(WM_GRAPH_NOTIFY, [this](WPARAM, LPARAM) {
            ++nNotices;
            return LRESULT(0);
        });
    }
    int nNotices = 0;
};

class VidronaControl : public ::testing::Test {
protected:
    // The app folder and the skin pages must be in place before the control is created. The host
    // is sized 640×360 and shown first, so the control can take its whole rectangle.
    void SetUp() override
    {
        ASSERT_FALSE(TheMedia().mp4.empty()) << "ffmpeg could not make the test media";
        // An application folder of its own, with the control's installed skin pages;
        // only pages of the application folder may send commands.
        SetHtmlAppFolder(app.Gbk());
        fs::create_directories(app.Path() / "Skin");
        fs::copy(fs::path(KORV_APP_DIR) / "Skin" / "Vidrona", app.Path() / "Skin" / "Vidrona", fs::copy_options::recursive);
        host.resize(640, 360);
        host.show();
        control = new CVidronaOcxCtrl(app.Gbk(), &host);
        control->SetLogicalParent(&host);
        control->setGeometry(host.rect());
        control->show();
    }
    // Only the control is deleted here; app and host, as members, outlive it.
    void TearDown() override { delete control; }

    // True means only that Invoke returned S_OK. The method's own answer is in pResult.
    bool Call(DISPID id, std::vector<Variant> args = {}, Variant* pResult = nullptr)
    {
        return control->Invoke(id, DISPATCH_METHOD, args, pResult) == S_OK;
    }
    Variant Get(DISPID id)
    {
        Variant result;
        EXPECT_TRUE(Call(id, {}, &result));
        return result;
    }
    // The page counts as shown only while its URL ends with pPage and the view has a size, because
    // the background view shrinks to nothing while video plays.
    bool PageShows(const char* pPage)
    {
        const std::string strUrl = control->GetBackgroundView()->m_strPageUrl;
        return strUrl.size() >= std::strlen(pPage) && strUrl.ends_with(pPage) && !control->GetBackgroundView()->size().isEmpty();
    }
    std::string ElementText(const char* pId)
    {
        std::string strText;
        control->GetBackgroundView()->GetElementText(pId, strText);
        return strText;
    }
    // Paths go to the control converted to GBK and then scrambled, as SetMediaFile expects.
    void Open(const fs::path& media)
    {
        Call(DISPID_SETMEDIAFILE, {Variant(Scrambled(Utf8ToGbk(media.string())))});
    }

    TempFolder app;
    NotifyWindow host;
    CVidronaOcxCtrl* control = nullptr;
};

TEST_F(VidronaControl, BeforeAnyPlayNothingIsOpen)
{
    EXPECT_TRUE(Get(DISPID_ISSTOPPED).ToBool());
    EXPECT_FALSE(Get(DISPID_ISPLAYING).ToBool());
    EXPECT_FALSE(Get(DISPID_ISPAUSED).ToBool());
    EXPECT_EQ(Get(DISPID_GETDURATION).ToDouble(), 0.0);
    EXPECT_EQ(Get(DISPID_GETPOSITION).ToDouble(), 0.0);
    // The defaults with nothing open are screen mode 0, subtitle type 2 and volume 0.
    EXPECT_EQ(Get(DISPID_GETSCREENMODE).ToInt32(-1), 0);
    EXPECT_EQ(Get(DISPID_GETSUBTITLESHOWTYPE).ToInt32(-1), 2);
    EXPECT_EQ(Get(DISPID_GETAUDIOVOLUME).ToInt32(-1), 0);
    EXPECT_FALSE(Get(DISPID_PAUSE).ToBool());
    EXPECT_FALSE(Get(DISPID_REWIND).ToBool());
    EXPECT_FALSE(Get(DISPID_FORWARD).ToBool());
    Variant result;
    // The call itself succeeds, but with nothing open the method answers false.
    ASSERT_TRUE(Call(DISPID_SETSTARTSTOPPOSITION, {Variant(1500.0), Variant(4000.0)}, &result));
    EXPECT_FALSE(result.ToBool());
    // No media path: Play refuses.
    EXPECT_FALSE(Get(DISPID_PLAY).ToBool());
    EXPECT_TRUE(WaitUntil([&] { return PageShows("Background.html"); }));
    EXPECT_FALSE(control->GetLyricDlg()->isVisible());
    EXPECT_EQ(Utf16ToGbk(Get(DISPID_GETSUPPORTMEDIATYPE).ToWString()).rfind("所有多媒体文件|*.avi;", 0), 0u);
}

TEST_F(VidronaControl, TheArgumentsArriveUnscrambled)
{
    const std::string strPath = "/影片/第一课.mp4";
    Call(DISPID_SETMEDIAFILE, {Variant(Scrambled(strPath))});
    EXPECT_EQ(control->GetMediaPath(), strPath);
    // A last unpaired letter is ignored.
    Call(DISPID_SETMEDIAFILE, {Variant(Scrambled("ab") + "Q")});
    EXPECT_EQ(control->GetMediaPath(), "ab");
    Call(DISPID_SHOWENGLISH, {Variant(true)});
    Call(DISPID_SHOWCHINESE, {Variant(true)});
    Call(DISPID_SETSUBTITLE, {Variant(Scrambled("How are you?")), Variant(Scrambled("你好吗？"))});
    EXPECT_EQ(control->GetLyricDlg()->m_strEnglish, "How are you?");
    EXPECT_EQ(control->GetLyricDlg()->m_strChinese, "你好吗？");
    Call(DISPID_SETSUBTITLESHOWTYPE, {Variant(std::int32_t(1))});
    EXPECT_EQ(Get(DISPID_GETSUBTITLESHOWTYPE).ToInt32(-1), 1);
}

TEST_F(VidronaControl, PlaysAFilmToItsEndWithBothSubtitleLinesOverThePicture)
{
    Open(TheMedia().mp4);
    Call(DISPID_SHOWENGLISH, {Variant(true)});
    Call(DISPID_SHOWCHINESE, {Variant(true)});
    ASSERT_TRUE(Get(DISPID_PLAY).ToBool());
    EXPECT_TRUE(Get(DISPID_ISPLAYING).ToBool());
    EXPECT_NEAR(Get(DISPID_GETDURATION).ToDouble(), 3.0, 0.1);
    // The picture is shown: the background page gives way to the video window.
    EXPECT_TRUE(control->GetBackgroundView()->size().isEmpty());
    CVideoSurface* pSurface = control->GetPlayback()->m_pGraph->GetVideoSurface();
    ASSERT_NE(pSurface, nullptr);
    EXPECT_EQ(pSurface->geometry(), QRect(0, 0, 640, 360));
    CLyricDlg* pLyric = control->GetLyricDlg();
    EXPECT_TRUE(pLyric->isVisible());
    Call(DISPID_SETSUBTITLE, {Variant(Scrambled("Nice to meet you.")), Variant(Scrambled("很高兴认识你。"))});

    // Playback waits past 1 s and then pauses, so a frame is on screen for the picture comparison.
    ASSERT_TRUE(WaitUntil([&] { return Get(DISPID_GETPOSITION).ToDouble() > 1.0; }));
    ASSERT_TRUE(Get(DISPID_PAUSE).ToBool());
    EXPECT_TRUE(Get(DISPID_ISPAUSED).ToBool());
    ASSERT_TRUE(WaitUntil([&] { return !pSurface->CurrentImage().isNull(); }));
    SaveScreen(*control, "vidrona.png");

    // The paused picture with the lines, then without: the lines' pixels are theirs,
    // and the rest of the picture is the video, not black.
    const QImage withLines = control->grab().toImage();
    Call(DISPID_SHOWENGLISH, {Variant(false)});
    Call(DISPID_SHOWCHINESE, {Variant(false)});
    const QImage without = control->grab().toImage();
    // Counts pixels that are white with the lines shown and differ with them hidden, so only the
    // lines' own pixels count.
    const auto linePixels = [&](const QRect& line) {
        int n = 0;
        for (int y = line.top(); y <= line.bottom(); ++y)
            for (int x = line.left(); x <= line.right(); ++x)
                if (withLines.pixel(x, y) != without.pixel(x, y) && QColor(withLines.pixel(x, y)) == Qt::white)
                    ++n;
        return n;
    };
    Call(DISPID_SHOWENGLISH, {Variant(true)});
    Call(DISPID_SHOWCHINESE, {Variant(true)});
    EXPECT_GT(linePixels(pLyric->EnglishRect()), 100);
    EXPECT_GT(linePixels(pLyric->ChineseRect()), 100);
    EXPECT_LT(pLyric->EnglishRect().bottom(), pLyric->ChineseRect().top());
    // Every fourth pixel in each direction is sampled; fewer than a quarter of these may be near
    // black.
    int nDark = 0;
    for (int y = 0; y < without.height(); y += 4)
        for (int x = 0; x < without.width(); x += 4)
            if (qGray(without.pixel(x, y)) < 16)
                ++nDark;
    EXPECT_LT(nDark, (without.width() / 4) * (without.height() / 4) / 4);

    // Play resumes a paused film where it was, and it runs to its end there.
    const double dPaused = Get(DISPID_GETPOSITION).ToDouble();
    ASSERT_TRUE(Get(DISPID_PLAY).ToBool());
    EXPECT_GE(Get(DISPID_GETPOSITION).ToDouble(), dPaused - 0.05);
    // Playback runs on to the end notice; afterwards the control still reports playing, with the
    // position at the duration.
    ASSERT_TRUE(WaitUntil([&] { return host.nNotices > 0; }, 20000));
    EXPECT_TRUE(Get(DISPID_ISPLAYING).ToBool());
    EXPECT_DOUBLE_EQ(Get(DISPID_GETPOSITION).ToDouble(), Get(DISPID_GETDURATION).ToDouble());

    // Stop closes the medium; Play without a new path refuses.
    ASSERT_TRUE(Get(DISPID_STOP).ToBool());
    EXPECT_TRUE(Get(DISPID_ISSTOPPED).ToBool());
    EXPECT_EQ(control->GetPlayback(), nullptr);
    EXPECT_FALSE(pLyric->isVisible());
    EXPECT_FALSE(Get(DISPID_PLAY).ToBool());
}

TEST_F(VidronaControl, StartAndStopPositionsAreMillisecondsAndLeaveAPausedFilmPaused)
{
    Open(TheMedia().mp4);
    ASSERT_TRUE(Get(DISPID_PLAY).ToBool());
    ASSERT_TRUE(Get(DISPID_PAUSE).ToBool());
    Variant result;
    ASSERT_TRUE(Call(DISPID_SETSTARTSTOPPOSITION, {Variant(1500.0), Variant(2000.0)}, &result));
    EXPECT_TRUE(result.ToBool());
    EXPECT_TRUE(Get(DISPID_ISPAUSED).ToBool());
    // 1500 ms is read back as 1.5 s.
    EXPECT_NEAR(Get(DISPID_GETPOSITION).ToDouble(), 1.5, 0.001);
    MediaTime stop = 0;
    ASSERT_TRUE(control->GetPlayback()->m_pGraph->GetStopPosition(stop));
    // 2000 ms is stored as 20000000 MediaTime units, 10000 units a millisecond.
    EXPECT_EQ(stop, 20000000);
    ASSERT_TRUE(Get(DISPID_PLAY).ToBool());
    ASSERT_TRUE(WaitUntil([&] { return host.nNotices > 0; }, 20000));
    EXPECT_TRUE(Get(DISPID_ISPLAYING).ToBool());
    EXPECT_DOUBLE_EQ(Get(DISPID_GETPOSITION).ToDouble(), 2.0);

    // Play on a running film starts it again from the beginning.
    ASSERT_TRUE(Get(DISPID_PLAY).ToBool());
    EXPECT_LT(Get(DISPID_GETPOSITION).ToDouble(), 1.0);
    // The screen mode is the playback object's and starts at 0 with every opening.
    Call(DISPID_SETSCREENMODE, {Variant(std::int32_t(4))});
    EXPECT_EQ(Get(DISPID_GETSCREENMODE).ToInt32(-1), 4);
    Call(DISPID_SETAUDIOVOLUME, {Variant(std::int32_t(-1500))});
    EXPECT_EQ(Get(DISPID_GETAUDIOVOLUME).ToInt32(0), -1500);
    Open(TheMedia().mp4);
    Call(DISPID_STOP);
    Open(TheMedia().mp4);
    ASSERT_TRUE(Get(DISPID_PLAY).ToBool());
    EXPECT_EQ(Get(DISPID_GETSCREENMODE).ToInt32(-1), 0);
}

TEST_F(VidronaControl, ASoundFileShowsTheMusicPageWithItsCoverPicture)
{
    Open(TheMedia().mp3);
    ASSERT_TRUE(Get(DISPID_PLAY).ToBool());
    std::string strImage;
    ASSERT_TRUE(WaitUntil([&] {
        strImage = control->GetBackgroundView()->GetBodyHtml();
        return strImage.find("<img") != std::string::npos;
    }));
    EXPECT_TRUE(PageShows("Music.html"));
    EXPECT_NE(strImage.find("width=\"360\""), std::string::npos) << strImage;
    EXPECT_NE(strImage.find("height=\"240\""), std::string::npos) << strImage;
    EXPECT_NE(strImage.find("song.jpg"), std::string::npos) << strImage;
    EXPECT_TRUE(control->GetLyricDlg()->isVisible());
    SaveScreen(*control, "vidrona_music.png");
}

TEST_F(VidronaControl, AFilmThatCannotBeOpenedSaysWhyAndWhatThisSystemCannotDecode)
{
    // A file that is not media and a path that does not exist must both show the codec page,
    // naming the file.
    for (const fs::path& path : {TheMedia().text, TheMedia().folder.Path() / "gone.mkv"}) {
        SCOPED_TRACE(path.string());
        Open(path);
        EXPECT_FALSE(Get(DISPID_PLAY).ToBool());
        EXPECT_FALSE(Get(DISPID_ISPLAYING).ToBool());
        ASSERT_TRUE(WaitUntil([&] { return !ElementText("ErrorInfo").empty(); }));
        EXPECT_TRUE(PageShows("DownloadCodec.html"));
        EXPECT_NE(ElementText("ErrorInfo").find(Utf8ToGbk(path.filename().string())), std::string::npos);
        EXPECT_FALSE(ElementText("MissingList").empty());
        if (path == TheMedia().text)
            SaveScreen(*control, "vidrona_codec.png");
        Call(DISPID_STOP);
        // Closing shows the background page, which has no message.
        ASSERT_TRUE(WaitUntil([&] { return control->GetBackgroundView()->GetBodyHtml().find("ErrorInfo") == std::string::npos; }));
    }
}

TEST_F(VidronaControl, SubtitleFontsAreChosenAndKeptInFontIni)
{
    const std::string strIni = app.Gbk("Font.ini");
    // 65280 is RGB(0, 255, 0), since COLORREF holds red in its low byte and green in the next.
    WritePrivateProfileString("ChineseLyric2", "Color", "65280", strIni);
    CVidronaOcxCtrl fresh(app.Gbk());
    // Read at creation: the stored colour, and the defaults elsewhere.
    EXPECT_EQ(fresh.GetLyricDlg()->m_crChinese, RGB(0, 255, 0));
    EXPECT_EQ(fresh.GetLyricDlg()->m_lfChinese.lfHeight, 26);
    EXPECT_EQ(fresh.GetLyricDlg()->m_lfEnglish.lfFaceName, "Arial");
    EXPECT_EQ(fresh.GetLyricDlg()->m_lfEnglish.lfHeight, 28);
    EXPECT_EQ(fresh.GetLyricDlg()->m_lfEnglish.lfWeight, 700);
    EXPECT_EQ(fresh.GetLyricDlg()->m_crEnglish, RGB(255, 255, 255));

    // The font dialog is answered by this callback: height -20 and red. Font.ini then stores
    // Height 20 and Color 255.
    ScopedCommonDialogAnswers answers({.fontColor = [](const FontChoice& initial) -> std::optional<FontChoice> {
        FontChoice chosen = initial;
        chosen.font.lfHeight = -20;
        chosen.color = RGB(255, 0, 0);
        return chosen;
    }});
    ASSERT_TRUE(Call(DISPID_SETENGLISHSUBTITLEFONT));
    EXPECT_EQ(control->GetLyricDlg()->m_crEnglish, RGB(255, 0, 0));
    EXPECT_EQ(control->GetLyricDlg()->m_lfEnglish.lfHeight, -20);
    EXPECT_EQ(GetPrivateProfileInt("EnglishLyric2", "Height", 0, strIni), 20);
    EXPECT_EQ(GetPrivateProfileInt("EnglishLyric2", "Color", 0, strIni), 255);
}

// ---- the library ---------------------------------------------------------------------------

constexpr const char* kMembers[] = {
    "Play", "Pause", "Stop", "Rewind", "Forward", "SetAudioVolume", "GetAudioVolume", "SetAudioBalance",
    "GetAudioBalance", "SetMediaFile", "OpenMediaFile", "GetDuration", "GetPosition", "SetPosition",
    "GetSupportMediaType", "GetFullScreen", "SetFullScreen", "ResizeVideoWindow", "SetStartStopPosition",
    "IsPlaying", "IsStopped", "IsPaused", "SetScreenMode", "GetScreenMode", "SetRate", "RefreshHtml",
    "SetSubtitle", "ShowEnglish", "ShowChinese", "SetSubtitleFormat", "SetSubtitleShowType",
    "GetSubtitleShowType", "SetEnglishSubtitleFont", "SetChineseSubtitleFont", "SetHtml", "SetAppName"};

TEST(VidronaLibrary, IsRegisteredCreatedAndCalledByIdAndByName)
{
    TempFolder tmp;
    // Registration and lookup use a configuration folder inside the temporary folder.
    ScopedEnv config("XDG_CONFIG_HOME", (tmp.Path() / "config").string());
    fs::create_directories(tmp.Path() / "OCX");
    fs::copy_file(KORV_VIDRONA_PATH, tmp.Path() / "OCX" / "Vidrona.so");
    ASSERT_EQ(RegisterControlsInFolder(tmp.Gbk("OCX")), 1);
    const auto info = FindControlClass("vidrona.vidronactrl.1");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->strClsid, CVidronaCtrl::kClsid);

    Window parent;
    auto created = CreateControl(CVidronaCtrl::kClsid, &parent);
    ASSERT_TRUE(created);
    Dispatch* pDispatch = created->GetDispatch();
    ASSERT_NE(pDispatch, nullptr);
    const auto members = pDispatch->GetMembers();
    // The about box comes first, then kMembers in order with ids from 2. GetIDsOfNames also
    // accepts each name in lower case.
    ASSERT_EQ(members.size(), std::size(kMembers) + 1);
    EXPECT_EQ(members.front().id, DISPID_ABOUTBOX);
    for (std::size_t i = 0; i < std::size(kMembers); ++i) {
        SCOPED_TRACE(kMembers[i]);
        EXPECT_EQ(members[i + 1].id, DISPID(i + 2));
        EXPECT_EQ(members[i + 1].strName, kMembers[i]);
        EXPECT_EQ(pDispatch->GetIDsOfNames(str::ToLower(kMembers[i])), DISPID(i + 2));
    }
    Variant result;
    ASSERT_EQ(pDispatch->InvokeByName("GetSubtitleShowType", DISPATCH_METHOD, {}, &result), S_OK);
    EXPECT_EQ(result.ToInt32(-1), 2);
    ASSERT_EQ(pDispatch->Invoke(DISPID_ISSTOPPED, DISPATCH_METHOD, {}, &result), S_OK);
    EXPECT_TRUE(result.ToBool());
    ASSERT_EQ(pDispatch->Invoke(DISPID_SETMEDIAFILE, DISPATCH_METHOD, {Variant(Scrambled("/x/y.mp3"))}, &result), S_OK);
    // Invoke returns S_OK even though Play's own result for this path is false.
    ASSERT_EQ(pDispatch->InvokeByName("Play", DISPATCH_METHOD, {}, &result), S_OK);
    EXPECT_FALSE(result.ToBool());
}

}  // namespace
