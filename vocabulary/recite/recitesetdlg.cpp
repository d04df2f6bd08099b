/*
 * Two skin dialogs edit the recitation settings held in their public m_settings. The word dialog
 * keeps changes in memory and writes them to the settings file only on OK, while the dialogue-line
 * dialog writes at every change and again on OK. Both show m_settings as it stands when
 * OnInitDialog runs and never read the file themselves, so the caller fills it first. The helpers
 * below fill each count list and turn a pick into an int for both dialogs.
 */
#include "vocabulary/recite/recitesetdlg.h"

#include "common/system/filehelpers.h"
#include "resources/vocabulary/recite/recitedialogs.h"

#include <QComboBox>

namespace {

// Fills a count list with "1" to "10" and shows `nCount`; a count outside that range
// selects nothing.
void InitCountList(Dialog& dlg, int nID, int nCount)
{
    auto* pList = dlg.GetDlgItem(nID).As<QComboBox>();
    if (!pList)
        return;
    pList->clear();
    for (int i = 1; i <= 10; ++i)
        pList->addItem(QString::number(i));
    // A count of 3 selects index 2, the item "3"; 0 or 11 gives index -1, an empty selection.
    pList->setCurrentIndex(nCount >= 1 && nCount <= 10 ? nCount - 1 : -1);
}

// Calls `fn` with the list's number whenever the learner picks an item.
template <class Fn>
void OnCountChosen(Dialog& dlg, int nID, Fn fn)
{
    auto* pList = dlg.GetDlgItem(nID).As<QComboBox>();
    if (!pList)
        return;
    // activated is sent only for the learner's own pick, so the setCurrentIndex in InitCountList
    // never calls fn. The item text "1" to "10" becomes the number, and tying the connection to
    // the dialog ends it with the dialog.
    QObject::connect(pList, &QComboBox::activated, &dlg, [pList, fn](int) { fn(pList->currentText().toInt()); });
}

}  // namespace

CReciteWordSetDlg::CReciteWordSetDlg(QWidget* pParent) : CSkinDialog(ReciteWordSetTemplate(), pParent)
{
    // The word settings reach the file only through OK, so it must be there to press.
    m_bShowOK = true;
    OnMessage(WM_SKIN_BUTTON, &CReciteWordSetDlg::OnSkinButton);
}

BOOL CReciteWordSetDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    struct Switch {
        int nID;
        int ReciteSettings::*field;
    };
    // Each entry ties a check box to its field through a pointer to member, so one loop both shows
    // the field and keeps it in step with clicks.
    static constexpr Switch kSwitches[] = {
        {IDC_RECITE_SHOW_PRONUNCIATION, &ReciteSettings::nShowPronunciation},
        {IDC_RECITE_SHOW_EXPLAIN, &ReciteSettings::nShowExplain},
        {IDC_RECITE_SHOW_EXAMPLE, &ReciteSettings::nShowExample},
        {IDC_RECITE_SHOW_EXAMPLE_EXPLAIN, &ReciteSettings::nShowExampleExplain},
        {IDC_RECITE_SPELL, &ReciteSettings::nSpeechSpell},
        {IDC_RECITE_SPEECH_EXPLAIN, &ReciteSettings::nSpeechExplain},
        {IDC_RECITE_SPEECH_EXAMPLE, &ReciteSettings::nSpeechExample},
        {IDC_RECITE_SPEECH_EXAMPLE_EXPLAIN, &ReciteSettings::nSpeechExampleExplain},
    };
    static constexpr Switch kCounts[] = {
        {IDC_RECITE_WORD_TIMES, &ReciteSettings::nWordTimes},
        {IDC_RECITE_SPELL_TIMES, &ReciteSettings::nSpellTimes},
        {IDC_RECITE_EXPLAIN_TIMES, &ReciteSettings::nExplainTimes},
        {IDC_RECITE_EXAMPLE_TIMES, &ReciteSettings::nExampleTimes},
        {IDC_RECITE_EXAMPLE_EXPLAIN_TIMES, &ReciteSettings::nExampleExplainTimes},
    };
    for (const Switch& s : kSwitches) {
        CheckDlgButton(s.nID, m_settings.*s.field ? 1 : 0);
        // The lambda copies the entry, and each click stores 1 or 0 into m_settings only; nothing
        // reaches the file before OK.
        OnCommand(s.nID, BN_CLICKED, [this, s] { m_settings.*s.field = IsDlgButtonChecked(s.nID) ? 1 : 0; });
    }
    // A nonzero nVoiceType checks female and clears male, and 0 does the reverse; for example, 1
    // shows female.
    CheckDlgButton(m_settings.nVoiceType ? IDC_RECITE_FEMALE : IDC_RECITE_MALE, 1);
    CheckDlgButton(m_settings.nVoiceType ? IDC_RECITE_MALE : IDC_RECITE_FEMALE, 0);
    // Both buttons share one handler that reads only the female button, so the field becomes 1
    // exactly when female is checked.
    for (int nID : {IDC_RECITE_MALE, IDC_RECITE_FEMALE})
        OnCommand(nID, BN_CLICKED, [this] { m_settings.nVoiceType = IsDlgButtonChecked(IDC_RECITE_FEMALE) ? 1 : 0; });
    for (const Switch& s : kCounts) {
        InitCountList(*this, s.nID, m_settings.*s.field);
        OnCountChosen(*this, s.nID, [this, s](int n) { m_settings.*s.field = n; });
    }
    return TRUE;
}

LRESULT CReciteWordSetDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    // Only OK writes; any other skin button leaves the edited values in m_settings unsaved.
    if (static_cast<int>(wParam) == ID_OK)
        m_settings.Write(GetIniPath());
    return 0;
}

CReciteSpokenSetDlg::CReciteSpokenSetDlg(QWidget* pParent) : CSkinDialog(ReciteSpokenSetTemplate(), pParent)
{
    m_bShowOK = true;
    OnMessage(WM_SKIN_BUTTON, &CReciteSpokenSetDlg::OnSkinButton);
}

BOOL CReciteSpokenSetDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    InitCountList(*this, IDC_RECITE_SPOKEN_ENGLISH_TIMES, m_settings.nSpeechSpokenEnglishTimes);
    InitCountList(*this, IDC_RECITE_SPOKEN_CHINESE_TIMES, m_settings.nSpeechSpokenChineseTimes);
    CheckDlgButton(IDC_RECITE_SPOKEN_CHINESE, m_settings.nSpeechSpokenChinese ? 1 : 0);
    // Unlike the word dialog, each change here is written to the file at once, so closing without
    // OK still keeps it.
    OnCommand(IDC_RECITE_SPOKEN_CHINESE, BN_CLICKED, [this] {
        m_settings.nSpeechSpokenChinese = IsDlgButtonChecked(IDC_RECITE_SPOKEN_CHINESE) ? 1 : 0;
        m_settings.Write(GetIniPath());
    });
    OnCountChosen(*this, IDC_RECITE_SPOKEN_ENGLISH_TIMES, [this](int n) {
        m_settings.nSpeechSpokenEnglishTimes = n;
        m_settings.Write(GetIniPath());
    });
    OnCountChosen(*this, IDC_RECITE_SPOKEN_CHINESE_TIMES, [this](int n) {
        m_settings.nSpeechSpokenChineseTimes = n;
        m_settings.Write(GetIniPath());
    });
    return TRUE;
}

LRESULT CReciteSpokenSetDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) == ID_OK)
        m_settings.Write(GetIniPath());
    return 0;
}
