/*
 * Draws and handles a five-row category bar. kTypes pairs each caption with its key. The current
 * category is held only as its caption passed through ToTraditionalChinese, so its key is found
 * again by comparing converted captions. paintEvent lays out a header band, kRowCount equal rows
 * and a footer band from the client height, using the same row-height formula as RowAt, so a drawn
 * row and its click area coincide. A left click on a row makes it current, repaints, and sends the
 * parent WM_HTML_COMMAND with the address of "AUDIOTYPE_" plus the key.
 */
#include "modules/audio/typebar/audiotypectrl.h"

#include "common/system/filehelpers.h"
#include "common/text/traditional.h"
#include "platform/gbk.h"
#include "uikit/html/htmlctrl.h"
#include "platform/strutil.h"
#include "uikit/skin/skinsettings.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

struct AudioType {
    const char* pszCaption;
    const char* pszKey;
};

constexpr AudioType kTypes[CAudioTypeCtrl::kRowCount] = {
    {"国际时事新闻", "news"}, {"教学与商务", "edu"}, {"有声美文", "meiwen"},
    {"英语歌曲", "song"},     {"演讲与幽默", "speech"},
};

QColor ColorOf(COLORREF cr)
{
    // COLORREF keeps red in the low byte and blue in the third, so 0x00FF8000 gives red 0x00,
    // green 0x80 and blue 0xFF.
    return QColor(cr & 0xFF, (cr >> 8) & 0xFF, (cr >> 16) & 0xFF);
}

QFont BarFont(int nWeight)
{
    QFont font(QStringLiteral("SimSun"));
    font.setPixelSize(13);
    // Only two weights come out: 700 or more is bold, anything less is normal.
    font.setWeight(nWeight >= 700 ? QFont::Bold : QFont::Normal);
    return font;
}

}  // namespace

CAudioTypeCtrl::CAudioTypeCtrl(QWidget* pParent)
    : Window(pParent), m_strCurrentCaption(ToTraditionalChinese(kTypes[1].pszCaption))
{
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::ArrowCursor);
}

BOOL CAudioTypeCtrl::Create(QWidget* pParent)
{
    if (!pParent)
        return FALSE;
    setParent(pParent);
    ::SetDlgCtrlID(this, IDC_AUDIO_TYPE);
    // A skin may bring its own pictures; the shared folder holds the ones all skins use.
    const SkinSettings& skin = GetSkinSettings();
    // The skin folder is tried first. A picture is loaded only while still null, so one found
    // there is not replaced by the shared one. An empty folder name is skipped.
    for (const std::string& strFolder : {skin.strSkinFolder, skin.strCommonFolder}) {
        if (strFolder.empty())
            continue;
        if (m_imageBand.isNull())
            m_imageBand.load(GbkToQString(strFolder + "OutlookbarTitle.png"));
        if (m_imageIcons.isNull())
            m_imageIcons.load(GbkToQString(strFolder + "AudioType.png"));
    }
    show();
    return TRUE;
}

void CAudioTypeCtrl::SetCurrentType(const std::string& strKey)
{
    for (const AudioType& type : kTypes)
        if (str::EqualsNoCase(strKey, type.pszKey))
            m_strCurrentCaption = ToTraditionalChinese(type.pszCaption);
}

std::string CAudioTypeCtrl::GetCurrentKey() const
{
    // An empty result means no category's converted caption equals the current one.
    for (const AudioType& type : kTypes)
        if (m_strCurrentCaption == ToTraditionalChinese(type.pszCaption))
            return type.pszKey;
    return {};
}

int CAudioTypeCtrl::RowAt(int nClientHeight, int y)
{
    // For a 200-pixel bar each row is (200-44-2)/5 = 30 high. y = 23 gives (23-23)/30 = row 0, and
    // y = 173 gives 150/30 = 5, which is out of range. y = -8 gives -31, which is at or below -30
    // and so is rejected, while y = 22 gives -1/30 = 0 and is kept.
    const int nRowHeight = (nClientHeight - 2 * kBandHeight - 2) / kRowCount;
    if (nRowHeight <= 0)
        return -1;
    // Truncation toward zero: the last pixels of the header band still pick row 0.
    const int nRow = (y - kBandHeight - 1) / nRowHeight;
    if (y - kBandHeight - 1 <= -nRowHeight || nRow >= kRowCount)
        return -1;
    return nRow;
}

