/*
 * Hosts one spoken dialogue and hands its playback to a CDialogPlayer, which draws into
 * "Dialog.html" through the page's IDialogView methods. A "Dialog:" command reads the selection
 * and the book's dialogue names. OpenDialogue then loads the lesson's lines and passes them to the
 * player, and the lesson links it writes come back as "Lesson:" commands. Other page commands go
 * straight to the player or open modal dialogs; these pause playback and, except for the export,
 * resume it afterwards. m_bClosing stops every view write once destruction begins.
 */
#include "modules/spoken/dialog/dialogpage.h"

#include "common/lessons/lessonkeys.h"
#include "common/system/filehelpers.h"
#include "common/text/scrambler.h"
#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "common/wrappers/voxtrelctrl.h"
#include "modules/common/pagehtml.h"
#include "modules/common/followrecorder.h"
#include "modules/spoken/editor/modifyspokenlessondlg.h"
#include "modules/spoken/export/spokenexportmp3dlg.h"
#include "modules/spoken/mainpage/spokencatalogue.h"
#include "modules/spoken/mainpage/spokenmainpage.h"
#include "modules/spoken/settings/dialogsetdlg.h"
#include "platform/fileio.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/spoken/spokendialogs.h"
#include "uikit/html/htmltext.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/controlbase.h"
#include "uikit/skin/skinsettings.h"
#include "vocabulary/newwordstore.h"
#include "vocabulary/recite/reciteentry.h"
#include "words/games/common/readablecolor.h"


namespace {

// The page's play cell shows one of these two buttons: Pause while playing, Play otherwise.
const char* const kPauseButton =
    "<button id=\"Pause\" class=\"Button\" title=\"暂停播放\" "
    "onclick=\"external.OnHtmlClick(id)\">暂停播放</button>";
const char* const kPlayButton =
    "<button id=\"Play\" class=\"Button\" title=\"自动播放\" "
    "onclick=\"external.OnHtmlClick(id)\">自动播放</button>";

// White is the colour of the panel's lines, against which the panel background is made readable.
constexpr COLORREF kPanelText = RGB(255, 255, 255);
// What ordinary text needs to read well against its background.
constexpr double kPanelContrast = 4.5;

}  // namespace

// m_player is built from m_speech and m_timers, which are declared before it, so both are
// constructed first; the page itself is the view.
CDialogPage::CDialogPage(const ModulePageContext& context, QWidget* pParent)
    : CSpokenChildPage(DialogPageTemplate(), context, 0, pParent),
      m_speech(context.pSpeech),
      m_timers(*this),
      m_player(m_speech, m_timers, *this, nullptr)
{
    OnMessage(WM_SPEECH_EVENT, &CDialogPage::OnSpeechEvent);
    OnMessage(WM_PAGE_ACTIVATE, &CDialogPage::OnPageActivate);
    OnMessage(WM_PAGE_DEACTIVATE, &CDialogPage::OnPageDeactivate);
    OnMessage(WM_SKIN_CHANGED, &CDialogPage::OnSkinChanged);
    // The temporary Spoken folder is created here so the recording path inside it can be written.
    CreateFolders(GetTempDataPath("Spoken"));
    m_strRecordPath = GetTempDataPath("Spoken/Record.wav");
    m_player.SetRecordPath(m_strRecordPath);
    m_player.SetWhiteColor(GetSkinSettings().crContentBK);
    // A CFollowSoundRecorder is installed by default; SetRecorder can swap it.
    SetRecorder(std::make_unique<CFollowSoundRecorder>());
}

CDialogPage::~CDialogPage()
{
    // Speech and the microphone stop with the page; its view is no longer written.
    m_bClosing = true;
    // m_bClosing is set first so that view calls made while playback stops write nothing to the
    // page.
    m_player.StopPlayback();
}

void CDialogPage::SetRecorder(std::unique_ptr<IFollowRecorder> pRecorder)
{
    // The page owns the recorder; the player gets only the raw pointer, which is null when none is
    // given.
    m_pRecorder = std::move(pRecorder);
    m_player.SetRecorder(m_pRecorder.get());
}

BOOL CDialogPage::OnInitDialog()
{
    CSpokenChildPage::OnInitDialog();
    // Playback settings are read from the ini file before the page's HTML is created.
    m_player.Settings().Load(m_context.strIniPath);
    CreateHtml("Dialog.html");
    return TRUE;
}

