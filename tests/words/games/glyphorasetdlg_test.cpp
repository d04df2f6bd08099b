/*
 * Tests the picture-folder dialog against a temporary application folder and its Korvane.ini.
 * Folder dialogs and message boxes are intercepted: each browse records the folder it started from
 * and returns m_chosen, and each box's text is recorded and answered OK. The browse button's
 * outcome (cancelled, a missing folder, a real folder) is chosen by setting m_chosen before
 * sending it, and the stored value is read back from the ini. A second group of tests checks that
 * OK launches an import tool from the application folder with one argument, or shows nothing when
 * that tool is absent.
 */
#include "words/pictureset/glyphorasetdlg.h"

#include "platform/commondialogs.h"
#include "platform/fileio.h"
#include "platform/messagebox.h"
#include "platform/profile.h"
#include "resources/words/gamedialogs.h"
#include "support/tempfolder.h"
#include "words/wordpagetesting.h"

#include <QDir>
#include <QTest>

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

class PictureSetDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CommonDialogAnswers answers;
        // An unset m_chosen is returned as it is, which the dialog takes as a cancelled browse.
        answers.folder = [this](const std::string&, const std::string& strStart) {
            m_starts.push_back(strStart);
            return m_chosen;
        };
        // Kept in a member so the answers stay installed for the whole test, not only during
        // SetUp.
        m_dialogs = std::make_unique<ScopedCommonDialogAnswers>(answers);
    }

    CGlyphoraSetDlg& Open()
    {
        // Giving the dialog the temporary folder and its ini keeps every read and write of the
        // test inside that folder.
        m_pDlg = std::make_unique<CGlyphoraSetDlg>(m_folder.Gbk(), Ini());
        m_pDlg->Create();
        m_pDlg->show();
        // Waits until the window is shown, so the later grab and button messages act on a visible
        // dialog.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_pDlg.get()));
        return *m_pDlg;
    }
    std::string Ini() const { return m_folder.Gbk() + "Korvane.ini"; }
    std::string Shown() const { return m_pDlg->GetDlgItem(IDC_GLYPHORA_FOLDER)->GetWindowText(); }
    std::string Stored() const { return GetPrivateProfileString("Glyphora", "Folder", "<none>", 255, Ini()); }

    TempFolder m_folder;
    std::unique_ptr<CGlyphoraSetDlg> m_pDlg;
    std::optional<std::string> m_chosen;
    std::vector<std::string> m_starts;
    std::unique_ptr<ScopedCommonDialogAnswers> m_dialogs;
    std::vector<std::string> m_boxes;
    ScopedMessageBoxAnswerer m_answerer{[this](const MessageBoxRequest& request) {
        m_boxes.push_back(request.strText);
        return IDOK;
    }};
};

TEST_F(PictureSetDlgTest, ChosenFolderIsStoredAtOnce)
{
    CGlyphoraSetDlg& dlg = Open();
    EXPECT_EQ(dlg.GetWindowText(), "单词图片");
    // Without a setting: the application folder's pictures.
    EXPECT_EQ(Shown(), m_folder.Gbk() + "Word/Image");
    EXPECT_NE(dlg.FindControl(CGlyphoraSetDlg::ID_BROWSE), nullptr);
    ASSERT_NE(dlg.FindControl(CSkinDialog::ID_OK), nullptr);
    const fs::path screens = fs::path(KORV_BUILD_DIR) / "screens";
    fs::create_directories(screens);
    EXPECT_TRUE(dlg.grab().save(QString::fromStdString((screens / "pictureset.png").string())));

    // Cancelled: nothing changes.
    dlg.SendMessage(WM_SKIN_BUTTON, CGlyphoraSetDlg::ID_BROWSE, 0);
    // Exactly one browse ran, started from the default picture folder shown in the field.
    EXPECT_EQ(m_starts, std::vector<std::string>{m_folder.Gbk() + "Word/Image"});
    EXPECT_EQ(Stored(), "<none>");

    // A folder that does not exist is refused with a warning.
    m_chosen = m_folder.Gbk() + "gone";
    dlg.SendMessage(WM_SKIN_BUTTON, CGlyphoraSetDlg::ID_BROWSE, 0);
    EXPECT_EQ(m_boxes, std::vector<std::string>{"请选择有效目录!"});
    EXPECT_EQ(Stored(), "<none>");

    // A real folder, with blanks and Chinese in its name, is stored and shown at once;
    // closing by Cancel keeps it.
    fs::create_directories(ToDiskPath(m_folder.Gbk("我的 图片")));
    m_chosen = m_folder.Gbk() + "我的 图片";
    dlg.SendMessage(WM_SKIN_BUTTON, CGlyphoraSetDlg::ID_BROWSE, 0);
    EXPECT_EQ(Stored(), *m_chosen);
    EXPECT_EQ(Shown(), *m_chosen);
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_CANCEL, 0);
    EXPECT_EQ(Stored(), *m_chosen);

    // A folder typed by hand is not stored.
    dlg.GetDlgItem(IDC_GLYPHORA_FOLDER)->SetWindowText("/typed");
    // Only a browse stores a folder; reopening the dialog below shows that the hand-typed text
    // never reached the ini.
    EXPECT_EQ(Stored(), *m_chosen);
    m_pDlg.reset();
    Open();
    EXPECT_EQ(Shown(), *m_chosen);
}

TEST_F(PictureSetDlgTest, DownloadStartsTheImportToolWithThePicturePackage)
{
    // A stand-in import tool that writes down its arguments.
    const fs::path marker = m_folder.Path() / "started.txt";
    {
        // The script prints each argument followed by '|' into a temporary file and then renames
        // it, so the marker appears only once it is complete and the wait never reads half a line.
        std::ofstream tool(m_folder.Path() / "Ingestra");
        tool << "#!/bin/sh\nprintf '%s|' \"$@\" > '" << marker.string() << ".tmp'\nmv '" << marker.string()
             << ".tmp' '" << marker.string() << "'\n";
    }
    // owner_all includes the execute bit, which is needed to launch the script.
    fs::permissions(m_folder.Path() / "Ingestra", fs::perms::owner_all);
    CGlyphoraSetDlg& dlg = Open();
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
    // Polls for up to 10 s, because the tool may finish after SendMessage has returned.
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(marker); }, 10000));
    std::ifstream in(marker);
    std::string strArgs;
    std::getline(in, strArgs);
    // "2|" means exactly one argument, "2".
    EXPECT_EQ(strArgs, "2|");
    // OK writes no setting.
    EXPECT_EQ(Stored(), "<none>");
}

TEST_F(PictureSetDlgTest, MissingImportToolFailsSilently)
{
    // No import tool is written in this temporary folder.
    CGlyphoraSetDlg& dlg = Open();
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_OK, 0);
    EXPECT_TRUE(m_boxes.empty());
}

}  // namespace
