/*
 * Shows the topic tab. A "TypeX" command from the topic page looks up key X in the topic table to
 * find a book and lesson, loads their words and opens the browse page. The browse page reports
 * "LoadWord" when it is ready for the word table. "Click_Return" goes back to the topic page, and
 * a mark redraws one word's cell.
 */
#include "words/bookchooser/selectwordtypepage.h"

#include "common/lessons/wordlesson.h"
#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "platform/strutil.h"
#include "resources/words/bookchooser/bookchooserdialogs.h"
#include "words/bookchooser/choosertexts.h"

namespace {

// Case-insensitive prefix test; a text shorter than the prefix never matches.
bool StartsWithNoCase(const std::string& strText, std::string_view prefix)
{
    return strText.size() >= prefix.size() && str::EqualsNoCase(std::string_view(strText).substr(0, prefix.size()), prefix);
}

}  // namespace

// The topic table is built once, when the page is constructed.
CSelectWordTypePage::CSelectWordTypePage(const BookChooserContext& context, QWidget* pParent)
    : CChooserPage(SelectWordTypeTemplate(), context, pParent), m_topics(BuildTopicTable())
{
    OnMessage(WM_SIZE, &CSelectWordTypePage::OnSize);
    OnMessage(WM_HTML_COMMAND, &CSelectWordTypePage::OnHtmlCommand);
}

CSelectWordTypePage::~CSelectWordTypePage() = default;

BOOL CSelectWordTypePage::OnInitDialog()
{
    CChooserPage::OnInitDialog();
    CreatePageControls("SelectWordType.html", "Init");
    return TRUE;
}

LRESULT CSelectWordTypePage::OnSize(WPARAM, LPARAM)
{
    // The HTML view fills the page less a small margin, and is placed only once its parent dialog
    // is set.
    if (m_html.m_pParentDlg)
        m_html.setGeometry(QRect(QPoint(3, 3), QPoint(width() - 4, height() - 4)));
    return 0;
}

LRESULT CSelectWordTypePage::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    const std::string& strCmd = *reinterpret_cast<const std::string*>(wParam);
    int nIndex = 0;
    if (str::EqualsNoCase(strCmd, "Init")) {
        if (GetTraditionalChinese())
            m_html.ExecFuncNoArgs("GB2Big5", nullptr);
    } else if (str::EqualsNoCase(strCmd, "LoadWord")) {
        ShowTopicWords();
    } else if (str::EqualsNoCase(strCmd, "Click_Return")) {
        m_html.LoadPage(MakeResUrl("SelectWordType.html"), "");
    } else if (HandleSpeech(strCmd)) {
    } else if (const int bKnown = ParseMarkCommand(strCmd, nIndex); bKnown >= 0) {
        SetTopicWordState(nIndex, bKnown);
    } else if (StartsWithNoCase(strCmd, "Type")) {
        // The rest of the command after "Type" is the topic key: "Type12" looks up "12".
        ChooseTopic(strCmd.substr(4));
    }
    return 0;
}

void CSelectWordTypePage::ChooseTopic(const std::string& strKey)
{
    m_strType = TopicName();
    const auto it = m_topics.find(strKey);
    // An unknown key gives an empty value, so book and lesson are empty.
    const std::string strValue = it != m_topics.end() ? it->second : std::string();
    // A value of the form "book|lesson" names both. A value without "|" is used as both the book
    // and the lesson name.
    if (strValue.find('|') != std::string::npos) {
        m_strBook = GetSubString("|", strValue, 0);
        m_strLesson = GetSubString("|", strValue, 1);
    } else {
        m_strBook = strValue;
        m_strLesson = strValue;
    }
    m_words.clear();
    CWordLesson book;
    book.SetKnownWordCheck([this](const std::string& strWord) { return IsKnown(strWord); });
    if (book.Open(m_strType, m_strBook))
        book.LoadLessonWords(m_strLesson, m_words, false);
    // The words are loaded before the browse page; its "LoadWord" command then writes them out
    // through ShowTopicWords.
    m_html.LoadPage(MakeResUrl("BrowseWord.html"), "LoadWord");
    m_html.m_bAllowMouseMove = TRUE;
}

void CSelectWordTypePage::ShowTopicWords()
{
    m_html.SetElementText("Title", ToTraditionalChinese(str::Format("%s %s(共%d个单词)", m_strBook.c_str(),
                                                                    m_strLesson.c_str(), static_cast<int>(m_words.size()))));
    const int bLearnAll = LearnAll();
    const WordRowColors colors = SkinRowColors();
    std::u16string table = kWordTableStart;
    for (const auto& [nIndex, word] : m_words) {
        // Known words are left out unless m_bShowKnown is set, but they keep their index in
        // m_words, so marks still find the right word.
        if (!m_bShowKnown && IsKnown(word.strWord))
            continue;
        table += BuildWordRow(word, nIndex, colors, PhraseMarker(word, bLearnAll),
                              BuildLearnTypeCell(nIndex, word, KnownTest()));
    }
    table += kWordTableEnd;
    ShowWordTable(table);
}

void CSelectWordTypePage::SetTopicWordState(int nIndex, int bKnown)
{
    // Only the marked word's cell is redrawn; its row stays in the table even after the word
    // becomes known.
    if (!MarkListedWord(nIndex, bKnown))
        return;
    m_html.SetElementHtml(kLearnTypeIdPrefix + std::to_string(nIndex),
                          BuildLearnTypeCell(nIndex, m_words[nIndex], KnownTest()));
}
