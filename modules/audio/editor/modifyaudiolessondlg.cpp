#include "modules/audio/editor/modifyaudiolessondlg.h"

#include "common/subtitles/medialyricfile.h"
#include "platform/strutil.h"
#include "uikit/grid/listgridctrl.h"

#include <utility>

CModifyAudioLessonDlg::CModifyAudioLessonDlg(std::string strLessonPath, QWidget* pParent)
    : CLessonGridEditorDlg(IDD, std::move(strLessonPath), pParent)
{
    m_nEnglishColumn = COL_ENGLISH;
    m_nChineseColumn = COL_CHINESE;
}

std::unique_ptr<CLessonTextDlg> CModifyAudioLessonDlg::CreateTextDlg()
{
    return std::make_unique<CModifyAudioTextDlg>(this);
}

std::vector<CLessonGridEditorDlg::GridColumn> CModifyAudioLessonDlg::Columns() const
{
    return {{"英文", 280}, {"中文", 280}, {"", 0}, {"", 0}, {"", CListGridCtrl::kDefaultColumnWidth},
            {"", CListGridCtrl::kDefaultColumnWidth}};
}

int CModifyAudioLessonDlg::RowActedOn() const
{
    const int nSelected = GetGrid()->GetSelectedRow();
    return nSelected >= 1 ? nSelected : GetGrid()->GetFocusCell().row;
}

void CModifyAudioLessonDlg::LoadLesson()
{
    if (GetLessonPath().empty())
        return;
    // The lines as stored: loading for the page would drop the learner's ignored lines,
    // apply the replace rules and turn the Chinese Traditional, and saving would then
    // write all of that into the lesson.
    CMediaLyricFile file;
    const bool bRead = str::EqualsNoCase(str::Right(GetLessonPath(), 4), ".mls") ? file.ReadMls(GetLessonPath())
                                                                                 : file.Load(GetLessonPath());
    if (!bRead)
        return;
    CListGridCtrl& grid = *GetGrid();
    for (const auto& [nStart, line] : file.m_mapLines) {
        const int r = AppendRow();
        grid.SetItemText(r, COL_ENGLISH, line.strEnglish);
        grid.SetItemText(r, COL_CHINESE, line.strChinese);
        grid.SetItemText(r, COL_START, std::to_string(line.nStart));
        grid.SetItemText(r, COL_END, std::to_string(line.nEnd));
    }
}

bool CModifyAudioLessonDlg::SaveLesson()
{
    const CListGridCtrl& grid = *GetGrid();
    CMediaLyricFile file;
    // Keyed by row number, not by start time: the file keeps the rows' order, and two
    // lines that start together are both kept.
    for (int r = 1; r < grid.GetRowCount(); ++r) {
        LyricLine line;
        line.nNumber = r;
        line.strEnglish = grid.GetItemText(r, COL_ENGLISH);
        line.strChinese = grid.GetItemText(r, COL_CHINESE);
        line.nStart = str::ToInt(grid.GetItemText(r, COL_START));
        line.nEnd = str::ToInt(grid.GetItemText(r, COL_END));
        file.m_mapLines[r] = std::move(line);
    }
    return file.SaveMls(GetLessonPath());
}
