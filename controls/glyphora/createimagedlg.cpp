/*
 * Runs the picture creation dialog. It loads an image search page for the word into an embedded
 * HTML control. It watches left-button presses and releases across the whole application to follow
 * a drag over that page. A long enough drag grabs the dialog's pixels inside the dragged rectangle
 * as the word's JPEG picture. The chosen service index is saved as [CreatePic] Type and restored
 * when the dialog next opens, and the delete button removes the word's picture file.
 */
#include "controls/glyphora/createimagedlg.h"

#include "common/system/filehelpers.h"
#include "controls/glyphora/wordpicture.h"
#include "platform/fileio.h"
#include "platform/profile.h"
#include "resources/glyphora/glyphoradialogs.h"
#include "uikit/skin/skinsettings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

#include <cstdlib>

namespace {

// The three services' addresses; the host of each is ours to choose, the path and
// query are the services' own.
const char* const kSearchDefaults[] = {
    "https://image.baidu.com/i?ct=201326592&cl=2&lm=-1&st=-1&tn=baiduimage&istype=2&fm=index&pv=&z=0&word=%s&s=0",
    "https://image.so.com/i?q=%s&src=srp",
    "https://www.google.com/search?tbm=isch&hl=zh-CN&source=hp&biw=1366&bih=580&q=%s&gbv=2&oq=%s&aq=f&aqi=&aql="
    "&gs_sm=3&gs_upl=1518l3040l0l3307l8l7l0l0l0l0l0l0ll0l0&gs_l=img.3...1518l3040l0l3308l8l7l0l0l0l0l0l0ll0l0",
};
// Indexed by the same service number as kSearchDefaults and ImageSearchUrl, so the radio button of
// service n is kServiceIds[n]; the two arrays must keep the same order.
const int kServiceIds[] = {IDC_CREATE_IMAGE_BAIDU, IDC_CREATE_IMAGE_360, IDC_CREATE_IMAGE_GOOGLE};

// The delete button's icon: a red cross on a page, drawn rather than shipped.
QImage DeleteIcon()
{
    // Painted on a transparent 16 by 16 image, so only the page rectangle and the two crossing
    // strokes show against the button's background.
    QImage icon(16, 16, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(90, 90, 90));
    p.setBrush(Qt::white);
    p.drawRect(2, 1, 10, 13);
    p.setPen(QPen(QColor(210, 30, 30), 2.2));
    p.drawLine(QPointF(7, 6), QPointF(14, 13));
    p.drawLine(QPointF(14, 6), QPointF(7, 13));
    return icon;
}

} // namespace

std::string ImageSearchUrl(int nType, const std::string& strWord, const std::string& strIniPath)
{
    // Checked before indexing kSearchDefaults, which holds three entries; for example nType 3
    // returns an empty string instead of reading past the array.
    if (nType < 0 || nType > 2)
        return {};
    // The key is built from the number, so type 1 reads [CreatePic] Search1 and falls back to the
    // built-in pattern when that key is absent.
    const std::string strPattern = GetPrivateProfileString("CreatePic", "Search" + std::to_string(nType),
                                                           kSearchDefaults[nType], strIniPath);
    return FillPlaceholders(strPattern, PercentEncodeUtf8(strWord));
}

// Each service button gets its own lambda with nType captured by value, so button n keeps calling
// OnSearchService(n) after the loop has moved on.
CCreateImageDlg::CCreateImageDlg(QWidget* pParent) : CSkinDialog(CreateImageDlgTemplate(), pParent)
{
    SetCancelButtonText("退出");
    for (int nType = 0; nType < 3; ++nType)
        OnCommand(kServiceIds[nType], BN_CLICKED, [this, nType] { OnSearchService(nType); });
    OnCommand(IDC_CREATE_IMAGE_DELETE, BN_CLICKED, [this] { OnDeletePicture(); });
}

CCreateImageDlg::~CCreateImageDlg()
{
    // Undoes the application-wide filter installed in OnInitDialog, so no further events reach
    // this dialog once it is being destroyed.
    qApp->removeEventFilter(this);
}

