/*
 * Runs the reading page: the lesson tree at the left, the HTML view at the right, and the buttons,
 * menus and messages around them. OnInitDialog builds the tree and loads the page, but nothing is
 * rendered until the page's "Init" command sets m_bPageReady and reselects the lesson saved in the
 * ini file. A tree selection goes through LoadSelectedLesson, LoadLessonFile and RenderReadLesson,
 * which fills the view and starts any recording. A timed sentence is followed by the page's player
 * and its position messages, and an untimed one is spoken by the speech control and tracked by its
 * events; both paths share m_nCurSentence, m_curItem and m_bSpeaking.
 */
#include "modules/read/mainpage/readmainpage.h"

#include "common/lessons/createreadlesson.h"
#include "common/lessons/csvtable.h"
#include "common/system/filehelpers.h"
#include "common/system/windowhelpers.h"
#include "common/text/scrambler.h"
#include "common/text/traditional.h"
#include "common/wrappers/pocketunectrl.h"
#include "common/wrappers/voxtrelctrl.h"
#include "controls/pocketune/pocketuneids.h"
#include "modules/common/pagehtml.h"
#include "uikit/fonts/subtitlefont.h"
#include "modules/read/list/readlistctrl.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/read/readart.h"
#include "resources/read/readdialogs.h"
#include "uikit/controls/folderutil.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/skinsettings.h"
#include "words/extract/extractworddlg.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QPainter>

#include <cstdlib>

namespace {

// The small player's reports to the window that hosts its page.
constexpr UINT kPlayerPosition = WM_PLAYER_POSITION;
constexpr UINT kPlayerStopped = WM_PLAYER_STOPPED;

// Ini section that holds the page's saved type, lesson, sort order and voice.
constexpr char kSection[] = "Read";
// The type and lesson that are selected when the ini file names none.
constexpr char kDefaultType[] = "英语美文";
constexpr char kDefaultLesson[] = "每个人都应该有的六种朋友";

// Menu 228 "阅读教材列表" and menu 229 "阅读面板".
enum : int {
    ID_READ_DOWNLOAD_LIST = 32810,
    ID_READ_SET_FOLDER = 32811,
    ID_READ_DELETE = 32812,
    ID_READ_ENGLISH_FONT = 32815,
    ID_READ_CHINESE_FONT = 32816,
    ID_READ_IMPORT = 32817,
    ID_READ_DELETE_ALL = 32892,
};

int NumberAfter(const std::string& strText, std::size_t nLength)
{
    // atoi of the text after the command's name: "ShowChinese12" with length 11 gives 12, and text
    // with no number gives 0, which names no sentence.
    return std::atoi(strText.c_str() + nLength);
}

}  // namespace

CReadMainPage::CReadMainPage(QWidget* pParent, ModulePageContext context)
    : Dialog(ReadMainPageTemplate(), pParent), m_context(std::move(context))
{
    // A folder or ini path missing from the context is filled from the application folder.
    if (m_context.strAppFolder.empty())
        m_context.strAppFolder = GetAppFolder();
    if (m_context.strIniPath.empty())
        m_context.strIniPath = m_context.strAppFolder + "Korvane.ini";
    // Programs are started through this function object, which StartProgram calls.
    m_startProgram = [](const std::string& strPath, const std::vector<std::string>& args) {
        return WinExec(strPath, args, SW_SHOWNORMAL);
    };
    OnMessage(WM_HTML_COMMAND, &CReadMainPage::OnHtmlCommand);
    OnMessage(WM_SPEECH_EVENT, &CReadMainPage::OnSpeechEvent);
    OnMessage(kPlayerPosition, &CReadMainPage::OnPlayerPosition);
    OnMessage(kPlayerStopped, &CReadMainPage::OnPlayerStopped);
    OnMessage(WM_PAGE_ACTIVATE, &CReadMainPage::OnActivatePage);
    OnMessage(WM_PAGE_DEACTIVATE, &CReadMainPage::OnDeactivatePage);
    OnMessage(WM_SKIN_CHANGED, &CReadMainPage::OnSkinChanged);
    OnMessage(WM_SIZE, &CReadMainPage::OnSize);
    OnMessage(WM_PAGES_NOTIFY, &CReadMainPage::OnPagesNotify);
    OnCommand(IDC_READ_DOWNLOAD, BN_CLICKED, &CReadMainPage::OnDownloadLessons);
    OnCommand(IDC_READ_CREATE, BN_CLICKED, &CReadMainPage::OnCreateLesson);
    OnCommand(IDC_READ_MODIFY, BN_CLICKED, &CReadMainPage::OnModifyLesson);
    OnCommand(IDC_READ_EXTRACT, BN_CLICKED, &CReadMainPage::OnExtractWords);
    OnCommand(IDC_READ_PRINT, BN_CLICKED, &CReadMainPage::OnPrint);
    OnCommand(IDC_READ_FOLDER, BN_CLICKED, &CReadMainPage::OnSetDownloadFolder);
    OnCommand(IDC_READ_NEWEST, BN_CLICKED, &CReadMainPage::OnSortOrder);
    OnCommand(IDC_READ_BY_NAME, BN_CLICKED, &CReadMainPage::OnSortOrder);
    // The English-only choice re-renders the whole lesson, which also stops any reading under way.
    OnCommand(IDC_READ_ENGLISH, BN_CLICKED, std::function<void()>([this] {
                  m_bEnglishOnly = TRUE;
                  RenderReadLesson();
              }));
    OnCommand(IDC_READ_BOTH, BN_CLICKED, std::function<void()>([this] {
                  m_bEnglishOnly = FALSE;
                  RenderReadLesson();
              }));
    OnCommand(IDC_READ_MALE, BN_CLICKED, std::function<void()>([this] { SelectVoice(0); }));
    OnCommand(IDC_READ_FEMALE, BN_CLICKED, std::function<void()>([this] { SelectVoice(1); }));
}

