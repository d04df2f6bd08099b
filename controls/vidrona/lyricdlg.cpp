/*
 * Lays out, paints and hit-tests the two subtitle lines of the overlay. The setters store text,
 * font or colour; Layout measures each shown line's wrapped height at the text area's width, and
 * Refresh rebuilds the mouse mask and schedules a paint. The line rectangles are computed from
 * those stored heights, so Layout has to run before them whenever text, fonts or size change.
 */
#include "controls/vidrona/lyricdlg.h"

#include "platform/gbk.h"
#include "platform/strutil.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QRegion>

namespace {

// MeasureHeight wraps the same way at the same width, so the measured height fits the text drawn
// here.
constexpr int kTextFlags = Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap;

QColor ToQColor(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

// A light line gets a thin dark shadow, so that it stays readable over a bright
// picture; the shadow is not the key colour, so it shows as the text does.
void DrawLine(QPainter& painter, const QRect& line, const QFont& font, COLORREF color, const QString& text)
{
    painter.setFont(font);
    const QColor colour = ToQColor(color);
    // qGray weighs green most: white or pure green text gets the shadow, pure blue (grey about 39)
    // does not.
    if (qGray(colour.rgb()) >= 96) {
        painter.setPen(QColor(24, 24, 24));
        painter.drawText(line.translated(1, 1), kTextFlags, text);
    }
    painter.setPen(colour);
    painter.drawText(line, kTextFlags, text);
}

int MeasureHeight(const std::string& strText, const LogFont& lf, int nWidth)
{
    const QFontMetrics metrics(MakeFont(lf));
    return metrics.boundingRect(QRect(0, 0, nWidth, 0), Qt::TextWordWrap, GbkToQString(strText)).height();
}

}  // namespace

CLyricDlg::CLyricDlg(Window* pOwner) : Window(pOwner)
{
    // Paints only its lines: what lies below shows everywhere else.
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    // Nothing is keyed yet, so both rectangles are empty and the overlay starts with no mask,
    // passing every press through.
    UpdateHitArea();
}

void CLyricDlg::SetText(const std::string& strEnglish, const std::string& strChinese)
{
    if (!m_bShowEnglish && !m_bShowChinese)
        return;
    std::string strNewEnglish = strEnglish;
    std::string strNewChinese = strChinese;
    // The replacement comes before the comparison, so "a<br>b" after "a b" counts as the same
    // pair. A first pair of two empty strings matches the initial state and leaves the overlay
    // unkeyed.
    str::Replace(strNewEnglish, "<br>", " ");
    str::Replace(strNewChinese, "<br>", " ");
    if (strNewEnglish == m_strEnglish && strNewChinese == m_strChinese)
        return;
    m_strEnglish = std::move(strNewEnglish);
    m_strChinese = std::move(strNewChinese);
    Layout();
    m_bKeyed = true;
    Refresh();
}

void CLyricDlg::SetEnglishFont(const LogFont& lf, COLORREF color)
{
    m_lfEnglish = lf;
    m_crEnglish = color;
    Layout();
    Refresh();
}

void CLyricDlg::SetChineseFont(const LogFont& lf, COLORREF color)
{
    m_lfChinese = lf;
    m_crChinese = color;
    Layout();
    Refresh();
}

void CLyricDlg::Refresh()
{
    // Refresh does not measure again; heights stay as the last Layout left them.
    UpdateHitArea();
    update();
}

QRect CLyricDlg::TextArea() const
{
    // A 640 × 480 window gives left 12, top 24, width 616 and height 444.
    return rect().adjusted(m_nLeftMargin, m_nTopMargin, -m_nRightMargin, -m_nBottomMargin);
}

void CLyricDlg::Layout()
{
    const int nWidth = TextArea().width();
    // A hidden or empty line measures 0, so the other line sits directly on the area's bottom.
    m_nChineseHeight = !m_strChinese.empty() && m_bShowChinese ? MeasureHeight(m_strChinese, m_lfChinese, nWidth) : 0;
    m_nEnglishHeight = !m_strEnglish.empty() && m_bShowEnglish ? MeasureHeight(m_strEnglish, m_lfEnglish, nWidth) : 0;
}

bool CLyricDlg::DrawsChinese() const
{
    return m_bKeyed && !m_strChinese.empty() && m_bShowChinese && m_crChinese != m_crKey;
}

bool CLyricDlg::DrawsEnglish() const
{
    return m_bKeyed && !m_strEnglish.empty() && m_bShowEnglish && m_crEnglish != m_crKey;
}

QRect CLyricDlg::ChineseRect() const
{
    if (!DrawsChinese())
        return {};
    const QRect area = TextArea();
    // Each line is as tall as its height and ends on the area's bottom; m_nShowType 1 lifts the
    // Chinese line above the English. With bottom 467 and heights 30 and 24, Chinese spans 414 to
    // 443 and English 444 to 467. A line measured but not drawn because its colour is the key
    // still leaves its gap.
    QRect line(QPoint(area.left(), area.bottom() + 1 - m_nChineseHeight), QPoint(area.right(), area.bottom()));
    if (m_nShowType == 1)
        line.translate(0, -m_nEnglishHeight);
    return line;
}

QRect CLyricDlg::EnglishRect() const
{
    if (!DrawsEnglish())
        return {};
    const QRect area = TextArea();
    QRect line(QPoint(area.left(), area.bottom() + 1 - m_nEnglishHeight), QPoint(area.right(), area.bottom()));
    if (m_nShowType != 1)
        line.translate(0, -m_nChineseHeight);
    return line;
}

void CLyricDlg::UpdateHitArea()
{
    // Presses on a line belong to the control; everywhere else they fall through,
    // as they do through the transparent parts of a colour-keyed window.
    QRegion lines;
    // One pixel more to the right and below holds the shadow.
    if (!EnglishRect().isEmpty())
        lines += EnglishRect().adjusted(0, 0, 1, 1);
    if (!ChineseRect().isEmpty())
        lines += ChineseRect().adjusted(0, 0, 1, 1);
    // With no line, presses pass through the whole overlay; otherwise the mask limits painting and
    // presses to the lines.
    setAttribute(Qt::WA_TransparentForMouseEvents, lines.isEmpty());
    if (lines.isEmpty())
        clearMask();
    else
        setMask(lines);
}

void CLyricDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (const QRect line = ChineseRect(); !line.isEmpty())
        DrawLine(painter, line, MakeFont(m_lfChinese), m_crChinese, GbkToQString(m_strChinese));
    if (const QRect line = EnglishRect(); !line.isEmpty())
        DrawLine(painter, line, MakeFont(m_lfEnglish), m_crEnglish, GbkToQString(m_strEnglish));
}

void CLyricDlg::resizeEvent(QResizeEvent* pEvent)
{
    Window::resizeEvent(pEvent);
    Layout();
    UpdateHitArea();
}

void CLyricDlg::mousePressEvent(QMouseEvent* pEvent)
{
    QWidget* pOwner = parentWidget();
    if (!pOwner)
        return;
    // A press on a subtitle acts as a press on the control.
    const QPointF ptOwner = mapTo(pOwner, pEvent->position().toPoint());
    QMouseEvent press(pEvent->type(), ptOwner, pEvent->globalPosition(), pEvent->button(), pEvent->buttons(),
                      pEvent->modifiers());
    QCoreApplication::sendEvent(pOwner, &press);
}
