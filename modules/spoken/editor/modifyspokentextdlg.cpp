/*
 * Edits one lesson line's English and Chinese texts. The caller fills m_strEnglish and
 * m_strChinese before DoModal, and OnInitDialog puts them into the two edit controls, each with
 * its own font. OK copies the edited texts back after turning line breaks into spaces.
 */
#include "modules/spoken/editor/modifyspokentextdlg.h"

#include "platform/fonts.h"
#include "platform/strutil.h"
#include "resources/spoken/spokendialogs.h"

namespace {

// A lesson line is one line: breaks pasted into the text become blanks.
std::string OneLine(std::string strText)
{
    // "\r\n" is replaced before the single "\n" and "\r", so a Windows line break becomes one
    // space, not two.
    str::Replace(strText, "\r\n", " ");
    str::Replace(strText, "\n", " ");
    str::Replace(strText, "\r", " ");
    return strText;
}

}  // namespace

CModifySpokenTextDlg::CModifySpokenTextDlg(QWidget* pParent)
    : CSkinDialog(ModifySpokenTextTemplate(), pParent),
      m_englishFont(MakeFont("Arial", 17)),
      m_chineseFont(MakeFont("宋体", 15))
{
    m_bShowOK = true;
    OnMessage(WM_SKIN_BUTTON, &CModifySpokenTextDlg::OnSkinButton);
}

BOOL CModifySpokenTextDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    SetDlgItemText(IDC_SPOKEN_TEXT_ENGLISH, m_strEnglish);
    SetDlgItemText(IDC_SPOKEN_TEXT_CHINESE, m_strChinese);
    // A font is set only when the control exists as a widget.
    if (QWidget* pEnglish = GetDlgItem(IDC_SPOKEN_TEXT_ENGLISH).widget())
        pEnglish->setFont(m_englishFont);
    if (QWidget* pChinese = GetDlgItem(IDC_SPOKEN_TEXT_CHINESE).widget())
        pChinese->setFont(m_chineseFont);
    return TRUE;
}

LRESULT CModifySpokenTextDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    // Only OK writes the members back; on cancel they keep the caller's texts.
    if (static_cast<int>(wParam) == ID_OK) {
        m_strEnglish = OneLine(GetDlgItemText(IDC_SPOKEN_TEXT_ENGLISH));
        m_strChinese = OneLine(GetDlgItemText(IDC_SPOKEN_TEXT_CHINESE));
    }
    return 0;
}
