/*
 * Builds Qt dialogs from DlgTemplate resources and makes them behave like template dialogs. Each
 * template control becomes a Qt widget placed in dialog units, and Qt signals and events become
 * WM_COMMAND, WM_NOTIFY and scroll messages sent through the Window base. DoModal runs a nested
 * event loop until EndDialog stores a result and exits it; Create shows the same dialog modeless.
 * Either call makes the controls once, then runs OnInitDialog. PreTranslateMessage routes Enter to
 * the default button and Escape to IDCANCEL, and the helpers at the end read and write controls by
 * id.
 */
#include "platform/dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QEventLoop>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSlider>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include <charconv>
#include <memory>

#include "platform/gbk.h"

namespace {

// Factory for Custom template controls; while it is empty each Custom control becomes a plain
// QWidget.
Dialog::ControlFactory& Factory()
{
    static Dialog::ControlFactory factory;
    return factory;
}

// An unknown id gives a template with that id and no controls, so the dialog still opens, empty.
DlgTemplate TemplateOrEmpty(int nID)
{
    if (const DlgTemplate* p = FindDialogTemplate(nID))
        return *p;
    DlgTemplate empty;
    empty.nID = nID;
    return empty;
}

Qt::WindowFlags FlagsFor(const DlgTemplate& tmpl)
{
    // A Child template gets no window flags and is embedded in its parent; any other template
    // becomes a top-level dialog window.
    return (tmpl.nStyle & DlgStyle::Child) ? Qt::WindowFlags() : Qt::WindowFlags(Qt::Dialog);
}

// Sets a button's check state; an exclusive radio group would refuse to uncheck
// its checked button, which a dialog may do.
void SetButtonCheck(QAbstractButton* pButton, UINT nCheck)
{
    // Only a check box can show the third state; it is made tristate the first time that state is
    // asked for.
    if (auto* pCheck = qobject_cast<QCheckBox*>(pButton); pCheck && nCheck == BST_INDETERMINATE) {
        pCheck->setTristate(true);
        pCheck->setCheckState(Qt::PartiallyChecked);
        return;
    }
    // Exclusivity is switched off just for the uncheck and back on after it, so the group may then
    // have no checked button.
    QButtonGroup* pGroup = pButton->group();
    const bool bExclusive = pGroup && pGroup->exclusive();
    if (bExclusive && nCheck == BST_UNCHECKED)
        pGroup->setExclusive(false);
    pButton->setChecked(nCheck == BST_CHECKED);
    if (bExclusive && nCheck == BST_UNCHECKED)
        pGroup->setExclusive(true);
}

// The partial state is tested first, as a partially checked box is also not isChecked.
UINT ButtonCheck(const QAbstractButton* pButton)
{
    if (auto* pCheck = qobject_cast<const QCheckBox*>(pButton); pCheck && pCheck->checkState() == Qt::PartiallyChecked)
        return BST_INDETERMINATE;
    return pButton->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

UINT SliderActionCode(int nAction)
{
    // Any other action, including SliderMove from dragging the thumb, reports as TB_THUMBTRACK.
    switch (nAction) {
    case QAbstractSlider::SliderSingleStepAdd: return TB_LINEDOWN;
    case QAbstractSlider::SliderSingleStepSub: return TB_LINEUP;
    case QAbstractSlider::SliderPageStepAdd: return TB_PAGEDOWN;
    case QAbstractSlider::SliderPageStepSub: return TB_PAGEUP;
    case QAbstractSlider::SliderToMinimum: return TB_TOP;
    case QAbstractSlider::SliderToMaximum: return TB_BOTTOM;
    default: return TB_THUMBTRACK;
    }
}

// Check boxes and radio buttons react to a click anywhere in their rectangle, as
// the template's controls did, not only on the box and its text.
template <class Button>
class WholeAreaButton : public Button {
public:
    using Button::Button;

protected:
    // Any point inside the widget's rectangle counts as a hit.
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

}  // namespace

// The font is set first because the dialog units come from it, and the size in pixels comes from
// those units.
Dialog::Dialog(const DlgTemplate& tmpl, QWidget* pParent) : Window(pParent, FlagsFor(tmpl)), m_template(tmpl)
{
    setFont(TemplateFont(m_template));
    m_units = DialogBaseUnits::FromFont(font());
    SetWindowText(m_template.strCaption);
    resize(m_units.X(m_template.cx), m_units.Y(m_template.cy));
    if (m_template.nStyle & DlgStyle::Child)
        hide();  // a page shows when its owner switches to it, not with its parent
}

Dialog::Dialog(int nIDTemplate, QWidget* pParent) : Dialog(TemplateOrEmpty(nIDTemplate), pParent)
{
}

// Exits a running modal loop so that DoModal, back in its frame, finds its QPointer null and
// returns -1 without touching members.
Dialog::~Dialog()
{
    if (m_pLoop)
        m_pLoop->exit(0);
    // The derived part is gone: controls destroyed from here on must not notify it.
    for (QObject* pChild : findChildren<QObject*>()) {
        // Each child loses its signal connections to this dialog and its event filter, so nothing
        // reaches the half-destroyed dialog.
        QObject::disconnect(pChild, nullptr, this, nullptr);
        pChild->removeEventFilter(this);
    }
}

int Dialog::DoModal()
{
    // A call while the dialog is already modal returns -1 at once.
    if (m_pLoop)
        return -1;
    if (!m_bControlsMade)
        CreateControls();
    m_bEnded = false;
    m_nResult = 0;
    // With a parent only that window is blocked; without one the whole application is.
    setWindowModality(parentWidget() ? Qt::WindowModal : Qt::ApplicationModal);
    const BOOL bSetFocus = OnInitDialog();
    // OnInitDialog may call EndDialog itself; the dialog then never shows, and that result is
    // returned.
    if (m_bEnded)
        return m_nResult;
    if (!testAttribute(Qt::WA_Moved))  // first time, and not placed by its initialisation
        CenterWindow();
    show();
    if (bSetFocus)
        focusNextChild();
    // The loop lives on this stack frame; m_pLoop points at it only while it runs, for EndDialog
    // and the destructor to exit it.
    QEventLoop loop;
    m_pLoop = &loop;
    QPointer<Dialog> pSelf(this);
    loop.exec(QEventLoop::DialogExec);
    // Checked before any member is touched, as a handler may have deleted the dialog while the
    // loop ran.
    if (!pSelf)
        return -1;  // destroyed while it ran
    m_pLoop = nullptr;
    hide();
    return m_nResult;
}

// Works modal or modeless: it stores the result, hides, and exits the loop when one runs. Example:
// OnOK calls EndDialog(IDOK), the loop exits, and DoModal returns IDOK.
void Dialog::EndDialog(int nResult)
{
    m_nResult = nResult;
    m_bEnded = true;
    hide();
    if (m_pLoop)
        m_pLoop->exit(0);
}

BOOL Dialog::Create(QWidget* pParent)
{
    // Reparenting keeps the current window flags; a Child page is hidden again until its owner
    // switches to it.
    if (pParent && pParent != parentWidget()) {
        const Qt::WindowFlags flags = windowFlags();
        setParent(pParent, flags);
        if (m_template.nStyle & DlgStyle::Child)
            hide();
    }
    if (!m_bControlsMade)
        CreateControls();
    m_bEnded = false;
    // Unlike DoModal, an EndDialog from OnInitDialog does not stop anything here. The dialog shows
    // only when the template has the Visible style, and the call always returns TRUE.
    const BOOL bSetFocus = OnInitDialog();
    if (m_template.nStyle & DlgStyle::Visible) {
        show();
        if (bSetFocus)
            focusNextChild();
    }
    return TRUE;
}

BOOL Dialog::OnInitDialog()
{
    return TRUE;
}

void Dialog::OnOK()
{
    EndDialog(IDOK);
}

void Dialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

LRESULT Dialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam)
{
    // Only clicks from IDOK and IDCANCEL go to the virtual handlers; other clicks and all other
    // messages pass to Window.
    if (msg == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
        if (LOWORD(wParam) == IDOK) {
            OnOK();
            return 0;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            OnCancel();
            return 0;
        }
    }
    return Window::WindowProc(msg, wParam, lParam);
}

void Dialog::closeEvent(QCloseEvent* pEvent)
{
    // The close box cancels, as the Cancel button does; the dialog decides.
    pEvent->ignore();
    // With the close event ignored the window stays open; the cancel goes through normal dispatch,
    // so an OnCancel override can keep the dialog.
    Dispatch(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
}

void Dialog::SetControlFactory(ControlFactory factory)
{
    Factory() = std::move(factory);
}

// ---- Controls -----------------------------------------------------------------------

void Dialog::CreateControls()
{
    // Set first, so a second DoModal or Create never makes the controls twice.
    m_bControlsMade = true;
    QButtonGroup* pRadioGroup = nullptr;
    for (const DlgControl& ctrl : m_template.controls) {
        // A Group-style control ends the current radio group, and the next auto radio button
        // starts a new one. Example: radios A and B, then C with Group, form groups {A, B} and
        // {C}; controls of other kinds between them do not split a group.
        if (ctrl.nStyle & DlgCtrlStyle::Group)
            pRadioGroup = nullptr;
        QWidget* pWidget = CreateControl(ctrl);
        ::SetDlgCtrlID(pWidget, ctrl.nID);
        QRect rc = m_units.ToPixels(ctrl.rect);
        if (ctrl.kind == DlgCtrlKind::Combo)  // the template height is that of the open list
            rc.setHeight(std::min(rc.height(), pWidget->sizeHint().height()));
        pWidget->setGeometry(rc);
        if (ctrl.kind == DlgCtrlKind::Radio && (ctrl.nStyle & DlgCtrlStyle::AutoRadio)) {
            if (!pRadioGroup) {
                pRadioGroup = new QButtonGroup(this);
                pRadioGroup->setExclusive(true);
            }
            pRadioGroup->addButton(static_cast<QAbstractButton*>(pWidget));
        }
        if (ctrl.kind == DlgCtrlKind::GroupBox)
            pWidget->lower();  // a frame never covers the controls inside it
        if (ctrl.nStyle & DlgCtrlStyle::Disabled)
            pWidget->setEnabled(false);
        if (ctrl.nStyle & DlgCtrlStyle::Hidden)
            pWidget->hide();
        else
            pWidget->show();
        // Widgets that take no focus, such as labels, stay that way; others get Tab focus only
        // with TabStop, otherwise click focus only.
        if (pWidget->focusPolicy() != Qt::NoFocus)
            pWidget->setFocusPolicy((ctrl.nStyle & DlgCtrlStyle::TabStop) ? Qt::StrongFocus : Qt::ClickFocus);
        ConnectNotifications(pWidget, ctrl);
    }
}

QWidget* Dialog::CreateControl(const DlgControl& ctrl)
{
    // The GBK text is converted once, for whichever widget the kind selects.
    const QString text = GbkToQString(ctrl.strText);
    const unsigned s = ctrl.nStyle;
    switch (ctrl.kind) {
    case DlgCtrlKind::Static: {
        auto* p = new QLabel(this);
        p->setTextFormat(Qt::PlainText);
        p->setWordWrap(true);
        const Qt::Alignment h = (s & DlgCtrlStyle::Center) ? Qt::AlignHCenter
                              : (s & DlgCtrlStyle::Right) ? Qt::AlignRight : Qt::AlignLeft;
        p->setAlignment(h | Qt::AlignTop);
        p->setText(text);
        return p;
    }
    case DlgCtrlKind::Button:
    case DlgCtrlKind::DefButton: {
        auto* p = new QPushButton(text, this);
        // With autoDefault off, Qt never moves the default to a focused button; HandleDialogKey
        // decides what Enter presses.
        p->setAutoDefault(false);
        p->setDefault(ctrl.kind == DlgCtrlKind::DefButton);  // drawn as the default; Enter is ours
        return p;
    }
    case DlgCtrlKind::CheckBox: {
        auto* p = new WholeAreaButton<QCheckBox>(text, this);
        p->setChecked(s & DlgCtrlStyle::Checked);
        return p;
    }
    case DlgCtrlKind::Radio: {
        auto* p = new WholeAreaButton<QRadioButton>(text, this);
        p->setAutoExclusive(false);  // groups come from the template, not from the parent
        p->setChecked(s & DlgCtrlStyle::Checked);
        return p;
    }
    case DlgCtrlKind::Edit: {
        if (s & DlgCtrlStyle::Multiline) {
            auto* p = new QPlainTextEdit(this);
            // Template text breaks lines with CR LF; the plain-text editor uses LF.
            p->setPlainText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
            p->setReadOnly(s & DlgCtrlStyle::ReadOnly);
            p->setVerticalScrollBarPolicy((s & DlgCtrlStyle::VScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            p->setHorizontalScrollBarPolicy((s & DlgCtrlStyle::HScroll) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
            // A horizontal scroll bar means no wrapping; otherwise lines wrap at the widget width.
            p->setLineWrapMode((s & DlgCtrlStyle::HScroll) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
            return p;
        }
        auto* p = new QLineEdit(text, this);
        p->setReadOnly(s & DlgCtrlStyle::ReadOnly);
        if (s & DlgCtrlStyle::Password)
            p->setEchoMode(QLineEdit::Password);
        // The validator allows digits only, any number of them including none, so no minus sign
        // can be typed.
        if (s & DlgCtrlStyle::Number)
            p->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), p));
        return p;
    }
    case DlgCtrlKind::Combo: {
        auto* p = new QComboBox(this);
        // DropDown gives an editable combo with a line edit; otherwise the combo is a fixed list.
        p->setEditable(s & DlgCtrlStyle::DropDown);
        if (s & DlgCtrlStyle::Sort) {
            QAbstractItemModel* pModel = p->model();
            // The model is sorted after every insertion, so an item's row can change when later
            // items are added.
            connect(pModel, &QAbstractItemModel::rowsInserted, p, [pModel] { pModel->sort(0); });
        }
        return p;
    }
    case DlgCtrlKind::ListBox: {
        auto* p = new QListWidget(this);
        p->setSelectionMode((s & DlgCtrlStyle::MultiSel) ? QAbstractItemView::MultiSelection
                                                         : QAbstractItemView::SingleSelection);
        p->setSortingEnabled(s & DlgCtrlStyle::Sort);
        return p;
    }
    case DlgCtrlKind::ListView:
    case DlgCtrlKind::Tree: {
        auto* p = new QTreeWidget(this);
        const bool bList = ctrl.kind == DlgCtrlKind::ListView;
        p->setRootIsDecorated(!bList);
        p->setHeaderHidden(!bList);
        p->setUniformRowHeights(true);
        // Multi-select list views and trees use extended selection (Shift and Ctrl ranges); list
        // boxes use plain multi selection.
        p->setSelectionMode((s & DlgCtrlStyle::MultiSel) ? QAbstractItemView::ExtendedSelection
                                                         : QAbstractItemView::SingleSelection);
        return p;
    }
    case DlgCtrlKind::Slider: {
        auto* p = new QSlider((s & DlgCtrlStyle::Vertical) ? Qt::Vertical : Qt::Horizontal, this);
        p->setInvertedAppearance(s & DlgCtrlStyle::Vertical);  // the minimum is at the top
        p->setRange(0, 100);
        return p;
    }
    case DlgCtrlKind::Progress: {
        auto* p = new QProgressBar(this);
        p->setOrientation((s & DlgCtrlStyle::Vertical) ? Qt::Vertical : Qt::Horizontal);
        p->setRange(0, 100);
        p->setValue(0);
        p->setTextVisible(false);
        return p;
    }
    case DlgCtrlKind::GroupBox:
        return new QGroupBox(text, this);
    case DlgCtrlKind::Custom:
        if (Factory()) {
            // A factory may return null, and a plain QWidget then takes its place. A widget with
            // another parent is moved into the dialog so that the id and geometry set by
            // CreateControls apply to it.
            if (QWidget* p = Factory()(ctrl, this)) {
                if (p->parentWidget() != this)
                    p->setParent(this);
                return p;
            }
        }
        return new QWidget(this);
    case DlgCtrlKind::Placeholder:
        break;
    }
    return new QWidget(this);
}

void Dialog::ConnectNotifications(QWidget* pWidget, const DlgControl& ctrl)
{
    const int nID = ctrl.nID;
    if (auto* pButton = qobject_cast<QAbstractButton*>(pWidget)) {
        // Check boxes and radio buttons are QAbstractButtons too, so every button kind reports
        // BN_CLICKED.
        connect(pButton, &QAbstractButton::clicked, this, [this, nID, pButton] { NotifyCommand(nID, BN_CLICKED, pButton); });
    } else if (auto* pEdit = qobject_cast<QLineEdit*>(pWidget)) {
        // textChanged also fires for text set by code, so SetDlgItemText sends EN_CHANGE as well.
        connect(pEdit, &QLineEdit::textChanged, this, [this, nID, pEdit] { NotifyCommand(nID, EN_CHANGE, pEdit); });
        pEdit->installEventFilter(this);
    } else if (auto* pText = qobject_cast<QPlainTextEdit*>(pWidget)) {
        connect(pText, &QPlainTextEdit::textChanged, this, [this, nID, pText] { NotifyCommand(nID, EN_CHANGE, pText); });
        pText->installEventFilter(this);
    } else if (auto* pCombo = qobject_cast<QComboBox*>(pWidget)) {
        // Only the user's choice notifies; a selection made by code does not.
        connect(pCombo, &QComboBox::activated, this, [this, nID, pCombo] { NotifyCommand(nID, CBN_SELCHANGE, pCombo); });
        // Only editable combos have a line edit; textEdited fires for the user's typing, not for
        // text set by code.
        if (QLineEdit* pLine = pCombo->lineEdit())
            connect(pLine, &QLineEdit::textEdited, this, [this, nID, pCombo] { NotifyCommand(nID, CBN_EDITCHANGE, pCombo); });
        pCombo->installEventFilter(this);
    } else if (auto* pList = qobject_cast<QListWidget*>(pWidget)) {
        // Sends only while m_pUserInputTarget marks this list, which eventFilter sets during the
        // user's own input; selections made by code stay silent.
        connect(pList, &QListWidget::itemSelectionChanged, this, [this, nID, pList] {
            if (m_pUserInputTarget == pList)
                NotifyCommand(nID, LBN_SELCHANGE, pList);
        });
        connect(pList, &QListWidget::itemDoubleClicked, this, [this, nID, pList] { NotifyCommand(nID, LBN_DBLCLK, pList); });
        pList->installEventFilter(this);
        pList->viewport()->installEventFilter(this);
    } else if (auto* pTree = qobject_cast<QTreeWidget*>(pWidget)) {
        if (ctrl.kind == DlgCtrlKind::ListView) {
            // Up to two notifications per change: the old item losing selection, then the new one
            // gaining it. The same NMLISTVIEW is reused for both, and item numbers are top-level
            // rows, -1 for an item below the top level.
            connect(pTree, &QTreeWidget::currentItemChanged, this,
                    [this, nID, pTree](QTreeWidgetItem* pNew, QTreeWidgetItem* pOld) {
                        NMLISTVIEW nm;
                        nm.hdr = NMHDR{GetWidgetHandle(pTree), static_cast<std::uintptr_t>(nID), LVN_ITEMCHANGED};
                        nm.uChanged = LVIF_STATE;
                        if (pOld) {
                            nm.iItem = pTree->indexOfTopLevelItem(pOld);
                            nm.uOldState = LVIS_SELECTED | LVIS_FOCUSED;
                            nm.uNewState = 0;
                            SendMessage(WM_NOTIFY, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(&nm));
                        }
                        if (pNew) {
                            nm.iItem = pTree->indexOfTopLevelItem(pNew);
                            nm.uOldState = 0;
                            nm.uNewState = LVIS_SELECTED | LVIS_FOCUSED;
                            SendMessage(WM_NOTIFY, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(&nm));
                        }
                    });
        } else {
            connect(pTree, &QTreeWidget::currentItemChanged, this, [this, nID, pTree] {
                NMHDR hdr{GetWidgetHandle(pTree), static_cast<std::uintptr_t>(nID), TVN_SELCHANGED};
                SendMessage(WM_NOTIFY, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(&hdr));
            });
        }
        pTree->installEventFilter(this);
        pTree->viewport()->installEventFilter(this);
    } else if (auto* pSlider = qobject_cast<QSlider*>(pWidget)) {
        // The action is known before the value moves; report once the value is set,
        // so that the handler reads the new position.
        auto pPending = std::make_shared<int>(-1);
        // Example: a click in the groove triggers SliderPageStepAdd, the pending code becomes
        // TB_PAGEDOWN, the value moves, and TB_PAGEDOWN then TB_ENDTRACK are sent. A value set by
        // code has no pending code and sends nothing.
        connect(pSlider, &QAbstractSlider::actionTriggered, this, [pPending](int nAction) {
            *pPending = static_cast<int>(SliderActionCode(nAction));
        });
        connect(pSlider, &QAbstractSlider::valueChanged, this, [this, pSlider, pPending] {
            if (*pPending < 0)
                return;
            const UINT nCode = static_cast<UINT>(*pPending);
            *pPending = -1;
            NotifyScroll(pSlider, nCode);
            // Thumb tracking gets no end notice here; sliderReleased sends TB_THUMBPOSITION and
            // TB_ENDTRACK.
            if (nCode != TB_THUMBTRACK)
                NotifyScroll(pSlider, TB_ENDTRACK);
        });
        connect(pSlider, &QAbstractSlider::sliderReleased, this, [this, pSlider] {
            NotifyScroll(pSlider, TB_THUMBPOSITION);
            NotifyScroll(pSlider, TB_ENDTRACK);
        });
    } else if (qobject_cast<QLabel*>(pWidget) && (ctrl.nStyle & DlgCtrlStyle::Notify)) {
        pWidget->installEventFilter(this);
    }
}

void Dialog::NotifyCommand(int nID, UINT nCode, QWidget* pFrom)
{
    // The id and code go in wParam, and the sending widget's handle in lParam.
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(nID), nCode), static_cast<LPARAM>(GetWidgetHandle(pFrom)));
}

void Dialog::NotifyItem(int nID, UINT nCode, QWidget* pFrom, int iItem, QPoint pt)
{
    NMITEMACTIVATE nm;
    nm.hdr = NMHDR{GetWidgetHandle(pFrom), static_cast<std::uintptr_t>(nID), nCode};
    nm.iItem = iItem;
    nm.ptActionX = pt.x();
    nm.ptActionY = pt.y();
    SendMessage(WM_NOTIFY, static_cast<WPARAM>(nID), reinterpret_cast<LPARAM>(&nm));
}

void Dialog::NotifyScroll(QWidget* pSlider, UINT nCode)
{
    auto* p = static_cast<QAbstractSlider*>(pSlider);
    const UINT msg = p->orientation() == Qt::Horizontal ? WM_HSCROLL : WM_VSCROLL;
    // Only the thumb codes carry the position, in the high word; all others send 0 there. Example:
    // dragging to 40 sends MAKEWPARAM(TB_THUMBTRACK, 40).
    const bool bHasPos = nCode == TB_THUMBTRACK || nCode == TB_THUMBPOSITION;
    SendMessage(msg, MAKEWPARAM(nCode, bHasPos ? static_cast<unsigned>(p->value()) : 0u),
                static_cast<LPARAM>(GetWidgetHandle(pSlider)));
}

bool Dialog::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    auto* pWidget = qobject_cast<QWidget*>(pWatched);
    if (!pWidget)
        return false;
    // Item views receive mouse input on their viewport.
    QWidget* pCtrl = pWidget->property("korvCtrlId").isValid() ? pWidget : pWidget->parentWidget();
    // A widget carrying the korvCtrlId property is the control itself; any other watched widget is
    // a viewport, and its parent is the control.
    if (!pCtrl)
        return false;
    const int nID = ::GetDlgCtrlID(pCtrl);
    const QEvent::Type type = pEvent->type();

