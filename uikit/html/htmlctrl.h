#pragma once

// CHtmlCtrl: the HTML page through which most pages and dialogs show their user
// interface. The owner calls the page's script functions and writes its elements;
// the page answers through "app:" links and window.external, both arriving at the
// owner as WM_HTML_COMMAND.

#include "platform/dispatch.h"
#include "platform/types.h"
#include "platform/window.h"

#include <QPointer>
#include <QUrl>

#include <memory>
#include <string>
#include <vector>

class CHtmlExternal;
class CHtmlObjectHost;
class IHtmlBrowser;
class QPrinter;
class QTemporaryFile;
class QWebEngineView;

// wParam: pointer to the std::string command (GBK), valid during the call only.
inline constexpr UINT WM_HTML_COMMAND = WM_USER + 3000;
// wParam: the control id; sent to the parent when the right button goes down.
inline constexpr UINT WM_HTML_RIGHT_CLICK = WM_USER + 3002;
// wParam: pointer to the std::string selected text; lParam: the sending CHtmlCtrl*.
inline constexpr UINT WM_SHOW_WORD_POPUP = WM_USER + 5031;
inline constexpr UINT WM_HIDE_WORD_POPUP = WM_USER + 5032;
// wParam: pointer to the std::string word.
inline constexpr UINT WM_REFRESH_NEW_WORD = WM_USER + 5034;

// Which pages a view shows: the program's own, or pages from outside, which run in
// a profile of their own without any way into the program.
enum class HtmlPageSource { Program, Remote };

class CHtmlCtrl : public Window {
    Q_OBJECT
public:
    explicit CHtmlCtrl(QWidget* pParent = nullptr, HtmlPageSource source = HtmlPageSource::Program);
    ~CHtmlCtrl() override;

    // Creation and pages.
    BOOL CreateFromControl(Window* pParentDlg, int nCtrlId, Window* pNotifyWnd, BOOL bBorder);
    void LoadPage(const std::string& strUrl, const std::string& strLoadCmd);
    // A page that completes while the control is hidden raises its load command when
    // the control is next shown (for owners that fill the page from that command).
    void SetLoadCommandWhenShown(bool bWhenShown);
    // Asks now for the page LoadPage named and holds back, though no one sees it yet:
    // for a page the learner is likely to open next, once the program has painted.
    // Only for a page whose load command waits for its showing (SetLoadCommandWhenShown).
    void LoadWhileHidden();
    // The page LoadPage asked for has finished loading.
    bool IsPageComplete() const { return m_bDocument && !m_bLoadRetryLeft; }
    virtual void OnAppCmd(std::string strCmd);
    void ShowCtrl();
    void HideCtrl();
    void SetBgColor(COLORREF color);
    // The skin's title, button and page colours become the shared style sheet's
    // variables (--title-bk, --button-bk, --page-bk) of the page shown. Each page load
    // applies the skin in force.
    void ApplySkinColors();
    // After a skin change: every program page of the process takes the new colours.
    static void ApplySkinColorsToAll();
    // A modal window normally takes its pages' web views before it is shown (see
    // LoadPage). A modal window with nothing under it to shut out (the program's main
    // window) may instead have them made when each page is first shown, so that it
    // paints before the web engine starts.
    static void MakeViewsWhenShown(QWidget* pModalWindow);

    // Script calls; a failure shows its message and gives FALSE.
    BOOL ExecFunc(const std::string& strFunc, const std::vector<std::string>& args, Variant* pResult);
    BOOL ExecFuncNoArgs(const std::string& strFunc, Variant* pResult);
    BOOL ExecFuncOneArg(const std::string& strFunc, const std::string& strArg, Variant* pResult);
    BOOL ExecFuncTwoArgs(const std::string& strFunc, const std::string& strArg1, const std::string& strArg2,
                         Variant* pResult);
    // Several calls in one trip to the page, in order, each as ExecFunc makes it: a
    // failing call shows its message and the next ones still run. FALSE when any failed.
    struct FuncCall {
        std::string strFunc;
        std::vector<std::string> args;
    };
    BOOL ExecFuncs(const std::vector<FuncCall>& calls);
    // The list's first entry arrives as the function's last argument.
    BOOL ExecFuncW(const std::string& strFunc, const std::vector<std::u16string>& args, Variant* pResult);

    // Elements by id or name, letter case ignored.
    void GetElementText(const std::string& strId, std::string& strText);
    void SetElementText(const std::string& strId, const std::string& strText);
    void SetElementTextW(const std::string& strId, const std::u16string& strText);
    void SetElementTextInt(const std::string& strId, int nValue);
    void SetElementHtml(const std::string& strId, const std::string& strHtml);
    void SetElementHtmlW(const std::string& strId, const std::u16string& strHtml);
    BOOL GetElementValue(const std::string& strId, std::string& strValue);
    BOOL SetElementValue(const std::string& strId, const std::string& strValue);
    BOOL SetElementValueInt(const std::string& strId, int nValue);
    void SetElementChecked(const std::string& strId, BOOL bChecked);
    BOOL IsElementChecked(const std::string& strId);
    void FocusElement(const std::string& strId);

    // Whole document.
    std::string GetBodyHtml();
    void SetBodyHtml(const std::string& strHtml, BOOL bAppend);
    void SetBodyHtmlW(const std::u16string& strHtml, BOOL bAppend);
    std::string GetSelectedText();
    void ClearSelection();
    void Print();

