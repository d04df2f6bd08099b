#pragma once

// The progress bar that a worker drives while it joins, encodes or unpacks. The bar
// belongs to the user-interface thread; implementations only post to it, so a
// worker never waits for that thread (which may itself be waiting for the worker).
class IProgressBar {
public:
    virtual ~IProgressBar() = default;
    virtual void SetRange(int nLower, int nUpper) = 0;
    virtual void SetPos(int nPos) = 0;
    // Moves the bar by `nDelta` from wherever it stands when the step arrives.
    virtual void StepBy(int nDelta) = 0;
};
