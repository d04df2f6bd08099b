/*
 * These tests run the word extraction dialog on subtitle files. The fixture points the application
 * folder at a temporary store folder, loads the program's skin and its bundled main dictionary,
 * and roots the new-word and known-word stores in the same folder. TearDown restores the
 * application folder and the skin, because both are shared settings that later tests read. Open
 * hands the dialog its source and stores, then waits for its HTML page, since the Info element
 * exists only after loading. Extraction runs in the background, so tests poll GetState, and Book
 * reads back the words actually saved.
 */
#include "words/extract/extractworddlg.h"

#include "common/system/filehelpers.h"
#include "platform/fileio.h"
#include "platform/profile.h"
#include "platform/strutil.h"
#include "resources/words/export/exportdialogs.h"
#include "vocabulary/dictionaryindex.h"
#include "vocabulary/newwordstore.h"
#include "words/knewwordstore.h"
#include "uikit/skin/skinsettings.h"
#include "words/storetesting.h"
#include "support/wait.h"

#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class ExtractWordDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved here so that TearDown can put it back.
        m_strOldApp = GetAppFolder();
        SetAppFolder(m_app.App());
        // The program's skin, so that the dialog looks as the learner sees it.
        m_oldSkin = GetSkinSettings();
        GetSkinSettings().Load(std::string(KORV_APP_DIR) + "/", std::string(KORV_APP_DIR) + "/Skin.ini", "Korvane");
        // The bundled main dictionary.
        ASSERT_TRUE(m_dict.Load(std::string(KORV_APP_DIR) + "/Dicts/MainDict.dic"));
        m_dict.SetEntryCount(1);
        m_newWords.SetRootFolder(m_app.App());
        m_known.SetRootFolder(m_app.App());
    }
    void TearDown() override
    {
        SetAppFolder(m_strOldApp);
        GetSkinSettings() = m_oldSkin;
    }

    void Open(CExtractWordDlg& dlg, const std::string& strSource)
    {
        // Both are set before Create, which reads them.
        dlg.m_nLyric = 1;
        dlg.m_strSourcePath = strSource;
        dlg.SetStores(&m_dict, &m_newWords, &m_known);
        ASSERT_TRUE(dlg.Create());
        dlg.show();
        ASSERT_TRUE(WaitUntil([&] { return dlg.IsPageLoaded(); }, 20000));
    }
    std::string Info(CExtractWordDlg& dlg)
    {
        std::string strInfo;
        dlg.Html().GetElementText("Info", strInfo);
        return strInfo;
    }
    std::vector<std::string> Book()
    {
        std::vector<std::string> words;
        for (const auto& [n, info] : m_newWords.LoadAllWords())
            words.push_back(info.strWord);
        return words;
    }

    StoreTestFolder m_app;
    std::string m_strOldApp;
    SkinSettings m_oldSkin;
    CDictionaryIndex m_dict;
    CNewWordStore m_newWords;
    CKnewWordStore m_known;
};

TEST_F(ExtractWordDialog, FixtureSubtitlesFillTheNewWordBook)
{
    // River is marked known beforehand, so extraction counts it but never adds it: the count is at
    // least the book size plus one, while the added count equals the book size.
    m_known.AddWord("river", "", "n. 河", "");
    CExtractWordDlg dlg;
    Open(dlg, std::string(KORV_FIXTURES_DIR) + "/extract/film.srt");
    EXPECT_NE(Info(dlg).find("准备提取"), std::string::npos);
    auto* pLevel = dlg.GetDlgItem(IDC_EXTRACT_LEVEL).As<QComboBox>();
    ASSERT_TRUE(pLevel);
    // Six levels, with the first chosen by default.
    EXPECT_EQ(pLevel->count(), 6);
    EXPECT_EQ(pLevel->currentIndex(), 0);

    dlg.SendMessage(WM_SKIN_BUTTON, CExtractWordDlg::ID_START, 0);
    ASSERT_TRUE(WaitUntil([&] { return dlg.GetState() == CExtractWordDlg::State::Finished; }, 30000));
    EXPECT_EQ(dlg.GetResult(), IDOK);
    EXPECT_EQ(dlg.GetSourceLines().size(), 3u);
    const std::vector<std::string> book = Book();
    for (const char* pWord : {"look", "yourself", "please", "old", "house", "children"})
        EXPECT_NE(std::find(book.begin(), book.end(), pWord), book.end()) << pWord;
    // Known words are counted but not added.
    EXPECT_EQ(std::find(book.begin(), book.end(), "river"), book.end());
    EXPECT_GE(dlg.GetCount(), static_cast<int>(book.size()) + 1);
    EXPECT_EQ(dlg.GetAddedCount(), static_cast<int>(book.size()));
}

