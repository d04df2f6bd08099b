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

// A long line (an example sentence, a dialogue line) is drawn smaller rather than cut
// off at the right edge; below the smallest readable size it is left as it is.
QFont FittedFont(QFont font, const QString& line, int nWidth)
{
    constexpr int kSmallestPixels = 10;
    while (font.pixelSize() > kSmallestPixels && QFontMetrics(font).horizontalAdvance(line) > nWidth)
        font.setPixelSize(font.pixelSize() - 1);
    return font;
}

// The font's full line height: the ink of one text (no descender in "apple") would let
// the next line ride up into the descenders of another.
int LineHeight(const QFont& font, const std::string& text)
{
    return text.empty() ? 0 : QFontMetrics(font).height();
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

int CReciteLyricCtrl::TwoLineHeight() const
{
    // Sample texts with ascenders and descenders: the lines' own texts change per item.
    return LineHeight(m_fontEnglish, "Wgy") + kLineGap + LineHeight(m_fontChinese, "汉字") + 2 * kTextMargin;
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
        return english.left(m_nSpokenEnd).isEmpty() ? 0 : QFontMetrics(m_fontEnglish).height();
    const int nEnglishBlock = LineHeight(m_fontEnglish, m_strEnglish) + kLineGap;
    if (m_nSpokenEnd == nEnglish)
        return nEnglishBlock;
    const QString chinese = GbkToQString(m_strChinese).left(m_nSpokenEnd - nEnglish);
    return (m_strEnglish.empty() ? 0 : nEnglishBlock) + (chinese.isEmpty() ? 0 : QFontMetrics(m_fontChinese).height());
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
        const QRect area = rcClient.adjusted(kTextIndent, nOffset, -kTextIndent, 0);
        // The offset has placed the block of both lines already; centring each line again
        // in the space left below it would push the English line down onto the Chinese one.
        const int y = area.top();
        const QFont fitted = FittedFont(font, line, area.width());
        const QFontMetrics metrics(fitted);
        dc.setFont(fitted);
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
