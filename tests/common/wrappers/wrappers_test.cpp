/*
 * Tests that the control wrappers call the right dispatch ids with the right argument types, and
 * convert results back. Each test runs against the fake control library, which logs calls. The
 * fixture copies that library into a temporary OCX folder and points XDG_CONFIG_HOME into the same
 * folder, so registration lands in a private registry. The tests create wrappers directly, or bind
 * them to a hosted control by dialog id. They then compare the log text read through DISPID_LOG,
 * and check failure codes for bad types, bad counts, failing calls and missing controls.
 */
#include "common/wrappers/lexidrumwrapctrl.h"
#include "common/wrappers/pocketunectrl.h"
#include "common/text/scrambler.h"
#include "common/wrappers/vidronactrl.h"
#include "common/wrappers/voxtrelctrl.h"

#include "fakewrapped/fakewrapped.h"
#include "platform/component.h"
#include "platform/fileio.h"
#include "platform/strutil.h"
#include "support/tempfolder.h"

#include <gtest/gtest.h>

#include <functional>

namespace fs = std::filesystem;

namespace {

// The four controls registered through the control registry of a private
// application folder, as the program registers its OCX folder at start.
class WrapperTest : public ::testing::Test {
protected:
    // The initializer uses m_tmp, which is safe only because m_tmp is declared before m_config and
    // so is constructed first.
    WrapperTest() : m_config("XDG_CONFIG_HOME", (m_tmp.Path() / "config").string())
    {
        fs::create_directories(m_tmp.Path() / "OCX");
        fs::copy_file(KORV_FAKEWRAPPED_PATH, m_tmp.Path() / "OCX" / "fakewrapped.so");
        // The folder holds one library, so exactly one registration is expected.
        EXPECT_EQ(RegisterControlsInFolder(FromDiskPath(m_tmp.Path() / "OCX")), 1);
    }

    static std::string Log(CControlWrapper& wrapper)
    {
        std::string strLog;
        // The log comes back as a wide-string result and converts into strLog. Reading it also
        // clears the control's record.
        EXPECT_EQ(wrapper.InvokeHelper(fakewrapped::DISPID_LOG, DISPATCH_METHOD, VT_BSTR, &strLog, {}), S_OK);
        return strLog;
    }

    TempFolder m_tmp;
    ScopedEnv m_config;
};

// %g prints true as "1", false as "0" and 2.75 as "2.75", which are the forms in results below.
std::string Text(double d) { return str::Format("%g", d); }

}  // namespace

TEST_F(WrapperTest, VoxtrelMethodsCallTheirIdsWithTheirTypes)
{
    QWidget mainWindow;
    CVoxtrelCtrl speech;
    // The wrapper becomes a child of mainWindow with control id 1080, as the next three checks
    // confirm.
    ASSERT_TRUE(speech.Create("", 0x10000000, QRect(0, 0, 20, 10), &mainWindow, 1080));
    EXPECT_EQ(speech.parentWidget(), &mainWindow);
    EXPECT_EQ(mainWindow.findChild<QWidget*>() , &speech);
    EXPECT_EQ(GetDlgCtrlID(&speech), 1080);

    struct Row {
        const char* name;
        std::function<std::string()> call;  // the result as text
        std::string strLog;
    };
    const Row rows[] = {
        {"Speak", [&] { return Text(speech.Speak("你好 world", FALSE, FALSE, TRUE)); }, "2 1:BSTR=你好 world,BOOL=False,BOOL=False,BOOL=True\n"},
        {"Speak2", [&] { return Text(speech.Speak2("b", TRUE, FALSE, FALSE)); }, "3 1:BSTR=b,BOOL=True,BOOL=False,BOOL=False\n"},
        {"GetDuration", [&] { return Text(speech.GetDuration("单词")); }, "5 1:BSTR=单词\n"},
        {"SetEnglishVoice", [&] { speech.SetEnglishVoice(-2); return std::string("-"); }, "7 1:I4=-2\n"},
        {"SetEnglishMaleVoice", [&] { speech.SetEnglishMaleVoice(); return std::string("-"); }, "9 1:\n"},
        {"SetEnglishFemaleVoice", [&] { speech.SetEnglishFemaleVoice(); return std::string("-"); }, "10 1:\n"},
        {"HasEnglishVoice", [&] { return Text(speech.HasEnglishVoice()); }, "17 1:\n"},
        {"HasChineseVoice", [&] { return Text(speech.HasChineseVoice()); }, "18 1:\n"},
        {"SetNotifyWindowMessage", [&] { return Text(speech.SetNotifyWindowMessage(0x80000001u)); }, "21 1:UI4=2147483649\n"},
    };
    // Results line up with the rows: the fake's per-id results, with "-" for methods that return
    // nothing. GetDuration shows id 5's 2.75, and 0x80000001 is logged unsigned as 2147483649.
    const char* results[] = {"1", "1", "2.75", "-", "-", "-", "1", "0", "1"};
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(rows[i].call(), results[i]);
        EXPECT_EQ(Log(speech), rows[i].strLog);
    }
}

