#pragma once

// What the start-up bench asks of a started program (KORVANE_QUIT_AFTER_PAINT): "1"
// ends it after the main window's first painting; "word" then, once the web engine
// has started, opens the word page, prints how long its learning-status page took to
// show painted, and ends it.

class CKorvaneDlg;

namespace StartupProbe {

enum class Mode { Off, QuitAfterPaint, TimeWordPage };

Mode ModeFromEnvironment();
// Called once the main window has painted for the first time.
void OnFirstPaint(CKorvaneDlg& wnd, Mode mode);

}  // namespace StartupProbe
