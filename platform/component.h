#pragma once

// The per-user control registry and the loading of control libraries.
//
// A control library registers itself by writing its class id, ProgID and own file
// path into "$XDG_CONFIG_HOME/Korvane/controls.ini" (~/.config when the variable is
// unset). Hosts create controls by ProgID or class id from there. Only regular
// files owned by the current user or root and not writable by group or others are
// ever loaded. Loaded libraries stay loaded for the life of the process, as the
// widgets they create run their code.

#include "platform/dispatch.h"

#include <QPointer>
#include <QWidget>

#include <optional>
#include <string>
#include <string_view>

// The registry file, as a GBK path.
std::string ControlRegistryPath();

// Called by a control's DllRegisterServer: records the class under its id and
// ProgID, with the path of the library that holds `addressInLibrary`. S_OK or a
// failure code (SELFREG_E_CLASS when the registry cannot be written).
HRESULT RegisterControlServer(std::string_view clsid, std::string_view progId, const void* addressInLibrary);
// Called by DllUnregisterServer: removes both records.
HRESULT UnregisterControlServer(std::string_view clsid, std::string_view progId);

inline constexpr HRESULT SELFREG_E_CLASS = static_cast<HRESULT>(0x80040201);

// Loads every file of the folder (one level) that passes the ownership checks and
// calls its DllRegisterServer. A file that is no library, lacks the export or
// fails to register is skipped without a word. Returns how many registered.
int RegisterControlsInFolder(std::string_view gbkFolder);
// Starts loading the libraries of the folder that pass the same checks on a thread
// of its own and returns at once, so that a start-up can go on meanwhile; the next
// RegisterControlsInFolder waits for it and finds them loaded. Nothing registers.
void PreloadControlsInFolder(std::string_view gbkFolder);

// Where the registry says a class lives: its library path (GBK) and class id.
struct ControlClassInfo {
    std::string strClsid;
    std::string strProgId;
    std::string strLibraryPath;
};
// `clsidOrProgId` is "{...}" or a ProgID, letter case ignored.
std::optional<ControlClassInfo> FindControlClass(std::string_view clsidOrProgId);

// A created control: its window and its dispatch interface. The window belongs to
// its Qt parent (or to the holder of this object when created without one); the
// dispatch pointer is valid exactly while the window lives.
class CreatedControl {
public:
    CreatedControl(QWidget* pWidget, Dispatch* pDispatch) : m_widget(pWidget), m_pDispatch(pDispatch) {}

    QWidget* Widget() const { return m_widget.data(); }
    // Null once the window is gone.
    Dispatch* GetDispatch() const { return m_widget ? m_pDispatch : nullptr; }

private:
    QPointer<QWidget> m_widget;
    Dispatch* m_pDispatch;
};

// Looks the class up in the registry, loads its library (same checks as above)
// and calls its factory. std::nullopt when any step fails.
std::optional<CreatedControl> CreateControl(std::string_view clsidOrProgId, QWidget* parent);
