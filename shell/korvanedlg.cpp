/*
 * Main window of the program: it hands the application object's paths, stores, dictionary and
 * speech control to six pages built in CreatePages, shows one page at a time, and routes skin
 * buttons, menus and keys to dialogs. OnInitDialog loads dictionaries, shows the splash, binds
 * speech, connects the vocabulary services, builds the pages and applies the saved speech rate,
 * then sends WM_AFTER_INIT to size and place the window. The first background paint shows the
 * status controls and queues the hidden dictionary window, word pop-up and web engine warm-up. A
 * skin change rebuilds controls, places the current page again without activating it, minimizes
 * the window and restores it on a 200 ms timer. The shown page index is kept both here and in the
 * application object.
 */
#include "shell/korvanedlg.h"

#include "common/system/filehelpers.h"
#include "common/text/traditional.h"
#include "modules/audiomainpage.h"
#include "modules/film/dictation/mediaexaminedlg.h"
#include "modules/film/edit/filmlyricedit.h"
#include "modules/film/words/filmwordlesson.h"
#include "modules/film/words/mediawordctrl.h"
#include "modules/mediamainpage.h"
#include "modules/read/editor/modifyreadlessondlg.h"
#include "modules/read/mainpage/readmainpage.h"
#include "modules/read/readaloud/readenglishdlg.h"
#include "modules/read/record/readrecorddlg.h"
#include "words/extract/extractworddlg.h"
#include "modules/spoken/mainpage/spokenmainpage.h"
#include "platform/dispatch.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/korvane/korvanedialogs.h"
#include "shell/korvaneapp.h"
#include "shell/mainlayout.h"
#include "shell/aboutdlg.h"
#include "shell/homepage.h"
#include "uikit/pages/pagemessages.h"
#include "shell/recordsharedlg.h"
#include "shell/skinchooser.h"
#include "shell/splashwnd.h"
#include "shell/startupprobe.h"
#include "shell/upgradeprompt.h"
#include "shell/volumecontrol.h"
#include "shell/volumemixer.h"
#include "uikit/help/webaddress.h"
#include "uikit/controls/flatedit.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/html/htmlschemes.h"
#include "uikit/navigation/propertypageex2.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/controls/imageslider.h"
#include "uikit/skin/skinsettings.h"
#include "uikit/skin/toolbarbutton.h"
#include "vocabulary/dictionary/dictionarydlg.h"
#include "vocabulary/popup/huacidlg.h"
#include "vocabulary/newwordbook/newworddlg.h"
#include "vocabulary/services/vocabularyservices.h"
#include "words/export/wordexportmp3dlg.h"
#include "words/mainpage/wordmainpage.h"
#include "words/pictureset/glyphorasetdlg.h"

#include <QCursor>
#include <QWindowStateChangeEvent>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>
#include <QTimer>

#include <cstdlib>

namespace {

// The film page's volume slider on the system's mixer.
class CFilmSystemVolume : public IFilmVolume {
public:
    // Success means the mixer handle was actually opened; a false result tells the film page that
    // no system volume is available.
    bool Open(Window* pOwner) override
    {
        m_volume.Open(pOwner);
        return m_volume.m_hMixer != nullptr;
    }
    // The mixer wrapper reports success as 1; any other value makes this return false.
    bool GetVolume(int& nLeft, int& nRight) override { return m_volume.GetVolume(nLeft, nRight) == 1; }
    void SetVolume(int nLeft, int nRight) override { m_volume.SetVolume(nLeft, nRight); }
    int GetMin() const override { return m_volume.m_nMin; }
    int GetMax() const override { return m_volume.m_nMax; }
    DWORD GetControlID() const override { return m_volume.m_dwControlID; }

private:
    // Filled by Open; GetMin, GetMax and GetControlID read its fields, so they only hold real
    // values after a successful Open.
    CVolumeControl m_volume;
};

// Menu command ids: ShowMenuAt sends the chosen one back as WM_COMMAND with BN_CLICKED, where the
// handlers registered in the constructor pick it up.
constexpr UINT ID_CMD_HELP = 32845;
constexpr UINT ID_CMD_SPEECH_SETTINGS = 32844;
constexpr UINT ID_CMD_WORD_PICTURES = 32882;
constexpr UINT ID_CMD_CHECK_UPGRADE = 32878;
constexpr UINT ID_CMD_WEB_SITE = 32855;
constexpr UINT ID_CMD_ABOUT = 32781;
constexpr UINT ID_CMD_RECORD_SHARE = 32883;

// Timer that restores the window after a skin change; OnTimer passes every other id on to the base
// class.
constexpr UINT kSkinRestoreTimer = 1;
// Child id of the slider that m_volumeSlider.Create makes; StatusControl and UpdateStatusControls
// find the slider by this id.
constexpr int IDC_VOLUME_SLIDER = 1005;

// Help topic and status band mode of one page, indexed by the page number that the order of
// CreatePages gives.
struct PageInfo {
    const char* pHelpTopic;
    int nStatusMode;
};
// Index 4 (audio) drops the rate controls and index 5 (film) the whole band; indexes 0 to 3 show
// everything.
constexpr PageInfo kPages[kPageCount] = {
    {"Html/index.html", 0},       {"Html/word/index.html", 0},  {"Html/spoken/index.html", 0},
    {"Html/read/index.html", 0},  {"Html/audio/index.html", 1}, {"Html/media/index.html", 2},
};

// The status band's controls for a page: 0 all, 1 without the rate, 2 none.
int StatusModeOf(int nPage)
{
    // An index outside the table gives mode 0, so for example -1 or 9 shows all controls.
    return nPage >= 0 && nPage < kPageCount ? kPages[nPage].nStatusMode : 0;
}

// Methods of the text-to-speech control by dispatch id. Without a control they do
// nothing and speaking stays silent.
void SpeechInit(CVoxtrelCtrl& speech)
{
    // Dispatch id 1, no arguments and no result; OnInitDialog calls it once, right after binding
    // the control.
    speech.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, {});
}

