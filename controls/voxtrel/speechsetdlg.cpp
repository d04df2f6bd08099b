/*
 * Lets the user pick an installed voice for each of the six speaking kinds, choose American or
 * British pronunciation and set the folder of real-person recordings; it also starts the voice and
 * recording downloads. OnInitDialog swaps the voice fields for editable combo boxes and adds the
 * skin buttons. It then fills the combos from the installed voice tokens and the settings file.
 * Switching the pronunciation radio button refills only the English combos and the folder field.
 * Voices and pronunciation are written back only on ID_OK, while a browsed folder is written as
 * soon as it is chosen.
 */
#include "controls/voxtrel/speechsetdlg.h"

#include "common/system/filehelpers.h"
#include "common/text/scrambler.h"
#include "common/text/traditional.h"
#include "controls/voxtrel/voicetokens.h"
#include "controls/voxtrel/voxtrelapp.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/process.h"
#include "platform/strutil.h"
#include "platform/profile.h"
#include "resources/voxtrel/voxtreldialogs.h"
#include "uikit/controls/flatcombo.h"
#include "uikit/skin/imagebutton.h"
#include "uikit/skin/skinsettings.h"

#include <QDesktopServices>
#include <QLineEdit>
#include <QRadioButton>
#include <QUrl>

#include <algorithm>

namespace {

// Every setting this dialog reads or writes lives under this section of the settings file at
// m_app.m_strIniPath.
constexpr const char* kSection = "Speech";

// The page that tells where more voices come from (built in, scrambled).
constexpr const char* kVoicePageAddress =
    "ADFXHRDNEMBPJPAYDNABIVDTHZCBEOIZBDAYAGHEJKCUBFCTDQHFHVJTCPHCFBHDIRAZHHCUFTIDBNDAAKAVHBISBSCNCVJEGNGCASILECGKFBDWGNCIIEANGCAAAFDYGGHTDIIJ";

}  // namespace

VoiceComboEntries MakeVoiceComboEntries(const std::vector<SpeechVoiceToken>& tokens, int nKind,
                                        const std::string& strConfigured)
{
    // A token counts only if TokenFitsDialogKind accepts it for this kind.
    VoiceComboEntries entries;
    for (const SpeechVoiceToken& token : tokens) {
        if (!TokenFitsDialogKind(token, nKind))
            continue;
        entries.items.push_back(token.strName);
        // The shown entry takes the installed spelling of a name matched without case, so a
        // configured "anna" shows as "Anna"; if several match, the last one wins. With no match it
        // stays empty.
        if (str::EqualsNoCase(token.strName, strConfigured))
            entries.strShown = token.strName;
    }
    std::sort(entries.items.begin(), entries.items.end());
    // The empty entry is inserted after sorting so that it always stays first and lets the user
    // clear a choice.
    entries.items.insert(entries.items.begin(), std::string());
    return entries;
}

std::string RecordingFolderFor(const std::string& strChosen, bool bAmerican)
{
    std::string strCandidate = strChosen;
    // A separator is added only when one is missing, so "D:/Speech" and "D:/Speech/" both lead to
    // "D:/Speech/us" for American.
    if (!strCandidate.empty() && strCandidate.back() != '/' && strCandidate.back() != '\\')
        strCandidate += '/';
    strCandidate += bAmerican ? "us" : "uk";
    return FolderExists(strCandidate) ? strCandidate : strChosen;
}

CSpeechSetDlg::CSpeechSetDlg(const CVoxtrelApp& app, QWidget* pParent)
    : CSkinDialog(SpeechSetDlgTemplate(), pParent), m_app(app)
{
    m_bShowOK = true;
    OnMessage(WM_SKIN_BUTTON, &CSpeechSetDlg::OnSkinButton);
    OnCommand(IDC_SPEECH_US, BN_CLICKED, &CSpeechSetDlg::OnAmerican);
    OnCommand(IDC_SPEECH_UK, BN_CLICKED, &CSpeechSetDlg::OnBritish);
}

CSpeechSetDlg::~CSpeechSetDlg() = default;