void CDialogPage::OnPageCommand(const std::string& strCommand, LPARAM lParam)
{
    if (str::EqualsNoCase(strCommand, "Click_chk_ShowChinese")) {
        // The new state is the opposite of the player's. It is stored in the ini file as "1" or
        // "0" and read back with a default of 1 when the page loads.
        const bool bShow = !m_player.IsShowChinese();
        m_html.SetElementChecked("chk_ShowChinese", bShow ? TRUE : FALSE);
        WritePrivateProfileString("Dialog", "ShowChinese", bShow ? "1" : "0", m_context.strIniPath);
        m_player.SetShowChinese(bShow);
    } else if (CommandStartsWith(strCommand, "Dialog:")) {
        OpenLesson(strCommand, lParam);
    } else if (CommandStartsWith(strCommand, "Lesson:")) {
        OpenOtherDialogue(strCommand);
    } else if (str::EqualsNoCase(strCommand, "Click_Play")) {
        m_player.Play();
    } else if (str::EqualsNoCase(strCommand, "Click_Pause")) {
        m_player.Pause();
    } else if (str::EqualsNoCase(strCommand, "Click_First")) {
        m_player.First();
    } else if (str::EqualsNoCase(strCommand, "Click_Previous")) {
        m_player.Previous();
    } else if (str::EqualsNoCase(strCommand, "Click_Next")) {
        m_player.Next();
    } else if (str::EqualsNoCase(strCommand, "Click_Last")) {
        m_player.Last();
    } else if (CommandStartsWith(strCommand, "NewWord:")) {
        // "NewWord:" is 8 characters; the rest is the word.
        ShowWordPopup(strCommand.substr(8));
    } else if (strCommand.find("RefreshNewWordState:") != std::string::npos) {
        m_player.RefreshEnglish();
    } else if (strCommand.starts_with("Click_ListenRead")) {
        if (m_player.IsPlaying())
            m_player.Pause();
        m_player.StopRepeat();
        m_player.ToggleFollowRead();
    } else if (strCommand.starts_with("Click_RepeatPlay")) {
        m_player.ToggleRepeat();
    } else if (str::EqualsNoCase(strCommand, "Click_MiniWindow")) {
        ReciteLines();
    } else if (str::EqualsNoCase(strCommand, "Click_Modify")) {
        ModifyLesson();
    } else if (str::EqualsNoCase(strCommand, "Click_Set")) {
        ChangeSettings();
    } else if (str::EqualsNoCase(strCommand, "Click_ExportMp3")) {
        ExportMp3();
    }
}

void CDialogPage::OnPageLoaded()
{
    BuildPanel();
    const bool bShow = GetPrivateProfileInt("Dialog", "ShowChinese", 1, m_context.strIniPath) != 0;
    m_player.SetShowChinese(bShow);
    m_html.SetElementChecked("chk_ShowChinese", bShow ? TRUE : FALSE);
    if (m_pParent)
        m_pParent->SetDialogPageReady();
}

void CDialogPage::OpenLesson(const std::string& strCommand, LPARAM lParam)
{
    ScopedWaitCursor wait;
    m_player.StopPlayback();
    ReadSelection(strCommand);
    m_lessonFile.GetLessonNames(m_names);
    m_html.SetElementText("Title", m_strType + " " + m_strBook);
    // With no saved lesson, the book's first dialogue is opened; an empty book leaves the name
    // empty.
    if (m_strLesson.empty() && !m_names.empty())
        m_strLesson = m_names.front();
    // A lesson restored when the module starts is shown without playing.
    if (lParam == 1)
        m_player.Pause();
    OpenDialogue();
    // The directory, type, book and lesson are saved to the ini file.
    WriteSpokenSelection({m_strDir, m_strType, m_strBook, m_strLesson}, m_context.strIniPath);
}

void CDialogPage::OpenOtherDialogue(const std::string& strCommand)
{
    m_player.StopPlayback();
    ScopedWaitCursor wait;
    // The link carries the name scrambled: capital letters only, whatever the name.
    const std::string strScrambled = ToSimplifiedChinese(TitleToFileName(strCommand).substr(7));
    m_strLesson = UnscrambleText(strScrambled, kSpokenDialogueNameKey);
    // Only the lesson is saved; m_names stays that of the open book.
    WritePrivateProfileString("SpokenDialog", "Lesson", m_strLesson, m_context.strIniPath);
    OpenDialogue();
}

