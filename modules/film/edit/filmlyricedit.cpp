#include "modules/film/edit/filmlyricedit.h"

#include "modules/film/edit/modifylyricdlg.h"
#include "modules/film/edit/modifylyrictimedlg.h"
#include "modules/film/panes/medialyricctrl.h"
#include "platform/messagebox.h"

namespace {

// The pane's line numbered like its current line. The pane finds its current line
// again by start time, which a time shift has just changed; a stale copy handed to the
// edit dialog would come back as a second line at the old time.
const LyricLine* LineNumbered(const CMediaLyricCtrl& lyric, int nNumber)
{
    for (const auto& [nStart, line] : lyric.GetLines())
        if (line.nNumber == nNumber)
            return &line;
    return nullptr;
}

BOOL SaveLines(CMediaLyricCtrl& lyric, const LyricLineMap& lines, QWidget* pOwner)
{
    const int nCurrent = lyric.GetCurrentLine().nNumber;
    lyric.ReplaceLines(lines);
    if (!lyric.SaveAndReload()) {
        MessageBox(pOwner, "保存字幕文件失败！", "提示信息", MB_OK | MB_ICONINFORMATION);
        return FALSE;
    }
    if (const LyricLine* pLine = nCurrent > 0 ? LineNumbered(lyric, nCurrent) : nullptr)
        lyric.ShowLine(*pLine);
    return TRUE;
}

}  // namespace

BOOL EditLyricLines(CMediaLyricCtrl& lyric, QWidget* pOwner)
{
    CModifyLyricDlg dlg(pOwner);
    const int nCurrent = lyric.GetCurrentLine().nNumber;
    const LyricLine* pCurrent = nCurrent > 0 ? LineNumbered(lyric, nCurrent) : nullptr;
    dlg.SetLines(lyric.GetLines(), pCurrent ? *pCurrent : lyric.GetCurrentLine());
    if (dlg.DoModal() != IDOK)
        return FALSE;
    return SaveLines(lyric, dlg.GetLines(), pOwner);
}

BOOL ShiftLyricTimes(CMediaLyricCtrl& lyric, QWidget* pOwner)
{
    CModifyLyricTimeDlg dlg(pOwner);
    dlg.SetLines(lyric.GetLines(), lyric.GetCurrentLine().nNumber);
    if (dlg.DoModal() != IDOK)
        return FALSE;
    // The dialog's lines are already shifted and keyed by their new starts; shifting the
    // pane's lines in place would clamp at 0 and merge lines instead of refusing.
    return SaveLines(lyric, dlg.GetShiftedLines(), pOwner);
}
