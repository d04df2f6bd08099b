/*
 * Opens the word extraction dialog modally on the film's subtitle file, together with the
 * dictionary and both word stores. If the path is empty or the file does not exist, an error box
 * is shown instead and -1 is returned.
 */
#include "modules/film/words/filmwordlesson.h"

#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "words/extract/extractworddlg.h"

int ExtractFilmSubtitleWords(QWidget* pOwner, const std::string& strSubtitle, const CDictionaryIndex* pMainDict,
                             CNewWordStore* pNewWords, CKnewWordStore* pKnown)
{
    if (strSubtitle.empty() || !FileExists(strSubtitle)) {
        MessageBox(pOwner, "没有字幕文件，不能创建教材！", "提示信息", MB_OK | MB_ICONERROR);
        return -1;
    }
    CExtractWordDlg dlg(pOwner);
    dlg.m_nLyric = 1;
    dlg.m_strSourcePath = strSubtitle;
    dlg.SetStores(pMainDict, pNewWords, pKnown);
    dlg.DoModal();
    return 0;
}
