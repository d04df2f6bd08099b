/*
 * Edits the forgetting time of each of the four learn types. OnInitDialog fills one edit per
 * learn-type section from the settings file, and the OK skin button writes every typed value back,
 * raised to the minimum.
 */
#include "words/learnstatus/forgettimesetdlg.h"

#include "common/text/texthelpers.h"
#include "platform/profile.h"
#include "resources/words/learn/learndialogs.h"
#include "words/learnstatus/learnsettings_p.h"

namespace {

// Shown when a section has no "ForgetTime" key yet.
constexpr int kForgetDefault = 60;
// A shorter forgetting time would bring a word back before the learner has moved on.
constexpr int kMinForgetSeconds = 20;

}  // namespace

CForgetTimeSetDlg::CForgetTimeSetDlg(QWidget* pParent, std::string strIniPath)
    : CSkinDialog(ForgetTimeSetTemplate(), pParent), m_strIniPath(IniOrDefault(std::move(strIniPath)))
{
    m_bShowOK = true;
    OnMessage(WM_SKIN_BUTTON, &CForgetTimeSetDlg::OnSkinButton);
}

BOOL CForgetTimeSetDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    ScaleForDpi();
    // Edit ids run on from IDC_FORGET_TIME_FIRST in the order of kLearnSettingSections, so edit i
    // belongs to section i.
    for (int i = 0; i < 4; ++i)
        SetDlgItemText(IDC_FORGET_TIME_FIRST + i,
                       IntToString(GetPrivateProfileInt(kLearnSettingSections[static_cast<std::size_t>(i)],
                                                        "ForgetTime", kForgetDefault, m_strIniPath)));
    return TRUE;
}

LRESULT CForgetTimeSetDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    // Any other skin button leaves the settings file unchanged.
    if (static_cast<int>(wParam) != ID_OK)
        return 0;
    for (int i = 0; i < 4; ++i) {
        // An empty or non-numeric edit reads as 0 and so ends up stored as the minimum.
        const int nSeconds = ReadTypedNumber(*this, IDC_FORGET_TIME_FIRST + i);
        // Values up to the minimum are raised to it, so typed 15 stores 20 and typed 45 stores 45.
        WritePrivateProfileString(kLearnSettingSections[static_cast<std::size_t>(i)], "ForgetTime",
                                  IntToString(nSeconds <= kMinForgetSeconds ? kMinForgetSeconds : nSeconds),
                                  m_strIniPath);
    }
    return 0;
}
