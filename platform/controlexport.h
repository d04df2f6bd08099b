#pragma once

// The entry points every control library exports with C linkage; everything else
// in a control library stays hidden. A control defines the three functions below
// (the declarations carry the export attribute) and nothing else exported.
//
//   HRESULT DllRegisterServer()   { return RegisterControlServer(kClsid, kProgId, (void*)&DllRegisterServer); }
//   HRESULT DllUnregisterServer() { return UnregisterControlServer(kClsid, kProgId); }
//   BOOL KorvCreateControl(const char* clsid, QWidget* parent, KorvControl* out) { ... }
//
// No exception may leave any of them.

#include "platform/dispatch.h"
#include "platform/types.h"

class QWidget;

#define KORV_CONTROL_EXPORT extern "C" __attribute__((visibility("default")))

// What the factory hands back. The widget is the control's window, a child of the
// given parent (or owned by the caller when there is none); the dispatch object
// belongs to the widget and lives exactly as long as it.
struct KorvControl {
    QWidget* pWidget;
    Dispatch* pDispatch;
};

// 0 (S_OK) on success, a failure code otherwise.
KORV_CONTROL_EXPORT HRESULT DllRegisterServer();
KORV_CONTROL_EXPORT HRESULT DllUnregisterServer();
// Creates the control of class `clsid` ("{...}", letter case ignored); FALSE when
// the library has no such class or creation failed.
KORV_CONTROL_EXPORT BOOL KorvCreateControl(const char* clsid, QWidget* parent, KorvControl* out);

// Exported symbol names, for the host.
inline constexpr const char* kDllRegisterServerName = "DllRegisterServer";
inline constexpr const char* kDllUnregisterServerName = "DllUnregisterServer";
inline constexpr const char* kCreateControlName = "KorvCreateControl";
using PfnDllRegisterServer = HRESULT (*)();
using PfnKorvCreateControl = BOOL (*)(const char*, QWidget*, KorvControl*);