CReadMainPage::~CReadMainPage() = default;

std::string CReadMainPage::GetReadFolder() const
{
    // The reading folder lives under download folder 0, so choosing another download folder moves
    // it.
    return ReadDownloadFolder(0) + "/Read";
}

BOOL CReadMainPage::OnInitDialog()
{
    Dialog::OnInitDialog();
    if (GetTraditionalChinese())
        for (QWidget* pChild : findChildren<QWidget*>())
            ConvertChildTextProc(pChild, 0);

    const struct {
        int nID;
        ReadPicture icon;
    } buttons[] = {
        {IDC_READ_DOWNLOAD, ReadPicture::Download}, {IDC_READ_CREATE, ReadPicture::Create},
        {IDC_READ_MODIFY, ReadPicture::Modify},     {IDC_READ_EXTRACT, ReadPicture::Extract},
        {IDC_READ_PRINT, ReadPicture::Print},       {IDC_READ_FOLDER, ReadPicture::Folder},
    };
    for (const auto& entry : buttons) {
        auto pButton = std::make_unique<CButtonST>();
        // A button whose control is missing gets no icon but still stays in m_buttons, so the
        // colour loops visit it too.
        if (pButton->SubclassDlgItem(entry.nID, this))
            pButton->SetIcon(DrawReadPicture(entry.icon));
        m_buttons.push_back(std::move(pButton));
    }
    SetButtonColours();

    // ListSortType 0 lists the newest first; any other value lists by name.
    const int nSortOrder = GetPrivateProfileInt(kSection, "ListSortType", 0, m_context.strIniPath);
    CheckRadioButton(IDC_READ_NEWEST, IDC_READ_BY_NAME, nSortOrder == 0 ? IDC_READ_NEWEST : IDC_READ_BY_NAME);
    CheckRadioButton(IDC_READ_ENGLISH, IDC_READ_BOTH, IDC_READ_ENGLISH);

    // The tree stands where its placeholder was.
    m_pTree = new CReadListCtrl(this);
    ReplaceDlgItem(IDC_READ_TREE, m_pTree);
    // The image list is four 16-pixel slots across 64 pixels: the folder picture at x 0 is slot 0
    // (kTypeImage), and the create picture at x 48 is slot 3 (kLessonImage).
    QImage images(64, 16, QImage::Format_ARGB32_Premultiplied);
    images.fill(Qt::transparent);
    {
        QPainter painter(&images);
        painter.drawImage(0, 0, DrawReadPicture(ReadPicture::Folder));
        painter.drawImage(48, 0, DrawReadPicture(ReadPicture::Create));
    }
    m_pTree->SetImageListFromBitmap(images);
    m_pTree->SetFolders(m_context.strAppFolder + "Read/Download.lst", GetReadFolder());
    m_pTree->SetSortOrder(nSortOrder);
    // The list is loaded before the selection signal is connected; the saved lesson is selected
    // only after the page reports "Init".
    m_pTree->LoadList();
    m_pTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pTree, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& pt) { ShowTreeMenu(m_pTree->viewport()->mapToGlobal(pt)); });
    // Every change of the current item, including those made by SelectLesson and by deletes, loads
    // the new selection.
    connect(m_pTree, &QTreeWidget::currentItemChanged, this, [this] { LoadSelectedLesson(); });
    m_pTree->show();

    m_pHtml = new CHtmlCtrl(this);
    m_pHtml->CreateFromControl(this, IDC_READ_HTML, Window::FromHandle(GetSkinSettings().hMainWnd), TRUE);
    m_pHtml->SetLoadCommandWhenShown(true);
    m_pHtml->LoadPage(MakeResUrl("Read.html"), "Init");
    // The styles are read here once and again after a font is chosen.
    m_styles = BuildReadStyles(m_context.strAppFolder + "Font.ini");
    LayoutControls();
    return TRUE;
}