std::string CSpeechSetDlg::ConfiguredName(int nKind) const
{
    static constexpr const char* kKeys[] = {"EnglishMale", "EnglishFemale", "EnglishMale",
                                            "EnglishFemale", "ChineseMale", "ChineseFemale"};
    // Dialog kinds map onto the engine's roles: male/female English under either
    // pronunciation, then Chinese.
    const int nRole = nKind <= 4 ? (nKind % 2 == 1 ? 1 : 2) : nKind - 2;
    const std::string strDefault = DefaultVoiceName(InstalledVoiceTokens(), nRole, nKind == 3 || nKind == 4);
    return GetPrivateProfileString(kSection, kKeys[nKind - 1], strDefault, 100, m_app.m_strIniPath);
}

BOOL CSpeechSetDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    for (int nId : {IDC_SPEECH_EN_MALE, IDC_SPEECH_EN_FEMALE, IDC_SPEECH_CN_MALE, IDC_SPEECH_CN_FEMALE}) {
        // The template's controls are replaced by editable flat combos before any FillVoiceCombo
        // call, because FillVoiceCombo looks them up by id as QComboBox.
        auto* pCombo = new CFlatComboBox();
        pCombo->setEditable(true);
        ReplaceDlgItem(nId, pCombo);
    }
    if (m_app.m_bTraditional)
        for (QWidget* pChild : findChildren<QWidget*>())
            if (const std::string strText = GetWidgetText(pChild); !strText.empty())
                SetWidgetText(pChild, ToTraditionalChinese(strText));

    // The template leaves no room for the bottom band of buttons at this font size.
    resize(width(), height() + m_nBottomHeight + 6);
    // The height is read after the resize, so the bottom buttons sit 4 to 26 pixels above the new
    // bottom edge.
    const int h = height();
    const std::string strButton = GetSkinSettings().strCommonFolder + "Button.png";
    auto pVoices = std::make_unique<CImageButton>(GetSafeHwnd(), ID_DOWNLOAD_VOICE, 10, h - 26, 74, h - 4, "下载语音");
    pVoices->SetImage(strButton, 3);
    AddControl(std::move(pVoices));
    auto pRecordings = std::make_unique<CImageButton>(GetSafeHwnd(), ID_DOWNLOAD_RECORDINGS, 82, h - 26, 170, h - 4,
                                                      "下载真人语音");
    pRecordings->SetImage(strButton, 3);
    AddControl(std::move(pRecordings));
    const QRect rcEdit = GetDlgItem(IDC_SPEECH_REAL_FOLDER)->widget()->geometry();
    // The browse button is placed just right of the folder edit box, 27 pixels wide and 1 to 2
    // pixels taller than the box on each side.
    auto pBrowse = std::make_unique<CImageButton>(GetSafeHwnd(), ID_BROWSE, rcEdit.right() + 2, rcEdit.top() - 1,
                                                  rcEdit.right() + 29, rcEdit.bottom() + 2, "...");
    pBrowse->SetImage(strButton, 3);
    AddControl(std::move(pBrowse));

    // A missing key reads as 0, so American pronunciation is the default; SaveVoices writes the
    // same "0"/"1" scheme.
    const bool bAmerican = GetPrivateProfileInt(kSection, "EnglishVoiceType", 0, m_app.m_strIniPath) == 0;
    SendControlMessage(GetDlgItem(bAmerican ? IDC_SPEECH_US : IDC_SPEECH_UK)->widget(), BM_SETCHECK, BST_CHECKED, 0);
    ShowPronunciation(bAmerican);
    // The Chinese combos do not depend on pronunciation, so they are filled once here rather than
    // in ShowPronunciation.
    FillVoiceCombo(IDC_SPEECH_CN_MALE, 5);
    FillVoiceCombo(IDC_SPEECH_CN_FEMALE, 6);
    return TRUE;
}

void CSpeechSetDlg::FillVoiceCombo(int nComboId, int nKind)
{
    auto* pCombo = FindChildControl<QComboBox>(nComboId);
    if (!pCombo)
        return;
    const VoiceComboEntries entries = MakeVoiceComboEntries(InstalledVoiceTokens(), nKind, ConfiguredName(nKind));
    pCombo->clear();
    for (const std::string& strItem : entries.items)
        pCombo->addItem(GbkToQString(strItem));
    // For an empty shown name, findText finds the leading empty item; std::max keeps the index at
    // 0 when findText returns -1.
    pCombo->setCurrentIndex(std::max(0, pCombo->findText(GbkToQString(entries.strShown))));
    pCombo->setEditText(GbkToQString(entries.strShown));
}

