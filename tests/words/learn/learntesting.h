#pragma once

// What the learning page tests share: the word page fixture with a word main page whose
// learning pages are real (the others recording stand-ins), a speech stand-in that records what it is
// asked to say, the chart and picture controls registered in a private registry, the
// learning sounds heard by a listener, and a few page helpers.

#include "common/wrappers/controlwrapper.h"
#include "common/wrappers/voxtrelctrl.h"
#include "platform/component.h"
#include "platform/dispatch.h"
#include "platform/messagebox.h"
#include "support/tempfolder.h"
#include "words/sounds/wordsounds.h"
#include "words/wordpagetesting.h"

#include <QKeyEvent>
#include <QWebEngineView>

#include <algorithm>
#include <filesystem>
#include <set>

// The text-to-speech control as the pages call it: every call is written down.
class FakeSpeech : public QWidget, public ::Dispatch {
public:
    explicit FakeSpeech(QWidget* pParent) : QWidget(pParent) {}

    DISPID GetIDsOfNames(std::string_view) const override { return DISPID_UNKNOWN; }
    std::vector<DispatchMember> GetMembers() const override { return {}; }
    HRESULT Invoke(DISPID id, unsigned, const std::vector<Variant>& args, Variant* pResult) override
    {
        Variant result(true);
        switch (id) {
        case 2: m_calls.push_back("Speak:" + args.at(0).ToString()); break;
        case 3: m_calls.push_back("Speak2:" + args.at(0).ToString()); break;
        case 4: m_calls.push_back("Stop"); break;
        case 5: result = Variant(m_dDuration); break;
        case 7: m_calls.push_back("English"); break;
        case 8: m_calls.push_back("Chinese"); break;
        case 18: result = Variant(m_bChineseVoice); break;
        case 22: result = Variant(false); break;  // no speech events waiting
        default: break;
        }
        if (pResult)
            *pResult = result;
        return S_OK;
    }

    int Count(const std::string& strCall) const
    {
        return static_cast<int>(std::count(m_calls.begin(), m_calls.end(), strCall));
    }

    std::vector<std::string> m_calls;
    // Long enough that no repeat timer fires by itself while a test runs.
    double m_dDuration = 60.0;
    bool m_bChineseVoice = true;
};

// The word main page with the real sub-pages asked for and empty ones elsewhere.
class LearnTestMainPage : public CWordMainPage {
public:
    LearnTestMainPage(QWidget* pParent, WordModuleContext context, std::set<int> realPages)
        : CWordMainPage(pParent, std::move(context)), m_realPages(std::move(realPages))
    {
    }

protected:
    CPropertyPageEx2* ConstructSubPage(int nIndex) override
    {
        if (m_realPages.count(nIndex))
            return CWordMainPage::ConstructSubPage(nIndex);
        return new SpySubPage(nIndex, this);
    }

private:
    std::set<int> m_realPages;
};

// The chart and picture control libraries, registered once per test program.
inline void RegisterLearnControls()
{
    static TempFolder* s_pConfig = nullptr;
    if (s_pConfig)
        return;
    s_pConfig = new TempFolder;
    static ScopedEnv s_env("XDG_CONFIG_HOME", (s_pConfig->Path() / "config").string());
    const std::filesystem::path ocx = s_pConfig->Path() / "OCX";
    std::filesystem::create_directories(ocx);
    for (const char* pLibrary : {KORV_RONDAGRAM_PATH, KORV_GLYPHORA_PATH})
        std::filesystem::copy_file(pLibrary, ocx / std::filesystem::path(pLibrary).filename());
    RegisterControlsInFolder(ocx.string());
}

class LearnPageFixture {
public:
    LearnPageFixture()
    {
        RegisterLearnControls();
        m_pSpeechHost = std::make_unique<QWidget>();
        m_pSpeech = new FakeSpeech(m_pSpeechHost.get());
        SetDlgCtrlID(m_pSpeech, kSpeechId);
        SetHostedDispatch(m_pSpeech, m_pSpeech);
        m_speechCtrl.BindDlgItem(kSpeechId, m_pSpeechHost.get());
        SetWordSoundListener([this](int nSound) { m_sounds.push_back(nSound); });
    }
    ~LearnPageFixture()
    {
        m_pPage.reset();
        SetWordSoundListener({});
    }

    // The word main page over the current words, with the given sub-pages real.
    LearnTestMainPage& Start(const WordInfoMap& words, std::set<int> realPages)
    {
        // A page going away saves its words: it goes before the new words are set.
        m_pPage.reset();
        m_base.m_savedWords = words;
        WordModuleContext context = m_base.Context();
        context.pSpeech = &m_speechCtrl;
        m_base.m_main.show();
        m_pPage = std::make_unique<LearnTestMainPage>(&m_base.m_main, context, std::move(realPages));
        m_pPage->Create(&m_base.m_main);
        m_pPage->setGeometry(0, 0, 980, 600);
        m_pPage->show();
        return *m_pPage;
    }

    std::string Ini() const { return m_base.m_app.App() + "Korvane.ini"; }

    int SoundCount(int nSound) const { return static_cast<int>(std::count(m_sounds.begin(), m_sounds.end(), nSound)); }

    static constexpr int kSpeechId = 4711;
    WordPageFixture m_base;
    std::unique_ptr<QWidget> m_pSpeechHost;
    FakeSpeech* m_pSpeech = nullptr;
    CVoxtrelCtrl m_speechCtrl;
    std::vector<int> m_sounds;
    std::unique_ptr<LearnTestMainPage> m_pPage;
    std::vector<MessageBoxRequest> m_boxes;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& request) {
        m_boxes.push_back(request);
        return IDOK;
    }};
};

// The value of a script expression, as text.
inline std::string Eval(CHtmlCtrl& html, const std::string& strExpression)
{
    Variant result;
    if (!html.ExecFunc("eval", {"String(" + strExpression + ")"}, &result))
        return "<failed>";
    return result.ToString();
}

inline std::string ElementText(CHtmlCtrl& html, const char* pId)
{
    return Eval(html, std::string("(document.getElementById('") + pId + "')||{innerText:''}).innerText");
}

inline std::string ElementHtml(CHtmlCtrl& html, const char* pId)
{
    return Eval(html, std::string("(document.getElementById('") + pId + "')||{innerHTML:''}).innerHTML");
}

// A click as the learner makes it on the element, through script.
inline void ClickElement(CHtmlCtrl& html, const std::string& strId)
{
    Eval(html, "document.getElementById('" + strId + "').click()");
}

// A key pressed while the focus is in the page.
inline void PressKey(CHtmlCtrl& html, Qt::Key key)
{
    QWidget* pTarget = html.GetBrowserView()->focusProxy();
    if (!pTarget)
        pTarget = html.GetBrowserView();
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(pTarget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(pTarget, &release);
}
