#include "uikit/html/htmlschemes.h"

#include "platform/gbk.h"
#include "uikit/html/htmlbrowser.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QUrl>

// Qt's own, exported but not in its public headers: the context the OpenGL contexts
// of the application share when AA_ShareOpenGLContexts is set.
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* pContext);

namespace {

constexpr char kResScheme[] = "res";

QString& AppFolderOverride()
{
    static QString folder;
    return folder;
}

}  // namespace

void RegisterHtmlSchemes()
{
    // The web engine wants the application to share OpenGL contexts; the application
    // would then make the shared context as it starts, loading the OpenGL renderer
    // before the first window can paint, though the views draw without OpenGL. A
    // context never made stands in for it.
    if (!qt_gl_global_share_context()) {
        qt_gl_set_global_share_context(new QOpenGLContext);
        qAddPostRoutine([] {
            QOpenGLContext* pShared = qt_gl_global_share_context();
            qt_gl_set_global_share_context(nullptr);
            delete pShared;
        });
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
}

void SetHtmlAppFolder(const std::string& strFolder)
{
    AppFolderOverride() = GbkToQString(strFolder);
}

bool IsLocalPageUrl(const QUrl& url)
{
    if (url.scheme() == QLatin1String(kResScheme))
        return true;
    if (!url.isLocalFile())
        return false;
    const QString folder = AppFolderOverride().isEmpty() ? QCoreApplication::applicationDirPath()
                                                         : AppFolderOverride();
    const QString root = QFileInfo(folder).canonicalFilePath();
    const QString file = QFileInfo(url.toLocalFile()).canonicalFilePath();
    return !root.isEmpty() && !file.isEmpty() && file.startsWith(root + u'/');
}

void WarmUpHtmlEngine(std::function<void()> onWarm)
{
    HtmlEngine().WarmUp(std::move(onWarm));
}
