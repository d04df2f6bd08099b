// The reading page's follow-reading dialog in Korvane, started in a temporary
// application folder with the bundled reading lessons, its own speech and waveform
// controls and a private sound server whose microphone plays a tone: the "跟读" link of
// a sentence opens the dialog on that sentence, a row's "跟读" button reads the
// sentence, asks the learner to speak, records the tone and shows it as a waveform;
// closing the dialog during a recording stops the microphone.

#include "support/tonemicrophoneapp.h"

#include "modules/common/followrecorder.h"
#include "modules/read/mainpage/readmainpage.h"
#include "modules/read/record/readrecorddlg.h"
#include "platform/strutil.h"
#include "support/followreadtesting.h"
#include "support/wait.h"
#include "uikit/html/htmltext.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The follow-reading dialog while it is shown.
CReadRecordDlg* OpenDialog()
{
    for (QWidget* pWidget : QApplication::topLevelWidgets())
        if (auto* pDlg = dynamic_cast<CReadRecordDlg*>(pWidget); pDlg && pDlg->isVisible())
            return pDlg;
    return nullptr;
}

class ReadRecordApp : public ToneMicrophoneAppTest {
protected:
    void SetUp() override
    {
        ToneMicrophoneAppTest::SetUp();
        LinkBuiltFolders({"Read"});
    }
};

}  // namespace

TEST_F(ReadRecordApp, SentenceFollowReadRecordsTheMicrophoneAndShowsTheWaveform)
{
    PrepareApp(true);
    ShowMainWindow(QSize(1100, 720));
    m_pWnd->SwitchPage(3);
    auto* pPage = dynamic_cast<CReadMainPage*>(m_pWnd->GetPage(3));
    ASSERT_NE(pPage, nullptr);
    ASSERT_TRUE(WaitUntil([&] { return pPage->IsPageReady() && !pPage->GetSentences().empty(); }, 30000));
    const ReadLessonItem item = pPage->GetSentences().begin()->second;
    const int nSentence = pPage->GetSentences().begin()->first;

    // The dialog runs modal; the learner's part is played from inside its loop, once
    // a look from a timer finds it open.
    bool bOpened = false, bDriven = false;
    QTimer look;
    look.setInterval(50);
    QObject::connect(&look, &QTimer::timeout, [&] {
        CReadRecordDlg* pDlg = OpenDialog();
        if (!pDlg || bOpened)
            return;
        bOpened = true;
        look.stop();
        auto* pRecorder = new CFollowSoundRecorder;
        pDlg->SetRecorder(std::unique_ptr<IFollowRecorder>(pRecorder));
        CHtmlCtrl& text = pDlg->TextView();
        CHtmlCtrl& wave = pDlg->WaveView();
        EXPECT_TRUE(WaitUntil([&] { return Element(text, "ListenRead:0", "tagName") == "BUTTON"; }, 30000));
        EXPECT_EQ(pDlg->Sentences(), SplitSentences(item.strEnglish));

        // Rows take their colours: even sentence numbers the page colour, odd ones white.
        EXPECT_EQ(Eval(text, "getComputedStyle(document.getElementById('Speech:0')).backgroundColor"),
                  "rgb(225, 240, 255)");
        if (pDlg->Sentences().count(1))
            EXPECT_EQ(Eval(text, "getComputedStyle(document.getElementById('Speech:1')).backgroundColor"),
                      "rgb(255, 255, 255)");

        // A row's number stands on the first line of its sentence.
        const std::string strGap =
            Eval(text, "(function(){var r=document.createRange();"
                       "r.selectNodeContents(document.getElementById('Speech:0').cells[0]);"
                       "var a=r.getClientRects()[0];"
                       "r.selectNodeContents(document.getElementById('Text0'));"
                       "var b=r.getClientRects()[0];return String(Math.round(Math.abs(a.bottom-b.bottom)));})()");
        EXPECT_EQ(strGap, "0") << "the number is this many pixels off its sentence's line";

        // Follow-reading the first sentence: heard with the spoken word lit, prompted,
        // recorded, shown, played.
        Eval(text, "document.getElementById('ListenRead:0').click()");
        EXPECT_TRUE(WaitUntil([&] { return pDlg->FollowRead().IsActive(); }));
        bool bLit = false;
        EXPECT_TRUE(WaitUntil(
            [&] {
                bLit = bLit || Element(text, "Text0", "innerHTML").find("<span") != std::string::npos;
                return Element(wave, "RecordInfo", "innerText") == "请跟读";
            },
            30000));
        EXPECT_TRUE(bLit);
        EXPECT_TRUE(WaitUntil([&] { return pRecorder->IsRecording(); }, 5000));
        EXPECT_TRUE(WaitUntil([&] { return pDlg->FollowRead().IsRecordingShown(); }, 30000));
        // Spoken to its end, the sentence is plain again.
        EXPECT_EQ(Element(text, "Text0", "innerHTML"), HtmlEscape(pDlg->Sentences().at(0)));
        int nRate = 0;
        const std::vector<std::int16_t> samples = ReadMonoWave(pDlg->RecordPath(), &nRate);
        EXPECT_GT(samples.size(), static_cast<std::size_t>(nRate));
        EXPECT_GT(ToneAmplitude(samples, nRate, kToneHz), kToneAmplitude * 0.5);
        EXPECT_TRUE(WaitUntil([&] { return wave.GetControl("Undulon") != nullptr; }));
        EXPECT_FALSE(pRecorder->IsRecording());
        SaveScreen(*pDlg, "read-record.png");

        // Again, and the dialog is closed while the microphone is open: it closes, and
        // nothing goes on behind the learner's back.
        Eval(text, "document.getElementById('ListenRead:0').click()");
        EXPECT_TRUE(WaitUntil([&] { return pRecorder->IsRecording(); }, 30000));
        ClickSkinButton(*pDlg, CSkinDialog::ID_CANCEL);
        EXPECT_FALSE(pRecorder->IsRecording());
        EXPECT_FALSE(pDlg->FollowRead().IsActive());
        for (unsigned nID : {1002u, 1003u, 1004u, 1005u})
            EXPECT_FALSE(pDlg->IsTimerRunning(nID)) << nID;
        bDriven = true;
    });
    look.start();
    Eval(*pPage->GetHtml(), str::Format("document.querySelector('a[href=\"app:ListenRead%d\"]').click()", nSentence));
    ASSERT_TRUE(WaitUntil([&] { return bDriven || (bOpened && !OpenDialog()); }, 120000));
    EXPECT_TRUE(bOpened);
    EXPECT_TRUE(bDriven);
    EXPECT_EQ(OpenDialog(), nullptr);
    EXPECT_TRUE(m_boxes.empty());
}
