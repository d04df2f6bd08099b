#include "common/text/traditional.h"
#include "platform/commondialogs.h"
#include "platform/fileio.h"
#include "platform/gbk.h"
#include "support/screenshot.h"
#include "support/tempfolder.h"
#include "support/wait.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Qt's own dialogs, buttons and menus as the program shows them: in Chinese, and file
// dialogs that start in the user's folders rather than the program's.

namespace {

QString Translated(const char* pContext, const char* pSource)
{
    return QCoreApplication::translate(pContext, pSource);
}

// Runs `handle` on the file dialog once it is open (from inside its modal loop).
class FileDialogHandler {
public:
    explicit FileDialogHandler(std::function<void(QFileDialog&)> handle) : m_handle(std::move(handle))
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* pDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!pDialog || !pDialog->isVisible())
                return;
            m_timer.stop();
            m_handle(*pDialog);
        });
        m_timer.start();
    }

private:
    std::function<void(QFileDialog&)> m_handle;
    QTimer m_timer;
};

}  // namespace

TEST(MainWindowStandardDialogs, QtTextsReadInChinese)
{
    // What a user meets in the save, print and message dialogs and in the context
    // menus of edit boxes and pages.
    struct Row {
        const char* pContext;
        const char* pSource;
        const char* pChinese;  // GBK
    } rows[] = {
        {"QFileDialog", "Save As", "另存为"},
        {"QFileDialog", "Look in:", "查找范围："},
        {"QFileDialog", "File &name:", "文件名称(&N)："},
        {"QPrintDialog", "Print to File (PDF)", "打印到文件(PDF)"},
        {"QPrintDialog", "&Options >>", "选项(&O) >>"},
        {"QPlatformTheme", "Cancel", "取消"},
        {"QPlatformTheme", "Save", "保存"},
        {"QWidgetTextControl", "&Copy", "复制(&C)"},
        {"RenderViewContextMenuQt", "Back", "后退"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.pSource);
        EXPECT_EQ(QStringToGbk(Translated(row.pContext, row.pSource)), row.pChinese);
    }
}

TEST(MainWindowStandardDialogs, TraditionalInterfaceGetsTraditionalTexts)
{
    SetTraditionalChinese(TRUE);
    InstallChineseQtTexts();
    const QString saveAs = Translated("QFileDialog", "Save As");
    // Qt ships no Traditional catalogue of the web engine: its Simplified one is converted.
    const QString back = Translated("RenderViewContextMenuQt", "Back");
    SetTraditionalChinese(FALSE);
    InstallChineseQtTexts();

    EXPECT_EQ(QStringToGbk(saveAs), "另存新檔");
    EXPECT_EQ(QStringToGbk(back), "後退");
    EXPECT_EQ(QStringToGbk(Translated("QFileDialog", "Save As")), "另存为") << "Simplified again, nothing left over";
    EXPECT_EQ(QStringToGbk(Translated("RenderViewContextMenuQt", "Back")), "后退");
}

TEST(MainWindowStandardDialogs, SaveDialogStartsAtHomeThenInTheLastFolderUsed)
{
    TempFolder folder;
    const std::string strChosen = folder.Gbk("第1课.mp3");

    FileDialogOptions options;
    options.bOpen = false;
    options.strTitle = "导出到文件";
    options.strFilter = "mp3文件(*.mp3)|*.mp3||";
    options.strDefExt = "mp3";
    options.strFileName = "第1课";  // a bare name, as the export page gives it

    QString firstFolder, lookInText;
    QStringList buttonTexts;
    bool bShown = false;
    std::vector<std::string> paths;
    {
        FileDialogHandler handler([&](QFileDialog& dialog) {
            bShown = true;
            firstFolder = dialog.directory().absolutePath();
            if (auto* pLookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel")))
                lookInText = pLookIn->text();
            for (QPushButton* pButton : dialog.findChildren<QPushButton*>())
                buttonTexts << pButton->text();
            dialog.resize(760, 460);
            SaveScreen(dialog, "save-dialog.png");
            dialog.selectFile(QString::fromStdString(ToDiskPath(strChosen).string()));
            static_cast<QDialog&>(dialog).accept();  // the dialog checks the name as its Save button does
        });
        paths = ShowFileDialog(nullptr, options);
    }
    ASSERT_TRUE(bShown);
    EXPECT_EQ(firstFolder, QDir(QDir::homePath()).absolutePath()) << "not the program's folder";
    EXPECT_EQ(QStringToGbk(lookInText), "查找范围：");
    EXPECT_TRUE(buttonTexts.contains(GbkToQString("保存(&S)")) || buttonTexts.contains(GbkToQString("保存")))
        << buttonTexts.join(u'|').toStdString();
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths.front(), strChosen);

    QString secondFolder;
    {
        FileDialogHandler handler([&](QFileDialog& dialog) {
            secondFolder = dialog.directory().absolutePath();
            dialog.reject();
        });
        EXPECT_TRUE(ShowFileDialog(nullptr, options).empty());
    }
    EXPECT_EQ(secondFolder, QDir(QString::fromStdString(folder.Path().string())).absolutePath());

    // A folder the caller gives wins over the last one.
    TempFolder other;
    options.strInitialDir = other.Gbk();
    QString thirdFolder;
    {
        FileDialogHandler handler([&](QFileDialog& dialog) {
            thirdFolder = dialog.directory().absolutePath();
            dialog.reject();
        });
        EXPECT_TRUE(ShowFileDialog(nullptr, options).empty());
    }
    EXPECT_EQ(thirdFolder, QDir(QString::fromStdString(other.Path().string())).absolutePath());
}
