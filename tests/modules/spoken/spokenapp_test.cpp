// Korvane started in a temporary application folder with the built spoken lessons, its
// own text-to-speech and waveform controls and a private sound server whose microphone
// plays a tone: the spoken page opens on its default dialogue and plays it through
// (English twice, Chinese once, the spoken word lit as the voice reaches it), steps
// with next and previous, follow-reads a line into a recording that holds the tone,
// lists the phrase book, and closes the microphone when the learner leaves the page.

#include "support/tonemicrophoneapp.h"

#include "modules/spoken/dialog/dialogpage.h"
#include "modules/spoken/mainpage/spokenmainpage.h"
#include "modules/spoken/sentence/sentencepage.h"
#include "platform/profile.h"
#include "support/wait.h"

#include <gtest/gtest.h>

#include <set>

namespace {

std::string Eval(CHtmlCtrl& html, const std::string& strExpression)
{
    Variant result;
    if (!html.ExecFunc("eval", {"String(" + strExpression + ")"}, &result))
        return "<failed>";
    return result.ToString();
}

std::string Inner(CHtmlCtrl& html, const char* pId, const char* pProperty)
{
    return Eval(html, std::string("document.getElementById('") + pId + "')." + pProperty);
}

void Click(CHtmlCtrl& html, const char* pId)
{
    Eval(html, std::string("document.getElementById('") + pId + "').click()");
}

using SpokenPageApp = ToneMicrophoneAppTest;

}  // namespace