void CDialogPage::OpenDialogue()
{
    std::string strLinks;
    // These two books show the lesson name alone, with no links to other dialogues.
    if (str::EqualsNoCase(m_strBook, "常用英语1000句") || str::EqualsNoCase(m_strBook, "常用成语")) {
        strLinks = HtmlEscape(m_strLesson);
    } else {
        for (const std::string& strName : m_names) {
            // The open dialogue is shown in bold. Each other name links to "app:Lesson:" with its
            // scrambled name, and that link arrives in OpenOtherDialogue.
            if (str::EqualsNoCase(strName, m_strLesson))
                strLinks += "<b>" + HtmlEscape(strName) + "</b> ";
            else
                strLinks += "<a href=\"app:Lesson:" + ScrambleText(strName, kSpokenDialogueNameKey) +
                            "\" style=\"color:#00C\"><u>" + HtmlEscape(strName) + "</u></a> ";
        }
    }
    m_html.SetElementHtml("LessonInfo", strLinks);
    SpokenLessonItemMap lines;
    m_lessonFile.SetPath(m_strDir, m_strBook);
    m_lessonFile.LoadDialogue(m_strLesson, lines, false);
    m_player.SetLesson(m_strDir, m_strBook, m_strLesson);
    m_player.SetLines(std::move(lines));
}

void CDialogPage::BuildPanel()
{
    std::string strRole, strEnglish, strChinese;
    // Rebuilding the panel replaces the Role, English and Chinese elements, so their texts are
    // read first and written back at the end.
    m_html.GetElementText("Role", strRole);
    m_html.GetElementText("English", strEnglish);
    m_html.GetElementText("Chinese", strChinese);
    // The lines stand white on the panel (Spoken.css): the skin's button colour moves
    // toward black only as far as they need to stay readable, so it keeps its hue.
    const std::string b = ColorToHtml(ReadableTextColor(GetSkinSettings().crButtonBK, kPanelText, kPanelContrast));
    // The content colour fills behind the corner rows, so their insets read as rounded corners.
    const std::string w = ColorToHtml(GetSkinSettings().crContentBK);
    // Rows inset 5, 4, 2 and 1 pixels round the panel's corners off.
    auto edge = [&b](int nInset, int nHeight) {
        return str::Format("<div style=\"display:block;height:%dpx;overflow:hidden;background:%s;margin:0 %dpx;\"></div>",
                           nHeight, b.c_str(), nInset);
    };
    // The top rows go from inset 5 (1 px high) to inset 1 (2 px high), and the bottom repeats them
    // in reverse, so the panel reaches full width within 5 px.
    const std::string strTop = "<div style=\"display:block;background:" + w + "\">" + edge(5, 1) + edge(4, 1) +
                               edge(2, 1) + edge(1, 2) + "</div>";
    const std::string strBottom = "<div style=\"display:block;background:" + w + "\">" + edge(1, 2) + edge(2, 1) +
                                  edge(4, 1) + edge(5, 1) + "</div>";
    const std::string strPanel =
        "<div style=\"background:" + b + ";\">" + strTop +
        "<table width=\"100%\" height=\"12\" border=0 cellspacing=0 cellpadding=0><tr><td>"
        "<div class=\"Role\" id=\"Role\"></div></td></tr></table>"
        "<table width=\"100%\" height=\"144\" border=0 cellspacing=0 cellpadding=0><tr><td>"
        "<div class=\"English\" id=\"English\"></div><div class=\"Chinese\" id=\"Chinese\"></div>"
        "</td></tr></table>" +
        strBottom + "</div>";
    m_html.SetElementHtml("Panel", strPanel);
    m_html.SetElementText("Role", strRole);
    m_html.SetElementText("English", strEnglish);
    m_html.SetElementText("Chinese", strChinese);
}

void CDialogPage::ShowWordPopup(const std::string& strWord)
{
    if (Window* pMain = MainWindow()) {
        std::string strText = strWord;
        // The word and the page's HTML view are passed by pointer to the main window. The
        // selection is cleared afterwards whether or not a main window exists.
        pMain->SendMessage(WM_SHOW_WORD_POPUP, reinterpret_cast<WPARAM>(&strText), reinterpret_cast<LPARAM>(&m_html));
    }
    m_html.ClearSelection();
}

void CDialogPage::ReciteLines()
{
    m_player.Pause();
    if (m_context.pSpeech) {
        // Without a speech control nothing is recited, and playback resumes either way.
        RunReciteLines(*m_context.pSpeech, m_player.Lines(), MainWindow());
        // After the recitation returns, speech events are pointed back at this page.
        m_speech.SetNotifyWindow(GetSafeHwnd());
    }
    m_player.Play();
}

