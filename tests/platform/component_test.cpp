/*
 * Tests the control registry by copying the built test control library into a temporary OCX folder
 * with chosen permission bits, registering that folder, and then creating controls by name or
 * class id and calling them through their dispatch interface. Each test gets a fresh temporary
 * folder and points XDG_CONFIG_HOME into it, so the registry file the tests check or write by hand
 * lives under config/Korvane there. The tests expect registration to count the 0755 copy and to
 * skip text files, subfolders and group- or world-writable copies. A hand-written registry file is
 * expected to pass the same checks when it is read back. The last test has the library post
 * messages to a host window by its handle.
 */
#include "platform/component.h"

#include "platform/fileio.h"
#include "platform/profile.h"
#include "platform/window.h"
#include "support/tempfolder.h"
#include "testcontrol/testcontrol.h"

#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

#include <dlfcn.h>

namespace fs = std::filesystem;

namespace {

// An application folder with an OCX folder and a private control registry.
class ComponentRegistry : public ::testing::Test {
protected:
    // XDG_CONFIG_HOME is pointed into the temporary folder, so the registry that registration
    // writes, checked at config/Korvane/controls.ini below, lands inside it. The OCX folder is
    // made here because every test registers from it or writes into it.
    ComponentRegistry() : m_config("XDG_CONFIG_HOME", (m_tmp.Path() / "config").string())
    {
        fs::create_directories(OcxFolder());
    }

    fs::path OcxFolder() const { return m_tmp.Path() / "OCX"; }

    // Copies the built test control library into the OCX folder under the given name and sets its
    // mode bits. The default 0755 is the mode the tests expect registration to accept; 0775 and
    // 0777 add group or world write permission and are expected to be skipped.
    fs::path AddLibrary(const char* name, fs::perms perms = fs::perms(0755))
    {
        const fs::path target = OcxFolder() / name;
        fs::copy_file(KORV_TESTCONTROL_PATH, target);
        fs::permissions(target, perms);
        return target;
    }

    // The write is asserted, so a failed write shows up as a test failure instead of as a file
    // that is silently missing.
    void AddTextFile(const char* name, const std::string& text)
    {
        ASSERT_TRUE(WriteFileAtomic(FromDiskPath(OcxFolder() / name), text));
    }

    // Declared before m_config because m_config's initializer reads m_tmp.Path(), and members are
    // built in declaration order.
    TempFolder m_tmp;
    ScopedEnv m_config;
};

TEST_F(ComponentRegistry, RegistersOnlyTrustedLibraries)
{
    AddTextFile("readme.txt", "not a library\n");
    // Starts with the ELF magic bytes yet is not a library, so registration has to look past the
    // first four bytes to reject it.
    AddTextFile("fake.so", "\x7f" "ELF but not really");
    const fs::path good = AddLibrary("korv_testcontrol.so");
    // Sorted after the good copy: had it been loaded, its path would have won.
    AddLibrary("zz_group_writable.so", fs::perms(0775));
    // A subfolder is not a library either; the count of 1 below shows that it, both text files and
    // the 0775 copy are all skipped.
    fs::create_directory(OcxFolder() / "subfolder");

    EXPECT_EQ(RegisterControlsInFolder(FromDiskPath(OcxFolder())), 1);

    const auto info = FindControlClass(testcontrol::kProgId);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->strClsid, testcontrol::kClsid);
    EXPECT_EQ(info->strProgId, testcontrol::kProgId);
    // The registry holds the canonical form of the good copy's path.
    EXPECT_EQ(ToDiskPath(info->strLibraryPath), fs::canonical(good));
    EXPECT_EQ(ControlRegistryPath(), FromDiskPath(m_tmp.Path() / "config" / "Korvane" / "controls.ini"));
}

TEST_F(ComponentRegistry, PreloadLoadsOnlyWhatRegistrationMayLoad)
{
    const fs::path good = AddLibrary("korv_testcontrol.so");
    const fs::path untrusted = AddLibrary("zz_group_writable.so", fs::perms(0775));

    // Preloading runs before registration, and the checks below look at what is actually loaded in
    // the process, so they show that preloading itself skipped the 0775 copy.
    PreloadControlsInFolder(FromDiskPath(OcxFolder()));
    EXPECT_EQ(RegisterControlsInFolder(FromDiskPath(OcxFolder())), 1);

    auto loaded = [](const fs::path& path) {
        // RTLD_NOLOAD returns a handle only if the library is already loaded, and never loads it;
        // the handle it returns adds a reference, so it is closed again at once.
        void* handle = ::dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
        if (handle)
            ::dlclose(handle);
        return handle != nullptr;
    };
    EXPECT_TRUE(loaded(good));
    EXPECT_FALSE(loaded(untrusted));
    ASSERT_TRUE(FindControlClass(testcontrol::kProgId));
}