BOOL CCreateImageDlg::OnInitDialog()
{
    CSkinDialog::OnInitDialog();
    ScaleForDpi();
    m_html.CreateFromControl(this, IDC_CREATE_IMAGE_HTML, nullptr, FALSE);
    // The skinned dialog draws its buttons along the bottom edge; the page stops above them.
    const QRect rcHtml = m_html.geometry();
    // Example: with a dialog height of 400, a bottom strip of 40 and the page top at 30, the page
    // becomes 330 high; std::max turns a negative result into zero.
    m_html.setGeometry(rcHtml.left(), rcHtml.top(), rcHtml.width(),
                       std::max(0, height() - m_nBottomHeight - rcHtml.top()));

    const COLORREF crPage = GetSkinSettings().crPageBK;
    // Styling happens only when subclassing succeeds; all three background states get the page
    // colour, so the button looks the same whether hovered, left or focused.
    if (m_btnDelete.SubclassDlgItem(IDC_CREATE_IMAGE_DELETE, this)) {
        m_btnDelete.SetIcon(DeleteIcon());
        for (int nState : {CButtonST::BTNST_COLOR_BK_IN, CButtonST::BTNST_COLOR_BK_OUT, CButtonST::BTNST_COLOR_BK_FOCUS})
            m_btnDelete.SetColor(nState, crPage);
    }
    GetDlgItem(IDC_CREATE_IMAGE_SPARE)->ShowWindow(SW_HIDE);
    if (auto* pHint = FindChildControl<QLabel>(IDC_CREATE_IMAGE_HINT)) {
        QPalette palette = pHint->palette();
        palette.setColor(QPalette::WindowText, QColor(255, 0, 0));
        pHint->setPalette(palette);
    }
    // Presses and releases on the page reach the page's own child windows; the
    // dialog sees them first, as its message filter would.
    qApp->installEventFilter(this);

    // A stored type outside 0..2 leaves no radio button checked and no page loaded until the user
    // picks a service.
    const int nType = GetPrivateProfileInt("CreatePic", "Type", 0, GetIniPath());
    if (nType >= 0 && nType <= 2) {
        CheckRadioButton(IDC_CREATE_IMAGE_BAIDU, IDC_CREATE_IMAGE_GOOGLE, kServiceIds[nType]);
        OnSearchService(nType);
    }
    return TRUE;
}

void CCreateImageDlg::OnSearchService(int nType)
{
    // Every pick reloads the page and saves the index, so the next dialog opens on the last
    // service used.
    m_html.LoadPage(ImageSearchUrl(nType, m_strWord, GetIniPath()), "");
    WritePrivateProfileString("CreatePic", "Type", std::to_string(nType), GetIniPath());
}

std::string CCreateImageDlg::PictureFolderPath() const
{
    return PictureFolder(GetAppFolder(), GetIniPath());
}

void CCreateImageDlg::OnDeletePicture()
{
    // Removes the current word's file under the configured picture folder; the dialog stays open
    // afterwards.
    ShellDeleteFile(PicturePath(PictureFolderPath(), m_strWord));
}

bool CCreateImageDlg::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    const QEvent::Type type = pEvent->type();
    // Because the filter sees the whole application, presses on the page's child widgets arrive
    // here too; only left-button events on widgets whose top-level window is this dialog count,
    // and only while it is visible.
    if ((type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease) && isVisible() &&
        pWatched->isWidgetType()) {
        const auto* pMouse = static_cast<QMouseEvent*>(pEvent);
        auto* pWidget = static_cast<QWidget*>(pWatched);
        if (pMouse->button() == Qt::LeftButton && pWidget->window() == this) {
            const QPoint pt = pMouse->globalPosition().toPoint();
            const bool bInPage = m_html.GetWindowRect().contains(pt);
            // A drag starts only with a press inside the page's screen rectangle, and the release
            // is tested against that same rectangle.
            if (type == QEvent::MouseButtonPress && bInPage) {
                m_bDragging = 1;
                m_ptStart = pt;
            } else if (type == QEvent::MouseButtonRelease && m_bDragging) {
                // A drag that ends outside the page is dropped, not kept for later.
                m_bDragging = 0;
                if (bInPage) {
                    m_ptEnd = pt;
                    Cut();
                }
            }
        }
    }
    // The event is always passed on, so the page still gets the click as it would with no filter
    // in place.
    return CSkinDialog::eventFilter(pWatched, pEvent);
}

void CCreateImageDlg::Cut()
{
    // Example: a drag from (100,120) to (60,200) gives a width of 40 and a height of 80; the
    // rectangle then starts at the smaller coordinates, so the drag direction does not matter.
    const int nWidth = std::abs(m_ptEnd.x() - m_ptStart.x());
    const int nHeight = std::abs(m_ptEnd.y() - m_ptStart.y());
    // A click on the page (following a link, paging the results) is no cut.
    if (nWidth < kMinCutPixels || nHeight < kMinCutPixels)
        return;
    // The screen points are converted to dialog coordinates, because grab takes a rectangle in the
    // dialog's own space and renders the page inside it.
    const QPoint start = mapFromGlobal(m_ptStart);
    const QPoint end = mapFromGlobal(m_ptEnd);
    const QRect rcCut(std::min(start.x(), end.x()), std::min(start.y(), end.y()), nWidth, nHeight);
    const QImage picture = grab(rcCut).toImage();

    const std::string strFolder = PictureFolderPath();
    CreateFolders(strFolder);
    const std::string strPicture = PicturePath(strFolder, m_strWord);
    // The last four characters of the picture path are swapped for .jpg; for example a path ending
    // x.png gives x.jpg for the temporary file.
    const std::string strJpeg = strPicture.substr(0, strPicture.size() - 4) + ".jpg";
    // Written under a name of its own and renamed, so the picture is whole or absent.
    if (!picture.isNull() && picture.save(QString::fromStdString(ToDiskPath(strJpeg).string()), "JPG"))
        ShellRenameFile(strJpeg, strPicture);
    // Any drag that reaches this point closes the dialog with IDOK, whether or not saving worked;
    // only a drag under kMinCutPixels keeps it open.
    EndDialog(IDOK);
}
