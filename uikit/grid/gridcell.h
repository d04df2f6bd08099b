#pragma once

// What the grid knows about one cell while it draws or edits it. The grid keeps one
// of these and refills it for every cell it asks about.

#include "platform/types.h"

#include <string>

class CGridCell {
public:
    // A colour of this value stands for the grid's own colour.
    static constexpr COLORREF kGridColour = 0xFF000000;
    static constexpr UINT kStateSelected = 2;

    virtual ~CGridCell() = default;

    UINT m_nState = 0;          // 0, or kStateSelected when its row is selected
    std::string m_strText;      // GBK
    COLORREF m_crBkClr = kGridColour;
    COLORREF m_crFgClr = kGridColour;
    UINT m_nFormat = 0;         // the column's text format
};
