#include "htmltest_support.h"

#include "platform/component.h"
#include "platform/gbk.h"
#include "platform/strutil.h"
#include "support/tempfolder.h"
#include "common/system/filehelpers.h"
#include "uikit/html/htmlschemes.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPrinter>
#include <QWheelEvent>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

namespace {

constexpr const char* kTestControlClsid = "{6B1E0C2A-5D3F-4E8B-9A71-2C4D5E6F7A80}";

// The test control library, registered in a private control registry.
class HtmlObjectTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_config = new TempFolder;
        s_env = new ScopedEnv("XDG_CONFIG_HOME", s_config->Path().string());
        const std::string folder = std::filesystem::path(KORV_TESTCONTROL_PATH).parent_path().string();
        ASSERT_GE(RegisterControlsInFolder(folder), 1);
    }
    static void TearDownTestSuite()
    {
        delete s_env;
        delete s_config;
    }

    void SetUp() override
    {
        owner = std::make_unique<TestOwner>();
        html = new TestHtmlCtrl(owner.get());
        html->setGeometry(0, 0, 780, 580);
        owner->show();
    }

    bool LoadControlPage(const std::string& strAddress)
    {
        owner->commands.clear();
        html->LoadPage(strAddress, "Init");
        return WaitUntil([&] { return !owner->commands.empty(); });
    }

    std::string CallText(const std::string& strFunc, const std::vector<std::string>& args = {})
    {
        Variant result;
        if (!html->ExecFunc(strFunc, args, &result))
            return "<failed>";
        return result.ToString();
    }

    std::string PictureSource()
    {
        Variant result;
        html->ExecFuncNoArgs("pictureSource", &result);
        return result.ToString();
    }

    static TempFolder* s_config;
    static ScopedEnv* s_env;
    MessageBoxLog boxes;
    std::unique_ptr<TestOwner> owner;
    TestHtmlCtrl* html = nullptr;
};

TempFolder* HtmlObjectTest::s_config = nullptr;
ScopedEnv* HtmlObjectTest::s_env = nullptr;

TEST_F(HtmlObjectTest, ControlIsCreatedCalledClickedDrawnAndPrinted)
{
    ASSERT_TRUE(FindControlClass(kTestControlClsid).has_value());
    ASSERT_TRUE(LoadControlPage(MakeResUrl("Control.html")));
    ASSERT_NE(html->GetControl("CTL"), nullptr);
    EXPECT_EQ(html->GetControl("unknown"), nullptr);  // a class the registry does not know
    EXPECT_EQ(html->GetControl("title"), nullptr);

    // Page script calls methods and properties by name.
    EXPECT_EQ(CallText("useControl"), "5|你好, Tom");
    EXPECT_EQ(CallText("setValue", {"7"}), "7");

    // The owner reaches the same control by element id.
    Variant sum;
    ASSERT_EQ(html->GetControl("ctl")->InvokeByName("Add", DISPATCH_METHOD, {Variant(40), Variant(2)}, &sum), S_OK);
    EXPECT_EQ(sum, Variant(std::int32_t(42)));

    // The page shows a picture of the control, taken again when it repaints.
    ASSERT_TRUE(WaitUntil([&] { return PictureSource().rfind("data:image/png", 0) == 0; }));
    const std::string before = PictureSource();
    ASSERT_EQ(html->GetControl("ctl")->InvokeByName("Value", DISPATCH_PROPERTYPUT, {Variant(9)}, nullptr), S_OK);
    EXPECT_TRUE(WaitUntil([&] { return PictureSource() != before; }));

    // A click on the picture reaches the control, from script and from the mouse.
    EXPECT_EQ(CallText("clickControl"), "True");
    EXPECT_EQ(CallText("clickCount"), "1");
    const std::vector<std::string> center = str::Split(CallText("centerOfControl"), ',');
    ASSERT_EQ(center.size(), 2u);
    QWidget* browser = html->GetBrowserView()->focusProxy();
    const QPoint pt(str::ToInt(center[0]), str::ToInt(center[1]));
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent ev(type, pt, browser->mapToGlobal(pt), Qt::LeftButton,
                       type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(browser, &ev);
    }
    EXPECT_TRUE(WaitUntil([&] { return CallText("clickCount") == "2"; }));

    // Wheel input on the picture reaches the control's window, a notch downwards.
    class WheelLog : public QObject {
    public:
        std::vector<int> deltas;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Wheel)
                deltas.push_back(static_cast<QWheelEvent*>(e)->angleDelta().y());
            return false;
        }
    } wheels;
    ASSERT_NE(html->GetControlWindow("ctl"), nullptr);
    html->GetControlWindow("ctl")->installEventFilter(&wheels);
    EXPECT_EQ(CallText("wheelControl"), "True");
    EXPECT_EQ(wheels.deltas, std::vector<int>{-120});

    // A picture of the page with its control, for a person to look at.
    WaitUntil([] { return false; }, 300);
    const QString screens = QStringLiteral(KORV_BUILD_DIR "/screens");
    QDir().mkpath(screens);
    EXPECT_TRUE(owner->grab().save(screens + QStringLiteral("/html-host.png")));

    // Printing shows the control as part of the page.
    TempFolder out;
    html->strPdfPath = out.Gbk("control.pdf");
    bool bFinished = false;
    QObject::connect(html, &CHtmlCtrl::printFinished, [&](bool) { bFinished = true; });
    html->Print();
    ASSERT_TRUE(WaitUntil([&] { return bFinished; }, 30000));
    QFile snapshot(GbkToQString(html->m_strPageUrl));
    ASSERT_TRUE(snapshot.open(QIODevice::ReadOnly));
    EXPECT_TRUE(snapshot.readAll().contains("data:image/png"));
    EXPECT_GT(QFileInfo(GbkToQString(html->strPdfPath)).size(), 0);
}

