// The spoken page with its two child pages in real HTML views: the lesson it opens
// on, bar clicks, the dialogue links, the sentence table and what a click speaks,
// escaped lesson texts, the Traditional-Chinese interface and the dialogs the player
// page opens.

#include "spokenpagetesting.h"

#include "common/lessons/createspokenlesson.h"
#include "common/text/traditional.h"
#include "platform/commondialogs.h"
#include "shell/skinchooserlist.h"
#include "support/screenshot.h"
#include "uikit/skin/skinsettings.h"
#include "words/games/common/readablecolor.h"
#include "modules/spoken/editor/modifyspokenlessondlg.h"
#include "modules/spoken/export/spokenexportmp3dlg.h"
#include "modules/spoken/settings/dialogsetdlg.h"
#include "resources/spoken/spokendialogs.h"
#include "uikit/grid/listgridctrl.h"
#include "vocabulary/newwordstore.h"
#include "platform/fileio.h"
#include "platform/profile.h"
#include "uikit/navigation/outlookbarctrl.h"

#include <QComboBox>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <map>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

class SpokenPageTest : public ::testing::Test, public SpokenPageFixture {
protected:
    CDialogPage& ShowOnDefaultDialogue(ModulePageContext context)
    {
        Show(std::move(context));
        CDialogPage* pDialog = Dialog();
        EXPECT_TRUE(WaitUntil([&] { return pDialog->IsPageLoaded() && pDialog->Player().LineCount() > 0; }));
        return *pDialog;
    }
};

}  // namespace

TEST_F(SpokenPageTest, OpensOnTheDefaultDialogueAndPlaysIt)
{
    CDialogPage& page = ShowOnDefaultDialogue(Context());
    EXPECT_EQ(m_pPage->GetCurChildIndex(), 0);
    EXPECT_EQ(page.GetBook(), "介绍");
    EXPECT_EQ(page.GetLesson(), "对话 1");
    EXPECT_EQ(ElementText(page.Html(), "Title"), "日常交际 介绍");
    EXPECT_EQ(ElementText(page.Html(), "Role"), "角色: Tom");
    EXPECT_EQ(ElementText(page.Html(), "English"), "Hello, I'm Tom Baker.");
    EXPECT_EQ(ElementText(page.Html(), "Chinese"), "你好，我是汤姆·贝克。");
    // The other dialogues are links carrying their scrambled names; the current one is not.
    EXPECT_EQ(Eval(page.Html(), "document.querySelectorAll('#LessonInfo a').length"), "3");
    EXPECT_EQ(Eval(page.Html(), "document.querySelector('#LessonInfo a').href.indexOf('app:Lesson:')"), "0");
    EXPECT_EQ(ElementText(page.Html(), "LessonInfo"), "对话 1 对话 2 对话 3 对话 4");
    // The book is selected in the bar, in its folder.
    EXPECT_EQ(m_pPage->GetBar()->GetSelFolder(), 0);
    EXPECT_EQ(m_pPage->GetBar()->GetSelItem(), 0);
    // The page was shown before the lesson was there: it plays once it is.
    ASSERT_TRUE(WaitUntil([&] { return !m_pSpeech->m_spoken.empty(); }));
    EXPECT_EQ(m_pSpeech->m_spoken.front(), "Hello, I'm Tom Baker.");
    EXPECT_TRUE(page.Player().IsPlaying());
}

