/*
 * Edits the spoken-dialogue playback settings: whether Chinese is spoken, and how many times the
 * English and Chinese lines are spoken. OnInitDialog swaps the two count placeholders for combo
 * boxes listing 1 to 10 and shows m_settings in the controls. The OK skin button reads the
 * controls back into m_settings and saves them to the settings file given to the constructor.
 */
#include "modules/spoken/settings/dialogsetdlg.h"

#include "platform/strutil.h"
#include "resources/spoken/spokendialogs.h"
#include "uikit/controls/flatcombo.h"

#include <QComboBox>

#include <utility>

CDialogSetDlg::CDialogSetDlg(const std::string& strIniPath, QWidget* pParent)
    : CSkinDialog(DialogSetTemplate(), pParent), m_strIniPath(strIniPath)
{
    m_bShowOK = true;
    OnMessage(WM_SKIN_BUTTON, &CDialogSetDlg::OnSkinButton);
}

BOOL CDialogSetDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    // Item k of each box holds the count k + 1, which SelectCount and the OK handler depend on.
    for (int nID : {IDC_DIALOG_SET_ENGLISH_TIMES, IDC_DIALOG_SET_CHINESE_TIMES}) {
        auto* pCombo = new CFlatComboBox();
        for (int n = 1; n <= 10; ++n)
            pCombo->addItem(QString::number(n));
        ReplaceDlgItem(nID, pCombo);
    }
    CreateSkinButtons();
    ScaleForDpi();
    // Any nonzero nSpeakChinese checks the box.
    CheckDlgButton(IDC_DIALOG_SET_CHINESE, m_settings.nSpeakChinese ? 1 : 0);
    SelectCount(IDC_DIALOG_SET_ENGLISH_TIMES, m_settings.nEnglishTimes);
    SelectCount(IDC_DIALOG_SET_CHINESE_TIMES, m_settings.nChineseTimes);
    return TRUE;
}

// A count outside the list (set by hand in the settings file) leaves the box without
// a selection.
void CDialogSetDlg::SelectCount(int nID, int nCount)
{
    if (auto* pCombo = FindChildControl<QComboBox>(nID))
        pCombo->setCurrentIndex(nCount >= 1 && nCount <= pCombo->count() ? nCount - 1 : -1);
}

LRESULT CDialogSetDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    // Other skin buttons change nothing.
    if (static_cast<int>(wParam) != ID_OK)
        return 0;
    // A checked box is stored as 1 and an unchecked one as 0.
    m_settings.nSpeakChinese = IsDlgButtonChecked(IDC_DIALOG_SET_CHINESE) ? 1 : 0;
    // A box left without a selection keeps its count: storing 0 would silence the line.
    for (auto [nID, pCount] : {std::pair{IDC_DIALOG_SET_ENGLISH_TIMES, &m_settings.nEnglishTimes},
                               std::pair{IDC_DIALOG_SET_CHINESE_TIMES, &m_settings.nChineseTimes}}) {
        const int nCount = str::ToInt(GetDlgItemText(nID));
        if (nCount > 0)
            *pCount = nCount;
    }
    // The settings are saved on every OK, changed or not.
    m_settings.Save(m_strIniPath);
    return 0;
}
