/*
 * The dictionary window's behaviour: a search goes to the word list when one is installed, and
 * otherwise straight to the main dictionary. The list's selection notices and the page's commands
 * then fill the entry panel, speak parts of the current record, and add it to or remove it from
 * the new-word book. m_pCurRecord is the state they share: Search or OnWordListNotify sets it, and
 * every speech and book command reads it. Both ways of closing first tell the main window to hide
 * its word popup and send it "Click_Play".
 */
#include "vocabulary/dictionary/dictionarydlg.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "platform/gbk.h"
#include "platform/strutil.h"
#include "resources/vocabulary/vocabularyart.h"
#include "resources/vocabulary/vocabularydialogs.h"
#include "uikit/skin/skinsettings.h"
#include "vocabulary/dictionaryindex.h"
#include "vocabulary/lookup/entryhtml.h"
#include "vocabulary/newwordstore.h"
#include "vocabulary/services/vocabularyservices.h"
#include "vocabulary/lookup/wordlookup.h"

#include <QLineEdit>

namespace {

// The number after a command's name; item 0 when there is none.
int ItemNumber(const std::string& strCmd, const std::string& strName)
{
    // The number is read from the text right after the first case-insensitive match of the name,
    // so "SpeechSample3" with "SpeechSample" gives item 3.
    const int nAt = str::Find(str::ToLower(strCmd), str::ToLower(strName));
    return nAt < 0 ? 0 : str::ToInt(strCmd.substr(static_cast<std::size_t>(nAt) + strName.size()));
}

bool Contains(const std::string& strCmd, const char* pName)
{
    return str::Find(str::ToLower(strCmd), str::ToLower(pName)) >= 0;
}

std::string TextAfter(const std::string& strCmd, const char* pName)
{
    const int nAt = str::Find(str::ToLower(strCmd), str::ToLower(pName));
    // The rest of the command after the first case-insensitive match, in its own case:
    // "SpeechExplainHello" gives "Hello"; no match gives an empty text.
    return nAt < 0 ? std::string() : strCmd.substr(static_cast<std::size_t>(nAt) + std::string_view(pName).size());
}

}  // namespace

CDictionaryDlg::CDictionaryDlg(QWidget* pParent) : CSkinDialog(DictionaryDlgTemplate(), pParent)
{
    SetCancelButtonText("退出");
    OnMessage(WM_HTML_COMMAND, &CDictionaryDlg::OnHtmlCommand);
    OnMessage(WM_WORDLIST_NOTIFY, &CDictionaryDlg::OnWordListNotify);
    // Both the button and every change of the box search the box's current text, so a word is
    // looked up while it is being typed.
    OnCommand(IDC_DICT_SEARCH_BUTTON, BN_CLICKED, [this] { Search(GetSearchWord()); });
    OnCommand(IDC_DICT_SEARCH_EDIT, EN_CHANGE, [this] { Search(GetSearchWord()); });
}

CDictionaryDlg::~CDictionaryDlg() = default;

BOOL CDictionaryDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();

    Window* pMainWnd = Window::FromHandle(GetSkinSettings().hMainWnd);
    m_html.CreateFromControl(this, IDC_DICT_HTML, pMainWnd, TRUE);
    // Once the page has loaded it sends back "Init", which OnHtmlCommand answers with the first
    // search.
    m_html.LoadPage(MakeResUrl("Dictionary.html"), "Init");

    m_wordList.BindDlgItem(IDC_DICT_WORD_LIST, this);
    m_wordList.Init();

    const COLORREF crPage = GetSkinSettings().crPageBK;
    if (m_btnSearch.SubclassDlgItem(IDC_DICT_SEARCH_BUTTON, this)) {
        m_btnSearch.SetIcon(DrawVocabularyIcon(VocabularyIcon::Search));
        // The same colour for the in, out and focus states keeps the button's background the page
        // colour whatever state it is in.
        m_btnSearch.SetColor(CButtonST::BTNST_COLOR_BK_IN, crPage);
        m_btnSearch.SetColor(CButtonST::BTNST_COLOR_BK_OUT, crPage);
        m_btnSearch.SetColor(CButtonST::BTNST_COLOR_BK_FOCUS, crPage);
        m_btnSearch.SetTooltipText("查询单词");
    }
    m_editFont = QFont(QStringLiteral("Liberation Sans"));
    m_editFont.setPixelSize(17);
    m_editFont.setWeight(QFont::Bold);
    if (QLineEdit* pEdit = SearchEdit())
        pEdit->setFont(m_editFont);
    CenterWindow();
    return TRUE;
}

