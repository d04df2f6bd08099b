#pragma once

// CSpokenMainPage: the spoken-dialogue module of the main window. A navigation bar on
// its left lists the spoken catalogue (folder headings and lesson books); beside it
// stands one of two child pages, the dialogue player (CDialogPage) or the sentence
// page (CSentencePage). A bar click or a restored lesson names the child page by its
// command's prefix, and the command is passed on to it.

#include "modules/common/modulecontext.h"
#include "platform/dialog.h"

#include <QRect>

#include <memory>
#include <string>
#include <vector>

class COutlookBarCtrl;
class CPropertyPageEx2;

class CSpokenMainPage : public Dialog {
    Q_OBJECT

public:
    enum { IDD = 139 };
    static constexpr int kBarWidth = 168;
    static constexpr int kBarId = 50;

    explicit CSpokenMainPage(QWidget* pParent, ModulePageContext context = {});
    ~CSpokenMainPage() override;

    // The child pages tell the page that their HTML page has loaded.
    void SetDialogPageReady() { m_bDialogPageReady = true; }
    void SetSentencePageReady() { m_bSentencePageReady = true; }

    COutlookBarCtrl* GetBar() const { return m_pBar.get(); }
    CPropertyPageEx2* GetChildPage(int nIndex) const;
    int GetCurChildIndex() const { return m_nCurChild; }
    QRect GetChildRect() const;
    void ShowChildPage(int nIndex);
    // Opens the lesson kept in [SpokenDialog] once the child page it needs is ready.
    void RestoreLastSelection();
    const ModulePageContext& Context() const { return m_context; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    BOOL OnInitDialog() override;
    void paintEvent(QPaintEvent* pEvent) override;
    void OnOK() override {}
    void OnCancel() override {}

private:
    LRESULT OnHtmlCommand(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageDeactivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnSkinChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnSize(WPARAM wParam, LPARAM lParam);

    void CreateChildPages();
    void LoadLessonTree();
    bool IsChildReady(int nIndex) const;
    // Selects the book of that caption (letter case ignored) in the folder; nothing
    // when the folder holds no such book.
    void SelectBookInBar(int nFolder, const std::string& strBook);
    void SendPendingCommand();

    ModulePageContext m_context;
    std::vector<std::unique_ptr<CPropertyPageEx2>> m_childPages;
    CPropertyPageEx2* m_pCurChild = nullptr;
    int m_nCurChild = -1;
    std::unique_ptr<COutlookBarCtrl> m_pBar;
    bool m_bDialogPageReady = false;
    bool m_bSentencePageReady = false;
    bool m_bRestored = false;
    bool m_bCatalogueMissing = false;
    // A bar click for a child page whose HTML page is still loading.
    std::string m_strPendingCommand;
    LPARAM m_nPendingParam = 0;
    // The page was shown before its lesson was restored: the lesson plays once it is.
    bool m_bActivateAfterRestore = false;
};
