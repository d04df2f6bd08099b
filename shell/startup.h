#pragma once

// What every Korvane process does around the application object: the pieces of the
// platform that must exist before the first window, then the application's start
// and exit.

// Installs what windows of the program need (HTML schemes come first, before any
// QApplication; then fonts, Qt's own texts in Chinese, dialog templates, the maker
// of hosted controls). Call RegisterProgramSchemes before QApplication and
// PrepareProgram after it.
void RegisterProgramSchemes();
void PrepareProgram();

// Runs Korvane from main(): start-up, the main window until it closes, exit.
int RunKorvane(int argc, char** argv);
