/*
 * Implements the speech control's dispatch methods on top of a speech engine, which does the
 * synthesis, the voice choice and the events. Speak first looks for a real-person recording of a
 * single word and plays it with a separate player. That player is kept in m_pRecording, with its
 * path and text, until the next Speak. GetDuration, Stop and the volume methods consult it, while
 * Speak2 always goes to the engine in dialogue cache mode. SaveAsWav is refused outside the
 * program's folders when the control sits in an HTML page.
 */
#include "controls/voxtrel/voxtrelocxctrl.h"

#include "common/audio/wavejoin.h"
#include "controls/playback/vidrona.h"
#include "common/system/filehelpers.h"
#include "controls/voxtrel/scrambledwordname.h"
#include "controls/voxtrel/speechsetdlg.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/profile.h"

#include <QPainter>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <vector>

namespace {

namespace fs = std::filesystem;

// True when the canonical folder's elements start the path. The comparison goes element by
// element, so "/opt/app2" is not inside "/opt/app". The path is used as given, so the caller
// canonicalises it. A folder that cannot be resolved holds nothing.
bool IsInside(const fs::path& path, const fs::path& folder)
{
    std::error_code ec;
    const fs::path root = fs::weakly_canonical(folder, ec);
    if (ec || root.empty())
        return false;
    // For example, a root of "/opt/app/" has the elements "/", "opt", "app" and an empty one.
    // Against "/opt/app/x.wav" the mismatch falls on that empty last element, so the path counts
    // as inside.
    auto [itRoot, itPath] = std::mismatch(root.begin(), root.end(), path.begin(), path.end());
    // A trailing separator leaves one empty element at the end of the root.
    return itRoot == root.end() || (itRoot->empty() && std::next(itRoot) == root.end());
}

}  // namespace

CVoxtrelOcxCtrl::CVoxtrelOcxCtrl(const std::string& strAppFolder, QWidget* pParent)
    : Window(pParent), m_app(strAppFolder)
{
    resize(120, 24);
}

CVoxtrelOcxCtrl::~CVoxtrelOcxCtrl()
{
    // The engine is stopped so that no speech goes on after the control is gone.
    m_engine.Stop();
}

const DispatchTable<CVoxtrelOcxCtrl>& CVoxtrelOcxCtrl::GetDispatchTable()
{
    using C = CVoxtrelOcxCtrl;
    // Callers reach a method by its dispatch id, so renumbering entries changes what existing
    // callers invoke. The table is built once, on the first call.
    static const auto table = DispatchTable<C>()
                                  .Method(1, "Init", &C::Init)
                                  .Method(2, "Speak", &C::Speak)
                                  .Method(3, "Speak2", &C::Speak2)
                                  .Method(4, "Stop", &C::Stop)
                                  .Method(5, "GetDuration", &C::GetDuration)
                                  .Method(6, "SetRate", &C::SetRate)
                                  .Method(7, "SetEnglishVoice", &C::SetEnglishVoice)
                                  .Method(8, "SetChineseVoice", &C::SetChineseVoice)
                                  .Method(9, "SetEnglishMaleVoice", &C::SetEnglishMaleVoice)
                                  .Method(10, "SetEnglishFemaleVoice", &C::SetEnglishFemaleVoice)
                                  .Method(11, "SetChineseMaleVoice", &C::SetChineseMaleVoice)
                                  .Method(12, "SetChineseFemaleVoice", &C::SetChineseFemaleVoice)
                                  .Method(13, "HasEnglishMaleVoice", &C::HasEnglishMaleVoice)
                                  .Method(14, "HasEnglishFemaleVoice", &C::HasEnglishFemaleVoice)
                                  .Method(15, "HasChineseMaleVoice", &C::HasChineseMaleVoice)
                                  .Method(16, "HasChineseFemaleVoice", &C::HasChineseFemaleVoice)
                                  .Method(17, "HasEnglishVoice", &C::HasEnglishVoice)
                                  .Method(18, "HasChineseVoice", &C::HasChineseVoice)
                                  .Method(19, "GetVoiceType", &C::GetVoiceType)
                                  .Method(20, "SaveAsWav", &C::SaveAsWav)
                                  .Method(21, "SetNotifyWindowMessage", &C::SetNotifyWindowMessage)
                                  .Method(22, "GetEvent", &C::GetEvent)
                                  .Method(23, "GetEventValue", &C::GetEventValue)
                                  .Method(24, "GetStatus", &C::GetStatus)
                                  .Method(25, "GetStatusStartValue", &C::GetStatusStartValue)
                                  .Method(26, "GetStatusEndValue", &C::GetStatusEndValue)
                                  .Method(27, "GetCurrentVoice", &C::GetCurrentVoice)
                                  .Method(28, "SetVoice", &C::SetVoice)
                                  .Method(29, "SetSpokenInfo", &C::SetSpokenInfo)
                                  .Method(30, "SetAudioVolume", &C::SetAudioVolume)
                                  .Method(31, "GetAudioVolume", &C::GetAudioVolume)
                                  .Method(32, "Set", &C::Set);
    return table;
}

