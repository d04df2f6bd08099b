#include "modules/film/panes/mediaalllyricctrl.h"

#include "modules/audio/panel/lyriclookup.h"
#include "modules/common/pagehtml.h"
#include "modules/film/panes/filmpanehtml.h"
#include "platform/strutil.h"
#include "uikit/pages/pagemessages.h"

#include <cmath>
#include <cstdlib>

namespace {

constexpr std::string_view kSkipCommand = "Click_SkipToIndex:";
// A list longer than any film's stays usable: a subtitle file of a hundred thousand
// lines, or of lines of kilobytes each, would take the page minutes to lay out and most
// of its memory. Lines past the list are still played and shown in the subtitle pane;
// here nothing lights up for them.
constexpr std::size_t kMostListedLines = 5000;
constexpr std::size_t kMostListedBytes = 8u << 20;

}  // namespace

CMediaAllLyricCtrl::CMediaAllLyricCtrl(QWidget* pParent) : CHtmlCtrl(pParent)
{
    OnMessage(WM_HTML_COMMAND, &CMediaAllLyricCtrl::OnHtmlCommand);
}

LyricLine CMediaAllLyricCtrl::FindLyricLineAtOrBefore(const LyricLineMap& lines, int nTimeMs)
{
    const LyricLine* pLine = FindLyricLineAt(lines, nTimeMs);
    return pLine ? *pLine : LyricLine();
}

void CMediaAllLyricCtrl::SetLines(LyricLineMap lines, BOOL bRender)
{
    if (bRender) {
        ScopedWaitCursor wait;
        ClearLines();
        std::string strHtml;
        std::size_t nListed = 0;
        for (const auto& [nStart, line] : lines) {
            if (nListed == kMostListedLines || strHtml.size() >= kMostListedBytes) {
                strHtml += str::Format("<div class=\"TooMany\">本字幕共 %zu 句，这里只列出前 %zu 句。</div>",
                                       lines.size(), nListed);
                break;
            }
            strHtml += AllLyricLineBlock(line);
            ++nListed;
        }
        SetElementHtml("Text", strHtml);
    }
    m_mapLines = std::move(lines);
}

void CMediaAllLyricCtrl::UpdatePosition(double dSeconds)
{
    const LyricLine* pFound = FindLyricLineAtSeconds(m_mapLines, dSeconds);
    const LyricLine line = pFound ? *pFound : LyricLine();
    if (SameLyricLine(line, m_currentLine))
        return;
    if (line.nNumber != 0)
        SetElementHtml(str::Format("SubTitle%d", line.nNumber), AllLyricLineTable(line, true));
    if (!IsEmptyLyricLine(m_currentLine)) {
        SetElementHtml(str::Format("SubTitle%d", m_currentLine.nNumber), AllLyricLineTable(m_currentLine, false));
        FocusElement(str::Format("SubTitle%d", m_currentLine.nNumber + 1));
    }
    m_currentLine = line;
}

void CMediaAllLyricCtrl::ClearLines()
{
    m_mapLines.clear();
    m_currentLine = LyricLine();
    SetElementHtml("Text", "");
}

LRESULT CMediaAllLyricCtrl::OnHtmlCommand(WPARAM wParam, LPARAM lParam)
{
    if (const auto* pCmd = reinterpret_cast<const std::string*>(wParam))
        HandleCommand(*pCmd, wParam, lParam);
    return 0;
}

void CMediaAllLyricCtrl::OnAppCmd(std::string strCmd)
{
    // The page's commands may come straight here; the film page's forwarded ones take
    // the same road.
    if (CommandStartsWith(strCmd, kSkipCommand))
        HandleCommand(strCmd, reinterpret_cast<WPARAM>(&strCmd), 0);
    else
        CHtmlCtrl::OnAppCmd(std::move(strCmd));
}

void CMediaAllLyricCtrl::HandleCommand(const std::string& strCmd, WPARAM wParam, LPARAM lParam)
{
    Window* pParent = GetParent();
    if (!pParent)
        return;
    if (CommandStartsWith(strCmd, kSkipCommand)) {
        const int nLine = std::atoi(strCmd.c_str() + kSkipCommand.size());
        pParent->SendMessage(WM_SKIP_TO_LINE, static_cast<WPARAM>(nLine), 0);
    } else {
        pParent->SendMessage(WM_HTML_COMMAND, wParam, lParam);
    }
}
