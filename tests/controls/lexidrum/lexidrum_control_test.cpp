// The word-list control as the program gets it: OCX/Lexidrum.so registered and
// created through the component model, called through its wrapper by dispatch id.

#include "lexidrumtest_support.h"

#include "common/system/filehelpers.h"
#include "common/lessons/wordinfo.h"
#include "platform/component.h"
#include "platform/fileio.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Passed as the window style to each Create call below.
constexpr DWORD kVisible = 0x10000000;

class LexidrumControl : public ::testing::Test {
protected:
    // XDG_CONFIG_HOME points into the temporary folder for as long as the fixture lives. The built
    // control library is copied into the OCX folder as Lexidrum.so, which is the folder each test
    // registers from.
    LexidrumControl() : m_config("XDG_CONFIG_HOME", (m_folder.Path() / "config").string())
    {
        fs::create_directories(m_folder.Path() / "OCX");
        fs::copy_file(KORV_LEXIDRUM_PATH, m_folder.Path() / "OCX" / "Lexidrum.so");
    }
    // Two tests set the application folder; clearing it keeps that process-wide setting from
    // reaching later tests.
    ~LexidrumControl() override { SetAppFolder(std::string()); }

    TempFolder m_folder;
    ScopedEnv m_config;
};

} // namespace

TEST_F(LexidrumControl, RegistersAndAnswersEveryDispatchId)
{
    // Registering the OCX folder must find exactly the one library copied there.
    ASSERT_EQ(RegisterControlsInFolder(FromDiskPath(m_folder.Path() / "OCX")), 1);
    const auto info = FindControlClass(CLexidrumWrapCtrl::kProgId);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->strClsid, CLexidrumWrapCtrl::kClsid);

    NotifyRecorder host;
    CLexidrumWrapCtrl wrap;
    ASSERT_TRUE(wrap.Create("", kVisible, QRect(0, 0, 200, 300), &host, 100));
    // Expected dispatch id for each member name; each name is resolved through the control's
    // dispatch interface.
    const std::pair<const char*, DISPID> members[] = {
        {"AboutBox", -552},        {"Init", 2},
        {"SetRowHeight", 3},       {"SetTextColor", 4},
        {"GetTextColor", 5},       {"SetBkColor", 6},
        {"GetBkColor", 7},         {"SetFontFace", 8},
        {"GetFontFace", 9},        {"SetFontSize", 10},
        {"GetFontSize", 11},       {"SetFontBold", 12},
        {"GetFontBold", 13},       {"SetFontItalic", 14},
        {"GetFontItalic", 15},     {"SetFontUnderline", 16},
        {"GetFontUnderline", 17},  {"Search", 18},
        {"GetSelectWordInfo", 19}, {"GetDictionary", 20},
        {"GetDictionaryID", 21},
    };
    for (const auto& [name, id] : members) {
        SCOPED_TRACE(name);
        EXPECT_EQ(wrap.GetControlDispatch()->GetIDsOfNames(name), id);
    }
    DWORD colour = 0;
    // In the table above, id 7 is GetBkColor. Invoking it by id returns the default background,
    // which is white.
    EXPECT_EQ(wrap.InvokeHelper(7, DISPATCH_METHOD, VT_UI4, &colour, {}), S_OK);
    EXPECT_EQ(colour, RGB(255, 255, 255));
}

TEST_F(LexidrumControl, HostReadsTheSelectedRecordInPlaceAfterTheNotice)
{
    SetAppFolder(m_folder.Gbk());
    WriteEnglishDictionary(m_folder, "EnDict");
    WriteChineseDictionary(m_folder, "CnDict");
    // Each index line is a name and a file id separated by a semicolon, one line for each of the
    // two dictionaries written above.
    WriteIndex(m_folder, "00英汉词典;EnDict\r\n01汉英词典;CnDict\r\n");
    ASSERT_EQ(RegisterControlsInFolder(FromDiskPath(m_folder.Path() / "OCX")), 1);

    NotifyRecorder host;
    CLexidrumWrapCtrl wrap;
    ASSERT_TRUE(wrap.Create("", kVisible, QRect(0, 0, 200, 300), &host, 100));
    host.show();
    wrap.Init();
    wrap.Search("take o");
    // The wrapper stands for the control's window: its parent hears of the change.
    ASSERT_EQ(host.notices.size(), 1u);
    // The notice carries WPARAM 0 while the English dictionary is in use, and WPARAM 1 after the
    // switch to Chinese below.
    EXPECT_EQ(host.notices[0], std::make_pair(WPARAM(0), LPARAM(0)));
    // GetSelectWordInfo hands back the control's own record. byFlag 1 marks the typed text as the
    // start of the selected word.
    WordInfo* pRecord = wrap.GetSelectWordInfo();
    ASSERT_NE(pRecord, nullptr);
    EXPECT_EQ(pRecord->strWord, "take off");
    EXPECT_EQ(pRecord->strExplain, "n. take off的释义");
    EXPECT_EQ(pRecord->byFlag, 1);

    wrap.Search("中");
    ASSERT_EQ(host.notices.size(), 2u);
    EXPECT_EQ(host.notices[1], std::make_pair(WPARAM(1), LPARAM(0)));
    // The same record, now holding the new selection; the whole address came back.
    EXPECT_EQ(wrap.GetSelectWordInfo(), pRecord);
    EXPECT_EQ(pRecord->strWord, "中国");
}

// The bundled dictionaries, as a learner sees the list beside a search box.
TEST_F(LexidrumControl, BundledDictionariesListEnglishAndChineseWords)
{
    // KORV_APP_DIR holds the bundled dictionaries, so this test lists real words rather than the
    // test dictionaries.
    const std::string appFolder = KORV_APP_DIR;
    SetAppFolder(appFolder);
    ASSERT_EQ(RegisterControlsInFolder(FromDiskPath(m_folder.Path() / "OCX")), 1);

    NotifyRecorder host;
    host.setWindowTitle(QStringLiteral("单词查询"));
    host.resize(260, 420);
    auto* layout = new QVBoxLayout(&host);
    auto* edit = new QLineEdit(&host);
    layout->addWidget(edit);
    CLexidrumWrapCtrl wrap;
    ASSERT_TRUE(wrap.Create("", kVisible, QRect(0, 0, 240, 380), &host, 100));
    // The wrapper is added with stretch 1, so the list fills the space under the search box in the
    // 260 x 420 window.
    layout->addWidget(&wrap, 1);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    wrap.Init();

    wrap.Search("学");
    WordInfo* pRecord = wrap.GetSelectWordInfo();
    ASSERT_NE(pRecord, nullptr);
    // Only as many leading bytes as the typed text are compared, since the selection may be a
    // longer word.
    EXPECT_EQ(pRecord->strWord.substr(0, 2), "学");

    edit->setText(QStringLiteral("appl"));
    wrap.Search("appl");
    EXPECT_EQ(pRecord->strWord.substr(0, 4), "appl");
    // Back in the English dictionary, the last notice again carries WPARAM 0.
    EXPECT_EQ(host.notices.back(), std::make_pair(WPARAM(0), LPARAM(0)));

    // The screenshot of the host goes to the build folder's screens directory.
    fs::create_directories(fs::path(KORV_BUILD_DIR) / "screens");
    EXPECT_TRUE(host.grab().save(QString::fromUtf8(KORV_BUILD_DIR "/screens/lexidrum.png")));
}
