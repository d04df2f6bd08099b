// The listening page's commands on a program folder of the test's own, holding a copy
// of a bundled lesson in a list with a list id and an empty list whose name is full of
// characters a shell would act on: the download program is started by its absolute
// path with one argument; the category, "Init" and follow-reading commands; the
// download question after a click; the language radios; the editor, folder, export
// and download-report commands; and the learner's clipboard at start-up.

#include "modules/audio/page/audiopage.h"

#include "common/subtitles/medialyricfile.h"
#include "common/system/filehelpers.h"
#include "common/xml/xmldoc.h"
#include "modules/audio/panel/audiopanelctrl.h"
#include "platform/commondialogs.h"
#include "platform/component.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "resources/audio/audiodialogs.h"
#include "support/soundserver.h"
#include "support/tempfolder.h"
#include "support/wait.h"
#include "uikit/pages/pagemessages.h"

#include <QApplication>
#include <QClipboard>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// The list folder and lesson names. SetUp copies this lesson's .mp3 and .mls out of the
// application folder under these names, so they must match the shipped files.
const char* const kBundledList = "慢速英语";
const char* const kBundledLesson = "赴美留学的中国学生人数剧增";
// A list name a shell would split and run; the page hands it over as plain text.
const char* const kOddList = "故事 A&B; $(touch pwned) `id`";

// Strings in these tests are GBK. Filesystem calls get the UTF-8 form, so every path built from
// such a string goes through GbkToUtf8 first.
fs::path DiskPath(const std::string& strGbk)
{
    return fs::path(GbkToUtf8(strGbk));
}

// Reads a file whole, in binary. A file still being written may read empty, which is why the
// argument test waits for content and not only for the file to exist.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The fixture brings up a sound server, a private application folder and config home, and the
// controls from the shipped OCX folder. It writes news.lst with two Download items. Every message
// box is answered with m_nAnswer and its request kept in m_boxes.
class AudioCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_server.Start()) << m_server.Error();
        // The previous application folder is kept so TearDown can put it back for later tests.
        m_strOldAppFolder = GetAppFolder();
        SetAppFolder(m_app.Gbk());
        // Settings the page writes go under a throwaway config folder instead of the user's.
        m_pConfig = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", (m_config.Path() / "config").string());
        ASSERT_GE(RegisterControlsInFolder(FromDiskPath(KORV_APP_DIR "/OCX")), 1);

        fs::create_directories(m_app.Path() / "Audio/PlayList");
        CXmlDoc doc;
        // The second name is escaped with &amp; because it is XML text; once parsed it equals
        // kOddList. The types 101 and 7 are the list ids that the start-argument checks expect.
        ASSERT_TRUE(doc.SetDoc(std::string("<PlayList><Download><Item Name=\"") + kBundledList +
                               "\" Type=\"101\"/><Item Name=\"" + "故事 A&amp;B; $(touch pwned) `id`" +
                               "\" Type=\"7\"/></Download></PlayList>"));
        ASSERT_TRUE(doc.Save(m_app.Gbk() + "Audio/PlayList/news.lst"));
        fs::create_directories(DiskPath(m_app.Gbk() + "Audio/" + kBundledList));
        for (const char* pszExtension : {".mp3", ".mls"})
            fs::copy_file(DiskPath(FromDiskPath(KORV_APP_DIR) + "/Audio/" + kBundledList + "/" + kBundledLesson +
                                   pszExtension),
                          DiskPath(LessonPath() + pszExtension));
        // The remembered list and lesson are what "Init" reopens when the panel loads.
        WritePrivateProfileString("Audio", "Type", kBundledList, GetIniPath());
        WritePrivateProfileString("Audio", "Lesson", kBundledLesson, GetIniPath());
    }
    void TearDown() override
    {
        // The page is destroyed first, while the test folder is still the application folder.
        m_pPage.reset();
        SetAppFolder(m_strOldAppFolder);
    }

    // bOwnStarter: the page starts programs itself, as in the program.
    CAudioPage& OpenPage(bool bOwnStarter = false)
    {
        // Each call builds a new page; any page already held in m_pPage is destroyed by the reset.
        m_pPage = std::make_unique<CAudioPage>();
        m_pPage->resize(900, 560);
        EXPECT_TRUE(m_pPage->Create());
        // Unless bOwnStarter is set, a program start only records its path and arguments in
        // m_starts and reports success, so nothing runs.
        if (!bOwnStarter)
            m_pPage->SetProgramStarter([this](const std::string& strPath, const std::vector<std::string>& args) {
                m_starts.emplace_back(strPath, args);
                return true;
            });
        // Opening the recorder always just records the lesson path and line.
        m_pPage->SetRecorderOpener([this](const std::string& strPath, const LyricLine& line) {
            m_recorded.emplace_back(strPath, line);
        });
        m_pPage->show();
        // Waits up to 30 s for the panel to load. This is only EXPECT, so the test goes on after a
        // timeout.
        EXPECT_TRUE(WaitUntil([&] { return m_pPage->GetPanel()->IsPageReady(); }, 30000));
        return *m_pPage;
    }

    // Delivers a command the way the HTML view does: the address of the local string travels in
    // wParam.
    void Command(std::string strCommand) { m_pPage->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), 0); }

    // GBK path of the copied lesson without an extension; callers append ".mp3" or ".mls".
    std::string LessonPath() const { return m_app.Gbk() + "Audio/" + kBundledList + "/" + kBundledLesson; }

    TestSoundServer m_server;
    TempFolder m_app;
    TempFolder m_config;
    TempFolder m_out;
    std::unique_ptr<ScopedEnv> m_pConfig;
    std::string m_strOldAppFolder;
    std::unique_ptr<CAudioPage> m_pPage;
    std::vector<std::pair<std::string, std::vector<std::string>>> m_starts;
    std::vector<std::pair<std::string, LyricLine>> m_recorded;
    std::vector<MessageBoxRequest> m_boxes;
    // The answer every message box gets. It is IDNO unless a test changes it.
    int m_nAnswer = IDNO;
    // Declared after m_boxes and m_nAnswer, so it is built after the members it uses and destroyed
    // before them.
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& request) {
        m_boxes.push_back(request);
        return m_nAnswer;
    }};
};

}  // namespace