    // Focus changes only notify; like every branch here they return false, so the widget still
    // gets the event.
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        const bool bIn = type == QEvent::FocusIn;
        if (qobject_cast<QLineEdit*>(pCtrl) || qobject_cast<QPlainTextEdit*>(pCtrl))
            NotifyCommand(nID, bIn ? EN_SETFOCUS : EN_KILLFOCUS, pCtrl);
        else if (qobject_cast<QComboBox*>(pCtrl))
            NotifyCommand(nID, bIn ? CBN_SETFOCUS : CBN_KILLFOCUS, pCtrl);
        else if (qobject_cast<QListWidget*>(pCtrl))
            NotifyCommand(nID, bIn ? LBN_SETFOCUS : LBN_KILLFOCUS, pCtrl);
        return false;
    }
    if (auto* pList = qobject_cast<QListWidget*>(pCtrl)) {
        // A selection change counts as the user's while their input is being handled.
        const bool bInput = type == QEvent::MouseButtonPress || type == QEvent::KeyPress ||
                            (type == QEvent::MouseMove && static_cast<QMouseEvent*>(pEvent)->buttons() != Qt::NoButton);
        // The mark lasts until control returns to the event loop: a zero-time timer clears it, so
        // only the selection changes caused by this input notify.
        if (bInput) {
            m_pUserInputTarget = pList;
            QTimer::singleShot(0, this, [this] { m_pUserInputTarget = nullptr; });
        }
        return false;
    }
    if (auto* pTree = qobject_cast<QTreeWidget*>(pCtrl); pTree && pWidget == pTree->viewport()) {
        // Presses are not reported; clicks are reported on release, as the template's list and
        // tree controls did.
        if (type != QEvent::MouseButtonRelease && type != QEvent::MouseButtonDblClick)
            return false;
        auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        const QPoint pt = pMouse->position().toPoint();
        const QModelIndex index = pTree->indexAt(pt);
        // Row of the item under the pointer, or -1 on empty space.
        const int iItem = index.isValid() ? index.row() : -1;
        if (type == QEvent::MouseButtonDblClick && pMouse->button() == Qt::LeftButton)
            NotifyItem(nID, NM_DBLCLK, pTree, iItem, pt);
        else if (type == QEvent::MouseButtonRelease && pMouse->button() == Qt::LeftButton)
            NotifyItem(nID, NM_CLICK, pTree, iItem, pt);
        else if (type == QEvent::MouseButtonRelease && pMouse->button() == Qt::RightButton)
            NotifyItem(nID, NM_RCLICK, pTree, iItem, pt);
        return false;
    }
    // Only labels made with the Notify style have this filter installed.
    if (qobject_cast<QLabel*>(pCtrl)) {
        if (type == QEvent::MouseButtonRelease && static_cast<QMouseEvent*>(pEvent)->button() == Qt::LeftButton)
            NotifyCommand(nID, STN_CLICKED, pCtrl);
        else if (type == QEvent::MouseButtonDblClick)
            NotifyCommand(nID, STN_DBLCLK, pCtrl);
    }
    // No event is ever consumed here.
    return false;
}

