// The engine library: page views, the program's schemes and profiles, and the
// warm-up of the engine, behind IHtmlEngine.

#include "uikit/html/engine/htmlview.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineUrlRequestJob>
#include <QWebEngineUrlScheme>
#include <QWebEngineUrlSchemeHandler>

#include <vector>

namespace {

constexpr char kResScheme[] = "res";
constexpr char kAppScheme[] = "app";
constexpr char kPageRoot[] = ":/pages";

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

std::vector<QPointer<QWebEngineProfile>>& MadeProfiles()
{
    static std::vector<QPointer<QWebEngineProfile>> profiles;
    return profiles;
}

// The pages a profile owns itself (the warm-up page) end before the engine does. The
// engine ends in the application's clean-up routines, which run before the
// application's children (the profiles) end, and it releases every page still alive
// then with a warning ("Expect troubles"). Clean-up routines run last-added first,
// and the engine adds its own when the first profile is made, before this one.
void EndProfilePages()
{
    for (const QPointer<QWebEngineProfile>& pProfile : MadeProfiles())
        if (pProfile)
            qDeleteAll(pProfile->findChildren<QWebEnginePage*>(Qt::FindDirectChildrenOnly));
    MadeProfiles().clear();
}

QWebEngineProfile* MakeProfile()
{
    // No storage name: an off-the-record profile, owned by the application.
    auto* pProfile = new QWebEngineProfile(QCoreApplication::instance());
    if (MadeProfiles().empty())
        qAddPostRoutine(EndProfilePages);
    MadeProfiles().emplace_back(pProfile);
    return pProfile;
}

QWebEngineProfile* ProgramProfile()
{
    static QWebEngineProfile* profile = [] {
        QWebEngineProfile* p = MakeProfile();
        p->installUrlSchemeHandler(kResScheme, new CResSchemeHandler(p));
        p->installUrlSchemeHandler(kAppScheme, new CAppSchemeHandler(p));
        return p;
    }();
    return profile;
}

// A second in-memory profile for pages from outside (image searches).
QWebEngineProfile* RemoteProfile()
{
    static QWebEngineProfile* profile = MakeProfile();
    return profile;
}

class CHtmlEngine : public IHtmlEngine {
public:
    CHtmlEngine()
    {
        // Before the engine's first profile, which fixes the schemes Chromium knows.
        QWebEngineUrlScheme res(kResScheme);
        res.setSyntax(QWebEngineUrlScheme::Syntax::Host);
        res.setFlags(QWebEngineUrlScheme::SecureScheme | QWebEngineUrlScheme::LocalScheme |
                     QWebEngineUrlScheme::LocalAccessAllowed);
        QWebEngineUrlScheme::registerScheme(res);

        QWebEngineUrlScheme app(kAppScheme);
        app.setSyntax(QWebEngineUrlScheme::Syntax::Path);
        app.setFlags(QWebEngineUrlScheme::LocalScheme);
        QWebEngineUrlScheme::registerScheme(app);

        // The views draw the engine's frames as images (the software scene graph):
        // the pages are forms and text, and where OpenGL is itself software, as on a
        // machine without a graphics driver, the OpenGL scene graph compiled its
        // shaders at a view's first showing (about 80 ms) and copied every frame back
        // from the renderer. Set before the first view.
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    }

    IHtmlBrowser* CreateBrowser(HtmlBrowserSetup setup, QWidget* pParent) override
    {
        QWebEngineProfile* pProfile = nullptr;
        switch (setup.profile) {
        case HtmlProfileKind::Program: pProfile = ProgramProfile(); break;
        case HtmlProfileKind::Remote: pProfile = RemoteProfile(); break;
        case HtmlProfileKind::Default: pProfile = QWebEngineProfile::defaultProfile(); break;
        }
        return new CHtmlView(std::move(setup), pProfile, pParent);
    }

    void WarmUp(std::function<void()> onWarm) override
    {
        if (onWarm)
            m_waiting.push_back(std::move(onWarm));
        if (m_bWarm) {
            TellWaiting();
            return;
        }
        if (m_pWarmPage)
            return;
        // Owned by the profile, which ends it before the engine ends.
        m_pWarmPage = new QWebEnginePage(ProgramProfile(), ProgramProfile());
        QObject::connect(m_pWarmPage, &QWebEnginePage::loadFinished, m_pWarmPage, [this] {
            m_bWarm = true;
            TellWaiting();
        });
        m_pWarmPage->setHtml(QStringLiteral("<html></html>"));
    }

private:
    void TellWaiting()
    {
        std::vector<std::function<void()>> done;
        done.swap(m_waiting);
        for (auto& fn : done)
            fn();
    }

    QWebEnginePage* m_pWarmPage = nullptr;
    bool m_bWarm = false;
    std::vector<std::function<void()>> m_waiting;
};

}  // namespace

extern "C" __attribute__((visibility("default"))) IHtmlEngine* KorvHtmlEngine()
{
    static CHtmlEngine engine;
    return &engine;
}
