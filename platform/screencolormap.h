#pragma once

// Every top-level window of the process that is drawn with the screen's own visual
// uses the screen's own colormap (X11 only; nothing happens elsewhere).
//
// Qt gives its windows a colormap of their own even on the screen's visual. Capture
// tools that honour colormaps (xwd and other multi-visual readers) then read each
// colormap's windows through the lowest window that uses it, and a window lying
// wholly over the main window came out as a black rectangle in what they show of the
// screen. With the screen's colormap, what they read is what the screen shows.
void InstallScreenColormaps();
