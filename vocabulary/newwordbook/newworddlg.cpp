/*
 * Shows the new-word book as an HTML table and keeps three copies of it in step: the page rows,
 * m_book, and the new-word store. After the page is loaded, its "Init" command loads m_book from
 * the store and writes the rows; later page commands speak, edit, remove or mark a word, and the
 * buttons add, import, export and clear. Each edit touches the store, m_book and the page row
 * whose id is "tr_" + word. The virtual RunWordDialog, ReadCsvFile and WriteCsvFile are where the
 * other dialogs run.
 */
#include "vocabulary/newwordbook/newworddlg.h"

#include "common/lessons/csvtable.h"
#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "platform/gbk.h"
#include "platform/strutil.h"
#include "resources/vocabulary/vocabularyart.h"
#include "resources/vocabulary/vocabularydialogs.h"
#include "uikit/skin/skinsettings.h"
#include "vocabulary/newwordbook/addnewworddlg.h"
#include "vocabulary/dictionaryindex.h"
#include "vocabulary/services/vocabularyservices.h"
#include "vocabulary/lookup/wordlookup.h"

#include <QGuiApplication>

namespace {

// Longer texts are no words: a message shows only their start.
constexpr int kShownWordBytes = 40;

// Sets the wait cursor for one scope and restores it on every way out, early returns included;
// copying is deleted so each set is restored exactly once.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

bool StartsWithNoCase(const std::string& strCmd, std::string_view prefix)
{
    // The size test comes first, so a command shorter than the prefix never matches.
    return strCmd.size() >= prefix.size() && str::EqualsNoCase(std::string_view(strCmd).substr(0, prefix.size()), prefix);
}

std::string ShownWord(const std::string& word)
{
    // A 50-byte text shows its first 40 bytes, cut by MbcsLeft, followed by "...".
    if (static_cast<int>(word.size()) <= kShownWordBytes)
        return word;
    return MbcsLeft(word, kShownWordBytes) + "...";
}

}  // namespace

CNewWordDlg::CNewWordDlg(QWidget* pParent) : CSkinDialog(NewWordDlgTemplate(), pParent)
{
    SetCancelButtonText("退出");
    OnMessage(WM_HTML_COMMAND, &CNewWordDlg::OnHtmlCommand);
    OnCommand(IDC_NEWWORD_ADD, BN_CLICKED, [this] { OnAddWord(); });
    OnCommand(IDC_NEWWORD_IMPORT, BN_CLICKED, [this] { OnImport(); });
    OnCommand(IDC_NEWWORD_EXPORT_MP3, BN_CLICKED, [this] { OnExportMp3(); });
    OnCommand(IDC_NEWWORD_EXPORT_TEXT, BN_CLICKED, [this] { OnExportText(); });
    OnCommand(IDC_NEWWORD_CLEAR, BN_CLICKED, [this] { OnClear(); });
}

CNewWordDlg::~CNewWordDlg() = default;

BOOL CNewWordDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    const SkinSettings& skin = GetSkinSettings();
    // Kept as UTF-16 because AddRow passes it to the page script with every row.
    m_strSelColour = GbkToUtf16(ColorToHtml(skin.crButtonBK));

    const struct {
        CButtonST& button;
        int nID;
        VocabularyIcon icon;
    } buttons[] = {
        {m_btnAdd, IDC_NEWWORD_ADD, VocabularyIcon::AddWord},
        {m_btnImport, IDC_NEWWORD_IMPORT, VocabularyIcon::ImportWords},
        {m_btnExportText, IDC_NEWWORD_EXPORT_TEXT, VocabularyIcon::ImportWords},
        {m_btnExportMp3, IDC_NEWWORD_EXPORT_MP3, VocabularyIcon::ExportMp3},
        {m_btnClear, IDC_NEWWORD_CLEAR, VocabularyIcon::ClearBook},
    };
    for (const auto& entry : buttons) {
        // A button whose control is not in the template is left unstyled.
        if (!entry.button.SubclassDlgItem(entry.nID, this))
            continue;
        entry.button.SetIcon(DrawVocabularyIcon(entry.icon));
        entry.button.SetColor(CButtonST::BTNST_COLOR_BK_IN, skin.crPageBK);
        entry.button.SetColor(CButtonST::BTNST_COLOR_BK_OUT, skin.crPageBK);
        entry.button.SetColor(CButtonST::BTNST_COLOR_BK_FOCUS, skin.crPageBK);
    }
    m_html.CreateFromControl(this, IDC_NEWWORD_HTML, Window::FromHandle(skin.hMainWnd), TRUE);
    // OnHtmlCommand fills the table when the page sends the "Init" command.
    m_html.LoadPage(MakeResUrl("NewWord.html"), "Init");
    return TRUE;
}