// ---- Keys ---------------------------------------------------------------------------

BOOL Dialog::PreTranslateMessage(MSG* pMsg)
{
    // Pages leave Enter and Escape to the dialog that holds them.
    if (m_template.nStyle & DlgStyle::Child)
        return FALSE;
    return HandleDialogKey(*pMsg) ? TRUE : FALSE;
}

bool Dialog::HandleDialogKey(const MSG& msg)
{
    // Only key presses of Enter and Escape are handled; every other message goes on unchanged.
    if (msg.message != WM_KEYDOWN || (msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE))
        return false;
    QWidget* pTarget = WidgetFromHandle(msg.hwnd);
    // Only keys aimed at a widget in this dialog's own window count; a nested dialog handles its
    // own.
    if (!pTarget || pTarget->window() != this)
        return false;
    // A window that wants every key (an HTML page, a grid editing a cell) keeps Enter
    // and Escape for itself and the widgets inside it.
    for (QWidget* p = pTarget; p && p != this; p = p->parentWidget()) {
        // Walks from the target up to the dialog and asks each Window on the way.
        auto* pWnd = dynamic_cast<Window*>(p);
        if (pWnd && (pWnd->SendMessage(WM_GETDLGCODE, msg.wParam, 0) & DLGC_WANTALLKEYS))
            return false;
    }
    // Escape cancels from any control except a window that wants all keys.
    if (msg.wParam == VK_ESCAPE) {
        SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
        return true;
    }
    if (qobject_cast<QTextEdit*>(pTarget))
        return false;  // rich-text editors made by code keep their Enter
    if (qobject_cast<QPlainTextEdit*>(pTarget)) {
        // For a template multiline edit the WantReturn style decides; with duplicate ids the last
        // matching entry wins.
        const int nID = ::GetDlgCtrlID(pTarget);
        bool bWantsReturn = true;  // edits made by code keep their Enter
        for (const DlgControl& ctrl : m_template.controls)
            if (ctrl.nID == nID && ctrl.kind == DlgCtrlKind::Edit)
                bWantsReturn = ctrl.nStyle & DlgCtrlStyle::WantReturn;
        if (bWantsReturn)
            return false;
    }
    // Enter on a push button presses it; anywhere else it presses the default button.
    if (auto* pButton = qobject_cast<QPushButton*>(pTarget)) {
        pButton->click();
        return true;
    }
    const int nDefId = DefaultButtonId();
    QWidget* pDefault = FindDlgItem(this, nDefId);
    // A disabled default button swallows Enter and sends nothing.
    if (pDefault && !pDefault->isEnabled())
        return true;
    // With no widget of the default id the click is still sent, with a zero handle.
    SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<unsigned>(nDefId), BN_CLICKED),
                static_cast<LPARAM>(pDefault ? GetWidgetHandle(pDefault) : 0));
    return true;
}

