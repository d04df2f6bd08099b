#include "common/subtitles/lrcwriter.h"

#include "common/text/texthelpers.h"
#include "platform/fileio.h"

CLrcTextFile::~CLrcTextFile()
{
    Close();
}

BOOL CLrcTextFile::Close()
{
    if (!m_hFile)
        return m_bFailed ? FALSE : TRUE;
    const bool bFlushed = std::fflush(m_hFile) == 0 && !std::ferror(m_hFile);
    const bool bClosed = std::fclose(m_hFile) == 0;
    m_hFile = nullptr;
    m_bFailed = m_bFailed || !bFlushed || !bClosed;
    return m_bFailed ? FALSE : TRUE;
}

BOOL WriteLrcOpen(const std::string& strPath, CLrcTextFile& file)
{
    file.Close();
    file.m_bFailed = false;
    if (strPath.empty())
        return FALSE;
    file.m_hFile = std::fopen(ToDiskPath(strPath).c_str(), "wb");
    return file.m_hFile ? TRUE : FALSE;
}

void WriteLrcText(CLrcTextFile& file, const std::string& strLine)
{
    if (!file.m_hFile)
        return;
    // Text mode on the original system: every line ends in CR LF.
    const std::string strOut = strLine + "\r\n";
    if (std::fwrite(strOut.data(), 1, strOut.size(), file.m_hFile) != strOut.size())
        file.m_bFailed = true;
}

void WriteLrcTag(CLrcTextFile& file, const std::string& strTag, const std::string& strValue)
{
    WriteLrcText(file, "[" + strTag + ":" + strValue + "]");
}

void WriteLrcLine(CLrcTextFile& file, const std::string& strText, double dSeconds)
{
    WriteLrcText(file, "[" + FormatPlayTimeFraction(dSeconds) + "]" + strText);
}
