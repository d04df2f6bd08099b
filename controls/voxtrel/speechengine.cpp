/*
 * Holds four voices and sends every speak, save, measure and event call to the one whose name
 * equals the current voice name. When no voice is current, ready-made WAV files are played
 * instead. Init must run first: it fills the names and selects the voices. SetCurrentVoice or
 * SelectEnglishVoice then choose a voice by name, and CurrentVoice looks that name up among the
 * four slots. Every public method takes the recursive mutex, so GetDuration can call SaveAsWav,
 * and Speak can call Stop or CachePath, while already holding it.
 */
#include "controls/voxtrel/speechengine.h"

#include "common/audio/wavejoin.h"
#include "common/system/filehelpers.h"
#include "controls/voxtrel/speechprep.h"
#include "controls/voxtrel/voicetokens.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/profile.h"

#include <QSoundEffect>
#include <QUrl>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

constexpr const char* kSection = "Speech";
// In the same order as VoiceIndex, so slot i is voice kind i + 1.
constexpr const char* kNameKeys[] = {"EnglishMale", "EnglishFemale", "ChineseMale", "ChineseFemale"};

std::string WithSlash(std::string folder)
{
    // An empty folder stays empty rather than becoming "/".
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\')
        folder += '/';
    return folder;
}

// The private folder is the user's, shared by every Korvane program running: each
// process measures and warms its voices in a file of its own.
std::string OwnSpeechFile(const std::string& strFolder)
{
    // For example, folder "x/" and process id 4242 give "x/speech-4242.wav", so two processes
    // never write the same file.
    return strFolder + "speech-" + std::to_string(::getpid()) + ".wav";
}

void RemoveFile(const std::string& strPath)
{
    std::error_code ec;
    // The error-code overload never throws, so a missing file is simply ignored.
    std::filesystem::remove(ToDiskPath(strPath), ec);
}

}  // namespace

CSpeechEngine::CSpeechEngine() = default;
CSpeechEngine::~CSpeechEngine() = default;

BOOL CSpeechEngine::Init(const std::string& strAppFolder, const std::string& strSettingsFile)
{
    std::lock_guard lock(m_mutex);
    m_strAppFolder = WithSlash(strAppFolder);
    const auto& tokens = InstalledVoiceTokens();
    // Any nonzero EnglishVoiceType selects the British defaults.
    const bool bBritish = GetPrivateProfileInt(kSection, "EnglishVoiceType", 0, strSettingsFile) != 0;
    for (int i = 0; i < 4; ++i) {
        const int nKind = i + 1;
        std::string strName = GetPrivateProfileString(kSection, kNameKeys[i], DefaultVoiceName(tokens, nKind, bBritish),
                                                      100, strSettingsFile);
        // A name with no installed voice of this kind is cleared. Only the English kinds (1 and 2)
        // get a fallback, so a Chinese slot stays empty.
        if (!FindVoiceToken(tokens, strName, nKind)) {
            strName.clear();
            // English roles fall back to the main voice of the chosen pronunciation.
            const std::string strFallback = nKind <= 2 ? DefaultVoiceName(tokens, nKind, bBritish) : std::string();
            if (!strFallback.empty() && FindVoiceToken(tokens, strFallback, nKind))
                strName = strFallback;
        }
        // An empty name marks an unused slot: SetRate skips it, and voices are selected only for
        // filled slots.
        m_names[i] = strName;
        if (strName.empty())
            continue;
        m_voices[i].SelectByName(strName);
        if (nKind <= 2) {
            // Loads the voice before the first word is asked for.
            if (const std::string strFolder = GetTempFolder(); !strFolder.empty()) {
                const std::string strPath = OwnSpeechFile(strFolder);
                // The one-letter text is saved to a throwaway file and deleted at once; only the
                // loading it causes is wanted.
                m_voices[i].SaveAsWav(CSpeechText::FromGbk("a"), strPath, FALSE);
                RemoveFile(strPath);
            }
        }
    }
    return TRUE;
}

