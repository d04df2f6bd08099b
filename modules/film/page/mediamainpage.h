#pragma once

// CMediaMainPage: the film page, the sixth module page of the main window. The media
// player Vidrona plays the film chosen in the play list; the subtitle pane under the
// player and the all-subtitles tab light the line being played; the bottom band holds
// the play controls, the progress and volume sliders and the time label. The learner
// repeats a line, has key lines repeated, reads a line after the film into the
// subtitle pane's recorder, steps from line to line and jumps to a line of the list.
// In full page mode the player fills the page and shows the two subtitle lines over
// the picture.

#include "common/subtitles/medialyricfile.h"
#include "common/wrappers/vidronactrl.h"
#include "modules/film/page/filmvolume.h"
#include "modules/film/practice/keylinetracker.h"
#include "platform/dialog.h"
#include "uikit/skin/controlhost.h"
#include "uikit/skin/skinrect.h"

#include <QImage>
#include <QPointer>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CCustomScroll;
class CDictionaryIndex;
class CKnewWordStore;
class CNewWordStore;
class CVoxtrelCtrl;
class CMediaWordCtrl;
class CEnTabCtrl;
class CImageButton;
class CMediaAllLyricCtrl;
class CMediaListCtrl;
class CMediaLyricCtrl;
class CSplitterWndEx;
class QLabel;

// One item of a page menu: its command id (0 for a separator), text and tick.
struct FilmMenuItem {
    UINT nID = 0;
    std::string strText;  // GBK
    bool bChecked = false;
};

class CMediaMainPage : public Dialog {
    Q_OBJECT

public:
    enum { IDD = 130 };
    enum : int {
        IDC_PLAYER = 2070, IDC_SPLIT_V = 1002, IDC_SPLIT_H = 1069, IDC_TAB = 2133, IDC_LIST = 2081,
        IDC_LYRIC = 2073, IDC_ALL_LYRIC = 2134, IDC_WORDS = 1058, IDC_VOLUME = 1004, IDC_PROGRESS = 1003,
        IDC_TIME = 1005,
    };
    enum PlayState { kPlaying = 0, kPaused = 1, kStopped = 2 };
    enum PlayMode { kInSequence = 0, kRepeatOne = 1, kRepeatAll = 2 };
    enum Timer : UINT { kTickTimer = 1000, kLineLoopTimer = 1001, kFollowReadTimer = 1004, kRangeTimer = 1006 };
    // Windowless buttons.
    enum Button : int {
        ID_PLAY = 100, ID_STOP = 101, ID_PREVIOUS = 102, ID_NEXT = 103, ID_MUTE = 104, ID_FULL_PAGE = 105,
        ID_SPEED = 106, ID_MAKE_LESSON = 107, ID_LIST_ADD = 120, ID_LIST_REMOVE = 121, ID_LIST_REFRESH = 122,
        ID_PLAY_MODE = 123, ID_LINE_REPEAT = 201, ID_KEY_LINE = 202, ID_FOLLOW_READ = 203, ID_EXAMINE = 204,
        ID_PREVIOUS_LINE = 205, ID_NEXT_LINE = 206, ID_SHOW_CHINESE = 207, ID_SHOW_ENGLISH = 208,
    };
    // Menus and their commands.
    enum Menu : int {
        kMenuPlayer = 258, kMenuRate = 259, kMenuMode = 260, kMenuListAdd = 172, kMenuListFile = 264,
        kMenuListGroup = 266, kMenuLyricStopped = 267, kMenuLyricPlaying = 268,
    };
    enum Command : UINT {
        ID_RATE_FIRST = 32771, ID_RATE_LAST = 32777, ID_MODE_SEQUENCE = 32847, ID_MODE_REPEAT_ONE = 32849,
        ID_MODE_REPEAT_ALL = 32850, ID_ADD_FILES = 32791, ID_REMOVE_FILE = 32792, ID_CLEAR_FILES = 32793,
        ID_ADD_FOLDER = 32861, ID_OPEN_FOLDER = 32866, ID_REMOVE_FOLDER = 32867, ID_REFRESH_LIST = 32880,
        ID_OVERLAY_ENGLISH = 32870, ID_OVERLAY_CHINESE = 32871, ID_CHINESE_ABOVE = 32872,
        ID_ENGLISH_ABOVE = 32873, ID_OVERLAY_ENGLISH_FONT = 32874, ID_OVERLAY_CHINESE_FONT = 32875,
        ID_MODIFY_LYRIC = 32822, ID_MODIFY_LYRIC_TIME = 32823, ID_LYRIC_ENGLISH_FONT = 32824,
        ID_LYRIC_CHINESE_FONT = 32825, ID_EXPORT_TEXT = 32826, ID_EXPORT_KEY_LINES = 32827,
        ID_CLEAR_KEY_LINES = 32890, ID_WORD_ADD_NEW = 32814, ID_WORD_KNOWN = 32815, ID_WORD_REMOVE_NEW = 32818,
    };