std::string CAudioTypeCtrl::KeyOf(int nRow)
{
    return (nRow >= 0 && nRow < kRowCount) ? kTypes[nRow].pszKey : "";
}

void CAudioTypeCtrl::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect client = rect();
    painter.fillRect(client, Qt::white);
    DrawBand(painter, "教材类型", QRect(0, 0, client.width(), kBandHeight));
    // A bar shorter than 51 pixels gets a row height of 0 and draws only its bands.
    const int nRowHeight = (client.height() - 2 * kBandHeight - 2) / kRowCount;
    if (nRowHeight > 0)
        for (int i = 0; i < kRowCount; ++i)
            DrawTypeRow(painter, i, QRect(0, kBandHeight + 1 + i * nRowHeight, client.width(), nRowHeight));
    DrawBand(painter, m_strCurrentCaption,
             QRect(0, client.height() - kBandHeight - 1, client.width(), kBandHeight));
}

void CAudioTypeCtrl::DrawBand(QPainter& painter, const std::string& strText, const QRect& rect)
{
    painter.fillRect(rect, ColorOf(GetSkinSettings().crTitleBK));
    if (!m_imageBand.isNull())
        painter.drawImage(rect, m_imageBand,
                          QRect(0, 0, m_imageBand.width(), m_imageBand.height() / 2));
    painter.setFont(BarFont(700));
    painter.setPen(Qt::black);
    const QString text = painter.fontMetrics().elidedText(GbkToQString(strText), Qt::ElideRight, rect.width());
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
}

void CAudioTypeCtrl::DrawTypeRow(QPainter& painter, int nRow, const QRect& rect)
{
    const std::string strCaption = ToTraditionalChinese(kTypes[nRow].pszCaption);
    if (strCaption == m_strCurrentCaption) {
        // The current row is filled with the button colour, inset one pixel top and bottom, and
        // its caption is drawn in white.
        painter.fillRect(rect.adjusted(0, 1, 0, -1), ColorOf(GetSkinSettings().crButtonBK));
        painter.setPen(Qt::white);
    } else {
        painter.setPen(Qt::black);
    }
    painter.setFont(BarFont(400));
    int nIconWidth = 16;
    if (!m_imageIcons.isNull()) {
        // The icon picture holds kRowCount icons side by side. Each row draws the slice at nRow
        // times the slice width, into a box two pixels wider than the slice and two shorter than
        // the row. Without the picture, 16 is kept so captions still line up.
        nIconWidth = m_imageIcons.width() / kRowCount;
        painter.drawImage(QRect(rect.left() + 2, rect.top() + 1, nIconWidth + 2, rect.height() - 2), m_imageIcons,
                          QRect(nRow * nIconWidth, 0, nIconWidth, m_imageIcons.height()));
    }
    const QRect textRect(rect.left() + 2 + nIconWidth + 4, rect.top(), rect.width() - (2 + nIconWidth + 4),
                         rect.height());
    const QString text = painter.fontMetrics().elidedText(GbkToQString(strCaption), Qt::ElideRight, textRect.width());
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
}

void CAudioTypeCtrl::mousePressEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() == Qt::LeftButton) {
        const int nRow = RowAt(height(), static_cast<int>(pEvent->position().y()));
        if (nRow >= 0) {
            m_strCurrentCaption = ToTraditionalChinese(kTypes[nRow].pszCaption);
            update();
            // The command string is a local, so the parent may use its address only while
            // SendMessage runs.
            std::string strCommand = std::string("AUDIOTYPE_") + kTypes[nRow].pszKey;
            if (QWidget* pParent = parentWidget())
                ::SendMessage(GetWidgetHandle(pParent), WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&strCommand), 0);
        }
    }
    // The base handler sees every button press, including those that picked no row.
    Window::mousePressEvent(pEvent);
}
