// The end of a program that used the web engine: the engine ends with the
// application, and every page must have ended before it, or the engine releases
// the page itself with a warning. The program end is that of a child run of this
// test program, whose output is read.

#include "htmltest_support.h"

#include "common/system/filehelpers.h"
#include "uikit/html/htmlschemes.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr char kChildVariable[] = "KORV_HTML_END_CHILD";

}  // namespace

// Run only as the child: warms the engine and shows a page, as the program does.
TEST(HtmlEngineEnd, ChildUsesTheEngine)
{
    if (!qEnvironmentVariableIsSet(kChildVariable))
        GTEST_SKIP() << "run by ProgramEndReleasesNoLivePage";
    bool bWarm = false;
    WarmUpHtmlEngine([&] { bWarm = true; });
    ASSERT_TRUE(WaitUntil([&] { return bWarm; }, 60000));
    TestOwner owner;
    auto* pHtml = new CHtmlCtrl(&owner);
    pHtml->setGeometry(0, 0, 780, 580);
    owner.show();
    pHtml->LoadPage(MakeResUrl("Basic.html"), "Init");
    ASSERT_TRUE(WaitUntil([&] { return !owner.commands.empty(); }, 60000));
}

TEST(HtmlEngineEnd, ProgramEndReleasesNoLivePage)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), QStringLiteral("1"));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=HtmlEngineEnd.ChildUsesTheEngine")});
    ASSERT_TRUE(child.waitForFinished(180000));
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput());
    const QString err = QString::fromLocal8Bit(child.readAllStandardError());
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0) << out.toStdString();
    EXPECT_TRUE(out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << out.toStdString();
    EXPECT_FALSE(err.contains(QStringLiteral("WebEnginePage still not deleted"))) << err.toStdString();
}
