#pragma once

// The page as the follow-reading dialogs meet it: it is asked to play ranges and writes
// each one down.

#include "platform/window.h"
#include "uikit/pages/pagemessages.h"

#include <utility>
#include <vector>

class RangePage : public Window {
public:
    RangePage()
    {
        OnMessage(WM_PLAY_RANGE, [this](WPARAM w, LPARAM l) -> LRESULT {
            ranges.emplace_back(static_cast<int>(w), static_cast<int>(l));
            return 0;
        });
    }
    std::vector<std::pair<int, int>> ranges;
};