void CReadMainPage::SetButtonColours()
{
    // All three background states of every button take the page colour, and the dialog's window
    // colour follows it.
    const COLORREF crPage = GetSkinSettings().crPageBK;
    for (auto& pButton : m_buttons) {
        pButton->SetColor(CButtonST::BTNST_COLOR_BK_IN, crPage);
        pButton->SetColor(CButtonST::BTNST_COLOR_BK_OUT, crPage);
        pButton->SetColor(CButtonST::BTNST_COLOR_BK_FOCUS, crPage);
    }
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(GetRValue(crPage), GetGValue(crPage), GetBValue(crPage)));
    setPalette(palette);
    setAutoFillBackground(true);
}

void CReadMainPage::LayoutControls()
{
    // The layout is fixed: the tree is 179 pixels wide at the left, the two sort buttons sit in
    // the 22-pixel strip below it, and the view runs from x 184 to 4 pixels before the right edge.
    // Sizes are clamped at 0 when the window is too small.
    const int cx = width();
    const int cy = height();
    if (m_pTree)
        m_pTree->setGeometry(2, 3, 179, std::max(cy - 27, 0));
    if (QWidget* pNewest = FindDlgItem(this, IDC_READ_NEWEST))
        pNewest->setGeometry(3, cy - 22, 88, 20);
    if (QWidget* pByName = FindDlgItem(this, IDC_READ_BY_NAME))
        pByName->setGeometry(92, cy - 22, 88, 20);
    if (m_pHtml)
        m_pHtml->setGeometry(184, 30, std::max(cx - 188, 0), std::max(cy - 34, 0));
}

LRESULT CReadMainPage::OnSize(WPARAM, LPARAM)
{
    LayoutControls();
    return 0;
}

void CReadMainPage::SendCommand(std::string strCommand)
{
    // The message carries a pointer to this local string, so the handler must be done with it
    // before SendMessage returns; a stop started from code then takes the same path as the page's
    // stop link.
    SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), 0);
}

LRESULT CReadMainPage::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    const std::string strCommand = *reinterpret_cast<const std::string*>(wParam);
    // "Init" arrives once the page is loaded, and only from then on may lessons be rendered.
    if (CommandStartsWith(strCommand, "Init")) {
        m_bPageReady = true;
        m_strCurType = GetPrivateProfileString(kSection, "Type", kDefaultType, 255, m_context.strIniPath);
        m_strCurName = GetPrivateProfileString(kSection, "Lesson", kDefaultLesson, 255, m_context.strIniPath);
        // SelectLesson emits currentItemChanged only when the current item changes; this explicit
        // call also loads a lesson that was already current while the page was not ready.
        if (m_pTree->SelectLesson(m_strCurType, m_strCurName) && m_pTree->currentItem())
            LoadSelectedLesson();
    } else if (CommandStartsWith(strCommand, "SpeechEnglish")) {
        // 13 is the length of "SpeechEnglish" before the number, as 11, 9 and 10 below are the
        // lengths of the other command names.
        SpeechEnglish(NumberAfter(strCommand, 13));
    } else if (CommandStartsWith(strCommand, "StopSpeechEnglish")) {
        StopSpeechEnglish();
    } else if (CommandStartsWith(strCommand, "ShowChinese")) {
        const int n = NumberAfter(strCommand, 11);
        const auto it = m_sentences.find(n);
        // An unknown number gives an empty item, so the Chinese element is written empty.
        const ReadLessonItem item = it == m_sentences.end() ? ReadLessonItem() : it->second;
        m_pHtml->SetElementHtml(str::Format("sp_ShowChinese%d", n), HideChineseLink(n));
        m_pHtml->SetElementHtml(str::Format("Chinese%d", n),
                                ChineseHtml(ApplyBoldWeight(m_styles.strChinese, item.nBold != 0), item.strChinese));
    } else if (CommandStartsWith(strCommand, "HideChinese")) {
        const int n = NumberAfter(strCommand, 11);
        m_pHtml->SetElementHtml(str::Format("sp_ShowChinese%d", n), ShowChineseLink(n));
        m_pHtml->SetElementHtml(str::Format("Chinese%d", n), "");
    } else if (CommandStartsWith(strCommand, "ExportMp3") || CommandStartsWith(strCommand, "ListenRead")) {
        const bool bExport = CommandStartsWith(strCommand, "ExportMp3");
        const int n = NumberAfter(strCommand, bExport ? 9 : 10);
        // Speech under way is stopped before the dialog opens.
        if (m_bSpeaking)
            SendCommand("StopSpeechEnglish");
        const auto it = m_sentences.find(n);
        const std::string strEnglish = it == m_sentences.end() ? std::string() : it->second.strEnglish;
        // The dialog is reached through a function object; when none is set, nothing opens.
        if (m_openSentenceDialog)
            m_openSentenceDialog(bExport, strEnglish);
        // Afterwards speech notifications are pointed at this page again.
        if (m_context.pSpeech)
            m_context.pSpeech->SetNotifyWindowMessage(static_cast<DWORD>(GetSafeHwnd()));
    }
    return 0;
}