// Each case yields a single argument. It is caption|id|name only when both the id and the name are
// non-empty, otherwise the caption alone, and the name passes through unchanged, shell characters
// included.
TEST(AudioCommandsArguments, OneArgumentWithTheListOnlyWhenItHasAnIdAndAName)
{
    const struct {
        const char* pszId;
        const char* pszName;
        std::vector<std::string> expected;
    } cases[] = {
        {"", "", {"Korvane"}},
        {"101", "慢速英语", {"Korvane|101|慢速英语"}},
        {"", "慢速英语", {"Korvane"}},
        {"101", "", {"Korvane"}},
        {"7", "a b; $(x)", {"Korvane|7|a b; $(x)"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CAudioPage::SonvaultArguments("Korvane", c.pszId, c.pszName), c.expected) << c.pszName;
}

TEST_F(AudioCommands, SonvaultStartsByItsPathWithTheCaptionAndTheSelectedList)
{
    CAudioPage& page = OpenPage();
    // The first start comes with nothing selected and sends the caption alone.
    page.OnDownloadLessons();
    CAudioListCtrl& tree = page.GetLessonTree();
    // With a lesson selected, the list it belongs to is sent (id 101). Selecting the second
    // top-level item then sends the odd list (id 7).
    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    page.OnDownloadList();
    tree.setCurrentItem(tree.topLevelItem(1));
    page.OnDownloadList();

    // Every start uses the program's absolute path inside the application folder.
    const std::string strProgram = m_app.Gbk() + "Sonvault";
    const std::string strCaption = GetEditionCode();
    ASSERT_EQ(m_starts.size(), 3u);
    for (const auto& start : m_starts)
        EXPECT_EQ(start.first, strProgram);
    EXPECT_EQ(m_starts[0].second, std::vector<std::string>{strCaption});
    EXPECT_EQ(m_starts[1].second, std::vector<std::string>{strCaption + "|101|" + kBundledList});
    EXPECT_EQ(m_starts[2].second, std::vector<std::string>{strCaption + "|7|" + kOddList});
    // The download program finds the folder in the settings.
    EXPECT_EQ(GetPrivateProfileString("Audio", "DownloadFolder", "", 1024, GetIniPath()), ReadDownloadFolder(1));
}

TEST_F(AudioCommands, TheRealProgramReceivesTheListNameAsOneArgumentWithoutAShell)
{
    // A stand-in download program that writes down what it was given.
    const fs::path program = m_app.Path() / "Sonvault";
    // A shell script that writes each argument it receives on its own line into Sonvault.args
    // beside itself. One line in that file therefore means one argument.
    std::ofstream(program) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n";
    // owner_all gives the owner execute permission, so the page can run the script.
    fs::permissions(program, fs::perms::owner_all);
    CAudioPage& page = OpenPage(true);
    CAudioListCtrl& tree = page.GetLessonTree();
    tree.setCurrentItem(tree.topLevelItem(1));
    page.OnDownloadList();
    const fs::path args = m_app.Path() / "Sonvault.args";
    // The script runs apart from the page, so the test waits until the file exists and holds text.
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(args) && !ReadAll(args).empty(); }));
    EXPECT_EQ(ReadAll(args), GbkToUtf8(GetEditionCode() + "|7|" + kOddList) + "\n");
    // Had the name gone through a shell, $(touch pwned) would have created this file in the
    // working folder of the program.
    EXPECT_FALSE(fs::exists(m_app.Path() / "pwned"));
}