void CDialogPage::ModifyLesson()
{
    m_player.Pause();
    CModifySpokenLessonDlg dlg(this);
    dlg.m_strDir = m_strDir;
    dlg.m_strBook = m_strBook;
    dlg.m_strLesson = m_strLesson;
    if (dlg.DoModal() == IDOK) {
        // Lines now marked known leave the player; the editor still lists them.
        SpokenLessonItemMap lines;
        m_lessonFile.SetPath(m_strDir, m_strBook);
        m_lessonFile.LoadDialogue(m_strLesson, lines, false);
        m_player.SetLines(std::move(lines));
    }
    m_player.Play();
}

void CDialogPage::ChangeSettings()
{
    m_player.Pause();
    CDialogSetDlg dlg(m_context.strIniPath, this);
    dlg.m_settings = m_player.Settings();
    dlg.DoModal();
    m_player.Settings() = dlg.m_settings;
    m_player.Play();
}

void CDialogPage::ExportMp3()
{
    m_player.Pause();
    // The export is titled by type, book and lesson, and playback stays paused afterwards.
    RunSpokenExportMp3Dlg(m_strType + " " + m_strBook + " " + m_strLesson, m_player.Lines(),
                          SpokenExportJob::Dialogue, m_context.pSpeech, this);
}

LRESULT CDialogPage::OnSpeechEvent(WPARAM, LPARAM)
{
    m_player.OnSpeechEvent();
    return 0;
}

LRESULT CDialogPage::OnPageActivate(WPARAM, LPARAM)
{
    // Speech events come to this page even before it has loaded. The player resumes only after
    // loading, with the Pause button shown.
    m_speech.SetNotifyWindow(GetSafeHwnd());
    if (!m_bPageLoaded)
        return 0;
    m_player.Activate();
    ShowPlaying(true);
    return 0;
}

LRESULT CDialogPage::OnPageDeactivate(WPARAM, LPARAM)
{
    // Leaving the page stops playback entirely rather than pausing it.
    m_player.StopPlayback();
    return 0;
}

LRESULT CDialogPage::OnSkinChanged(WPARAM, LPARAM)
{
    // The panel colours are written into its HTML, so a skin change rebuilds the panel once the
    // page has loaded.
    if (m_bPageLoaded)
        BuildPanel();
    return 0;
}

void CDialogPage::OnTimer(UINT nIDEvent)
{
    // Every timer is handed to the player.
    m_player.OnTimer(nIDEvent);
}

void CDialogPage::ShowRole(const std::string& strText)
{
    // Each view method below writes nothing once the page is closing.
    if (!m_bClosing)
        m_html.SetElementText("Role", strText);
}

void CDialogPage::ShowEnglish(const std::string& strHtml)
{
    if (!m_bClosing)
        m_html.SetElementHtml("English", strHtml);
}

void CDialogPage::ShowChinese(const std::string& strHtml)
{
    if (!m_bClosing)
        m_html.SetElementHtml("Chinese", strHtml);
}

void CDialogPage::ShowPlaying(bool bPlaying)
{
    if (!m_bClosing)
        m_html.SetElementHtml("td_Play", bPlaying ? kPauseButton : kPlayButton);
}

void CDialogPage::ShowRepeating(bool bRepeating)
{
    if (!m_bClosing)
        m_html.SetElementText("RepeatPlay", bRepeating ? "停止循环" : "循环本句");
}

void CDialogPage::ShowFollowing(bool bFollowing)
{
    if (!m_bClosing)
        m_html.SetElementText("ListenRead", bFollowing ? "停止" : "跟读");
}

void CDialogPage::ShowRecord(const std::string& strHtml)
{
    if (!m_bClosing)
        m_html.SetElementHtml("Record", strHtml);
}

void CDialogPage::CallRecordScript(const std::string& strFunc, const std::string& strArg)
{
    if (m_bClosing)
        return;
    // An empty argument calls the script function with no arguments at all.
    if (strArg.empty())
        m_html.ExecFuncNoArgs(strFunc, nullptr);
    else
        m_html.ExecFuncOneArg(strFunc, strArg, nullptr);
}

std::string CDialogPage::MarkNewWords(const std::string& strText)
{
    // Without a new-word store the text is only escaped, with no words marked.
    if (!m_context.pNewWordStore)
        return HtmlEscape(strText);
    return MarkNewWordsInHtml(*m_context.pNewWordStore, strText, ColorToHtml(GetSkinSettings().crPageBK), FALSE);
}