// A book the learner clicks while the player page loads for the first time is the one
// that opens and plays, whatever lesson was kept (a dialogue, a phrase book whose page
// loads first, or none at all).
TEST_F(SpokenPageTest, BookClickedWhileThePageFirstLoadsIsTheOneThatOpens)
{
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, const char*>> kept;  // [SpokenDialog] keys
    };
    const Case cases[] = {
        {"kept dialogue", {}},
        {"kept phrase book", {{"Dir", "常用英语"}, {"Book", "日常用语"}}},
        {"no Dir kept", {{"Dir", ""}}},
        {"no Book kept", {{"Book", ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_pPage.reset();
        std::filesystem::remove(ToDiskPath(Ini()));
        for (const auto& [pKey, pValue] : c.kept)
            WritePrivateProfileString("SpokenDialog", pKey, pValue, Ini());
        m_pSpeech->m_spoken.clear();

        Show(Context());
        CDialogPage* pDialog = Dialog();
        ASSERT_FALSE(pDialog->IsPageLoaded());
        const auto& items = m_pPage->GetBar()->Items().at(0);
        int nItem = -1;
        for (const auto& [n, item] : items)
            if (item.strCaption == "问路")
                nItem = n;
        ASSERT_GE(nItem, 0);
        QTest::mouseClick(m_pPage->GetBar(), Qt::LeftButton, {}, items.at(nItem).rect.ToQRect().center());

        ASSERT_TRUE(WaitUntil([&] { return pDialog->IsPageLoaded() && pDialog->Player().LineCount() > 0; }));
        EXPECT_EQ(m_pPage->GetCurChildIndex(), 0);
        EXPECT_EQ(pDialog->GetBook(), "问路");
        EXPECT_EQ(ElementText(pDialog->Html(), "Title"), "日常交际 问路");
        EXPECT_EQ(m_pPage->GetBar()->GetSelItem(), nItem);
        EXPECT_EQ(GetPrivateProfileString("SpokenDialog", "Book", "", Ini()), "问路");
        // The page was shown before the lesson was there: the clicked lesson plays.
        ASSERT_TRUE(WaitUntil([&] { return !m_pSpeech->m_spoken.empty(); }));
        EXPECT_EQ(m_pSpeech->m_spoken.front(), ElementText(pDialog->Html(), "English"));
        EXPECT_TRUE(pDialog->Player().IsPlaying());
    }
}

TEST_F(SpokenPageTest, DialogueLinkAndStepButtons)
{
    CDialogPage& page = ShowOnDefaultDialogue(Context());
    Eval(page.Html(), "document.querySelectorAll('#LessonInfo a')[1].click()");
    ASSERT_TRUE(WaitUntil([&] { return page.GetLesson() == "对话 3"; }));
    EXPECT_EQ(GetPrivateProfileString("SpokenDialog", "Lesson", "", Ini()), "对话 3");
    ASSERT_TRUE(WaitUntil([&] { return ElementText(page.Html(), "Role") == "角色: Sam"; }));

    ClickElement(page.Html(), "Next");
    ASSERT_TRUE(WaitUntil([&] { return page.Player().LineNumber() == 2; }));
    EXPECT_EQ(ElementText(page.Html(), "English"), "Yes, I have an older brother. He's a doctor.");
    ClickElement(page.Html(), "Previous");
    ASSERT_TRUE(WaitUntil([&] { return page.Player().LineNumber() == 1; }));
    ClickElement(page.Html(), "Last");
    ASSERT_TRUE(WaitUntil([&] { return page.Player().LineNumber() == 7; }));

    ClickElement(page.Html(), "Pause");
    ASSERT_TRUE(WaitUntil([&] { return !page.Player().IsPlaying(); }));
    EXPECT_EQ(ElementText(page.Html(), "td_Play"), "自动播放");
    ClickElement(page.Html(), "chk_ShowChinese");
    ASSERT_TRUE(WaitUntil([&] { return !page.Player().IsShowChinese(); }));
    EXPECT_EQ(ElementText(page.Html(), "Chinese"), "");
    EXPECT_EQ(GetPrivateProfileInt("Dialog", "ShowChinese", 1, Ini()), 0);
}

TEST_F(SpokenPageTest, BarClickOpensThePhraseBookAndAClickSpeaksTheVariant)
{
    Show(Context());
    ASSERT_TRUE(WaitUntil([&] { return Dialog()->Player().LineCount() > 0; }));
    const auto& items = m_pPage->GetBar()->Items().at(0);
    int nItem = -1;
    for (const auto& [n, item] : items)
        if (item.strCaption == "日常用语")
            nItem = n;
    ASSERT_GE(nItem, 0);
    const QPoint pt = items.at(nItem).rect.ToQRect().center();
    QTest::mouseClick(m_pPage->GetBar(), Qt::LeftButton, {}, pt);
    CSentencePage* pSentence = Sentence();
    ASSERT_TRUE(WaitUntil([&] { return pSentence->IsPageLoaded() && !pSentence->Lines().empty(); }));
    EXPECT_EQ(m_pPage->GetCurChildIndex(), 1);
    EXPECT_EQ(GetPrivateProfileString("SpokenDialog", "Dir", "", Ini()), "常用英语");
    CHtmlCtrl& html = pSentence->Html();
    ASSERT_TRUE(WaitUntil([&] { return ElementText(html, "Title") == "日常交际 日常用语"; }));
    EXPECT_EQ(Eval(html, "document.querySelectorAll('tr.SentenceHead').length"), "36");
    // Sentence 2 has three variants: ids end in .0, .1 and .2 under one heading.
    EXPECT_EQ(ElementText(html, "English2.2"), "It's a pleasure to meet you. （正式）");
    EXPECT_EQ(ElementText(html, "English2.3"), "");
    m_pSpeech->m_spoken.clear();
    // The note in full-width brackets is shown, not spoken.
    ClickElement(html, "Speech:2.2");
    ASSERT_TRUE(WaitUntil([&] { return !m_pSpeech->m_spoken.empty(); }));
    EXPECT_EQ(m_pSpeech->m_spoken.back(), "It's a pleasure to meet you. ");
    ClickElement(html, "Speech:12.2");
    ASSERT_TRUE(WaitUntil([&] { return m_pSpeech->m_spoken.size() == 2; }));
    EXPECT_EQ(m_pSpeech->m_spoken.back(), "Do you have the time? ");

    // Back to a dialogue book: the player page comes back in front.
    QTest::mouseClick(m_pPage->GetBar(), Qt::LeftButton, {}, items.at(1).rect.ToQRect().center());
    ASSERT_TRUE(WaitUntil([&] { return Dialog()->GetBook() == "问路"; }));
    EXPECT_EQ(m_pPage->GetCurChildIndex(), 0);
}

TEST(SentencePageVariant, SpokenPartLeavesTheNoteOut)
{
    struct Row {
        const char* variant;
        const char* spoken;
    };
    const Row rows[] = {
        {"How's it going? (口语)", "How's it going? "},
        {"Where is the restroom? （美式）", "Where is the restroom? "},
        {"Hang on a minute. *口语", "Hang on a minute. "},
        // Only the first kind found is cut: "(" before "*".
        {"A *b (c)", "A *b "},
        {"Plain.", "Plain."},
        {"", ""},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SpokenPartOfVariant(row.variant), row.spoken) << row.variant;
}

TEST_F(SpokenPageTest, LessonTextsAreShownAsTextNeverAsMarkup)
{
    const SpokenLessonItemMap lines = {{1, {"<b>X</b>", 0, "<img src=x onerror=\"window.bad=1\">Hi & bye", "<i>你好</i>", 0}}};
    std::filesystem::remove(m_folder.Path() / "Spoken");
    std::filesystem::create_directories(m_folder.Path() / "Spoken");
    CreateFolders(m_folder.Gbk("Spoken/口语对话"));
    ASSERT_TRUE(CCreateSpokenLesson::SaveLesson(m_folder.Gbk("Spoken/口语对话/介绍.sls"), {{"<u>对话</u>", lines}}));
    WritePrivateProfileString("SpokenDialog", "Lesson", "", Ini());
    m_boxes.clear();
    CDialogPage& page = ShowOnDefaultDialogue(Context());
    // No catalogue here: the page says so and works with an empty bar.
    EXPECT_EQ(m_boxes.size(), 1u);
    EXPECT_TRUE(m_pPage->GetBar()->Folders().empty());
    EXPECT_EQ(ElementText(page.Html(), "Role"), "角色: <b>X</b>");
    EXPECT_EQ(ElementText(page.Html(), "English"), "<img src=x onerror=\"window.bad=1\">Hi & bye");
    EXPECT_EQ(ElementText(page.Html(), "Chinese"), "<i>你好</i>");
    EXPECT_EQ(ElementText(page.Html(), "LessonInfo"), "<u>对话</u>");
    EXPECT_EQ(Eval(page.Html(), "document.querySelectorAll('#Panel img, #Panel i, #LessonInfo u').length"), "0");
    EXPECT_EQ(Eval(page.Html(), "String(window.bad)"), "undefined");
}

// The dialogue panel on every skin the chooser offers (the generated Skin.xml, written
// to Skin.ini as choosing it writes): the role, the English and the Chinese line reach
// 4.5:1 against what the page shows behind them, as the web engine computes the colours.
TEST_F(SpokenPageTest, PanelLinesAreReadableOnEverySkin)
{
    CDialogPage& page = ShowOnDefaultDialogue(Context());
    std::map<std::string, SkinInfo> skins;
    BuildSkinTable(std::string(KORV_APP_DIR) + "/Skin/Skin.xml", "", m_folder.Gbk(), skins);
    ASSERT_GE(skins.size(), 4u);
    const SkinSettings before = GetSkinSettings();
    const std::string strSkinIni = m_folder.Gbk("Skin.ini");
    // "r,g,b" of an element's text and of the nearest box behind it that is not transparent.
    const auto colours = [&](const char* pszId) {
        return Eval(page.Html(),
                    "(function(e){var rgb=function(s){return s.replace(/[^0-9,]/g,'');};"
                    "var b=e;while(b&&/^rgba\\(.*, 0\\)$|^transparent$/.test(getComputedStyle(b).backgroundColor))"
                    "b=b.parentElement;return rgb(getComputedStyle(e).color)+'|'+(b?rgb(getComputedStyle(b).backgroundColor):'');"
                    "})(document.getElementById('" +
                        std::string(pszId) + "'))");
    };
    const auto colour = [](const std::string& strRgb) {
        int r = -1, g = -1, b = -1;
        return std::sscanf(strRgb.c_str(), "%d,%d,%d", &r, &g, &b) == 3 ? RGB(r, g, b) : COLORREF(0xFFFFFFFF);
    };
    for (const auto& [strFolder, skin] : skins) {
        SCOPED_TRACE(strFolder);
        ASSERT_TRUE(WriteSkinChoice(skin, strSkinIni, "Korvane"));
        GetSkinSettings().Load(m_folder.Gbk(), strSkinIni, "Korvane");
        page.SendMessage(WM_SKIN_CHANGED, 0, 0);
        for (const char* pszId : {"Role", "English", "Chinese"}) {
            const std::string strColours = colours(pszId);
            const std::size_t nBar = strColours.find('|');
            ASSERT_NE(nBar, std::string::npos) << pszId << ": " << strColours;
            const COLORREF crText = colour(strColours.substr(0, nBar));
            const COLORREF crBack = colour(strColours.substr(nBar + 1));
            ASSERT_NE(crText, COLORREF(0xFFFFFFFF)) << pszId << ": " << strColours;
            ASSERT_NE(crBack, COLORREF(0xFFFFFFFF)) << pszId << ": " << strColours;
            EXPECT_NE(crBack, GetSkinSettings().crContentBK) << pszId << " stands on the page, not on the panel";
            EXPECT_GE(ContrastRatio(crText, crBack), 4.5) << pszId << ": " << strColours;
        }
        SaveScreen(page, ("spoken-dialogue-" + strFolder + ".png").c_str());
    }
    GetSkinSettings() = before;
}

TEST_F(SpokenPageTest, TraditionalInterfaceKeepsTheButtonsWorking)
{
    SetTraditionalChinese(TRUE);
    ModulePageContext context = Context();
    context.bTraditional = TRUE;
    CDialogPage& page = ShowOnDefaultDialogue(context);
    ASSERT_TRUE(WaitUntil([&] { return ElementText(page.Html(), "RepeatPlay") == "循環本句"; }));
    ClickElement(page.Html(), "RepeatPlay");
    ASSERT_TRUE(WaitUntil([&] { return page.Player().IsRepeating(); }));
    EXPECT_EQ(ElementText(page.Html(), "RepeatPlay"), "停止循環");
    // The second click stops the loop, whatever the caption reads.
    ClickElement(page.Html(), "RepeatPlay");
    ASSERT_TRUE(WaitUntil([&] { return !page.Player().IsRepeating(); }));
    EXPECT_EQ(ElementText(page.Html(), "RepeatPlay"), "循環本句");
    // The same for showing the Chinese and for follow-reading.
    ClickElement(page.Html(), "chk_ShowChinese");
    ASSERT_TRUE(WaitUntil([&] { return !page.Player().IsShowChinese(); }));
    ClickElement(page.Html(), "ListenRead");
    ASSERT_TRUE(WaitUntil([&] { return page.Player().IsFollowing(); }));
    ClickElement(page.Html(), "ListenRead");
    ASSERT_TRUE(WaitUntil([&] { return !page.Player().IsFollowing(); }));
    SetTraditionalChinese(FALSE);
}

TEST_F(SpokenPageTest, NewWordsAreLinksAndFollowTheNewWordBook)
{
    CNewWordStore newWords;
    newWords.SetRootFolder(m_folder.Gbk());
    CreateFolders(m_folder.Gbk("Report/NewWord"));
    newWords.AddWord("pleasure", "", "n. 愉快", "");
    ModulePageContext context = Context();
    context.pNewWordStore = &newWords;
    WritePrivateProfileString("SpokenDialog", "Dir", "常用英语", Ini());
    WritePrivateProfileString("SpokenDialog", "Book", "日常用语", Ini());
    Show(context);
    CSentencePage* pSentence = Sentence();
    ASSERT_TRUE(WaitUntil([&] { return pSentence->IsPageLoaded() && !pSentence->Lines().empty(); }));
    CHtmlCtrl& html = pSentence->Html();
    ASSERT_TRUE(WaitUntil([&] { return ElementText(html, "English2.2") != ""; }));
    EXPECT_EQ(Eval(html, "document.querySelectorAll('#English2\\\\.2 a').length"), "1");
    EXPECT_EQ(Eval(html, "document.querySelectorAll('#English2\\\\.0 a').length"), "0");

    // The word pop-up reports the word added, through the view, as the page's command.
    newWords.AddWord("meet", "", "v. 遇见", "");
    std::string strCommand = "RefreshNewWordState:meet";
    pSentence->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), 0);
    EXPECT_EQ(Eval(html, "document.querySelectorAll('#English2\\\\.0 a').length"), "1");
    EXPECT_EQ(pSentence->OnRefreshNewWord(""), -1);
}

