#pragma once

// What the tests of the record dialogs and pages share: reading the page of an HTML
// view, the skin of the built application folder for pictures that look like the
// program, saving a picture under build/screens/, and a word main page whose
// all-records page is real.

#include "support/screenshot.h"
#include "platform/variant.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/skin/skinsettings.h"
#include "words/wordpagetesting.h"

#include <QDir>
#include <QTest>

#include <memory>
#include <string>

// The inner HTML of an element, empty when there is none.
inline std::string ElementHtml(CHtmlCtrl& html, const std::string& strId)
{
    Variant result;
    if (!html.ExecFunc("eval", {"(document.getElementById('" + strId + "')||{}).innerHTML||''"}, &result))
        return "";
    return result.ToString();
}

inline std::string ElementText(CHtmlCtrl& html, const std::string& strId)
{
    std::string strText;
    html.GetElementText(strId, strText);
    return strText;
}

// Clicks an element as the learner would, through the page's own handler.
inline void ClickElement(CHtmlCtrl& html, const std::string& strId)
{
    html.ExecFunc("eval", {"document.getElementById('" + strId + "').click()"}, nullptr);
}

class ScopedBuiltSkin {
public:
    ScopedBuiltSkin() : m_saved(GetSkinSettings())
    {
        const std::string strApp = std::string(KORV_APP_DIR) + "/";
        GetSkinSettings().Load(strApp, strApp + "Skin.ini", "Korvane");
    }
    ~ScopedBuiltSkin() { GetSkinSettings() = m_saved; }
    ScopedBuiltSkin(const ScopedBuiltSkin&) = delete;
    ScopedBuiltSkin& operator=(const ScopedBuiltSkin&) = delete;

private:
    SkinSettings m_saved;
};

// A word main page whose sub-page 2, the all-records page, is real.
class RecordsWordMainPage : public CWordMainPage {
public:
    RecordsWordMainPage(QWidget* pParent, WordModuleContext context) : CWordMainPage(pParent, std::move(context)) {}

protected:
    CPropertyPageEx2* ConstructSubPage(int nIndex) override
    {
        return nIndex == 2 ? CWordMainPage::ConstructSubPage(nIndex) : new SpySubPage(nIndex, this);
    }
};

inline std::unique_ptr<RecordsWordMainPage> StartRecordsPage(WordPageFixture& fixture)
{
    fixture.m_main.show();
    auto pPage = std::make_unique<RecordsWordMainPage>(&fixture.m_main, fixture.Context());
    pPage->Create(&fixture.m_main);
    pPage->setGeometry(0, 0, 980, 600);
    pPage->show();
    return pPage;
}
