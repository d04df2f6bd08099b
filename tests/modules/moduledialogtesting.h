#pragma once

// What the module dialog tests share: a fresh application folder of their own, the
// program's skin so that dialogs look as the learner sees them, and the texts of the
// message boxes the dialogs show (answered with OK).

#include "common/system/filehelpers.h"
#include "platform/messagebox.h"
#include "support/tempfolder.h"
#include "uikit/skin/skindialog.h"
#include "uikit/skin/skinsettings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ModuleDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strOldApp = GetAppFolder();
        SetAppFolder(m_app.Gbk());
        m_oldSkin = GetSkinSettings();
        GetSkinSettings().Load(std::string(KORV_APP_DIR) + "/", std::string(KORV_APP_DIR) + "/Skin.ini", "Korvane");
    }
    void TearDown() override
    {
        SetAppFolder(m_strOldApp);
        GetSkinSettings() = m_oldSkin;
    }
    static void Press(CSkinDialog& dlg, int nID) { dlg.SendMessage(WM_SKIN_BUTTON, static_cast<WPARAM>(nID), 0); }

    TempFolder m_app;
    std::vector<std::string> m_boxes;

private:
    std::string m_strOldApp;
    SkinSettings m_oldSkin;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& box) {
        m_boxes.push_back(box.strText);
        return IDOK;
    }};
};