namespace {

// Answers the next modal dialog of type T from inside its own loop: `act` works the
// dialog and returns the result to end it with (unless it ended itself).
template <class T>
class ModalAnswer {
public:
    explicit ModalAnswer(std::function<int(T&)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* pDialog = dynamic_cast<T*>(QApplication::activeModalWidget());
            if (!pDialog || m_bDone)
                return;
            m_bDone = true;
            const int nResult = m_act(*pDialog);
            if (pDialog->IsModalRunning())
                pDialog->EndDialog(nResult);
        });
        m_timer.start(30);
    }
    bool Done() const { return m_bDone; }

private:
    std::function<int(T&)> m_act;
    QTimer m_timer;
    bool m_bDone = false;
};

}  // namespace

// The player's buttons "朗读设置", "修改教材" and "导出MP3" open their dialogs over a
// paused player; the settings and the edited lesson take effect when they close.
TEST_F(SpokenPageTest, DialogSetAndSpokenEditorOpenFromThePlayer)
{
    const SpokenLessonItemMap lines = {{1, {"Tom", 0, "Hello.", "你好。", 0}},
                                       {2, {"Ann", 1, "Hi, Tom.", "嗨，汤姆。", 0}},
                                       {3, {"Tom", 0, "How are you?", "你好吗？", 0}}};
    std::filesystem::remove(m_folder.Path() / "Spoken");
    CreateFolders(m_folder.Gbk("Spoken/口语对话"));
    ASSERT_TRUE(CCreateSpokenLesson::SaveLesson(m_folder.Gbk("Spoken/口语对话/介绍.sls"), {{"对话 1", lines}}));
    WritePrivateProfileString("SpokenDialog", "Lesson", "", Ini());
    CDialogPage& page = ShowOnDefaultDialogue(Context());
    ASSERT_EQ(page.Player().LineCount(), 3);

    bool bPausedWhileOpen = false;
    ModalAnswer<CDialogSetDlg> settings([&](CDialogSetDlg& dlg) {
        bPausedWhileOpen = !page.Player().IsPlaying();
        dlg.FindChildControl<QComboBox>(IDC_DIALOG_SET_ENGLISH_TIMES)->setCurrentIndex(4);
        dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
        return IDOK;
    });
    ClickElement(page.Html(), "Set");
    ASSERT_TRUE(WaitUntil([&] { return settings.Done() && page.Player().Settings().nEnglishTimes == 5; }));
    EXPECT_TRUE(bPausedWhileOpen);
    EXPECT_TRUE(page.Player().IsPlaying());
    EXPECT_EQ(GetPrivateProfileInt("Dialog", "SpeechSpokenEnglishTimes", 0, Ini()), 5);

    // Line 2 ticked as known and saved: the player drops it, the editor keeps it.
    int nEditorRows = 0;
    ModalAnswer<CModifySpokenLessonDlg> editor([&](CModifySpokenLessonDlg& dlg) {
        nEditorRows = dlg.GetGrid()->GetRowCount() - 1;
        dlg.GetGrid()->SetCheck(2, 2, TRUE);
        dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
        return IDOK;
    });
    ClickElement(page.Html(), "Modify");
    ASSERT_TRUE(WaitUntil([&] { return editor.Done() && page.Player().LineCount() == 2; }));
    EXPECT_EQ(nEditorRows, 3);
    EXPECT_EQ(page.Player().LineNumber(), 1);
    EXPECT_EQ(page.Player().Lines().at(2).strEnglish, "How are you?");

    std::string strStatus;
    ModalAnswer<CSpokenExportMp3Dlg> exporter([&](CSpokenExportMp3Dlg& dlg) {
        strStatus = dlg.GetStatusText();
        return IDCANCEL;
    });
    ClickElement(page.Html(), "ExportMp3");
    ASSERT_TRUE(WaitUntil([&] { return exporter.Done() && !page.Player().IsPlaying(); }));
    EXPECT_EQ(strStatus, "准备导出...");
}

