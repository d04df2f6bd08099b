/*
 * The typing-game widget wraps CTypeWordField with timers, keyboard input and painting. StartGame
 * zeroes the counts and starts three timers: move ticks call the field's Move and restart
 * m_sinceMove, add ticks bring in the next word, and frame ticks repaint only while words are
 * falling. Between two moves DrawnPosition draws each visible word partway from one step above its
 * field position, by the time elapsed over the move interval, so the words glide. WM_CHAR goes to
 * the field; a catch or a miss sends WM_TYPEWORD_SCORE to the parent, and a catch also speaks the
 * word.
 */
#include "words/games/typeword/typewordctrl.h"

#include "common/text/traditional.h"
#include "platform/fileio.h"
#include "platform/fonts.h"
#include "platform/gbk.h"
#include "uikit/skin/drawtext.h"
#include "uikit/skin/skinsettings.h"
#include "words/games/common/meaningtext.h"
#include "words/sounds/wordsounds.h"
#include "words/steps/wordrandom.h"

#include <QPainter>

#include <algorithm>

namespace {

// About 60 frames a second while the words glide.
constexpr UINT kFrameInterval = 16;

}  // namespace

CTypeWordCtrl::CTypeWordCtrl(QWidget* pParent) : Window(pParent)
{
    // StrongFocus lets clicks and tabbing give the widget keyboard focus, which it needs to get
    // WM_CHAR.
    setFocusPolicy(Qt::StrongFocus);
    // paintEvent fills the whole rectangle first, so Qt does not have to clear it.
    setAttribute(Qt::WA_OpaquePaintEvent);
    SetDlgCtrlID(45);
    setFont(MakeFont("Arial", -16, FW_BOLD));
    OnMessage(WM_CHAR, &CTypeWordCtrl::OnChar);
    OnMessage(WM_GETDLGCODE, [](WPARAM, LPARAM) -> LRESULT { return 0x81; });
    // Started here so that elapsed() is valid even before the first StartGame.
    m_sinceMove.start();
}

void CTypeWordCtrl::LoadPicture(const std::string& strAppFolder)
{
    QImage image;
    if (image.load(QString::fromStdString(ToDiskPath(strAppFolder + "Skin/Tooltip/TypeWord.gif").string())))
        m_picture = image;
    else
        m_picture.reset();
}

void CTypeWordCtrl::NotifyScore()
{
    if (Window* pParent = GetParent())
        pParent->SendMessage(WM_TYPEWORD_SCORE, 0, 0);
}

void CTypeWordCtrl::SetWords(WordInfoMap words)
{
    // Repaints only when the field took the words; the same words under the same numbers leave a
    // running game as it is.
    if (m_field.SetWords(words, width(), WordRandomEngine()))
        update();
}

void CTypeWordCtrl::StartGame()
{
    m_field.ResetCounts();
    // The counts are zeroed and shown before the timers start.
    NotifyScore();
    // e.g. speed factor 3: a move every 600 ms and a new word every 7500 ms.
    SetTimer(kMoveTimer, static_cast<UINT>(CTypeWordField::MoveInterval(m_nSpeedFactor)));
    SetTimer(kAddTimer, static_cast<UINT>(CTypeWordField::AddInterval(m_nSpeedFactor)));
    SetTimer(kFrameTimer, kFrameInterval);
    m_bRunning = true;
    m_sinceMove.restart();
}

void CTypeWordCtrl::StopGame()
{
    KillTimer(kMoveTimer);
    KillTimer(kAddTimer);
    KillTimer(kFrameTimer);
    m_bRunning = false;
    // Repaints without the glide, since DrawnPosition offsets only while the game runs.
    update();
}

void CTypeWordCtrl::OnTimer(UINT nIDEvent)
{
    switch (nIDEvent) {
    case kMoveTimer: {
        const int nMissed = m_field.Move(height());
        m_sinceMove.restart();
        // One notification and one wrong sound for each word missed in this tick.
        for (int i = 0; i < nMissed; ++i) {
            NotifyScore();
            if (m_bSound)
                PlayWordSound(kWrongSound);
        }
        update();
        break;
    }
    case kAddTimer:
        if (m_field.AddWord(width(), WordRandomEngine()))
            update();
        break;
    case kFrameTimer:
        // An empty field is not repainted on frame ticks.
        if (!m_field.Falling().empty())
            update();
        break;
    default: Window::OnTimer(nIDEvent); break;
    }
}

