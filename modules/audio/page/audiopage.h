#pragma once

// The listening page: the category bar and lesson tree on the left, the small player
// and the subtitle panel on the right. Playing a lesson lights its lines as they are
// spoken; a line's link plays from it.

#include "common/wrappers/pocketunectrl.h"
#include "modules/audio/list/audiolistctrl.h"
#include "platform/dialog.h"

#include <QTimer>

class CAudioTypeCtrl;
class CAudioPanelCtrl;

class CAudioPage : public Dialog {
public:
    enum { IDD = 184, IDC_PLAYER = 1087, IDC_LESSON_TREE = 2157, IDC_PANEL = 1007 };
    enum PlayState { kPlaying = 0, kPaused = 1, kStopped = 2 };

    explicit CAudioPage(QWidget* pParent = nullptr);

    BOOL OnInitDialog() override;
    // Pauses when playing; otherwise opens the selected lesson when stopped, and plays.
    BOOL TogglePlay();
    BOOL StopPlay();
    void UpdatePosition();

    int GetPlayState() const { return m_nPlayState; }
    CAudioListCtrl& GetLessonTree() { return m_tree; }
    CAudioPanelCtrl* GetPanel() const { return m_pPanel; }
    CAudioTypeCtrl* GetTypeBar() const { return m_pTypeBar; }

protected:
    void resizeEvent(QResizeEvent* pEvent) override;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkipToLine(WPARAM wParam, LPARAM lParam);
    void SetPlayState(int nState);
    void Layout();

    CAudioTypeCtrl* m_pTypeBar = nullptr;
    CAudioListCtrl m_tree;
    CAudioPanelCtrl* m_pPanel = nullptr;
    CPocketuneCtrl m_player;
    QTimer m_positionTimer;
    int m_nPlayState = kStopped;
    double m_dDuration = 0;
};