TEST_F(ComponentRegistry, MissingFolderRegistersNothing)
{
    // A folder that does not exist registers zero controls instead of failing, and the lookup
    // afterwards finds nothing.
    EXPECT_EQ(RegisterControlsInFolder(FromDiskPath(m_tmp.Path() / "none")), 0);
    EXPECT_FALSE(FindControlClass(testcontrol::kProgId));
}

TEST_F(ComponentRegistry, CreatesByProgIdOrClassId)
{
    AddLibrary("korv_testcontrol.so");
    ASSERT_EQ(RegisterControlsInFolder(FromDiskPath(OcxFolder())), 1);

    // Every name here, including a lower-case spelling of the ProgID, must give a working control,
    // so lookup by name is expected not to depend on letter case.
    const char* names[] = {testcontrol::kProgId, "korvane.testcontrol.1", testcontrol::kClsid,
                           "{6b1e0c2a-5d3f-4e8b-9a71-2c4d5e6f7a80}"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // A fresh parent for each name; the control's widget must end up as its child.
        QWidget parent;
        const auto control = CreateControl(name, &parent);
        ASSERT_TRUE(control);
        EXPECT_EQ(control->Widget()->parentWidget(), &parent);
        Variant result;
        // DISPID_ADD is called with 2 and 40 and must answer 42, which shows that the call reaches
        // the control's own code.
        ASSERT_EQ(control->GetDispatch()->Invoke(testcontrol::DISPID_ADD, DISPATCH_METHOD, {Variant(2), Variant(40)},
                                                 &result),
                  S_OK);
        EXPECT_EQ(result, Variant(42));
    }
    // An unregistered ProgID and an unregistered class id both give an empty result.
    EXPECT_FALSE(CreateControl("Korvane.NoSuchControl.1", nullptr));
    EXPECT_FALSE(CreateControl("{00000000-0000-0000-0000-000000000000}", nullptr));
}

TEST_F(ComponentRegistry, ControlAnswersByIdAndName)
{
    AddLibrary("korv_testcontrol.so");
    ASSERT_EQ(RegisterControlsInFolder(FromDiskPath(OcxFolder())), 1);
    QWidget parent;
    const auto control = CreateControl(testcontrol::kProgId, &parent);
    ASSERT_TRUE(control);
    Dispatch* d = control->GetDispatch();

    Variant result;
    // A UTF-16 argument goes in, and the answer is expected to equal a Variant made from a narrow
    // string.
    EXPECT_EQ(d->InvokeByName("greet", DISPATCH_METHOD, {Variant(std::u16string(u"世界"))}, &result), S_OK);
    EXPECT_EQ(result, Variant("你好, 世界"));

    // Value is written as the text "17" and read back as the integer 17.
    EXPECT_EQ(d->Invoke(testcontrol::DISPID_VALUE, DISPATCH_PROPERTYPUT, {Variant("17")}, nullptr), S_OK);
    EXPECT_EQ(d->InvokeByName("Value", DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(result, Variant(17));

    parent.show();
    QTest::mouseClick(control->Widget(), Qt::LeftButton);
    QTest::mouseClick(control->Widget(), Qt::RightButton);
    // Both the left and the right click are counted, so the count after the two clicks is 2.
    EXPECT_EQ(d->Invoke(d->GetIDsOfNames("CLICKCOUNT"), DISPATCH_PROPERTYGET, {}, &result), S_OK);
    EXPECT_EQ(result, Variant(2));
    // The click count is read-only, and a put on it is refused with DISP_E_MEMBERNOTFOUND.
    EXPECT_EQ(d->Invoke(testcontrol::DISPID_CLICKCOUNT, DISPATCH_PROPERTYPUT, {Variant(0)}, nullptr),
              DISP_E_MEMBERNOTFOUND);

    // The image is filled black first, so a pixel the control does not paint cannot match
    // kFillRgb; the alpha byte is masked off before the comparison.
    QImage image(control->Widget()->size(), QImage::Format_RGB32);
    image.fill(Qt::black);
    control->Widget()->render(&image);
    EXPECT_EQ(image.pixel(2, 2) & 0xFFFFFF, testcontrol::kFillRgb);
}

TEST_F(ComponentRegistry, DispatchGoneWithWidget)
{
    AddLibrary("korv_testcontrol.so");
    ASSERT_EQ(RegisterControlsInFolder(FromDiskPath(OcxFolder())), 1);
    auto control = CreateControl(testcontrol::kProgId, nullptr);
    ASSERT_TRUE(control);
    // The dispatch follows the widget's lifetime: after the widget is deleted, GetDispatch returns
    // null.
    delete control->Widget();
    EXPECT_EQ(control->GetDispatch(), nullptr);
}

TEST_F(ComponentRegistry, UnregisterRemovesBothNames)
{
    AddLibrary("korv_testcontrol.so");
    ASSERT_EQ(RegisterControlsInFolder(FromDiskPath(OcxFolder())), 1);
    // Unregistering with both identifiers removes the ProgID entry and the class-id entry, and
    // each is checked below.
    EXPECT_EQ(UnregisterControlServer(testcontrol::kClsid, testcontrol::kProgId), S_OK);
    EXPECT_FALSE(FindControlClass(testcontrol::kProgId));
    EXPECT_FALSE(FindControlClass(testcontrol::kClsid));
}

TEST_F(ComponentRegistry, HandWrittenRegistryIsCheckedLikeOne)
{
    const fs::path good = AddLibrary("korv_testcontrol.so");
    const fs::path writable = AddLibrary("writable.so", fs::perms(0777));
    AddTextFile("text.so", "plain text");
    const std::string clsid = testcontrol::kClsid;
    // A ProgID section that names the class id, followed by the header of the class-id section.
    // Most cases append their own InprocServer32 line to this text; a few replace the whole text.
    const std::string entry = "[Korvane.TestControl.1]\r\nCLSID=" + clsid + "\r\n[" + clsid + "]\r\n";
    const struct {
        const char* name;
        std::string text;
        bool ok;
    } cases[] = {
        // the shape registration writes, to show that the rows below fail for their fault
        {"valid", entry + "InprocServer32=" + good.string() + "\r\n", true},
        {"binary", std::string("\0\xff\xfe[\x01]=\n\n\x80", 10), false},
        {"no_sections", "CLSID=" + clsid + "\nInprocServer32=" + good.string() + "\n", false},
        {"progid_not_a_class_id", "[Korvane.TestControl.1]\nCLSID=Korvane.TestControl.1\n", false},
        {"unterminated_section", "[Korvane.TestControl.1\nCLSID=" + clsid + "\n", false},
        {"relative_library", entry + "InprocServer32=OCX/korv_testcontrol.so\r\n", false},
        {"missing_library", entry + "InprocServer32=" + (OcxFolder() / "gone.so").string() + "\r\n", false},
        {"text_library", entry + "InprocServer32=" + (OcxFolder() / "text.so").string() + "\r\n", false},
        {"writable_library", entry + "InprocServer32=" + writable.string() + "\r\n", false},
        {"folder_as_library", entry + "InprocServer32=" + OcxFolder().string() + "\r\n", false},
    };
    // Each case overwrites the registry file directly and then asks for the control by both
    // identifiers. Only the valid row may give a control, so every other row fails for its own
    // fault alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The config folder is made before the write because nothing in this test runs
        // registration, which would otherwise make it.
        fs::create_directories(m_tmp.Path() / "config" / "Korvane");
        ASSERT_TRUE(WriteFileAtomic(ControlRegistryPath(), c.text));
        QWidget parent;
        EXPECT_EQ(CreateControl(testcontrol::kProgId, &parent).has_value(), c.ok);
        EXPECT_EQ(CreateControl(testcontrol::kClsid, &parent).has_value(), c.ok);
    }
    // An empty name and a name written as a section header find nothing either.
    EXPECT_FALSE(CreateControl("", nullptr));
    EXPECT_FALSE(CreateControl("[Korvane.TestControl.1]", nullptr));
}

}  // namespace

