/*
 * Implements the book chooser dialog. It has three tab pages (lesson books, topics and the
 * new-word book) sharing one BookChooserContext, the learn-all and show-known check boxes, and
 * four image buttons for the books. OnInitDialog reads the saved choice from the settings file,
 * then CreateTabPages hands it to every page and picks the tab from the saved type. OK does not
 * end the dialog by itself: OnSkinButton routes every skin button, and on OK SaveSelection copies
 * the current page's choice back and writes it. RunBookChooser then returns that choice to its
 * caller.
 */
#include "words/bookchooser/selectbookdlg.h"

#include "common/lessons/wordlesson.h"
#include "common/wrappers/voxtrelctrl.h"
#include "common/text/traditional.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/words/bookchooser/bookchooserdialogs.h"
#include "uikit/controls/entabctrl.h"
#include "uikit/download/urldownloader.h"
#include "uikit/html/downloaddlg.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/skin/controlbase.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinsettings.h"
#include "vocabulary/services/vocabularyservices.h"
#include "words/bookchooser/choosertexts.h"
#include "words/bookchooser/selectlessonpage.h"
#include "words/bookchooser/selectnewwordpage.h"
#include "words/bookchooser/selectwordtypepage.h"
#include "words/knewwordstore.h"
#include "words/mainpage/wordmainpage.h"
#include "words/ownbooks/booknames.h"

#include <QSignalBlocker>

namespace {

// The buffer size passed for each string read from the settings file.
constexpr int kSettingSize = 1000;
// The same floor as the part-size edit of the pages.
constexpr int kMinPartSize = 5;
// The buttons that are shown only on the lesson tab.
constexpr int kBookButtons[] = {CSelectBookDlg::ID_UPDATE_BOOKS, CSelectBookDlg::ID_CREATE_BOOK,
                                CSelectBookDlg::ID_MODIFY_BOOK, CSelectBookDlg::ID_DELETE_BOOK};

// Why an update brought no books, for the learner.
std::string BookUpdateFailureText(const DownloadOutcome& outcome)
{
    // Maps each failure kind to a message for the learner. Ok and Cancelled are not failures here
    // and get the generic text.
    switch (outcome.result) {
    case DownloadResult::HttpError:
        return str::Format("更新失败：服务器返回错误 %ld，没有取得教材包。", outcome.nHttpStatus);
    case DownloadResult::Truncated:
        return "更新失败：连接在传输中断开，教材包没有下载完整。";
    case DownloadResult::TooLarge:
        return "更新失败：收到的数据比服务器声明的多，教材包不可用。";
    case DownloadResult::WriteError:
        return "更新失败：无法保存下载的教材包，请检查磁盘空间。";
    case DownloadResult::UnpackError:
        return "更新失败：下载的文件不是有效的教材包，或者已经损坏。";
    case DownloadResult::RedirectLoop:
        return "更新失败：教材服务器不断转向其他地址，没有取得教材包。";
    case DownloadResult::InvalidUrl:
    case DownloadResult::NetworkError:
        // A network error with no HTTP status means no connection was ever made. With a status,
        // the connection broke part of the way through.
        if (outcome.nHttpStatus == 0)
            return "更新失败：无法连接教材服务器，请确定您是否连接了互联网。";
        return "更新失败：与教材服务器的连接已断开，教材包没有下载完整。";
    case DownloadResult::Ok:
    case DownloadResult::Cancelled:
        break;
    }
    return "更新失败。";
}

}  // namespace

CSelectBookDlg::CSelectBookDlg(BookChooserContext context, QWidget* pParent)
    : CSkinDialog(SelectBookTemplate(), pParent), m_strPackageUrl(WordBookPackageUrl()), m_context(std::move(context))
{
    m_bShowOK = true;
    m_bShowHelp = true;
    // The OK button arrives in OnSkinButton, which saves the choice and ends the dialog itself.
    m_bOKEndsDialog = false;
    SetOKButtonText("确定");
    OnMessage(WM_SKIN_BUTTON, &CSelectBookDlg::OnSkinButton);
    OnCommand(IDC_SHOW_KNOWN, BN_CLICKED, &CSelectBookDlg::OnShowKnown);
    OnCommand(IDC_LEARN_ALL, BN_CLICKED, &CSelectBookDlg::OnLearnAll);
}

