#pragma once

// The door to the web engine. The engine and the libraries it brings take longer to
// load than everything the main window shows at start-up, so they live in a library
// of their own (libkorv_htmlengine.so, beside the program) that is loaded when the
// first page view is made; the program and the controls reach it only through the
// interfaces here.

#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <vector>

class QObject;
class QPoint;
class QPrinter;
class QWebEngineView;
class QWidget;

enum class HtmlProfileKind {
    Program,  // the program's pages: its schemes, kept in memory only
    Remote,   // pages from outside: no schemes of the program
    Default,  // the engine's own default profile
};

struct HtmlPageScript {
    QString strName;
    QString strSource;
    bool bMainWorld = false;  // else the isolated world of the program's calls
};

// How a view behaves. Every hook may be left empty: the engine's own behaviour then
// stands.
struct HtmlBrowserSetup {
    HtmlProfileKind profile = HtmlProfileKind::Program;
    // The view of a CHtmlCtrl: refuses drops, passes its input through inputFilter,
    // reports context menus instead of showing one, and prints no script errors.
    bool bControlView = false;
    QObject* pInputFilter = nullptr;
    QObject* pExternal = nullptr;  // window.external of the page's main world
    std::vector<HtmlPageScript> scripts;  // run as each document is created
    QString strPromptMarker;              // a prompt() with this text is a request to the host

    std::function<bool(const QUrl& url, bool bLinkClicked, bool bMainFrame)> acceptNavigation;
    std::function<bool()> blockNewWindow;
    std::function<void(const QString& text)> alert;
    std::function<bool(const QString& text)> confirm;
    // False refuses the request (the page's prompt() returns null).
    std::function<bool(const QString& request, QString* answer)> hostRequest;
    std::function<void(const QPoint& globalPos, bool bEditable, bool bSelection)> contextMenu;
    std::function<void(bool ok)> loadFinished;
    std::function<void(bool ok)> printFinished;
};

// A page view; its widget belongs to the parent it was made with, and the interface
// lives exactly as long as that widget.
class IHtmlBrowser {
public:
    virtual QWidget* Widget() = 0;
    virtual QWebEngineView* WebView() = 0;
    virtual void Load(const QUrl& url) = 0;
    virtual void SetHtml(const QString& html) = 0;
    virtual QUrl Url() const = 0;
    virtual bool IsLoading() const = 0;
    virtual void Stop() = 0;
    virtual void RunScript(const QString& script, bool bMainWorld,
                           std::function<void(const QVariant&)> onResult = {}) = 0;
    virtual void Print(QPrinter* pPrinter) = 0;
    virtual void ShowStandardMenu(const QPoint& globalPos) = 0;

protected:
    ~IHtmlBrowser() = default;
};

class IHtmlEngine {
public:
    virtual IHtmlBrowser* CreateBrowser(HtmlBrowserSetup setup, QWidget* pParent) = 0;
    // Starts the engine and its first page process with an empty page of the
    // program's profile; onWarm runs once it is ready (at once when it already is).
    virtual void WarmUp(std::function<void()> onWarm) = 0;

protected:
    ~IHtmlEngine() = default;
};

// The engine library's one export: its engine, made on the first call.
using PfnKorvHtmlEngine = IHtmlEngine* (*)();
inline constexpr const char* kHtmlEngineEntryName = "KorvHtmlEngine";
inline constexpr const char* kHtmlEngineLibraryName = "libkorv_htmlengine.so";

// The engine, its library loaded on the first call. A program that cannot load it
// cannot show any page: it says so and ends.
IHtmlEngine& HtmlEngine();