int CNewWordDlg::RunWordDialog(CAddNewWordDlg& dlg)
{
    return dlg.DoModal();
}

BOOL CNewWordDlg::ReadCsvFile(CCsvTable& table)
{
    return table.Import(std::string());
}

BOOL CNewWordDlg::WriteCsvFile(CCsvTable& table)
{
    return table.Export(std::string(), TRUE);
}

void CNewWordDlg::WriteEmptyTable()
{
    // "%%" yields the literal "100%"; replacing the whole WordList element drops every row, which
    // is how OnClear empties the page.
    const std::string strHeader = str::Format(
        "<table width=100%% border=0 cellspacing=1 cellpadding=1 id=\"tb_Data\">"
        "<tr style=\"background:%s;\"><td class=\"td_title\">序号</td><td class=\"td_title\">单词</td>"
        "<td class=\"td_title\">音标</td><td class=\"td_title\">解释</td><td class=\"td_title\">操作</td></tr>"
        "</table>",
        ColorToHtml(GetSkinSettings().crButtonBK).c_str());
    m_html.SetElementHtml("WordList", strHeader);
}

void CNewWordDlg::AddRow(int nNumber, const std::string& word, const std::string& phonetic, const std::string& explain)
{
    // The script receives the list's first entry as its last argument.
    m_html.ExecFuncW("addRow",
                     {GbkToUtf16(ToTraditionalChinese(explain)), PhoneticToUnicode(phonetic), GbkToUtf16(word),
                      GbkToUtf16(std::to_string(nNumber)), m_strSelColour},
                     nullptr);
}

void CNewWordDlg::FillRows()
{
    WaitCursor wait;
    int nNumber = 1;
    // Rows are numbered from 1 in the iteration order of m_book.
    for (const auto& [word, entry] : m_book)
        AddRow(nNumber++, word, entry.strPhonetic, entry.strExplain);
    UpdateCount();
}

void CNewWordDlg::UpdateCount()
{
    SetDlgItemText(IDC_NEWWORD_COUNT, "生词总数: " + std::to_string(m_book.size()));
    // The label is drawn over the skin: the dialog repaints the skin behind it.
    if (QWidget* pLabel = GetDlgItem(IDC_NEWWORD_COUNT).widget())
        update(pLabel->geometry());
}

LRESULT CNewWordDlg::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    const auto* pCmd = reinterpret_cast<const std::string*>(wParam);
    if (!pCmd)
        return 0;
    const std::string& strCmd = *pCmd;
    if (str::EqualsNoCase(strCmd, "Init")) {
        if (CNewWordStore* pBook = Vocabulary().pNewWords)
            pBook->LoadEntries(m_book);
        WriteEmptyTable();
        FillRows();
        // The rows change colour under the mouse.
        m_html.m_bAllowMouseMove = TRUE;
    } else if (StartsWithNoCase(strCmd, "Click_Speech:")) {
        // 13 is the length of "Click_Speech:" and of "Click_Modify:"; the rest of the command is
        // the word, just as after "remove" (6) and "IKnew" (5).
        SpeakWord(strCmd.substr(13));
    } else if (StartsWithNoCase(strCmd, "Click_Modify:")) {
        ModifyWord(strCmd.substr(13));
    } else if (StartsWithNoCase(strCmd, "remove")) {
        // A link's command comes while the page is still deciding on the navigation:
        // the page takes script calls again once that is done.
        QMetaObject::invokeMethod(this, [this, word = strCmd.substr(6)] { RemoveWord(word); }, Qt::QueuedConnection);
    } else if (StartsWithNoCase(strCmd, "IKnew")) {
        // Queued like remove; the word is captured by value because the call runs after this
        // handler has returned.
        QMetaObject::invokeMethod(this, [this, word = strCmd.substr(5)] { MarkKnown(word); }, Qt::QueuedConnection);
    }
    return 0;
}

