// The reading page in a real HTML view over the lessons the program brings: the
// default lesson opens, sentences are read aloud with the highlight following, the
// Chinese shows and hides, and the lesson commands start their programs with exact
// argument lists.

#include "common/lessons/createreadlesson.h"
#include "common/system/filehelpers.h"
#include "common/wrappers/controlwrapper.h"
#include "common/wrappers/voxtrelctrl.h"
#include "modules/read/editor/modifyreadlessondlg.h"
#include "modules/read/list/readlistctrl.h"
#include "modules/read/mainpage/readmainpage.h"
#include "modules/scriptedspeech.h"
#include "platform/dispatch.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "support/screenshot.h"
#include "support/tempfolder.h"
#include "support/wait.h"
#include "uikit/grid/listgridctrl.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/pages/pagemessages.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

class ReadPageFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Works on a copy of the bundled lessons, so deleting, editing and ini writes never touch
        // the build folder.
        std::filesystem::copy(std::filesystem::path(KORV_APP_DIR) / "Read", m_folder.Path() / "Read",
                              std::filesystem::copy_options::recursive);
        m_strOldApp = GetAppFolder();
        // The app folder is swapped for the test and restored in TearDown.
        SetAppFolder(m_folder.Gbk());
        // A scripted speech object is registered under kSpeechId and bound to m_speechCtrl, so the
        // page's speech calls reach it. The test can then read m_spoken and queue m_events.
        m_pSpeech = new ScriptedSpeech(&m_main);
        SetDlgCtrlID(m_pSpeech, kSpeechId);
        SetHostedDispatch(m_pSpeech, m_pSpeech);
        m_speechCtrl.BindDlgItem(kSpeechId, &m_main);
        m_main.resize(1000, 660);
    }
    void TearDown() override
    {
        // The page is destroyed while the temporary app folder is still current, and only then is
        // the old folder restored.
        m_pPage.reset();
        SetAppFolder(m_strOldApp);
    }

    CReadMainPage& Show()
    {
        ModulePageContext context;
        context.strAppFolder = m_folder.Gbk();
        context.strIniPath = Ini();
        context.pSpeech = &m_speechCtrl;
        m_main.show();
        m_pPage = std::make_unique<CReadMainPage>(&m_main, context);
        // The starter is set before Create, so no command can reach a real program. Each start is
        // recorded, and it succeeds or fails according to m_bStartWorks.
        m_pPage->SetProgramStarter([this](const std::string& strPath, const std::vector<std::string>& args) {
            m_started.push_back({strPath, args});
            return m_bStartWorks;
        });
        m_pPage->Create(&m_main);
        m_pPage->setGeometry(0, 0, 1000, 660);
        m_pPage->show();
        // Activation loads the lesson named in the ini, or the default one. The wait below covers
        // the HTML view finishing asynchronously.
        m_pPage->SendMessage(WM_PAGE_ACTIVATE, 0, 0);
        EXPECT_TRUE(WaitUntil([&] { return m_pPage->IsPageReady() && !m_pPage->GetSentences().empty(); }));
        return *m_pPage;
    }
    std::string Ini() const { return m_folder.Gbk("Korvane.ini"); }

    void Command(const std::string& strCommand)
    {
        std::string command = strCommand;
        // The page receives a pointer to a local copy that lives until SendMessage returns.
        m_pPage->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&command), 0);
    }
    std::string Eval(const std::string& strExpression)
    {
        Variant result;
        // String() turns every result into text, so booleans and numbers compare as "true" or
        // "320".
        if (!m_pPage->GetHtml()->ExecFunc("eval", {"String(" + strExpression + ")"}, &result))
            return "<failed>";
        return result.ToString();
    }
    std::string InnerHtml(const std::string& strId)
    {
        // A missing element gives "" instead of a script error.
        return Eval("(document.getElementById('" + strId + "')||{innerHTML:''}).innerHTML");
    }
    // The English element whose text is highlighted, 0 for none.
    int HighlightedSentence()
    {
        // Finds the element with class Speech and the nearest enclosing element whose id starts
        // with "English". The first 7 characters ("English") are cut off, so "English12" gives 12,
        // and no highlight gives 0.
        return std::atoi(Eval("(function(){var s=document.querySelector('.Speech');"
                              "return s?s.closest('[id^=English]').id.substring(7):'0';})()")
                             .c_str());
    }
    void SpeechEvent(std::initializer_list<ScriptedSpeech::Event> events)
    {
        // Events are queued on the scripted speech first, and then the page is told to drain them.
        m_pSpeech->m_events.insert(m_pSpeech->m_events.end(), events);
        m_pPage->SendMessage(WM_SPEECH_EVENT, 0, 0);
    }

    static constexpr int kSpeechId = 4712;
    TempFolder m_folder;
    std::string m_strOldApp;
    Window m_main;
    ScriptedSpeech* m_pSpeech = nullptr;
    CVoxtrelCtrl m_speechCtrl;
    std::unique_ptr<CReadMainPage> m_pPage;
    struct Started {
        std::string strPath;
        std::vector<std::string> args;
    };
    std::vector<Started> m_started;
    bool m_bStartWorks = true;
    std::vector<std::string> m_boxes;
    // Every message box is recorded, and each is answered with m_nAnswer, which is yes unless a
    // test changes it.
    int m_nAnswer = IDYES;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& request) {
        m_boxes.push_back(request.strText);
        return m_nAnswer;
    }};
};

}  // namespace

