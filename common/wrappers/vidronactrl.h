#pragma once

// The media player control Vidrona, as the film page hosts it. Its methods are
// called in place through InvokeHelper.

#include "common/wrappers/controlwrapper.h"

class CVidronaCtrl : public CControlWrapper {
public:
    static constexpr const char* kClsid = "{812E37AC-F58F-43EF-9DCD-589E5E06C9BC}";
    static constexpr const char* kProgId = "VIDRONA.VidronaCtrl.1";
    // The key under which its file and subtitle arguments travel scrambled.
    static constexpr std::uint16_t kFileKey = 7241;

    explicit CVidronaCtrl(QWidget* pParent = nullptr) : CControlWrapper(kClsid, pParent) {}
};
