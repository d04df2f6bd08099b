#pragma once

// The speech settings dialog: the installed voice of each speaking role, American
// or British pronunciation, the folder of the real-person recordings, and the
// downloads of voices and recordings. Writes [Speech] of the settings file.

#include "uikit/skin/skindialog.h"

#include <string>
#include <vector>

class CFlatComboBox;
struct CVoxtrelApp;
struct SpeechVoiceToken;

// What a voice combo box lists for a kind (1 US male ... 6 Chinese female): an
// empty first entry, then the fitting voices sorted by name, and the entry shown in
// its edit field, which is the configured name when such a voice is installed.
struct VoiceComboEntries {
    std::vector<std::string> items;
    std::string strShown;
};
VoiceComboEntries MakeVoiceComboEntries(const std::vector<SpeechVoiceToken>& tokens, int nKind,
                                        const std::string& strConfigured);

// The recording folder kept for a chosen folder: its "us" (American) or "uk"
// subfolder when that exists, else the chosen folder itself.
std::string RecordingFolderFor(const std::string& strChosen, bool bAmerican);

class CSpeechSetDlg : public CSkinDialog {
    Q_OBJECT

public:
    enum : int { ID_DOWNLOAD_VOICE = 200, ID_DOWNLOAD_RECORDINGS = 201, ID_BROWSE = 63 };

    CSpeechSetDlg(const CVoxtrelApp& app, QWidget* pParent);
    ~CSpeechSetDlg() override;

    // The configured name of a kind (1 to 6), as the combo boxes start from it.
    std::string ConfiguredName(int nKind) const;

protected:
    BOOL OnInitDialog() override;

private:
    void FillVoiceCombo(int nComboId, int nKind);
    void OnAmerican();
    void OnBritish();
    void ShowPronunciation(bool bAmerican);
    bool IsAmerican() const;
    LRESULT OnSkinButton(WPARAM wParam, LPARAM lParam);
    void ChooseRecordingFolder();
    void SaveVoices();
    std::string ComboText(int nId) const;

    const CVoxtrelApp& m_app;
    std::vector<int> m_comboIds;
};