TEST_F(ReadPageFixture, ReadPageOpensTheDefaultLessonAndReadsTwoSentencesWithTheHighlightFollowing)
{
    CReadMainPage& page = Show();
    EXPECT_EQ(page.GetCurrentType(), "英语美文");
    EXPECT_EQ(page.GetCurrentName(), "每个人都应该有的六种朋友");
    // Kind 0 is the sentence-by-sentence lesson; the article tested later has a nonzero kind.
    EXPECT_EQ(page.GetLessonKind(), 0);
    EXPECT_EQ(Eval("document.getElementById('Title').innerText"), "每个人都应该有的六种朋友");
    // Sentences are numbered from 1, matching the ids English1, English2 and so on.
    const std::string strFirst = page.GetSentences().at(1).strEnglish;
    const std::string strSecond = page.GetSentences().at(2).strEnglish;
    EXPECT_EQ(Eval("document.getElementById('English1').innerText"), strFirst);

    Command("SpeechEnglish1");
    ASSERT_EQ(m_pSpeech->m_spoken.size(), 1u);
    EXPECT_EQ(m_pSpeech->m_spoken[0], strFirst);
    // While a sentence is spoken, its button turns into a stop command.
    EXPECT_NE(InnerHtml("sp_Speech1").find("StopSpeechEnglish1"), std::string::npos);
    EXPECT_EQ(HighlightedSentence(), 1);
    // The word being spoken stands out: "all" of "We all need friends".
    SpeechEvent({{5, 3, 6}});
    EXPECT_NE(InnerHtml("English1").find(">all</span>"), std::string::npos) << InnerHtml("English1");
    ASSERT_TRUE(WaitUntil([&] { return page.IsSpeaking(); }));
    SpeechEvent({{2, 0, 0}});
    EXPECT_EQ(page.GetCurrentSentence(), 0);
    EXPECT_EQ(HighlightedSentence(), 0);
    EXPECT_NE(InnerHtml("sp_Speech1").find("app:SpeechEnglish1"), std::string::npos);

    Command("SpeechEnglish2");
    ASSERT_EQ(m_pSpeech->m_spoken.size(), 2u);
    EXPECT_EQ(m_pSpeech->m_spoken[1], strSecond);
    EXPECT_EQ(HighlightedSentence(), 2);
    // An end of speech that arrives before the sentence has run a second belongs to the
    // speech it replaced: it stops nothing. (The screenshot waits for the screen, which
    // can take longer than that second, so it comes after.)
    SpeechEvent({{2, 0, 0}});
    EXPECT_EQ(page.GetCurrentSentence(), 2);
    EXPECT_TRUE(SaveScreen(page, "read-sentences.png"));
    ASSERT_TRUE(WaitUntil([&] { return page.IsSpeaking(); }));
    SpeechEvent({{2, 0, 0}});
    EXPECT_EQ(HighlightedSentence(), 0);
}