CSelectBookDlg::~CSelectBookDlg() = default;

BOOL CSelectBookDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    ScaleForDpi();
    // The tab control is created once; a second OnInitDialog only re-places it and reloads the
    // choice.
    if (!m_pTabs) {
        m_pTabs = new CEnTabCtrl;
        ReplaceDlgItem(IDC_BOOK_TABS, m_pTabs);
        for (int i = 0; i < 3; ++i)
            m_pTabs->addTab(new QWidget, GbkToQString(ToTraditionalChinese(TabCaption(i))));
        m_pTabs->SetBkgndColor(GetSkinSettings().crPageBK);
        m_pTabs->SetPaintMode(2);
        CEnTabCtrl::EnableDraw(CEnTabCtrl::ETC_FLAT | CEnTabCtrl::ETC_GRADIENT);
        // CreateTabPages sets the index under a QSignalBlocker, so the first selection does not
        // come back through this connection.
        connect(m_pTabs, &QTabWidget::currentChanged, this, [this](int nTab) { OnTabChanged(nTab); });
    }
    m_pTabs->setGeometry(QRect(QPoint(2, 26), QPoint(width() - 3, height() - 30)));
    m_pTabs->update();
    LoadSelection();

    const QRect rcClient = GetClientRect();
    DlgItem learnAll = GetDlgItem(IDC_LEARN_ALL);
    DlgItem showKnown = GetDlgItem(IDC_SHOW_KNOWN);
    const int nLearnAllWidth = learnAll.widget()->width();
    // The check boxes sit 20 pixels above the bottom, with show-known right after learn-all. The
    // book buttons start right after show-known, so this placement must come before
    // CreateBookButtons.
    learnAll.widget()->setGeometry(12, rcClient.height() - 20, nLearnAllWidth, 14);
    CheckDlgButton(IDC_LEARN_ALL,
                   GetPrivateProfileInt("Word", "LearnAll", 1, m_context.strIniPath) ? BST_CHECKED : BST_UNCHECKED);
    showKnown.widget()->setGeometry(12 + nLearnAllWidth, rcClient.height() - 20, showKnown.widget()->width(), 14);
    // Known words start hidden each time the dialog opens, while learn-all comes from the settings
    // file.
    CheckDlgButton(IDC_SHOW_KNOWN, BST_UNCHECKED);

    CreateBookButtons();
    CreateTabPages();
    return TRUE;
}

void CSelectBookDlg::CreateBookButtons()
{
    const QWidget* pShowKnown = GetDlgItem(IDC_SHOW_KNOWN).widget();
    // geometry().right() is the last pixel column of the box, so adding 1 gives the first column
    // past it.
    const int X = pShowKnown->geometry().right() + 1;
    const int B = height();
    const std::string strButton = GetSkinSettings().strCommonFolder + "Button.png";
    // Each button is 64 pixels wide, running from B-26 to B-4. The first leaves a 22-pixel gap
    // after it and the others leave 2 pixels.
    const struct {
        int nID;
        int nLeft;
        const char* pszCaption;
    } buttons[] = {{ID_UPDATE_BOOKS, X, "更新教材"},
                   {ID_CREATE_BOOK, X + 86, "创建教材"},
                   {ID_MODIFY_BOOK, X + 152, "修改教材"},
                   {ID_DELETE_BOOK, X + 218, "删除教材"}};
    for (const auto& button : buttons) {
        auto pButton = std::make_unique<CImageButton>(GetSafeHwnd(), button.nID, button.nLeft, B - 26,
                                                      button.nLeft + 64, B - 4, button.pszCaption);
        pButton->SetImage(strButton, 3);
        // The dialog takes ownership, and ShowBookButtons finds the buttons again by id.
        AddControl(std::move(pButton));
    }
}

void CSelectBookDlg::ShowBookButtons(BOOL bShow)
{
    for (int nID : kBookButtons)
        if (CControlBase* pButton = FindControl(nID))
            pButton->SetVisible(bShow);
}

QRect CSelectBookDlg::PageRect() const
{
    const QRect rc = GetClientRect();
    // The page is inset 5 pixels on each side and starts 49 pixels down, leaving 31 pixels at the
    // bottom for the check boxes and buttons.
    return QRect(rc.left() + 5, rc.top() + 49, rc.width() - 10, rc.height() - 80);
}

