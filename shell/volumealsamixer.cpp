/*
 * Exposes one ALSA playback volume through IVolumeMixer. Open attaches to the "default" mixer,
 * FindSpeakerVolume picks an element and records its channels, and ReadVolume and WriteVolume act
 * only on that element. Changes arrive through an ALSA element callback, which posts
 * MM_MIXM_CONTROL_CHANGE to the owner window on each value change. When a Qt application exists,
 * socket notifiers on the mixer's poll descriptors run the event handling. Reads and writes fail
 * until FindSpeakerVolume has succeeded, and again after the element is removed.
 */
#include "shell/volumealsamixer.h"

#include "platform/window.h"

#include <QCoreApplication>

#include <alsa/asoundlib.h>
#include <poll.h>

#include <array>
#include <cstring>

namespace {

// Names under which mixers offer the speakers' volume, most general first.
constexpr std::array<const char*, 4> kSpeakerNames = {"Master", "Speaker", "PCM", "Headphone"};

// Only elements that are active and have a playback volume qualify.
bool IsPlaybackVolume(snd_mixer_elem_t* pElem)
{
    return snd_mixer_selem_is_active(pElem) && snd_mixer_selem_has_playback_volume(pElem);
}

snd_mixer_elem_t* FindSpeakerElement(snd_mixer_t* pMixer)
{
    // Names are tried in list order across all elements, so "Master" wins even when "PCM" comes
    // first in the mixer. Only when no name matches is the first playback element of any name
    // taken.
    for (const char* name : kSpeakerNames)
        for (snd_mixer_elem_t* p = snd_mixer_first_elem(pMixer); p; p = snd_mixer_elem_next(p))
            if (std::strcmp(snd_mixer_selem_get_name(p), name) == 0 && IsPlaybackVolume(p))
                return p;
    for (snd_mixer_elem_t* p = snd_mixer_first_elem(pMixer); p; p = snd_mixer_elem_next(p))
        if (IsPlaybackVolume(p))
            return p;
    return nullptr;
}

}  // namespace

std::unique_ptr<IVolumeMixer> CAlsaVolumeMixer::Open(HWND hOwner)
{
    // Without a sound card there is no mixer; asking "default" then only fills the
    // error output.
    int nCard = -1;
    // Starting from -1, snd_card_next gives the first card's index, or -1 when there is none.
    if (snd_card_next(&nCard) < 0 || nCard < 0)
        return nullptr;
    snd_mixer_t* pMixer = nullptr;
    if (snd_mixer_open(&pMixer, 0) < 0)
        return nullptr;
    if (snd_mixer_attach(pMixer, "default") < 0 || snd_mixer_selem_register(pMixer, nullptr, nullptr) < 0
        || snd_mixer_load(pMixer) < 0) {
        // The mixer is closed on every failure after it was opened, so Open returns no half-built
        // object.
        snd_mixer_close(pMixer);
        return nullptr;
    }
    return std::unique_ptr<IVolumeMixer>(new CAlsaVolumeMixer(pMixer, hOwner));
}

CAlsaVolumeMixer::CAlsaVolumeMixer(snd_mixer_t* pMixer, HWND hOwner) : m_pMixer(pMixer), m_hOwner(hOwner) {}

CAlsaVolumeMixer::~CAlsaVolumeMixer()
{
    // The notifiers go before the mixer closes, because each one calls snd_mixer_handle_events on
    // m_pMixer.
    m_notifiers.clear();
    snd_mixer_close(m_pMixer);
}

bool CAlsaVolumeMixer::FindSpeakerVolume(MixerVolumeInfo& info)
{
    snd_mixer_elem_t* pElem = FindSpeakerElement(m_pMixer);
    if (!pElem)
        return false;
    std::vector<int> channels;
    // A mono element uses only the mono channel. Otherwise each channel from front left to the
    // last one that the element has is kept, in that order.
    if (snd_mixer_selem_is_playback_mono(pElem)) {
        channels.push_back(SND_MIXER_SCHN_MONO);
    } else {
        for (int ch = SND_MIXER_SCHN_FRONT_LEFT; ch <= SND_MIXER_SCHN_LAST; ++ch)
            if (snd_mixer_selem_has_playback_channel(pElem, static_cast<snd_mixer_selem_channel_id_t>(ch)))
                channels.push_back(ch);
    }
    long nMin = 0;
    long nMax = 0;
    // A range starting below zero is refused, since volumes are passed on as unsigned DWORD
    // values.
    if (channels.empty() || snd_mixer_selem_get_playback_volume_range(pElem, &nMin, &nMax) < 0 || nMin < 0)
        return false;
    m_pVolume = pElem;
    m_channels = std::move(channels);
    info.strName = snd_mixer_selem_get_name(pElem);
    info.nChannels = static_cast<int>(m_channels.size());
    info.dwControlID = kVolumeControlID;
    info.nMin = static_cast<int>(nMin);
    info.nMax = static_cast<int>(nMax);
    // Called after m_pVolume is set, because it registers the callback on that element.
    WatchChanges();
    return true;
}

