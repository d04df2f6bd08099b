/*
 * Puts the system's common dialogs on Qt's dialogs. Text and paths arrive in GBK and are converted
 * to Qt and disk form on the way in, and back on the way out. Every public function first checks
 * one process-wide answer slot: while a ScopedCommonDialogAnswers lives, the call goes to its
 * matching answer, or cancels when that answer is empty, and no window opens. File dialogs parse
 * the '|'-separated filter string into FileFilter entries and turn those into Qt name filters.
 * They also remember the folder of the last chosen file for later dialogs that have no initial
 * folder.
 */
#include "platform/commondialogs.h"

#include <QColorDialog>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QIcon>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>
#include <QFileDialog>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>

#include <filesystem>

#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/strutil.h"

namespace {

// The answer slot read by every dialog function below; empty means real dialogs are shown. As a
// function-local static it exists on first use, whatever order statics are initialised in.
std::optional<CommonDialogAnswers>& Answers()
{
    static std::optional<CommonDialogAnswers> answers;
    return answers;
}

// Splits at '|' or ';' outside double-byte characters (a trail byte may be either).
std::vector<std::string> SplitGbk(const std::string& s, char separator)
{
    // Starts with one empty part, so an empty string gives one empty part and each separator opens
    // a new one: "a||" gives "a", "" and "".
    std::vector<std::string> parts(1);
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // A lead byte that has a following byte takes both bytes at once, so the second byte is
        // never tested as a separator; a lead byte that ends the string falls through to the
        // ordinary checks.
        if (IsGbkLeadByte(c) && i + 1 < s.size()) {
            parts.back() += s.substr(i, 2);
            ++i;
        } else if (s[i] == separator) {
            parts.emplace_back();
        } else {
            parts.back() += s[i];
        }
    }
    return parts;
}

QString DiskString(const std::string& strGbkPath)
{
    // GBK path to disk form through ToDiskPath, then to a QString for Qt; GbkPath below goes the
    // other way.
    return QString::fromStdString(ToDiskPath(strGbkPath).string());
}

std::string GbkPath(const QString& path)
{
    return FromDiskPath(std::filesystem::path(path.toStdString()));
}

// The folder of the last file the user chose in a file dialog (disk form).
QString& LastFileFolder()
{
    static QString folder;
    return folder;
}

// The caller's initial folder wins, then the remembered last folder, then the home folder; the
// process's current folder is never used.
QString StartFolder(const FileDialogOptions& options)
{
    if (!options.strInitialDir.empty())
        return DiskString(options.strInitialDir);
    // The isDir test drops a remembered folder that has since been removed or renamed.
    if (!LastFileFolder().isEmpty() && QFileInfo(LastFileFolder()).isDir())
        return LastFileFolder();
    return QDir::homePath();
}

}  // namespace

std::vector<FileFilter> ParseFileFilter(const std::string& strFilter)
{
    std::vector<FileFilter> filters;
    const std::vector<std::string> parts = SplitGbk(strFilter, '|');
    // Parts are read in pairs of description and patterns; an odd last part has no partner and is
    // ignored. "Text|*.txt|All|*.*||" splits into Text, *.txt, All, *.*, "" and "", so it yields
    // two entries and stops at the empty pair; nothing after that pair is read.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].empty() && parts[i + 1].empty())
            break;  // the "||" that ends the string
        FileFilter filter;
        filter.strDescription = parts[i];
        // Each pattern is trimmed, so "*.txt; *.log" gives "*.txt" and "*.log"; empty patterns
        // from doubled or trailing ';' are dropped.
        for (std::string pattern : SplitGbk(parts[i + 1], ';')) {
            str::Trim(pattern);
            if (!pattern.empty())
                filter.patterns.push_back(pattern);
        }
        if (!filter.patterns.empty())
            filters.push_back(std::move(filter));
    }
    return filters;
}

