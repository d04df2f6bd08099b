#pragma once

// CReciteLyricCtrl: the two-line text area of the recitation strip, English above
// Chinese, with the part the voice has already spoken drawn in the skin's title
// colour.

#include "platform/window.h"
#include "vocabulary/recite/recitespeech.h"

#include <QFont>

#include <string>

class CReciteLyricCtrl : public Window, public IReciteDisplay {
    Q_OBJECT
public:
    static constexpr int kControlId = 45;

    explicit CReciteLyricCtrl(QWidget* pParent = nullptr);

    void SetTexts(const std::string& strEnglish, const std::string& strPhonetic, const std::string& strChinese) override;
    // A range with voice kind above 0 lies in the Chinese line: it is moved past the
    // English line.
    void SetSpokenRange(int nStart, int nEnd, int nVoiceKind) override;

    const std::string& EnglishLine() const { return m_strEnglish; }
    const std::string& ChineseLine() const { return m_strChinese; }
    int SpokenStart() const { return m_nSpokenStart; }
    int SpokenEnd() const { return m_nSpokenEnd; }

    // The height that shows a full English line above a full Chinese line, frame
    // included: the strip is made at least this tall.
    int TwoLineHeight() const;

    // How many characters of each line are drawn in the spoken colour.
    int SpokenEnglishChars() const;
    int SpokenChineseChars() const;

    COLORREF m_crFrame;
    COLORREF m_crBackground;
    COLORREF m_crEnglishText = 0x242424;
    COLORREF m_crChineseText = 0x1B1B1B;
    COLORREF m_crSpoken;

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    int SpokenPartHeight() const;

    QFont m_fontEnglish;
    QFont m_fontChinese;
    std::string m_strEnglish;
    std::string m_strChinese;
    int m_nSpokenStart = -1;
    int m_nSpokenEnd = -1;
    static constexpr int kLineGap = 5;
    static constexpr int kBottomReserve = 18;
    static constexpr int kTextIndent = 4;  // clear of the frame on the left
    static constexpr int kTextMargin = 2;  // frame and one pixel above and below the lines
};
