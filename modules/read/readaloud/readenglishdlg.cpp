/*
 * Reads aloud the text in its edit box, or the learner's selection of it, through a shared speech
 * control, and sends the same text to the MP3 export dialog. ReadAloud stores the spoken range in
 * m_nSelStart/m_nSelEnd, starts speech and sets m_bReading. Speech events come back to
 * OnSpeechEvent, which moves the edit selection to follow the engine. EndReading restores the
 * stored selection and the button caption. The control's notify window is pointed back at this
 * dialog before each reading, after an export and after clicks in the edit, because the export
 * dialog speaks through the same control.
 */
#include "modules/read/readaloud/readenglishdlg.h"

#include "common/system/filehelpers.h"
#include "common/text/traditional.h"
#include "common/wrappers/voxtrelctrl.h"
#include "modules/read/readexport/readexportmp3dlg.h"
#include "platform/fonts.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/read/readalouddialogs.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinsettings.h"
#include "common/audio/exportspeech.h"

#include <QEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>
#include <utility>

CReadEnglishDlg::CReadEnglishDlg(std::string strText, CVoxtrelCtrl* pSpeech, QWidget* pParent)
    : CSkinDialog(ReadEnglishTemplate(), pParent), m_strText(std::move(strText)), m_pSpeech(pSpeech)
{
    // The OK button stays visible but does not close the dialog; OnSkinButton sends its ID_OK to
    // Export, so the learner can export more than once.
    m_bShowOK = true;
    m_bOKEndsDialog = false;
    SetOKButtonText("导出MP3");
    SetCancelButtonText("退出");
    OnMessage(WM_SKIN_BUTTON, &CReadEnglishDlg::OnSkinButton);
    OnMessage(WM_SPEECH_EVENT, &CReadEnglishDlg::OnSpeechEvent);
    OnCommand(IDC_READ_ALOUD_MALE, BN_CLICKED, [this] { SelectVoice(0); });
    OnCommand(IDC_READ_ALOUD_FEMALE, BN_CLICKED, [this] { SelectVoice(1); });
}

CReadEnglishDlg::~CReadEnglishDlg()
{
    // Speech started here must not go on reading into a closed dialog.
    if (m_pSpeech && m_bReading)
        m_pSpeech->Stop();
}

BOOL CReadEnglishDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    // Any nonzero profile value gives voice 1 (female); a missing key or 0 gives voice 0 (male).
    const int nVoice = GetPrivateProfileInt("Read", "VoiceType", 0, GetIniPath()) == 0 ? 0 : 1;
    CheckRadioButton(IDC_READ_ALOUD_MALE, IDC_READ_ALOUD_FEMALE,
                     nVoice == 0 ? IDC_READ_ALOUD_MALE : IDC_READ_ALOUD_FEMALE);
    m_nVoice = nVoice;
    if (m_pSpeech) {
        if (nVoice == 0)
            m_pSpeech->SetEnglishMaleVoice();
        else
            m_pSpeech->SetEnglishFemaleVoice();
    }
    if (!m_strText.empty())
        GetDlgItem(IDC_READ_ALOUD_HINT)->ShowWindow(SW_HIDE);
    m_pEdit = qobject_cast<QPlainTextEdit*>(GetDlgItem(IDC_READ_ALOUD_TEXT).widget());
    if (m_pEdit) {
        m_pEdit->setPlainText(GbkToQString(m_strText));
        m_pEdit->setFont(MakeFont("Arial", -17, FW_NORMAL));
        // Mouse events reach the viewport, not the edit itself, so the filter is installed there.
        m_pEdit->viewport()->installEventFilter(this);
    }
    if (m_pSpeech)
        m_pSpeech->SetNotifyWindowMessage(static_cast<DWORD>(GetSafeHwnd()));
    const int cx = width();
    const int cy = height();
    // The read button is placed from the bottom-right corner: in a 400×300 dialog it spans x
    // 174..238 and y 274..296.
    auto pRead = std::make_unique<CImageButton>(GetSafeHwnd(), ID_READ, cx - 226, cy - 26, cx - 162, cy - 4, "朗读");
    pRead->SetImage(GetSkinSettings().strCommonFolder + "Button.png", 3);
    AddControl(std::move(pRead));
    return TRUE;
}

// m_nVoice is stored even without a speech control, so the export still gets the chosen voice. Any
// reading in progress is ended here, because stopping speech sends no end event.
void CReadEnglishDlg::SelectVoice(int nVoice)
{
    m_nVoice = nVoice;
    if (!m_pSpeech)
        return;
    m_pSpeech->Stop();
    if (m_bReading)
        EndReading();
    if (nVoice == 0)
        m_pSpeech->SetEnglishMaleVoice();
    else
        m_pSpeech->SetEnglishFemaleVoice();
}

// An empty selection means "from the cursor to the end". A start at or past the end resets both
// positions to 0, so the whole text is read. For example, with 10 characters, 4..4 gives mid(4,
// 6), and 12..12 gives all 10. Both positions are written back, so the stored start matches the
// text the engine receives.
QString CReadEnglishDlg::SpokenPart(const QString& text, int& nStart, int& nEnd)
{
    const int nLength = static_cast<int>(text.size());
    if (nStart >= nLength)
        nStart = nEnd = 0;
    int nCount = nEnd - nStart;
    if (nCount == 0)
        nCount = nLength - nStart;
    return text.mid(nStart, nCount);
}

