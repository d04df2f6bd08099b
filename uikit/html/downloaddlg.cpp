#include "uikit/html/downloaddlg.h"

#include "common/system/filehelpers.h"
#include "platform/strutil.h"
#include "resources/uikit/uikitdialogs.h"
#include "uikit/skin/skinsettings.h"

CDownloadDlg::CDownloadDlg(QWidget* pParent) : CSkinDialog(DownloadDlgTemplate(), pParent)
{
    OnMessage(WM_HTML_COMMAND, &CDownloadDlg::OnHtmlCommand);
}

CDownloadDlg::~CDownloadDlg() = default;

BOOL CDownloadDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    ScaleForDpi();
    m_html.CreateFromControl(this, IDC_DOWNLOAD_STATUS, nullptr, FALSE);
    // The page's element is "info"; element ids are found without regard to case.
    m_statusLine = [this](const std::string& strText) { m_html.SetElementText("Info", strText); };
    m_pProgress = GetDlgItem(IDC_DOWNLOAD_PROGRESS).widget();
    m_html.LoadPage(MakeResUrl("DownloadStatus.html"), "Status");
    return TRUE;
}

void CDownloadDlg::OnDownloadFinished()
{
    Dialog::OnOK();
}

LRESULT CDownloadDlg::OnHtmlCommand(WPARAM wParam, LPARAM)
{
    const auto* pCmd = reinterpret_cast<const std::string*>(wParam);
    if (!pCmd || !str::EqualsNoCase(*pCmd, "Status"))
        return 0;
    m_html.SetBgColor(GetSkinSettings().crPageBK);
    m_html.SetElementText("Info", "准备下载...");
    // Only now: the status line needs the page, which has just finished loading.
    StartNextDownload();
    return 0;
}
