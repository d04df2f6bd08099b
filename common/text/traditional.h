#pragma once

// Traditional Chinese display. For users in Taiwan, Hong Kong and Macao every text
// that reaches the screen is converted from the program's Simplified Chinese; their
// input is turned back where the program compares it with its own data. Texts stay
// GBK on both sides: GBK holds the traditional characters too.

#include "common/text/texthelpers.h"
#include "platform/messages.h"
#include "platform/types.h"

#include <string>
#include <string_view>

class QMenu;
class QWidget;

// TRUE when the user's language (LC_ALL, LC_MESSAGES or LANG, the first one set) is
// Chinese as used in Taiwan, Hong Kong or Macao.
BOOL IsTraditionalChineseLocale();
// The process's Traditional Chinese flag: taken from the locale at first use unless
// the application object (or a test) set it.
BOOL GetTraditionalChinese();
void SetTraditionalChinese(BOOL bTraditional);

// With the flag set, the converted text; with it clear, the text unchanged. A character
// whose other form has no GBK code stays as it was.
std::string ToTraditionalChinese(std::string_view text);
std::string ToSimplifiedChinese(std::string_view text);

// The platform's message box with the text in its Traditional form while the flag is
// set, under the program's caption; returns the button chosen. The help context is
// accepted for the callers' sake: help opens from the main window here.
int ShowMessageBox(std::string_view text, UINT nType = MB_OK, UINT nIDHelp = 0);

// Qt's own texts (standard dialogs, buttons, context menus) in the interface's
// Chinese: Traditional while the flag is set. Needs a QApplication.
void InstallChineseQtTexts();
// With the flag set, replaces the text of every item of the menu that has one.
void ConvertMenuText(QMenu* menu);
// For enumerating a dialog's children while the flag is set: a child with a window
// text (label, button, edit, group box title, our own windows) gets it in Traditional form. Always TRUE, so that the enumeration goes on.
BOOL ConvertChildTextProc(QWidget* child, LPARAM lParam);