bool CSpeechSetDlg::IsAmerican() const
{
    return SendControlMessage(GetDlgItem(IDC_SPEECH_US)->widget(), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void CSpeechSetDlg::OnAmerican()
{
    // Refilling from the saved settings discards any unsaved edit in the English combos.
    ShowPronunciation(true);
}

void CSpeechSetDlg::OnBritish()
{
    ShowPronunciation(false);
}

void CSpeechSetDlg::ShowPronunciation(bool bAmerican)
{
    FillVoiceCombo(IDC_SPEECH_EN_MALE, bAmerican ? 1 : 3);
    FillVoiceCombo(IDC_SPEECH_EN_FEMALE, bAmerican ? 2 : 4);
    const std::string strFolder =
        bAmerican ? GetPrivateProfileString(kSection, "USRealSpeechFolder", m_app.m_strAppFolder + "Word/Speech/us", 255,
                                            m_app.m_strIniPath)
                  : GetPrivateProfileString(kSection, "UKRealSpeechFolder", m_app.m_strAppFolder + "Word/Speech/uk", 255,
                                            m_app.m_strIniPath);
    // The folder shown is the saved one for this pronunciation, or the app's Word/Speech/us or
    // Word/Speech/uk when none is saved.
    GetDlgItem(IDC_SPEECH_REAL_FOLDER)->SetWindowText(strFolder);
}

std::string CSpeechSetDlg::ComboText(int nId) const
{
    const auto* pCombo = FindChildControl<QComboBox>(nId);
    // currentText of an editable combo is whatever the user typed, so a name not in the list can
    // be saved. A missing combo yields an empty name.
    return pCombo ? QStringToGbk(pCombo->currentText()) : std::string();
}

void CSpeechSetDlg::SaveVoices()
{
    const std::string& strIni = m_app.m_strIniPath;
    WritePrivateProfileString(kSection, "EnglishMale", ComboText(IDC_SPEECH_EN_MALE), strIni);
    WritePrivateProfileString(kSection, "EnglishFemale", ComboText(IDC_SPEECH_EN_FEMALE), strIni);
    WritePrivateProfileString(kSection, "ChineseMale", ComboText(IDC_SPEECH_CN_MALE), strIni);
    WritePrivateProfileString(kSection, "ChineseFemale", ComboText(IDC_SPEECH_CN_FEMALE), strIni);
    // The English keys are shared by both pronunciations, so saving under British overwrites what
    // was chosen under American.
    WritePrivateProfileString(kSection, "EnglishVoiceType", IsAmerican() ? "0" : "1", strIni);
}

void CSpeechSetDlg::ChooseRecordingFolder()
{
    std::string strFolder = GetDlgItem(IDC_SPEECH_REAL_FOLDER)->GetWindowText();
    // A cancelled folder chooser leaves both the field and the settings unchanged.
    if (!ChooseFolder(strFolder, this))
        return;
    const bool bAmerican = IsAmerican();
    strFolder = RecordingFolderFor(strFolder, bAmerican);
    // The folder is written at once, under the key of the current pronunciation, without waiting
    // for OK.
    WritePrivateProfileString(kSection, bAmerican ? "USRealSpeechFolder" : "UKRealSpeechFolder", strFolder,
                              m_app.m_strIniPath);
    GetDlgItem(IDC_SPEECH_REAL_FOLDER)->SetWindowText(strFolder);
}

LRESULT CSpeechSetDlg::OnSkinButton(WPARAM wParam, LPARAM)
{
    switch (static_cast<int>(wParam)) {
    case ID_BROWSE:
        ChooseRecordingFolder();
        break;
    case ID_DOWNLOAD_VOICE:
        // The address stays scrambled in the binary and is unscrambled only on the click. It is
        // then converted from GBK and opened by the desktop's default handler.
        QDesktopServices::openUrl(QUrl(GbkToQString(DecodeText(kVoicePageAddress, FALSE))));
        break;
    case ID_DOWNLOAD_RECORDINGS: {
        // The pronunciation is read while the dialog is still open. Its digit is passed to the
        // downloader: "0" for American, "1" for British, as in EnglishVoiceType.
        const bool bAmerican = IsAmerican();
        EndDialog(IDOK);
        // By absolute path, the package digit as its own argument: nothing is parsed.
        WinExec(m_app.m_strAppFolder + "Ingestra", {bAmerican ? "0" : "1"}, SW_SHOWNORMAL);
        break;
    }
    case ID_OK:
        SaveVoices();
        break;
    default:
        break;
    }
    return 0;
}