void SpeechSetRate(CVoxtrelCtrl& speech, int nRate)
{
    BOOL bResult = FALSE;
    // The rate goes over as a single 32-bit integer argument.
    speech.InvokeHelper(6, DISPATCH_METHOD, VT_BOOL, &bResult, {VT_I4}, nRate);
}

void SpeechClearSpokenInfo(CVoxtrelCtrl& speech)
{
    // Two empty strings and -1; SwitchPage calls this when moving to any page other than 0 and 2.
    speech.InvokeHelper(29, DISPATCH_METHOD, VT_EMPTY, nullptr, {VT_BSTR, VT_BSTR, VT_I4}, "", "", -1);
}

void SpeechShowSettings(CVoxtrelCtrl& speech)
{
    // Reached from the main menu's speech settings entry.
    speech.InvokeHelper(32, DISPATCH_METHOD, VT_EMPTY, nullptr, {});
}

// What the word module takes from the application object.
WordModuleContext MakeWordModuleContext(CVoxtrelCtrl* pSpeech)
{
    // Paths and the Traditional flag are copied when the page is made, so later changes in the
    // application object are not seen; the stores and dictionary go by pointer and stay shared.
    CKorvaneApp& app = theApp();
    WordModuleContext context;
    context.strAppFolder = app.m_strAppFolder;
    context.strIniPath = app.m_strIniPath;
    context.bTraditional = app.m_bTraditional;
    context.pKnewWordStore = &app.m_knewWordStore;
    context.pWordErrorStore = &app.m_wordErrorStore;
    context.pWordRecordStore = &app.m_wordRecordStore;
    context.pMainDict = &app.m_dictMain;
    context.pSpeech = pSpeech;
    // The lambdas reach the application through theApp() at call time rather than holding a
    // reference.
    context.loadCurLearnWords = [](WordInfoMap& words) { return theApp().LoadCurLearnWords(words); };
    context.saveCurLearnWords = [](const WordInfoMap& words) { theApp().SaveCurLearnWords(words); };
    return context;
}

// What the dialogue, reading, audio and film pages take from the application object.
ModulePageContext MakeModulePageContext(CVoxtrelCtrl* pSpeech)
{
    // These pages get the new-word store only, not the dictionary or the known-word and record
    // stores.
    CKorvaneApp& app = theApp();
    ModulePageContext context;
    context.strAppFolder = app.m_strAppFolder;
    context.strIniPath = app.m_strIniPath;
    context.bTraditional = app.m_bTraditional;
    context.pSpeech = pSpeech;
    context.pNewWordStore = &app.m_newWordStore;
    return context;
}

// The word extraction dialogs of the module pages look up and mark words in the
// application's dictionary and word lists.
void PrepareWordExtraction(CExtractWordDlg& dlg)
{
    // Set on the reading and listening pages through SetExtractPreparer, so their extraction
    // dialogs use the same dictionary and both word stores.
    CKorvaneApp& app = theApp();
    dlg.SetStores(&app.m_dictMain, &app.m_newWordStore, &app.m_knewWordStore);
}

// The first sub-page of the word page, unless the learner has it open already.
void LoadLikelyPageWhileHidden(Window* pPage)
{
    // Only the word page has sub-pages; any other page, or a null page, leaves nothing to do.
    auto* pWordPage = dynamic_cast<CWordMainPage*>(pPage);
    CPropertyPageEx2* pSubPage = pWordPage ? pWordPage->GetSubPage(0) : nullptr;
    // An already visible sub-page loads in the usual way, so the hidden preload is skipped.
    if (!pSubPage || pSubPage->isVisible())
        return;
    // findChildren searches recursively by default, so nested HTML controls of the sub-page are
    // included.
    for (CHtmlCtrl* pHtml : pSubPage->findChildren<CHtmlCtrl*>())
        pHtml->LoadWhileHidden();
}

// Menus convert their texts for Traditional Chinese users as a whole (ConvertMenuText).
QString MenuText(const char* pText)
{
    // Only the GBK conversion happens here; the Traditional conversion is done on the finished
    // menu in ShowMenuAt.
    return GbkToQString(pText);
}

}  // namespace

// The constructor only registers handlers; the windows and pages themselves are made in
// OnInitDialog.
CKorvaneDlg::CKorvaneDlg() : CKorvDialog(IDD_KORVANE_DIALOG)
{
    // Read once here and used again by OnFirstPaint after the first background paint.
    m_probeMode = StartupProbe::ModeFromEnvironment();
    // Nothing lies under the main window for its modality to shut out: it paints
    // before its pages start the web engine.
    CHtmlCtrl::MakeViewsWhenShown(this);
    OnMessage(WM_AFTER_INIT, &CKorvaneDlg::OnAfterInit);
    OnMessage(WM_SHOW_WORD_POPUP, &CKorvaneDlg::OnShowWordPopup);
    OnMessage(WM_HIDE_WORD_POPUP, &CKorvaneDlg::OnHideWordPopup);
    OnMessage(WM_SKIN_CHANGED, &CKorvaneDlg::OnSkinChanged);
    OnMessage(WM_WORD_BADGE, &CKorvaneDlg::OnWordBadge);
    OnMessage(WM_PAGES_NOTIFY, &CKorvaneDlg::OnPagesNotify);
    OnMessage(WM_COMPACT_MODE, &CKorvaneDlg::OnCompactMode);
    OnMessage(WM_SKIN_BUTTON, &CKorvaneDlg::OnSkinButton);
    OnMessage(WM_HELP, &CKorvaneDlg::OnHelp);
    // Both WM_MOVE and WM_MOVING end in OnMainWindowMove, which passes WM_MOVING to every page.
    OnMessage(WM_SIZE, &CKorvaneDlg::OnMainWindowSize);
    OnMessage(WM_MOVE, &CKorvaneDlg::OnMainWindowMove);
    OnMessage(WM_MOVING, &CKorvaneDlg::OnMainWindowMove);

    // These command handlers are reached from the main menu through ShowMenuAt, and help also
    // through the skin help button and F1.
    OnCommand(ID_CMD_HELP, BN_CLICKED, [] { theApp().ShowHelpTopic(); });
    OnCommand(ID_CMD_SPEECH_SETTINGS, BN_CLICKED, [this] { SpeechShowSettings(m_speech); });
    OnCommand(ID_CMD_WORD_PICTURES, BN_CLICKED, [this] {
        CGlyphoraSetDlg dlg(theApp().m_strAppFolder, theApp().m_strIniPath, this);
        dlg.DoModal();
    });
    OnCommand(ID_CMD_WEB_SITE, BN_CLICKED, [this] { OnOpenWebSite(); });
    OnCommand(ID_CMD_CHECK_UPGRADE, BN_CLICKED, [this] { CheckUpgrade(); });
    OnCommand(ID_CMD_ABOUT, BN_CLICKED, [this] { OpenAbout(); });
    OnCommand(ID_CMD_RECORD_SHARE, BN_CLICKED, [this] { OpenRecordSharing(); });
    // Both volume notifications go to m_volumeSlider: slider moves with their wParam, mixer
    // changes with their lParam.
    OnMessage(WM_SLIDER_CHANGED, [this](WPARAM wParam, LPARAM) -> LRESULT {
        m_volumeSlider.OnSliderChanged(wParam);
        return 0;
    });
    OnMessage(MM_MIXM_CONTROL_CHANGE, [this](WPARAM, LPARAM lParam) -> LRESULT {
        m_volumeSlider.OnMixerChange(lParam);
        return 0;
    });
    // One command per entry of the rate menu, from kFirstRateCommand upward; i is captured by
    // value so each handler keeps its own index 0 to 6.
    for (int i = 0; i < 7; ++i)
        OnCommand(kFirstRateCommand + i, BN_CLICKED, [this, i] { OnRateCommand(i); });
}

