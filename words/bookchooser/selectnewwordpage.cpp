/*
 * Shows the new-word book as a paged word table in the HTML page. InitNewWordPage loads all words
 * from the context's store and arms a timer. The timer waits until the page reports "Init", then
 * sets the choice to the new-word book and builds the current part. Part links, the radio buttons
 * and the size edit box rebuild the table, and each mark updates the store and redraws one cell.
 */
#include "words/bookchooser/selectnewwordpage.h"

#include "platform/strutil.h"
#include "resources/words/bookchooser/bookchooserdialogs.h"
#include "uikit/navigation/numedit.h"
#include "vocabulary/newwordstore.h"
#include "words/bookchooser/choosertexts.h"

namespace {

// Timer armed by InitNewWordPage; it fires every 10 ms until the page is ready.
constexpr UINT kLoadTimer = 100;

}  // namespace

CSelectNewWordPage::CSelectNewWordPage(const BookChooserContext& context, QWidget* pParent)
    : CChooserPage(SelectNewWordTemplate(), context, pParent)
{
    OnMessage(WM_SIZE, &CSelectNewWordPage::OnSize);
    OnMessage(WM_HTML_COMMAND, &CSelectNewWordPage::OnHtmlCommand);
    for (int nID : {IDC_PART_10, IDC_PART_20, IDC_PART_30, IDC_PART_50})
        OnCommand(nID, BN_CLICKED, &CSelectNewWordPage::OnPartRadio);
}

CSelectNewWordPage::~CSelectNewWordPage() = default;

BOOL CSelectNewWordPage::OnInitDialog()
{
    CChooserPage::OnInitDialog();
    // The list can only be written into a loaded page: the page reports "Init".
    CreatePageControls("SelectNewWord.html", "Init");
    if (m_pPartEdit) {
        connect(m_pPartEdit, &QLineEdit::textChanged, this, [this] { CheckRadioOfEdit(); });
        connect(m_pPartEdit, &QLineEdit::editingFinished, this, [this] { OnPartSizeKillFocus(); });
    }
    return TRUE;
}

LRESULT CSelectNewWordPage::OnSize(WPARAM, LPARAM)
{
    PlacePageAndPartRow(3);
    return 0;
}

void CSelectNewWordPage::InitNewWordPage()
{
    ShowPartSize();
    m_nPart = 0;
    // Without a store the list is empty, so the timer later stops without setting a choice.
    m_newWords = m_context.pNewWordStore ? m_context.pNewWordStore->LoadAllWords() : WordInfoMap();
    SetTimer(kLoadTimer, 10);
}

void CSelectNewWordPage::OnTimer(UINT nIDEvent)
{
    if (nIDEvent != kLoadTimer)
        return CChooserPage::OnTimer(nIDEvent);
    if (!m_bPageReady)
        return;
    KillTimer(kLoadTimer);
    // With no new words the previous choice is left as it was, so an empty new-word book is never
    // chosen.
    if (m_newWords.empty())
        return;
    m_strType = NewWordBookName();
    m_strBook = NewWordBookName();
    m_strLesson.clear();
    BuildNewWordList();
}

LRESULT CSelectNewWordPage::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    const std::string& strCmd = *reinterpret_cast<const std::string*>(wParam);
    int nIndex = 0;
    if (str::EqualsNoCase(strCmd, "Init")) {
        m_bPageReady = true;
        return 0;
    }
    if (HandleSpeech(strCmd))
        return 0;
    if (const int bKnown = ParseMarkCommand(strCmd, nIndex); bKnown >= 0) {
        SetNewWordState(nIndex, bKnown);
    } else if (strCmd.size() > 4 && str::EqualsNoCase(std::string_view(strCmd).substr(0, 4), "Part")) {
        const int nPart = str::ToInt(std::string_view(strCmd).substr(4));
        if (nPart != m_nPart) {
            m_nPart = nPart;
            BuildNewWordList();
        }
    }
    return 0;
}

void CSelectNewWordPage::OnPartRadio()
{
    const int nSize = CheckedRadioSize();
    if (nSize == m_nPartSize)
        return;
    m_nPartSize = nSize;
    if (m_pPartEdit)
        m_pPartEdit->SetValue(nSize);
    BuildNewWordList();
}

void CSelectNewWordPage::OnPartSizeKillFocus()
{
    const int nSize = TakeEditPartSize();
    if (nSize != m_nPartSize) {
        m_nPartSize = nSize;
        BuildNewWordList();
    }
}

void CSelectNewWordPage::BuildNewWordList()
{
    const int nCount = static_cast<int>(m_newWords.size());
    // The whole new-word list is paged; m_words receives only the words of the current part, which
    // the mark commands index.
    m_nPart = ClampPart(m_nPart, m_nPartSize, nCount);
    m_html.SetElementHtml("PartInfo", BuildPartLinks(m_nPartSize, nCount, m_nPart));
    ShowWordTable(BuildPartTable(m_newWords, m_nPart, m_nPartSize, LearnAll(), KnownTest(), m_words));
}

void CSelectNewWordPage::SetNewWordState(int nIndex, int bKnown)
{
    if (!MarkListedWord(nIndex, bKnown))
        return;
    const WordInfo& word = m_words[nIndex];
    // The store changes only for an accepted mark. A known word leaves the store, while an unknown
    // word is added back with an empty fourth argument. Without a store, only the page changes.
    if (m_context.pNewWordStore) {
        if (bKnown)
            m_context.pNewWordStore->RemoveWord(word.strWord);
        else
            m_context.pNewWordStore->AddWord(word.strWord, word.strPhonetic, word.strExplain, "");
    }
    m_html.SetElementHtml(kLearnTypeIdPrefix + std::to_string(nIndex), BuildLearnTypeCell(nIndex, word, KnownTest()));
}