TEST_F(ExtractWordDialog, AChosenLevelIsKeptAndAnUnreadableFileStaysReady)
{
    CExtractWordDlg dlg;
    Open(dlg, m_app.App() + "missing.srt");
    auto* pLevel = dlg.GetDlgItem(IDC_EXTRACT_LEVEL).As<QComboBox>();
    ASSERT_TRUE(pLevel);
    pLevel->setCurrentIndex(3);
    // setCurrentIndex alone does not emit activated, so the signal is sent by hand; the level is
    // then saved at once as WordLevel "3".
    Q_EMIT pLevel->activated(3);
    EXPECT_EQ(GetPrivateProfileString("Extract", "WordLevel", "", m_app.App() + "Korvane.ini"), "3");
    // Start on a missing file returns -1 and leaves the dialog Ready, so Cancel closes it at once.
    EXPECT_EQ(dlg.SendMessage(WM_SKIN_BUTTON, CExtractWordDlg::ID_START, 0), -1);
    EXPECT_EQ(dlg.GetState(), CExtractWordDlg::State::Ready);
    EXPECT_NE(Info(dlg).find("准备提取"), std::string::npos);
    // Ready: cancel closes at once.
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_CANCEL, 0);
    EXPECT_FALSE(dlg.isVisible());
}

TEST_F(ExtractWordDialog, StoppingAddsNothing)
{
    {
        // The file holds 100000 cues so that extraction is still running when it is stopped. Cue n
        // lasts from n to n + 0.5 seconds; for example, n = 3725 gives 01:02:05,000 -->
        // 01:02:05,500.
        std::ofstream out(m_app.Disk("long.srt"), std::ios::binary);
        for (int n = 1; n <= 100000; ++n)
            out << n << "\r\n"
                << str::Format("%02d:%02d:%02d,000 --> %02d:%02d:%02d,500\r\n", n / 3600, n / 60 % 60, n % 60, n / 3600,
                               n / 60 % 60, n % 60)
                << "Where is line " << n << "? The children were singing near the old river house.\r\n\r\n";
    }
    CExtractWordDlg dlg;
    Open(dlg, m_app.App() + "long.srt");
    dlg.SendMessage(WM_SKIN_BUTTON, CExtractWordDlg::ID_START, 0);
    // The wait ends once the page reports extracting and at least one word has been counted.
    ASSERT_TRUE(WaitUntil([&] { return Info(dlg).find("正在提取中") != std::string::npos && dlg.GetCount() > 0; },
                                20000));
    const std::filesystem::path screens = std::filesystem::path(KORV_BUILD_DIR) / "screens";
    std::filesystem::create_directories(screens);
    QTest::qWait(300);  // the count is written at most every tenth of a second
    dlg.repaint();
    EXPECT_TRUE(dlg.grab().save(QString::fromStdString((screens / "extract.png").string())));

    // A cancel during extraction stops it with IDCANCEL, and no word found before the stop is
    // saved to the book.
    dlg.SendMessage(WM_SKIN_BUTTON, CSkinDialog::ID_CANCEL, 0);
    ASSERT_TRUE(WaitUntil([&] { return dlg.GetState() == CExtractWordDlg::State::Stopped; }, 20000));
    EXPECT_EQ(dlg.GetResult(), IDCANCEL);
    EXPECT_TRUE(Book().empty());
}

}  // namespace
