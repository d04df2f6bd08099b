#pragma once

// CDialogPage: child page 0 of the spoken-dialogue page. It shows "Dialog.html" and
// plays one dialogue of a spoken lesson line by line through its CDialogPlayer; the
// page's commands step, pause, repeat, follow-read, show or hide the Chinese, open
// another dialogue of the book, open the recitation strip, edit the lesson, change the
// playback settings, export the dialogue as MP3 and show the word pop-up.

#include "common/lessons/spokenlesson.h"
#include "modules/common/pagespeech.h"
#include "modules/spoken/dialog/dialogplayer.h"
#include "modules/spoken/mainpage/spokenchildpage.h"

#include <memory>
#include <string>
#include <vector>

class CDialogPage : public CSpokenChildPage, private IDialogView {
    Q_OBJECT

public:
    CDialogPage(const ModulePageContext& context, QWidget* pParent);
    ~CDialogPage() override;

    CDialogPlayer& Player() { return m_player; }
    // The microphone of follow-reading; none records nothing.
    void SetRecorder(std::unique_ptr<IFollowRecorder> pRecorder);
    bool IsTimerRunning(unsigned nID) const { return m_timers.IsRunning(nID); }
    const std::vector<std::string>& DialogueNames() const { return m_names; }
    const std::string& RecordPath() const { return m_strRecordPath; }

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT nIDEvent) override;
    void OnPageCommand(const std::string& strCommand, LPARAM lParam) override;
    void OnPageLoaded() override;

private:
    LRESULT OnSpeechEvent(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageDeactivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinChanged(WPARAM wParam, LPARAM lParam);

    void OpenLesson(const std::string& strCommand, LPARAM lParam);
    void OpenOtherDialogue(const std::string& strCommand);
    void OpenDialogue();
    void BuildPanel();
    void ShowWordPopup(const std::string& strWord);
    void ReciteLines();
    void ModifyLesson();
    void ChangeSettings();
    void ExportMp3();

    // IDialogView
    void ShowRole(const std::string& strText) override;
    void ShowEnglish(const std::string& strHtml) override;
    void ShowChinese(const std::string& strHtml) override;
    void ShowPlaying(bool bPlaying) override;
    void ShowRepeating(bool bRepeating) override;
    void ShowFollowing(bool bFollowing) override;
    void ShowRecord(const std::string& strHtml) override;
    void CallRecordScript(const std::string& strFunc, const std::string& strArg) override;
    std::string MarkNewWords(const std::string& strText) override;

    CVoxtrelPageSpeech m_speech;
    std::unique_ptr<IFollowRecorder> m_pRecorder;
    CWindowTimers m_timers;
    CDialogPlayer m_player;
    std::vector<std::string> m_names;
    std::string m_strRecordPath;
    bool m_bClosing = false;
};