CKorvaneDlg::~CKorvaneDlg()
{
    // The caption listener stops before anything else is torn down, so no message from another
    // copy is forwarded into a closing window.
    m_captionListener.Stop();
    // The shared handle and speech pointer are cleared only while they still refer to this window,
    // leaving them alone if something else has taken them over.
    if (GetSkinSettings().hMainWnd == GetSafeHwnd())
        GetSkinSettings().hMainWnd = 0;
    if (theApp().m_pSpeech == &m_speech)
        theApp().m_pSpeech = nullptr;
    // The speaker set in ConnectVocabulary wraps m_speech, so it is dropped together with this
    // window.
    Vocabulary().pSpeaker.reset();
}

BOOL CKorvaneDlg::OnInitDialog()
{
    CKorvaneApp& app = theApp();
    // What the window's creation does: stores, dictionaries, and the splash over
    // the still hidden window.
    app.LoadDictionaries();
    CSplashWnd::ShowSplash(this, app.m_strCommonFolder);

    // The base initialisation runs after the dictionaries and splash are in place.
    CKorvDialog::OnInitDialog();
    // Skinned dialogs open the help through the main window.
    GetSkinSettings().hMainWnd = GetSafeHwnd();
    if (auto* pEdit = FindChildControl<QLineEdit>(IDC_SEARCH_EDIT))
        CFlatEdit::Subclass(pEdit);
    // Bound, initialised and only then published through app.m_pSpeech for other windows; the
    // destructor undoes the publishing.
    m_speech.BindDlgItem(IDC_SPEECH, this);
    SpeechInit(m_speech);
    app.m_pSpeech = &m_speech;
    // The callback repaints the mute button with the image path the slider hands it.
    m_volumeSlider.Create(this, app.m_strCommonFolder, IDC_VOLUME_PLACE, IDC_VOLUME_SLIDER,
                          [this](const std::string& strImage) {
                              if (auto* pMute = dynamic_cast<CImageButton*>(FindControl(ID_MUTE))) {
                                  pMute->SetImage(strImage, 2);
                                  pMute->Redraw();
                              }
                          });

    // The flag keeps the services wired only once and also gates EnsureVocabularyWindows, which
    // makes no windows before it is set.
    if (!m_bVocabularyConnected) {
        ConnectVocabulary();
        m_bVocabularyConnected = true;
    }
    // Sets Reapex to 1 in the Korvane section of the ini file on every start.
    WritePrivateProfileString("Korvane", "Reapex", "1", app.m_strIniPath);
    CreatePages();
    // -2 is the rate when none was saved; ApplySpeechRate then sends it to the control and writes
    // it back, so the key exists after the first start.
    m_nSpeechRate = GetPrivateProfileInt("Speech", "Rate", -2, app.m_strIniPath);
    ApplySpeechRate();
    // Destroyed, not hidden: hiding would send the end-of-start-up message a second time.
    if (CSplashWnd::s_pSplash)
        CSplashWnd::s_pSplash->DestroyWindow();

    // The caption is the program's edition text: the pages give it to the lesson
    // download programs, which find the main window by exactly this caption. A
    // program under a name of no edition keeps the template's caption.
    if (const std::string strEdition = GetEditionCode(); !strEdition.empty())
        SetWindowText(strEdition);
    // A second copy of the program leaves the caption to the first one.
    [[maybe_unused]] const bool bListening = m_captionListener.Start(GetWindowText(), [this](UINT msg, WPARAM, LPARAM) -> LRESULT {
        // Only the notice is taken from outside: other messages carry pointers that
        // mean nothing in this process.
        if (msg != WM_PAGES_NOTIFY)
            return 0;
        return SendMessage(WM_PAGES_NOTIFY, 0, 0);
    });
    // SendMessage runs OnAfterInit at once, so the window is sized before OnInitDialog returns.
    SendMessage(WM_AFTER_INIT, 0, 0);
    return TRUE;
}

LRESULT CKorvaneDlg::OnAfterInit(WPARAM, LPARAM)
{
    // A nonzero ShowMax in the ini starts maximized; otherwise the window opens at normal size,
    // centred.
    if (GetPrivateProfileInt("Korvane", "ShowMax", 0, theApp().m_strIniPath) != 0) {
        MaximizeWindow();
    } else {
        showNormal();
        CenterWindow();
    }
    return 0;
}

