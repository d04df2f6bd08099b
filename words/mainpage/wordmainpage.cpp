/*
 * Builds the word module's page. OnInitDialog reads the current book from section "Word" and loads
 * the saved learning words, or else the default lesson's words. It then builds the example map,
 * the navigation bar and every sub-page, all hidden at first. Bar clicks and page scripts arrive
 * as html commands that kPageCommands maps to a sub-page index. SwitchSubPage then hides the old
 * page, shows the new one and sends it WM_PAGE_ACTIVATE. The destructor saves the learning words
 * back only if they were loaded.
 */
#include "words/mainpage/wordmainpage.h"

#include "common/text/scrambler.h"
#include "common/text/traditional.h"
#include "common/lessons/wordlesson.h"
#include "common/lessons/wordmaps.h"
#include "common/wrappers/voxtrelctrl.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/words/worddialogs.h"
#include "uikit/skin/controlbase.h"
#include "uikit/skin/drawtext.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/navigation/outlookbarctrl.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/navigation/propertypageex2.h"
#include "uikit/skin/skinsettings.h"
#include "vocabulary/dictionaryindex.h"
#include "words/knewwordstore.h"
#include "words/mainpage/wordmessages.h"
#include "words/mainpage/wordsubpages.h"
#include "words/steps/wordrandom.h"
#include "words/steps/wordsteps.h"

#include <QGuiApplication>
#include <QPainter>

#include <array>

namespace {

// The default word book, which the installation provides: type folder, book, lesson.
constexpr const char* kDefaultBookType = "IMGNFEIAIGJEFUGZ";  // 分级词汇
constexpr const char* kDefaultBook = "GHDMGDDNEAHVGBHX";   // 入门词汇
constexpr const char* kDefaultLesson = "IOHVBGAWFD";       // 第1课

// Section "Word" is read as into a buffer of this many bytes.
constexpr int kSettingSize = 1000;
constexpr int kBarId = 9001;
// Only the bar's height at creation; OnSize stretches it to the page's height afterwards.
constexpr int kBarHeight = 522;
constexpr COLORREF kFolderColor = 0x303030;
constexpr COLORREF kItemColor = 0x484848;

// pszKey is handed to the bar with each item and matches the command names that OnHtmlCommand
// handles ("LearnStatus", "Examine0", "RectieWord" and so on).
struct BarItem {
    const char* pszKey;
    const char* pszCaption;
};
struct BarFolder {
    const char* pszCaption;
    std::vector<BarItem> items;
};

// A folder's position and an item's position here are the coordinates that SetSelection uses.
// kPageCommands' nFolder/nItem and the "Examine" branch (folder 3) rely on this order, so
// reordering folders or items selects the wrong bar item. The function-local static is built once,
// on the first call.
const std::array<BarFolder, 5>& BarFolders()
{
    static const std::array<BarFolder, 5> folders = {{
        {"学习记录", {{"LearnStatus", "学习进度"}, {"WordReview", "复习任务"}, {"WordAllRecord", "学习记录"}}},
        {"单词学习",
         {{"FirstLearn", "初步记忆"}, {"ExplainLearn", "词义强化"}, {"SpellLearn", "拼写强化"}, {"ListenLearn", "听写强化"}}},
        {"边玩边学", {{"TypeWord", "打字练习"}, {"FillLetter", "字母填空"}, {"LinkWord", "连连看"}}},
        {"单词测验",
         {{"Examine0", "看义填词"}, {"Examine1", "听音填词"}, {"Examine2", "词义选择"}, {"Examine3", "句子填空"}}},
        {"辅助功能", {{"RectieWord", "迷你背单词"}, {"ExportMp3", "导出MP3"}, {"PrintWord", "打印单词"}}},
    }};
    return folders;
}

// Commands that show a sub-page with sub-mode 0, and the bar item they select (folder
// -1: the bar is left as it is).
struct PageCommand {
    const char* pszCommand;
    int nIndex;
    int nFolder;
    int nItem;
};
// nIndex is the sub-page index given to SwitchSubPage. Index 10 is absent because the "Examine"
// commands reach it through the prefix branch, which carries a sub-mode. Only the four learn
// commands move the bar selection, to folder 1 items 0 to 3.
constexpr std::array<PageCommand, 12> kPageCommands = {{
    {"LearnStatus", 0, -1, -1},
    {"WordReview", 1, -1, -1},
    {"WordAllRecord", 2, -1, -1},
    {"FirstLearn", 3, 1, 0},
    {"ExplainLearn", 4, 1, 1},
    {"SpellLearn", 5, 1, 2},
    {"ListenLearn", 6, 1, 3},
    {"TypeWord", 7, -1, -1},
    {"FillLetter", 8, -1, -1},
    {"LinkWord", 9, -1, -1},
    {"ExportMp3", 11, -1, -1},
    {"PrintWord", 12, -1, -1},
}};

// Sets the wait cursor for its scope and restores it on every exit, including early returns. It is
// non-copyable, so each set is matched by exactly one restore.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// A word or explanation made only of whitespace counts as missing.
bool HasWordAndExplain(const WordInfo& info)
{
    return !str::Trimmed(info.strWord).empty() && !str::Trimmed(info.strExplain).empty();
}

// False when type and book fail to open; lesson names are compared exactly, case included.
bool HasLesson(const std::string& strType, const std::string& strBook, const std::string& strLesson)
{
    CWordLesson lesson;
    if (!lesson.Open(strType, strBook))
        return false;
    StringList names;
    lesson.GetLessonNames(names);
    for (const auto& name : names)
        if (name == strLesson)
            return true;
    return false;
}

}  // namespace

