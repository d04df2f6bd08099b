#pragma once

// An application folder with its settings file, a speech control on it, and a
// window that drains the control's speech events as a page does.

#include "controls/voxtrel/speechplayer.h"
#include "controls/voxtrel/voxtrelocxctrl.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "support/tempfolder.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <ostream>
#include <vector>

struct DrainedEvent {
    int nId = 0;
    int nStart = -1;
    int nEnd = -1;
    bool operator==(const DrainedEvent&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const DrainedEvent& e)
{
    return os << "{" << e.nId << ", " << e.nStart << ", " << e.nEnd << "}";
}

class CSpeechEventSink : public Window {
public:
    explicit CSpeechEventSink(CVoxtrelOcxCtrl& control) : m_control(control)
    {
        OnMessage(WM_SPEECH_EVENT, &CSpeechEventSink::OnSpeechEvent);
    }

    std::vector<DrainedEvent> events;

    int Count(int nId) const
    {
        return static_cast<int>(std::count_if(events.begin(), events.end(), [nId](const auto& e) { return e.nId == nId; }));
    }
    std::vector<DrainedEvent> Words() const
    {
        std::vector<DrainedEvent> words;
        std::copy_if(events.begin(), events.end(), std::back_inserter(words), [](const auto& e) { return e.nId == 5; });
        return words;
    }
    bool WaitFor(int nId, int nCount = 1, int nMs = 20000)
    {
        return QTest::qWaitFor([&] { return Count(nId) >= nCount; }, nMs);
    }

private:
    LRESULT OnSpeechEvent(WPARAM, LPARAM)
    {
        while (m_control.GetEvent()) {
            DrainedEvent e{m_control.GetEventValue()};
            if (e.nId == 5 && m_control.GetStatus()) {
                e.nStart = m_control.GetStatusStartValue();
                e.nEnd = m_control.GetStatusEndValue();
            }
            events.push_back(e);
        }
        return 0;
    }

    CVoxtrelOcxCtrl& m_control;
};

class VoxtrelFixture : public ::testing::Test {
protected:
    std::string Ini() const { return m_app.Gbk("Korvane.ini"); }
    void Write(const char* key, const std::string& value) { WritePrivateProfileString("Speech", key, value, Ini()); }

    // A control on the folder, initialised, with the English male voice current and
    // its events going to the sink.
    void MakeControl(bool bInit = true)
    {
        m_pControl = std::make_unique<CVoxtrelOcxCtrl>(m_app.Gbk(), nullptr);
        m_pSink = std::make_unique<CSpeechEventSink>(*m_pControl);
        if (!bInit)
            return;
        m_pControl->Init();
        m_pControl->SetRate(0);
        m_pControl->SetEnglishMaleVoice();
        ASSERT_TRUE(m_pControl->SetNotifyWindowMessage(m_pSink->GetSafeHwnd()));
    }

    // Waits until nothing speaks any more, so a later event would have nothing to come from.
    void WaitQuiet()
    {
        EXPECT_TRUE(QTest::qWaitFor([] { return !CSpeechPlayer::Instance().IsBusy(); }, 20000));
        QCoreApplication::processEvents();
    }

    TempFolder m_app;
    std::unique_ptr<CVoxtrelOcxCtrl> m_pControl;
    std::unique_ptr<CSpeechEventSink> m_pSink;
};
