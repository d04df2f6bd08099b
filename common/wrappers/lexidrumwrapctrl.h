#pragma once

// The dictionary word-list control Lexidrum, as the dictionary window hosts it.
// Its methods are called in place through InvokeHelper.

#include "common/wrappers/controlwrapper.h"

#include <string>

struct WordInfo;

// Sent by the control to its parent when the selection changes: wParam 0 for an
// English-keyed dictionary, 1 otherwise; lParam 0 after a search, 1 after a click.
inline constexpr UINT WM_WORDLIST_NOTIFY = WM_USER + 4001;

class CLexidrumWrapCtrl : public CControlWrapper {
public:
    static constexpr const char* kClsid = "{FA3E0456-88E0-4001-A99F-53AC044FB57F}";
    static constexpr const char* kProgId = "LEXIDRUM.LexidrumCtrl.1";

    explicit CLexidrumWrapCtrl(QWidget* pParent = nullptr) : CControlWrapper(kClsid, pParent) {}

    // Reads the installed dictionaries of "Dicts/Index.txt".
    void Init();
    // Shows the first word at or after the text and selects it.
    void Search(const std::string& strSearchWord);
    // The control's selected record, which the host reads in place (same process,
    // same layout) and the control owns; null when no control is bound.
    WordInfo* GetSelectWordInfo();
};