void CKorvaneDlg::CreatePages()
{
    // Clearing first means a second call destroys the old pages before making new ones.
    m_pages.clear();
    m_pages.push_back(std::make_unique<CMainPage>(
        this,
        [](const std::string& strTopic) {
            theApp().m_strHelpTopic = strTopic;
            theApp().ShowHelpTopic();
        },
        GetExeTitle()));
    // The order of these push_back calls fixes the page indexes that kPages, kWordPage, kFilmPage
    // and ID_PAGE_FIRST + index rely on.
    m_pages.push_back(std::make_unique<CWordMainPage>(this, MakeWordModuleContext(&m_speech)));
    m_pages.push_back(std::make_unique<CSpokenMainPage>(this, MakeModulePageContext(&m_speech)));
    auto pReadPage = std::make_unique<CReadMainPage>(this, MakeModulePageContext(&m_speech));
    pReadPage->SetExtractPreparer(PrepareWordExtraction);
    // The editor returns true only when the dialog closes with OK.
    pReadPage->SetLessonEditor([this](const std::string& strPath) {
        CModifyReadLessonDlg dlg(strPath, this);
        return dlg.DoModal() == IDOK;
    });
    // bExport opens the read-aloud dialog on the sentence; otherwise the recording dialog opens
    // with the text set after construction.
    pReadPage->SetSentenceDialogOpener([this](bool bExport, const std::string& strEnglish) {
        if (bExport) {
            CReadEnglishDlg dlg(strEnglish, &m_speech, this);
            dlg.DoModal();
            return;
        }
        CReadRecordDlg dlg(&m_speech, this);
        dlg.SetText(strEnglish);
        dlg.DoModal();
    });
    pReadPage->SetFolderChooser([this] {
        CReadDownloadFolderSetDlg dlg(this);
        return dlg.DoModal() == IDOK;
    });
    m_pages.push_back(std::move(pReadPage));
    // The listening page runs its own editor, folder and follow-reading dialogs.
    auto pAudioPage = std::make_unique<CAudioMainPage>(this);
    pAudioPage->SetExtractPreparer(PrepareWordExtraction);
    m_pages.push_back(std::move(pAudioPage));
    auto pFilmPage = std::make_unique<CMediaMainPage>(this);
    // The film page takes ownership of the mixer-backed volume object.
    pFilmPage->SetVolume(std::make_unique<CFilmSystemVolume>());
    {
        CKorvaneApp& app = theApp();
        pFilmPage->SetWordStores(&app.m_dictMain, &app.m_newWordStore, &app.m_knewWordStore, &m_speech);
    }
    // Subtitle words are extracted against the application's main dictionary and both word stores.
    pFilmPage->m_makeWordLesson = [this](const std::string& strSubtitle) {
        CKorvaneApp& app = theApp();
        ExtractFilmSubtitleWords(this, strSubtitle, &app.m_dictMain, &app.m_newWordStore, &app.m_knewWordStore);
    };
    // After an edit or a time shift the all-subtitles pane shows the saved lines.
    pFilmPage->m_modifyLyric = [this](CMediaMainPage& page) {
        // The all-subtitles pane is refreshed only when the edit reports a change; the time shift
        // below works the same way.
        if (EditLyricLines(*page.GetLyricPane(), this))
            page.RefreshAllLyric();
    };
    pFilmPage->m_modifyLyricTime = [this](CMediaMainPage& page) {
        if (ShiftLyricTimes(*page.GetLyricPane(), this))
            page.RefreshAllLyric();
    };
    // The examination dialog gets the page, the lines and the stores before it runs modally.
    pFilmPage->m_examine = [this](CMediaMainPage& page, const LyricLineMap& lines) {
        CKorvaneApp& app = theApp();
        CMediaExamineDlg dlg(this);
        dlg.SetFilmPage(&page);
        dlg.SetLines(lines);
        dlg.SetStores(&app.m_dictMain, &app.m_newWordStore, &app.m_knewWordStore);
        dlg.DoModal();
    };
    m_pages.push_back(std::move(pFilmPage));
    // Pages that are dialogs are created as children here; every page starts hidden, then
    // SwitchPage(0) shows the first one.
    for (auto& pPage : m_pages) {
        if (auto* pDialog = dynamic_cast<Dialog*>(pPage.get()))
            pDialog->Create(this);
        pPage->hide();
    }
    SwitchPage(0);
}

Window* CKorvaneDlg::GetPage(int nIndex) const
{
    // Null for an index outside the list, for example GetPage(6) with the six pages made in
    // CreatePages.
    if (nIndex < 0 || nIndex >= static_cast<int>(m_pages.size()))
        return nullptr;
    return m_pages[static_cast<std::size_t>(nIndex)].get();
}

QRect CKorvaneDlg::GetPageRect()
{
    // Besides the rectangle, this caches the status band height in m_nStatusHeight; SwitchPage
    // calls it early for that side effect.
    const PageArea area = ComputePageArea(rect(), m_bCompact != FALSE, m_nCurPage, isMaximized());
    m_nStatusHeight = area.nStatusHeight;
    return area.rect;
}

void CKorvaneDlg::SwitchPage(int nIndex)
{
    CKorvaneApp& app = theApp();
    // Both copies of the index are set before anything else; m_pCurPage stays null until the
    // chosen page has been shown.
    app.m_nCurPage = nIndex;
    m_nCurPage = nIndex;
    m_pCurPage = nullptr;
    GetPageRect();

    // All page buttons are unchecked first, so an index outside the table leaves none checked.
    for (int id = ID_PAGE_FIRST; id <= ID_PAGE_LAST; ++id)
        SetToolbarChecked(id, FALSE);
    if (nIndex >= 0 && nIndex < kPageCount)
        SetToolbarChecked(ID_PAGE_FIRST + nIndex, TRUE);

    // Pages 0 and 2 keep the speech control's spoken information; switching to any other page
    // clears it.
    if (nIndex != 0 && nIndex != 2)
        SpeechClearSpokenInfo(m_speech);
    UpdateStatusControls(StatusModeOf(nIndex));

    for (int i = 0; i < static_cast<int>(m_pages.size()); ++i) {
        // The QPointer notices if the page is deleted while its activation message is handled;
        // m_pCurPage is set only if it survived.
        QPointer<Window> pPage = m_pages[static_cast<std::size_t>(i)].get();
        if (i == nIndex) {
            pPage->setGeometry(GetPageRect());
            pPage->raise();
            pPage->show();
            // The chosen page hears WM_PAGE_ACTIVATE after it is shown; every other page hears
            // WM_PAGE_DEACTIVATE on each switch, even if it was already hidden.
            pPage->SendMessage(WM_PAGE_ACTIVATE, 0, 0);
            if (pPage)
                m_pCurPage = pPage;
        } else {
            pPage->hide();
            pPage->SendMessage(WM_PAGE_DEACTIVATE, 0, 0);
        }
    }
    const bool bKnown = nIndex >= 0 && nIndex < kPageCount;
    // An unknown index falls back to the first page's help topic.
    app.m_strHelpTopic = kPages[bKnown ? nIndex : 0].pHelpTopic;
    update();
}