    // A control the page placed with <object>, by the element's id (case ignored);
    // null when there is none.
    ::Dispatch* GetControl(const std::string& strId) const;
    QWidget* GetControlWindow(const std::string& strId) const;

    // The system's text for an error code of a script call.
    static std::string FormatErrorText(HRESULT hr);

    // The browser view ("browser child window"); for owners that take a picture.
    // Made on first use, which also asks for the page LoadPage named.
    QWebEngineView* GetBrowserView();
    IHtmlBrowser* GetBrowser();

    int m_nContextMenuMode = 0;
    std::string m_strMsgCaption = "提示信息";
    BOOL m_bAllowMouseMove = FALSE;
    QPointer<Window> m_pParentDlg;
    QPointer<Window> m_pNotifyWnd;
    int m_nCtrlId = 0;
    std::string m_strPageUrl;
    std::string m_strLoadCmd;
    BOOL m_bBlockNewWindow = TRUE;
    BOOL m_bShown = TRUE;

Q_SIGNALS:
    // The print job the last "StartPrint" began has ended.
    void printFinished(bool bSuccess);
    // The page LoadPage asked for has finished loading (or failed to).
    void pageCompleted();
    // The owner has handled the page's load command.
    void loadCommandHandled();

protected:
    // A message box of the page (alert: MB_OK, confirm: MB_OKCANCEL); the choice.
    virtual int OnShowMessage(const std::string& strText, const std::string& strCaption, UINT nType);
    // Context-menu mode 3 away from selected text; shows nothing by default.
    virtual void OnCustomContextMenu(const QPoint& ptScreen);
    // Lets the user choose and set up the printer; FALSE cancels printing.
    virtual BOOL ChoosePrinter(QPrinter& printer);

    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void resizeEvent(QResizeEvent* pEvent) override;
    void paintEvent(QPaintEvent* pEvent) override;
    void showEvent(QShowEvent* pEvent) override;

private:
    // From the page and the view.
    bool OnBeforeNavigate2(const QUrl& url, bool bMainFrame);
    // TRUE cancels the page's request for a new browser window.
    bool OnNewWindow2();
    void OnDocumentComplete(bool bOk);
    bool ShowPageMessage(const QString& strText, bool bConfirm);
    QString OnHostRequest(const QString& strRequest);
    void OnShowContextMenu(const QPoint& ptScreen, bool bEditable, bool bSelection);

    LRESULT OnRefreshNewWord(WPARAM wParam, LPARAM lParam);

    // Input to the browser: TRUE swallows the event.
    bool PreTranslateInput(QEvent* pEvent);
    // The left button went up over the page, whose selection was `strText` then: the
    // word pop-up is asked for the selected text, or hidden when there is none.
    void OnLeftButtonUp(const QPointer<Window>& pNotify, std::string strText);

    // The failure of a script call, in a message box with the program's caption.
    void ShowFailureMessage(const std::string& strText);
    // The program's own pages: its resources, files of the application folder and
    // the control's print snapshot. Only these reach the owner and the controls.
    bool IsOwnPage() const;
    // Calls into the page make it load first when it has not yet.
    bool CanScript();
    void WaitForPage();
    void CreateBrowser();
    void StartLoad();
    void StartWaitingLoad();
    bool RunScript(const QString& strScript, bool bPageWorld, QVariant* pResult);
    void RunScriptLater(const QString& strScript);
    // A call that wants no answer: kept, in order, while the page has not been asked
    // for, and sent once it has loaded; otherwise sent at once.
    void SendScript(const QString& strScript);
    bool CallHost(const QString& strCall, QVariant* pResult);
    BOOL ExecFuncArgs(const std::string& strFunc, const QStringList& args, Variant* pResult);
    // Shows the message of a call's answer ({status, value}); TRUE for a call that ran.
    BOOL ReportCallStatus(const QVariantMap& reply, Variant* pResult);

    void DeliverCommand(std::string strCmd, bool bFromPage);
    void FlushHeldCommands();
    void StartPrint();

    QString SkinColorScript() const;

    IHtmlBrowser* m_pBrowser = nullptr;  // lives as long as its widget, m_pView
    QWidget* m_pView = nullptr;
    CHtmlExternal* m_pExternal = nullptr;
    CHtmlObjectHost* m_pObjects = nullptr;
    QUrl m_pageUrl;
    bool m_bDocument = false;
    HtmlPageSource m_source;
    bool m_bLoadWaiting = false;    // LoadPage's page waits for the control to be shown or called into
    bool m_bLoadRetryLeft = false;  // LoadPage's page has not completed yet
    bool m_bLoadDeferred = false;   // LoadPage's page waits for the page still loading to end
    bool m_bLoadCmdWhenShown = false;
    bool m_bLoadCmdPending = false; // the page completed while the control was hidden
    bool m_bBorder = false;
    int m_nSyncDepth = 0;
    int m_nLoadWaitDepth = 0;
    bool m_bLoadWaitTimedOut = false;
    QPointer<QWidget> m_pWatchedWindow;  // the hidden window whose showing loads the waiting page
    int m_nDialogDepth = 0;
    std::vector<std::string> m_heldCommands;
    std::vector<QString> m_keptScripts;  // calls that wait for the page to be asked for
    std::unique_ptr<QTemporaryFile> m_pSnapshot;
    std::unique_ptr<QPrinter> m_pPrinter;
};
