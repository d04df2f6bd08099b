#pragma once

// Qt's own texts (the standard file, print, font and colour dialogs, message-box
// buttons, the context menus of edit boxes and web pages) in the language of the
// program's interface, which is Chinese whatever the desktop's language is.

#include <QString>

#include <functional>

// Simplified to Traditional Chinese; used for Qt's catalogues that have no
// Traditional form of their own.
using TraditionalConverter = std::function<QString(const QString&)>;

// Loads Qt's Chinese catalogues from Qt's translation folder into the application
// (Traditional when bTraditional is set) and makes Chinese the default locale.
// Replaces what an earlier call installed. Needs a QApplication. Returns how many
// catalogues were installed (0 when the translations are not installed).
int InstallQtTranslations(bool bTraditional, const TraditionalConverter& toTraditional = {});