TEST_F(ReadPageFixture, ReadPageShowsAndHidesChineseOfOneSentence)
{
    CReadMainPage& page = Show();
    const std::string strChinese = page.GetSentences().at(2).strChinese;
    // The Chinese starts hidden.
    EXPECT_EQ(InnerHtml("Chinese2").find(strChinese), std::string::npos);
    Command("ShowChinese2");
    EXPECT_NE(Eval("document.getElementById('Chinese2').innerText").find(strChinese), std::string::npos);
    // Showing one sentence's Chinese flips its own button to Hide and leaves sentence 1 empty.
    EXPECT_NE(InnerHtml("sp_ShowChinese2").find("HideChinese2"), std::string::npos);
    EXPECT_EQ(Eval("document.getElementById('Chinese1').innerText"), "");
    Command("HideChinese2");
    EXPECT_EQ(Eval("document.getElementById('Chinese2').innerText"), "");
    // Checking 2164 in the group 2162–2164 and sending its click fills the Chinese of sentence 1
    // as well.
    page.CheckRadioButton(2162, 2164, 2164);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(2164, BN_CLICKED), 0);
    EXPECT_NE(Eval("document.getElementById('Chinese1').innerText"), "");
}

TEST_F(ReadPageFixture, ReadPageShowsAnArticleWithItsPicture)
{
    CReadMainPage& page = Show();
    ASSERT_TRUE(page.GetTree()->SelectLesson("英语美文", "日常生活中的小小快乐"));
    ASSERT_TRUE(WaitUntil([&] { return page.GetLessonKind() != 0; }));
    // Selecting a lesson stores its name under [Read] Lesson in the ini.
    EXPECT_EQ(GetPrivateProfileString("Read", "Lesson", "", 255, Ini()), "日常生活中的小小快乐");
    // The image loads asynchronously; naturalWidth > 0 means it was found and decoded.
    ASSERT_TRUE(WaitUntil([&] { return Eval("(function(){var i=document.querySelector('.textImage img');"
                                            "return i&&i.complete&&i.naturalWidth>0;})()") == "true"; }));
    EXPECT_EQ(Eval("document.querySelector('.textImage img').width"), "320");
    // The article has no app: links, so it shows no per-sentence buttons.
    EXPECT_EQ(Eval("document.querySelectorAll('a[href^=\"app:\"]').length"), "0");
    EXPECT_TRUE(SaveScreen(page, "read.png"));
}

TEST_F(ReadPageFixture, ReadPageLessonTextEntersThePageAsText)
{
    CReadLesson lesson;
    const std::string strPath = m_folder.Gbk("Read/英语故事/20990101000000.rls");
    CCreateReadLesson writer;
    writer.m_strName = "x";
    ReadLessonItem item;
    // Both texts hold markup. The checks below pass only if it shows as text: no image other than
    // the page's own .gif icons, no <b> element, and innerText equal to the raw string.
    item.strEnglish = "<img src=x onerror=\"document.title='owned'\">Hi";
    item.strChinese = "<b>你好</b>";
    writer.m_mapItems[1] = item;
    ASSERT_TRUE(writer.Save(strPath, 0));
    // Written without conversion, as the content is plain ASCII.
    ASSERT_TRUE(WriteFileAtomic(m_folder.Gbk("Read/英语故事/Default.lst"), "<I F=\"20990101000000.rls\" N=\"Odd\"/>"));
    // These ini values make activation open this lesson instead of the default one.
    WritePrivateProfileString("Read", "Type", "英语故事", Ini());
    WritePrivateProfileString("Read", "Lesson", "Odd", Ini());
    CReadMainPage& page = Show();
    ASSERT_EQ(page.GetCurrentName(), "Odd");
    page.CheckRadioButton(2162, 2164, 2164);
    page.SendMessage(WM_COMMAND, MAKEWPARAM(2164, BN_CLICKED), 0);
    EXPECT_EQ(Eval("document.querySelectorAll('#Text img:not([src$=\".gif\"])').length"), "0");
    EXPECT_EQ(Eval("document.querySelectorAll('#Text b').length"), "0");
    EXPECT_EQ(Eval("document.getElementById('English1').innerText"), item.strEnglish);
}