QStringList ToQtNameFilters(const std::vector<FileFilter>& filters)
{
    QStringList result;
    for (const FileFilter& filter : filters) {
        QStringList patterns;
        std::string strWindowsPatterns;
        for (const std::string& pattern : filter.patterns) {
            // Qt separates patterns with spaces. The ';'-joined form is built only to recognise a
            // description that already ends with it.
            patterns << (pattern == "*.*" ? QStringLiteral("*") : GbkToQString(pattern));
            strWindowsPatterns += (strWindowsPatterns.empty() ? "" : ";") + pattern;
        }
        // Qt reads the patterns from the parentheses at the end of the text, so a
        // description that already shows them loses that copy.
        QString description = GbkToQString(filter.strDescription).trimmed();
        // Example: description "Text (*.txt;*.log)" with patterns *.txt and *.log matches
        // "(*.txt;*.log)", is cut to "Text", and the result is "Text (*.txt *.log)".
        const QString shown = QLatin1Char('(') + GbkToQString(strWindowsPatterns) + QLatin1Char(')');
        if (description.endsWith(shown, Qt::CaseInsensitive))
            description = description.left(description.size() - shown.size()).trimmed();
        result << description + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return result;
}

std::vector<std::string> ShowFileDialog(QWidget* pOwner, const FileDialogOptions& options)
{
    // With answers installed the dialog is skipped entirely; a missing file answer returns an
    // empty list, the same as a cancel.
    if (Answers())
        return Answers()->file ? Answers()->file(options) : std::vector<std::string>();

    QFileDialog dialog(pOwner, GbkToQString(options.strTitle));
    dialog.setAcceptMode(options.bOpen ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // Save mode accepts any name; open mode accepts only existing files, several of them when
    // bMultiSelect is set.
    dialog.setFileMode(!options.bOpen ? QFileDialog::AnyFile
                       : options.bMultiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !options.bOverwritePrompt);
    const QStringList nameFilters = ToQtNameFilters(ParseFileFilter(options.strFilter));
    if (!nameFilters.isEmpty()) {
        dialog.setNameFilters(nameFilters);
        // nFilterIndex counts from 1. Zero, negative or past-the-end values fall back to the first
        // entry: with three filters and index 5 the first is selected.
        const int nIndex = options.nFilterIndex >= 1 && options.nFilterIndex <= nameFilters.size() ? options.nFilterIndex : 1;
        dialog.selectNameFilter(nameFilters[nIndex - 1]);
    }
    if (!options.strDefExt.empty())
        dialog.setDefaultSuffix(GbkToQString(options.strDefExt));
    // A bare name is taken relative to the start folder, as the original dialog did.
    dialog.setDirectory(StartFolder(options));
    if (!options.strFileName.empty())
        dialog.selectFile(DiskString(options.strFileName));
    if (dialog.exec() != QDialog::Accepted)
        return {};
    std::vector<std::string> paths;
    // Each chosen path goes back to GBK form, in the order Qt lists them.
    for (const QString& path : dialog.selectedFiles())
        paths.push_back(GbkPath(path));
    // Only the folder of the first chosen file is remembered; a cancel has already returned above
    // and leaves the remembered folder as it was.
    if (!dialog.selectedFiles().isEmpty())
        LastFileFolder() = QFileInfo(dialog.selectedFiles().front()).absolutePath();
    return paths;
}

std::optional<std::string> BrowseForFolder(QWidget* pOwner, const std::string& strTitle, const std::string& strInitialDir)
{
    if (Answers())
        return Answers()->folder ? Answers()->folder(strTitle, strInitialDir) : std::nullopt;
    const QString folder = QFileDialog::getExistingDirectory(
        pOwner, GbkToQString(strTitle), strInitialDir.empty() ? QString() : DiskString(strInitialDir));
    // Qt reports a cancel as an empty string, so an empty folder is never returned as a choice.
    if (folder.isEmpty())
        return std::nullopt;
    return GbkPath(folder);
}

std::optional<LogFont> ChooseFont(QWidget* pOwner, const LogFont& initial)
{
    if (Answers())
        return Answers()->font ? Answers()->font(initial) : std::nullopt;
    bool bOk = false;
    const QFont font = QFontDialog::getFont(&bOk, MakeFont(initial), pOwner);
    // bOk is false on cancel; the returned font is then ignored.
    if (!bOk)
        return std::nullopt;
    return ToLogFont(font);
}

std::optional<COLORREF> ChooseColor(QWidget* pOwner, COLORREF crInitial)
{
    if (Answers())
        return Answers()->color ? Answers()->color(crInitial) : std::nullopt;
    // The COLORREF is split into red, green and blue for Qt; an invalid QColor is Qt's cancel
    // result.
    const QColor color = QColorDialog::getColor(
        QColor(GetRValue(crInitial), GetGValue(crInitial), GetBValue(crInitial)), pOwner);
    if (!color.isValid())
        return std::nullopt;
    return RGB(color.red(), color.green(), color.blue());
}

std::optional<FontChoice> ChooseFontWithColor(QWidget* pOwner, const LogFont& initial, COLORREF crInitial)
{
    if (Answers())
        return Answers()->fontColor ? Answers()->fontColor(FontChoice{initial, crInitial}) : std::nullopt;
    QDialog dialog(pOwner);
    dialog.setWindowTitle(GbkToQString("字体"));
    auto* pFonts = new QFontDialog(MakeFont(initial), &dialog);
    // The font dialog lives inside ours, which adds the colour and the buttons.
    pFonts->setOptions(QFontDialog::NoButtons);
    // Qt::Widget makes the font dialog draw as a child inside the layout rather than as a window
    // of its own.
    pFonts->setWindowFlags(Qt::Widget);
    QColor color(GetRValue(crInitial), GetGValue(crInitial), GetBValue(crInitial));
    auto* pColor = new QPushButton(GbkToQString("颜色(&C)..."), &dialog);
    // `color` is a local captured by reference in both lambdas; they run only inside exec below,
    // while the local is alive.
    const auto showColor = [pColor, &color] {
        QPixmap swatch(24, 14);
        swatch.fill(color);
        pColor->setIcon(QIcon(swatch));
    };
    showColor();
    QObject::connect(pColor, &QPushButton::clicked, &dialog, [&] {
        // A cancelled colour choice returns an invalid colour and leaves the current colour and
        // its swatch unchanged.
        const QColor chosen = QColorDialog::getColor(color, &dialog);
        if (chosen.isValid()) {
            color = chosen;
            showColor();
        }
    });
    auto* pButtons = new QDialogButtonBox(&dialog);
    pButtons->addButton(GbkToQString("确定"), QDialogButtonBox::AcceptRole);
    pButtons->addButton(GbkToQString("取消"), QDialogButtonBox::RejectRole);
    QObject::connect(pButtons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(pButtons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* pLayout = new QVBoxLayout(&dialog);
    pLayout->addWidget(pFonts);
    auto* pRow = new QHBoxLayout;
    pRow->addWidget(pColor);
    pRow->addStretch();
    pRow->addWidget(pButtons);
    pLayout->addLayout(pRow);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    // The font is read from the embedded dialog after exec, so it holds the user's last selection;
    // the colour comes from the local the button updated.
    return FontChoice{ToLogFont(pFonts->currentFont()), static_cast<COLORREF>(RGB(color.red(), color.green(), color.blue()))};
}

bool ShowPrintDialog(QWidget* pOwner, QPrinter& printer)
{
    // Without a print answer the call reports a cancel and leaves the printer unchanged.
    if (Answers())
        return Answers()->print ? Answers()->print(printer) : false;
    QPrintDialog dialog(&printer, pOwner);
    return dialog.exec() == QDialog::Accepted;
}

// Saves whatever the slot held, possibly another scope's answers, and installs the new ones; the
// destructor puts the saved value back, so nested scopes unwind in reverse order.
ScopedCommonDialogAnswers::ScopedCommonDialogAnswers(CommonDialogAnswers answers) : m_previous(std::move(Answers()))
{
    Answers() = std::move(answers);
}

ScopedCommonDialogAnswers::~ScopedCommonDialogAnswers()
{
    Answers() = std::move(m_previous);
}