CSpeechVoice* CSpeechEngine::CurrentVoice()
{
    // The first slot with a matching name wins, so when two slots hold the same name the lower
    // index is used. The result is null when no slot matches.
    for (int i = 0; i < 4; ++i)
        if (m_strCurrentVoice == m_names[i])
            return &m_voices[i];
    return nullptr;
}

BOOL CSpeechEngine::Speak(const std::string& strText, BOOL bIsXml, BOOL bSync, BOOL bInterrupt)
{
    std::unique_lock lock(m_mutex);
    // The text is prepared even on the cache path, whose file name is then built from the prepared
    // text converted back to GBK.
    const CSpeechText text = PrepareEngineText(strText, bIsXml != FALSE);
    if (!m_strCurrentVoice.empty()) {
        CSpeechVoice* pVoice = CurrentVoice();
        if (!pVoice) {
            Stop();
            return FALSE;
        }
        // pVoice points into m_voices, which lives as long as the engine, so it stays usable after
        // the lock is released.
        lock.unlock();  // a synchronous speech must not hold up other callers
        return pVoice->Speak(text, bIsXml, bSync, bInterrupt);
    }
    // With no current voice, the text is not spoken. In word mode the file named after the text is
    // played; in dialogue mode the file named after the spoken info is played.
    return PlayCacheFile(CachePath(Utf8ToGbk(Utf32ToUtf8(text.Text()))));
}

BOOL CSpeechEngine::Stop()
{
    std::lock_guard lock(m_mutex);
    if (m_strCurrentVoice.empty())
        return FALSE;
    CSpeechVoice* pVoice = CurrentVoice();
    return pVoice ? pVoice->Stop() : FALSE;
}

BOOL CSpeechEngine::SaveAsWav(const std::string& strText, const std::string& strFile, BOOL bIsXml)
{
    std::lock_guard lock(m_mutex);
    // With no current voice, nothing is written and the result is still TRUE.
    if (m_strCurrentVoice.empty())
        return TRUE;
    CSpeechVoice* pVoice = CurrentVoice();
    // Unlike Speak, the text goes straight to the voice as GBK, without PrepareEngineText.
    return pVoice ? pVoice->SaveAsWav(CSpeechText::FromGbk(strText), strFile, bIsXml) : FALSE;
}

double CSpeechEngine::GetDuration(const std::string& strText)
{
    std::lock_guard lock(m_mutex);
    if (m_strCurrentVoice.empty()) {
        // With no voice, this is the length of the cached file. In dialogue mode the text is
        // ignored and the path comes from SetSpokenInfo.
        const std::string strPath = CachePath(strText);
        return strPath.empty() ? 0.0 : GetWaveDuration(strPath);
    }
    const std::string strFolder = GetTempFolder();
    if (strFolder.empty())
        return 0.0;
    // The file of an earlier text must never be measured for this one.
    const std::string strPath = OwnSpeechFile(strFolder);
    RemoveFile(strPath);
    // SaveAsWav takes the recursive mutex again, which is allowed. A failed save counts as 0
    // seconds.
    const double dSeconds = SaveAsWav(strText, strPath, FALSE) ? GetWaveDuration(strPath) : 0.0;
    RemoveFile(strPath);
    return dSeconds;
}

BOOL CSpeechEngine::SetRate(long nRate)
{
    std::lock_guard lock(m_mutex);
    for (int i = 0; i < 4; ++i)
        if (!m_names[i].empty() && m_voices[i].GetRate() != nRate)
            m_voices[i].SetRate(nRate);
    return TRUE;
}

void CSpeechEngine::SelectEnglishVoice(long nType)
{
    std::lock_guard lock(m_mutex);
    // nType 0 means male and any other value means female. If the chosen slot is empty, the other
    // English slot is used; if both are empty, no voice is current and cached files are played.
    const int nChosen = nType == 0 ? EnglishMale : EnglishFemale;
    m_strCurrentVoice = m_names[nChosen];
    if (m_strCurrentVoice.empty())
        m_strCurrentVoice = m_names[nChosen == EnglishMale ? EnglishFemale : EnglishMale];
}