TEST_F(ReadPageFixture, ReadCommandsStartPagevaultWithExactArguments)
{
    CReadMainPage& page = Show();
    // This button starts Pagevault from the app folder with the edition code as its only argument.
    page.SendMessage(WM_COMMAND, MAKEWPARAM(1082, BN_CLICKED), 0);
    ASSERT_EQ(m_started.size(), 1u);
    EXPECT_EQ(m_started[0].strPath, m_folder.Gbk("Pagevault"));
    EXPECT_EQ(m_started[0].args, std::vector<std::string>{GetEditionCode()});

    ASSERT_TRUE(page.GetTree()->SelectLesson("英语故事", "丢失的雨伞"));
    page.OnDownloadList();
    ASSERT_EQ(m_started.size(), 2u);
    // With a category selected, the argument adds the list id and the type, joined by '|' into one
    // argument.
    EXPECT_EQ(m_started[1].args, std::vector<std::string>{GetEditionCode() + "|Story|英语故事"});

    page.OnStartImporter();
    ASSERT_EQ(m_started.size(), 3u);
    // The importer starts with no arguments, and a successful start shows no box.
    EXPECT_EQ(m_started[2].strPath, m_folder.Gbk("Quillmere"));
    EXPECT_TRUE(m_started[2].args.empty());
    EXPECT_TRUE(m_boxes.empty());

    // A program that cannot be started is named to the learner.
    m_bStartWorks = false;
    page.OnStartImporter();
    ASSERT_EQ(m_boxes.size(), 1u);
    EXPECT_NE(m_boxes[0].find("Quillmere"), std::string::npos);
}

TEST(ReadCommands, PagevaultArgumentsAreOneArgumentWithTheListOrTheCaptionAlone)
{
    // If the list id or the type is empty, the caption alone is passed.
    EXPECT_EQ(CReadMainPage::PagevaultArguments("Cap tion", "", "英语故事"), std::vector<std::string>{"Cap tion"});
    EXPECT_EQ(CReadMainPage::PagevaultArguments("Cap", "Story", ""), std::vector<std::string>{"Cap"});
    // Shell characters are kept verbatim inside the single argument.
    EXPECT_EQ(CReadMainPage::PagevaultArguments("Cap", "Story", "英语故事; rm -rf ~"),
              std::vector<std::string>{"Cap|Story|英语故事; rm -rf ~"});
}

TEST_F(ReadPageFixture, ReadCommandsStartARealProgramWithoutAShell)
{
    // A stand-in download program that writes down the arguments it received.
    const std::filesystem::path program = m_folder.Path() / "Pagevault";
    const std::filesystem::path out = m_folder.Path() / "args.txt";
    {
        std::ofstream script(program);
        // The script appends each argument as a line to a .part file and then renames it. Once
        // args.txt exists it is complete, so the wait below never reads half a file.
        script << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '" << out.string() << ".part'; done\n"
               << "mv '" << out.string() << ".part' '" << out.string() << "'\n";
    }
    // The script must be executable to be started directly.
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    CReadMainPage& page = Show();
    page.SetProgramStarter([](const std::string& strPath, const std::vector<std::string>& args) {
        return WinExec(strPath, args, SW_SHOWNORMAL);
    });
    ASSERT_TRUE(page.GetTree()->SelectLesson("英语故事", "丢失的雨伞"));
    // If a shell expanded this folder value, it would create the file pwned, which the last check
    // rules out.
    WritePrivateProfileString("Read", "DownloadFolder", m_folder.Gbk() + "$(touch pwned)", Ini());
    page.OnDownloadList();
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(out); }));
    std::ifstream in(out);
    std::string line, all;
    while (std::getline(in, line))
        all += line + "\n";
    // Exactly one line arrives, so the program got a single argument, and it arrived in UTF-8.
    EXPECT_EQ(all, GbkToUtf8(GetEditionCode() + "|Story|英语故事") + "\n");
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "pwned"));
}

