/*
 * Edits the four thresholds of section "UnknewWord". OnInitDialog fills four consecutive edit
 * boxes from the settings file, using per-type defaults. OK writes back the number each box holds.
 */
#include "words/learnstatus/unknewwordsetdlg.h"

#include "common/text/texthelpers.h"
#include "platform/profile.h"
#include "resources/words/learn/learndialogs.h"
#include "words/learnstatus/learnsettings_p.h"

namespace {

// Defaults in the order of kLearnSettingSections: the first two keys default to 3, the last two to
// 8.
constexpr std::array<int, 4> kUnknewDefaults = {3, 3, 8, 8};

}  // namespace

CUnknewWordSetDlg::CUnknewWordSetDlg(QWidget* pParent, std::string strIniPath)
    : CSkinDialog(UnknewWordSetTemplate(), pParent), m_strIniPath(IniOrDefault(std::move(strIniPath)))
{
    m_bShowOK = true;
    OnMessage(WM_SKIN_BUTTON, &CUnknewWordSetDlg::OnSkinButton);
}

BOOL CUnknewWordSetDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    ScaleForDpi();
    // Edit box IDC_UNKNEW_WORD_FIRST + i shows key i of kLearnSettingSections, so the control ids
    // must run consecutively in that key order.
    for (int i = 0; i < 4; ++i)
        SetDlgItemText(IDC_UNKNEW_WORD_FIRST + i,
                       IntToString(GetPrivateProfileInt("UnknewWord", kLearnSettingSections[static_cast<std::size_t>(i)],
                                                        kUnknewDefaults[static_cast<std::size_t>(i)], m_strIniPath)));
    return TRUE;
}

LRESULT CUnknewWordSetDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    // Only the OK button saves; any other skin button leaves the settings file untouched.
    if (static_cast<int>(wParam) != ID_OK)
        return 0;
    for (int i = 0; i < 4; ++i)
        WritePrivateProfileString("UnknewWord", kLearnSettingSections[static_cast<std::size_t>(i)],
                                  IntToString(ReadTypedNumber(*this, IDC_UNKNEW_WORD_FIRST + i)), m_strIniPath);
    return 0;
}