// Pages write some object elements after loading (the chart cells, the picture panel).
TEST_F(HtmlObjectTest, ObjectWrittenAfterLoadBecomesAControl)
{
    ASSERT_TRUE(LoadControlPage(MakeResUrl("Control.html")));
    ASSERT_EQ(html->GetControl("late"), nullptr);
    html->GetBrowserView()->page()->runJavaScript(
        QStringLiteral("var cell = document.createElement('div');"
                       "cell.innerHTML = '<object id=\"late\" classid=\"clsid:%1\" width=\"40\" height=\"20\"></object>';"
                       "document.body.appendChild(cell);")
            .arg(QString::fromLatin1(kTestControlClsid)));
    EXPECT_TRUE(WaitUntil([&] { return html->GetControl("late") != nullptr; }));
}

// The chart pages write their controls from the load command and call them at once;
// the control's making and the call both wait on the page, and were answered only
// after the call had given up (a failure box) now and then.
TEST_F(HtmlObjectTest, LoadCommandThatWritesAControlAndCallsItIsAnswered)
{
    std::vector<std::string> answers;
    owner->OnMessagePublic(WM_HTML_COMMAND, [&](WPARAM w, LPARAM) -> LRESULT {
        owner->commands.push_back(*reinterpret_cast<const std::string*>(w));
        html->SetBodyHtml(str::Format("<object id=\"late\" classid=\"clsid:%s\" width=\"40\" height=\"20\"></object>",
                                      kTestControlClsid),
                          TRUE);
        answers.push_back(CallText("useLate"));
        return 0;
    });
    constexpr int kLoads = 8;
    for (int i = 0; i < kLoads; ++i)
        ASSERT_TRUE(LoadControlPage(MakeResUrl("Control.html")));
    EXPECT_EQ(answers, std::vector<std::string>(kLoads, "42"));
    EXPECT_TRUE(boxes.texts.empty());
}

TEST_F(HtmlObjectTest, PagesOutsideTheApplicationFolderGetNoControls)
{
    TempFolder outside;
    const QString copy = QString::fromStdString((outside.Path() / "Control.html").string());
    ASSERT_TRUE(QFile::copy(QStringLiteral(":/pages/Control.html"), copy));
    ASSERT_TRUE(LoadControlPage(outside.Gbk("Control.html")));
    EXPECT_EQ(html->GetControl("ctl"), nullptr);
}

}  // namespace
