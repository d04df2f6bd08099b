#pragma once

// What the tests of the examination and fill-in-letters pages share: the word main page
// with those two pages real and the others recording, started over the stores of
// WordPageFixture, and small readers of the page's DOM.

#include "support/screenshot.h"
#include "words/wordpagetesting.h"

#include <QDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>

// The word main page with the real examination and fill-in-letters pages.
class TestPagesMainPage : public CWordMainPage {
public:
    using CWordMainPage::CWordMainPage;

protected:
    CPropertyPageEx2* ConstructSubPage(int nIndex) override
    {
        if (nIndex == 8 || nIndex == 10)
            return CWordMainPage::ConstructSubPage(nIndex);
        return new SpySubPage(nIndex, this);
    }
};

class TestPagesFixture : public WordPageFixture {
public:
    CWordMainPage& StartMain()
    {
        m_main.show();
        m_pMain = std::make_unique<TestPagesMainPage>(&m_main, Context());
        m_pMain->Create(&m_main);
        m_pMain->setGeometry(0, 0, 980, 600);
        m_pMain->show();
        m_pMain->SendMessage(WM_PAGE_ACTIVATE, 0, 0);
        return *m_pMain;
    }

    LRESULT MainCommand(const std::string& strCommand)
    {
        std::string text = strCommand;
        return m_pMain->SendMessage(WM_HTML_COMMAND, reinterpret_cast<WPARAM>(&text), 0);
    }

    std::unique_ptr<TestPagesMainPage> m_pMain;
};

// The value of a script expression, as text.
inline std::string PageValue(CHtmlCtrl& html, const std::string& strExpression)
{
    Variant result;
    if (!html.ExecFunc("eval", {"String(" + strExpression + ")"}, &result))
        return "<script failed>";
    return result.ToString();
}

inline std::string ElementHtml(CHtmlCtrl& html, const std::string& strId)
{
    return PageValue(html, "(document.getElementById('" + strId + "')||{innerHTML:'<none>'}).innerHTML");
}

inline std::string ActiveId(CHtmlCtrl& html)
{
    return PageValue(html, "document.activeElement ? document.activeElement.id : ''");
}

inline BOOL PressKey(CPropertyPageEx2& page, UINT nKey)
{
    MSG msg;
    msg.hwnd = page.GetSafeHwnd();
    msg.message = WM_KEYDOWN;
    msg.wParam = nKey;
    return page.PreTranslateMessage(&msg);
}

// Saves a picture of the widget once the pictures of its pages have come in.
inline void SaveScreen(QWidget& widget, CHtmlCtrl& html, const char* pName)
{
    WaitUntil([&] {
        return PageValue(html, "Array.prototype.every.call(document.images, function (i) { return i.complete; })") ==
               "true";
    });
    ::SaveScreen(widget, pName);
}