    explicit CMediaMainPage(QWidget* pParent = nullptr);
    ~CMediaMainPage() override;

    // The system volume for the slider and the mute button; before Create.
    void SetVolume(std::unique_ptr<IFilmVolume> pVolume) { m_pVolume = std::move(pVolume); }
    // Opens a folder in the desktop's file manager; the desktop's own opener unless a
    // test gives another. Only called with a folder that exists.
    void SetFolderOpener(std::function<bool(const std::string&)> opener) { m_openFolder = std::move(opener); }

    // Playback.
    BOOL TogglePlay();
    void SetPlayState(int nState);
    BOOL StopPlayback();
    void UpdatePlayback();
    void OnFilmEnd();
    void PlayPreviousFilm();
    void PlayNextFilm();
    // The list's double click: the film starts from its beginning.
    void PlaySelectedFilm();
    void SetPlayMode(int nMode);
    void SetSpeed(int nIndex);
    void ToggleMute();

    // Line practice.
    BOOL ToggleLineRepeat();
    BOOL CheckKeyLine();
    void ClearKeyLine() { m_keyLine.Clear(); }
    BOOL ToggleFollowRead();
    void ToggleKeyLineMark();
    void ShowPreviousLine();
    void ShowNextLine();
    void StartExamine();

    // Page commands.
    void ToggleFullPage();
    void ToggleShowEnglish();
    void ToggleShowChinese();
    void AddFiles(const std::vector<std::string>& paths);
    void OpenSelectedFolder();
    LRESULT MakeWordLesson();

    // The word pane's dictionary and word lists; before Create. Any may be null.
    void SetWordStores(const CDictionaryIndex* pMainDict, CNewWordStore* pNewWords, CKnewWordStore* pKnown,
                       CVoxtrelCtrl* pSpeech);

    // Commands whose dialogs are built beside this page; the main window connects them
    // when it creates the page.
    void OnModifyLyric();
    void OnModifyLyricTime();
    void OnExamine();
    // Shows the subtitle pane's lines again in the all-subtitles pane when it has them.
    void RefreshAllLyric();
    void UpdateFilmWords(const std::string& strEnglish);
    void ClearFilmWords();
    void OnWordMenu();
    void OnWordCommand(UINT nID);
    std::function<void(CMediaMainPage&)> m_modifyLyric;
    std::function<void(CMediaMainPage&)> m_modifyLyricTime;
    std::function<void(CMediaMainPage&, const LyricLineMap&)> m_examine;
    std::function<void(const std::string& strSubtitle)> m_makeWordLesson;

    // Menus: which one a right click at a screen point opens (0: none), and the items
    // it shows now.
    int ContextMenuAt(QPoint ptGlobal) const;
    std::vector<FilmMenuItem> MenuItems(int nMenu) const;
    void ShowMenu(int nMenu, QPoint ptGlobal);
    BOOL OnMenuCommand(UINT nID);

