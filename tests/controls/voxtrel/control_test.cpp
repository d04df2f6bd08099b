// The control library as the program meets it: registered from OCX/, created by
// its class, called by name and by dispatch id, and through the main window's
// wrapper.

#include "common/wrappers/voxtrelctrl.h"
#include "platform/component.h"
#include "platform/fileio.h"
#include "platform/strutil.h"
#include "platform/window.h"
#include "support/tempfolder.h"

#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

// The names in dispatch order: member i must have DISPID i + 1. Init is 1, Speak is 2,
// GetAudioVolume is 31 and Set is 32, so reordering or inserting a name changes the ids that
// callers use by number.
constexpr const char* kMethods[] = {
    "Init", "Speak", "Speak2", "Stop", "GetDuration", "SetRate", "SetEnglishVoice", "SetChineseVoice",
    "SetEnglishMaleVoice", "SetEnglishFemaleVoice", "SetChineseMaleVoice", "SetChineseFemaleVoice",
    "HasEnglishMaleVoice", "HasEnglishFemaleVoice", "HasChineseMaleVoice", "HasChineseFemaleVoice",
    "HasEnglishVoice", "HasChineseVoice", "GetVoiceType", "SaveAsWav", "SetNotifyWindowMessage", "GetEvent",
    "GetEventValue", "GetStatus", "GetStatusStartValue", "GetStatusEndValue", "GetCurrentVoice", "SetVoice",
    "SetSpokenInfo", "SetAudioVolume", "GetAudioVolume", "Set"};

class VoxtrelLibrary : public ::testing::Test {
protected:
    // m_tmp is declared before m_config, so it is built first and its Path() is valid in this
    // initializer. XDG_CONFIG_HOME is pointed inside the temporary folder so configuration does
    // not reach the user's own.
    VoxtrelLibrary() : m_config("XDG_CONFIG_HOME", (m_tmp.Path() / "config").string())
    {
        fs::create_directories(m_tmp.Path() / "OCX");
        // Copies the built library into OCX as Voxtrel.so, so the folder holds exactly the one
        // control that registration is expected to count.
        fs::copy_file(KORV_VOXTREL_PATH, m_tmp.Path() / "OCX" / "Voxtrel.so");
    }

    TempFolder m_tmp;
    ScopedEnv m_config;
};

TEST_F(VoxtrelLibrary, RegistersItsClassAndProgId)
{
    ASSERT_EQ(RegisterControlsInFolder(m_tmp.Gbk("OCX")), 1);
    // The lookup uses the lower-case ProgID.
    const auto info = FindControlClass("voxtrel.voxtrelocxctrl.1");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->strClsid, CVoxtrelCtrl::kClsid);
}

TEST_F(VoxtrelLibrary, AnswersAllMethodsByNameAndId)
{
    ASSERT_EQ(RegisterControlsInFolder(m_tmp.Gbk("OCX")), 1);
    Window parent;
    auto created = CreateControl(CVoxtrelCtrl::kProgId, &parent);
    ASSERT_TRUE(created);
    Dispatch* pDispatch = created->GetDispatch();
    ASSERT_NE(pDispatch, nullptr);

    const auto members = pDispatch->GetMembers();
    ASSERT_EQ(members.size(), std::size(kMethods));
    for (std::size_t i = 0; i < members.size(); ++i) {
        SCOPED_TRACE(kMethods[i]);
        EXPECT_EQ(members[i].id, DISPID(i + 1));
        EXPECT_EQ(members[i].strName, kMethods[i]);
        EXPECT_FALSE(members[i].bProperty);
        // Lower-cased names must map to the same ids, so name lookup does not depend on case.
        EXPECT_EQ(pDispatch->GetIDsOfNames(str::ToLower(kMethods[i])), DISPID(i + 1));
    }

    Variant result;
    ASSERT_EQ(pDispatch->InvokeByName("HasChineseVoice", DISPATCH_METHOD, {}, &result), S_OK);
    EXPECT_TRUE(result.ToBool());
    // Id 31 is GetAudioVolume, which answers 0 here.
    ASSERT_EQ(pDispatch->Invoke(31, DISPATCH_METHOD, {}, &result), S_OK);
    EXPECT_EQ(result.ToInt32(-1), 0);
    // Id 2 is Speak, which takes more than the single argument given, so the call fails on the
    // argument count.
    EXPECT_EQ(pDispatch->Invoke(2, DISPATCH_METHOD, {Variant("x")}, &result), DISP_E_BADPARAMCOUNT);
    // 33 is one past Set, the last id.
    EXPECT_EQ(pDispatch->Invoke(33, DISPATCH_METHOD, {}, &result), DISP_E_MEMBERNOTFOUND);
}

TEST_F(VoxtrelLibrary, SpeaksThroughTheMainWindowsWrapper)
{
    ASSERT_EQ(RegisterControlsInFolder(m_tmp.Gbk("OCX")), 1);
    Window mainWindow;
    CVoxtrelCtrl speech;
    ASSERT_TRUE(speech.Create("", 0, QRect(0, 0, 1, 1), &mainWindow, 1080));
    // Id 1 is Init, called by number before any voice is queried or chosen.
    speech.InvokeHelper(1, DISPATCH_METHOD, VT_EMPTY, nullptr, {});
    EXPECT_TRUE(speech.HasEnglishVoice());
    EXPECT_TRUE(speech.HasChineseVoice());
    speech.SetEnglishMaleVoice();
    // Succeeds only after a voice has been chosen by the line above.
    EXPECT_TRUE(speech.SetNotifyWindowMessage(mainWindow.GetSafeHwnd()));
    EXPECT_TRUE(speech.Speak("hello", FALSE, FALSE, TRUE));
    EXPECT_GT(speech.GetDuration("hello"), 0.2);
    EXPECT_TRUE(speech.Speak2("world", FALSE, FALSE, TRUE));
}

}  // namespace