LRESULT CTypeWordCtrl::OnChar(WPARAM wParam, LPARAM)
{
    if (m_bSound)
        PlayWordSound(kKeySound);
    // Only the low byte of wParam goes to the field, as one GBK byte.
    const CTypeWordField::TypeResult result = m_field.Type(static_cast<char>(wParam & 0xFF));
    if (result.bCaught) {
        NotifyScore();
        // The key sound plays for every character; the word is spoken only when it is caught.
        m_speaker.Speak(result.strWord);
    }
    update();
    return 0;
}

QPoint CTypeWordCtrl::DrawnPosition(int nWord) const
{
    const auto it = m_field.Falling().find(nWord);
    if (it == m_field.Falling().end())
        return {};
    QPoint pt(it->second.x, it->second.y);
    // A word that has moved glides from its last place to its new one until the next move.
    if (m_bRunning && m_field.Visible().count(nWord)) {
        const int nStep = CTypeWordField::StepFor(height());
        const double dPart =
            std::clamp(m_sinceMove.elapsed() / static_cast<double>(CTypeWordField::MoveInterval(m_nSpeedFactor)), 0.0, 1.0);
        // Drawn one step above its position and lowered by the fraction of the interval gone, e.g.
        // a 526 px field has an 8 px step, and 300 ms into a 600 ms move it is drawn 4 px above
        // its position.
        pt.setY(pt.y() - nStep + static_cast<int>(nStep * dPart));
    }
    return pt;
}

void CTypeWordCtrl::paintEvent(QPaintEvent*)
{
    QPainter dc(this);
    const SkinSettings& skin = GetSkinSettings();
    dc.fillRect(rect(), QColor(51, 153, 255));
    const QRect rcInner = rect().adjusted(1, 1, -1, -1);
    dc.fillRect(rcInner, ColorRefToQColor(skin.crPageBK));
    if (m_picture)
        dc.drawImage(rcInner, *m_picture);
    dc.setFont(font());
    const QFontMetrics metrics(font());
    const int nLine = metrics.height();
    const std::string& strTyped = m_field.Typed();
    for (const auto& [nWord, pos] : m_field.Falling()) {
        const auto it = m_field.Words().find(nWord);
        if (it == m_field.Words().end())
            continue;
        const QString word = GbkToQString(it->second.strWord);
        const QString meaning = GbkToQString(ToTraditionalChinese(MeaningText(it->second.strExplain)));
        const int nWidest = std::max(metrics.horizontalAdvance(word), metrics.horizontalAdvance(meaning));
        const QPoint pt = DrawnPosition(nWord);
        // Pulled left so the wider of word and meaning, plus 20 px, stays inside the field, but
        // never left of x = 1.
        const int x = std::max(1, std::min(pt.x(), rcInner.right() - nWidest - 20));
        const int y = pt.y();
        // The typed beginning of a word in red, the rest after it.
        QString typed;
        // The typed part is taken from the word itself, so it is drawn in the word's own letter
        // case.
        if (!strTyped.empty() && StartsWithNoCase(it->second.strWord, strTyped))
            typed = GbkToQString(it->second.strWord.substr(0, strTyped.size()));
        // Drawn from the baseline, unclipped: the Chinese fallback glyphs are taller
        // than the game font's line.
        const int nBaseline = y + metrics.ascent();
        dc.setPen(ColorRefToQColor(m_crTyped));
        dc.drawText(x, nBaseline, typed);
        dc.setPen(ColorRefToQColor(m_crText));
        dc.drawText(x + metrics.horizontalAdvance(typed), nBaseline, word.mid(typed.size()));
        // The meaning goes one font line below the word.
        dc.drawText(x, nBaseline + nLine, meaning);
    }
}
