#pragma once

// A progress bar control driven from a worker thread by posted messages.

#include "common/progress/progressbar.h"
#include "platform/types.h"

class CProgressCtrlPoster : public IProgressBar {
public:
    // `hProgress` is the handle of the bar (GetWidgetHandle of the control).
    explicit CProgressCtrlPoster(HWND hProgress) : m_hProgress(hProgress) {}

    void SetRange(int nLower, int nUpper) override;
    void SetPos(int nPos) override;
    void StepBy(int nDelta) override;

private:
    HWND m_hProgress;
};
