#include "vocabulary/recite/recitelyricctrl.h"

#include "common/text/traditional.h"
#include "platform/gbk.h"
#include "uikit/skin/skinsettings.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include <algorithm>

namespace {

QColor ColorOf(COLORREF color)
{
    return QColor(GetRValue(color), GetGValue(color), GetBValue(color));
}

QFont MakeFont(const char* family, int nPixels, int nWeight)
{
    QFont font(GbkToQString(family));
    font.setPixelSize(nPixels);
    font.setWeight(nWeight >= 700 ? QFont::Bold : QFont::Normal);
    font.setStyleHint(QFont::SansSerif, QFont::PreferQuality);
    return font;
}

int Length(const std::string& text) { return static_cast<int>(text.size()); }

// Spoken characters of a line whose positions start at `nOffset`: the cut point when
// the range ends inside the line, all of it when the range runs past its end.
int SpokenChars(int nStart, int nEnd, int nOffset, const std::string& line)
{
    const int nLength = Length(line);
    if (nStart >= nOffset && nEnd > nStart && nEnd <= nOffset + nLength)
        return nEnd - nOffset;
    return nEnd > nOffset + nLength ? static_cast<int>(GbkToQString(line).size()) : 0;
}

int LineHeight(const QFont& font, const std::string& text)
{
    return text.empty() ? 0 : QFontMetrics(font).boundingRect(GbkToQString(text)).height();
}

}  // namespace

CReciteLyricCtrl::CReciteLyricCtrl(QWidget* pParent)
    : Window(pParent),
      m_crFrame(GetSkinSettings().crTitleBK),
      m_crBackground(GetSkinSettings().crPageBK),
      m_crSpoken(GetSkinSettings().crTitleBK),
      m_fontEnglish(MakeFont("Arial", 18, 700)),
      m_fontChinese(MakeFont("宋体", 14, 400))
{
    SetDlgCtrlID(kControlId);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CReciteLyricCtrl::SetTexts(const std::string& strEnglish, const std::string&, const std::string& strChinese)
{
    m_strEnglish = strEnglish;
    m_strChinese = ToTraditionalChinese(strChinese);
    m_nSpokenStart = m_nSpokenEnd = -1;
    update();
}

void CReciteLyricCtrl::SetSpokenRange(int nStart, int nEnd, int nVoiceKind)
{
    if (nVoiceKind > 0) {
        nStart += Length(m_strEnglish);
        nEnd += Length(m_strEnglish);
    }
    m_nSpokenStart = nStart;
    m_nSpokenEnd = nEnd;
    update();
}

int CReciteLyricCtrl::SpokenEnglishChars() const
{
    return SpokenChars(m_nSpokenStart, m_nSpokenEnd, 0, m_strEnglish);
}

int CReciteLyricCtrl::SpokenChineseChars() const
{
    return SpokenChars(m_nSpokenStart, m_nSpokenEnd, Length(m_strEnglish), m_strChinese);
}

int CReciteLyricCtrl::SpokenPartHeight() const
{
    const int nEnglish = Length(m_strEnglish);
    if (m_nSpokenEnd < 1)
        return 0;
    const QString english = GbkToQString(m_strEnglish);
    if (m_nSpokenEnd < nEnglish)
        return QFontMetrics(m_fontEnglish).boundingRect(english.left(m_nSpokenEnd)).height();
    const int nEnglishBlock = LineHeight(m_fontEnglish, m_strEnglish) + kLineGap;
    if (m_nSpokenEnd == nEnglish)
        return nEnglishBlock;
    const QString chinese = GbkToQString(m_strChinese).left(m_nSpokenEnd - nEnglish);
    return (m_strEnglish.empty() ? 0 : nEnglishBlock) + QFontMetrics(m_fontChinese).boundingRect(chinese).height();
}

void CReciteLyricCtrl::paintEvent(QPaintEvent*)
{
    const QRect rcClient = rect();
    QPixmap buffer(rcClient.size());
    QPainter dc(&buffer);
    dc.fillRect(rcClient, ColorOf(m_crFrame));
    dc.fillRect(rcClient.adjusted(1, 1, -1, -1), ColorOf(m_crBackground));

    const int e = LineHeight(m_fontEnglish, m_strEnglish);
    const int c = LineHeight(m_fontChinese, m_strChinese);
    const int nBlock = e + kLineGap + c;
    int nOffset = 2;
    if (nBlock - 4 < rcClient.height()) {
        nOffset = (rcClient.height() - nBlock) / 2;
    } else if (const int nSpoken = SpokenPartHeight(); nSpoken >= rcClient.height()) {
        // Keeps the spoken position in view when the text is taller than the control.
        nOffset = rcClient.height() - kBottomReserve - nSpoken;
    }

    // One line: its spoken characters, then the rest directly after them, vertically
    // centred in the area below the offset.
    auto drawLine = [&](const std::string& text, const QFont& font, int nSpoken, COLORREF crText, int nHeight) {
        const QString line = GbkToQString(text);
        const QRect area = rcClient.adjusted(0, nOffset, 0, 0);
        // A line taller than its area starts at the area's top, so it never rides up
        // over the line above; the part below the control is scrolled into view when spoken.
        const int y = area.top() + std::max(0, (area.height() - nHeight) / 2);
        const QFontMetrics metrics(font);
        dc.setFont(font);
        const QString spoken = line.left(nSpoken);
        dc.setPen(ColorOf(m_crSpoken));
        dc.drawText(QRect(area.left(), y, area.width(), nHeight), Qt::AlignLeft | Qt::AlignVCenter, spoken);
        dc.setPen(ColorOf(crText));
        dc.drawText(QRect(area.left() + metrics.horizontalAdvance(spoken), y, area.width(), nHeight),
                    Qt::AlignLeft | Qt::AlignVCenter, line.mid(nSpoken));
    };
    if (!m_strEnglish.empty()) {
        drawLine(m_strEnglish, m_fontEnglish, SpokenEnglishChars(), m_crEnglishText, e);
        nOffset += kLineGap + e;
    }
    if (!m_strChinese.empty())
        drawLine(m_strChinese, m_fontChinese, SpokenChineseChars(), m_crChineseText, c);
    dc.end();
    QPainter(this).drawPixmap(0, 0, buffer);
}