// m_hooks starts from DefaultWordModuleHooks; tests may replace entries through Hooks().
CWordMainPage::CWordMainPage(QWidget* pParent, WordModuleContext context)
    : Dialog(WordMainPageTemplate(), pParent), m_context(std::move(context)), m_hooks(DefaultWordModuleHooks())
{
    OnMessage(WM_SIZE, &CWordMainPage::OnSize);
    OnMessage(WM_HELP, &CWordMainPage::OnHelpMessage);
    OnMessage(WM_HTML_COMMAND, &CWordMainPage::OnHtmlCommand);
    OnMessage(WM_PAGE_ACTIVATE, &CWordMainPage::OnPageActivate);
    OnMessage(WM_PAGE_DEACTIVATE, &CWordMainPage::OnPageDeactivate);
    OnMessage(WM_SKIN_CHANGED, &CWordMainPage::OnSkinChanged);
    OnMessage(WM_SHOW_FIRST_SUBPAGE, &CWordMainPage::OnShowFirstSubPage);
}

// m_pCurSubPage points into m_subPages, so it is cleared along with them. Saving requires
// m_bWordsLoaded, so a page whose OnInitDialog never ran does not overwrite the saved words with
// an empty map.
CWordMainPage::~CWordMainPage()
{
    m_pBar.reset();
    m_pCurSubPage = nullptr;
    m_subPages.clear();
    if (m_bWordsLoaded && m_context.saveCurLearnWords)
        m_context.saveCurLearnWords(m_CurLearnWords);
}

CWordMainPage* FindWordMainPage(const QWidget* pSubPage)
{
    // dynamic_cast yields null when the parent is any other kind of widget.
    return pSubPage ? dynamic_cast<CWordMainPage*>(pSubPage->parentWidget()) : nullptr;
}

Window* CWordMainPage::GetMainWindow() const
{
    return dynamic_cast<Window*>(parentWidget());
}

CPropertyPageEx2* CWordMainPage::GetSubPage(int nIndex) const
{
    // Out-of-range indexes give null, including the initial m_nCurIndex of -1 before the first
    // switch.
    if (nIndex < 0 || nIndex >= GetSubPageCount())
        return nullptr;
    return m_subPages[static_cast<std::size_t>(nIndex)].get();
}

BOOL CWordMainPage::OnInitDialog()
{
    Dialog::OnInitDialog();
    // Order matters: settings first, then the words, then the example map (built from those
    // words), then the bar and the sub-pages.
    LoadWordSettings();
    m_CurLearnWords.clear();
    if (m_context.loadCurLearnWords)
        m_context.loadCurLearnWords(m_CurLearnWords);
    // An empty saved list, or no loader at all, falls back to the default lesson.
    if (m_CurLearnWords.empty())
        LoadDefaultLessonWords();
    // Marks the words as loaded so that the destructor saves them back.
    m_bWordsLoaded = true;
    BuildExampleMap();
    // The bar is built only once; CreateWordSubPages has its own guard.
    if (!m_pBar)
        CreateBar();
    CreateWordSubPages();
    return TRUE;
}

