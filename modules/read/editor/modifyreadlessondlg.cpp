/*
 * Fits the grid lesson editor to reading lessons. LoadLesson copies a lesson file's items into
 * grid rows across eight columns; only bold, English and Chinese have a width. SaveLesson reads
 * the rows back into a writer and saves to the same path with the T that was loaded. The name and
 * description are kept in members, not in the grid.
 */
#include "modules/read/editor/modifyreadlessondlg.h"

#include "common/lessons/createreadlesson.h"
#include "common/lessons/readlesson.h"
#include "platform/strutil.h"
#include "uikit/grid/listgridctrl.h"

#include <utility>

CModifyReadLessonDlg::CModifyReadLessonDlg(std::string strLessonPath, QWidget* pParent)
    : CLessonGridEditorDlg(IDD, std::move(strLessonPath), pParent)
{
    // Tells the base class which grid columns hold the English and the Chinese text.
    m_nEnglishColumn = COL_ENGLISH;
    m_nChineseColumn = COL_CHINESE;
}

std::unique_ptr<CLessonTextDlg> CModifyReadLessonDlg::CreateTextDlg()
{
    return std::make_unique<CModifyReadTextDlg>(this);
}

std::vector<CLessonGridEditorDlg::GridColumn> CModifyReadLessonDlg::Columns() const
{
    // The entries follow the COL_ order; the width-0 entries are the hidden image, audio, video
    // and time columns.
    return {{"粗体", 36}, {"英文", 280}, {"中文", 280}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}};
}

void CModifyReadLessonDlg::PrepareGrid(CListGridCtrl& grid)
{
    grid.SetCheckColumn(COL_BOLD);
}

void CModifyReadLessonDlg::LoadLesson()
{
    // With no path, or a file that does not load, the grid stays empty and m_nT stays 0.
    if (GetLessonPath().empty())
        return;
    CReadLesson lesson;
    if (!lesson.Load(GetLessonPath()))
        return;
    m_strName = lesson.m_strName;
    m_strDescription = lesson.m_strDescription;
    m_nT = lesson.m_nT;
    CListGridCtrl& grid = *GetGrid();
    for (const auto& [nNumber, item] : lesson.m_mapItems) {
        const int r = AppendRow();
        grid.SetCheck(r, COL_BOLD, item.nBold != 0);
        grid.SetItemText(r, COL_ENGLISH, item.strEnglish);
        grid.SetItemText(r, COL_CHINESE, item.strChinese);
        grid.SetItemText(r, COL_IMAGE, item.strImage);
        grid.SetItemText(r, COL_AUDIO, item.strAudio);
        grid.SetItemText(r, COL_VIDEO, item.strVideo);
        // Times are kept as decimal text so they survive the round trip through the grid.
        grid.SetItemText(r, COL_START, std::to_string(item.nStartTime));
        grid.SetItemText(r, COL_END, std::to_string(item.nEndTime));
    }
}

bool CModifyReadLessonDlg::SaveLesson()
{
    const CListGridCtrl& grid = *GetGrid();
    CCreateReadLesson writer;
    writer.m_strName = str::Trimmed(m_strName);
    writer.m_strDescription = str::Trimmed(m_strDescription);
    // Row 0 is not saved. Items are renumbered from their rows (1, 2, 3 in grid order), whatever
    // numbers the file had.
    for (int r = 1; r < grid.GetRowCount(); ++r) {
        ReadLessonItem item;
        item.nNumber = r;
        item.nBold = grid.GetCheck(r, COL_BOLD) ? 1 : 0;
        item.strEnglish = grid.GetItemText(r, COL_ENGLISH);
        item.strChinese = grid.GetItemText(r, COL_CHINESE);
        item.strImage = grid.GetItemText(r, COL_IMAGE);
        item.strAudio = grid.GetItemText(r, COL_AUDIO);
        item.strVideo = grid.GetItemText(r, COL_VIDEO);
        item.nStartTime = str::ToInt(grid.GetItemText(r, COL_START));
        item.nEndTime = str::ToInt(grid.GetItemText(r, COL_END));
        writer.m_mapItems[r] = std::move(item);
    }
    // m_nT is saved back unchanged; it is 0 for a lesson that was not loaded.
    return writer.Save(GetLessonPath(), m_nT);
}
