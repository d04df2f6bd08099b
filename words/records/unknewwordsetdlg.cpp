/*
 * Edits the unfamiliar-word thresholds. Each kThresholds entry ties an edit box to a key of
 * section UnknewWord and gives that key a default. OnInitDialog shows the stored value of each
 * key, or its default, and OK writes every box back.
 */
#include "words/records/unknewwordsetdlg.h"

#include "common/text/texthelpers.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/words/records/recorddialogs.h"

#include <array>
#include <utility>

namespace {

struct Threshold {
    int nEditId;
    const char* pszKey;
    int nDefault;
};

// These defaults (3, 3, 8, 8) are shown when the settings file lacks the key, and are stored once
// OK is pressed.
constexpr std::array<Threshold, 4> kThresholds = {{
    {IDC_UNKNEW_FIRST_LEARN, "FirstLearn", 3},
    {IDC_UNKNEW_EXPLAIN_LEARN, "ExplainLearn", 3},
    {IDC_UNKNEW_SPELL_LEARN, "SpellLearn", 8},
    {IDC_UNKNEW_LISTEN_LEARN, "ListenLearn", 8},
}};

}  // namespace

CUnknewWordSetDlg::CUnknewWordSetDlg(std::string strIniPath, QWidget* pParent)
    : CSkinDialog(UnknewWordSetTemplate(), pParent), m_strIniPath(std::move(strIniPath))
{
    m_bShowOK = true;
    OnMessage(WM_SKIN_BUTTON, &CUnknewWordSetDlg::OnSkinButton);
}

CUnknewWordSetDlg::~CUnknewWordSetDlg() = default;

BOOL CUnknewWordSetDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    CreateSkinButtons();
    ScaleForDpi();
    for (const Threshold& threshold : kThresholds)
        SetDlgItemText(threshold.nEditId,
                       IntToString(GetPrivateProfileInt("UnknewWord", threshold.pszKey, threshold.nDefault, m_strIniPath)));
    return TRUE;
}

LRESULT CUnknewWordSetDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    // Only OK writes. Each value goes through ToInt and back to text, so the file always gets a
    // plain integer.
    if (static_cast<int>(wParam) == ID_OK)
        for (const Threshold& threshold : kThresholds)
            WritePrivateProfileString("UnknewWord", threshold.pszKey,
                                      IntToString(str::ToInt(GetDlgItemText(threshold.nEditId))), m_strIniPath);
    return 0;
}