int Dialog::DefaultButtonId() const
{
    // The first DefButton in template order wins; with none, IDOK.
    for (const DlgControl& ctrl : m_template.controls)
        if (ctrl.kind == DlgCtrlKind::DefButton)
            return ctrl.nID;
    return IDOK;
}

// ---- Control helpers ----------------------------------------------------------------

void Dialog::SetDlgItemText(int nID, const std::string& strText)
{
    SetWidgetText(FindDlgItem(this, nID), strText);
}

std::string Dialog::GetDlgItemText(int nID) const
{
    return GetWidgetText(FindDlgItem(this, nID));
}

void Dialog::SetDlgItemInt(int nID, int nValue, BOOL bSigned)
{
    // Unsigned shows nValue's bits as UINT, so -1 becomes "4294967295".
    SetDlgItemText(nID, bSigned ? std::to_string(nValue) : std::to_string(static_cast<UINT>(nValue)));
}

int Dialog::GetDlgItemInt(int nID, BOOL* pTrans, BOOL bSigned) const
{
    // Fails with 0 and a FALSE pTrans unless the text is blanks, an optional '-' when signed,
    // digits, then blanks only.
    if (pTrans)
        *pTrans = FALSE;
    const std::string text = GetDlgItemText(nID);
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string::npos)
        return 0;
    bool bNegative = false;
    if (bSigned && text[i] == '-') {
        bNegative = true;
        ++i;
    }
    std::size_t nEnd = i;
    while (nEnd < text.size() && text[nEnd] >= '0' && text[nEnd] <= '9')
        ++nEnd;
    if (nEnd == i || text.find_first_not_of(' ', nEnd) != std::string::npos)
        return 0;  // no digits, or something other than blanks after them
    unsigned long long nValue = 0;
    auto [ptr, ec] = std::from_chars(text.data() + i, text.data() + nEnd, nValue);
    // Example: signed "-2147483648" passes its limit of 0x80000000, while "2147483648" fails
    // against 0x7FFFFFFF. Unsigned "4294967295" passes and comes back as -1.
    const unsigned long long nLimit = bSigned ? (bNegative ? 0x80000000ull : 0x7FFFFFFFull) : 0xFFFFFFFFull;
    if (ec != std::errc() || nValue > nLimit)
        return 0;
    if (pTrans)
        *pTrans = TRUE;
    if (!bSigned)
        return static_cast<int>(static_cast<UINT>(nValue));
    // Negation goes through long long, so a magnitude of 2147483648 becomes INT_MIN without
    // overflowing.
    return bNegative ? static_cast<int>(-static_cast<long long>(nValue)) : static_cast<int>(nValue);
}