void CSelectBookDlg::LoadSelection()
{
    const std::string& ini = m_context.strIniPath;
    m_strType = GetPrivateProfileString("Word", "Type", DefaultBookType(), kSettingSize, ini);
    m_strBook = GetPrivateProfileString("Word", "Book", DefaultBook(), kSettingSize, ini);
    m_strLesson = GetPrivateProfileString("Word", "Lesson", DefaultLesson(), kSettingSize, ini);
    // A size below the smallest the edit accepts (0 would make parts of no words) is
    // read as that smallest size.
    m_nPartSize = std::max(kMinPartSize, GetPrivateProfileInt("Word", "DayLearnCount", 20, ini));
    // A missing Part key reads as -1.
    m_nPart = GetPrivateProfileInt("Word", "Part", -1, ini);
    // For a topic or new-word choice, m_words is left untouched here.
    if (str::EqualsNoCase(m_strBook, TopicName()) || str::EqualsNoCase(m_strBook, NewWordBookName()))
        return;
    m_words.clear();
    // The current-learning list takes precedence; the saved lesson is read from its book only when
    // that list yields no words.
    if (m_context.loadCurLearnWords)
        m_context.loadCurLearnWords(m_words);
    if (!m_words.empty())
        return;
    CWordLesson book;
    // With no known-word store, no word of the lesson counts as known.
    book.SetKnownWordCheck([this](const std::string& strWord) {
        return m_context.pKnewWordStore && m_context.pKnewWordStore->IsKnown(strWord);
    });
    // A saved book that is gone leaves nothing chosen.
    if (book.Open(m_strType, m_strBook))
        book.LoadLessonWords(m_strLesson, m_words, false);
}

void CSelectBookDlg::CreateTabPages()
{
    // The three pages are created once, in tab order; later calls only refresh them.
    if (!m_pLessonPage) {
        m_pLessonPage = new CSelectLessonPage(m_context, this);
        m_pLessonPage->Create(this);
        m_pTopicPage = new CSelectWordTypePage(m_context, this);
        m_pTopicPage->Create(this);
        m_pNewWordPage = new CSelectNewWordPage(m_context, this);
        m_pNewWordPage->Create(this);
    }
    for (CChooserPage* pPage : std::initializer_list<CChooserPage*>{m_pLessonPage, m_pTopicPage, m_pNewWordPage}) {
        pPage->m_strType = m_strType;
        pPage->m_strBook = m_strBook;
        pPage->m_strLesson = m_strLesson;
        // Every page starts from the same saved choice and words. Part size and part go only to
        // the lesson and new-word pages, and SaveSelection stores part 0 for a topic choice.
        pPage->m_words = m_words;
        pPage->setGeometry(PageRect());
        pPage->hide();
    }
    m_pLessonPage->m_nPartSize = m_nPartSize;
    m_pLessonPage->m_nPart = m_nPart;
    m_pLessonPage->RestoreTreeSelection();
    m_pNewWordPage->m_nPartSize = m_nPartSize;
    m_pNewWordPage->m_nPart = m_nPart;
    m_pNewWordPage->InitNewWordPage();

    // The saved type picks the tab: the topic name or the new-word name, compared ignoring case,
    // and otherwise the lesson tab.
    if (str::EqualsNoCase(m_strType, TopicName())) {
        ShowTab(1);
    } else if (str::EqualsNoCase(m_strType, NewWordBookName())) {
        ShowTab(2);
    } else {
        ShowTab(0);
    }
    // Blocking signals keeps setCurrentIndex from reaching OnTabChanged, so the show-known box is
    // set here by hand, hidden on the new-word tab.
    const QSignalBlocker block(m_pTabs);
    m_pTabs->setCurrentIndex(m_nCurTab);
    GetDlgItem(IDC_SHOW_KNOWN)->ShowWindow(m_nCurTab == 2 ? SW_HIDE : SW_SHOW);
}

