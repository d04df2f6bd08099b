/*
 * A spelling drill: it shows the meaning of a pending word and the learner types the English word,
 * the rest of the flow staying with CDictationPage. PickForgottenWord chooses the next word given
 * the current one; without the main page an empty WordInfo comes back.
 */
#include "words/games/spell/spelllearnpage.h"

#include "words/games/common/meaningtext.h"
#include "words/mainpage/wordmainpage.h"

namespace {

const DictationPageKind kSpellKind = {CSpellLearnPage::IDD, "SpellLearn", "SpellLearn.html", 2, "Explain",
                                      "本课程的拼写强化已经完成!"};

}  // namespace

CSpellLearnPage::CSpellLearnPage(QWidget* pParent) : CDictationPage(kSpellKind, pParent) {}

CSpellLearnPage::~CSpellLearnPage() = default;

WordInfo CSpellLearnPage::PickNextWord()
{
    WordInfo next;
    if (m_pWordMainPage)
        PickForgottenWord(*m_pWordMainPage, next, m_PendingWords, m_CurWord.strWord);
    return next;
}

void CSpellLearnPage::AskWord(bool)
{
    // bFirstTime is ignored, so asking again shows the same meaning once more.
    if (m_bPageLoaded)
        m_html.SetElementText("Explain", MeaningText(m_CurWord.strExplain));
}
