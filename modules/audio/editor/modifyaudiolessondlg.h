#pragma once

// The editor of one audio lesson's lines (".mls"): English and Chinese per line, with
// the start and end times in milliseconds carried in hidden columns, so that a line
// keeps its times whatever is edited, inserted or deleted around it. "保存" writes the
// lines in row order, also when their times are out of order.
//
// Use: CModifyAudioLessonDlg dlg(strLessonPath, pParent); dlg.DoModal() == IDOK means
// the file was saved.

#include "modules/common/downloadfolderdlg.h"
#include "modules/common/lessongrideditordlg.h"
#include "modules/common/lessontextdlg.h"

#include <string>

class CModifyAudioLessonDlg : public CLessonGridEditorDlg {
    Q_OBJECT

public:
    enum { IDD = 2132 };
    enum : int { COL_ENGLISH, COL_CHINESE, COL_START, COL_END, COL_SPARE1, COL_SPARE2, kColumns };

    CModifyAudioLessonDlg(std::string strLessonPath, QWidget* pParent);

protected:
    std::vector<GridColumn> Columns() const override;
    std::unique_ptr<CLessonTextDlg> CreateTextDlg() override;
    void LoadLesson() override;
    [[nodiscard]] bool SaveLesson() override;
    // The selected row, or the focus row when none is selected.
    int RowActedOn() const override;
};

class CModifyAudioTextDlg : public CLessonTextDlg {
    Q_OBJECT

public:
    enum { IDD = 2133 };
    explicit CModifyAudioTextDlg(QWidget* pParent) : CLessonTextDlg(IDD, pParent) {}
};

// The audio download folder ([Audio] DownloadFolder) with its "Audio" folder; the
// lesson tree and Sonvault read it.
//
// Use: CAudioDownloadFolderSetDlg dlg(pParent); dlg.DoModal() == IDOK: refill the tree.
class CAudioDownloadFolderSetDlg : public CDownloadFolderDlg {
    Q_OBJECT

public:
    enum { IDD = 173 };
    explicit CAudioDownloadFolderSetDlg(QWidget* pParent) : CDownloadFolderDlg(IDD, 1, "Audio", pParent) {}
};