TEST_F(ReadPageFixture, ReadCommandsDeleteAsksTwiceOnlyForCustomLessons)
{
    CReadMainPage& page = Show();
    ASSERT_TRUE(page.GetTree()->SelectLesson("英语故事", "丢失的雨伞"));
    ASSERT_TRUE(WaitUntil([&] { return page.GetCurrentName() == "丢失的雨伞"; }));
    const std::string strFile = page.GetCurrentPath();
    ASSERT_TRUE(FileExists(strFile));
    // A bundled lesson is deleted without any question.
    page.OnDeleteLesson();
    EXPECT_TRUE(m_boxes.empty());
    EXPECT_FALSE(FileExists(strFile));

    CCreateReadLesson writer;
    ReadLessonItem item;
    item.strEnglish = "Mine.";
    writer.m_mapItems[1] = item;
    CreateFolders(m_folder.Gbk("Read/自定义教材"));
    ASSERT_TRUE(writer.Save(m_folder.Gbk("Read/自定义教材/Mine.rls"), 0));
    // wParam 1 makes the page reread the custom lessons, after which Mine can be selected.
    page.SendMessage(WM_PAGES_NOTIFY, 1, 0);
    ASSERT_TRUE(page.GetTree()->SelectLesson("自定义教材", "Mine"));
    ASSERT_TRUE(WaitUntil([&] { return page.GetCurrentName() == "Mine"; }));
    m_nAnswer = IDNO;
    // A "no" to the first question keeps the file after one box.
    page.OnDeleteLesson();
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_TRUE(FileExists(m_folder.Gbk("Read/自定义教材/Mine.rls")));
    m_nAnswer = IDYES;
    // A "yes" leads to a second question and the deletion: two more boxes make three.
    page.OnDeleteLesson();
    EXPECT_EQ(m_boxes.size(), 3u);
    EXPECT_FALSE(FileExists(m_folder.Gbk("Read/自定义教材/Mine.rls")));
}

TEST_F(ReadPageFixture, ReadCommandsReportedLessonIsListedOnce)
{
    CReadMainPage& page = Show();
    // The download program's report is read from these [Pagevault] ini keys when wParam is 0.
    WritePrivateProfileString("Pagevault", "Type", "英语故事", Ini());
    WritePrivateProfileString("Pagevault", "Name", "新故事", Ini());
    WritePrivateProfileString("Pagevault", "File", "20991231000000.rls", Ini());
    page.SendMessage(WM_PAGES_NOTIFY, 0, 0);
    page.SendMessage(WM_PAGES_NOTIFY, 0, 0);
    QTreeWidgetItem* pType = page.GetTree()->FindTypeItem("英语故事");
    ASSERT_NE(pType, nullptr);
    EXPECT_EQ(page.GetTree()->GetOriginalText(pType->child(0)), "新故事");
    // The report is sent twice, yet the category gains one child: the new lesson, above the
    // bundled ones.
    EXPECT_EQ(pType->childCount(), 3);
}

namespace {

// The page's "修改教材" with the real lesson editor: the learner changes a sentence and
// saves, and the page shows the lesson again from the saved file.
class ReadEditorOnPage : public ReadPageFixture {};

TEST_F(ReadEditorOnPage, SavedArticleIsShownAgainAndStaysAnArticle)
{
    CReadMainPage& page = Show();
    ASSERT_TRUE(page.GetTree()->SelectLesson("英语美文", "日常生活中的小小快乐"));
    ASSERT_TRUE(WaitUntil([&] { return page.GetLessonKind() != 0; }));
    const int nKind = page.GetLessonKind();
    const std::size_t nSentences = page.GetSentences().size();
    // The editor is called with the lesson's path and reports whether it saved. Here the real
    // dialog changes row 1 and presses OK.
    page.SetLessonEditor([&](const std::string& strPath) {
        CModifyReadLessonDlg dlg(strPath, &page);
        EXPECT_TRUE(dlg.Create());
        dlg.GetGrid()->SetItemText(1, CModifyReadLessonDlg::COL_ENGLISH, "Small joys <b>matter</b>.");
        dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
        return dlg.GetResult() == IDOK;
    });
    page.OnModifyLesson();
    ASSERT_TRUE(WaitUntil([&] { return InnerHtml("Text").find("matter") != std::string::npos; }));
    // The markup entered in the editor comes back escaped as text.
    EXPECT_NE(InnerHtml("Text").find("Small joys &lt;b&gt;matter&lt;/b&gt;."), std::string::npos);
    // The page reloads from the saved file and keeps the lesson's kind and sentence count.
    EXPECT_EQ(page.GetLessonKind(), nKind);
    EXPECT_EQ(page.GetSentences().size(), nSentences);
}

}  // namespace
