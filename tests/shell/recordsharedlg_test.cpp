/*
 * Tests the dialog that writes the new-word and known-word books as CSV files under
 * UserInfo/Upload/ in the application folder, with a worker doing the writing and a status control
 * reporting on it. The fixture puts one word in each book. The tests check the first exported
 * rows, the status text after a blocked write, and that destroying the dialog right after Create
 * still leaves both files written.
 */
#include "resources/shellpages/upgradedialogs.h"
#include "shell/recordsharedlg.h"
#include "support/tempfolder.h"
#include "vocabulary/newwordstore.h"
#include "words/knewwordstore.h"

#include "platform/fileio.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::string ReadFile(const std::string& path)
{
    std::string bytes;
    // Returns "(missing)" instead of an empty string when the read fails, so a failed prefix check
    // below shows the file was absent.
    return ReadWholeFile(path, bytes) ? bytes : "(missing)";
}

// An application folder with one word in each book.
class ShareRecordDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_newWords.SetRootFolder(m_app.Gbk());
        m_knewWords.SetRootFolder(m_app.Gbk());
        m_newWords.AddWord("apple", "", "苹果", "");
        m_knewWords.AddWord("pear", "", "梨", "2024-03-01");
    }

    std::string StatusOf(CShareRecordDlg& dlg) { return dlg.GetDlgItem(IDC_SHARE_STATUS).GetWindowText(); }

    TempFolder m_app;
    CNewWordStore m_newWords;
    CKnewWordStore m_knewWords;
};

}  // namespace

TEST_F(ShareRecordDialog, ExportsBothBooksAndSaysSo)
{
    CShareRecordDlg dlg(m_newWords, m_knewWords, m_app.Gbk());
    dlg.Create();
    dlg.show();
    QTRY_COMPARE_WITH_TIMEOUT(QString::fromStdString(StatusOf(dlg)), QString::fromStdString("正在上传学习记录..."),
                              60000);
    const std::string folder = m_app.Gbk() + "UserInfo/Upload/";
    // rfind with position 0 can only match at the start, so comparing with 0 is a starts-with test
    // on the first row; the known-word row also carries its date unquoted.
    EXPECT_EQ(ReadFile(folder + "NewWord.csv").rfind("\"apple\",\"\",\"苹果\",", 0), 0u);
    EXPECT_EQ(ReadFile(folder + "KnewWord.csv").rfind("\"pear\",\"\",\"梨\",2024-03-01", 0), 0u);
}

TEST_F(ShareRecordDialog, ShowsWhatCouldNotBeWritten)
{
    ASSERT_TRUE(CreateFolders(m_app.Gbk() + "UserInfo"));
    // A plain file at the Upload path keeps the folder from being made, so both CSV writes fail
    // and the status must name each file.
    ASSERT_TRUE(WriteFileAtomic(m_app.Gbk() + "UserInfo/Upload", "a file where the folder belongs"));
    CShareRecordDlg dlg(m_newWords, m_knewWords, m_app.Gbk());
    dlg.Create();
    dlg.show();
    dlg.WaitForWorker();
    QTRY_VERIFY_WITH_TIMEOUT(StatusOf(dlg).find("NewWord.csv") != std::string::npos, 60000);
    EXPECT_NE(StatusOf(dlg).find("KnewWord.csv"), std::string::npos);
}

TEST_F(ShareRecordDialog, DestroyedAtOnceOnlyAfterTheWorkerEnded)
{
    auto dlg = std::make_unique<CShareRecordDlg>(m_newWords, m_knewWords, m_app.Gbk());
    dlg->Create();
    // reset destroys the dialog at once; the files checked below exist only if destruction lets
    // the worker finish writing first.
    dlg.reset();
    const std::string folder = m_app.Gbk() + "UserInfo/Upload/";
    EXPECT_TRUE(FileExists(folder + "NewWord.csv"));
    EXPECT_TRUE(FileExists(folder + "KnewWord.csv"));
    // Progress and status posted to the destroyed windows are dropped.
    QApplication::processEvents();
}
