/*
 * Fills the answer slots of a choice question. The right text goes into its slot, and each other
 * slot gets a pool text that differs from every text placed so far, compared trimmed and without
 * regard to case. Each wrong slot first tries a bounded number of random draws and then falls back
 * to the first unplaced text in pool order. If nothing is left, the slot stays empty. `placed`
 * collects the trimmed texts as they are set, so later slots compare against earlier ones.
 */
#include "words/choices/wrongchoices.h"

#include "platform/strutil.h"
#include "words/steps/wordrandom.h"

#include <random>

namespace {

// Tries per slot before falling back to pool order; with four slots and a pool of
// distinct texts a random draw succeeds long before this.
constexpr int kRandomTriesPerSlot = 64;

// Called only with a non-empty pool, because DrawChoiceSlots skips its slots when the pool is
// empty.
bool TryRandomDraw(const StringMap& pool, StringMap& placed, std::string& strDrawn)
{
    std::vector<const std::string*> texts;
    texts.reserve(pool.size());
    for (const auto& entry : pool)
        texts.push_back(&entry.second);
    std::uniform_int_distribution<std::size_t> pick(0, texts.size() - 1);
    for (int nTry = 0; nTry < kRandomTriesPerSlot; ++nTry) {
        const std::string& text = *texts[pick(WordRandomEngine())];
        // A draw that matches a placed text is discarded and the draw is repeated, up to
        // kRandomTriesPerSlot times.
        if (!MapContainsNoCase(text, placed)) {
            strDrawn = text;
            return true;
        }
    }
    return false;
}

bool TakeFirstUnplaced(const StringMap& pool, const StringMap& placed, std::string& strDrawn)
{
    for (const auto& entry : pool) {
        if (!MapContainsNoCase(entry.second, placed)) {
            strDrawn = entry.second;
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<std::string> DrawChoiceSlots(const StringMap& pool, const std::string& strRight,
                                         int nSlots, int nRightSlot)
{
    // A slot count of 0 or less gives an empty result.
    std::vector<std::string> slots(static_cast<std::size_t>(std::max(nSlots, 0)));
    if (slots.empty())
        return slots;
    StringMap placed;
    // A right slot outside 0 to nSlots - 1 places no right text, and then every slot is filled
    // from the pool.
    if (nRightSlot >= 0 && nRightSlot < nSlots) {
        slots[static_cast<std::size_t>(nRightSlot)] = strRight;
        // The keys of `placed` are 0 for the right answer and slot + 1 for the others, which keeps
        // them distinct; only the values are compared.
        placed.emplace(0, str::Trimmed(strRight));
    }
    for (int nSlot = 0; nSlot < nSlots; ++nSlot) {
        if (nSlot == nRightSlot || pool.empty())
            continue;
        std::string strDrawn;
        if (TryRandomDraw(pool, placed, strDrawn) || TakeFirstUnplaced(pool, placed, strDrawn)) {
            slots[static_cast<std::size_t>(nSlot)] = strDrawn;
            placed.emplace(nSlot + 1, str::Trimmed(strDrawn));
        }
    }
    return slots;
}

int DrawRightSlot(int nSlots)
{
    if (nSlots <= 1)
        return 0;
    std::uniform_int_distribution<int> pick(0, nSlots - 1);
    // The draw is uniform over 0 to nSlots - 1 and uses the shared engine.
    return pick(WordRandomEngine());
}
