#pragma once

// The dictionary word-list control Lexidrum, as the dictionary window hosts it.
// Its methods are called in place through InvokeHelper.

#include "common/wrappers/controlwrapper.h"

class CLexidrumWrapCtrl : public CControlWrapper {
public:
    static constexpr const char* kClsid = "{FA3E0456-88E0-4001-A99F-53AC044FB57F}";
    static constexpr const char* kProgId = "LEXIDRUM.LexidrumCtrl.1";

    explicit CLexidrumWrapCtrl(QWidget* pParent = nullptr) : CControlWrapper(kClsid, pParent) {}
};
