// Arbitrary deal amounts, steps, second steps, flags, largest amounts and
// smallest steps through the neighbour deal's amount list: every list stays
// within its bound, its selection is no negative index, every amount entry is
// positive, and choosing
// each entry in turn gives an amount and a list again without dividing by
// zero. Garbage factors scale the shown amounts within 64 bits.
#include "VQMUI/Budget/VQMBudgetControls.h"
#include "VQMUI/Budget/VQMDealAmounts.h"
#include "fuzz/FuzzEntry.h"
#include "fuzz/FuzzRequire.h"
#include "fuzz/cFuzzByteReader.h"

#include <cstdint>

namespace fuzz_dealamounts
{
namespace
{
using namespace nVQMDealAmounts;

void CheckList(const tChoices& choices)
{
    FuzzRequire(choices.entries.size() <= kMostEntries + 2);
    FuzzRequire(choices.selection >= 0);
    FuzzRequire(!choices.entries.empty());
    for (const tEntry& entry : choices.entries)
        FuzzRequire(entry.kind != tEntryKind::kAmount || entry.amount > 0);
}

// Every entry chosen once, from the deal as the list left it; the list is
// then made again for the amount chosen.
void ChooseEveryEntry(const tDealSteps& listed, const tChoices& choices, int64 maximum, int32 smallest,
                      float garbageFactor)
{
    for (size_t index = 1; index < choices.entries.size(); ++index)
    {
        tDealSteps deal = listed;
        deal.amount = ChosenAmount(deal, int32(index));
        const tChoices again = ListChoices(deal, maximum, smallest, kActive);
        CheckList(again);
        for (const tEntry& entry : again.entries)
            nVQMBudgetControls::TruncatedInt64(double(entry.amount) * double(garbageFactor));
    }
}
} // namespace

int TestOneInput(const uint8_t* data, size_t size)
{
    cFuzzByteReader reader(data, size);
    tDealSteps deal;
    deal.amount = reader.Next<int32>();
    deal.incAmount = reader.Next<int32>();
    deal.incAmount2 = reader.Next<int32>();
    deal.fixed = (reader.Next<uint8>() & 1) != 0;
    const double maximum = reader.Next<double>();
    const int32 smallest = reader.Next<int32>();
    const float garbageFactor = reader.Next<float>();
    const tRowState state = tRowState(reader.Next<uint8>() % 3);
    const int64 largest = nVQMBudgetControls::TruncatedInt(maximum);
    tDealSteps listed = deal;
    const tChoices choices = ListChoices(listed, largest, smallest, state);
    CheckList(choices);
    if (state != kBlocked)
        ChooseEveryEntry(listed, choices, largest, smallest, garbageFactor);
    return 0;
}
} // namespace fuzz_dealamounts

QM_FUZZ_ENTRY(dealamounts)
