#pragma once

// The editor of one reading lesson file (".rls"): bold mark, English and Chinese per
// sentence, with the picture, recording and video names carried along unseen. The
// lesson's T and each sentence's T1 and T2 travel in hidden columns too, so that a
// lesson synchronised with its recording keeps its times and an article stays an
// article; a row added in the editor has no times.

#include "modules/common/downloadfolderdlg.h"
#include "modules/common/lessongrideditordlg.h"
#include "modules/common/lessontextdlg.h"

#include <string>

class CModifyReadLessonDlg : public CLessonGridEditorDlg {
    Q_OBJECT

public:
    enum { IDD = 224 };
    enum : int { COL_BOLD, COL_ENGLISH, COL_CHINESE, COL_IMAGE, COL_AUDIO, COL_VIDEO, COL_START, COL_END, kColumns };

    CModifyReadLessonDlg(std::string strLessonPath, QWidget* pParent);

    const std::string& GetLessonName() const { return m_strName; }

protected:
    std::vector<GridColumn> Columns() const override;
    std::unique_ptr<CLessonTextDlg> CreateTextDlg() override;
    void PrepareGrid(CListGridCtrl& grid) override;
    void LoadLesson() override;
    [[nodiscard]] bool SaveLesson() override;

private:
    std::string m_strName;
    std::string m_strDescription;
    int m_nT = 0;
};

class CModifyReadTextDlg : public CLessonTextDlg {
    Q_OBJECT

public:
    enum { IDD = 225 };
    explicit CModifyReadTextDlg(QWidget* pParent) : CLessonTextDlg(IDD, pParent) {}
};

// The reading download folder ([Read] DownloadFolder) with its "Read" folder.
class CReadDownloadFolderSetDlg : public CDownloadFolderDlg {
    Q_OBJECT

public:
    enum { IDD = 2131 };
    explicit CReadDownloadFolderSetDlg(QWidget* pParent) : CDownloadFolderDlg(IDD, 0, "Read", pParent) {}
};