void CDictionaryDlg::showEvent(QShowEvent* pEvent)
{
    // Made with the main window, before that window has its place on the screen: the
    // first opening centres on where the main window is now; later ones keep the
    // place the learner left it at.
    if (!m_bPlaced) {
        m_bPlaced = true;
        CenterWindow();
    }
    CSkinDialog::showEvent(pEvent);
}

QLineEdit* CDictionaryDlg::SearchEdit() const
{
    return FindChildControl<QLineEdit>(IDC_DICT_SEARCH_EDIT);
}

std::string CDictionaryDlg::GetSearchWord() const
{
    const QLineEdit* pEdit = SearchEdit();
    return pEdit ? GetWidgetText(pEdit) : std::string();
}

void CDictionaryDlg::SearchWord(const std::string& strWord)
{
    // This is set before searching, so that a later "Init" leaves this search standing instead of
    // showing "a".
    m_bSearchAsked = true;
    VocabularySpeaker().SetEnglishVoice(0);
    QLineEdit* pEdit = SearchEdit();
    if (!pEdit) {
        Search(strWord);
        return;
    }
    // Setting the text searches once through the change notice; the same text set
    // again changes nothing, so search it here too.
    const bool bSame = GetWidgetText(pEdit) == strWord;
    SetWidgetText(pEdit, strWord);
    if (bSame)
        Search(strWord);
    pEdit->setFocus();
}

void CDictionaryDlg::Search(const std::string& strText)
{
    // With a list installed, the answer comes back as WM_WORDLIST_NOTIFY, which sets the current
    // record.
    if (m_wordList.GetControlDispatch()) {
        m_wordList.Search(strText);
        return;
    }
    // No word list installed: the entry comes straight from the main dictionary.
    CDictionaryIndex* pDict = Vocabulary().pDict;
    // Empty or blank text, or a lookup that finds no word, leaves the entry already shown in
    // place.
    if (!pDict || str::Trimmed(strText).empty())
        return;
    pDict->Lookup(strText);
    if (pDict->CurrentEntry().strWord.empty())
        return;
    // CurrentEntry is overwritten by the dictionary's next lookup, so it is copied here. Searching
    // "Apple" right after "apple" skips the read in Lookup but still shows the entry again.
    m_ownRecord = pDict->CurrentEntry();
    m_pCurRecord = &m_ownRecord;
    ShowEnglishEntry(m_ownRecord);
}

LRESULT CDictionaryDlg::OnWordListNotify(WPARAM wParam, LPARAM lParam)
{
    // wParam 0 for an English-keyed dictionary, 1 for a Chinese-keyed one; lParam
    // nonzero when the search box should show the selected word.
    const WordInfo* pRecord = m_wordList.GetSelectWordInfo();
    // Without a selection, the panel keeps what it shows.
    if (!pRecord)
        return 0;
    m_pCurRecord = pRecord;
    if (wParam == 0)
        ShowEnglishEntry(*m_pCurRecord);
    else
        ShowChineseEntry(*m_pCurRecord);
    if (lParam != 0) {
        if (QLineEdit* pEdit = SearchEdit())
            SetWidgetText(pEdit, m_pCurRecord->strWord);
    }
    return 0;
}

void CDictionaryDlg::ShowEnglishEntry(const WordInfo& record)
{
    m_html.SetElementHtmlW("Word", WordHeadHtml(record.strWord, record.strPhonetic, true));
    m_html.SetElementHtml("SpeechImage", SpeechImageHtml("SpeechWord"));
    CNewWordStore* pBook = Vocabulary().pNewWords;
    // Without a new-word book, the button shows the word as not in the book.
    ShowNewWordButton(pBook && pBook->Contains(record.strWord));
    m_html.SetElementHtml("WordType", WordLevelHtml(record.nLevel));
    m_html.SetElementHtml("Explain", DictionaryExplainHtml(record.strExplain));
    m_html.SetElementHtml("Example", BuildWordDetailHtml(record));
}

void CDictionaryDlg::ShowChineseEntry(const WordInfo& record)
{
    m_html.SetElementHtmlW("Word", WordHeadHtml(record.strWord, std::string(), true));
    m_html.SetElementHtml("Explain", ChineseExplainHtml(record.strExplain));
    // Clears the English-only parts, so nothing of an earlier English entry stays on the page.
    for (const char* pId : {"SpeechImage", "NewGlyphora", "WordType", "Example"})
        m_html.SetElementHtml(pId, std::string());
}

void CDictionaryDlg::ShowNewWordButton(bool bInBook)
{
    m_html.SetElementHtml("NewGlyphora", NewWordButtonHtml(bInBook));
}