    // State, for the panes' tests and the main window.
    int GetPlayState() const { return m_nPlayState; }
    int GetPlayMode() const { return m_nPlayMode; }
    int GetSpeedIndex() const { return m_nSpeedIndex; }
    double GetRate() const { return m_dRate; }
    double GetDuration() const { return m_dDuration; }
    BOOL IsFullPage() const { return m_bFullPage; }
    BOOL IsLineRepeat() const { return m_bLineRepeat; }
    BOOL IsFollowReading() const { return m_bFollowRead; }
    BOOL IsRangePlaying() const { return m_bRange; }
    BOOL IsMuted() const { return m_bMuted; }
    double GetFollowAllowed() const { return m_dFollowAllowed; }
    const std::string& GetCurrentFilm() const { return m_strCurrentFilm; }
    const CKeyLineTracker& GetKeyLine() const { return m_keyLine; }
    CVidronaCtrl& GetPlayer() { return m_player; }
    CMediaListCtrl* GetList() const { return m_pList; }
    CMediaLyricCtrl* GetLyricPane() const { return m_pLyric; }
    CMediaAllLyricCtrl* GetAllLyricPane() const { return m_pAllLyric; }
    CMediaWordCtrl* GetWordPane() const { return m_pWords; }
    CEnTabCtrl* GetTab() const { return m_pTab; }
    CCustomScroll* GetProgress() const { return m_pProgress; }
    CCustomScroll* GetVolumeSlider() const { return m_pVolumeSlider; }
    // The subtitle pane's page has loaded and taken the saved settings.
    BOOL IsLyricReady() const { return m_bLyricReady; }
    std::string GetTimeText() const;
    bool IsTimeShown() const;
    CImageButton* FindButton(int nID) const;

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT nIDEvent) override;
    virtual void DrawControls(QPainter& dc);
    void paintEvent(QPaintEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void CreateButtons();
    void AddButton(int nID, const CRect& rc, const std::string& strCaption, const std::string& strImage, int nFrames);
    void PlaceButtons();
    void LayoutPanes();
    void OnSize(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(WPARAM wParam, LPARAM lParam);
    void OnMouseMove(WPARAM wParam, LPARAM lParam);
    void OnLButtonUp(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSplitterMoved(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkipToLine(WPARAM wParam, LPARAM lParam);
    LRESULT OnPlayRange(WPARAM wParam, LPARAM lParam);
    LRESULT OnSliderChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnVolumeChange(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageDeactivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnCommandMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnWordMenuMessage(WPARAM wParam, LPARAM lParam);
    void OnTabChanged(int nTab);
    void EndLineRepeat();
    void EndFollowRead();
    void EndRange();
    void SetButtonImage(int nID, const std::string& strPath, int nFrames);
    void SetButtonText(int nID, const std::string& strText);
    void RedrawButton(int nID);
    void ShowTime(bool bShow);
    void SetTimeText(const std::string& strText);
    void Message(const std::string& strText, UINT nType);
    bool HasPlayer() const;
    QWidget* PlayerWindow() const;
    int ReadRepeatTimes() const;

    CVidronaCtrl m_player;
    std::unique_ptr<IFilmVolume> m_pVolume;
    std::function<bool(const std::string&)> m_openFolder;
    CSplitterWndEx* m_pSplitV = nullptr;
    CSplitterWndEx* m_pSplitH = nullptr;
    CEnTabCtrl* m_pTab = nullptr;
    CMediaListCtrl* m_pList = nullptr;
    CMediaLyricCtrl* m_pLyric = nullptr;
    CMediaAllLyricCtrl* m_pAllLyric = nullptr;
    CMediaWordCtrl* m_pWords = nullptr;
    const CDictionaryIndex* m_pMainDict = nullptr;
    CNewWordStore* m_pNewWords = nullptr;
    CKnewWordStore* m_pKnownWords = nullptr;
    CVoxtrelCtrl* m_pSpeech = nullptr;
    CCustomScroll* m_pVolumeSlider = nullptr;
    CCustomScroll* m_pProgress = nullptr;
    QLabel* m_pTime = nullptr;

    CControlHost m_host;
    CRect m_rcDirty;
    QImage m_background;

    int m_nDefaultWidth = 960;
    int m_nBandHeight = 39;
    BOOL m_bFullPage = FALSE;
    int m_nSpeedIndex = 3;
    double m_dRate = 1.0;
    int m_nPlayState = kStopped;
    int m_nPlayMode = kRepeatOne;
    double m_dDuration = 0;
    BOOL m_bLineRepeat = FALSE;
    double m_dRepeatStart = 0;
    double m_dRepeatEnd = 0;
    BOOL m_bFollowRead = FALSE;
    double m_dFollowElapsed = 0;
    double m_dFollowAllowed = 0;
    BOOL m_bRange = FALSE;
    double m_dRangeStart = 0;
    double m_dRangeEnd = 0;
    CKeyLineTracker m_keyLine;
    std::string m_strCurrentFilm;
    BOOL m_bMuted = FALSE;
    int m_nSavedLeft = 0;
    int m_nSavedRight = 0;
    int m_nSavedSliderPos = 0;
    BOOL m_bLyricReady = FALSE;
};