void Dialog::CheckDlgButton(int nID, UINT nCheck)
{
    if (auto* pButton = qobject_cast<QAbstractButton*>(FindDlgItem(this, nID)))
        SetButtonCheck(pButton, nCheck);
}

UINT Dialog::IsDlgButtonChecked(int nID) const
{
    auto* pButton = qobject_cast<QAbstractButton*>(FindDlgItem(this, nID));
    // A missing id, or a control that is no button, reads as unchecked.
    return pButton ? ButtonCheck(pButton) : BST_UNCHECKED;
}

void Dialog::CheckRadioButton(int nIDFirst, int nIDLast, int nIDCheck)
{
    // Unchecks every other button in the range, skipping ids with no button, then checks nIDCheck,
    // even when that id lies outside the range.
    for (int nID = nIDFirst; nID <= nIDLast; ++nID)
        if (auto* pButton = qobject_cast<QAbstractButton*>(FindDlgItem(this, nID)); pButton && nID != nIDCheck)
            SetButtonCheck(pButton, BST_UNCHECKED);
    CheckDlgButton(nIDCheck, BST_CHECKED);
}

int Dialog::GetCheckedRadioButton(int nIDFirst, int nIDLast) const
{
    // The lowest checked id in the range wins; 0 when none is checked.
    for (int nID = nIDFirst; nID <= nIDLast; ++nID)
        if (IsDlgButtonChecked(nID) == BST_CHECKED)
            return nID;
    return 0;
}

void Dialog::GotoDlgCtrl(QWidget* pWidget)
{
    if (!pWidget)
        return;
    // Tab is given as the reason, and a line edit gets its text selected, as when the user tabs
    // into it.
    pWidget->setFocus(Qt::TabFocusReason);
    if (auto* pEdit = qobject_cast<QLineEdit*>(pWidget))
        pEdit->selectAll();
}
