#pragma once

// Dialog: a Window built from a dialog template. Its standard controls are Qt
// widgets whose notifications arrive as WM_COMMAND / WM_NOTIFY, as the handlers
// of the program expect. Runs modal (DoModal/EndDialog) or modeless (Create).

#include <functional>
#include <string>

#include "platform/dialogtemplate.h"
#include "platform/window.h"

class QEventLoop;

class Dialog : public Window {
    Q_OBJECT

public:
    // Makes the window (a top-level dialog owned by pParent, or a child window of it
    // for a template with DlgStyle::Child); controls are made by DoModal or Create.
    explicit Dialog(const DlgTemplate& tmpl, QWidget* pParent = nullptr);
    // The registered template of that id (an empty dialog when none is registered).
    explicit Dialog(int nIDTemplate, QWidget* pParent = nullptr);
    ~Dialog() override;

    // Runs the dialog modal to its owner window and returns the EndDialog code.
    // Every call runs OnInitDialog; the controls are made once and kept afterwards.
    virtual int DoModal();
    // Ends a modal dialog with nResult, or hides a modeless one.
    void EndDialog(int nResult);
    // Makes the controls and runs OnInitDialog without a modal loop; the dialog shows
    // when its template says Visible. pParent, when given, replaces the owner.
    BOOL Create(QWidget* pParent = nullptr);
    bool IsModalRunning() const { return m_pLoop != nullptr; }
    int GetResult() const { return m_nResult; }

    const DlgTemplate& Template() const { return m_template; }
    const DialogBaseUnits& BaseUnits() const { return m_units; }
    // Converts a rectangle in dialog units of this dialog's font into pixels.
    QRect MapDialogRect(const DlgRect& rect) const { return m_units.ToPixels(rect); }

    // Control helpers, by control id.
    void SetDlgItemText(int nID, const std::string& strText);
    std::string GetDlgItemText(int nID) const;
    void SetDlgItemInt(int nID, int nValue, BOOL bSigned = TRUE);
    // The control's text as a decimal number: blanks around it, a minus sign when
    // signed, nothing else. *pTrans is FALSE (and the result 0) for anything else or
    // for a number out of range.
    int GetDlgItemInt(int nID, BOOL* pTrans = nullptr, BOOL bSigned = TRUE) const;
    void CheckDlgButton(int nID, UINT nCheck);
    UINT IsDlgButtonChecked(int nID) const;
    // Checks nIDCheck and unchecks the other buttons from nIDFirst to nIDLast.
    void CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck);
    // The id of the checked button from nIDFirst to nIDLast, 0 when none.
    int GetCheckedRadioButton(int nIDFirst, int nIDLast) const;
    void GotoDlgCtrl(QWidget* pWidget);

    // Makes Custom controls of templates (class ids of hosted controls, window
    // classes of the kit). Return null to get an empty placeholder instead.
    using ControlFactory = std::function<QWidget*(const DlgControl& ctrl, Dialog* pDialog)>;
    static void SetControlFactory(ControlFactory factory);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // Called once the controls exist; return TRUE (focus goes to the first tab stop).
    virtual BOOL OnInitDialog();
    // Enter / the IDOK button, and Escape / the IDCANCEL button / the close box.
    virtual void OnOK();
    virtual void OnCancel();

    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    void closeEvent(QCloseEvent* pEvent) override;
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;

private:
    void CreateControls();
    QWidget* CreateControl(const DlgControl& ctrl);
    void ConnectNotifications(QWidget* pWidget, const DlgControl& ctrl);
    void NotifyCommand(int nID, UINT nCode, QWidget* pFrom);
    void NotifyItem(int nID, UINT nCode, QWidget* pFrom, int iItem, QPoint pt);
    void NotifyScroll(QWidget* pSlider, UINT nCode);
    bool HandleDialogKey(const MSG& msg);
    int DefaultButtonId() const;

    DlgTemplate m_template;
    DialogBaseUnits m_units;
    bool m_bControlsMade = false;
    int m_nResult = 0;
    bool m_bEnded = false;
    QEventLoop* m_pLoop = nullptr;
    QPointer<QWidget> m_pUserInputTarget;  // list widget that is handling user input now
};