void CSelectBookDlg::ShowTab(int nTab)
{
    if (nTab < 0 || nTab > 3)
        return;
    m_nCurTab = nTab;
    // All pages are hidden, then the page for nTab is placed anew at PageRect and shown. The book
    // buttons appear only on tab 0.
    for (QWidget* pPage : std::initializer_list<QWidget*>{m_pLessonPage, m_pTopicPage, m_pNewWordPage})
        if (pPage)
            pPage->hide();
    QWidget* pShown = nTab == 0 ? static_cast<QWidget*>(m_pLessonPage)
                      : nTab == 1 ? static_cast<QWidget*>(m_pTopicPage)
                      : nTab == 2 ? static_cast<QWidget*>(m_pNewWordPage)
                                  : nullptr;
    if (pShown) {
        pShown->setGeometry(PageRect());
        pShown->show();
        pShown->raise();
    }
    ShowBookButtons(nTab == 0 ? TRUE : FALSE);
}

void CSelectBookDlg::OnTabChanged(int nTab)
{
    ShowTab(nTab);
    GetDlgItem(IDC_SHOW_KNOWN)->ShowWindow(nTab == 2 ? SW_HIDE : SW_SHOW);
}

void CSelectBookDlg::OnShowKnown()
{
    // The flag is set only on the page shown. The new-word tab hides this box, so tab 2 does
    // nothing here.
    const int bShow = IsDlgButtonChecked(IDC_SHOW_KNOWN) ? 1 : 0;
    if (m_nCurTab == 0) {
        m_pLessonPage->m_bShowKnown = bShow;
        m_pLessonPage->BuildWordList();
    } else if (m_nCurTab == 1) {
        m_pTopicPage->m_bShowKnown = bShow;
        m_pTopicPage->ShowTopicWords();
    }
}

void CSelectBookDlg::OnLearnAll()
{
    // CChooserPage::LearnAll reads the file on each call, so writing first lets the rebuild below
    // see the new value.
    WritePrivateProfileString("Word", "LearnAll", IsDlgButtonChecked(IDC_LEARN_ALL) ? "1" : "0", m_context.strIniPath);
    if (m_nCurTab == 0)
        m_pLessonPage->BuildWordList();
    else if (m_nCurTab == 1)
        m_pTopicPage->ShowTopicWords();
    else if (m_nCurTab == 2)
        m_pNewWordPage->BuildNewWordList();
}

void CSelectBookDlg::HideWordPopup()
{
    // The QPointer becomes null once the main window is gone, and the message is then skipped.
    if (m_context.pOwner)
        m_context.pOwner->SendMessage(WM_HIDE_WORD_POPUP, 0, 0);
}

LRESULT CSelectBookDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    // The pop-up is hidden before any button acts, including help and OK.
    HideWordPopup();
    switch (static_cast<int>(wParam)) {
    case ID_UPDATE_BOOKS:
        UpdateBooks();
        break;
    case ID_CREATE_BOOK:
        CreateBook();
        break;
    case ID_MODIFY_BOOK:
        // Modify and delete act on the lesson page whatever tab is shown; their buttons are
        // visible only on tab 0.
        m_pLessonPage->ModifyBook();
        break;
    case ID_DELETE_BOOK:
        m_pLessonPage->DeleteBook();
        break;
    case ID_HELP:
        if (m_context.showHelp)
            m_context.showHelp("Html/word/selectBook.html");
        break;
    case ID_OK:
        // The choice is saved before the dialog ends, so RunBookChooser can read the dialog's
        // members after DoModal returns.
        SaveSelection();
        EndDialog(IDOK);
        break;
    default:
        break;
    }
    return 0;
}