TEST_F(AudioCommands, ARunningDownloadProgramIsEndedByItsExactPathOnly)
{
    // Two running programs named Sonvault: the program folder's own, and another one.
    TempFolder elsewhere;
    const fs::path own = m_app.Path() / "Sonvault";
    const fs::path other = elsewhere.Path() / "Sonvault";
    // Two copies of sleep, both named Sonvault, in different folders. Each is run for 60 s.
    for (const fs::path& copy : {own, other})
        fs::copy_file("/bin/sleep", copy);
    ASSERT_TRUE(WinExec(FromDiskPath(own), {"60"}, SW_SHOW));
    ASSERT_TRUE(WinExec(FromDiskPath(other), {"60"}, SW_SHOW));
    ASSERT_TRUE(WaitUntil([&] {
        return FindProcesses(FromDiskPath(own), ProcessMatch::FullPath).size() == 1 &&
               FindProcesses(FromDiskPath(other), ProcessMatch::FullPath).size() == 1;
    }));

    CAudioPage& page = OpenPage();
    page.OnDownloadLessons();
    // Starting the download ends only the copy at the application folder's full path. The other
    // copy keeps running.
    EXPECT_TRUE(FindProcesses(FromDiskPath(own), ProcessMatch::FullPath).empty());
    EXPECT_EQ(FindProcesses(FromDiskPath(other), ProcessMatch::FullPath).size(), 1u);
    // The fresh start goes to the recording starter, so no new process appears.
    EXPECT_EQ(m_starts.size(), 1u);
    // Ends the other copy so it does not outlive the test.
    EndProcesses(FromDiskPath(other), ProcessMatch::FullPath);
}

