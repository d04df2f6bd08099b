#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <functional>

// Runs the event loop until `done` holds or the bound passes; the result says which.
// Each pass handles events for up to 20 ms: the web engine runs its own work as a
// chain of posted events, and a wait that handles one round of events and then
// sleeps (as QTest::qWaitFor does) lets pages load only a step at a time.
inline bool WaitUntil(const std::function<bool()>& done, int nBoundMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > nBoundMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