void CVoxtrelOcxCtrl::Init()
{
    m_engine.Init(m_app.m_strAppFolder, m_app.m_strIniPath);
}

std::string CVoxtrelOcxCtrl::RecordingPath(const std::string& strText) const
{
    // Only a text whose first character is an ASCII plain-name character gets a recording. That
    // character also names the subfolder.
    if (strText.empty() || !IsPlainName(strText.substr(0, 1)) || static_cast<unsigned char>(strText[0]) >= 0x80)
        return {};
    const bool bBritish = GetPrivateProfileInt("Speech", "EnglishVoiceType", 0, m_app.m_strIniPath) != 0;
    const std::string strFolder =
        bBritish ? GetPrivateProfileString("Speech", "UKRealSpeechFolder", m_app.m_strAppFolder + "Word/Speech/uk", 255,
                                           m_app.m_strIniPath)
                 : GetPrivateProfileString("Speech", "USRealSpeechFolder", m_app.m_strAppFolder + "Word/Speech/us", 255,
                                           m_app.m_strIniPath);
    const std::string strName = ScrambledWordName(strText, kRecordingNameKey);
    if (strFolder.empty() || strName.empty())
        return {};
    // For example, "apple" looks in "<folder>/a/" for the scrambled name plus ".wsf".
    return strFolder + "/" + strText.substr(0, 1) + "/" + strName + ".wsf";
}

bool CVoxtrelOcxCtrl::Speak(const std::string& strText, bool bIsXml, bool bSync, bool bBreak)
{
    // The previous recording is always closed and forgotten first, so a later GetDuration or
    // volume call never answers for the old word.
    m_strRecordingPath.clear();
    m_strRecordingText.clear();
    CloseRecording();
    if (bIsXml)
        return m_engine.Speak(strText, TRUE, bSync, bBreak) != FALSE;
    const std::string strPath = RecordingPath(strText);
    // The recording is played only when its file exists. Otherwise the engine speaks the text, and
    // it is in word cache mode either way.
    if (!strPath.empty() && FileExists(strPath)) {
        m_strRecordingPath = strPath;
        m_strRecordingText = strText;
        m_engine.SetCacheMode(CSpeechEngine::CacheWord);
        // OpenRecording makes a fresh player, since CloseRecording above has just dropped the old
        // one.
        OpenRecording();
        return m_pRecording->Play() != FALSE;
    }
    m_engine.SetCacheMode(CSpeechEngine::CacheWord);
    return m_engine.Speak(strText, FALSE, bSync, bBreak) != FALSE;
}

bool CVoxtrelOcxCtrl::Speak2(const std::string& strText, bool bIsXml, bool bSync, bool bBreak)
{
    // There is no recording look-up here, and the previous recording stays open. GetDuration
    // ignores it, because the cache mode is no longer word mode.
    m_engine.SetCacheMode(CSpeechEngine::CacheDialogue);
    return m_engine.Speak(strText, bIsXml, bSync, bBreak) != FALSE;
}

bool CVoxtrelOcxCtrl::Stop()
{
    // Both are stopped, since either may be sounding; the result is the engine's alone.
    if (m_pRecording)
        m_pRecording->Stop();
    return m_engine.Stop() != FALSE;
}

double CVoxtrelOcxCtrl::GetDuration(const std::string& strText)
{
    // Only the recording of this very text answers for it.
    if (m_engine.GetCacheMode() == CSpeechEngine::CacheWord && m_pRecording && strText == m_strRecordingText) {
        // A recording is a WAV file, measured from its header at once.
        if (const double dWave = GetWaveDuration(m_strRecordingPath); dWave > 0)
            return dWave;
        // Reached when the file gives no positive WAV length. A recording without a player gives
        // 0.0, not the engine's estimate.
        MediaTime duration = 0;
        return m_pRecording->m_pGraph && m_pRecording->m_pGraph->GetDuration(duration) ? MediaTimeToSeconds(duration) : 0.0;
    }
    return m_engine.GetDuration(strText);
}