void CSelectBookDlg::CreateBook()
{
    // Answering yes only opens the help, so the learner must press the button again to create a
    // book.
    if (ShowMessageBox("您是否要先查看帮助，了解如何创建教材？", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        if (m_context.showHelp)
            m_context.showHelp("Html/word/createLesson.html");
        return;
    }
    m_pLessonPage->CreateBookFromTable("");
}

void CSelectBookDlg::OnCancel()
{
    // Cancel hides the pop-up too, as the skin buttons do.
    HideWordPopup();
    CSkinDialog::OnCancel();
}

void CSelectBookDlg::SaveSelection()
{
    // Any tab other than 1 or 2 selects the lesson page, but the range check below still returns
    // early for values outside 0 to 2.
    const CChooserPage* pPage = m_nCurTab == 1   ? static_cast<const CChooserPage*>(m_pTopicPage)
                                : m_nCurTab == 2 ? static_cast<const CChooserPage*>(m_pNewWordPage)
                                                 : static_cast<const CChooserPage*>(m_pLessonPage);
    if (m_nCurTab < 0 || m_nCurTab > 2 || !pPage)
        return;
    m_strType = pPage->m_strType;
    m_strBook = pPage->m_strBook;
    m_strLesson = pPage->m_strLesson;
    m_words = pPage->m_words;
    if (m_nCurTab == 1) {
        // A topic choice has no parts: part 0 is saved, and the dialog keeps the part size it
        // loaded.
        m_nPart = 0;
    } else {
        m_nPartSize = pPage->m_nPartSize;
        m_nPart = pPage->m_nPart;
    }
    // Each '#' in an explanation becomes "; " only in the dialog's copy that is returned to the
    // caller; the page's own words keep theirs.
    for (auto& [nKey, word] : m_words)
        str::Replace(word.strExplain, "#", "; ");
    const std::string& ini = m_context.strIniPath;
    WritePrivateProfileString("Word", "Type", m_strType, ini);
    WritePrivateProfileString("Word", "Book", m_strBook, ini);
    WritePrivateProfileString("Word", "Lesson", m_strLesson, ini);
    // DayLearnCount is written for every tab, so a topic choice writes back the size that was
    // loaded.
    WritePrivateProfileString("Word", "DayLearnCount", std::to_string(m_nPartSize), ini);
    WritePrivateProfileString("Word", "Part", std::to_string(m_nPart), ini);
}

void CSelectBookDlg::UpdateBooks()
{
    CDownloadDlg dlg(this);
    // The learner's own books live in "Word" too: the package never writes there.
    dlg.AddDownload(m_strPackageUrl, m_context.strAppFolder + "Word", 1, kOwnBookType);
    // The learner's cancel ends the dialog otherwise, and needs no word.
    if (dlg.DoModal() != IDOK)
        return;
    // The download dialog ends with OK also when the download failed, and says nothing
    // itself: only a package that arrived and was unpacked is a success.
    if (!dlg.IsItemDownloaded(0)) {
        ShowMessageBox(BookUpdateFailureText(dlg.GetLastOutcome()), MB_ICONSTOP);
        return;
    }
    // The catalogue is reloaded and the saved selection restored so that new books appear in the
    // tree.
    m_pLessonPage->LoadWordCatalogue();
    m_pLessonPage->RestoreTreeSelection();
    ShowMessageBox("更新成功!", MB_ICONINFORMATION);
}

int RunBookChooser(CWordMainPage& page, ChosenWordBook& chosen)
{
    // The context is built from the word module and the process-wide services. A missing speech
    // control or main dictionary leaves speak or lookup empty.
    const WordModuleContext& module = page.Context();
    BookChooserContext context;
    context.strAppFolder = module.strAppFolder;
    context.strIniPath = module.strIniPath;
    context.pKnewWordStore = module.pKnewWordStore;
    context.pWordRecordStore = module.pWordRecordStore;
    context.pNewWordStore = Vocabulary().pNewWords;
    if (CVoxtrelCtrl* pSpeech = module.pSpeech)
        context.speak = [pSpeech](const std::string& strWord) { pSpeech->Speak(strWord, FALSE, FALSE, TRUE); };
    context.loadCurLearnWords = module.loadCurLearnWords;
    context.showHelp = Vocabulary().showHelp;
    if (module.pMainDict)
        context.lookup = MakeDictionaryLookup(*module.pMainDict);
    context.pOwner = page.GetMainWindow();
    CSelectBookDlg dlg(std::move(context), &page);
    // Any end other than OK, cancel included, returns IDCANCEL and leaves chosen unchanged.
    if (dlg.DoModal() != IDOK)
        return IDCANCEL;
    chosen.strType = dlg.m_strType;
    chosen.strBook = dlg.m_strBook;
    chosen.strLesson = dlg.m_strLesson;
    chosen.nPart = dlg.m_nPart;
    chosen.nDayLearnCount = dlg.m_nPartSize;
    chosen.words = dlg.m_words;
    return IDOK;
}
