#pragma once

// What the spoken page tests share: the spoken page under a plain main window in a
// temporary application folder that holds the built spoken lessons, a speech stand-in
// that writes down what it is asked to say, and a few page helpers.

#include "common/system/filehelpers.h"
#include "common/wrappers/controlwrapper.h"
#include "common/wrappers/voxtrelctrl.h"
#include "modules/spoken/dialog/dialogpage.h"
#include "modules/spoken/mainpage/spokenmainpage.h"
#include "modules/spoken/sentence/sentencepage.h"
#include "platform/dispatch.h"
#include "platform/gbk.h"
#include "platform/messagebox.h"
#include "support/tempfolder.h"
#include "support/wait.h"
#include "uikit/pages/pagemessages.h"

#include <QApplication>

#include <filesystem>
#include <memory>

// The text-to-speech control as the pages call it, by dispatch id.
class RecordingSpeech : public QWidget, public ::Dispatch {
public:
    explicit RecordingSpeech(QWidget* pParent) : QWidget(pParent) {}

    DISPID GetIDsOfNames(std::string_view) const override { return DISPID_UNKNOWN; }
    std::vector<DispatchMember> GetMembers() const override { return {}; }
    HRESULT Invoke(DISPID id, unsigned, const std::vector<Variant>& args, Variant* pResult) override
    {
        Variant result(true);
        if (id == 3)
            m_spoken.push_back(args.at(0).ToString());
        else if (id == 5)
            result = Variant(m_dDuration);
        else if (id == 22)
            result = Variant(false);
        if (pResult)
            *pResult = result;
        return S_OK;
    }

    std::vector<std::string> m_spoken;  // GBK, in order
    // Long enough that no line moves on by itself while a test runs.
    double m_dDuration = 60.0;
};

class SpokenPageFixture {
public:
    SpokenPageFixture()
    {
        std::filesystem::create_directory_symlink(std::filesystem::path(KORV_APP_DIR) / "Spoken",
                                                  m_folder.Path() / "Spoken");
        m_strOldApp = GetAppFolder();
        SetAppFolder(m_folder.Gbk());
        m_pSpeech = new RecordingSpeech(&m_main);
        SetDlgCtrlID(m_pSpeech, kSpeechId);
        SetHostedDispatch(m_pSpeech, m_pSpeech);
        m_speechCtrl.BindDlgItem(kSpeechId, &m_main);
        m_main.resize(1000, 640);
    }
    ~SpokenPageFixture()
    {
        m_pPage.reset();
        SetAppFolder(m_strOldApp);
    }

    ModulePageContext Context()
    {
        ModulePageContext context;
        context.strAppFolder = m_folder.Gbk();
        context.strIniPath = Ini();
        context.pSpeech = &m_speechCtrl;
        return context;
    }
    std::string Ini() const { return m_folder.Gbk("Korvane.ini"); }

    // The spoken page, created and shown as the main window shows a module page.
    CSpokenMainPage& Show(ModulePageContext context)
    {
        m_main.show();
        m_pPage = std::make_unique<CSpokenMainPage>(&m_main, std::move(context));
        m_pPage->Create(&m_main);
        m_pPage->setGeometry(0, 0, 1000, 640);
        m_pPage->show();
        m_pPage->SendMessage(WM_PAGE_ACTIVATE, 0, 0);
        return *m_pPage;
    }
    CDialogPage* Dialog() const { return dynamic_cast<CDialogPage*>(m_pPage->GetChildPage(0)); }
    CSentencePage* Sentence() const { return dynamic_cast<CSentencePage*>(m_pPage->GetChildPage(1)); }

    static constexpr int kSpeechId = 4711;
    TempFolder m_folder;
    std::string m_strOldApp;
    Window m_main;
    RecordingSpeech* m_pSpeech = nullptr;
    CVoxtrelCtrl m_speechCtrl;
    std::unique_ptr<CSpokenMainPage> m_pPage;
    std::vector<std::string> m_boxes;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& request) {
        m_boxes.push_back(request.strText);
        return IDOK;
    }};
};

// The value of a script expression, as text (GBK).
inline std::string Eval(CHtmlCtrl& html, const std::string& strExpression)
{
    Variant result;
    if (!html.ExecFunc("eval", {"String(" + strExpression + ")"}, &result))
        return "<failed>";
    return result.ToString();
}

inline std::string ElementText(CHtmlCtrl& html, const std::string& strId)
{
    return Eval(html, "(document.getElementById('" + strId + "')||{innerText:''}).innerText");
}

inline std::string ElementHtml(CHtmlCtrl& html, const std::string& strId)
{
    return Eval(html, "(document.getElementById('" + strId + "')||{innerHTML:''}).innerHTML");
}

// A click on the element through script, as the learner's click runs its handler.
inline void ClickElement(CHtmlCtrl& html, const std::string& strId)
{
    Eval(html, "document.getElementById('" + strId + "').click()");
}
