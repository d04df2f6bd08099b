/*
 * Drives and inspects windows through its own xcb connection to the display that DISPLAY names,
 * keeping the root window of that connection's default screen in m_root. Input methods build
 * synthetic key, button and client-message events, stamp them from the rising counter m_nTime and
 * send them with xcb_send_event, flushing once per whole gesture. Click and DoubleClick also warp
 * the real pointer before their button events. Queries intern atoms through Atom and read window
 * lists through WindowListProperty, waiting for each reply and freeing it. Apart from IsOpen and
 * XWindow, the methods assume the connection opened.
 */
#include "x11driver.h"

#include <algorithm>

#include <QWidget>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

X11Driver::X11Driver()
{
    int nScreen = 0;
    // A null display name makes xcb use DISPLAY; nScreen receives that display's default screen
    // number.
    m_pConn = xcb_connect(nullptr, &nScreen);
    // A failed connect still returns an object that has to be disconnected; leaving m_pConn null
    // is what makes IsOpen report false.
    if (xcb_connection_has_error(m_pConn)) {
        xcb_disconnect(m_pConn);
        m_pConn = nullptr;
        return;
    }
    // The setup lists one root per screen, so stepping nScreen times reaches the default one, e.g.
    // one step for ":0.1".
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(m_pConn));
    for (int i = 0; i < nScreen && it.rem; ++i)
        xcb_screen_next(&it);
    m_root = it.data->root;
}

X11Driver::~X11Driver()
{
    if (m_pConn)
        xcb_disconnect(m_pConn);
}

std::uint32_t X11Driver::XWindow(const QWidget* pWindow)
{
    // winId creates the native window if the top-level has none yet, so the id is always a real X
    // window.
    return static_cast<std::uint32_t>(pWindow->window()->winId());
}

std::uint32_t X11Driver::Atom(const char* pName)
{
    // only_if_exists is 0, so an unknown name is created rather than failing; a missing reply
    // gives 0.
    xcb_intern_atom_reply_t* pReply =
        xcb_intern_atom_reply(m_pConn, xcb_intern_atom(m_pConn, 0, static_cast<std::uint16_t>(std::strlen(pName)), pName), nullptr);
    const std::uint32_t atom = pReply ? pReply->atom : 0;
    std::free(pReply);
    return atom;
}

std::vector<std::uint32_t> X11Driver::WindowListProperty(std::uint32_t window, const char* pProperty)
{
    std::vector<std::uint32_t> windows;
    xcb_get_property_reply_t* pReply = xcb_get_property_reply(
        m_pConn, xcb_get_property(m_pConn, 0, window, Atom(pProperty), XCB_ATOM_WINDOW, 0, 4096), nullptr);
    if (pReply && pReply->format == 32) {
        const auto* pValues = static_cast<const std::uint32_t*>(xcb_get_property_value(pReply));
        // The value length is in bytes, so 12 bytes become three window ids.
        windows.assign(pValues, pValues + xcb_get_property_value_length(pReply) / 4);
    }
    std::free(pReply);
    return windows;
}

bool X11Driver::HasWindowManager()
{
    // Only the root's EWMH check property is tested; the child window it names is not followed.
    return !WindowListProperty(m_root, "_NET_SUPPORTING_WM_CHECK").empty();
}