// A control library carries its own copy of the window layer; the handle of a host
// window must still reach the host, as controls tell their hosts of events this way.
TEST_F(ComponentRegistry, ControlPostsToItsHostByHandle)
{
    AddLibrary("korv_testcontrol.so");
    ASSERT_EQ(RegisterControlsInFolder(FromDiskPath(OcxFolder())), 1);

    // A host window that records the wParam of each WM_APP + 7 message it receives.
    class Host : public Window {
    public:
        Host()
        {
            OnMessage(WM_APP + 7, [this](WPARAM wParam, LPARAM) -> LRESULT {
                m_received.push_back(wParam);
                return 0;
            });
        }
        std::vector<WPARAM> m_received;
    };
    Host host;
    const auto control = CreateControl(testcontrol::kProgId, &host);
    ASSERT_TRUE(control);
    Variant result;
    // Asks the control to post WM_APP + 7 with the given wParam to a window handle. The handle
    // travels as a 32-bit integer, and the control's Boolean answer is returned.
    const auto post = [&](HWND hWnd, int wParam) {
        EXPECT_EQ(control->GetDispatch()->Invoke(testcontrol::DISPID_POSTTOWINDOW, DISPATCH_METHOD,
                                                 {Variant(static_cast<std::int32_t>(hWnd)), Variant(static_cast<std::int32_t>(WM_APP + 7)), Variant(wParam)},
                                                 &result),
                  S_OK);
        return result;
    };
    EXPECT_EQ(post(host.GetSafeHwnd(), 41), Variant(true));
    EXPECT_EQ(post(host.GetSafeHwnd(), 42), Variant(true));
    EXPECT_EQ(post(0x7FFFFFF0, 43), Variant(false));  // no such window
    // Posted messages arrive through the event loop, so the test waits up to 2000 ms for the two
    // messages sent to the real host, then checks that they came in order.
    EXPECT_TRUE(QTest::qWaitFor([&] { return host.m_received.size() == 2; }, 2000));
    EXPECT_EQ(host.m_received, (std::vector<WPARAM>{41, 42}));
}