// The sentence page's "导出MP3" offers the phrase book under its type and name.
TEST_F(SpokenPageTest, SentencePageOpensTheSpokenExportOfTheBook)
{
    WritePrivateProfileString("SpokenDialog", "Dir", "常用英语", Ini());
    WritePrivateProfileString("SpokenDialog", "Book", "日常用语", Ini());
    WritePrivateProfileString("SpokenDialog", "Lesson", "", Ini());
    Show(Context());
    CSentencePage* pSentence = Sentence();
    ASSERT_TRUE(WaitUntil([&] { return pSentence->IsPageLoaded() && !pSentence->Lines().empty(); }));

    std::vector<std::string> proposed;
    CommonDialogAnswers answers;
    answers.file = [&](const FileDialogOptions& options) {
        proposed.push_back(options.strFileName);
        return std::vector<std::string>{};
    };
    ScopedCommonDialogAnswers files(answers);
    ModalAnswer<CSpokenExportMp3Dlg> exporter([&](CSpokenExportMp3Dlg& dlg) {
        dlg.SendMessage(WM_SKIN_BUTTON, CSpeechExportDlg::ID_START, 0);
        return IDCANCEL;
    });
    ClickElement(pSentence->Html(), "ExportMp3");
    ASSERT_TRUE(WaitUntil([&] { return exporter.Done() && !proposed.empty(); }));
    EXPECT_EQ(proposed, std::vector<std::string>{"日常交际 日常用语"});
}