// Sentences are looked up by their place in the page, which is their number: the reader
// numbers them from 1 in file order.
void CReadMainPage::LoadSelectedLesson()
{
    // Nothing loads while the tree is rebuilding or before the page is ready.
    if (!m_pTree || m_pTree->IsLoading() || !m_bPageReady)
        return;
    QTreeWidgetItem* pItem = m_pTree->currentItem();
    if (!pItem)
        return;
    ScopedWaitCursor wait;
    // A type item loads nothing; a non-custom type without lessons offers to download its list.
    if (m_pTree->GetItemDepth(pItem) == 0) {
        const std::string strType = m_pTree->GetOriginalText(pItem);
        if (strType != kCustomLessonType && pItem->childCount() == 0) {
            const std::string strAsk = str::Format("【%s】中没有教材，现在是否下载？", strType.c_str());
            if (MessageBox(this, ToTraditionalChinese(strAsk), ToTraditionalChinese("提示信息"),
                           MB_YESNO | MB_ICONQUESTION) == IDYES)
                OnDownloadList();
        }
        return;
    }
    std::string strType, strName, strKey;
    if (!m_pTree->GetItemInfo(pItem, strType, strName, strKey))
        return;
    // The current lesson is kept in the members and in the ini file, which "Init" reads back at
    // the next start.
    m_strCurType = strType;
    m_strCurName = strName;
    m_strCurKey = strKey;
    WritePrivateProfileString(kSection, "Type", strType, m_context.strIniPath);
    WritePrivateProfileString(kSection, "Lesson", strName, m_context.strIniPath);
    LoadLessonFile();
    RenderReadLesson();
}

void CReadMainPage::LoadLessonFile()
{
    // An unsafe type or key gives no path, and the lesson shows as empty.
    const std::optional<std::string> strPath = ReadLessonPath(GetReadFolder(), m_strCurType, m_strCurKey);
    m_strCurPath = strPath.value_or(std::string());
    CReadLesson lesson;
    // A failed load leaves kind 0 with no sentences, so the page shows an empty table.
    if (m_strCurPath.empty() || !lesson.Load(m_strCurPath)) {
        m_nLessonKind = 0;
        m_sentences.clear();
        return;
    }
    m_nLessonKind = lesson.m_nT;
    m_sentences.clear();
    int n = 0;
    // Keys in the file may have gaps, so sentences are renumbered from 1 in key order: keys 2, 5
    // and 9 become 1, 2 and 3, the numbers that BuildLessonHtml writes into element ids.
    for (auto& [nKey, item] : lesson.m_mapItems) {
        ReadLessonItem numbered = item;
        numbered.nNumber = ++n;
        m_sentences[n] = std::move(numbered);
    }
}

void CReadMainPage::RenderReadLesson()
{
    if (!m_pHtml || !m_bPageReady)
        return;
    // The old lesson's player is stopped before BuildLessonHtml rewrites m_media, which would
    // otherwise lose the old audio path.
    if (!m_media.strAudioPath.empty())
        m_pHtml->ExecFuncNoArgs("Stop", nullptr);
    // The speaking state is reset, because no sentence is current in the new markup.
    KillTimer(kSpeakingTimer);
    m_bSpeaking = false;
    m_nCurSentence = 0;
    m_curItem = {};
    if (m_context.pSpeech)
        m_context.pSpeech->Stop();
    m_pHtml->SetElementText("Title", ToTraditionalChinese(m_strCurName));
    // An unsafe type gives an empty folder.
    m_media.strTypeFolder = ReadTypeFolder(GetReadFolder(), m_strCurType).value_or(std::string());
    m_pHtml->SetElementHtml("Text", BuildLessonHtml(m_sentences, m_nLessonKind, m_bEnglishOnly != FALSE, m_styles, m_media));
    // Video and audio come after the markup because they target elements that the markup writes.
    ShowLessonVideo();
    StartLessonAudio();
}

void CReadMainPage::ShowLessonVideo()
{
    // The video value is text of the lesson file: it is shown, never run as markup.
    if (!m_media.strVideo.empty())
        m_pHtml->SetElementText("Video", m_media.strVideo);
}

void CReadMainPage::StartLessonAudio()
{
    // The player gets the path scrambled with its file key, and only for a file that exists.
    if (!m_media.strAudioPath.empty() && FileExists(m_media.strAudioPath))
        m_pHtml->ExecFuncOneArg("SetMediaFile", ScrambleText(m_media.strAudioPath, CPocketuneCtrl::kFileKey), nullptr);
}

namespace {

bool IsTimed(const ReadLessonItem& item)
{
    // A sentence is timed when either of its times is positive; when both are zero, the speech
    // voice reads it.
    return item.nStartTime > 0 || item.nEndTime > 0;
}

}  // namespace