bool CVoxtrelOcxCtrl::SetRate(std::int32_t nRate)
{
    m_engine.SetRate(nRate);
    return true;
}

void CVoxtrelOcxCtrl::SetEnglishVoice(std::int32_t nType)
{
    m_engine.SelectEnglishVoice(nType);
}

void CVoxtrelOcxCtrl::SetChineseVoice(std::int32_t nType)
{
    // 0 selects the Chinese male voice; any other value selects the female one.
    m_engine.SetCurrentVoice(CurrentName(nType == 0 ? CSpeechEngine::ChineseMale : CSpeechEngine::ChineseFemale));
}

void CVoxtrelOcxCtrl::SetEnglishMaleVoice()
{
    const std::string strMale = CurrentName(CSpeechEngine::EnglishMale);
    const std::string strFemale = CurrentName(CSpeechEngine::EnglishFemale);
    // Falls back to the female voice when no male one is known, so a voice is set whenever either
    // exists. With neither, an empty name is set.
    m_engine.SetCurrentVoice(strMale.empty() && !strFemale.empty() ? strFemale : strMale);
}

void CVoxtrelOcxCtrl::SetEnglishFemaleVoice()
{
    const std::string strMale = CurrentName(CSpeechEngine::EnglishMale);
    const std::string strFemale = CurrentName(CSpeechEngine::EnglishFemale);
    // The same fall-back, the other way round.
    m_engine.SetCurrentVoice(strFemale.empty() && !strMale.empty() ? strMale : strFemale);
}

void CVoxtrelOcxCtrl::SetChineseMaleVoice()
{
    m_engine.SetCurrentVoice(CurrentName(CSpeechEngine::ChineseMale));
}

void CVoxtrelOcxCtrl::SetChineseFemaleVoice()
{
    m_engine.SetCurrentVoice(CurrentName(CSpeechEngine::ChineseFemale));
}

bool CVoxtrelOcxCtrl::HasEnglishMaleVoice()
{
    return !CurrentName(CSpeechEngine::EnglishMale).empty();
}

bool CVoxtrelOcxCtrl::HasEnglishFemaleVoice()
{
    return !CurrentName(CSpeechEngine::EnglishFemale).empty();
}

bool CVoxtrelOcxCtrl::HasChineseMaleVoice()
{
    return !CurrentName(CSpeechEngine::ChineseMale).empty();
}

bool CVoxtrelOcxCtrl::HasChineseFemaleVoice()
{
    return !CurrentName(CSpeechEngine::ChineseFemale).empty();
}

bool CVoxtrelOcxCtrl::HasEnglishVoice()
{
    return HasEnglishMaleVoice() || HasEnglishFemaleVoice();
}

bool CVoxtrelOcxCtrl::HasChineseVoice()
{
    // Reports true without asking the engine.
    return true;
}

std::int32_t CVoxtrelOcxCtrl::GetVoiceType()
{
    return m_engine.IsChineseVoice() ? 1 : 0;
}

bool CVoxtrelOcxCtrl::SaveAsWav(const std::string& strText, const std::string& strFile, bool bIsXml)
{
    // A refused path never reaches the engine.
    if (!IsWavPathAllowed(strFile))
        return false;
    return m_engine.SaveAsWav(strText, strFile, bIsXml) != FALSE;
}

bool CVoxtrelOcxCtrl::SetNotifyWindowMessage(std::uint32_t hWnd)
{
    return m_engine.SetNotifyWindow(hWnd) != FALSE;
}

bool CVoxtrelOcxCtrl::GetEvent()
{
    // GetEventValue returns whatever the last GetEvent stored, so the two are called in that
    // order.
    return m_engine.GetEvent(m_nEventId) != FALSE;
}

std::int32_t CVoxtrelOcxCtrl::GetEventValue()
{
    return m_nEventId;
}

bool CVoxtrelOcxCtrl::GetStatus()
{
    // GetStatusStartValue and GetStatusEndValue read the word positions this call stored.
    return m_engine.GetStatus(m_nWordStart, m_nWordEnd) != FALSE;
}

std::int32_t CVoxtrelOcxCtrl::GetStatusStartValue()
{
    return m_nWordStart;
}

