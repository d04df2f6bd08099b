/*
 * Turns each window.external call from a page into something for the owning control. Every method
 * but Print builds a command string for the command callback, and Print alone runs the separate
 * print callback. The calls without an id send their bare name, and the element calls send a
 * prefix joined to the element's id. MethodNames gives the fifteen names in the order that numbers
 * them.
 */
#include "uikit/html/htmlexternal.h"

#include "platform/gbk.h"

CHtmlExternal::CHtmlExternal(std::function<void(std::string)> onCommand, std::function<void()> onPrint,
                             QObject* parent)
    : QObject(parent), m_onCommand(std::move(onCommand)), m_onPrint(std::move(onPrint))
{
}

const std::array<const char*, 15>& CHtmlExternal::MethodNames()
{
    // An entry's position plus one is its dispatch id (First is 1, OnTextKeyUp is 15), so moving
    // an entry changes which method an id reaches.
    static const std::array<const char*, 15> names = {
        "First",         "Previous",     "Next",           "Last",           "GoBack",
        "Find",          "Print",        "OnHtmlClick",    "OnHtmlDblClick", "OnHtmlFocus",
        "OnRadioClick",  "OnTextGetFocus", "OnTextKeyPress", "OnTextKeyDown", "OnTextKeyUp",
    };
    return names;
}

void CHtmlExternal::Command(const char* prefix, const QString& id)
{
    // The id is empty for the navigation calls, so the command is the prefix alone;
    // OnHtmlClick("btnOk") gives "Click_btnOk", with the id converted to GBK.
    m_onCommand(std::string(prefix) + QStringToGbk(id));
}

void CHtmlExternal::First() { Command("First"); }
void CHtmlExternal::Previous() { Command("Previous"); }
void CHtmlExternal::Next() { Command("Next"); }
void CHtmlExternal::Last() { Command("Last"); }
void CHtmlExternal::GoBack() { Command("GoBack"); }
void CHtmlExternal::Find() { Command("Find"); }
void CHtmlExternal::Print() { m_onPrint(); }
void CHtmlExternal::OnHtmlClick(const QString& id) { Command("Click_", id); }
void CHtmlExternal::OnHtmlDblClick(const QString& id) { Command("DblClick_", id); }
void CHtmlExternal::OnHtmlFocus(const QString& id) { Command("Focus_", id); }
void CHtmlExternal::OnRadioClick(const QString& id) { Command("RadioClick_", id); }
void CHtmlExternal::OnTextGetFocus(const QString& id) { Command("TextGetFocus_", id); }
void CHtmlExternal::OnTextKeyPress(const QString& id) { Command("TextKeyPress_", id); }
void CHtmlExternal::OnTextKeyDown(const QString& id) { Command("TextKeyDown_", id); }
void CHtmlExternal::OnTextKeyUp(const QString& id) { Command("TextKeyUp_", id); }
