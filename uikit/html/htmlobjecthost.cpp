/*
 * Runs the controls a page places with object elements. Each control lives in its own holder, a
 * frameless top-level widget that is never put on screen, and the page drives it only through JSON
 * requests to HandleRequest. A "create" request makes the control and answers its key and member
 * list. Later requests name that key to call, read or write members through its Dispatch, to pass
 * mouse and wheel input to it, or to report that the element was placed. Any of these, and any
 * repaint the control makes itself, schedules one deferred render of the widget, which reaches the
 * paint callback as a PNG data URL under the control's key.
 */
#include "uikit/html/htmlobjecthost.h"

#include "platform/component.h"
#include "platform/gbk.h"
#include "platform/strutil.h"

#include <QApplication>
#include <QBuffer>
#include <QChildEvent>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <QWidget>

#include <cmath>

// The holder owns the control window, so dropping an entry destroys the control. widget is a
// QPointer and turns null when the control window is destroyed, and every lookup skips such an
// entry. bPaintPending merges repeated paint requests into one.
struct CHtmlObjectHost::Hosted {
    int nKey = 0;
    std::string strId;
    std::unique_ptr<QWidget> holder;  // top level, never on screen; owns the control window
    QPointer<QWidget> widget;
    Dispatch* pDispatch = nullptr;
    bool bPaintPending = false;
};

namespace {

// Every numeric type becomes a JSON double. Empty and Dispatch values, which JSON cannot carry,
// become null.
QJsonValue ToJson(const Variant& v)
{
    switch (v.Type()) {
    case VarType::Int32:
    case VarType::UInt32:
    case VarType::Int64:
    case VarType::Double: return v.ToDouble();
    case VarType::Bool: return v.ToBool();
    case VarType::String: return GbkToQString(v.ToString());
    case VarType::WString: {
        const std::u16string w = v.ToWString();
        return QString::fromUtf16(w.data(), static_cast<qsizetype>(w.size()));
    }
    case VarType::Empty:
    case VarType::Dispatch: break;
    }
    return QJsonValue();
}

// A whole number within the int32 range becomes Int32: 3.0 gives Int32 3, while 3.5 and 3e10 stay
// Double. Null, arrays and objects give an empty Variant.
Variant FromJson(const QJsonValue& value)
{
    if (value.isBool())
        return Variant(value.toBool());
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (std::floor(d) == d && d >= -2147483648.0 && d <= 2147483647.0)
            return Variant(static_cast<std::int32_t>(d));
        return Variant(d);
    }
    if (value.isString())
        return Variant(QStringToGbk(value.toString()));
    return Variant();
}

// Uses the DOM MouseEvent.button numbering: 0 left, 1 middle, 2 right. Any other value counts as
// left.
Qt::MouseButton JsButton(int button)
{
    switch (button) {
    case 1: return Qt::MiddleButton;
    case 2: return Qt::RightButton;
    default: return Qt::LeftButton;
    }
}

// The DOM buttons mask puts right at 2 and middle at 4, the reverse of the button numbering above.
Qt::MouseButtons JsButtons(int buttons)
{
    Qt::MouseButtons out;
    if (buttons & 1)
        out |= Qt::LeftButton;
    if (buttons & 2)
        out |= Qt::RightButton;
    if (buttons & 4)
        out |= Qt::MiddleButton;
    return out;
}

// Bits 1, 2 and 4 mean Shift, Ctrl and Alt; any other bit is ignored.
Qt::KeyboardModifiers JsModifiers(int modifiers)
{
    Qt::KeyboardModifiers out;
    if (modifiers & 1)
        out |= Qt::ShiftModifier;
    if (modifiers & 2)
        out |= Qt::ControlModifier;
    if (modifiers & 4)
        out |= Qt::AltModifier;
    return out;
}