LRESULT CDictionaryDlg::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    // The command text comes as a pointer to a std::string in wParam, the same way this window
    // sends "Click_Play" to the main window; null carries no command.
    const auto* pCmd = reinterpret_cast<const std::string*>(wParam);
    if (!pCmd)
        return 0;
    const std::string& strCmd = *pCmd;
    CWordSpeaker& speaker = VocabularySpeaker();
    VocabularyServices& services = Vocabulary();
    // Null before any search or list notice: every record command then does nothing.
    const WordInfo* pRecord = m_pCurRecord;

    // The commands are tested in order and the first match wins. Fixed commands must match whole;
    // numbered ones or ones carrying text only have to contain their name.
    if (str::EqualsNoCase(strCmd, "Init")) {
        // The page loads when the window is first shown, after the main window has
        // put its search into the box: that search stands, an empty one too, and
        // "a" only starts the list and the entry. A word in the box (asked for, or
        // typed while the page loaded) is shown rather than "a".
        const std::string strAsked = GetSearchWord();
        // An empty box gets "a" put into it only when no search was asked; otherwise "a" fills the
        // list and the entry while the box stays empty.
        if (!strAsked.empty())
            SearchWord(strAsked);
        else if (m_bSearchAsked)
            Search("a");
        else
            SearchWord("a");
    } else if (str::EqualsNoCase(strCmd, "SpeechWord")) {
        if (pRecord)
            speaker.Speak(pRecord->strWord);
    } else if (Contains(strCmd, "SpeechSample")) {
        if (pRecord) {
            // Takes the numbered '#'-separated item of the examples, then its first '|'-separated
            // part, with the '~' and '^' marks stripped before it is spoken.
            const std::string item = GetSubString("#", pRecord->strExamples, ItemNumber(strCmd, "SpeechSample"));
            std::string english = GetSubString("|", item, 0);
            str::Remove(english, '~');
            str::Remove(english, '^');
            speaker.Speak2(english);
        }
    } else if (Contains(strCmd, "SpeechExplain")) {
        // The text to speak comes in the command itself, so this needs no record.
        speaker.Speak2(TitleToFileName(TextAfter(strCmd, "SpeechExplain")));
    } else if (Contains(strCmd, "SpeechTongYiCi")) {
        if (pRecord)
            speaker.Speak(GetSubString("#", pRecord->strSynonyms, ItemNumber(strCmd, "SpeechTongYiCi")));
    } else if (Contains(strCmd, "SpeechFanYiCi")) {
        if (pRecord)
            speaker.Speak(GetSubString("#", pRecord->strAntonyms, ItemNumber(strCmd, "SpeechFanYiCi")));
    } else if (Contains(strCmd, "SpeechSameLanExplain")) {
        if (pRecord)
            speaker.Speak2(GetSubString("#", pRecord->strEnglishExplain, ItemNumber(strCmd, "SpeechSameLanExplain")));
    } else if (str::EqualsNoCase(strCmd, "AddNewWord")) {
        if (pRecord && services.pNewWords) {
            services.pNewWords->AddWord(pRecord->strWord, pRecord->strPhonetic, pRecord->strExplain, std::string());
            // The button is set at once, without asking the book again.
            ShowNewWordButton(true);
        }
    } else if (str::EqualsNoCase(strCmd, "RemoveNewWord")) {
        if (pRecord && services.pNewWords) {
            services.pNewWords->RemoveWord(pRecord->strWord);
            // Removing from the book also hands the word to addKnownWord, when that is set.
            if (services.addKnownWord)
                services.addKnownWord(pRecord->strWord, pRecord->strPhonetic, pRecord->strExplain);
            ShowNewWordButton(false);
        }
    }
    return 0;
}

BOOL CDictionaryDlg::PreTranslateMessage(MSG* pMsg)
{
    // Return is consumed wherever the focus is. It only searches when pressed in the search box,
    // and never reaches the base handling.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN) {
        const QLineEdit* pEdit = SearchEdit();
        if (pEdit && WidgetFromHandle(pMsg->hwnd) == pEdit)
            Search(GetSearchWord());
        return TRUE;
    }
    return CSkinDialog::PreTranslateMessage(pMsg);
}

void CDictionaryDlg::TellMainWindowClosing()
{
    if (Window* pMainWnd = Window::FromHandle(GetSkinSettings().hMainWnd)) {
        pMainWnd->SendMessage(WM_HIDE_WORD_POPUP, 0, 0);
        // Its address is sent, so the main window must be done with it before SendMessage returns.
        const std::string strPlay = "Click_Play";
        pMainWnd->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strPlay), 0);
    }
}

void CDictionaryDlg::OnCancel()
{
    // Both ways of closing notify the main window before the base class closes the window.
    TellMainWindowClosing();
    CSkinDialog::OnCancel();
}

void CDictionaryDlg::OnCloseButton()
{
    TellMainWindowClosing();
    CSkinDialog::OnCloseButton();
}
