/*
 * Word-list MP3 export dialog built on the shared speech export dialog. OnInitDialog restores the
 * options from the ini section, and each click writes its option back. PrepareJob copies the
 * dialog state, the words and the main dictionary into m_job, and RunJob passes that job to
 * RunWordMp3Export.
 */
#include "words/export/wordexportmp3dlg.h"

#include "common/audio/exportspeech.h"
#include "platform/profile.h"
#include "resources/words/export/exportdialogs.h"
#include "vocabulary/dictionaryindex.h"

CWordExportMp3Dlg::CWordExportMp3Dlg(const WordInfoMap& words, const std::string& strTitle, QWidget* pParent)
    : CSpeechExportDlg(WordExportMp3Template(), strTitle, "WordExportMp3", "WordMp3", pParent), m_words(words)
{
    // Each click writes its setting right away, so the choice is kept even if the export is
    // cancelled.
    OnCommand(IDC_EXPORT_SPELL, BN_CLICKED, [this] { WriteCheckKey(IDC_EXPORT_SPELL, "ExportSpell"); });
    OnCommand(IDC_EXPORT_EXAMPLE, BN_CLICKED, [this] { WriteCheckKey(IDC_EXPORT_EXAMPLE, "ExportExample"); });
    // Both radios write the same key, storing 0 for male and 1 for female.
    OnCommand(IDC_EXPORT_MALE, BN_CLICKED, [this] { WriteVoiceKey(); });
    OnCommand(IDC_EXPORT_FEMALE, BN_CLICKED, [this] { WriteVoiceKey(); });
}

CWordExportMp3Dlg::~CWordExportMp3Dlg()
{
    // Stops the base dialog's worker before the members the job is built from are destroyed.
    StopWorker();
}

BOOL CWordExportMp3Dlg::OnInitDialog()
{
    CSpeechExportDlg::OnInitDialog();
    CheckDlgButton(IDC_EXPORT_SPELL, GetPrivateProfileInt(Section(), "ExportSpell", 0, Ini()) ? 1 : 0);
    CheckDlgButton(IDC_EXPORT_EXAMPLE, GetPrivateProfileInt(Section(), "ExportExample", 1, Ini()) ? 1 : 0);
    const int nVoice = GetPrivateProfileInt(Section(), "VoiceType", 0, Ini());
    // Any stored value other than 0 selects the female voice.
    CheckRadioButton(IDC_EXPORT_MALE, IDC_EXPORT_FEMALE, nVoice == 0 ? IDC_EXPORT_MALE : IDC_EXPORT_FEMALE);
    return TRUE;
}

void CWordExportMp3Dlg::WriteVoiceKey()
{
    WritePrivateProfileString(Section(), "VoiceType", IsDlgButtonChecked(IDC_EXPORT_MALE) ? "0" : "1", Ini());
}

SpeechMp3Job& CWordExportMp3Dlg::PrepareJob(int nRepeat)
{
    m_job.nSpell = IsDlgButtonChecked(IDC_EXPORT_SPELL) ? 1 : 0;
    m_job.nChinese = IsDlgButtonChecked(IDC_EXPORT_CHINESE) ? 1 : 0;
    m_job.nExample = IsDlgButtonChecked(IDC_EXPORT_EXAMPLE) ? 1 : 0;
    m_job.nVoice = IsDlgButtonChecked(IDC_EXPORT_MALE) ? 0 : 1;
    m_job.words = m_words;
    m_job.nRepeat = nRepeat;
    // The dictionary is copied into the job rather than referenced through the pointer.
    if (m_pMainDict)
        m_job.mainDict.emplace(*m_pMainDict);
    return m_job;
}

ExportResult CWordExportMp3Dlg::RunJob()
{
    return RunWordMp3Export(m_job);
}

int RunWordExportMp3Dlg(const WordInfoMap& words, const std::string& strTitle, CVoxtrelCtrl* pSpeech,
                        const CDictionaryIndex* pMainDict, QWidget* pParent)
{
    // The speech wrapper lives in this stack frame, so it lasts until DoModal returns.
    CVoxtrelExportSpeech speech(pSpeech);
    CWordExportMp3Dlg dlg(words, strTitle, pParent);
    dlg.SetSpeech(&speech);
    dlg.SetMainDictionary(pMainDict);
    return dlg.DoModal();
}