TEST_F(AudioCommands, InitCategoryAndFollowReadingCommands)
{
    CAudioPage& page = OpenPage();
    CAudioPanelCtrl* pPanel = page.GetPanel();
    // "Init" (sent when the panel has loaded) shows the remembered lesson and selects it.
    ASSERT_TRUE(WaitUntil([&] { return !pPanel->GetLines().empty(); }));
    EXPECT_EQ(pPanel->GetLessonPath(), LessonPath() + ".mls");
    EXPECT_EQ(page.GetLessonTree().GetTreeItemText(), kBundledLesson);
    EXPECT_EQ(page.GetPlayState(), CAudioPage::kStopped);

    // A follow-reading link opens the recorder on that line, after stopping playback.
    Command("ListenRead2");
    // The command name is matched in any case. For number 99, which is past the lesson's last
    // line, the recorder still opens, with a line whose start and end are 0.
    Command("listenread99");
    ASSERT_EQ(m_recorded.size(), 2u);
    EXPECT_EQ(m_recorded[0].first, LessonPath() + ".mls");
    EXPECT_EQ(m_recorded[0].second.nNumber, 2);
    EXPECT_EQ(m_recorded[0].second.strEnglish, pPanel->GetLineRecord(2).strEnglish);
    EXPECT_GT(m_recorded[0].second.nEnd, m_recorded[0].second.nStart);
    EXPECT_EQ(m_recorded[1].second.nStart, 0);
    EXPECT_EQ(m_recorded[1].second.nEnd, 0);

    // A category: written down and shown; the panel keeps its lesson.
    Command("AUDIOTYPE_song");
    EXPECT_EQ(GetPrivateProfileString("Audio", "CurrType", "", 100, GetIniPath()), "song");
    EXPECT_EQ(page.GetLessonTree().GetCategoryKey(), "song");
    EXPECT_EQ(page.GetLessonTree().topLevelItemCount(), 0);
    EXPECT_FALSE(pPanel->GetLines().empty());
    Command("AudioType_news");
    EXPECT_EQ(page.GetLessonTree().topLevelItemCount(), 2);

    // Settings that lead out of the lessons folder show nothing.
    WritePrivateProfileString("Audio", "Type", "..", GetIniPath());
    WritePrivateProfileString("Audio", "Lesson", "../../Korvane", GetIniPath());
    Command("Init");
    EXPECT_EQ(pPanel->GetLessonPath(), LessonPath() + ".mls");
}

TEST_F(AudioCommands, TheDownloadQuestionComesOnlyAfterTheLearnerClickedInTheTree)
{
    CAudioPage& page = OpenPage();
    CAudioListCtrl& tree = page.GetLessonTree();
    // Selection set from code, even followed by a reload, brings no question.
    tree.setCurrentItem(tree.topLevelItem(1));
    tree.LoadList();
    EXPECT_TRUE(m_boxes.empty());

    const QRect rcFirst = tree.visualItemRect(tree.topLevelItem(0));
    // A real click in the viewport is what enables the question. Moving to the empty list
    // afterwards asks once, and the default IDNO starts nothing.
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, {}, rcFirst.center());
    tree.setCurrentItem(tree.topLevelItem(1));
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_EQ(m_boxes[0].strText, std::string("【") + kOddList + "】中没有教材，现在是否下载？");
    EXPECT_TRUE(m_starts.empty());

    // A list with lessons never asks; yes starts the download program for the list.
    tree.setCurrentItem(tree.topLevelItem(0));
    m_nAnswer = IDYES;
    tree.setCurrentItem(tree.topLevelItem(1));
    ASSERT_EQ(m_boxes.size(), 2u);
    ASSERT_EQ(m_starts.size(), 1u);
    EXPECT_EQ(m_starts[0].second, std::vector<std::string>{GetEditionCode() + "|7|" + kOddList});
}

