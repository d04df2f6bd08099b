#pragma once

// For tests of the follow-reading dialogs: script results of a page view as text, and
// a real click on a skinned dialog's windowless button.

#include "platform/dispatch.h"
#include "uikit/html/htmlctrl.h"
#include "uikit/skin/controlbase.h"
#include "uikit/skin/skindialog.h"

#include <QTest>

#include <gtest/gtest.h>

#include <string>

// The expression's value as text; "<failed>" when the script failed.
inline std::string Eval(CHtmlCtrl& html, const std::string& strExpression)
{
    Variant result;
    if (!html.ExecFunc("eval", {"String(" + strExpression + ")"}, &result))
        return "<failed>";
    return result.ToString();
}

// A property of the element with that id ("undefined" when there is none).
inline std::string Element(CHtmlCtrl& html, const std::string& strId, const char* pProperty)
{
    return Eval(html, "(document.getElementById('" + strId + "')||{})." + pProperty);
}

// Press and release at the centre of the dialog's button.
inline void ClickSkinButton(CSkinDialog& dlg, int nID)
{
    CControlBase* pButton = dlg.FindControl(nID);
    ASSERT_NE(pButton, nullptr) << nID;
    const QPoint pt = pButton->m_rect.ToQRect().center();
    QTest::mouseMove(&dlg, pt);
    QTest::mousePress(&dlg, Qt::LeftButton, {}, pt);
    QTest::mouseRelease(&dlg, Qt::LeftButton, {}, pt);
}