// The success answer is {"value":...} in compact JSON. The error answer below is {"error":...}
// with the code in eight hex digits.
QString Reply(const QJsonValue& value)
{
    QJsonObject reply;
    reply.insert(QStringLiteral("value"), value);
    return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

QString ErrorReply(HRESULT hr)
{
    QJsonObject reply;
    reply.insert(QStringLiteral("error"),
                 QString::fromLatin1(str::Format("control call failed (0x%08X)", static_cast<unsigned>(hr))));
    return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

}  // namespace

CHtmlObjectHost::CHtmlObjectHost(std::function<void(int, const QString&)> onPaint,
                                 std::function<void(QWidget*)> onCreated, QObject* parent)
    : QObject(parent), m_onPaint(std::move(onPaint)), m_onCreated(std::move(onCreated))
{
}

CHtmlObjectHost::~CHtmlObjectHost() = default;

// m_nNextKey is not reset, so a key held by an earlier page never reaches a new control.
void CHtmlObjectHost::Clear()
{
    m_hosted.clear();
}

// Linear search that ignores entries whose control window has gone.
CHtmlObjectHost::Hosted* CHtmlObjectHost::Find(int key) const
{
    for (const auto& hosted : m_hosted)
        if (hosted->nKey == key && hosted->widget)
            return hosted.get();
    return nullptr;
}

// A page that writes an object element again under the same id (a chart redrawn at a
// new size) has its newest control in the document: the search runs from the newest.
Dispatch* CHtmlObjectHost::FindControl(const std::string& strId) const
{
    for (auto it = m_hosted.rbegin(); it != m_hosted.rend(); ++it)
        if ((*it)->widget && !strId.empty() && str::EqualsNoCase((*it)->strId, strId))
            return (*it)->pDispatch;
    return nullptr;
}

// Same search as FindControl, newest first. An empty id never matches.
QWidget* CHtmlObjectHost::FindWidget(const std::string& strId) const
{
    for (auto it = m_hosted.rbegin(); it != m_hosted.rend(); ++it)
        if ((*it)->widget && !strId.empty() && str::EqualsNoCase((*it)->strId, strId))
            return (*it)->widget;
    return nullptr;
}

// Text that is not valid JSON gives an empty object and so an empty op. Only "create" works
// without a key.
QString CHtmlObjectHost::HandleRequest(const QString& requestJson)
{
    const QJsonObject request = QJsonDocument::fromJson(requestJson.toUtf8()).object();
    const QString op = request.value(QStringLiteral("op")).toString();
    if (op == u"create") {
        // A class that cannot be made answers null, so the page keeps the element's
        // fallback and goes on with its other objects.
        const QJsonObject info = Create(request);
        return Reply(info.isEmpty() ? QJsonValue() : QJsonValue(info));
    }

    // A key that is unknown, or whose control has gone, answers an error before any member is
    // touched.
    Hosted* hosted = Find(request.value(QStringLiteral("key")).toInt());
    if (!hosted)
        return ErrorReply(E_FAIL);
    if (op == u"placed") {
        SchedulePaint(*hosted);
        return Reply(QJsonValue());
    }
    if (op == u"mouse" || op == u"wheel") {
        Forward(*hosted, request, op == u"wheel");
        return Reply(QJsonValue());
    }
    // "call" passes both flags, so the page can call a name that is a method or read one that is a
    // property.
    unsigned flags = 0;
    if (op == u"call")
        flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET;
    else if (op == u"get")
        flags = DISPATCH_PROPERTYGET;
    else if (op == u"put")
        flags = DISPATCH_PROPERTYPUT;
    else
        return ErrorReply(E_FAIL);
    // Invoke's error object is passed on as it is. A success is rewrapped so that only its value
    // goes back.
    const QJsonObject result = Invoke(*hosted, request, flags);
    if (result.contains(QStringLiteral("error")))
        return QString::fromUtf8(QJsonDocument(result).toJson(QJsonDocument::Compact));
    return Reply(result.value(QStringLiteral("value")));
}

// Width and height are clamped to 1..4096: a missing or zero width becomes 1, and 5000 becomes
// 4096. On failure the entry is dropped with its holder and the key counter is not advanced.
QJsonObject CHtmlObjectHost::Create(const QJsonObject& request)
{
    const std::string clsid = QStringToGbk(request.value(QStringLiteral("clsid")).toString());
    const QSize size(std::clamp(request.value(QStringLiteral("w")).toInt(), 1, 4096),
                     std::clamp(request.value(QStringLiteral("h")).toInt(), 1, 4096));

    auto hosted = std::make_unique<Hosted>();
    // WA_DontShowOnScreen is set before show(), so the holder counts as visible for layout and
    // rendering while no window appears.
    hosted->holder = std::make_unique<QWidget>(nullptr, Qt::Tool | Qt::FramelessWindowHint);
    hosted->holder->setAttribute(Qt::WA_DontShowOnScreen);
    hosted->holder->resize(size);
    std::optional<CreatedControl> created = CreateControl(clsid, hosted->holder.get());
    if (!created || !created->Widget() || !created->GetDispatch())
        return {};

    hosted->nKey = m_nNextKey++;
    hosted->strId = QStringToGbk(request.value(QStringLiteral("id")).toString());
    hosted->widget = created->Widget();
    hosted->pDispatch = created->GetDispatch();
    hosted->widget->setGeometry(QRect(QPoint(0, 0), size));
    hosted->holder->show();
    // Filters are installed after the control exists; children it adds later are picked up through
    // ChildAdded.
    Watch(hosted->holder.get());
    if (m_onCreated)
        m_onCreated(hosted->widget);

    QJsonArray members;
    // The page gets every member name with whether it is a property, so it can make matching
    // accessors on the element.
    for (const DispatchMember& member : hosted->pDispatch->GetMembers()) {
        QJsonObject m;
        m.insert(QStringLiteral("name"), GbkToQString(member.strName));
        m.insert(QStringLiteral("property"), member.bProperty);
        members.append(m);
    }
    QJsonObject info;
    info.insert(QStringLiteral("key"), hosted->nKey);
    info.insert(QStringLiteral("members"), members);
    // Pushed last, so the id searches, which run from the back, find it first.
    m_hosted.push_back(std::move(hosted));
    return info;
}

QJsonObject CHtmlObjectHost::Invoke(Hosted& hosted, const QJsonObject& request, unsigned flags)
{
    std::vector<Variant> args;
    for (const QJsonValue& arg : request.value(QStringLiteral("args")).toArray())
        args.push_back(FromJson(arg));
    Variant result;
    // The member call can run other code that clears the list or destroys the control, so the key
    // is saved and the entry is looked up again instead of being used through the reference.
    const int nKey = hosted.nKey;
    const HRESULT hr = hosted.pDispatch->InvokeByName(
        QStringToGbk(request.value(QStringLiteral("name")).toString()), flags, args, &result);
    if (Hosted* still = Find(nKey))
        SchedulePaint(*still);
    QJsonObject out;
    if (FAILED(hr)) {
        out.insert(QStringLiteral("error"),
                   QString::fromLatin1(str::Format("control call failed (0x%08X)", static_cast<unsigned>(hr))));
        return out;
    }
    out.insert(QStringLiteral("value"), ToJson(result));
    return out;
}

void CHtmlObjectHost::Forward(Hosted& hosted, const QJsonObject& request, bool bWheel)
{
    // x and y are in the control's coordinates. The deepest child under the point gets the event,
    // or the control itself when nothing is there.
    const QPoint pos(request.value(QStringLiteral("x")).toInt(), request.value(QStringLiteral("y")).toInt());
    QWidget* target = hosted.widget->childAt(pos);
    if (!target)
        target = hosted.widget;
    const QPointF local = target->mapFrom(hosted.widget.data(), QPointF(pos));
    const QPointF global = target->mapToGlobal(local);
    const Qt::MouseButtons buttons = JsButtons(request.value(QStringLiteral("buttons")).toInt());
    const Qt::KeyboardModifiers modifiers = JsModifiers(request.value(QStringLiteral("modifiers")).toInt());
    const int nKey = hosted.nKey;

    // dy 100 becomes an angle delta of 120, one notch.
    if (bWheel) {
        // A page scrolls about 100 pixels per notch; a wheel event counts 120 per notch.
        const QPoint angle(qRound(request.value(QStringLiteral("dx")).toDouble() * 1.2),
                           qRound(request.value(QStringLiteral("dy")).toDouble() * 1.2));
        QWheelEvent wheel(local, global, QPoint(), angle, buttons, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(target, &wheel);
    } else {
        const QString type = request.value(QStringLiteral("type")).toString();
        // Any type other than mousedown, mouseup or dblclick becomes a move with no button.
        QEvent::Type eventType = QEvent::MouseMove;
        Qt::MouseButton button = Qt::NoButton;
        if (type == u"mousedown")
            eventType = QEvent::MouseButtonPress;
        else if (type == u"mouseup")
            eventType = QEvent::MouseButtonRelease;
        else if (type == u"dblclick")
            eventType = QEvent::MouseButtonDblClick;
        if (eventType != QEvent::MouseMove)
            button = JsButton(request.value(QStringLiteral("button")).toInt());
        QMouseEvent mouse(eventType, local, global, button, buttons, modifiers);
        QApplication::sendEvent(target, &mouse);
    }
    // Sending the event can destroy the control, so it is looked up again by key.
    if (Hosted* still = Find(nKey))
        SchedulePaint(*still);
}

// Covers the widget and the descendants it has now; eventFilter adds the ones that come later.
void CHtmlObjectHost::Watch(QWidget* widget)
{
    widget->installEventFilter(this);
    for (QWidget* child : widget->findChildren<QWidget*>())
        child->installEventFilter(this);
}

// Never swallows an event. A paint-related event on a holder or any widget inside it schedules
// that control's render. m_bRendering keeps render()'s own paint events from scheduling the next
// render without end.
bool CHtmlObjectHost::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::ChildAdded:
        if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(e)->child()))
            Watch(child);
        break;
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
        if (!m_bRendering) {
            for (const auto& hosted : m_hosted) {
                if (hosted->widget && (watched == hosted->holder.get() || hosted->holder->isAncestorOf(
                                                                                 qobject_cast<QWidget*>(watched)))) {
                    SchedulePaint(*hosted);
                    break;
                }
            }
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, e);
}

// Coalesces requests into one zero-delay timer that runs after the current event. The timer
// captures the key, not the entry, so a control removed meanwhile is skipped.
void CHtmlObjectHost::SchedulePaint(Hosted& hosted)
{
    if (hosted.bPaintPending)
        return;
    hosted.bPaintPending = true;
    const int nKey = hosted.nKey;
    QTimer::singleShot(0, this, [this, nKey] { Paint(nKey); });
}

// The pending flag is cleared before rendering, so a change after this point schedules a new
// frame. The transparent fill together with PNG keeps unpainted areas see-through on the page.
void CHtmlObjectHost::Paint(int key)
{
    Hosted* hosted = Find(key);
    if (!hosted)
        return;
    hosted->bPaintPending = false;
    QImage image(hosted->widget->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    m_bRendering = true;
    hosted->widget->render(&image);
    m_bRendering = false;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    m_onPaint(key, QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()));
}
