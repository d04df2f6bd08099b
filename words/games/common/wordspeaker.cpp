#include "words/games/common/wordspeaker.h"

#include "common/wrappers/voxtrelctrl.h"

#include <QPointer>

namespace {

// The control's "Stop" method; the wrapper has no member of its own for it.
constexpr DISPID kDispStop = 4;

}  // namespace

WordSpeaker MakeControlSpeaker(CVoxtrelCtrl* pSpeech)
{
    WordSpeaker speaker;
    if (!pSpeech)
        return speaker;
    // The control belongs to the main window and may go first.
    QPointer<CVoxtrelCtrl> pControl(pSpeech);
    speaker.speak = [pControl](const std::string& strText) {
        if (pControl)
            pControl->Speak(strText, FALSE, FALSE, TRUE);
    };
    speaker.duration = [pControl](const std::string& strText) {
        return pControl ? pControl->GetDuration(strText) : 0.0;
    };
    speaker.stop = [pControl] {
        BOOL bResult = FALSE;
        if (pControl)
            pControl->InvokeHelper(kDispStop, DISPATCH_METHOD, VT_BOOL, &bResult, {});
    };
    speaker.setEnglishVoice = [pControl](int nVoice) {
        if (pControl)
            pControl->SetEnglishVoice(nVoice);
    };
    return speaker;
}
