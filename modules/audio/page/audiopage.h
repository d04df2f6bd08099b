#pragma once

// The listening page: the category bar and lesson tree on the left; on the right the
// command buttons, a playback row (Play/Pause and Stop drawn on the page, position,
// progress slider, duration) and the subtitle panel. The small player plays the
// lesson; every tick lights the line being spoken. A line can be repeated until
// stopped, or a range played once (the follow-reading dialog asks for that).

#include "common/subtitles/medialyricfile.h"
#include "common/wrappers/pocketunectrl.h"
#include "modules/audio/list/audiolistctrl.h"
#include "platform/dialog.h"
#include "uikit/controls/ownerdrawbutton.h"
#include "uikit/skin/controlhost.h"
#include "uikit/skin/skinrect.h"

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

class CAudioTypeCtrl;
class CAudioPanelCtrl;
class CCustomScroll;
class CExtractWordDlg;
class QLabel;
class QPoint;

class CAudioPage : public Dialog {
    Q_OBJECT

public:
    enum { IDD = 184, IDC_PLAYER = 1087, IDC_LESSON_TREE = 2157, IDC_PANEL = 1007 };
    enum PlayState { kPlaying = 0, kPaused = 1, kStopped = 2 };
    enum : int { ID_PLAY = 100, ID_STOP = 101 };
    enum : UINT { kPositionTimer = 1000, kRepeatTimer = 1001, kRangeTimer = 1006 };
    // Menu commands of the tree and panel menus.
    enum : int {
        ID_AUDIO_ENGLISH_FONT = 32885,
        ID_AUDIO_CHINESE_FONT = 32886,
        ID_AUDIO_DOWNLOAD_LIST = 32887,
        ID_AUDIO_SET_FOLDER = 32888,
        ID_AUDIO_DELETE = 32889,
        ID_AUDIO_DELETE_ALL = 32893,
    };

    explicit CAudioPage(QWidget* pParent = nullptr);
    ~CAudioPage() override;

    // How outside programs start: absolute path (GBK) and arguments; true when started.
    using ProgramStarter = std::function<bool(const std::string&, const std::vector<std::string>&)>;
    void SetProgramStarter(ProgramStarter starter) { m_startProgram = std::move(starter); }
    // Gives the word-extraction dialog the dictionary and the stores before it runs.
    void SetExtractPreparer(std::function<void(CExtractWordDlg&)> prepare) { m_prepareExtract = std::move(prepare); }
    // The page's dialogs; each returns true when it ended with OK. By default the page
    // runs its own dialogs modally; tests put their own in.
    using LessonEditor = std::function<bool(const std::string& strLessonPath)>;
    void SetLessonEditor(LessonEditor editor) { m_editLesson = std::move(editor); }
    void SetFolderChooser(std::function<bool()> chooser) { m_chooseFolder = std::move(chooser); }
    using RecorderOpener = std::function<void(const std::string& strLessonPath, const LyricLine& line)>;
    void SetRecorderOpener(RecorderOpener opener) { m_openRecorder = std::move(opener); }

    // Pauses when playing; otherwise opens the selected lesson when stopped, and plays.
    BOOL TogglePlay();
    BOOL StopPlay();
    void UpdatePosition();
    // Starts or ends the loop over the repeat range.
    void ToggleRepeat();

    // The commands of the buttons and menus.
    void OnDownloadLessons();
    void OnDownloadList();
    void OnModifyLesson();
    void OnExportMp3();
    void OnExtractWords();
    void OnPrint();
    void OnSetDownloadFolder();
    void OnLanguageMode();
    void OnChooseFont(bool bChinese);
    void OnDeleteLesson();
    void OnDeleteAllLessons();

    // The argument the download program gets: the caller's caption, or the caption,
    // list id and list name joined by "|" - one argument, as it reads its command
    // line whole.
    static std::vector<std::string> SonvaultArguments(const std::string& strCaption, const std::string& strListId,
                                                      const std::string& strListName);

    int GetPlayState() const { return m_nPlayState; }
    double GetDuration() const { return m_dDuration; }
    bool IsRepeating() const { return m_bRepeat; }
    bool IsRangePlaying() const { return m_bRange; }
    int GetRepeatStart() const { return m_nRepeatStart; }
    int GetRepeatEnd() const { return m_nRepeatEnd; }
    int GetRangeEnd() const { return m_nRangeEnd; }
    int GetLanguageMode() const { return m_nLanguageMode; }
    bool IsTimerRunning(UINT nID) const { return m_timers.count(nID) != 0; }
    CAudioListCtrl& GetLessonTree() { return m_tree; }
    CAudioPanelCtrl* GetPanel() const { return m_pPanel; }
    CAudioTypeCtrl* GetTypeBar() const { return m_pTypeBar; }
    CCustomScroll* GetSlider() const { return m_pSlider.get(); }
    CPocketuneCtrl& GetPlayer() { return m_player; }
    CControlBase* FindControl(int nID) const { return m_host.FindControl(nID); }
    std::string GetPositionText() const;
    std::string GetDurationText() const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnTimer(UINT nIDEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkipToLine(WPARAM wParam, LPARAM lParam);
    LRESULT OnPlayRange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnActivatePage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeactivatePage(WPARAM wParam, LPARAM lParam);
    LRESULT OnPagesNotify(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(WPARAM wParam, LPARAM lParam);
    void OnMouseMove(WPARAM wParam, LPARAM lParam);
    void OnLButtonUp(WPARAM wParam, LPARAM lParam);

    void SetPlayState(int nState);
    // A range play has ended: the player waits paused while the page still plays.
    bool IsPlayerWaiting();
    void Layout();
    void CreateImageButtons();
    void SetButtonColours();
    void StartTimer(UINT nID, UINT nElapse);
    void StopTimer(UINT nID);
    void SetTimeText(int nID, const std::string& strText);
    void OnTreeDoubleClick();
    void OnTreeSelectionChanged();
    void ShowTreeMenu(const QPoint& ptGlobal);
    void ShowPanelMenu(const QPoint& ptGlobal);
    bool StartSonvault(const std::vector<std::string>& args);
    void OpenRecorder(int nLine);
    // The Play/Pause button's picture for the state.
    void SetPlayImage(bool bPlaying);

    CAudioTypeCtrl* m_pTypeBar = nullptr;
    CAudioListCtrl m_tree;
    CAudioPanelCtrl* m_pPanel = nullptr;
    CPocketuneCtrl m_player;
    std::unique_ptr<CCustomScroll> m_pSlider;
    std::vector<std::unique_ptr<CButtonST>> m_buttons;
    CControlHost m_host;
    CRect m_rcUpdate;
    std::set<UINT> m_timers;

    ProgramStarter m_startProgram;
    std::function<void(CExtractWordDlg&)> m_prepareExtract;
    LessonEditor m_editLesson;
    std::function<bool()> m_chooseFolder;
    RecorderOpener m_openRecorder;

    int m_nPlayState = kStopped;
    double m_dDuration = 0;
    bool m_bRepeat = false;
    int m_nRepeatStart = 0;
    int m_nRepeatEnd = 0;
    bool m_bRange = false;
    int m_nRangeStart = 0;
    int m_nRangeEnd = 0;
    bool m_bTreeClicked = false;
    int m_nLanguageMode = 0;
};