void CReadMainPage::SpeechEnglish(int n)
{
    // Leaving a timed sentence only removes its highlight; leaving a different sentence that is
    // being spoken first stops speech through the stop command.
    if (IsTimed(m_curItem))
        SetSentenceHighlight(false);
    else if (m_bSpeaking && m_nCurSentence != n)
        SendCommand("StopSpeechEnglish");
    m_nCurSentence = n;
    const auto it = m_sentences.find(n);
    m_curItem = it == m_sentences.end() ? ReadLessonItem() : it->second;
    if (IsTimed(m_curItem)) {
        SetSentenceHighlight(true);
        // The player seeks to the sentence's start in milliseconds, and its position messages then
        // move the highlight.
        m_pHtml->ExecFuncOneArg("SetPosition", std::to_string(m_curItem.nStartTime), nullptr);
    } else {
        // Without an English voice a message is shown and nothing is spoken, while m_nCurSentence
        // and m_curItem already name the new sentence.
        if (!m_context.pSpeech || !m_context.pSpeech->HasEnglishVoice()) {
            MessageBox(this, ToTraditionalChinese("没有找到英文语音，无法朗读。请安装英文语音后再试。"),
                       ToTraditionalChinese("提示信息"), MB_OK | MB_ICONINFORMATION);
            return;
        }
        // The speak link becomes a stop link while the sentence is read.
        m_pHtml->SetElementHtml(str::Format("sp_Speech%d", n), StopSpeechEnglishLink(n));
        SetSentenceHighlight(true);
        m_context.pSpeech->Speak2(m_curItem.strEnglish, FALSE, FALSE, TRUE);
    }
    // m_bSpeaking turns true only when this timer fires one second later; until then, neither the
    // stop on event value 2 nor the stop before another sentence is taken.
    SetTimer(kSpeakingTimer, 1000);
}

void CReadMainPage::StopSpeechEnglish()
{
    if (IsTimed(m_curItem))
        m_pHtml->ExecFuncNoArgs("Stop", nullptr);
    else if (m_context.pSpeech)
        m_context.pSpeech->Stop();
    // The stop link of the sentence just read turns back into a speak link.
    const int c = m_nCurSentence;
    if (c > 0)
        m_pHtml->SetElementHtml(str::Format("sp_Speech%d", c), SpeechEnglishLink(c));
    SetSentenceHighlight(false);
    KillTimer(kSpeakingTimer);
    m_bSpeaking = false;
    m_nCurSentence = 0;
    m_curItem = {};
}

void CReadMainPage::SetSentenceHighlight(bool bOn)
{
    // Only the sentence layout has English ids, and with no current sentence there is nothing to
    // mark.
    if (m_nCurSentence == 0 || m_nLessonKind != 0)
        return;
    m_pHtml->SetElementHtml(str::Format("English%d", m_nCurSentence), EnglishHtml(m_curItem.strEnglish, bOn));
}

void CReadMainPage::OnTimer(UINT nIDEvent)
{
    if (nIDEvent == kSpeakingTimer) {
        // The timer is killed at once, so it fires only one time.
        KillTimer(kSpeakingTimer);
        m_bSpeaking = true;
        return;
    }
    Dialog::OnTimer(nIDEvent);
}

LRESULT CReadMainPage::OnSpeechEvent(WPARAM, LPARAM)
{
    CVoxtrelCtrl* pSpeech = m_context.pSpeech;
    if (m_nCurSentence <= 0 || !pSpeech)
        return 0;
    // Every queued event is read in one call.
    while (pSpeech->GetEvent()) {
        const LONG nEvent = pSpeech->GetEventValue();
        // Event value 2 while speaking ends the reading through the stop command.
        if (nEvent == 2 && m_bSpeaking) {
            SendCommand("StopSpeechEnglish");
            return 0;
        }
        // Event value 5 with a status marks the range between the status start and end values
        // within the sentence, in the sentence layout only.
        if (nEvent == 5 && pSpeech->GetStatus() && m_nLessonKind == 0) {
            const int nStart = pSpeech->GetStatusStartValue();
            const int nEnd = pSpeech->GetStatusEndValue();
            m_pHtml->SetElementHtml(str::Format("English%d", m_nCurSentence),
                                    "<span class=\"Speech\">" + HighlightEscaped(m_curItem.strEnglish, nStart, nEnd) +
                                        "</span>");
        }
    }
    return 0;
}

LRESULT CReadMainPage::OnPlayerPosition(WPARAM wParam, LPARAM)
{
    // wParam is the player's position in whole seconds; when a duration is needed, the page is
    // asked for it, and -1 is used when it cannot answer.
    const int nFound = FindSentenceAtPosition(m_sentences, static_cast<unsigned>(wParam), [this] {
        Variant result;
        if (!m_pHtml->ExecFuncNoArgs("GetDuration", &result))
            return -1.0;
        return result.ToDouble(-1.0);
    });
    // -1 means the lesson is untimed, and its highlight is left alone.
    if (nFound < 0)
        return -1;
    // The highlight moves only when the sentence changes; a result of 0 clears it and leaves no
    // sentence current.
    if (nFound != m_nCurSentence) {
        SetSentenceHighlight(false);
        m_nCurSentence = nFound;
        const auto it = m_sentences.find(nFound);
        m_curItem = it == m_sentences.end() ? ReadLessonItem() : it->second;
        SetSentenceHighlight(true);
    }
    return 0;
}

