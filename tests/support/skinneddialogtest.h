#pragma once

// A test of the program's skinned dialogs: a temporary application folder with an
// "out" folder for what a dialog writes, the program's own skin (so that screenshots
// look as the learner sees them), every message box noted (questions answered no),
// and the file dialog answered with `m_strChosen` (empty: the learner cancels).

#include "common/system/filehelpers.h"
#include "platform/commondialogs.h"
#include "platform/messagebox.h"
#include "support/tempfolder.h"
#include "uikit/skin/skinsettings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

class SkinnedDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strOldApp = GetAppFolder();
        SetAppFolder(m_app.Gbk());
        m_oldSkin = GetSkinSettings();
        GetSkinSettings().Load(std::string(KORV_APP_DIR) + "/", std::string(KORV_APP_DIR) + "/Skin.ini", "Korvane");
        std::filesystem::create_directories(m_app.Path() / "out");
    }
    void TearDown() override
    {
        SetAppFolder(m_strOldApp);
        GetSkinSettings() = m_oldSkin;
    }

    TempFolder m_app;
    std::string m_strOldApp;
    SkinSettings m_oldSkin;
    std::vector<std::string> m_boxes;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& box) {
        m_boxes.push_back(box.strText);
        return (box.nType & MB_YESNO) ? IDNO : IDOK;
    }};
    std::vector<FileDialogOptions> m_fileDialogs;
    std::string m_strChosen = m_app.Gbk("out/lesson.mp3");
    ScopedCommonDialogAnswers m_files{FileAnswers()};

private:
    CommonDialogAnswers FileAnswers()
    {
        CommonDialogAnswers answers;
        answers.file = [this](const FileDialogOptions& options) {
            m_fileDialogs.push_back(options);
            return m_strChosen.empty() ? std::vector<std::string>{} : std::vector<std::string>{m_strChosen};
        };
        return answers;
    }
};