std::int32_t CVoxtrelOcxCtrl::GetStatusEndValue()
{
    return m_nWordEnd;
}

std::string CVoxtrelOcxCtrl::GetCurrentVoice()
{
    return m_engine.GetCurrentVoice();
}

void CVoxtrelOcxCtrl::SetVoice(const std::string& strVoice)
{
    m_engine.SetCurrentVoice(strVoice);
}

void CVoxtrelOcxCtrl::SetSpokenInfo(const std::string& strBook, const std::string& strLesson, std::int32_t nIndex)
{
    m_engine.SetSpokenInfo(strBook, strLesson, nIndex);
}

void CVoxtrelOcxCtrl::SetAudioVolume(std::int32_t lVolume)
{
    // Applies only to the recording open now. With none open it does nothing, and engine speech is
    // never affected.
    if (m_pRecording && m_pRecording->m_pGraph)
        m_pRecording->m_pGraph->PutVolume(lVolume);
}

std::int32_t CVoxtrelOcxCtrl::GetAudioVolume()
{
    return m_pRecording && m_pRecording->m_pGraph ? m_pRecording->m_pGraph->GetVolume() : 0;
}

void CVoxtrelOcxCtrl::Set()
{
    // The colours are re-read so the dialog draws with the current skin. On OK the engine is
    // initialised again to take up the saved settings.
    m_app.ReadSkinColours();
    CSpeechSetDlg dlg(m_app, this);
    if (dlg.DoModal() == IDOK)
        m_engine.Init(m_app.m_strAppFolder, m_app.m_strIniPath);
}

BOOL CVoxtrelOcxCtrl::OpenRecording()
{
    // An open recording is kept as it is, so m_strRecordingPath must be set before the first call.
    if (m_pRecording)
        return TRUE;
    m_pRecording = std::make_unique<CVidrona>();
    m_pRecording->CreateGraph();
    m_pRecording->RenderFile(m_strRecordingPath);
    Window* pParent = GetParent();
    // Playback events go to the parent window as WM_GRAPH_NOTIFY, or to 0 when the control has no
    // parent.
    m_pRecording->m_pGraph->SetNotifyWindow(pParent ? pParent->GetSafeHwnd() : 0, WM_GRAPH_NOTIFY, 0);
    return TRUE;
}

BOOL CVoxtrelOcxCtrl::CloseRecording()
{
    if (!m_pRecording)
        return TRUE;
    // The recording is rewound and stopped, then detached from the notify window before it is
    // destroyed.
    m_pRecording->SetPosition(0);
    m_pRecording->Stop();
    m_pRecording->m_pGraph->SetNotifyWindow(0, WM_GRAPH_NOTIFY, 0);
    m_pRecording.reset();
    return TRUE;
}

bool CVoxtrelOcxCtrl::IsHostedInPage() const
{
    // The HTML host keeps the controls of a page in a holder that never shows on screen.
    for (const QWidget* p = parentWidget(); p; p = p->parentWidget())
        if (p->testAttribute(Qt::WA_DontShowOnScreen))
            return true;
    return false;
}

bool CVoxtrelOcxCtrl::IsWavPathAllowed(const std::string& strFile) const
{
    if (!IsHostedInPage())
        return true;
    std::error_code ec;
    // The target is resolved and normalised before it is matched. A relative or unresolvable path
    // is refused.
    const fs::path path = fs::weakly_canonical(ToDiskPath(strFile), ec);
    if (ec || !path.is_absolute())
        return false;
    // The allowed roots are the program folder, the temp folder, and the Read and Audio download
    // folders; the last two default to the program folder.
    std::vector<std::string> roots{m_app.m_strAppFolder, GetTempFolder()};
    for (const char* pSection : {"Read", "Audio"})
        roots.push_back(GetPrivateProfileString(pSection, "DownloadFolder", m_app.m_strAppFolder, 260, m_app.m_strIniPath));
    return std::any_of(roots.begin(), roots.end(), [&](const std::string& root) {
        // Empty roots are skipped. For example, "/opt/app/Word/a.wav" passes when the program
        // folder is "/opt/app/".
        return !root.empty() && IsInside(path, ToDiskPath(root));
    });
}

void CVoxtrelOcxCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The text's baseline sits one ascent down, so its top meets the widget's top edge.
    painter.drawText(QPoint(0, painter.fontMetrics().ascent()), QStringLiteral("VoxtrelOcxCtrl"));
}
