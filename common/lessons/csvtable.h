#pragma once

// A small sparse table for word lists going to and from spreadsheets. Import reads a
// comma-separated GBK text file (or a table Export wrote); Export writes tab-separated UTF-16 (little-endian,
// with BOM) text with every cell in double quotes. Cells are UTF-16.

#include "platform/types.h"

#include <map>
#include <string>

using IntWideStringMap = std::map<int, std::u16string>;

class CCsvTable {
public:
    // Reads the file's lines into rows from 0 (over any rows already there); empty
    // lines give no row. An empty path asks for a file first. FALSE when the user
    // cancels or the file cannot be read.
    BOOL Import(std::string strPath);
    // Writes the table whole or not at all; with bShowMessage the user is told of the
    // success. An empty path asks for a file first. FALSE when the user cancels or
    // the file cannot be written.
    BOOL Export(std::string strPath, BOOL bShowMessage);

    // The file name of the path, without its folder and its 4-byte extension.
    std::string GetFileTitle() const;
    const std::string& GetPath() const { return m_strPath; }

    void SetCell(int nRow, int nColumn, std::u16string strText);
    // Empty for a missing row or cell.
    std::u16string GetCell(int nRow, int nColumn) const;
    int GetRowCount() const { return m_nRowCount; }
    int GetColumnCount() const { return m_nColumnCount; }

private:
    std::string m_strPath;
    int m_nRowCount = 0;
    int m_nColumnCount = 0;
    std::map<int, IntWideStringMap> m_rows;
};