void CWordMainPage::LoadWordSettings()
{
    const std::string& ini = m_context.strIniPath;
    // Each missing key falls back to the decoded default; DayLearnCount defaults to 20 and Part to
    // 0.
    m_strType = GetPrivateProfileString("Word", "Type", DecodeText(kDefaultBookType, FALSE), kSettingSize, ini);
    m_strBook = GetPrivateProfileString("Word", "Book", DecodeText(kDefaultBook, FALSE), kSettingSize, ini);
    m_strLesson = GetPrivateProfileString("Word", "Lesson", DecodeText(kDefaultLesson, FALSE), kSettingSize, ini);
    m_nDayLearnCount = GetPrivateProfileInt("Word", "DayLearnCount", 20, ini);
    m_nPart = GetPrivateProfileInt("Word", "Part", 0, ini);
    // A book or lesson that was removed since gives way to the default lesson.
    if (!HasLesson(m_strType, m_strBook, m_strLesson)) {
        // Type, book, lesson and part are reset together, so a valid book is never paired with a
        // lesson or part from another book.
        m_strType = DecodeText(kDefaultBookType, FALSE);
        m_strBook = DecodeText(kDefaultBook, FALSE);
        m_strLesson = DecodeText(kDefaultLesson, FALSE);
        m_nPart = 0;
    }
}

void CWordMainPage::LoadDefaultLessonWords()
{
    CWordLesson lesson;
    // If the default book fails to open, m_CurLearnWords is left as it was, which is empty on
    // OnInitDialog's path.
    if (!lesson.Open(DecodeText(kDefaultBookType, FALSE), DecodeText(kDefaultBook, FALSE)))
        return;
    // Without a known-word store, no known-word check is installed.
    if (CKnewWordStore* pStore = m_context.pKnewWordStore)
        lesson.SetKnownWordCheck([pStore](const std::string& word) { return pStore->IsKnown(word) != FALSE; });
    lesson.LoadLessonWords(DecodeText(kDefaultLesson, FALSE), m_CurLearnWords, false);
}

void CWordMainPage::CreateBar()
{
    m_pBar = std::make_unique<COutlookBarCtrl>();
    // The bar is created at kBarHeight; OnSize resizes it later.
    m_pBar->Create(QRect(0, 0, kBarWidth, kBarHeight), this, kBarId);
    const auto& folders = BarFolders();
    for (int nFolder = 0; nFolder < static_cast<int>(folders.size()); ++nFolder) {
        const BarFolder& folder = folders[static_cast<std::size_t>(nFolder)];
        m_pBar->AddFolder(nFolder, folder.pszCaption, kFolderColor);
        for (int nItem = 0; nItem < static_cast<int>(folder.items.size()); ++nItem) {
            const BarItem& item = folder.items[static_cast<std::size_t>(nItem)];
            m_pBar->AddItem(nFolder, nItem, item.pszCaption, item.pszKey, kItemColor, 400);
            // The badge image is set while the review item is being added.
            if (str::EqualsNoCase(item.pszKey, "WordReview"))
                m_pBar->SetBadgeImage("You.png");
        }
    }
    // Starts on the first item of the first folder, which goes with sub-page 0.
    SelectBarItem(0, 0);
}

void CWordMainPage::SelectBarItem(int nFolder, int nItem)
{
    if (!m_pBar)
        return;
    // Repeated selections of the same item skip the relayout and repaint.
    if (m_pBar->GetSelFolder() != nFolder || m_pBar->GetSelItem() != nItem) {
        m_pBar->SetSelection(nFolder, nItem);
        m_pBar->RecalcLayout();
        m_pBar->update();
    }
}

