#pragma once

#include <atomic>

// An auto-reset event shared by a dialog and its download worker: the dialog
// signals it, the worker tests it without waiting, and a test that finds it
// signalled resets it, so each signal is seen once.
class CCancelEvent {
public:
    void Set() { m_bSignalled.store(true); }
    void Reset() { m_bSignalled.store(false); }
    [[nodiscard]] bool TestAndReset() { return m_bSignalled.exchange(false); }

private:
    std::atomic<bool> m_bSignalled{false};
};