LRESULT CReadMainPage::OnPlayerStopped(WPARAM, LPARAM)
{
    // Clearing the state here lets the next SpeechEnglish start with no sentence current.
    SetSentenceHighlight(false);
    m_nCurSentence = 0;
    m_curItem = {};
    m_bSpeaking = false;
    return 0;
}

void CReadMainPage::SelectVoice(int nVoice)
{
    if (CVoxtrelCtrl* pSpeech = m_context.pSpeech) {
        pSpeech->Stop();
        if (nVoice == 0)
            pSpeech->SetEnglishMaleVoice();
        else
            pSpeech->SetEnglishFemaleVoice();
    }
    // The choice is saved as 0 or 1 even without a speech control, and OnActivatePage applies it.
    WritePrivateProfileString(kSection, "VoiceType", nVoice == 0 ? "0" : "1", m_context.strIniPath);
}

LRESULT CReadMainPage::OnActivatePage(WPARAM, LPARAM)
{
    // Each activation applies the saved voice again and points speech notifications at this page.
    const int nVoice = GetPrivateProfileInt(kSection, "VoiceType", 0, m_context.strIniPath);
    if (CVoxtrelCtrl* pSpeech = m_context.pSpeech) {
        if (nVoice == 0)
            pSpeech->SetEnglishMaleVoice();
        else
            pSpeech->SetEnglishFemaleVoice();
        pSpeech->SetNotifyWindowMessage(static_cast<DWORD>(GetSafeHwnd()));
    }
    CheckRadioButton(IDC_READ_MALE, IDC_READ_FEMALE, nVoice == 0 ? IDC_READ_MALE : IDC_READ_FEMALE);
    return 0;
}

LRESULT CReadMainPage::OnDeactivatePage(WPARAM, LPARAM)
{
    // Leaving the page ends the current sentence; the player is stopped and the video emptied only
    // when a page is loaded.
    KillTimer(kSpeakingTimer);
    m_bSpeaking = false;
    m_nCurSentence = 0;
    m_curItem = {};
    if (m_pHtml && m_bPageReady) {
        if (!m_media.strAudioPath.empty())
            m_pHtml->ExecFuncNoArgs("Stop", nullptr);
        if (!m_media.strVideo.empty())
            m_pHtml->SetElementHtml("Video", "");
    }
    return 0;
}

LRESULT CReadMainPage::OnSkinChanged(WPARAM, LPARAM)
{
    SetButtonColours();
    for (auto& pButton : m_buttons)
        if (pButton->Button())
            pButton->Button()->update();
    return 0;
}

BOOL CReadMainPage::PreTranslateMessage(MSG* pMsg)
{
    // Enter pauses the recording when there is one, and is consumed either way.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        if (!m_media.strAudioPath.empty() && m_pHtml && m_bPageReady)
            m_pHtml->ExecFuncNoArgs("Pause", nullptr);
        return TRUE;
    }
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F1) {
        // F1 sends the parent the same skin-button message as the help answer in OnCreateLesson.
        if (Window* pParent = GetParent())
            pParent->SendMessage(WM_SKIN_BUTTON, 7, 0);
        return TRUE;
    }
    // A right click inside the view opens the font menu instead of the view's own menu.
    if (pMsg->message == WM_RBUTTONDOWN && m_pHtml) {
        const QPoint ptGlobal = QCursor::pos();
        if (m_pHtml->rect().contains(m_pHtml->mapFromGlobal(ptGlobal))) {
            ShowViewMenu(ptGlobal);
            return TRUE;
        }
    }
    return Dialog::PreTranslateMessage(pMsg);
}

// ---- Lesson commands ------------------------------------------------------------------

std::vector<std::string> CReadMainPage::PagevaultArguments(const std::string& strCaption, const std::string& strListId,
                                                           const std::string& strType)
{
    // One argument, as the download program reads its command line whole.
    if (strListId.empty() || strType.empty())
        return {strCaption};
    // The three fields are joined by '|': caption "E", id "12" and type "T" give "E|12|T".
    return {strCaption + "|" + strListId + "|" + strType};
}

bool CReadMainPage::StartProgram(const std::string& strName, const std::vector<std::string>& args)
{
    // Programs are looked up in the application folder only.
    const std::string strPath = m_context.strAppFolder + strName;
    // A missing function object and a failed start both report that the program could not be
    // started.
    if (m_startProgram && m_startProgram(strPath, args))
        return true;
    MessageBox(this, ToTraditionalChinese(str::Format("无法启动程序 %s，请检查它是否已经安装在本程序的目录中。",
                                                      strName.c_str())),
               ToTraditionalChinese("提示信息"), MB_OK | MB_ICONEXCLAMATION);
    return false;
}