void CWordMainPage::CreateWordSubPages()
{
    // Runs once; a second call keeps the existing pages.
    if (!m_subPages.empty())
        return;
    // Pages are created in index order, so m_subPages[i] is the sub-page i that SwitchSubPage and
    // kPageCommands refer to.
    for (int nIndex = 0; nIndex < kWordSubPageCount; ++nIndex) {
        std::unique_ptr<CPropertyPageEx2> pPage(ConstructSubPage(nIndex));
        pPage->Create(this);
        pPage->hide();
        // The sub-pages fill their pages from their load commands, with calls that wait
        // for the page; the learner sees one sub-page at a time, so each fills when it is
        // first shown and start-up does not wait on thirteen hidden pages.
        for (CHtmlCtrl* pHtml : pPage->findChildren<CHtmlCtrl*>())
            pHtml->SetLoadCommandWhenShown(true);
        m_subPages.push_back(std::move(pPage));
    }
}

CPropertyPageEx2* CWordMainPage::ConstructSubPage(int nIndex)
{
    return ConstructWordSubPage(nIndex, this);
}

void CWordMainPage::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    dc.fillRect(rect(), ColorRefToQColor(GetSkinSettings().crPageBK));
}

QRect CWordMainPage::GetSubPageRect() const
{
    // Example: a page 800 wide beside a main window that is not maximized gives 800 - 160 - 2 =
    // 638, or 640 when maximized. A negative width is clamped to 0.
    int nWidth = width() - kBarWidth;
    const QWidget* pMain = parentWidget() ? parentWidget()->window() : nullptr;
    if (!pMain || !pMain->isMaximized())
        nWidth -= 2;
    return QRect(kBarWidth, 0, std::max(0, nWidth), height());
}

LRESULT CWordMainPage::OnSize(WPARAM, LPARAM)
{
    // The bar runs down the whole page, however tall the main window is.
    if (m_pBar)
        m_pBar->setGeometry(0, 0, kBarWidth, std::max(height(), 1));
    if (m_pCurSubPage) {
        m_pCurSubPage->setGeometry(GetSubPageRect());
        m_pCurSubPage->show();
    }
    return 0;
}

LRESULT CWordMainPage::OnHelpMessage(WPARAM, LPARAM)
{
    // TRUE marks the help request as handled here; F1 itself is caught in PreTranslateMessage.
    return TRUE;
}

BOOL CWordMainPage::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg->message == WM_KEYDOWN) {
        // F1 is forwarded to the main window as a skin-button message and swallowed.
        if (pMsg->wParam == VK_F1) {
            if (Window* pMain = GetMainWindow())
                pMain->SendMessage(WM_SKIN_BUTTON, 7, 0);
            return TRUE;
        }
        // Enter and Escape are swallowed before any child control sees them.
        if (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)
            return TRUE;
    }
    return Dialog::PreTranslateMessage(pMsg);
}

void CWordMainPage::SwitchSubPage(int nIndex, int nSubMode)
{
    // Does nothing until the sub-pages exist, or for an index out of range.
    if (m_subPages.empty() || nIndex < 0 || nIndex >= GetSubPageCount())
        return;
    // Sub-page 0 receives WM_PAGE_ACTIVATE on every call. Any other page already shown with the
    // same sub-mode is left alone; for example, a second "FirstLearn" click returns here.
    if (nIndex != 0 && nIndex == m_nCurIndex && nSubMode == m_nCurSubMode)
        return;
    // Resets the running step's bookkeeping: the asked key goes back to 1 and the pending word
    // times are cleared.
    m_nCurKey = 1;
    PendingWordTimes.clear();
    WaitCursor wait;
    if (Window* pMain = GetMainWindow())
        pMain->SendMessage(WM_HIDE_WORD_POPUP, 0, 0);

    // On the first switch pOld is null, since m_nCurIndex is -1. Re-showing the same index, which
    // happens only for page 0, neither deactivates nor hides it.
    CPropertyPageEx2* pOld = GetSubPage(m_nCurIndex);
    if (pOld && nIndex != m_nCurIndex) {
        pOld->SendMessage(WM_PAGE_DEACTIVATE, 0, 0);
        pOld->hide();
    }
    // Cannot be null: the index was range-checked above.
    CPropertyPageEx2* pNew = GetSubPage(nIndex);
    pNew->setGeometry(GetSubPageRect());
    pNew->show();
    pNew->raise();
    m_pCurSubPage = pNew;
    m_nCurIndex = nIndex;
    m_nCurSubMode = nSubMode;
    // The index and sub-mode are stored before this message is sent, so the activated page already
    // sees them through GetCurIndex and GetCurSubMode.
    pNew->SendMessage(WM_PAGE_ACTIVATE, 1, nSubMode);
    if (m_context.pSpeech)
        m_context.pSpeech->SetNotifyWindowMessage(pNew->GetSafeHwnd());
}