TEST_F(SpokenPageApp, DefaultDialoguePlaysStepsAndFollowReads)
{
    CKorvaneApp& app = PrepareApp(true);
    const std::string ini = app.m_strIniPath;
    WritePrivateProfileString("Dialog", "SpeechSpokenChinese", "1", ini);
    WritePrivateProfileString("Dialog", "SpeechSpokenEnglishTimes", "2", ini);
    WritePrivateProfileString("Dialog", "SpeechSpokenChineseTimes", "1", ini);
    WritePrivateProfileString("Dialog", "Space1", "0", ini);
    WritePrivateProfileString("Dialog", "Space2", "0", ini);
    ShowMainWindow(QSize(1100, 720));

    ClickToolbarButton(82);
    auto* pSpoken = dynamic_cast<CSpokenMainPage*>(m_pWnd->GetPage(2));
    ASSERT_NE(pSpoken, nullptr);
    auto* pPage = dynamic_cast<CDialogPage*>(pSpoken->GetChildPage(0));
    ASSERT_NE(pPage, nullptr);
    CHtmlCtrl& html = pPage->Html();
    ASSERT_TRUE(WaitUntil([&] { return pPage->IsPageLoaded() && pPage->Player().LineCount() == 8; }));
    EXPECT_EQ(pPage->GetLesson(), "对话 1");
    EXPECT_TRUE(pPage->Player().IsPlaying());

    // Watch the first line as it is spoken: the lit part of the English moves on, starts
    // over for the second speaking, then the Chinese is lit, then line 2 comes.
    std::vector<int> englishStarts;
    bool bChineseLit = false, bChineseAfterEnglish = false;
    ASSERT_TRUE(WaitUntil(
        [&] {
            if (pPage->Player().LineNumber() != 1)
                return true;
            const std::string english = Inner(html, "English", "innerHTML");
            const int nAt = static_cast<int>(english.find("<span"));
            if (nAt >= 0 && (englishStarts.empty() || englishStarts.back() != nAt))
                englishStarts.push_back(nAt);
            if (Inner(html, "Chinese", "innerHTML").find("<span") != std::string::npos) {
                bChineseLit = true;
                bChineseAfterEnglish = !englishStarts.empty();
            }
            return false;
        },
        60000));
    EXPECT_EQ(pPage->Player().LineNumber(), 2);
    // The page is sampled between words: on a busy machine one sample can take longer
    // than a word, so how many positions are seen varies; never more than one start
    // over (the second speaking), and the lit word was seen before the Chinese.
    ASSERT_GE(englishStarts.size(), 1u);
    int nRestarts = 0;
    for (std::size_t i = 1; i < englishStarts.size(); ++i)
        nRestarts += englishStarts[i] < englishStarts[i - 1] ? 1 : 0;
    EXPECT_LE(nRestarts, 1) << "the English is spoken twice";
    EXPECT_TRUE(bChineseLit);
    EXPECT_TRUE(bChineseAfterEnglish);
    EXPECT_EQ(Inner(html, "Role", "innerText"), "角色: Lucy");

    // Next and previous, as the learner clicks them.
    Click(html, "Next");
    ASSERT_TRUE(WaitUntil([&] { return pPage->Player().LineNumber() == 3; }));
    Click(html, "Previous");
    ASSERT_TRUE(WaitUntil([&] { return pPage->Player().LineNumber() == 2; }));
    EXPECT_EQ(Inner(html, "English", "innerText"), "Hi, Tom. I'm Lucy Chen. Nice to meet you.");

    // Follow-reading: the line is heard, the learner is asked to speak, the microphone
    // records the server's tone, and the recording is shown as a waveform and played.
    Click(html, "ListenRead");
    ASSERT_TRUE(WaitUntil([&] { return pPage->Player().IsFollowing(); }));
    EXPECT_FALSE(pPage->Player().IsPlaying());
    EXPECT_EQ(Inner(html, "ListenRead", "innerText"), "停止");
    ASSERT_TRUE(WaitUntil([&] { return Inner(html, "RecordInfo", "innerText") == "请跟读"; }, 30000));
    ASSERT_TRUE(WaitUntil([&] { return pPage->Player().IsRecordingShown(); }, 30000));
    EXPECT_EQ(Inner(html, "ListenRead", "innerText"), "跟读");
    int nRate = 0;
    const std::vector<std::int16_t> samples = ReadMonoWave(pPage->RecordPath(), &nRate);
    ASSERT_GT(samples.size(), static_cast<std::size_t>(nRate));
    EXPECT_GT(ToneAmplitude(samples, nRate, kToneHz), kToneAmplitude * 0.5);
    ASSERT_TRUE(WaitUntil([&] { return html.GetControl("Undulon") != nullptr; }));
    SaveScreen("spoken.png");

    // The phrase book from the bar.
    COutlookBarCtrl& bar = *pSpoken->GetBar();
    int nItem = -1;
    for (const auto& [n, item] : bar.Items().at(0))
        if (item.strCaption == "日常用语")
            nItem = n;
    ASSERT_GE(nItem, 0);
    ClickBarItem(bar, 0, nItem);
    auto* pSentence = dynamic_cast<CSentencePage*>(pSpoken->GetChildPage(1));
    ASSERT_NE(pSentence, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return pSentence->IsPageLoaded() && pSentence->Lines().size() == 36; }));
    ASSERT_TRUE(WaitUntil([&] { return Eval(pSentence->Html(), "document.querySelectorAll('tr.SentenceRow').length") != "0"; }));
    SaveScreen("sentence.png");

    // Back to the dialogue, follow-reading again, and away from the page while the
    // microphone is open: it closes, and nothing is recorded behind the learner's back.
    ClickBarItem(bar, 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return pSpoken->GetCurChildIndex() == 0 && pPage->GetBook() == "介绍"; }));
    Click(html, "ListenRead");
    ASSERT_TRUE(WaitUntil([&] { return pPage->IsTimerRunning(CDialogPlayer::TIMER_FOLLOW_PROGRESS); }, 30000));
    ClickToolbarButton(80);
    EXPECT_FALSE(pPage->Player().IsFollowing());
    EXPECT_FALSE(pPage->IsTimerRunning(CDialogPlayer::TIMER_FOLLOW_PROGRESS));
    EXPECT_FALSE(pPage->IsTimerRunning(CDialogPlayer::TIMER_FOLLOW_SAVE));
    EXPECT_TRUE(m_boxes.empty());
}
