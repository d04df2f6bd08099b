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

BOOL WriteLrcText(CLrcTextFile& file, const std::string& strLine)
{
    if (!file.m_hFile)
        return TRUE;
    // Text mode on the original system: every line feed is written as CR LF, the one
    // ending the line and any inside the text alike (GBK trail bytes are never 0x0A).
    std::string strOut;
    strOut.reserve(strLine.size() + 2);
    for (const char ch : strLine + "\n") {
        if (ch == '\n')
            strOut += '\r';
        strOut += ch;
    }
    if (std::fwrite(strOut.data(), 1, strOut.size(), file.m_hFile) != strOut.size())
        file.m_bFailed = true;
    return TRUE;
}

BOOL WriteLrcTag(CLrcTextFile& file, const std::string& strTag, const std::string& strValue)
{
    return WriteLrcText(file, "[" + strTag + ":" + strValue + "]");
}

BOOL WriteLrcLine(CLrcTextFile& file, const std::string& strText, double dSeconds)
{
    return WriteLrcText(file, "[" + FormatPlayTimeFraction(dSeconds) + "]" + strText);
}
