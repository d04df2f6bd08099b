#include "common/lessons/csvtable.h"

#include "common/text/texthelpers.h"
#include "common/text/traditional.h"
#include "platform/commondialogs.h"
#include "platform/fileio.h"
#include "platform/strutil.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// The CSV file to import or export, chosen by the user; nothing when cancelled.
std::optional<std::string> AskForPath(bool bOpen)
{
    FileDialogOptions options;
    options.bOpen = bOpen;
    options.strFilter = "CSV Files (*.csv)|*.csv|";
    options.strDefExt = "csv";
    options.bOverwritePrompt = true;
    std::vector<std::string> paths = ShowFileDialog(nullptr, options);
    if (paths.empty())
        return std::nullopt;
    return paths.front();
}

// Commas inside double quotes belong to the field: they become "*" until the field
// is cut out (and an asterisk of the data therefore comes back as a comma).
void ProtectQuotedCommas(std::string& line)
{
    std::size_t nOpen = line.find('"');
    while (nOpen != std::string::npos) {
        const std::size_t nClose = line.find('"', nOpen + 1);
        if (nClose == std::string::npos)
            break;
        std::replace(line.begin() + nOpen + 1, line.begin() + nClose, ',', '*');
        nOpen = line.find('"', nClose + 1);
    }
}

// A field in spreadsheet quoting: one quote at each end, quotes inside doubled.
bool IsQuotedField(std::string_view field)
{
    if (field.size() < 2 || field.front() != '"' || field.back() != '"')
        return false;
    const std::string_view inner = field.substr(1, field.size() - 2);
    for (std::size_t i = 0; i < inner.size(); ++i)
        if (inner[i] == '"' && (i + 1 >= inner.size() || inner[++i] != '"'))
            return false;
    return true;
}

std::string UnquoteField(std::string field)
{
    if (IsQuotedField(field)) {
        field = field.substr(1, field.size() - 2);
        str::Replace(field, "\"\"", "\"");
    } else {
        // Quotes around a field are dropped however many there are; inside they stay.
        const std::size_t nFirst = field.find_first_not_of('"');
        field = nFirst == std::string::npos ? std::string() : field.substr(nFirst, field.find_last_not_of('"') + 1 - nFirst);
    }
    str::Replace(field, '*', ',');
    return field;
}

void AppendUtf16Le(std::string& bytes, std::u16string_view text)
{
    for (char16_t unit : text) {
        bytes += static_cast<char>(unit & 0xFF);
        bytes += static_cast<char>(unit >> 8);
    }
}

} // namespace

BOOL CCsvTable::Import(std::string strPath)
{
    if (strPath.empty()) {
        std::optional<std::string> strChosen = AskForPath(true);
        if (!strChosen)
            return FALSE;
        strPath = std::move(*strChosen);
    }
    m_strPath = strPath;
    std::string bytes;
    if (!ReadWholeFile(strPath, bytes))
        return FALSE;
    // A table this class exported is UTF-16 with a byte order mark: it reads back too.
    if (bytes.size() >= 2 && bytes[0] == '\xFF' && bytes[1] == '\xFE') {
        std::u16string text;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                          (static_cast<unsigned char>(bytes[i + 1]) << 8));
        bytes = UnicodeToAnsi(text);
    }

    int nRow = 0;
    for (std::string& line : str::Split(bytes, '\n')) {
        str::Trim(line);
        if (line.empty())
            continue;
        ProtectQuotedCommas(line);
        // The fields CountSeparators and GetSubString give for ",", cut in one pass:
        // commas and tabs separate, and neither is ever a GBK trail byte.
        std::replace(line.begin(), line.end(), ',', '\t');
        const std::vector<std::string> fields = str::Split(line, '\t');
        for (std::size_t i = 0; i < fields.size(); ++i)
            m_rows[nRow][static_cast<int>(i)] = AnsiToUnicode(UnquoteField(fields[i]));
        m_nColumnCount = std::max(m_nColumnCount, static_cast<int>(fields.size()));
        ++nRow;
    }
    m_nRowCount = nRow;
    return TRUE;
}

BOOL CCsvTable::Export(std::string strPath, BOOL bShowMessage)
{
    if (strPath.empty()) {
        std::optional<std::string> strChosen = AskForPath(false);
        if (!strChosen)
            return FALSE;
        strPath = std::move(*strChosen);
    }
    m_strPath = strPath;

    std::string bytes = "\xFF\xFE";
    for (int nRow = 0; nRow < m_nRowCount; ++nRow) {
        std::u16string line;
        for (int nColumn = 0; nColumn < m_nColumnCount; ++nColumn) {
            std::u16string cell = GetCell(nRow, nColumn);
            // Quotes are doubled so that a quote in a cell never ends the cell.
            for (std::size_t i = cell.find(u'"'); i != std::u16string::npos; i = cell.find(u'"', i + 2))
                cell.insert(i, 1, u'"');
            line += u'"';
            line += cell;
            line += u"\"\t";
        }
        line += u"\r\n";
        AppendUtf16Le(bytes, line);
    }
    if (!WriteFileAtomic(strPath, bytes))
        return FALSE;
    if (bShowMessage)
        ShowMessageBox("保存成功!");
    return TRUE;
}

std::string CCsvTable::GetFileTitle() const
{
    const int nSlash = std::max(str::ReverseFind(m_strPath, '\\'), str::ReverseFind(m_strPath, '/'));
    const std::string strName = m_strPath.substr(static_cast<std::size_t>(nSlash + 1));
    if (strName.size() < 4)
        return std::string();
    return strName.substr(0, strName.size() - 4);
}

void CCsvTable::SetCell(int nRow, int nColumn, std::u16string strText)
{
    m_rows[nRow][nColumn] = std::move(strText);
    m_nRowCount = std::max(m_nRowCount, nRow + 1);
    m_nColumnCount = std::max(m_nColumnCount, nColumn + 1);
}

std::u16string CCsvTable::GetCell(int nRow, int nColumn) const
{
    const auto row = m_rows.find(nRow);
    if (row == m_rows.end())
        return std::u16string();
    const auto cell = row->second.find(nColumn);
    return cell == row->second.end() ? std::u16string() : cell->second;
}