LRESULT CWordMainPage::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    // wParam carries the address of the command string; a null address is ignored.
    const auto* pCommand = reinterpret_cast<const std::string*>(wParam);
    if (!pCommand)
        return 0;
    const std::string& strCommand = *pCommand;
    WaitCursor wait;
    // Case-insensitive table match first. "Examine0" to "Examine3" are not in the table and fall
    // through to the prefix branch.
    for (const PageCommand& command : kPageCommands) {
        if (str::EqualsNoCase(strCommand, command.pszCommand)) {
            if (command.nFolder >= 0 && m_pBar)
                m_pBar->SetSelection(command.nFolder, command.nItem);
            SwitchSubPage(command.nIndex, 0);
            return 0;
        }
    }
    if (str::EqualsNoCase(str::Left(strCommand, 7), "Examine")) {
        // Example: "Examine2" gives nKind 2, which selects folder 3 item 2 and shows sub-page 10
        // in sub-mode 2.
        const int nKind = str::ToInt(str::Mid(strCommand, 7));
        if (m_pBar)
            m_pBar->SetSelection(3, nKind);
        SwitchSubPage(10, nKind);
        return 0;
    }
    if (str::EqualsNoCase(strCommand, "RectieWord")) {
        WordInfoMap words;
        CopyUnknownLessonWords(words, *this);
        // When every lesson word is known, the learner is told and -1 is returned. Otherwise the
        // words are shuffled and handed to the recitation hook; without a hook, nothing opens.
        if (words.empty()) {
            ShowMessageBox("本单元的单词您已经全部掌握了，请重新选择一个单元", MB_ICONINFORMATION);
            return -1;
        }
        ShuffleWords(words);
        if (m_hooks.reciteWords)
            m_hooks.reciteWords(*this, words);
        return 0;
    }
    // Any other command is ignored and returns 0.
    if (str::EqualsNoCase(strCommand, "Click_SelectBook"))
        ChooseWordBook();
    return 0;
}

LRESULT CWordMainPage::OnPageActivate(WPARAM, LPARAM)
{
    // Activating the module always returns to sub-page 0 and the first bar item, then refreshes
    // the choice pool.
    SwitchSubPage(0, 0);
    SelectBarItem(0, 0);
    RefreshChoicePool();
    return 0;
}

LRESULT CWordMainPage::OnPageDeactivate(WPARAM, LPARAM)
{
    // Every sub-page, shown or hidden, is told to deactivate.
    for (auto& pPage : m_subPages)
        pPage->SendMessage(WM_PAGE_DEACTIVATE, 0, 0);
    return 0;
}

LRESULT CWordMainPage::OnSkinChanged(WPARAM, LPARAM)
{
    if (m_pBar)
        m_pBar->update();
    // The skin change reaches every sub-page, hidden ones included.
    for (auto& pPage : m_subPages)
        pPage->SendMessage(WM_SKIN_CHANGED, 0, 0);
    return 0;
}

LRESULT CWordMainPage::OnShowFirstSubPage(WPARAM, LPARAM)
{
    SwitchSubPage(0, 0);
    return 0;
}

void CWordMainPage::SetReviewBadge(int bOn)
{
    // An empty image name clears the bar's badge; the main window receives 1 or 0.
    if (m_pBar)
        m_pBar->SetBadgeImage(bOn ? "you.png" : "");
    if (Window* pMain = GetMainWindow())
        pMain->SendMessage(WM_WORD_BADGE, bOn ? 1 : 0, 0);
    if (m_pBar)
        m_pBar->update();
}