QWidget* CKorvaneDlg::StatusControl(int nID) const
{
    return FindDlgItem(this, nID);
}

void CKorvaneDlg::UpdateStatusControls(int nMode)
{
    QWidget* pVolumeLabel = StatusControl(IDC_VOLUME_LABEL);
    QWidget* pRateLabel = StatusControl(IDC_RATE_LABEL);
    CControlBase* pMute = FindControl(ID_MUTE);
    CControlBase* pRate = FindControl(ID_RATE);
    QWidget* pSlider = StatusControl(IDC_VOLUME_SLIDER);
    // If any of the five controls is missing, nothing changes.
    if (!pVolumeLabel || !pRateLabel || !pMute || !pRate || !pSlider)
        return;
    const QRect rcClient = rect();
    // Mode 2 always hides the volume part; the rate controls are touched only once they have been
    // shown.
    if (nMode == 2) {
        pVolumeLabel->hide();
        pMute->SetVisible(FALSE);
        m_volumeSlider.ShowSlider(FALSE);
        if (m_bControlsShown) {
            pRateLabel->setGeometry(0, 0, 0, 0);
            pRate->SetVisible(FALSE);
        }
        return;
    }
    // Before the first background paint, modes 0 and 1 change nothing; OnBackgroundPainted shows
    // the labels then.
    if (!m_bControlsShown)
        return;
    pVolumeLabel->show();
    pMute->SetVisible(TRUE);
    m_volumeSlider.ShowSlider(TRUE);
    if (nMode == 0) {
        // The rate label sits 124 px from the left and 22 px above the bottom; with a 600 px high
        // client area it lands at y 578.
        pRateLabel->setGeometry(rcClient.left() + 124, rcClient.height() - 22, 56, 16);
        pRate->SetVisible(TRUE);
    } else {
        pRateLabel->setGeometry(0, 0, 0, 0);
        pRate->SetVisible(FALSE);
    }
}

void CKorvaneDlg::OnBackgroundPainted()
{
    // bFirst is true only on the first call, so the deferred start-up work below is queued once.
    const bool bFirst = !m_bControlsShown;
    m_bControlsShown = TRUE;
    // The search box and the status labels appear once the skin is under them.
    if (QWidget* pEdit = StatusControl(IDC_SEARCH_EDIT))
        pEdit->show();
    // The film page has no status band (mode 2), so its labels stay hidden.
    if (m_nCurPage != kFilmPage) {
        if (QWidget* p = StatusControl(IDC_VOLUME_LABEL))
            p->show();
        if (QWidget* p = StatusControl(IDC_RATE_LABEL))
            p->show();
    }
    if (!bFirst)
        return;
    // Pages are made when first opened. Once the window is on the screen come the
    // hidden dictionary window and word pop-up, then the web engine the pages share,
    // so that the first page opens without waiting for it.
    // Then the word page's first sub-page, the one most opened, loads in the
    // background; it hears its load command when it is shown, as before.
    QTimer::singleShot(0, this, [pThis = QPointer<CKorvaneDlg>(this)] {
        if (pThis)
            pThis->EnsureVocabularyWindows();
        // The word page preload waits for the warm-up's completion callback.
        WarmUpHtmlEngine([pThis] {
            if (pThis)
                LoadLikelyPageWhileHidden(pThis->GetPage(kWordPage));
        });
    });
    // Reached only on the first paint, after the deferred work has been queued.
    StartupProbe::OnFirstPaint(*this, m_probeMode);
}

void CKorvaneDlg::OnMainWindowSize(WPARAM wParam, LPARAM lParam)
{
    // The base sizing runs first; a minimized window skips the layout below.
    OnSize(wParam, lParam);
    if (wParam == SIZE_MINIMIZED)
        return;
    const int cy = height();
    const int cx = width();
    QWidget* pVolumeLabel = StatusControl(IDC_VOLUME_LABEL);
    QWidget* pPlace = StatusControl(IDC_VOLUME_PLACE);
    if (pVolumeLabel && pPlace) {
        // Volume controls are pinned to the bottom left: with a height of 600, the label lands at
        // y 579 and the slider's place at y 574.
        pVolumeLabel->setGeometry(9, cy - 21, 27, 16);
        pPlace->setGeometry(60, cy - 26, 60, 24);
        if (QWidget* pSlider = StatusControl(IDC_VOLUME_SLIDER)) {
            // The slider takes its placeholder's geometry and is redrawn in its parent.
            pSlider->setGeometry(pPlace->geometry());
            m_volumeSlider.Slider().RedrawInParent();
        }
    }
    if (QWidget* pRateLabel = StatusControl(IDC_RATE_LABEL))
        pRateLabel->setGeometry(124, cy - 22, 56, 16);
    // Outside compact mode the search box sits 361 px from the right edge: with a width of 1000
    // its x is 639.
    if (QWidget* pEdit = StatusControl(IDC_SEARCH_EDIT); pEdit && !m_bCompact)
        pEdit->setGeometry(cx - 361, 54, 240, 24);
    if (m_pages.empty())
        return;
    // Coming back from the task bar only places the page again; every other resize goes through
    // SwitchPage, which activates the current page again.
    if (m_bBackFromMinimized)
        ShowPageAgain();
    else
        SwitchPage(m_nCurPage);
}

