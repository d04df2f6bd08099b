#pragma once

// Korvane's main window (korvanewindow.h) with its controls' folder and a private sound
// server whose microphone plays a 440 Hz tone, for tests that record the learner; the
// message boxes the program shows are answered with Cancel and kept.

#include "platform/messagebox.h"
#include "support/korvanewindow.h"
#include "support/soundserver.h"
#include "support/tone.h"

#include <string>
#include <vector>

class ToneMicrophoneAppTest : public KorvaneWindowTest {
protected:
    static constexpr double kToneHz = 440;
    static constexpr int kToneAmplitude = 12000;

    void SetUp() override
    {
        KorvaneWindowTest::SetUp();
        LinkBuiltFolders({"OCX"});
        // The sound server comes first: Qt connects to one server per process.
        ASSERT_TRUE(WriteToneWave(m_fixtures.Gbk("tone.wav"), kToneHz, 1000, 16000, kToneAmplitude));
        ASSERT_TRUE(m_server.Start(m_fixtures.Path() / "tone.wav")) << m_server.Error();
    }

    TempFolder m_fixtures;
    TestSoundServer m_server;
    std::vector<std::string> m_boxes;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& request) {
        m_boxes.push_back(request.strText);
        return IDCANCEL;
    }};
};