void CWordMainPage::ChooseWordBook()
{
    ChosenWordBook chosen;
    // Nothing happens without a chooser hook, or when the chooser does not return IDOK.
    if (!m_hooks.chooseWordBook || m_hooks.chooseWordBook(*this, chosen) != IDOK)
        return;
    WordInfoMap words = chosen.words;
    // An empty list, or one equal to the current words, keeps the current book. The choice pool
    // and page 0 are refreshed either way.
    if (!words.empty() && !WordMapsEqual(words, m_CurLearnWords)) {
        // Merging is offered only when some current word is unknown. Without a known-word store
        // AreAllWordsKnown is FALSE, so the question is always asked.
        if (!AreAllWordsKnown(m_CurLearnWords) &&
            ShowMessageBox("您还有单词没有学完，是否将未学完的单词合并到一起学习？", MB_YESNO | MB_ICONQUESTION) == IDYES)
            words = MergeUnlearntWords(m_CurLearnWords, words);
        // The book fields change only together with the words, so the two stay in step.
        m_CurLearnWords = std::move(words);
        m_strType = chosen.strType;
        m_strBook = chosen.strBook;
        m_strLesson = chosen.strLesson;
        m_nPart = chosen.nPart;
        m_nDayLearnCount = chosen.nDayLearnCount;
        SelectBarItem(0, 0);
        BuildExampleMap();
    }
    RefreshChoicePool();
    SwitchSubPage(0, 0);
}

BOOL CWordMainPage::AreAllWordsKnown(const WordInfoMap& words) const
{
    // Without a store no map counts as all known; with a store, an empty map counts as all known.
    if (!m_context.pKnewWordStore)
        return FALSE;
    for (const auto& [key, info] : words)
        if (!m_context.pKnewWordStore->IsKnown(info.strWord))
            return FALSE;
    return TRUE;
}

WordInfoMap CWordMainPage::MergeUnlearntWords(const WordInfoMap& oldWords, const WordInfoMap& newWords) const
{
    WordInfoMap merged;
    // take skips words lacking text or explanation, words already known, and words already merged
    // (case ignored). Old words go first, so on a repeat the old entry wins. Keys are renumbered
    // from 1: old {1: apple} plus new {1: Apple, 2: pear} gives {1: apple, 2: pear}.
    auto take = [&](const WordInfo& info) {
        if (!HasWordAndExplain(info))
            return;
        if (m_context.pKnewWordStore && m_context.pKnewWordStore->IsKnown(info.strWord))
            return;
        // Linear scan of merged for every word: quadratic in the merged size.
        for (const auto& [key, taken] : merged)
            if (str::EqualsNoCase(taken.strWord, info.strWord))
                return;
        merged.emplace(static_cast<int>(merged.size()) + 1, info);
    };
    for (const auto& [key, info] : oldWords)
        take(info);
    for (const auto& [key, info] : newWords)
        take(info);
    return merged;
}

void CWordMainPage::RefreshChoicePool()
{
    // With 4 or more current words the pool is just those words. Otherwise a pool that already
    // holds 4 or more is kept. Failing that, the pool is loaded from the first words of the book
    // in the settings file (not m_strType), falling back to the default book.
    if (m_CurLearnWords.size() > 3) {
        ChoicePool = m_CurLearnWords;
        return;
    }
    if (ChoicePool.size() >= 4)
        return;
    const std::string& ini = m_context.strIniPath;
    const std::string strType = GetPrivateProfileString("Word", "Type", DecodeText(kDefaultBookType, FALSE), kSettingSize, ini);
    const std::string strBook = GetPrivateProfileString("Word", "Book", DecodeText(kDefaultBook, FALSE), kSettingSize, ini);
    CWordLesson lesson;
    // If neither book opens, the pool stays as it was.
    if (!lesson.Open(strType, strBook) && !lesson.Open(DecodeText(kDefaultBookType, FALSE), DecodeText(kDefaultBook, FALSE)))
        return;
    WordInfoMap pool;
    lesson.LoadFirstWords(pool);
    ChoicePool = std::move(pool);
}

void CWordMainPage::BuildExampleMap()
{
    // Cleared first, so examples of a previous book's words do not linger.
    DictExampleMap.clear();
    if (!m_context.pMainDict)
        return;
    for (const auto& [key, info] : m_CurLearnWords) {
        // Lookup moves the dictionary's current entry. Only an entry whose word matches
        // case-insensitively and that has examples is kept, keyed by the entry's own spelling.
        m_context.pMainDict->Lookup(info.strWord);
        const WordInfo& entry = m_context.pMainDict->CurrentEntry();
        if (str::EqualsNoCase(entry.strWord, info.strWord) && !entry.strExamples.empty())
            DictExampleMap[entry.strWord] = entry.strExamples;
    }
}