TEST_F(AudioCommands, TheLanguageRadiosRenderThePanelAgainAtOnce)
{
    CAudioPage& page = OpenPage();
    CAudioPanelCtrl* pPanel = page.GetPanel();
    ASSERT_TRUE(WaitUntil([&] { return !pPanel->GetLines().empty(); }));
    // The first line in the panel's map order. Its Chinese text should appear only while both
    // languages are shown.
    const LyricLine first = pPanel->GetLines().begin()->second;
    const struct {
        int nRadio;
        int nMode;
        const char* pszLink;
        bool bChinese;
    } cases[] = {{IDC_AUDIO_BOTH, 1, "HideChinese1", true}, {IDC_AUDIO_ENGLISH, 0, "ShowChinese1", false}};
    for (const auto& c : cases) {
        auto* pRadio = page.FindChildControl<QRadioButton>(c.nRadio);
        ASSERT_NE(pRadio, nullptr);
        pRadio->click();
        EXPECT_EQ(page.GetLanguageMode(), c.nMode);
        EXPECT_EQ(pPanel->GetLanguageMode(), c.nMode);
        ASSERT_TRUE(WaitUntil([&] { return pPanel->GetBodyHtml().find(c.pszLink) != std::string::npos; }))
            << c.pszLink;
        const std::string strBody = pPanel->GetBodyHtml();
        EXPECT_EQ(strBody.find(first.strChinese) != std::string::npos, c.bChinese) << c.nMode;
    }
}

TEST_F(AudioCommands, EditorFolderAndDownloadReportRefreshThePage)
{
    CAudioPage& page = OpenPage();
    CAudioPanelCtrl* pPanel = page.GetPanel();
    CAudioListCtrl& tree = page.GetLessonTree();
    ASSERT_TRUE(WaitUntil([&] { return !pPanel->GetLines().empty(); }));

    // The editor saves the file; the panel shows the saved lines.
    std::string strEdited;
    // The editor writes a one-line lesson to the path it is given. OnModifyLesson then reloads the
    // panel from the saved file.
    page.SetLessonEditor([&](const std::string& strPath) {
        strEdited = strPath;
        CMediaLyricFile file;
        LyricLineMap lines;
        LyricLine line;
        line.nNumber = 1;
        line.nStart = 100;
        line.nEnd = 900;
        line.strEnglish = "An edited line.";
        line.strChinese = "改过的一句。";
        lines[line.nStart] = line;
        file.m_mapLines = lines;
        return file.SaveMls(strPath);
    });
    tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    page.OnModifyLesson();
    EXPECT_EQ(strEdited, LessonPath() + ".mls");
    ASSERT_EQ(pPanel->GetLines().size(), 1u);
    EXPECT_EQ(pPanel->GetLines().begin()->second.strEnglish, "An edited line.");

    // A download reported by the download program goes first under its list.
    WritePrivateProfileString("Sonvault", "Type", kBundledList, GetIniPath());
    WritePrivateProfileString("Sonvault", "Name", "New Lesson", GetIniPath());
    WritePrivateProfileString("Sonvault", "File", "New Lesson.zip", GetIniPath());
    page.SendMessage(WM_PAGES_NOTIFY, 0, 1);
    ASSERT_EQ(tree.topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(QStringToGbk(tree.topLevelItem(0)->child(0)->text(0)), "New Lesson");
    // The main window's notice refills the tree from disk.
    page.SendMessage(WM_PAGES_NOTIFY, 0, 0);
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 1);

    // A new download folder: the tree is filled from there; a cancelled dialog changes nothing.
    TempFolder other;
    // A chooser that returns false leaves the tree as it was, even though the setting already
    // names the new folder. One that returns true refills the tree from that empty folder.
    page.SetFolderChooser([&] { return false; });
    WritePrivateProfileString("Audio", "DownloadFolder", other.Gbk(), GetIniPath());
    page.OnSetDownloadFolder();
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 1);
    page.SetFolderChooser([&] { return true; });
    page.OnSetDownloadFolder();
    EXPECT_EQ(tree.topLevelItem(0)->childCount(), 0);
}

