#pragma once

class QWindow;

// Keeps `pWindow` above `pOwner` in the window manager's stacking, as an owned window
// is kept above its owner. The system's window of `pOwner` may have been made anew
// since `pWindow` was shown (Qt does so when the first web page view joins a shown
// window); the window manager is told the owner's current one.
void KeepAboveOwner(QWindow* pWindow, QWindow* pOwner);
