/*
 * The engine-side view behind IHtmlBrowser, built over its own copy of the setup. The constructor
 * makes a CHtmlPage and offers pExternal to the main world as "external" over a web channel. It
 * also adds each setup script to the page and connects the load and print signals to their hooks.
 * The interface methods forward to the page or the view. For a control view, event() refuses drags
 * and hooks every render child widget, and contextMenuEvent reports to the hook instead of showing
 * a menu.
 */
#include "uikit/html/engine/htmlview.h"

#include "uikit/html/engine/htmlpage.h"

#include <QChildEvent>
#include <QContextMenuEvent>
#include <QMenu>
#include <QWebChannel>
#include <QWebEngineContextMenuRequest>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>

CHtmlView::CHtmlView(HtmlBrowserSetup setup, QWebEngineProfile* pProfile, QWidget* parent)
    : QWebEngineView(parent), m_setup(std::move(setup))
{
    if (m_setup.bControlView)
        setAcceptDrops(false);
    // m_setup is already built here, and the page keeps a reference to it; the view outlives the
    // page it parents.
    auto* pPage = new CHtmlPage(m_setup, pProfile, this);
    if (m_setup.pExternal) {
        auto* pChannel = new QWebChannel(pPage);
        pChannel->registerObject(QStringLiteral("external"), m_setup.pExternal);
        pPage->setWebChannel(pChannel, QWebEngineScript::MainWorld);
    }
    for (const HtmlPageScript& pageScript : m_setup.scripts) {
        QWebEngineScript script;
        script.setName(pageScript.strName);
        script.setSourceCode(pageScript.strSource);
        script.setWorldId(pageScript.bMainWorld ? QWebEngineScript::MainWorld : QWebEngineScript::ApplicationWorld);
        // Each script runs before the document's own scripts, in top frames only, so its helpers
        // exist when the page starts.
        script.setInjectionPoint(QWebEngineScript::DocumentCreation);
        script.setRunsOnSubFrames(false);
        pPage->scripts().insert(script);
    }
    setPage(pPage);
    if (m_setup.loadFinished)
        connect(pPage, &QWebEnginePage::loadFinished, this, [this](bool bOk) { m_setup.loadFinished(bOk); });
    if (m_setup.printFinished)
        connect(this, &QWebEngineView::printFinished, this, [this](bool bOk) { m_setup.printFinished(bOk); });
}

void CHtmlView::Load(const QUrl& url)
{
    page()->load(url);
}

void CHtmlView::SetHtml(const QString& html)
{
    page()->setHtml(html);
}

QUrl CHtmlView::Url() const
{
    return page()->url();
}

bool CHtmlView::IsLoading() const
{
    return page()->isLoading();
}

void CHtmlView::Stop()
{
    page()->triggerAction(QWebEnginePage::Stop);
}

void CHtmlView::RunScript(const QString& script, bool bMainWorld, std::function<void(const QVariant&)> onResult)
{
    const quint32 world = bMainWorld ? QWebEngineScript::MainWorld : QWebEngineScript::ApplicationWorld;
    // An empty callback takes the overload without one, so no result is sent back.
    if (onResult)
        page()->runJavaScript(script, world, std::move(onResult));
    else
        page()->runJavaScript(script, world);
}

void CHtmlView::Print(QPrinter* pPrinter)
{
    print(pPrinter);
}

void CHtmlView::ShowStandardMenu(const QPoint& globalPos)
{
    QMenu* menu = createStandardContextMenu();
    // popup() returns at once; the menu deletes itself once closed.
    menu->setAttribute(Qt::WA_DeleteOnClose, true);
    menu->popup(globalPos);
}

bool CHtmlView::event(QEvent* e)
{
    if (!m_setup.bControlView)
        return QWebEngineView::event(e);
    switch (e->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    // The event is consumed, so the base view never begins a drag or a drop.
    case QEvent::Drop: e->ignore(); return true;
    case QEvent::ChildAdded:
    case QEvent::ChildPolished:
        // The browser draws into a child widget that it may replace (a new render
        // process); every one of them passes its input through the control first.
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child())) {
            if (m_setup.pInputFilter) {
                // Removing first keeps a single installation when both ChildAdded and
                // ChildPolished arrive for the same child.
                child->removeEventFilter(m_setup.pInputFilter);
                child->installEventFilter(m_setup.pInputFilter);
            }
            child->setAcceptDrops(false);
        }
        break;
    default: break;
    }
    // The base view still handles the child event.
    return QWebEngineView::event(e);
}

void CHtmlView::contextMenuEvent(QContextMenuEvent* e)
{
    if (!m_setup.contextMenu) {
        QWebEngineView::contextMenuEvent(e);
        return;
    }
    QWebEngineContextMenuRequest* request = lastContextMenuRequest();
    // With no request, both flags are false.
    const bool bEditable = request && request->isContentEditable();
    const bool bSelection = request && !request->selectedText().isEmpty();
    m_setup.contextMenu(e->globalPos(), bEditable, bSelection);
    // Accepted, so the event does not travel on to the parent.
    e->accept();
}