void CAlsaVolumeMixer::WatchChanges()
{
    snd_mixer_elem_set_callback_private(m_pVolume, this);
    snd_mixer_elem_set_callback(m_pVolume, &CAlsaVolumeMixer::OnElementEvent);
    // Notifiers are made only once per mixer. A repeated call moves the callback to the new
    // element and keeps the existing notifiers. Without a Qt application, events are handled only
    // when ReadVolume runs.
    if (!QCoreApplication::instance() || !m_notifiers.empty())
        return;
    const int nCount = snd_mixer_poll_descriptors_count(m_pMixer);
    if (nCount <= 0)
        return;
    std::vector<pollfd> fds(static_cast<std::size_t>(nCount));
    // Only the descriptors actually filled in are watched, which may be fewer than nCount.
    const int nFilled = snd_mixer_poll_descriptors(m_pMixer, fds.data(), static_cast<unsigned>(nCount));
    for (int i = 0; i < nFilled; ++i) {
        auto pNotifier = std::make_unique<QSocketNotifier>(fds[static_cast<std::size_t>(i)].fd, QSocketNotifier::Read);
        // The notifiers are owned by this object, so the captured this outlives them.
        QObject::connect(pNotifier.get(), &QSocketNotifier::activated, [this] { snd_mixer_handle_events(m_pMixer); });
        m_notifiers.push_back(std::move(pNotifier));
    }
}

int CAlsaVolumeMixer::OnElementEvent(snd_mixer_elem_t* pElem, unsigned int nMask)
{
    // The private pointer is set in WatchChanges; an element without one is ignored.
    auto* pSelf = static_cast<CAlsaVolumeMixer*>(snd_mixer_elem_get_callback_private(pElem));
    if (!pSelf)
        return 0;
    // Removal is compared against the whole mask, not tested as a single bit.
    if (nMask == SND_CTL_EVENT_MASK_REMOVE) {
        // The device went away: later reads and writes fail instead of touching it.
        pSelf->m_pVolume = nullptr;
        return 0;
    }
    if (nMask & SND_CTL_EVENT_MASK_VALUE)
        ::PostMessage(pSelf->m_hOwner, MM_MIXM_CONTROL_CHANGE, 0, static_cast<LPARAM>(kVolumeControlID));
    return 0;
}

bool CAlsaVolumeMixer::ReadVolume(DWORD dwControlID, std::vector<DWORD>& values)
{
    if (dwControlID != kVolumeControlID || !m_pVolume)
        return false;
    // Pending events are handled first, so that queued change callbacks run before the value is
    // read.
    snd_mixer_handle_events(m_pMixer);
    for (std::size_t i = 0; i < values.size(); ++i) {
        long nValue = 0;
        // The caller sizes values. Entries beyond the element's channels repeat the first channel,
        // so a mono element read into two values fills both with the mono volume.
        const int ch = m_channels[i < m_channels.size() ? i : 0];
        if (snd_mixer_selem_get_playback_volume(m_pVolume, static_cast<snd_mixer_selem_channel_id_t>(ch), &nValue) < 0)
            return false;
        values[i] = static_cast<DWORD>(nValue);
    }
    return true;
}

int CAlsaVolumeMixer::WriteVolume(DWORD dwControlID, const std::vector<DWORD>& values)
{
    if (dwControlID != kVolumeControlID || !m_pVolume)
        return MMSYSERR_INVALHANDLE;
    // Extra values are ignored, and with fewer values the remaining channels keep their volume.
    for (std::size_t i = 0; i < values.size() && i < m_channels.size(); ++i) {
        const auto ch = static_cast<snd_mixer_selem_channel_id_t>(m_channels[i]);
        if (snd_mixer_selem_set_playback_volume(m_pVolume, ch, static_cast<long>(values[i])) < 0)
            return MMSYSERR_ERROR;
    }
    return MMSYSERR_NOERROR;
}
