#pragma once

// Korvane's main window: six module pages shown one at a time between the tool bar
// and the status band, the text-to-speech control, the search box, the dictionary
// window and the word pop-up, and the hub of the messages that tie pages, HTML
// controls and other programs together. Its tool bar, menus and keys are here too.

#include "common/wrappers/voxtrelctrl.h"
#include "platform/ipc.h"
#include "shell/korvdialog.h"
#include "shell/startupprobe.h"
#include "shell/upgradecheck.h"
#include "shell/volumeslider.h"

#include <QPointer>

#include <memory>
#include <string>
#include <vector>

class CDictionaryDlg;
class CHuaCiDlg;
class QMenu;

class CKorvaneDlg : public CKorvDialog {
    Q_OBJECT

public:
    CKorvaneDlg();
    ~CKorvaneDlg() override;

    void CreatePages();
    // The page area in client coordinates; also sets the status band's height for
    // the shown page.
    QRect GetPageRect();
    void SwitchPage(int nIndex);
    void UpdateStatusControls(int nMode);
    void ApplySpeechRate();

    Window* GetPage(int nIndex) const;
    Window* GetCurPage() const { return m_pCurPage; }
    int GetCurPageIndex() const { return m_nCurPage; }
    int GetSpeechRate() const { return m_nSpeechRate; }
    BOOL IsCompact() const { return m_bCompact; }
    CHuaCiDlg* GetWordPopup();
    CDictionaryDlg* GetDictionaryDlg();
    CVoxtrelCtrl& Speech() { return m_speech; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void OnBackgroundPainted() override;
    void OnTimer(UINT nIDEvent) override;

    void OnDownloadFinished() override;
    void changeEvent(QEvent* pEvent) override;

    // The modal dialogs the commands open; a test replaces them.
    virtual void OpenSkinChooser();
    virtual void OpenRecordSharing();
    virtual void OpenAbout();
    virtual void OpenNewWordBook();
    virtual void OpenReadAloud();
    virtual void CheckUpgrade();
    virtual void ShowMainMenu();
    virtual void ShowRateMenu();

private:
    LRESULT OnAfterInit(WPARAM wParam, LPARAM lParam);
    LRESULT OnShowWordPopup(WPARAM wParam, LPARAM lParam);
    LRESULT OnHideWordPopup(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnWordBadge(WPARAM wParam, LPARAM lParam);
    LRESULT OnPagesNotify(WPARAM wParam, LPARAM lParam);
    LRESULT OnCompactMode(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnHelp(WPARAM wParam, LPARAM lParam);
    void OnMainWindowSize(WPARAM wParam, LPARAM lParam);
    void OnMainWindowMove(WPARAM wParam, LPARAM lParam);
    void OnRateCommand(int nIndex);
    void OnOpenWebSite();
    void SearchDictionary();
    void ConnectVocabulary();
    // The dictionary window and the word pop-up, made when first wanted.
    void EnsureVocabularyWindows();
    void ShowMenuAt(QMenu& menu, QPoint ptScreen);
    QWidget* StatusControl(int nID) const;
    void ShowPageAgain();

    std::vector<std::unique_ptr<Window>> m_pages;
    Window* m_pCurPage = nullptr;
    int m_nCurPage = 0;
    int m_nSpeechRate = -2;
    BOOL m_bControlsShown = FALSE;
    BOOL m_bCompact = FALSE;
    CVolumeSlider m_volumeSlider;
    CVoxtrelCtrl m_speech;
    std::unique_ptr<CDictionaryDlg> m_pDictionaryDlg;
    std::unique_ptr<CHuaCiDlg> m_pWordPopup;
    bool m_bVocabularyConnected = false;
    std::string m_strPopupText;
    CaptionListener m_captionListener;  // other programs reach the pages through it
    bool m_bBackFromMinimized = false;  // the size message of a restore from the task bar
    StartupProbe::Mode m_probeMode = StartupProbe::Mode::Off;
    std::unique_ptr<CUpgradeCheck> m_pUpgradeCheck;
    int m_nUpgradeItem = -1;  // the queue item of the upgrade description
};
