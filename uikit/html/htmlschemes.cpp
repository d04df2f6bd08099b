#include "uikit/html/htmlschemes.h"

#include <QWebEnginePage>
#include <vector>

#include "platform/gbk.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QOpenGLContext>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <vector>

// Qt's own, exported but not in its public headers: the context the OpenGL contexts
// of the application share when AA_ShareOpenGLContexts is set.
Q_GUI_EXPORT QOpenGLContext* qt_gl_global_share_context();
Q_GUI_EXPORT void qt_gl_set_global_share_context(QOpenGLContext* pContext);

namespace {

constexpr char kResScheme[] = "res";
constexpr char kAppScheme[] = "app";
constexpr char kPageRoot[] = ":/pages";

QString& AppFolderOverride()
{
    static QString folder;
    return folder;
}

QString ExeFileName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

QByteArray MimeOf(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == u"htm" || suffix == u"html")
        return "text/html";
    if (suffix == u"css")
        return "text/css";
    if (suffix == u"js")
        return "text/javascript";
    if (suffix == u"png")
        return "image/png";
    if (suffix == u"gif")
        return "image/gif";
    if (suffix == u"jpg" || suffix == u"jpeg")
        return "image/jpeg";
    if (suffix == u"svg")
        return "image/svg+xml";
    return "application/octet-stream";
}

// Resource names are looked up as on the original system: without regard to case,
// one folder level at a time. Empty when there is no such page.
QString FindPage(const QString& relPath)
{
    QString current = QString::fromLatin1(kPageRoot);
    const QStringList parts = relPath.split(u'/', Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return {};
    for (const QString& part : parts) {
        if (part == u"." || part == u"..")
            return {};
        const QString exact = current + u'/' + part;
        if (QFileInfo::exists(exact)) {
            current = exact;
            continue;
        }
        QString found;
        for (const QString& entry : QDir(current).entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                found = current + u'/' + entry;
                break;
            }
        }
        if (found.isEmpty())
            return {};
        current = found;
    }
    return QFileInfo(current).isFile() ? current : QString();
}

class CResSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        const QUrl url = job->requestUrl();
        if (url.host().compare(ExeFileName(), Qt::CaseInsensitive) != 0) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        const QString path = FindPage(url.path());
        QFile file(path);
        if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
            job->fail(QWebEngineUrlRequestJob::UrlNotFound);
            return;
        }
        auto* buffer = new QBuffer(job);
        buffer->setData(file.readAll());
        job->reply(MimeOf(path), buffer);
    }
};

// "app:" is only ever a navigation that the page cancels; anything that tries to
// load it as content (an image, a frame) is refused.
class CAppSchemeHandler : public QWebEngineUrlSchemeHandler {
public:
    using QWebEngineUrlSchemeHandler::QWebEngineUrlSchemeHandler;

    void requestStarted(QWebEngineUrlRequestJob* job) override
    {
        job->fail(QWebEngineUrlRequestJob::RequestDenied);
    }
};

}  // namespace

void RegisterHtmlSchemes()
{
    // The web views draw the engine's frames as images (the software scene graph): the
    // pages are still forms and text, and where OpenGL is itself software, as on a
    // machine without a graphics driver, the OpenGL scene graph compiled its shaders
    // at a view's first showing (about 80 ms) and copied every frame back from the
    // renderer. The engine still asks for the OpenGL context its views would share,
    // which the application would make, loading the renderer before the first window
    // can paint; a context never made stands in for it.
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    if (!qt_gl_global_share_context()) {
        qt_gl_set_global_share_context(new QOpenGLContext);
        qAddPostRoutine([] {
            QOpenGLContext* pShared = qt_gl_global_share_context();
            qt_gl_set_global_share_context(nullptr);
            delete pShared;
        });
    }
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);

    QWebEngineUrlScheme res(kResScheme);
    res.setSyntax(QWebEngineUrlScheme::Syntax::Host);
    res.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                 QWebEngineUrlScheme::LocalAccessAllowed);
    QWebEngineUrlScheme::registerScheme(res);

    QWebEngineUrlScheme app(kAppScheme);
    app.setSyntax(QWebEngineUrlScheme::Syntax::Path);
    app.setFlags(QWebEngineUrlScheme::LocalScheme);
    QWebEngineUrlScheme::registerScheme(app);
}

QWebEngineProfile* HtmlProfile()
{
    static QWebEngineProfile* profile = [] {
        // No storage name: an off-the-record profile, owned by the application.
        auto* p = new QWebEngineProfile(QCoreApplication::instance());
        p->installUrlSchemeHandler(kResScheme, new CResSchemeHandler(p));
        p->installUrlSchemeHandler(kAppScheme, new CAppSchemeHandler(p));
        return p;
    }();
    return profile;
}

QWebEngineProfile* RemotePageProfile()
{
    static QWebEngineProfile* profile = new QWebEngineProfile(QCoreApplication::instance());
    return profile;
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
    static QWebEnginePage* pPage = nullptr;
    static bool bWarm = false;
    static std::vector<std::function<void()>> waiting;
    if (onWarm)
        waiting.push_back(std::move(onWarm));
    const auto tellWaiting = [] {
        std::vector<std::function<void()>> done;
        done.swap(waiting);
        for (auto& fn : done)
            fn();
    };
    if (bWarm) {
        tellWaiting();
        return;
    }
    if (pPage)
        return;
    // Owned by the profile, so it ends before the profile does.
    pPage = new QWebEnginePage(HtmlProfile(), HtmlProfile());
    QObject::connect(pPage, &QWebEnginePage::loadFinished, pPage, [tellWaiting] {
        bWarm = true;
        tellWaiting();
    });
    pPage->setHtml(QStringLiteral("<html></html>"));
}