void CReadMainPage::OnDownloadLessons()
{
    // The download folder is written back before the download program runs, and running copies at
    // the same path are ended first, so the program starts with these arguments.
    WriteDownloadFolder(ReadDownloadFolder(0), 0);
    const std::string strProgram = m_context.strAppFolder + "Pagevault";
    EndProcesses(strProgram, ProcessMatch::FullPath);
    StartProgram("Pagevault", PagevaultArguments(GetEditionCode(), "", ""));
}

void CReadMainPage::OnDownloadList()
{
    WriteDownloadFolder(ReadDownloadFolder(0), 0);
    EndProcesses(m_context.strAppFolder + "Pagevault", ProcessMatch::FullPath);
    // The list download names the selected category's id and type; with the custom type or nothing
    // selected, the id is empty and only the caption is passed.
    StartProgram("Pagevault", PagevaultArguments(GetEditionCode(), m_pTree->GetListId(), m_pTree->GetSelectedTypeName()));
}

void CReadMainPage::OnStartImporter()
{
    StartProgram("Quillmere", {});
}

LRESULT CReadMainPage::OnPagesNotify(WPARAM wParam, LPARAM)
{
    // A nonzero notice reloads the whole tree; zero means one lesson was downloaded, and its type,
    // name and file were left in the download program's ini section.
    if (wParam != 0) {
        m_pTree->LoadList();
        return 0;
    }
    const std::string strType = GetPrivateProfileString("Pagevault", "Type", "", 255, m_context.strIniPath);
    const std::string strName = GetPrivateProfileString("Pagevault", "Name", "", 255, m_context.strIniPath);
    const std::string strFile = GetPrivateProfileString("Pagevault", "File", "", 255, m_context.strIniPath);
    m_pTree->AddDownloadedLesson(strType, strName, strFile);
    return 0;
}

void CReadMainPage::OnCreateLesson()
{
    // Answering yes opens help instead of creating a lesson.
    if (MessageBox(this, ToTraditionalChinese("您是否要先查看帮助，了解如何创建教材？"),
                   ToTraditionalChinese("提示信息"), MB_YESNO | MB_ICONQUESTION) == IDYES) {
        if (Window* pParent = GetParent())
            pParent->SendMessage(WM_SKIN_BUTTON, 7, 0);
        return;
    }
    CCsvTable table;
    if (!table.Import(std::string()))
        return;
    const std::string strName = table.GetFileTitle();
    // The lesson's name is the table file's title; a name that could leave the custom folder is
    // refused without a message.
    if (!IsSafeLessonName(strName))
        return;
    const std::string strFolder = GetReadFolder() + "/" + kCustomLessonType;
    CFolderUtil().CreateFolder(strFolder, FALSE);
    const std::string strPath = strFolder + "/" + strName + ".rls";
    // An existing lesson of that name is never overwritten.
    if (FileExists(strPath)) {
        MessageBox(this,
                   ToTraditionalChinese(str::Format("教材【%s】已经存在，请您选择其它名字，或者先在【自定义教材】中删除!",
                                                    strName.c_str())),
                   ToTraditionalChinese("提示信息"), MB_OK | MB_ICONERROR);
        return;
    }
    ScopedWaitCursor wait;
    CCreateReadLesson lesson;
    lesson.m_strName = strName;
    int nSkipped = 0;
    for (int r = 0; r < table.GetRowCount(); ++r) {
        ReadLessonItem item;
        // Column 0 is English and column 1 is Chinese; both are converted to GBK and trimmed.
        item.strEnglish = Utf16ToGbk(table.GetCell(r, 0));
        item.strChinese = Utf16ToGbk(table.GetCell(r, 1));
        item.Trim();
        // Rows without English are skipped; more than 100 such rows in a row end the table, and
        // any English row resets the count.
        if (item.strEnglish.empty()) {
            if (++nSkipped > 100)
                break;
            continue;
        }
        nSkipped = 0;
        // Items are numbered from 1 in row order.
        lesson.m_mapItems[static_cast<int>(lesson.m_mapItems.size()) + 1] = std::move(item);
    }
    // A table with no English rows saves nothing.
    if (lesson.m_mapItems.empty())
        return;
    if (!lesson.Save(strPath, 0)) {
        MessageBox(this, ToTraditionalChinese("保存失败!"), ToTraditionalChinese("提示信息"), MB_OK | MB_ICONERROR);
        return;
    }
    m_strCurType = kCustomLessonType;
    m_strCurName = strName;
    // Selecting the new item loads it through the selection signal.
    m_pTree->AddCustomLesson(strName);
    m_pTree->SelectLesson(kCustomLessonType, strName);
    MessageBox(this, ToTraditionalChinese("保存成功!"), ToTraditionalChinese("提示信息"), MB_OK | MB_ICONINFORMATION);
}

