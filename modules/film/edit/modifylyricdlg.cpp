/*
 * Edits one subtitle line at a time in a private copy of the map. The current line is shown in two
 * text boxes. Each skin button first writes the boxes back into the copy under the line's start
 * time, and then 上一句 or 下一句 steps to the neighbour that NeighbourLyricLine finds. The caller reads
 * the copy with GetLines after IDOK.
 */
#include "modules/film/edit/modifylyricdlg.h"

#include "modules/film/edit/lyricedit.h"
#include "platform/gbk.h"
#include "resources/film/filmtooldialogs.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinsettings.h"

#include <QFont>
#include <QWidget>

CModifyLyricDlg::CModifyLyricDlg(QWidget* pParent) : CSkinDialog(ModifyLyricTemplate(), pParent)
{
    m_bShowOK = true;
    m_strOKText = "保存";
    m_strCancelText = "退出";
    // OnInitDialog gives the English box this 17-high Arial font.
    m_font.lfHeight = 17;
    m_font.lfWeight = FW_NORMAL;
    m_font.lfFaceName = "Arial";
    OnMessage(WM_SKIN_BUTTON, &CModifyLyricDlg::OnSkinButton);
}

void CModifyLyricDlg::SetLines(const LyricLineMap& lines, const LyricLine& currentLine)
{
    m_mapLines = lines;
    m_currentLine = currentLine;
}

BOOL CModifyLyricDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    if (QWidget* pEnglish = GetDlgItem(IDC_LYRIC_ENGLISH).widget())
        pEnglish->setFont(MakeFont(m_font));
    ShowCurrentLine();

    const int W = width();
    const int H = height();
    const std::string strImage = GetSkinSettings().strCommonFolder + "Button.png";
    // Both buttons sit on the bottom edge, 64 by 22 pixels each. Their positions are measured from
    // the dialog's right and bottom edges after DPI scaling, so they follow its size; the next
    // button starts 6 pixels right of the previous one.
    auto pPrevious = std::make_unique<CImageButton>(GetSafeHwnd(), ID_PREVIOUS, W - 286, H - 26, W - 222, H - 4, "上一句");
    pPrevious->SetImage(strImage, 3);
    AddControl(std::move(pPrevious));
    auto pNext = std::make_unique<CImageButton>(GetSafeHwnd(), ID_NEXT, W - 216, H - 26, W - 152, H - 4, "下一句");
    pNext->SetImage(strImage, 3);
    AddControl(std::move(pNext));
    return TRUE;
}

void CModifyLyricDlg::ShowCurrentLine()
{
    SetDlgItemText(IDC_LYRIC_ENGLISH, m_currentLine.strEnglish);
    SetDlgItemText(IDC_LYRIC_CHINESE, m_currentLine.strChinese);
}

LRESULT CModifyLyricDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    // Whatever was typed stays with its line, whichever button ends or moves the edit.
    m_currentLine.strEnglish = GetDlgItemText(IDC_LYRIC_ENGLISH);
    m_currentLine.strChinese = GetDlgItemText(IDC_LYRIC_CHINESE);
    // The copy is keyed by start time, so the edited line replaces its own entry; a current line
    // whose start is not in the map would be added as a new line.
    m_mapLines[m_currentLine.nStart] = m_currentLine;

    const int nID = static_cast<int>(wParam);
    if (nID != ID_PREVIOUS && nID != ID_NEXT)
        return 0;
    const LyricLine* pNeighbour = NeighbourLyricLine(m_mapLines, m_currentLine.nStart, nID == ID_PREVIOUS ? -1 : 1);
    // At the first or the last line, the dialog stays on the current line.
    if (!pNeighbour)
        return 0;
    m_currentLine = *pNeighbour;
    ShowCurrentLine();
    return 0;
}