std::string CReadEnglishDlg::TakeSpokenPart()
{
    if (!m_pEdit)
        return std::string();
    // This records the learner's selection so EndReading can restore it after the reading has
    // moved the selection.
    const QTextCursor cursor = m_pEdit->textCursor();
    m_nSelStart = cursor.selectionStart();
    m_nSelEnd = cursor.selectionEnd();
    return QStringToGbk(SpokenPart(m_pEdit->toPlainText(), m_nSelStart, m_nSelEnd));
}

std::string CReadEnglishDlg::GetReadCaption() const
{
    const CControlBase* pRead = FindControl(ID_READ);
    return pRead ? pRead->m_strText : std::string();
}

void CReadEnglishDlg::SetReadCaption(const char* pszCaption)
{
    if (CControlBase* pRead = FindControl(ID_READ)) {
        pRead->SetText(ToTraditionalChinese(pszCaption));
        pRead->Redraw();
    }
}

LRESULT CReadEnglishDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) == ID_READ)
        ReadAloud();
    else if (static_cast<int>(wParam) == ID_OK)
        Export();
    return 0;
}

void CReadEnglishDlg::ReadAloud()
{
    if (m_pEdit)
        m_pEdit->setFocus();
    if (!m_pSpeech)
        return;
    // The same button both starts and stops reading.
    if (m_bReading) {
        // Stopped speech sends no end-of-speech event: the reading ends here.
        m_pSpeech->Stop();
        EndReading();
        return;
    }
    m_pSpeech->SetNotifyWindowMessage(static_cast<DWORD>(GetSafeHwnd()));
    m_pSpeech->Speak2(TakeSpokenPart(), FALSE, FALSE, TRUE);
    m_bReading = true;
    SetReadCaption("停止");
}

void CReadEnglishDlg::Export()
{
    if (m_pSpeech)
        m_pSpeech->Stop();
    // Stopped speech sends no end-of-speech event: the reading ends here, and the
    // learner's own selection replaces the word the reading had selected, so that
    // the export takes what the learner chose.
    if (m_bReading)
        EndReading();
    // A selection of only whitespace exports nothing.
    const std::string strPart = str::Trimmed(TakeSpokenPart());
    if (strPart.empty())
        return;
    OpenExport(SplitSentences(strPart));
}

void CReadEnglishDlg::OpenExport(const StringMap& sentences)
{
    // The export's speech wraps the same control, so voice and engine are shared with reading
    // aloud.
    CVoxtrelExportSpeech speech(m_pSpeech);
    CReadExportMp3Dlg dlg(sentences, "朗读文本", this);
    dlg.SetSpeech(&speech);
    dlg.SetVoice(m_nVoice);
    dlg.DoModal();
    // The export spoke through the same control: its events come here again.
    if (m_pSpeech)
        m_pSpeech->SetNotifyWindowMessage(static_cast<DWORD>(GetSafeHwnd()));
}

void CReadEnglishDlg::SelectInEdit(int nStart, int nEnd)
{
    if (!m_pEdit)
        return;
    const int nLength = static_cast<int>(m_pEdit->toPlainText().size());
    QTextCursor cursor = m_pEdit->textCursor();
    // Positions are clamped so engine offsets past the text cannot move the cursor out of range.
    // The anchor is placed at the start, then extended to the end.
    cursor.setPosition(std::clamp(nStart, 0, nLength));
    cursor.setPosition(std::clamp(nEnd, 0, nLength), QTextCursor::KeepAnchor);
    m_pEdit->setTextCursor(cursor);
    m_pEdit->ensureCursorVisible();
}

void CReadEnglishDlg::EndReading()
{
    SelectInEdit(m_nSelStart, m_nSelEnd);
    m_bReading = false;
    SetReadCaption("朗读");
}

LRESULT CReadEnglishDlg::OnSpeechEvent(WPARAM, LPARAM)
{
    if (!m_pSpeech)
        return 0;
    // All queued events are handled for each message, not only the first.
    while (m_pSpeech->GetEvent()) {
        const LONG nEvent = m_pSpeech->GetEventValue();
        // Event 2 ends the reading. Event 5, while reading and with a status available, selects
        // the reported span: a stored start of 4 and a status of 0..5 selects 4..9.
        if (nEvent == 2) {
            EndReading();
        } else if (nEvent == 5 && m_bReading && m_pSpeech->GetStatus()) {
            // The engine counts in characters of the text it was given, which starts
            // at the kept selection start.
            SelectInEdit(m_nSelStart + m_pSpeech->GetStatusStartValue(), m_nSelStart + m_pSpeech->GetStatusEndValue());
        }
    }
    return 0;
}

bool CReadEnglishDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    if (m_pEdit && pWatched == m_pEdit->viewport() &&
        (pEvent->type() == QEvent::MouseButtonRelease || pEvent->type() == QEvent::MouseButtonDblClick)) {
        // Handled after the edit has moved its selection.
        QMetaObject::invokeMethod(this, [this] { OnEditClicked(); }, Qt::QueuedConnection);
    }
    return CSkinDialog::eventFilter(pWatched, pEvent);
}

void CReadEnglishDlg::OnEditClicked()
{
    if (m_pSpeech)
        m_pSpeech->SetNotifyWindowMessage(static_cast<DWORD>(GetSafeHwnd()));
    // The main window gets the address of this local string and a pointer to this dialog.
    std::string strSelected = QStringToGbk(m_pEdit->textCursor().selectedText());
    if (Window* pMain = Window::FromHandle(GetSkinSettings().hMainWnd))
        pMain->SendMessage(WM_SHOW_WORD_POPUP, reinterpret_cast<WPARAM>(&strSelected), reinterpret_cast<LPARAM>(this));
}
