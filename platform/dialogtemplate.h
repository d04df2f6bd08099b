#pragma once

// Dialog templates as C++ tables: what a resource script said about a dialog
// (caption, size and font, controls with ids and rectangles in dialog units), kept
// in resources/<deliverable>/ and instantiated by Dialog.

#include <QRect>

#include <string>
#include <vector>

#include "platform/types.h"

class QFont;

enum class DlgCtrlKind {
    Static,       // text label
    Button,       // push button
    DefButton,    // default push button: Enter clicks it
    CheckBox,
    Radio,
    Edit,         // single line, or multiline with DlgCtrlStyle::Multiline
    Combo,        // drop-down list, editable with DlgCtrlStyle::DropDown
    ListBox,
    ListView,
    Tree,
    Slider,
    Progress,
    GroupBox,     // frame with a title; the controls it frames are the dialog's children
    Placeholder,  // empty area that code replaces with its own window
    Custom,       // a control made by the factory set with Dialog::SetControlFactory
};

// Style bits of a control that change behaviour or look.
namespace DlgCtrlStyle {
inline constexpr unsigned Group = 1u << 0;      // starts a group (radio groups end here)
inline constexpr unsigned TabStop = 1u << 1;
inline constexpr unsigned Disabled = 1u << 2;
inline constexpr unsigned Hidden = 1u << 3;
inline constexpr unsigned AutoRadio = 1u << 4;  // radios of one group exclude each other
inline constexpr unsigned Multiline = 1u << 5;
inline constexpr unsigned ReadOnly = 1u << 6;
inline constexpr unsigned Password = 1u << 7;
inline constexpr unsigned Number = 1u << 8;     // edit accepts digits only
inline constexpr unsigned Checked = 1u << 9;    // check box or radio starts checked
inline constexpr unsigned WantReturn = 1u << 10;  // multiline edit keeps Enter
inline constexpr unsigned VScroll = 1u << 11;
inline constexpr unsigned HScroll = 1u << 12;
inline constexpr unsigned Center = 1u << 13;    // static text centred
inline constexpr unsigned Right = 1u << 14;     // static text right-aligned
inline constexpr unsigned DropDown = 1u << 15;  // combo with an editable field
inline constexpr unsigned Sort = 1u << 16;      // combo or list box keeps items sorted
inline constexpr unsigned Vertical = 1u << 17;  // vertical slider or progress bar
inline constexpr unsigned MultiSel = 1u << 18;  // list box or list view with several selected
inline constexpr unsigned Notify = 1u << 19;    // static reports clicks
}  // namespace DlgCtrlStyle

// A rectangle in dialog units.
struct DlgRect {
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct DlgControl {
    DlgCtrlKind kind = DlgCtrlKind::Static;
    int nID = -1;
    DlgRect rect;
    std::string strText;       // GBK
    unsigned nStyle = 0;       // DlgCtrlStyle bits
    std::string strClass;      // Custom controls: class name or class id for the factory
};

// Style bits of the dialog itself.
namespace DlgStyle {
inline constexpr unsigned Child = 1u << 0;    // a child window (page), no frame
inline constexpr unsigned Visible = 1u << 1;  // shown as soon as it is created
}  // namespace DlgStyle

struct DlgTemplate {
    int nID = 0;
    std::string strCaption;    // GBK
    int cx = 0, cy = 0;        // dialog units
    std::string strFontName;   // GBK face name of the resource, e.g. "宋体", "MS Shell Dlg"
    int nFontSize = 9;         // points
    unsigned nStyle = 0;       // DlgStyle bits
    std::vector<DlgControl> controls;
};

// The dialog base units of a font: the average character width ("a".."z" and
// "A".."Z" measured together, divided by 52 and rounded) and the character height.
// One horizontal dialog unit is a quarter of the width, one vertical unit an eighth
// of the height.
struct DialogBaseUnits {
    int cx = 0;
    int cy = 0;

    static DialogBaseUnits FromFont(const QFont& font);
    int X(int nDlu) const;
    int Y(int nDlu) const;
    QRect ToPixels(const DlgRect& rect) const;
};

// The font a template names, at the pixel size its point size has on a 96-DPI
// display (the size the template's layout was designed for).
QFont TemplateFont(const DlgTemplate& tmpl);

// Templates of the running program, looked up by id. Each program registers its own
// at start; a later registration of an id replaces the earlier one.
void RegisterDialogTemplate(const DlgTemplate& tmpl);
const DlgTemplate* FindDialogTemplate(int nID);
