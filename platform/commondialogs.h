#pragma once

// The system's common dialogs (open/save file, folder, font, colour, print) on Qt's
// dialogs, taking and returning GBK text and the original filter strings.

#include <QStringList>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/fonts.h"
#include "platform/types.h"

class QPrinter;
class QWidget;

// One entry of a filter string "Text (*.txt)|*.txt|All (*.*)|*.*||".
struct FileFilter {
    std::string strDescription;         // GBK
    std::vector<std::string> patterns;  // "*.txt"; several were separated by ';'
};

// Splits a filter string into its entries; an entry without patterns is dropped.
std::vector<FileFilter> ParseFileFilter(const std::string& strFilter);
// Qt name filters for the entries: "Text (*.txt)"; "*.*" (every file on Windows)
// becomes "*", so that files without an extension show too.
QStringList ToQtNameFilters(const std::vector<FileFilter>& filters);

struct FileDialogOptions {
    bool bOpen = true;             // open an existing file, or save
    std::string strTitle;          // GBK; empty: the dialog's own title
    std::string strFilter;         // GBK filter string as above
    int nFilterIndex = 1;          // the entry shown first, from 1
    std::string strDefExt;         // appended (after a dot) to a name typed without one
    std::string strInitialDir;     // GBK path
    std::string strFileName;       // GBK name or path shown first
    bool bOverwritePrompt = true;  // save: ask before replacing a file
    bool bMultiSelect = false;     // open: several files
};

// The GBK paths chosen; empty when the user cancelled. Without an initial folder (and
// no folder in strFileName) the dialog opens in the folder of the last file chosen
// in the process, else in the user's home folder; never in the current folder,
// which is the program's own.
std::vector<std::string> ShowFileDialog(QWidget* pOwner, const FileDialogOptions& options);
// The GBK folder chosen, or nothing when cancelled.
std::optional<std::string> BrowseForFolder(QWidget* pOwner, const std::string& strTitle,
                                           const std::string& strInitialDir = std::string());
std::optional<LogFont> ChooseFont(QWidget* pOwner, const LogFont& initial);
std::optional<COLORREF> ChooseColor(QWidget* pOwner, COLORREF crInitial);
// The font dialog with effects (underline, strike-out and a text colour), as the
// subtitle font settings open it.
struct FontChoice {
    LogFont font;
    COLORREF color = 0;
};
std::optional<FontChoice> ChooseFontWithColor(QWidget* pOwner, const LogFont& initial, COLORREF crInitial);
// Lets the user set up `printer`; false when cancelled.
bool ShowPrintDialog(QWidget* pOwner, QPrinter& printer);

// While an instance lives the dialogs are not shown: each call goes to the matching
// answer (a missing answer cancels), so that tests never wait for a user.
struct CommonDialogAnswers {
    std::function<std::vector<std::string>(const FileDialogOptions&)> file;
    std::function<std::optional<std::string>(const std::string& strTitle, const std::string& strInitialDir)> folder;
    std::function<std::optional<LogFont>(const LogFont&)> font;
    std::function<std::optional<COLORREF>(COLORREF)> color;
    std::function<std::optional<FontChoice>(const FontChoice&)> fontColor;
    std::function<bool(QPrinter&)> print;
};

class ScopedCommonDialogAnswers {
public:
    explicit ScopedCommonDialogAnswers(CommonDialogAnswers answers);
    ~ScopedCommonDialogAnswers();
    ScopedCommonDialogAnswers(const ScopedCommonDialogAnswers&) = delete;
    ScopedCommonDialogAnswers& operator=(const ScopedCommonDialogAnswers&) = delete;

private:
    std::optional<CommonDialogAnswers> m_previous;
};