void CReadMainPage::OnModifyLesson()
{
    const std::optional<std::string> strPath = ReadLessonPath(GetReadFolder(), m_strCurType, m_strCurKey);
    // The editor is a function object, and only a reported change reloads and re-renders the
    // lesson.
    if (!strPath || !m_editLesson || !m_editLesson(*strPath))
        return;
    m_strCurPath = *strPath;
    LoadLessonFile();
    RenderReadLesson();
}

void CReadMainPage::OnExtractWords()
{
    CExtractWordDlg dlg(this);
    dlg.m_nLyric = 0;
    // The words are taken from the current lesson file; the path is empty when no lesson is
    // loaded.
    dlg.m_strSourcePath = m_strCurPath;
    if (m_prepareExtract)
        m_prepareExtract(dlg);
    dlg.DoModal();
}

void CReadMainPage::OnPrint()
{
    if (m_pHtml && m_bPageReady)
        m_pHtml->ExecFuncNoArgs("Print", nullptr);
}

void CReadMainPage::OnSetDownloadFolder()
{
    if (!m_chooseFolder || !m_chooseFolder())
        return;
    // The reading folder comes from the download folder, so the tree is pointed at the new one and
    // reloaded.
    m_pTree->SetFolders(m_context.strAppFolder + "Read/Download.lst", GetReadFolder());
    m_pTree->LoadList();
}

bool CReadMainPage::ConfirmCustomDelete()
{
    // Only custom lessons ask, and they ask twice; downloaded lessons are deleted without asking.
    // The test uses the current type member, not the tree item.
    if (m_strCurType != kCustomLessonType)
        return true;
    return MessageBox(this, ToTraditionalChinese("删除后不可恢复，您确定要删除这个教材吗？"),
                      ToTraditionalChinese("提示信息"), MB_YESNO | MB_ICONQUESTION) == IDYES &&
           MessageBox(this, ToTraditionalChinese("删除后不可恢复，请再次确定是否要删除这个教材？"),
                      ToTraditionalChinese("提示信息"), MB_YESNO | MB_ICONQUESTION) == IDYES;
}

void CReadMainPage::OnDeleteLesson()
{
    if (ConfirmCustomDelete())
        m_pTree->DeleteLesson();
}

void CReadMainPage::OnDeleteAllLessons()
{
    if (ConfirmCustomDelete())
        m_pTree->DeleteAllLessons();
}

void CReadMainPage::OnSortOrder()
{
    const bool bNewest = GetCheckedRadioButton(IDC_READ_NEWEST, IDC_READ_BY_NAME) == IDC_READ_NEWEST;
    WritePrivateProfileString(kSection, "ListSortType", bNewest ? "0" : "1", m_context.strIniPath);
    m_pTree->SetSortOrder(bNewest ? 0 : 1);
    m_pTree->LoadList();
    // LoadList clears the tree, so the current lesson is selected again.
    m_pTree->SelectLesson(m_strCurType, m_strCurName);
}

void CReadMainPage::ShowTreeMenu(const QPoint& ptGlobal)
{
    QMenu menu(this);
    menu.addAction(GbkToQString("下载教材(&D)"), this, [this] { OnDownloadList(); });
    menu.addAction(GbkToQString("设置下载目录(&S)"), this, [this] { OnSetDownloadFolder(); });
    menu.addSeparator();
    menu.addAction(GbkToQString("导入阅读教材(&I)"), this, [this] { OnStartImporter(); });
    menu.addSeparator();
    menu.addAction(GbkToQString("删除阅读教材(&R)"), this, [this] { OnDeleteLesson(); });
    menu.addAction(GbkToQString("删除所有阅读教材(&C)"), this, [this] { OnDeleteAllLessons(); });
    // Menu texts are GBK and are converted to the interface's script before the menu shows.
    ConvertMenuText(&menu);
    menu.exec(ptGlobal);
}

void CReadMainPage::ShowViewMenu(const QPoint& ptGlobal)
{
    QMenu menu(this);
    menu.addAction(GbkToQString("设置英文字体(&E)"), this, [this] { ChooseReadFont(false); });
    menu.addAction(GbkToQString("设置中文字体(&C)"), this, [this] { ChooseReadFont(true); });
    ConvertMenuText(&menu);
    menu.exec(ptGlobal);
}

void CReadMainPage::ChooseReadFont(bool bChinese)
{
    // These are the same defaults as in ReadReadFont.
    FontRecordDefaults defaults;
    defaults.strFaceName = bChinese ? "宋体" : "Arial";
    defaults.nHeight = 16;
    defaults.color = bChinese ? RGB(0, 0, 255) : 0;
    LogFont lf;
    COLORREF color = 0;
    if (!ChooseFontRecord(this, m_context.strAppFolder + "Font.ini",
                          bChinese ? kChineseReadSection : kEnglishReadSection, defaults, lf, color))
        return;
    // Both styles are rebuilt from the file and the lesson is re-rendered, which stops any reading
    // under way.
    m_styles = BuildReadStyles(m_context.strAppFolder + "Font.ini");
    RenderReadLesson();
}
