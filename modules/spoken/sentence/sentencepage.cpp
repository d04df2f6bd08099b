/*
 * Shows a phrase book on the sentence page. A "Sentence:" command stores the selection, loads the
 * book's lines into m_lines, renders them as one HTML table and saves the selection to the
 * settings file. Each variant row's id "Speech:n.i" names sentence n and English variant i, where
 * the variants of a line are separated by '|'. "Click_Speech:" commands carry that "n.i", which
 * SpeakVariant looks up in m_lines and speaks without its trailing note. New words are marked in
 * every variant and re-marked in place when the new-word book changes. Speech notifies this page
 * while it is active and stops when it is deactivated.
 */
#include "modules/spoken/sentence/sentencepage.h"

#include "common/system/filehelpers.h"
#include "common/system/windowhelpers.h"
#include "common/text/texthelpers.h"
#include "modules/common/pagehtml.h"
#include "modules/spoken/export/spokenexportmp3dlg.h"
#include "modules/spoken/mainpage/spokencatalogue.h"
#include "modules/spoken/mainpage/spokenmainpage.h"
#include "platform/strutil.h"
#include "resources/spoken/spokendialogs.h"
#include "uikit/html/htmltext.h"
#include "uikit/pages/pagemessages.h"
#include "uikit/skin/controlbase.h"
#include "uikit/skin/skinsettings.h"
#include "vocabulary/newwordstore.h"

#include <algorithm>

std::string SpokenPartOfVariant(const std::string& strVariant)
{
    for (std::string_view mark : {std::string_view("("), std::string_view("（"), std::string_view("*")}) {
        // str::Find walks whole characters, so a GBK trail byte is never taken for a mark.
        const int nAt = str::Find(strVariant, mark);
        // For example, "Thank you (formal)" gives "Thank you " with its space kept; a variant with
        // no mark is returned whole.
        if (nAt >= 0)
            return strVariant.substr(0, static_cast<std::size_t>(nAt));
    }
    return strVariant;
}

CSentencePage::CSentencePage(const ModulePageContext& context, QWidget* pParent)
    : CSpokenChildPage(SentencePageTemplate(), context, 1, pParent), m_speech(context.pSpeech)
{
    OnMessage(WM_REFRESH_NEW_WORD, &CSentencePage::OnRefreshNewWordMessage);
    OnMessage(WM_PAGE_ACTIVATE, &CSentencePage::OnPageActivate);
    OnMessage(WM_PAGE_DEACTIVATE, &CSentencePage::OnPageDeactivate);
    OnMessage(WM_SKIN_CHANGED, &CSentencePage::OnSkinChanged);
}

CSentencePage::~CSentencePage() = default;

BOOL CSentencePage::OnInitDialog()
{
    CSpokenChildPage::OnInitDialog();
    CreateHtml("Sentence.html");
    return TRUE;
}

void CSentencePage::OnPageCommand(const std::string& strCommand, LPARAM)
{
    // The substr offsets below are the prefix lengths: 13 for "Click_Speech:", 8 for "NewWord:"
    // and 20 for "RefreshNewWordState:".
    if (CommandStartsWith(strCommand, "Sentence:"))
        OpenBook(strCommand);
    else if (CommandStartsWith(strCommand, "Click_Speech:"))
        SpeakVariant(strCommand.substr(13));
    else if (CommandStartsWith(strCommand, "NewWord:")) {
        if (Window* pMain = MainWindow()) {
            std::string strWord = strCommand.substr(8);
            // strWord and the view are passed by address for this synchronous send only; the word
            // pop-up needs them only during the call.
            pMain->SendMessage(WM_SHOW_WORD_POPUP, reinterpret_cast<WPARAM>(&strWord),
                               reinterpret_cast<LPARAM>(&m_html));
        }
        // The selection is cleared even when there is no main window to show the pop-up.
        m_html.ClearSelection();
    } else if (CommandStartsWith(strCommand, "RefreshNewWordState:")) {
        // The view passes the word pop-up's report on as this command.
        OnRefreshNewWord(strCommand.substr(20));
    } else if (str::EqualsNoCase(strCommand, "Click_Print")) {
        m_html.Print();
    } else if (str::EqualsNoCase(strCommand, "Click_ExportMp3")) {
        // A phrase book has no dialogue name: the title ends with the book.
        RunSpokenExportMp3Dlg(str::Trimmed(m_strType + " " + m_strBook + " " + m_strLesson), m_lines,
                              SpokenExportJob::Sentences, m_context.pSpeech, this);
    }
}

void CSentencePage::OnPageLoaded()
{
    // Marking ready here lets the parent's following LoadSpokenSet send the sentence command
    // straight to this page.
    if (m_pParent)
        m_pParent->SetSentencePageReady();
}

void CSentencePage::OpenBook(const std::string& strCommand)
{
    ScopedWaitCursor wait;
    // The selection must be read first, because it points m_lessonFile at the book that RenderList
    // loads. It is saved only afterwards.
    ReadSelection(strCommand);
    RenderList();
    WriteSpokenSelection({m_strDir, m_strType, m_strBook, m_strLesson}, m_context.strIniPath);
}

