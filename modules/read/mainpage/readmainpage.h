#pragma once

// CReadMainPage: the reading module of the main window. The lesson tree on the left,
// the shown lesson in an HTML view on the right; sentences are read aloud by the
// program's speech control or, for lessons with a recording and sentence times,
// followed in the small player, and the sentence being read is highlighted. The page
// also manages the lesson collection: download, import, create, edit, delete, word
// extraction, print, download folder and sort order.

#include "common/lessons/readlesson.h"
#include "modules/common/modulecontext.h"
#include "modules/read/mainpage/readlessonhtml.h"
#include "platform/dialog.h"
#include "uikit/controls/ownerdrawbutton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CExtractWordDlg;
class CHtmlCtrl;
class CReadListCtrl;
class QTreeWidgetItem;

class CReadMainPage : public Dialog {
    Q_OBJECT

public:
    enum { IDD = 140 };
    static constexpr UINT kSpeakingTimer = 1301;

    explicit CReadMainPage(QWidget* pParent = nullptr, ModulePageContext context = {});
    ~CReadMainPage() override;

    // How outside programs start: path (absolute, GBK) and arguments; true when started.
    using ProgramStarter = std::function<bool(const std::string&, const std::vector<std::string>&)>;
    void SetProgramStarter(ProgramStarter starter) { m_startProgram = std::move(starter); }
    // Gives the word-extraction dialog the dictionary and the stores before it runs.
    void SetExtractPreparer(std::function<void(CExtractWordDlg&)> prepare) { m_prepareExtract = std::move(prepare); }
    // Opens the read-aloud and export dialog (bExport) or the follow-reading dialog on a
    // sentence's English text.
    using SentenceDialogOpener = std::function<void(bool bExport, const std::string& strEnglish)>;
    void SetSentenceDialogOpener(SentenceDialogOpener opener) { m_openSentenceDialog = std::move(opener); }
    // Edits the lesson file; true when it was saved.
    using LessonEditor = std::function<bool(const std::string& strPath)>;
    void SetLessonEditor(LessonEditor editor) { m_editLesson = std::move(editor); }
    // Lets the learner choose the download folder; true on OK.
    void SetFolderChooser(std::function<bool()> chooser) { m_chooseFolder = std::move(chooser); }

    void RenderReadLesson();
    const std::string& GetCurrentType() const { return m_strCurType; }
    const std::string& GetCurrentName() const { return m_strCurName; }
    const std::string& GetCurrentKey() const { return m_strCurKey; }
    const std::string& GetCurrentPath() const { return m_strCurPath; }
    int GetCurrentSentence() const { return m_nCurSentence; }
    int GetLessonKind() const { return m_nLessonKind; }
    bool IsSpeaking() const { return m_bSpeaking; }
    bool IsPageReady() const { return m_bPageReady; }
    const ReadLessonItemMap& GetSentences() const { return m_sentences; }
    CReadListCtrl* GetTree() const { return m_pTree; }
    CHtmlCtrl* GetHtml() const { return m_pHtml; }
    std::string GetReadFolder() const;

    // Commands of the page's buttons and menus.
    void OnDownloadLessons();
    void OnDownloadList();
    void OnStartImporter();
    void OnCreateLesson();
    void OnModifyLesson();
    void OnExtractWords();
    void OnPrint();
    void OnSetDownloadFolder();
    void OnDeleteLesson();
    void OnDeleteAllLessons();
    void OnSortOrder();

    // The arguments Pagevault gets: the caller's caption, and the list to open.
    static std::vector<std::string> PagevaultArguments(const std::string& strCaption, const std::string& strListId,
                                                       const std::string& strType);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnTimer(UINT nIDEvent) override;

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnSpeechEvent(WPARAM wParam, LPARAM lParam);
    LRESULT OnPlayerPosition(WPARAM wParam, LPARAM lParam);
    LRESULT OnPlayerStopped(WPARAM wParam, LPARAM lParam);
    LRESULT OnActivatePage(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeactivatePage(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnPagesNotify(WPARAM wParam, LPARAM lParam);

    void LayoutControls();
    void SetButtonColours();
    void LoadSelectedLesson();
    void LoadLessonFile();
    void SpeechEnglish(int n);
    void StopSpeechEnglish();
    void SetSentenceHighlight(bool bOn);
    void StartLessonAudio();
    void ShowLessonVideo();
    void SendCommand(std::string strCommand);
    void SelectVoice(int nVoice);
    void ShowTreeMenu(const QPoint& ptGlobal);
    void ShowViewMenu(const QPoint& ptGlobal);
    void ChooseReadFont(bool bChinese);
    bool StartProgram(const std::string& strName, const std::vector<std::string>& args);
    bool ConfirmCustomDelete();

    ModulePageContext m_context;
    CReadListCtrl* m_pTree = nullptr;
    CHtmlCtrl* m_pHtml = nullptr;
    std::vector<std::unique_ptr<CButtonST>> m_buttons;
    ProgramStarter m_startProgram;
    std::function<void(CExtractWordDlg&)> m_prepareExtract;
    SentenceDialogOpener m_openSentenceDialog;
    LessonEditor m_editLesson;
    std::function<bool()> m_chooseFolder;

    std::string m_strCurType;
    std::string m_strCurName;
    std::string m_strCurKey;
    std::string m_strCurPath;
    int m_nLessonKind = 0;
    ReadLessonItemMap m_sentences;
    BOOL m_bEnglishOnly = TRUE;
    bool m_bSpeaking = false;
    bool m_bPageReady = false;
    int m_nCurSentence = 0;
    ReadLessonItem m_curItem;
    ReadLessonMedia m_media;
    ReadStyles m_styles;
};
