/*
 * Implements both settings dialogs of the learning status page over one settings file. The
 * forgetting-time dialog keeps a "ForgetTime" key in each learn type's own section, while the
 * unfamiliar-word dialog keeps one key per learn type in the single "UnknewWord" section. Each
 * dialog fills its four edits in OnInitDialog and writes them back only when the OK skin button is
 * pressed, so nothing is stored on any other button.
 */
#include "common/system/filehelpers.h"
#include "common/text/texthelpers.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/words/learn/learndialogs.h"
#include "words/learnstatus/forgettimesetdlg.h"
#include "words/learnstatus/unknewwordsetdlg.h"

#include <array>
#include <cstdlib>

namespace {

constexpr std::array<const char*, 4> kLearnSections = {"FirstLearn", "ExplainLearn", "SpellLearn", "ListenLearn"};
// Default unfamiliar-word values in kLearnSections order: 3 for the first two learn types and 8
// for the last two.
constexpr std::array<int, 4> kUnknewDefaults = {3, 3, 8, 8};
constexpr int kForgetDefault = 60;
// A shorter forgetting time would bring a word back before the learner has moved on.
constexpr int kMinForgetSeconds = 20;

// An empty path selects the program's own settings file, so a dialog built without a path reads
// and writes that file.
std::string IniOrDefault(std::string strIniPath)
{
    return strIniPath.empty() ? GetIniPath() : strIniPath;
}

// Blanks are trimmed first. atoi then gives 0 for empty or non-numeric text and stops at the first
// non-digit, so "12a" reads 12.
int ReadNumber(CSkinDialog& dlg, int nID)
{
    return std::atoi(str::Trimmed(dlg.GetDlgItemText(nID)).c_str());
}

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
    // Row i shows section i's forgetting time, or 60 when the section has none.
    for (int i = 0; i < 4; ++i)
        SetDlgItemText(IDC_FORGET_TIME_FIRST + i,
                       IntToString(GetPrivateProfileInt(kLearnSections[static_cast<std::size_t>(i)], "ForgetTime",
                                                        kForgetDefault, m_strIniPath)));
    return TRUE;
}

LRESULT CForgetTimeSetDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) != ID_OK)
        return 0;
    for (int i = 0; i < 4; ++i) {
        const int nSeconds = ReadNumber(*this, IDC_FORGET_TIME_FIRST + i);
        // Values up to kMinForgetSeconds are raised to it, e.g. the 0 read from an empty edit is
        // stored as 20.
        WritePrivateProfileString(kLearnSections[static_cast<std::size_t>(i)], "ForgetTime",
                                  IntToString(nSeconds <= kMinForgetSeconds ? kMinForgetSeconds : nSeconds),
                                  m_strIniPath);
    }
    return 0;
}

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
    // Here the section is fixed and the learn type is the key, the reverse of the forgetting-time
    // layout.
    for (int i = 0; i < 4; ++i)
        SetDlgItemText(IDC_UNKNEW_WORD_FIRST + i,
                       IntToString(GetPrivateProfileInt("UnknewWord", kLearnSections[static_cast<std::size_t>(i)],
                                                        kUnknewDefaults[static_cast<std::size_t>(i)], m_strIniPath)));
    return TRUE;
}

LRESULT CUnknewWordSetDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    if (static_cast<int>(wParam) != ID_OK)
        return 0;
    // Unlike forgetting times these values are stored unclamped, so an empty edit writes 0.
    for (int i = 0; i < 4; ++i)
        WritePrivateProfileString("UnknewWord", kLearnSections[static_cast<std::size_t>(i)],
                                  IntToString(ReadNumber(*this, IDC_UNKNEW_WORD_FIRST + i)), m_strIniPath);
    return 0;
}