void CSpeechEngine::SetCurrentVoice(const std::string& strName)
{
    std::lock_guard lock(m_mutex);
    // Any name is accepted. If it matches no slot, Speak stops and returns FALSE, and the event
    // calls return FALSE.
    m_strCurrentVoice = strName;
}

std::string CSpeechEngine::GetCurrentVoice() const
{
    std::lock_guard lock(m_mutex);
    return m_strCurrentVoice;
}

BOOL CSpeechEngine::IsChineseVoice() const
{
    std::lock_guard lock(m_mutex);
    return m_strCurrentVoice == m_names[ChineseMale] || m_strCurrentVoice == m_names[ChineseFemale];
}

BOOL CSpeechEngine::SetNotifyWindow(HWND hWnd)
{
    std::lock_guard lock(m_mutex);
    if (m_strCurrentVoice.empty())
        return FALSE;
    // All four voices get the window, not only the current one, so events still arrive after a
    // later voice switch.
    for (CSpeechVoice& voice : m_voices)
        voice.SetNotifyWindow(hWnd);
    return TRUE;
}

BOOL CSpeechEngine::GetEvent(int& nId)
{
    std::lock_guard lock(m_mutex);
    CSpeechVoice* pVoice = m_strCurrentVoice.empty() ? nullptr : CurrentVoice();
    return pVoice ? pVoice->GetEvent(nId) : FALSE;
}

BOOL CSpeechEngine::GetStatus(int& nStart, int& nEnd)
{
    std::lock_guard lock(m_mutex);
    CSpeechVoice* pVoice = m_strCurrentVoice.empty() ? nullptr : CurrentVoice();
    return pVoice ? pVoice->GetStatus(nStart, nEnd) : FALSE;
}

void CSpeechEngine::SetSpokenInfo(const std::string& strBook, const std::string& strLesson, long nIndex)
{
    std::lock_guard lock(m_mutex);
    m_strBook = strBook;
    m_strLesson = strLesson;
    m_nIndex = nIndex;
}

void CSpeechEngine::SetCacheMode(CacheMode mode)
{
    std::lock_guard lock(m_mutex);
    m_nCacheMode = mode;
}

CSpeechEngine::CacheMode CSpeechEngine::GetCacheMode() const
{
    std::lock_guard lock(m_mutex);
    return m_nCacheMode;
}

std::string CSpeechEngine::GetVoiceName(VoiceIndex index) const
{
    std::lock_guard lock(m_mutex);
    return m_names[index];
}

std::string CSpeechEngine::CachePath(const std::string& strText) const
{
    std::lock_guard lock(m_mutex);
    if (m_nCacheMode == CacheWord)
        return JoinPlainName(m_strAppFolder + "Word/Speech", strText + ".wav").value_or("");
    const auto book = JoinPlainName(m_strAppFolder + "Spoken/Speech", m_strBook);
    if (!book)
        return {};
    // Dialogue mode: for example, book "B", lesson "L" and index 3 name "L_3.wav" inside
    // Spoken/Speech/B. Before SetSpokenInfo the index is -1, giving "L_-1.wav".
    return JoinPlainName(*book, m_strLesson + "_" + std::to_string(m_nIndex) + ".wav").value_or("");
}

BOOL CSpeechEngine::PlayCacheFile(const std::string& strPath)
{
    if (strPath.empty() || !FileExists(strPath))
        return FALSE;
    // The sound object is made on first use and reused, so each new play takes over its source.
    if (!m_pCacheSound)
        m_pCacheSound = std::make_unique<QSoundEffect>();
    m_pCacheSound->setSource(QUrl::fromLocalFile(QString::fromStdString(ToDiskPath(strPath).string())));
    m_pCacheSound->play();
    return TRUE;
}
