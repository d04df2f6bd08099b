/*
 * Implements the word picture control. SetWord, reached through the dispatch table, records the
 * word and its picture path. When no picture file exists and downloads are enabled, it starts a
 * background fetch; the completion message lets Finish store the file and repaint. A left click
 * trims the word, opens the creation dialog modally and then repaints. Painting shows a
 * hidden-picture notice for an empty word, the scaled picture when its file exists, and otherwise
 * a two-line prompt.
 */
#include "controls/glyphora/glyphoraocxctrl.h"

#include "common/system/filehelpers.h"
#include "controls/glyphora/createimagedlg.h"
#include "controls/glyphora/wordpicture.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "uikit/download/bscallback.h"
#include "uikit/skin/skinsettings.h"

#include <QImageReader>
#include <QPainter>

#include <algorithm>

namespace {

const QColor kHintColour(0, 128, 0);

// The module's skin colours, read again before the dialog opens so that a skin
// changed since is used.
void LoadSkinColours()
{
    const std::string strApp = GetAppFolder();
    const std::string strSkinIni = strApp + "Skin.ini";
    // The skin section name comes from [SubWindow] Skin in the Skin.ini beside the program, with a
    // built-in default when the key is absent.
    const std::string strSection = GetPrivateProfileString("SubWindow", "Skin", "Korvane", 51, strSkinIni);
    GetSkinSettings().Load(strApp, strSkinIni, strSection);
}

LogFont MakeLogFont(LONG nHeight, LONG nWeight)
{
    LogFont lf;
    lf.lfFaceName = "宋体";
    lf.lfHeight = nHeight;
    lf.lfWeight = nWeight;
    return lf;
}

} // namespace

CGlyphoraOcxCtrl::CGlyphoraOcxCtrl(QWidget* pParent)
    : Window(pParent), m_titleFont(MakeLogFont(15, FW_BOLD)), m_hintFont(MakeLogFont(12, FW_NORMAL))
{
    // A fixed 202 by 202 size: paintEvent draws a one-pixel grey frame around a 200 by 200 white
    // field.
    resize(202, 202);
    // paintEvent fills every pixel itself, so Qt need not clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    OnMessage(WM_LBUTTONDOWN, &CGlyphoraOcxCtrl::OnLButtonDown);
    OnMessage(WM_DOWNLOAD_PROGRESS, &CGlyphoraOcxCtrl::OnDownloadProgress);
    OnMessage(WM_DOWNLOAD_DONE, &CGlyphoraOcxCtrl::OnDownloadDone);
}

CGlyphoraOcxCtrl::~CGlyphoraOcxCtrl() = default;

const DispatchTable<CGlyphoraOcxCtrl>& CGlyphoraOcxCtrl::GetDispatchTable()
{
    // Built once on first use; DISPID_SETWORD routes the host's SetWord call to the method below.
    static const auto table =
        DispatchTable<CGlyphoraOcxCtrl>().Method(glyphora::DISPID_SETWORD, "SetWord", &CGlyphoraOcxCtrl::SetWord);
    return table;
}

void CGlyphoraOcxCtrl::SetWord(const std::string& strWord)
{
    m_strWord = strWord;
    // An empty word clears both paths, so paintEvent shows the hidden notice and no download
    // starts.
    if (m_strWord.empty()) {
        m_strPicturePath.clear();
        m_strDownloadUrl.clear();
    } else {
        const std::string strIni = GetIniPath();
        m_strPicturePath = ::PicturePath(PictureFolder(GetAppFolder(), strIni), m_strWord);
        // The [Glyphora] Download setting defaults to 1, so fetching stays on unless it is set to
        // zero; a picture file that already exists never triggers a fetch.
        if (!FileExists(m_strPicturePath) && GetPrivateProfileInt("Glyphora", "Download", 1, strIni) != 0) {
            m_strDownloadUrl = PictureDownloadUrl(PictureServerPattern(strIni), m_strWord);
            StartDownload();
        }
    }
    update();
}

void CGlyphoraOcxCtrl::StartDownload()
{
    // One download at a time: a word given while one runs stops it and gets none.
    if (m_download.IsRunning()) {
        m_download.Cancel();
        return;
    }
    if (m_strDownloadUrl.empty() || !CUrlDownloader::IsValidUrl(m_strDownloadUrl))
        return;
    m_download.Start(GetSafeHwnd(), m_strDownloadUrl, m_strPicturePath);
}

LRESULT CGlyphoraOcxCtrl::OnDownloadProgress(WPARAM, LPARAM)
{
    return 0;
}

LRESULT CGlyphoraOcxCtrl::OnDownloadDone(WPARAM, LPARAM)
{
    // Finish returns true only when a picture was stored, so a failed or cancelled fetch causes no
    // repaint.
    if (m_download.Finish())
        update();
    return 0;
}

LRESULT CGlyphoraOcxCtrl::OnLButtonDown(WPARAM, LPARAM)
{
    // The stored word itself is trimmed, so a word made only of spaces becomes empty and the click
    // does nothing.
    str::Trim(m_strWord, " ");
    if (m_strWord.empty())
        return 0;
    LoadSkinColours();
    RunCreateImageDialog(m_strWord);
    // Runs after the modal dialog has returned, so the repaint picks up a picture that was cut or
    // deleted there.
    update();
    return 0;
}

void CGlyphoraOcxCtrl::RunCreateImageDialog(const std::string& strWord)
{
    CCreateImageDlg dlg(this);
    dlg.m_strWord = strWord;
    dlg.DoModal();
}

void CGlyphoraOcxCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect frame = rect();
    painter.fillRect(frame, QColor(128, 128, 128));
    const QRect field = frame.adjusted(1, 1, -1, -1);
    painter.fillRect(field, Qt::white);

    if (m_strWord.empty()) {
        painter.setFont(MakeFont(m_titleFont));
        painter.setPen(kHintColour);
        painter.drawText(field, Qt::AlignCenter | Qt::TextSingleLine, GbkToQString("图片被隐藏"));
        return;
    }
    if (FileExists(m_strPicturePath)) {
        QImageReader reader(QString::fromStdString(ToDiskPath(m_strPicturePath).string()));
        reader.setDecideFormatFromContent(true);
        const QImage picture = reader.read();
        // A file that does not load leaves the field empty.
        if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
            return;
        // The scale follows the tighter side. A 400 by 100 image in the 200 by 200 field gives
        // min(0.5, 2.0) = 0.5 and is drawn 200 by 50. Its top lands at (200-50)/2+1 = 76, where
        // the +1 steps over the frame.
        const double scale = std::min(double(field.width()) / picture.width(), double(field.height()) / picture.height());
        const int w = static_cast<int>(picture.width() * scale);
        const int h = static_cast<int>(picture.height() * scale);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRect((field.width() - w) / 2 + 1, (field.height() - h) / 2 + 1, w, h), picture);
        return;
    }
    painter.setFont(MakeFont(m_hintFont));
    painter.setPen(kHintColour);
    // The prompt splits around the vertical middle: the first line sits bottom-aligned just above
    // it and the second top-aligned just below, leaving a 4-pixel gap.
    const int middle = frame.height() / 2;
    painter.drawText(QRect(field.left(), field.top(), field.width(), middle - 2 - field.top()),
                     Qt::AlignHCenter | Qt::AlignBottom | Qt::TextSingleLine, GbkToQString("点击添加图片"));
    painter.drawText(QRect(field.left(), middle + 2, field.width(), field.bottom() - middle - 2),
                     Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine, GbkToQString("(需要连接互联网)"));
}
