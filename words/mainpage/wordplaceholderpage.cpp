/*
 * Paints a placeholder sub-page: the skin's content background, the page's name as a bold title
 * just above the middle, and a fixed notice below it. Both texts go through ToTraditionalChinese
 * and are converted from GBK.
 */
#include "words/mainpage/wordplaceholderpage.h"

#include "common/text/traditional.h"
#include "platform/gbk.h"
#include "resources/words/worddialogs.h"
#include "uikit/skin/drawtext.h"
#include "uikit/skin/skinsettings.h"

#include <QPainter>

CWordPlaceholderPage::CWordPlaceholderPage(int nIDTemplate, std::string strName, QWidget* pParent)
    : CPropertyPageEx2(WordSubPageTemplate(nIDTemplate), pParent), m_strName(std::move(strName))
{
}

void CWordPlaceholderPage::paintEvent(QPaintEvent*)
{
    const SkinSettings& skin = GetSkinSettings();
    QPainter dc(this);
    dc.fillRect(rect(), ColorRefToQColor(skin.crContentBK));

    QFont titleFont(QStringLiteral("Noto Sans CJK SC"));
    titleFont.setPixelSize(20);
    titleFont.setBold(true);
    QFont textFont(QStringLiteral("Noto Sans CJK SC"));
    textFont.setPixelSize(14);

    // The title band is 32 px high and ends 8 px above the centre; the notice band starts at the
    // centre. For a height of 500, the title spans 210–242 and the notice 250–274.
    const QRect rcTitle(0, height() / 2 - 40, width(), 32);
    const QRect rcText(0, height() / 2, width(), 24);
    dc.setFont(titleFont);
    dc.setPen(ColorRefToQColor(skin.crTitleBK));
    dc.drawText(rcTitle, Qt::AlignCenter, GbkToQString(ToTraditionalChinese(m_strName)));
    dc.setFont(textFont);
    dc.setPen(QColor(0x60, 0x60, 0x60));
    dc.drawText(rcText, Qt::AlignCenter, GbkToQString(ToTraditionalChinese("此功能尚未安装")));
}
