#pragma once

// What the game and dictation page tests share: the word main page over the test
// stores with its game and dictation pages real (the other sub-pages record what they
// get), a speaker that records what is spoken, the sounds that were played, and page
// reads by script.

#include "support/screenshot.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "words/sounds/wordsounds.h"
#include "words/games/common/wordspeaker.h"
#include "words/wordpagetesting.h"

#include <QDir>
#include <QWebEngineView>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

class GamesMainPage : public CWordMainPage {
public:
    using CWordMainPage::CWordMainPage;

protected:
    CPropertyPageEx2* ConstructSubPage(int nIndex) override
    {
        static const std::set<int> real = {5, 6, 7, 9};
        if (real.count(nIndex))
            return CWordMainPage::ConstructSubPage(nIndex);
        return new SpySubPage(nIndex, this);
    }
};

// Records speech; a word's speaking time is looked up in durations (100 s otherwise, so
// that a repeat timer never fires by itself during a test).
struct RecordingSpeaker {
    std::vector<std::string> calls;  // "speak:word", "duration:word", "stop", "voice:n"
    std::map<std::string, double> durations;

    WordSpeaker Make()
    {
        WordSpeaker speaker;
        speaker.speak = [this](const std::string& s) { calls.push_back("speak:" + s); };
        speaker.duration = [this](const std::string& s) {
            calls.push_back("duration:" + s);
            const auto it = durations.find(s);
            return it == durations.end() ? 100.0 : it->second;
        };
        speaker.stop = [this] { calls.push_back("stop"); };
        speaker.setEnglishVoice = [this](int n) { calls.push_back("voice:" + std::to_string(n)); };
        return speaker;
    }
    int Count(const std::string& strCall) const
    {
        return static_cast<int>(std::count(calls.begin(), calls.end(), strCall));
    }
};

class GamePageTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        if (!m_boxes.empty())
            ADD_FAILURE() << m_boxes.front().strText;
    }

    // The word main page with these current words, showing sub-page nIndex once its
    // page has loaded; what was spoken and played until then is forgotten.
    template <class Page>
    Page& Open(int nIndex, const WordInfoMap& words)
    {
        m_fixture.m_savedWords = words;
        m_fixture.m_main.show();
        m_pPage = std::make_unique<GamesMainPage>(&m_fixture.m_main, m_fixture.Context());
        m_pPage->Create(&m_fixture.m_main);
        m_pPage->setGeometry(0, 0, 980, 640);
        m_pPage->show();
        auto* pPage = dynamic_cast<Page*>(m_pPage->GetSubPage(nIndex));
        EXPECT_NE(pPage, nullptr);
        pPage->SetSpeaker(m_speaker.Make());
        m_pPage->SwitchSubPage(nIndex, 0);
        EXPECT_TRUE(WaitUntil([&] { return pPage->IsPageLoaded(); }));
        m_speaker.calls.clear();
        m_sounds.clear();
        return *pPage;
    }

    static std::string Eval(CHtmlCtrl& html, const std::string& strScript)
    {
        Variant result;
        if (!html.ExecFunc("eval", {strScript}, &result))
            return "<failed>";
        return result.ToString();
    }
    static std::string Text(CHtmlCtrl& html, const std::string& strId)
    {
        return Eval(html, "(document.getElementById('" + strId + "')||{}).textContent||''");
    }
    static std::string InnerHtml(CHtmlCtrl& html, const std::string& strId)
    {
        return Eval(html, "(document.getElementById('" + strId + "')||{}).innerHTML||''");
    }
    // Waits until the queued writes of the page have run.
    static bool WaitText(CHtmlCtrl& html, const std::string& strId, const std::string& strWanted)
    {
        return WaitUntil([&] { return Text(html, strId) == strWanted; }, 5000);
    }
    // Clicks a check box or picks a select value in the page, then tells the owner as
    // the page's own handler would.
    void SetChecked(Window& page, CHtmlCtrl& html, const std::string& strId, bool bChecked)
    {
        Eval(html, "document.getElementById('" + strId + "').checked=" + (bChecked ? "true" : "false"));
        m_fixture.Command("Click_" + strId, &page);
    }
    void SetSelect(Window& page, CHtmlCtrl& html, const std::string& strId, int nValue)
    {
        Eval(html, "document.getElementById('" + strId + "').value='" + std::to_string(nValue) + "'");
        m_fixture.Command("Click_" + strId, &page);
    }
    std::string Setting(const char* pSection, const char* pKey)
    {
        return GetPrivateProfileString(pSection, pKey, "", 64, m_fixture.m_app.App() + "Korvane.ini");
    }
    WordPageFixture m_fixture;
    std::unique_ptr<GamesMainPage> m_pPage;
    RecordingSpeaker m_speaker;
    std::vector<int> m_sounds;
    struct SoundListener {
        explicit SoundListener(std::vector<int>& sounds)
        {
            SetWordSoundListener([&sounds](int nSound) { sounds.push_back(nSound); });
        }
        ~SoundListener() { SetWordSoundListener(nullptr); }
    } m_soundListener{m_sounds};
    // A failed script call would show a box; none may appear.
    std::vector<MessageBoxRequest> m_boxes;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& request) {
        m_boxes.push_back(request);
        return IDOK;
    }};
};