void X11Driver::RequestClose(const QWidget* pWindow)
{
    xcb_client_message_event_t ev;
    std::memset(&ev, 0, sizeof ev);
    ev.response_type = XCB_CLIENT_MESSAGE;
    ev.format = 32;
    ev.window = XWindow(pWindow);
    if (HasWindowManager()) {
        // A pager's request: the manager closes the window as its own button would.
        ev.type = Atom("_NET_CLOSE_WINDOW");
        ev.data.data32[0] = XCB_CURRENT_TIME;
        ev.data.data32[1] = 2;
        // EWMH managers take this request only from the root with these redirect and notify masks;
        // the event goes to whoever selected them.
        xcb_send_event(m_pConn, 0, m_root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char*>(&ev));
    } else {
        ev.type = Atom("WM_PROTOCOLS");
        ev.data.data32[0] = Atom("WM_DELETE_WINDOW");
        // Without a manager the delete protocol goes straight to the window, with a time 1000 past
        // the last event.
        ev.data.data32[1] = m_nTime += 1000;
        xcb_send_event(m_pConn, 0, ev.window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
    }
    xcb_flush(m_pConn);
}

std::uint8_t X11Driver::KeyCode(std::uint32_t keysym)
{
    const xcb_setup_t* pSetup = xcb_get_setup(m_pConn);
    const std::uint8_t nFirst = pSetup->min_keycode;
    const int nCount = pSetup->max_keycode - nFirst + 1;
    // The whole keyboard mapping is fetched on every call.
    xcb_get_keyboard_mapping_reply_t* pReply = xcb_get_keyboard_mapping_reply(
        m_pConn, xcb_get_keyboard_mapping(m_pConn, nFirst, static_cast<std::uint8_t>(nCount)), nullptr);
    std::uint8_t code = 0;
    if (pReply) {
        const xcb_keysym_t* pSyms = xcb_get_keyboard_mapping_keysyms(pReply);
        const int nPer = pReply->keysyms_per_keycode;
        // The mapping holds nPer keysyms per keycode, so index i belongs to keycode nFirst + i /
        // nPer: with min_keycode 8 and nPer 7, index 70 gives keycode 18. The first match wins,
        // and no match leaves 0.
        for (int i = 0; i < nCount * nPer && !code; ++i)
            if (pSyms[i] == keysym)
                code = static_cast<std::uint8_t>(nFirst + i / nPer);
    }
    std::free(pReply);
    return code;
}

void X11Driver::PressKey(const QWidget* pWindow, std::uint32_t keysym, bool bAlt)
{
    // Alt is sent as the Mod1 modifier bit.
    SendKey(XWindow(pWindow), keysym, bAlt ? XCB_MOD_MASK_1 : 0);
}

void X11Driver::TypeKey(std::uint32_t keysym)
{
    xcb_get_input_focus_reply_t* pFocus = xcb_get_input_focus_reply(m_pConn, xcb_get_input_focus(m_pConn), nullptr);
    const std::uint32_t focus = pFocus ? pFocus->focus : 0;
    std::free(pFocus);
    // With no focus window or focus following the pointer there is no single target, so nothing is
    // sent.
    if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT)
        return;
    SendKey(focus, keysym, 0);
}

void X11Driver::SendKey(std::uint32_t window, std::uint32_t keysym, std::uint16_t state)
{
    // Press and release each look up the keycode again and get times 10 apart.
    for (std::uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE}) {
        xcb_key_press_event_t ev;
        std::memset(&ev, 0, sizeof ev);
        ev.response_type = type;
        ev.detail = KeyCode(keysym);
        ev.time = m_nTime += 10;
        ev.root = m_root;
        ev.event = window;
        ev.same_screen = 1;
        ev.state = state;
        xcb_send_event(m_pConn, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
    }
    xcb_flush(m_pConn);
}

void X11Driver::SendButton(const QWidget* pWindow, QPoint ptWindow, std::uint8_t type)
{
    const QPoint ptGlobal = pWindow->window()->mapToGlobal(ptWindow);
    xcb_button_press_event_t ev;
    std::memset(&ev, 0, sizeof ev);
    ev.response_type = type;
    // Button 1 for press and release; motion carries no button.
    ev.detail = type == XCB_MOTION_NOTIFY ? 0 : 1;
    ev.time = m_nTime += 10;
    ev.root = m_root;
    ev.event = XWindow(pWindow);
    ev.root_x = static_cast<std::int16_t>(ptGlobal.x());
    ev.root_y = static_cast<std::int16_t>(ptGlobal.y());
    ev.event_x = static_cast<std::int16_t>(ptWindow.x());
    ev.event_y = static_cast<std::int16_t>(ptWindow.y());
    // Only the release reports button 1 as held, since it was down when the release happens.
    ev.state = type == XCB_BUTTON_RELEASE ? XCB_BUTTON_MASK_1 : 0;
    ev.same_screen = 1;
    // No flush here: Click and DoubleClick flush after their last event.
    xcb_send_event(m_pConn, 0, ev.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&ev));
}

void X11Driver::MovePointer(const QWidget* pWindow, QPoint ptWindow)
{
    const QPoint ptGlobal = pWindow->window()->mapToGlobal(ptWindow);
    // This moves the real pointer; it reaches the server with the flush that follows the button
    // events.
    xcb_warp_pointer(m_pConn, XCB_NONE, m_root, 0, 0, 0, 0, static_cast<std::int16_t>(ptGlobal.x()),
                     static_cast<std::int16_t>(ptGlobal.y()));
}

void X11Driver::Click(const QWidget* pWindow, QPoint ptWindow)
{
    m_nTime += 1000;
    MovePointer(pWindow, ptWindow);
    // The pointer comes to the point first, as a hand on a mouse brings it: the real
    // one, so that entering and leaving windows agree with the clicks.
    for (std::uint8_t type : {XCB_MOTION_NOTIFY, XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE})
        SendButton(pWindow, ptWindow, type);
    xcb_flush(m_pConn);
}