void CNewWordDlg::SpeakWord(const std::string& word)
{
    CWordSpeaker& speaker = VocabularySpeaker();
    speaker.SetEnglishMaleVoice();
    speaker.Speak(word);
}

void CNewWordDlg::ModifyWord(const std::string& word)
{
    // A word missing from m_book still opens the dialog, with an empty phonetic and explanation.
    const auto it = m_book.find(word);
    CAddNewWordDlg dlg(this);
    dlg.m_strWord = word;
    if (it != m_book.end()) {
        dlg.m_strPhonetic = it->second.strPhonetic;
        dlg.m_strExplain = it->second.strExplain;
    }
    if (RunWordDialog(dlg) != IDOK)
        return;
    m_html.ExecFuncW("Modify", {GbkToUtf16(ToTraditionalChinese(dlg.m_strExplain)), GbkToUtf16("tr_" + word)}, nullptr);
    if (CNewWordStore* pBook = Vocabulary().pNewWords) {
        // AddWord writes phonetic and explanation only for a word not yet listed, so the word is
        // removed first to make the new explanation stick.
        pBook->RemoveWord(word);
        pBook->AddWord(dlg.m_strWord, dlg.m_strPhonetic, dlg.m_strExplain, std::string());
    }
    // operator[] creates the entry if it was missing; only the explanation is updated here, and
    // the phonetic in m_book stays as it was.
    WordBrief& entry = m_book[word];
    entry.strWord = word;
    entry.strExplain = dlg.m_strExplain;
}

