#pragma once

// The answers of a choice question: the right text in its slot, wrong texts drawn from a
// pool in the others. A wrong text is drawn at random again while it equals, trimmed and
// in any case, a text already placed. A pool with fewer distinct texts than slots would
// make that drawing endless, so after a bounded number of tries the texts not yet placed
// are taken in pool order, and a slot nothing is left for stays empty: the page shows
// fewer answers instead of hanging.

#include "common/text/texthelpers.h"

#include <string>
#include <vector>

// nSlots texts, strRight at nRightSlot (0-based). Draws with WordRandomEngine().
std::vector<std::string> DrawChoiceSlots(const StringMap& pool, const std::string& strRight,
                                         int nSlots, int nRightSlot);

// The slot of the right answer, drawn as the pages do: 0 to nSlots - 1.
int DrawRightSlot(int nSlots);