void X11Driver::DoubleClick(const QWidget* pWindow, QPoint ptWindow)
{
    m_nTime += 1000;
    MovePointer(pWindow, ptWindow);
    // Each event adds 10 to the time, so the two presses lie 20 apart and form a double click,
    // while the 1000 added first keeps it apart from earlier clicks.
    for (std::uint8_t type : {XCB_MOTION_NOTIFY, XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE, XCB_BUTTON_PRESS,
                              XCB_BUTTON_RELEASE})
        SendButton(pWindow, ptWindow, type);
    xcb_flush(m_pConn);
}

std::uint32_t X11Driver::TransientFor(const QWidget* pWindow)
{
    // WM_TRANSIENT_FOR has type WINDOW, so the list reader fits it; only the first entry counts.
    const std::vector<std::uint32_t> owners = WindowListProperty(XWindow(pWindow), "WM_TRANSIENT_FOR");
    return owners.empty() ? 0 : owners.front();
}

std::string X11Driver::WindowName(const QWidget* pWindow)
{
    std::string name;
    for (const char* pProperty : {"_NET_WM_NAME", "WM_NAME"}) {
        xcb_get_property_reply_t* pReply = xcb_get_property_reply(
            m_pConn, xcb_get_property(m_pConn, 0, XWindow(pWindow), Atom(pProperty), XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
            nullptr);
        if (pReply && pReply->format == 8)
            name.assign(static_cast<const char*>(xcb_get_property_value(pReply)),
                        static_cast<std::size_t>(xcb_get_property_value_length(pReply)));
        std::free(pReply);
        // An empty or missing _NET_WM_NAME falls back to WM_NAME; both empty gives an empty
        // string.
        if (!name.empty())
            break;
    }
    return name;
}

bool X11Driver::IsViewable(const QWidget* pWindow)
{
    xcb_get_window_attributes_reply_t* pReply =
        xcb_get_window_attributes_reply(m_pConn, xcb_get_window_attributes(m_pConn, XWindow(pWindow)), nullptr);
    // A failed request counts as not viewable.
    const bool bViewable = pReply && pReply->map_state == XCB_MAP_STATE_VIEWABLE;
    std::free(pReply);
    return bViewable;
}

std::vector<std::uint32_t> X11Driver::StackingOrder()
{
    // A window manager keeps the order of the windows it frames; without one the
    // root's children are the windows themselves.
    std::vector<std::uint32_t> order = WindowListProperty(m_root, "_NET_CLIENT_LIST_STACKING");
    if (!order.empty())
        return order;
    // Query-tree children come bottom to top, which matches the order of the manager's list.
    xcb_query_tree_reply_t* pReply = xcb_query_tree_reply(m_pConn, xcb_query_tree(m_pConn, m_root), nullptr);
    if (pReply) {
        const xcb_window_t* pChildren = xcb_query_tree_children(pReply);
        order.assign(pChildren, pChildren + xcb_query_tree_children_length(pReply));
    }
    std::free(pReply);
    return order;
}

bool X11Driver::IsStackedAbove(const QWidget* pUpper, const QWidget* pLower)
{
    // The root's child that holds a window: the window itself, or its frame.
    const auto rootChild = [this](std::uint32_t window) {
        // Climbs parents until one is the root; a failed query gives 0, which makes the comparison
        // false.
        for (;;) {
            xcb_query_tree_reply_t* pReply = xcb_query_tree_reply(m_pConn, xcb_query_tree(m_pConn, window), nullptr);
            if (!pReply)
                return std::uint32_t(0);
            const std::uint32_t parent = pReply->parent;
            std::free(pReply);
            if (parent == m_root || parent == 0)
                return window;
            window = parent;
        }
    };
    const std::uint32_t upper = rootChild(XWindow(pUpper)), lower = rootChild(XWindow(pLower));
    xcb_query_tree_reply_t* pReply = xcb_query_tree_reply(m_pConn, xcb_query_tree(m_pConn, m_root), nullptr);
    if (!pReply)
        return false;
    const xcb_window_t* pChildren = xcb_query_tree_children(pReply);
    // The root's children run bottom to top, so a later index means higher: a frame at index 5 is
    // above one at index 2.
    const std::vector<std::uint32_t> order(pChildren, pChildren + xcb_query_tree_children_length(pReply));
    std::free(pReply);
    const auto itUpper = std::find(order.begin(), order.end(), upper);
    const auto itLower = std::find(order.begin(), order.end(), lower);
    // Either window unresolved or absent from the root's children gives false.
    return upper && lower && itUpper != order.end() && itLower != order.end() && itUpper > itLower;
}
