#pragma once

// Small window operations of the skinned dialogs: child fonts, scaling to 96 pixels
// per inch, redrawing and simulated clicks. The two "Proc" functions are called once
// per child while a dialog's children are walked; they return TRUE to go on.

#include "platform/types.h"

class QFont;
class QWidget;

// Gives the child the font (none: the default font) and redraws it.
BOOL SetChildFontProc(QWidget* child, const QFont* font);
// Scales the child's rectangle, in the dialog's coordinates, by 96 / the screen's
// horizontal pixels per inch (each edge truncated) and moves it there.
BOOL ScaleChildForDpiProc(QWidget* child, QWidget* dialog);
// Repaints the whole dialog.
void RedrawWindowArea(QWidget* dialog);
// A left click at (x, y) of the window, delivered to the child under that point, which
// takes the keyboard focus as under a real click. The real mouse pointer is not moved:
// the click goes to the window as events.
void ClickWindowAt(QWidget* window, int x, int y);