void CKorvaneDlg::changeEvent(QEvent* pEvent)
{
    // Coming back from the task bar (as after every skin change) changes nothing a
    // page lays out by: the page is placed again but not activated again, which would
    // start it afresh (the word page would leave its step for its first sub-page).
    m_bBackFromMinimized = pEvent->type() == QEvent::WindowStateChange && !isMinimized() &&
                           (static_cast<QWindowStateChangeEvent*>(pEvent)->oldState() & Qt::WindowMinimized);
    CKorvDialog::changeEvent(pEvent);
    m_bBackFromMinimized = false;
}

// The shown page and its tool-bar button as they were, after the window's look was
// rebuilt or the window came back from the task bar.
void CKorvaneDlg::ShowPageAgain()
{
    // Only the current page's button ends up checked; unlike SwitchPage, no page hears activation
    // or deactivation messages.
    for (int id = ID_PAGE_FIRST; id <= ID_PAGE_LAST; ++id)
        SetToolbarChecked(id, id == ID_PAGE_FIRST + m_nCurPage ? TRUE : FALSE);
    UpdateStatusControls(StatusModeOf(m_nCurPage));
    if (m_pCurPage) {
        m_pCurPage->setGeometry(GetPageRect());
        m_pCurPage->raise();
        m_pCurPage->show();
    }
    update();
}

void CKorvaneDlg::OnMainWindowMove(WPARAM, LPARAM)
{
    // Pages hear WM_MOVING for both moves and moving.
    for (auto& pPage : m_pages)
        pPage->SendMessage(WM_MOVING, 0, 0);
}

LRESULT CKorvaneDlg::OnCompactMode(WPARAM wParam, LPARAM)
{
    // A nonzero wParam turns compact mode on; the search box then collapses to zero size.
    m_bCompact = wParam ? TRUE : FALSE;
    if (QWidget* pEdit = StatusControl(IDC_SEARCH_EDIT)) {
        if (m_bCompact)
            pEdit->setGeometry(0, 0, 0, 0);
        else
            pEdit->setGeometry(width() - 361, 54, 240, 24);
    }
    if (m_pCurPage) {
        // The page area depends on m_bCompact through ComputePageArea, so the current page is laid
        // out again.
        m_pCurPage->setGeometry(GetPageRect());
        m_pCurPage->show();
    }
    return 0;
}

LRESULT CKorvaneDlg::OnSkinChanged(WPARAM, LPARAM)
{
    theApp().LoadSkinSettings();
    CreateSkinControls();
    // The new buttons start from the default layout: place them for this size and
    // bring back the page's checked button and the rate caption. The page itself
    // stays as the user left it.
    OnSize(isMaximized() ? SIZE_MAXIMIZED : SIZE_RESTORED, 0);
    ShowPageAgain();
    ApplySpeechRate();
    // Pages in the shared style sheet take the new colours, shown or not; each page
    // then redoes what it drew in the old colours itself.
    CHtmlCtrl::ApplySkinColorsToAll();
    for (auto& pPage : m_pages)
        pPage->SendMessage(WM_SKIN_CHANGED, 0, 0);
    // The dictionary window is hidden across the change; SearchDictionary shows it again.
    if (m_pDictionaryDlg)
        m_pDictionaryDlg->ShowWindow(SW_HIDE);
    // The user sees the new skin at once and may choose another one.
    showMinimized();
    // 200 ms later OnTimer restores the window and sends ID_SKIN, which opens the skin chooser
    // again.
    SetTimer(kSkinRestoreTimer, 200);
    return 0;
}

void CKorvaneDlg::OnTimer(UINT nIDEvent)
{
    if (nIDEvent != kSkinRestoreTimer) {
        CKorvDialog::OnTimer(nIDEvent);
        return;
    }
    // The timer is one-shot: it is killed on its first tick.
    KillTimer(kSkinRestoreTimer);
    showNormal();
    SendMessage(WM_SKIN_BUTTON, ID_SKIN, 0);
}

LRESULT CKorvaneDlg::OnShowWordPopup(WPARAM wParam, LPARAM lParam)
{
    // The pop-up is made on demand; -1 means the vocabulary services are not connected yet.
    EnsureVocabularyWindows();
    if (!m_pWordPopup)
        return -1;
    // The film's word list looks words up while it runs; the pop-up waits for it.
    if (theApp().m_bPopupBlocked || FilmWordsBusy)
        return -2;
    // wParam points at the sender's string, and the trimmed copy is taken at once; lParam is the
    // sending window.
    const auto* pText = reinterpret_cast<const std::string*>(wParam);
    m_strPopupText = pText ? str::Trimmed(*pText) : std::string();
    // Empty or all-whitespace text hides the pop-up.
    if (m_strPopupText.empty()) {
        m_pWordPopup->ShowWindow(SW_HIDE);
        return 0;
    }
    const QPoint ptCursor = QCursor::pos();
    m_pWordPopup->m_pSender = reinterpret_cast<Window*>(lParam);
    // When ShowWord returns false there is nothing to show, and the pop-up is hidden.
    if (!m_pWordPopup->ShowWord(m_strPopupText)) {
        m_pWordPopup->ShowWindow(SW_HIDE);
    } else {
        // The screen under the cursor is used, else the window's screen, else a fixed 1024 by 768
        // area.
        const QScreen* pScreen = QGuiApplication::screenAt(ptCursor);
        if (!pScreen)
            pScreen = screen();
        const QRect rcArea = pScreen ? pScreen->availableGeometry() : QRect(0, 0, 1024, 768);
        const QPoint pt = PlaceWordPopup(ptCursor, m_pWordPopup->size(), rcArea);
        m_pWordPopup->move(pt);
        m_pWordPopup->ShowWindow(SW_SHOW);
    }
    // Cleared after use, so m_strPopupText holds text only during this call.
    m_strPopupText.clear();
    return 0;
}

