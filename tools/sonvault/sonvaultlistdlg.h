#pragma once

// The lesson list of one category: fetched from the lesson list server each time the
// dialog opens, the lessons not yet installed listed newest first in a grid with
// check boxes, searched by name, and the ticked ones handed to the download dialog.

#include "tools/sonvault/lessonlist.h"
#include "uikit/grid/listgridctrl.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skindialog.h"

#include <QPointer>

#include <string>

class CSonvaultApp;

// Refills the lesson rows of the grid with the lessons whose names match the query,
// in map order; each row keeps its archive's address (on `strBase`) and type.
void FillLessonGrid(CListGridCtrl& grid, const LessonMap& lessons, const std::string& strQuery,
                    const std::string& strBase);

class CSonvaultListDlg : public CSkinDialog {
    Q_OBJECT

public:
    explicit CSonvaultListDlg(CSonvaultApp& app, QWidget* pParent = nullptr);

    // Set by the creator before the dialog runs.
    void SetCategory(const std::string& strId, const std::string& strName);

    // The state the learner sees, for tests and the download dialog.
    CListGridCtrl* Grid() const { return m_pGrid; }
    const LessonMap& Lessons() const { return m_mapLessons; }
    const std::string& CategoryName() const { return m_strCategoryName; }
    const std::string& CategoryFolder() const { return m_strCategoryFolder; }
    std::string LessonListPath() const;
    void Search(const std::string& strQuery);

    // Seconds without news after which a lesson's transfer is given up.
    int m_nWatchdogTicks = 300;

protected:
    BOOL OnInitDialog() override;
    void OnDownloadFinished() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnLessonInstalled(WPARAM wParam, LPARAM lParam);
    void ScanInstalledLessons();
    void ParseLessonListXml();
    void ShowAllLessons();
    void UpdateLessonCount();
    void DownloadTickedLessons();

    CSonvaultApp& m_app;
    std::string m_strCategoryName;    // as the report names it
    std::string m_strCategoryId;
    std::string m_strCategoryFolder;  // the name as a folder of the download root; empty when it cannot be one
    InstalledLessons m_mapInstalled;
    QPointer<CListGridCtrl> m_pGrid;
    CHtmlCtrl m_html;
    LessonMap m_mapLessons;
    bool m_bListRequested = false;  // the lesson list is being fetched for this visit
};