void CNewWordDlg::RemoveWord(const std::string& word)
{
    // On "No" nothing changes anywhere.
    if (ShowMessageBox("是否移除生词?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    if (CNewWordStore* pBook = Vocabulary().pNewWords)
        pBook->RemoveWord(word);
    m_book.erase(word);
    m_html.ExecFuncW("Delete", {GbkToUtf16("tr_" + word)}, nullptr);
    UpdateCount();
}

void CNewWordDlg::MarkKnown(const std::string& word)
{
    if (ShowMessageBox("是否记为已掌握?", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    std::string phonetic, explain;
    // Phonetic and explanation are read before the entry is erased; a word missing from m_book
    // passes empty strings to addKnownWord.
    if (const auto it = m_book.find(word); it != m_book.end()) {
        phonetic = it->second.strPhonetic;
        explain = it->second.strExplain;
    }
    VocabularyServices& services = Vocabulary();
    if (services.pNewWords)
        services.pNewWords->RemoveWord(word);
    m_book.erase(word);
    if (services.addKnownWord)
        services.addKnownWord(word, phonetic, explain);
    if (services.clearReview)
        services.clearReview(word);
    UpdateCount();
    m_html.ExecFuncW("Delete", {GbkToUtf16("tr_" + word)}, nullptr);
}

void CNewWordDlg::OnAddWord()
{
    CAddNewWordDlg dlg(this);
    if (RunWordDialog(dlg) != IDOK)
        return;
    // A blank word ends the add with nothing changed.
    const std::string word = str::Trimmed(dlg.m_strWord);
    if (word.empty())
        return;
    // For a word already in the book, the store still gets AddWord, but no row is added and m_book
    // keeps its old entry.
    const bool bNew = m_book.find(word) == m_book.end();
    if (bNew)
        AddRow(static_cast<int>(m_book.size()) + 1, word, dlg.m_strPhonetic, dlg.m_strExplain);
    if (CNewWordStore* pBook = Vocabulary().pNewWords)
        pBook->AddWord(word, dlg.m_strPhonetic, dlg.m_strExplain, std::string());
    if (bNew) {
        WordBrief& entry = m_book[word];
        entry.strWord = word;
        entry.strPhonetic = dlg.m_strPhonetic;
        entry.strExplain = dlg.m_strExplain;
    }
    UpdateCount();
}

void CNewWordDlg::OnImport()
{
    // "Yes" opens the help and ends without importing.
    if (ShowMessageBox("您是否要先查看帮助，了解如何导入?", MB_YESNO | MB_ICONQUESTION) == IDYES) {
        if (Vocabulary().showHelp)
            Vocabulary().showHelp("Html/word/importnewword.html");
        return;
    }
    WaitCursor wait;
    CCsvTable table;
    if (!ReadCsvFile(table))
        return;
    ImportRows(table);
}

void CNewWordDlg::ImportRows(const CCsvTable& table)
{
    VocabularyServices& services = Vocabulary();
    for (int nRow = 0;; ++nRow) {
        // Column 0 holds the word and column 1 the explanation; the first row with a blank word
        // ends the import, so later rows are never read.
        const std::string word = str::Trimmed(Utf16ToGbk(table.GetCell(nRow, 0)));
        if (word.empty())
            break;
        std::string explain = Utf16ToGbk(table.GetCell(nRow, 1));
        // Words with Chinese characters, and words already in m_book or in the store, are skipped
        // without a message.
        if (ContainsChinese(word) || m_book.count(word) != 0 ||
            (services.pNewWords && services.pNewWords->Contains(word)))
            continue;
        std::string phonetic;
        WordInfo entry;
        // A base form may answer: for "cats" the phonetic of "cat" is stored under "cats", and a
        // blank explanation is taken from that entry with "#" shown as "; ".
        if (services.pDict && LookupInflectedWord(*services.pDict, word, entry, FALSE)) {
            str::Trim(explain);
            if (explain.empty()) {
                explain = entry.strExplain;
                str::Replace(explain, "#", "; ");
            }
            phonetic = entry.strPhonetic;
        }
        // A word with no explanation, either from the file or from the dictionary, is reported
        // with its 1-based row number and skipped.
        if (str::Trimmed(explain).empty()) {
            ShowMessageBox(str::Format("第【%d】行,单词【%s】找不到解释，无法添加到生词本中!", nRow + 1,
                                       ShownWord(word).c_str()));
            continue;
        }
        AddRow(static_cast<int>(m_book.size()) + 1, word, phonetic, explain);
        if (services.pNewWords)
            services.pNewWords->AddWord(word, phonetic, explain, std::string());
        WordBrief& added = m_book[word];
        added.strWord = word;
        added.strPhonetic = phonetic;
        added.strExplain = explain;
    }
    UpdateCount();
}

void CNewWordDlg::OnExportMp3()
{
    WordInfoMap words;
    int nNumber = 1;
    for (const auto& [word, entry] : m_book) {
        // The export map's keys count from 1 in the iteration order of m_book.
        WordInfo& info = words[nNumber++];
        info.strWord = word;
        info.strPhonetic = entry.strPhonetic;
        info.strExplain = entry.strExplain;
    }
    if (Vocabulary().exportMp3)
        Vocabulary().exportMp3(words, "我的生词本");
}

void CNewWordDlg::OnExportText()
{
    WaitCursor wait;
    CCsvTable table;
    int nRow = 0;
    for (const auto& [word, entry] : m_book) {
        // Column 0 holds the word, column 1 the phonetic, and column 2 the explanation in
        // traditional characters.
        table.SetCell(nRow, 0, GbkToUtf16(word));
        table.SetCell(nRow, 1, PhoneticToUnicode(entry.strPhonetic));
        table.SetCell(nRow, 2, GbkToUtf16(ToTraditionalChinese(entry.strExplain)));
        ++nRow;
    }
    WriteCsvFile(table);
}

void CNewWordDlg::OnClear()
{
    if (ShowMessageBox("清空后无法恢复，您确定要清空生词本吗？", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    // The store is emptied first; m_book, the table and the count follow, and nothing can be
    // restored afterwards.
    if (CNewWordStore* pBook = Vocabulary().pNewWords)
        pBook->Clear();
    m_book.clear();
    WriteEmptyTable();
    UpdateCount();
}