LRESULT CKorvaneDlg::OnHideWordPopup(WPARAM, LPARAM)
{
    if (!m_pWordPopup)
        return -1;
    m_pWordPopup->ShowWindow(SW_HIDE);
    return 0;
}

LRESULT CKorvaneDlg::OnWordBadge(WPARAM wParam, LPARAM)
{
    // Only a wParam of exactly 1 shows the badge; any other value clears it.
    SetWordBadge(wParam == 1 ? TRUE : FALSE);
    return 0;
}

LRESULT CKorvaneDlg::OnPagesNotify(WPARAM, LPARAM)
{
    // Every page hears the notice, including notices that other copies of the program send through
    // the caption listener.
    for (std::size_t i = 0; i < m_pages.size(); ++i) {
        if (Window* pPage = m_pages[i].get())
            pPage->SendMessage(WM_PAGES_NOTIFY, 0, 0);
    }
    return 0;
}

LRESULT CKorvaneDlg::OnHelp(WPARAM, LPARAM)
{
    // WM_HELP is swallowed; F1 is handled in PreTranslateMessage.
    return TRUE;
}

LRESULT CKorvaneDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    const int nID = static_cast<int>(wParam);
    // Page buttons map to page indexes by their offset from ID_PAGE_FIRST.
    if (nID >= ID_PAGE_FIRST && nID <= ID_PAGE_LAST) {
        SwitchPage(nID - ID_PAGE_FIRST);
        return 0;
    }
    switch (nID) {
    case ID_MENU: ShowMainMenu(); break;
    case ID_SKIN: OpenSkinChooser(); break;
    case ID_HELP: theApp().ShowHelpTopic(); break;
    case ID_DICTIONARY: SearchDictionary(); break;
    case ID_NEW_WORDS: OpenNewWordBook(); break;
    case ID_MUTE: m_volumeSlider.OnMuteButton(); break;
    case ID_RATE: ShowRateMenu(); break;
    case ID_READ_ALOUD: OpenReadAloud(); break;
    default: break;
    }
    return 0;
}

void CKorvaneDlg::SearchDictionary()
{
    std::string strWord;
    // The search text is taken and the box cleared; without a search box an empty word is
    // searched.
    if (auto* pEdit = FindChildControl<QLineEdit>(IDC_SEARCH_EDIT)) {
        strWord = GetWidgetText(pEdit);
        pEdit->clear();
    }
    EnsureVocabularyWindows();
    if (!m_pDictionaryDlg)
        return;
    m_pDictionaryDlg->SearchWord(strWord);
    m_pDictionaryDlg->ShowWindow(SW_SHOW);
}

CHuaCiDlg* CKorvaneDlg::GetWordPopup()
{
    EnsureVocabularyWindows();
    return m_pWordPopup.get();
}

CDictionaryDlg* CKorvaneDlg::GetDictionaryDlg()
{
    EnsureVocabularyWindows();
    return m_pDictionaryDlg.get();
}

void CKorvaneDlg::EnsureVocabularyWindows()
{
    // Hidden until wanted, they are made after the main window has painted, or earlier
    // when something asks for them first.
    if (m_pDictionaryDlg || !m_bVocabularyConnected)
        return;
    m_pDictionaryDlg = std::make_unique<CDictionaryDlg>(this);
    m_pDictionaryDlg->Create(this);
    m_pDictionaryDlg->ShowWindow(SW_HIDE);
    m_pWordPopup = std::make_unique<CHuaCiDlg>(this);
    m_pWordPopup->Create(this);
    m_pWordPopup->ShowWindow(SW_HIDE);
}

void CKorvaneDlg::ConnectVocabulary()
{
    CKorvaneApp& app = theApp();
    VocabularyServices& services = Vocabulary();
    services.pDict = &app.m_dictMain;
    services.pNewWords = &app.m_newWordStore;
    // The speaker wraps this window's m_speech; the destructor resets it.
    services.pSpeaker = std::make_unique<CVoxtrelSpeaker>(&m_speech);
    services.addKnownWord = [](const std::string& word, const std::string& phonetic, const std::string& explain) {
        // Known words are added with an empty fourth argument; clearReview sets the result to -1
        // with empty texts.
        theApp().m_knewWordStore.AddWord(word, phonetic, explain, std::string());
    };
    services.clearReview = [](const std::string& word) {
        theApp().m_knewWordStore.SetReviewResult(word, -1, std::string(), std::string());
    };
    services.showHelp = [](const std::string& strTopic) {
        theApp().m_strHelpTopic = strTopic;
        theApp().ShowHelpTopic();
    };
    services.openProductWebSite = [](QWidget* pOwner) { OpenWebAddress(pOwner, ProductWebSite()); };
    // The last argument of the export is null.
    services.exportMp3 = [this](const WordInfoMap& words, const std::string& strTitle) {
        RunWordExportMp3Dlg(words, strTitle, &m_speech, &theApp().m_dictMain, nullptr);
    };
}

void CKorvaneDlg::OpenNewWordBook()
{
    CNewWordDlg dlg(this);
    dlg.DoModal();
}

void CKorvaneDlg::OpenReadAloud()
{
    // Any text the learner types or pastes: the dialog starts empty.
    CReadEnglishDlg dlg(std::string(), &m_speech, this);
    dlg.DoModal();
}

void CKorvaneDlg::OpenSkinChooser()
{
    CSelectSkinDlg dlg(this);
    dlg.DoModal();
}

void CKorvaneDlg::OpenRecordSharing()
{
    CKorvaneApp& app = theApp();
    CShareRecordDlg dlg(app.m_newWordStore, app.m_knewWordStore, app.m_strAppFolder, this);
    dlg.DoModal();
}

void CKorvaneDlg::OpenAbout()
{
    CAboutDlg dlg(theApp().m_strAppFolder, this);
    dlg.DoModal();
}