std::string CSentencePage::MarkNewWords(const std::string& strText)
{
    // Without a new-word store the text is only escaped.
    if (!m_context.pNewWordStore)
        return HtmlEscape(strText);
    return MarkNewWordsInHtml(*m_context.pNewWordStore, strText, "red", TRUE);
}

void CSentencePage::RenderList()
{
    m_lessonFile.LoadDialogue("", m_lines, false);
    m_html.SetElementText("Title", m_strType + " " + m_strBook);
    const SkinSettings& skin = GetSkinSettings();
    // "%%" prints a literal '%'. Skin colours are baked into the row styles, so a skin change
    // needs a full re-render, which OnSkinChanged does.
    const std::string strHead = str::Format(
        "width:100%%; font-size:13px; font-family:宋体; font-weight:700; height:16px; color:#FFFFFF;background-color:%s;",
        ColorToHtml(skin.crButtonBK).c_str());
    const std::string strRow =
        str::Format("width:100%%; font-size:13px; font-family:Arial; height:14px; background-color:%s; cursor:pointer;",
                    ColorToHtml(skin.crContentBK).c_str());
    std::string html = "<table width=\"100%\" border=0 cellpadding=0 cellspacing=0>";
    for (const auto& [n, item] : m_lines) {
        html += "<tr class=\"SentenceHead\" style=\"" + strHead +
                "\" onmouseover=\"this.style.color='#F00'\" onmouseout=\"this.style.color='#FFF'\">"
                "<td colspan=2><span style=\"margin:5px\">" +
                str::Format("%d. ", n) + HtmlEscape(item.strChinese) + "</span></td></tr>";
        // This counts the '|' separators: "a|b|c" gives 2 and rows i = 0..2, while a line with no
        // '|' gets one row.
        const int nVariants = CountSeparators("|", item.strEnglish);
        for (int i = 0; i <= nVariants; ++i) {
            // The row id is what SpeakVariant parses after a click, and the span id "English n.i"
            // is what OnRefreshNewWord rewrites.
            html += str::Format("<tr class=\"SentenceRow\" style=\"%s\" id=\"Speech:%d.%d\" "
                                "onmouseover=\"this.style.color='#F00'\" onmouseout=\"this.style.color='#000'\" "
                                "onclick=\"external.OnHtmlClick(id)\"><td width=32></td><td><span id=\"English%d.%d\">",
                                strRow.c_str(), n, i, n, i) +
                    MarkNewWords(GetSubString("|", item.strEnglish, i)) + "</span></td></tr>";
        }
    }
    html += "</table>";
    m_html.SetElementHtml("SpokenList", html);
}

std::string CSentencePage::Variant(int nSentence, int nVariant) const
{
    const auto it = m_lines.find(nSentence);
    // An unknown sentence number gives an empty string, which SpeakVariant then passes on to be
    // spoken.
    return it == m_lines.end() ? std::string() : GetSubString("|", it->second.strEnglish, nVariant);
}

void CSentencePage::SpeakVariant(const std::string& strNumbers)
{
    // "3.1" gives sentence 3, variant 1; a missing part is read through str::ToInt.
    const int n = str::ToInt(GetSubString(".", strNumbers, 0));
    const int i = str::ToInt(GetSubString(".", strNumbers, 1));
    m_speech.Speak2(SpokenPartOfVariant(Variant(n, i)));
}

int CSentencePage::OnRefreshNewWord(const std::string& strWord)
{
    if (strWord.empty())
        return -1;
    // The word is matched, ignoring case, against each variant's freshly marked HTML; only spans
    // that contain it are rewritten, and the others keep their content.
    const std::string strLower = str::ToLower(strWord);
    for (const auto& [n, item] : m_lines) {
        const int nVariants = CountSeparators("|", item.strEnglish);
        for (int i = 0; i <= nVariants; ++i) {
            const std::string html = MarkNewWords(GetSubString("|", item.strEnglish, i));
            if (str::ToLower(html).find(strLower) != std::string::npos)
                m_html.SetElementHtml(str::Format("English%d.%d", n, i), html);
        }
    }
    return 0;
}

LRESULT CSentencePage::OnRefreshNewWordMessage(WPARAM wParam, LPARAM)
{
    const auto* pWord = reinterpret_cast<const std::string*>(wParam);
    // A null word pointer gives -1, as an empty word does.
    return pWord ? OnRefreshNewWord(*pWord) : -1;
}

LRESULT CSentencePage::OnPageActivate(WPARAM, LPARAM)
{
    // Speech reports to this page while the page is active.
    m_speech.SetNotifyWindow(GetSafeHwnd());
    return 0;
}

LRESULT CSentencePage::OnPageDeactivate(WPARAM, LPARAM)
{
    // Leaving the page stops any speech and sets the English voice back to 0.
    m_speech.Stop();
    m_speech.SetEnglishVoice(0);
    return 0;
}

LRESULT CSentencePage::OnSkinChanged(WPARAM, LPARAM)
{
    // Before the page has loaded there are no elements to fill, and the next OpenBook renders with
    // the current skin anyway.
    if (m_bPageLoaded)
        RenderList();
    return 0;
}