TEST_F(AudioCommands, ExportCopiesTheRecordingAndWritesItsLyricsBesideIt)
{
    CAudioPage& page = OpenPage();
    CAudioPanelCtrl* pPanel = page.GetPanel();
    ASSERT_TRUE(WaitUntil([&] { return !pPanel->GetLines().empty(); }));
    std::string strTarget = m_out.Gbk("lesson.mp3");
    FileDialogOptions asked;
    // The save dialog answers with strTarget, or with no file when strTarget is empty, as a cancel
    // does.
    ScopedCommonDialogAnswers answers({[&](const FileDialogOptions& options) {
        asked = options;
        return strTarget.empty() ? std::vector<std::string>() : std::vector<std::string>{strTarget};
    }});

    // The save dialog is asked with the lesson's name and the mp3 extension. The mp3 is copied
    // byte for byte, and an .lrc with the same base name is written beside it.
    EXPECT_TRUE(pPanel->ExportMp3());
    EXPECT_FALSE(asked.bOpen);
    EXPECT_EQ(asked.strFileName, kBundledLesson);
    EXPECT_EQ(asked.strDefExt, "mp3");
    EXPECT_EQ(fs::file_size(m_out.Path() / "lesson.mp3"), fs::file_size(DiskPath(LessonPath() + ".mp3")));
    const std::string strLrc = ReadAll(m_out.Path() / "lesson.lrc");
    // rfind with position 0 tests that the text starts with the zero time tag.
    EXPECT_EQ(strLrc.rfind("[00:00.000]", 0), 0u);
    EXPECT_NE(strLrc.find(pPanel->GetLines().begin()->second.strEnglish), std::string::npos);
    ASSERT_FALSE(m_boxes.empty());
    EXPECT_EQ(m_boxes.back().strText, "导出完成!");

    // A folder that cannot take the file: the learner is told, and nothing counts as done.
    m_boxes.clear();
    // A plain file named "plain" sits where the target folder would have to be, so the copy has to
    // fail.
    std::ofstream(m_out.Path() / "plain") << "a file, not a folder";
    strTarget = m_out.Gbk("plain/lesson.mp3");
    EXPECT_FALSE(pPanel->ExportMp3());
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].strText, "导出完成!");
    EXPECT_FALSE(m_boxes[0].strText.empty());
    // Cancelled: nothing happens.
    m_boxes.clear();
    // No file chosen: the export returns false and shows no message.
    strTarget.clear();
    EXPECT_FALSE(pPanel->ExportMp3());
    EXPECT_TRUE(m_boxes.empty());
}

TEST_F(AudioCommands, AChosenFontIsStoredAndShownAtOnce)
{
    CAudioPage& page = OpenPage();
    CAudioPanelCtrl* pPanel = page.GetPanel();
    ASSERT_TRUE(WaitUntil([&] { return !pPanel->GetLines().empty(); }));
    // Only the fifth answer, the font chooser, is given. It keeps the initial choice but sets the
    // face, a height of -22 and green.
    ScopedCommonDialogAnswers answers({{}, {}, {}, {}, [](const FontChoice& initial) {
        FontChoice choice = initial;
        choice.font.lfFaceName = "Liberation Serif";
        choice.font.lfHeight = -22;
        choice.color = RGB(0, 128, 0);
        return std::optional<FontChoice>(choice);
    }});
    // false picks the English font, so only the EnglishAudio section is written and ChineseAudio
    // stays empty.
    page.OnChooseFont(false);
    const std::string strFontIni = m_app.Gbk() + "Font.ini";
    EXPECT_EQ(GetPrivateProfileString("EnglishAudio", "FaceName", "", 100, strFontIni), "Liberation Serif");
    // The height -22 is stored as 22 and rendered as font-size:22px.
    EXPECT_EQ(GetPrivateProfileInt("EnglishAudio", "Height", 0, strFontIni), 22);
    EXPECT_EQ(GetPrivateProfileString("ChineseAudio", "FaceName", "", 100, strFontIni), "");
    ASSERT_TRUE(WaitUntil([&] {
        const std::string strBody = pPanel->GetBodyHtml();
        return strBody.find("Liberation Serif") != std::string::npos && strBody.find("font-size:22px") != std::string::npos;
    }));
}

TEST_F(AudioCommands, StartingThePageLeavesTheLearnersClipboardAlone)
{
    // The page must leave the clipboard text untouched while it starts.
    QApplication::clipboard()->setText(QStringLiteral("the learner's note"));
    OpenPage();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("the learner's note"));
}