void CKorvaneDlg::CheckUpgrade()
{
    // Only one download runs at a time, so a check while one is busy does nothing.
    if (IsDownloading())
        return;
    const CKorvaneApp& app = theApp();
    m_pUpgradeCheck = std::make_unique<CUpgradeCheck>(app.m_strAppFolder, app.m_strIniPath);
    const std::string strUrl = m_pUpgradeCheck->GetDescriptionUrl();
    // With no description URL or a failed preparation, the check object is dropped, and
    // OnDownloadFinished then ignores the next finished download.
    if (strUrl.empty() || !m_pUpgradeCheck->PrepareDownload()) {
        m_pUpgradeCheck.reset();
        return;
    }
    // The index is taken before AddDownload appends, so it is the new entry's position; m_nIndex
    // then points the queue at it.
    m_nUpgradeItem = static_cast<int>(m_queue.size());
    AddDownload(strUrl, m_pUpgradeCheck->GetDescriptionPath(), FALSE);
    m_nIndex = m_nUpgradeItem;
    StartNextDownload();
}

void CKorvaneDlg::OnDownloadFinished()
{
    if (!m_pUpgradeCheck)
        return;
    const bool bDownloaded = IsItemDownloaded(m_nUpgradeItem);
    // Moved out first, so m_pUpgradeCheck is already null while the result is concluded.
    std::unique_ptr<CUpgradeCheck> pCheck = std::move(m_pUpgradeCheck);
    CUpgradePrompt::Conclude(*pCheck, bDownloaded, this);
}

void CKorvaneDlg::ShowMenuAt(QMenu& menu, QPoint ptScreen)
{
    // The whole menu's texts are converted for Traditional users before it is shown.
    ConvertMenuText(&menu);
    if (QAction* pChosen = menu.exec(ptScreen)) {
        // The action's data is the command id, sent back through the same WM_COMMAND handlers the
        // buttons use; a dismissed menu sends nothing.
        const int nCommand = pChosen->data().toInt();
        SendMessage(WM_COMMAND, MAKEWPARAM(nCommand, BN_CLICKED), 0);
    }
}

void CKorvaneDlg::ShowMainMenu()
{
    // An entry with null text becomes a separator.
    static const struct {
        UINT nCommand;
        const char* pText;
    } items[] = {
        {ID_CMD_HELP, "帮助文档(F1)"}, {0, nullptr},
        {ID_CMD_SPEECH_SETTINGS, "语音设置(&Y)"}, {ID_CMD_WORD_PICTURES, "单词图片(&I)"}, {0, nullptr},
        {ID_CMD_CHECK_UPGRADE, "检查最新程序(&C)"}, {ID_CMD_WEB_SITE, "访问官方网站(&W)"}, {0, nullptr},
        {ID_CMD_ABOUT, "关于 Korvane(&A)"},
    };
    QMenu menu(this);
    for (const auto& item : items) {
        if (!item.pText) {
            menu.addSeparator();
            continue;
        }
        menu.addAction(MenuText(item.pText))->setData(static_cast<int>(item.nCommand));
    }
    const CControlBase* pButton = FindControl(ID_MENU);
    // The main menu drops from the button's bottom-left corner; the rate menu opens from the
    // top-left corner instead.
    const QPoint pt = pButton ? QPoint(pButton->m_rect.left, pButton->m_rect.bottom) : QPoint(0, 0);
    ShowMenuAt(menu, mapToGlobal(pt));
}

void CKorvaneDlg::ShowRateMenu()
{
    static const char* const names[7] = {"最慢", "较慢", "慢", "正常", "快", "较快", "最快"};
    QMenu menu(this);
    // Empty when the saved rate matches no command; then no entry is checked.
    const std::optional<int> current = SpeechRateCommand(m_nSpeechRate);
    for (int i = 0; i < 7; ++i) {
        QAction* pAction = menu.addAction(MenuText(names[i]));
        pAction->setData(kFirstRateCommand + i);
        pAction->setCheckable(true);
        pAction->setChecked(current && *current == kFirstRateCommand + i);
    }
    const CControlBase* pButton = FindControl(ID_RATE);
    const QPoint pt = pButton ? QPoint(pButton->m_rect.left, pButton->m_rect.top) : QPoint(0, 0);
    ShowMenuAt(menu, mapToGlobal(pt));
}

void CKorvaneDlg::OnRateCommand(int nIndex)
{
    // nIndex is 0 to 6, from the handlers registered in the constructor.
    m_nSpeechRate = kSpeechRates[nIndex];
    ApplySpeechRate();
}

void CKorvaneDlg::ApplySpeechRate()
{
    // The button text changes only when the rate has a name; the control and the ini get the rate
    // in every case.
    if (CControlBase* pButton = FindControl(ID_RATE)) {
        if (const auto name = SpeechRateName(m_nSpeechRate)) {
            pButton->SetText(ToTraditionalChinese(*name));
            pButton->Redraw();
        }
    }
    SpeechSetRate(m_speech, m_nSpeechRate);
    // Written on every apply, start-up included.
    WritePrivateProfileString("Speech", "Rate", std::to_string(m_nSpeechRate), theApp().m_strIniPath);
}

void CKorvaneDlg::OnOpenWebSite()
{
    OpenWebAddress(this, ProductWebSite());
}

BOOL CKorvaneDlg::PreTranslateMessage(MSG* pMsg)
{
    // Return runs the dictionary search only from the search box, but is swallowed everywhere;
    // Escape is swallowed; F1, F5 and F12 open help, the upgrade check and record sharing.
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_RETURN: {
            QWidget* pEdit = StatusControl(IDC_SEARCH_EDIT);
            if (pEdit && WidgetFromHandle(pMsg->hwnd) == pEdit)
                SendMessage(WM_SKIN_BUTTON, ID_DICTIONARY, 0);
            return TRUE;
        }
        case VK_ESCAPE: return TRUE;
        case VK_F1: theApp().ShowHelpTopic(); return TRUE;
        case VK_F5: CheckUpgrade(); return TRUE;
        case VK_F12: OpenRecordSharing(); return TRUE;
        default: break;
        }
    }
    // WM_HELP is swallowed here as well, before the base class sees it.
    if (pMsg->message == WM_HELP)
        return TRUE;
    return CKorvDialog::PreTranslateMessage(pMsg);
}
