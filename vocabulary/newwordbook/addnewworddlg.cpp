/*
 * Runs the add-or-modify word dialog: each edit of the word box looks the text up in the main
 * dictionary and fills the explanation box and the phonetic shown in an HTML pane. The phonetic is
 * written into the page by ShowPhonetic, both when the page sends "Init" and after every look-up.
 * On OK the boxes are copied back into m_strWord and m_strExplain, while m_strPhonetic keeps what
 * the last look-up left.
 */
#include "vocabulary/newwordbook/addnewworddlg.h"

#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "platform/strutil.h"
#include "resources/vocabulary/vocabularydialogs.h"
#include "vocabulary/dictionaryindex.h"
#include "vocabulary/services/vocabularyservices.h"

#include <QLineEdit>

CAddNewWordDlg::CAddNewWordDlg(QWidget* pParent) : CSkinDialog(AddNewWordDlgTemplate(), pParent)
{
    m_bShowOK = true;
    SetOKButtonText("添加");
    OnMessage(WM_HTML_COMMAND, &CAddNewWordDlg::OnHtmlCommand);
    OnMessage(WM_SKIN_BUTTON, &CAddNewWordDlg::OnSkinButton);
    OnCommand(IDC_ADDWORD_WORD, EN_CHANGE, [this] { LookupTypedWord(); });
}

CAddNewWordDlg::~CAddNewWordDlg() = default;

BOOL CAddNewWordDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    m_html.CreateFromControl(this, IDC_ADDWORD_PHONETIC, nullptr, FALSE);
    m_html.LoadPage(MakeResUrl("Pronunciation.html"), "Init");
    // A word given by the caller switches the dialog to modify mode with the word box read-only.
    if (!m_strWord.empty()) {
        m_strTitle = "修改生词";
        SetWindowText(m_strTitle);
        // The look-up this change runs leaves the dictionary's phonetic of the word.
        SetDlgItemText(IDC_ADDWORD_WORD, m_strWord);
        if (auto* pEdit = FindChildControl<QLineEdit>(IDC_ADDWORD_WORD))
            pEdit->setReadOnly(true);
        // Setting the word box above ran LookupTypedWord, which filled this box from the
        // dictionary; writing it after that lets the caller's explanation win.
        SetDlgItemText(IDC_ADDWORD_EXPLAIN, m_strExplain);
    }
    return TRUE;
}

void CAddNewWordDlg::LookupTypedWord()
{
    const std::string strText = GetDlgItemText(IDC_ADDWORD_WORD);
    WordInfo entry;
    // Without a dictionary, entry stays empty and the else branch clears the phonetic and the
    // explanation.
    if (CDictionaryIndex* pDict = Vocabulary().pDict) {
        pDict->Lookup(strText);
        entry = pDict->CurrentEntry();
    }
    if (!entry.strWord.empty() && str::EqualsNoCase(entry.strWord, strText)) {
        std::string strExplain = entry.strExplain;
        // The dictionary's "#" sense separators are shown as "; ".
        str::Replace(strExplain, "#", "; ");
        m_strPhonetic = entry.strPhonetic;
        ShowPhonetic();
        SetDlgItemText(IDC_ADDWORD_EXPLAIN, strExplain);
    } else {
        m_strPhonetic.clear();
        ShowPhonetic();
        SetDlgItemText(IDC_ADDWORD_EXPLAIN, std::string());
    }
}

void CAddNewWordDlg::ShowPhonetic()
{
    m_html.SetElementTextW("Pronunciation", PhoneticToUnicode(m_strPhonetic));
}

LRESULT CAddNewWordDlg::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    const auto* pCmd = reinterpret_cast<const std::string*>(wParam);
    if (pCmd && str::EqualsNoCase(*pCmd, "Init"))
        ShowPhonetic();
    return 0;
}

LRESULT CAddNewWordDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    // Only OK copies the boxes back; on any other button the members keep what the caller set.
    if (static_cast<int>(wParam) == ID_OK) {
        m_strWord = GetDlgItemText(IDC_ADDWORD_WORD);
        m_strExplain = GetDlgItemText(IDC_ADDWORD_EXPLAIN);
    }
    return 0;
}