// The audio page's player is made by its dialog template and bound by control id.
TEST_F(WrapperTest, PocketuneBoundFromTheTemplateScramblesItsFile)
{
    QWidget audioPage;
    QWidget* pControl = CreateHostedControl(CPocketuneCtrl::kProgId, &audioPage);
    ASSERT_NE(pControl, nullptr);
    SetDlgCtrlID(pControl, 1087);
    CPocketuneCtrl player;
    // No child carries id 1086, so binding to it fails.
    EXPECT_FALSE(player.BindDlgItem(1086, &audioPage));
    ASSERT_TRUE(player.BindDlgItem(1087, &audioPage));

    const std::string strPath = "/home/学生/Audio/第一课.mp3";
    player.SetMediaFile(strPath);
    const std::string strLog = Log(player);
    const std::string strPrefix = "2 1:BSTR=";
    ASSERT_EQ(strLog.substr(0, strPrefix.size()), strPrefix);
    // This strips the "2 1:BSTR=" prefix and the trailing newline, leaving only the argument.
    const std::string strArgument = strLog.substr(strPrefix.size(), strLog.size() - strPrefix.size() - 1);
    EXPECT_EQ(strArgument.size(), 2 * strPath.size());
    // The path is scrambled with key 7241 before the call: two letters per byte, hence twice the
    // length.
    EXPECT_EQ(UnscrambleText(strArgument, 7241), strPath);

    EXPECT_TRUE(player.Pause());
    EXPECT_EQ(player.GetPosition(), 12.5);
    // The position read back unchanged is taken as milliseconds.
    player.SetPosition(player.GetPosition());
    EXPECT_EQ(Log(player), "4 1:\n8 1:\n8 1:\n9 1:R8=12.5\n");
}

TEST_F(WrapperTest, InPlaceCallsAndFailures)
{
    QWidget filmPage;
    CVidronaCtrl player;
    ASSERT_TRUE(player.Create("", 0, QRect(0, 0, 40, 30), &filmPage, 2070));
    // Style 0 creates the control hidden.
    EXPECT_FALSE(player.isVisibleTo(&filmPage));
    BOOL bResult = FALSE;
    EXPECT_EQ(player.InvokeHelper(2, DISPATCH_METHOD, VT_BOOL, &bResult, {VT_BSTR, VT_BSTR, VT_I4},
                                  ScrambleText("a.avi", CVidronaCtrl::kFileKey), std::string(), 3),
              S_OK);
    EXPECT_TRUE(bResult);
    EXPECT_EQ(Log(player), "2 1:BSTR=" + ScrambleText("a.avi", 7241) + ",BSTR=,I4=3\n");

    struct Row {
        const char* name;
        std::function<HRESULT(double&)> call;
        HRESULT hr;
    };
    CLexidrumWrapCtrl unbound;
    // Type and count mismatches are rejected before the control is called, and DISPID_FAIL fails
    // without logging. Every row therefore leaves the log empty and resets the result from 7 to 0.
    const Row rows[] = {
        {"control fails", [&](double& d) { return player.InvokeHelper(fakewrapped::DISPID_FAIL, DISPATCH_METHOD, VT_R8, &d, {}); }, E_FAIL},
        {"text for a BOOL", [&](double& d) { return player.InvokeHelper(5, DISPATCH_METHOD, VT_R8, &d, {VT_BOOL}, std::string("x")); }, DISP_E_TYPEMISMATCH},
        {"number for text", [&](double& d) { return player.InvokeHelper(5, DISPATCH_METHOD, VT_R8, &d, {VT_BSTR}, 5); }, DISP_E_TYPEMISMATCH},
        {"codes and arguments differ", [&](double& d) { return player.InvokeHelper(5, DISPATCH_METHOD, VT_R8, &d, {VT_I4, VT_I4}, 1); }, DISP_E_BADPARAMCOUNT},
        {"result not a number", [&](double& d) { return player.InvokeHelper(fakewrapped::DISPID_LOG, DISPATCH_METHOD, VT_R8, &d, {}); }, DISP_E_TYPEMISMATCH},
        {"no control bound", [&](double& d) { return unbound.InvokeHelper(5, DISPATCH_METHOD, VT_R8, &d, {}); }, E_POINTER},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // This clears the record so that the check after each row sees only that row's calls.
        Log(player);
        double dResult = 7;
        EXPECT_EQ(row.call(dResult), row.hr);
        EXPECT_EQ(dResult, 0.0);
        EXPECT_EQ(Log(player), "");
    }

    // Once the control's window is gone the wrapper calls nothing.
    delete player.GetControlWidget();
    EXPECT_EQ(player.GetControlDispatch(), nullptr);
    EXPECT_EQ(player.InvokeHelper(17, DISPATCH_METHOD, VT_BOOL, &bResult, {}), E_POINTER);
    EXPECT_FALSE(bResult);
}

TEST_F(WrapperTest, UnregisteredClassCreatesNothing)
{
    // Pointing XDG_CONFIG_HOME at an empty folder hides the fixture's registration.
    ScopedEnv emptyRegistry("XDG_CONFIG_HOME", (m_tmp.Path() / "empty").string());
    QWidget window;
    CVoxtrelCtrl speech;
    EXPECT_FALSE(speech.Create("", 0x10000000, QRect(0, 0, 10, 10), &window, 1080));
    EXPECT_EQ(CreateHostedControl(CVoxtrelCtrl::kClsid, &window), nullptr);
    // On a wrapper that was never created, the query reports FALSE.
    EXPECT_FALSE(speech.HasEnglishVoice());
}
