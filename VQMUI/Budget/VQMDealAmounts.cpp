#include "VQMUI/Budget/VQMDealAmounts.h"

#include <algorithm>
#include <limits>

namespace nVQMDealAmounts
{
namespace
{
// Amounts and steps come from saved deals: products saturate instead of
// wrapping.
int64 SaturatedProduct(int64 left, int64 right)
{
    int64 product = 0;
    if (!__builtin_mul_overflow(left, right, &product))
        return product;
    return (left < 0) != (right < 0) ? std::numeric_limits<int64>::min() : std::numeric_limits<int64>::max();
}

// Entries step, 2 × step, … up to limit, only those above the floor; a step
// of 0 or below makes none.
void AddMultiples(std::vector<tEntry>& entries, int64 step, int64 limit, int64 floor)
{
    if (step <= 0)
        return;
    int64 value = step;
    if (floor >= step)
        value = SaturatedProduct(floor / step + 1, step);
    for (; value <= limit && entries.size() < kMostEntries; value += step)
        if (value > 0)
            entries.push_back(tEntry{tEntryKind::kAmount, Clamped(value)});
}

void AddEntry(tChoices& choices, tEntryKind kind)
{
    choices.entries.push_back(tEntry{kind, 0});
}
} // namespace

int32 Clamped(int64 amount)
{
    return int32(
        std::clamp<int64>(amount, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
}

tChoices ListChoices(tDealSteps& deal, int64 maximum, int32 smallestStep, tRowState state)
{
    tChoices choices;
    const int64 amount = deal.amount;
    int64 top = maximum < 1 ? amount : maximum;
    deal.incAmount2 = 0;
    if (state == kBlocked)
    {
        AddEntry(choices, tEntryKind::kUnchangeable);
        choices.enabled = false;
        return choices;
    }
    const int64 tenth = top / 10;
    int64 step = 0;
    int64 selection = 0;
    if (state == kActive && deal.fixed)
    {
        AddEntry(choices, tEntryKind::kEndDeal);
        step = top = amount;
        deal.incAmount = deal.incAmount2 = Clamped(amount);
        selection = 1;
    }
    else if (state == kActive)
    {
        AddEntry(choices, tEntryKind::kEndDeal);
        step = deal.incAmount;
        // A step as large as the amount offers nothing between: a tenth of
        // the largest amount serves instead.
        if (step == amount && step > smallestStep)
        {
            deal.incAmount = Clamped(tenth);
            if (tenth == 0)
            {
                AddEntry(choices, tEntryKind::kUnchangeable);
                choices.enabled = false;
                return choices;
            }
            step = tenth;
        }
        selection = step > 0 ? amount / step : 0;
    }
    else
    {
        AddEntry(choices, tEntryKind::kNoDeal);
        step = std::max<int64>(tenth, smallestStep);
        deal.incAmount = Clamped(step);
    }
    top = std::max(top, SaturatedProduct(selection, step));
    top = std::max(top, step);
    const int64 inc = deal.incAmount;
    if (amount != 0 && inc > 0 && top / inc >= kSecondBlockEntries)
    {
        // Fine steps up to the amount, then tenths of the largest amount.
        const int64 half = top / 10;
        deal.incAmount2 = Clamped(half);
        AddMultiples(choices.entries, step, amount, std::numeric_limits<int64>::min());
        AddMultiples(choices.entries, half, top, amount);
    }
    else
        AddMultiples(choices.entries, step, top, std::numeric_limits<int64>::min());
    choices.selection = Clamped(std::max<int64>(selection, 0));
    return choices;
}

int32 ChosenAmount(tDealSteps& deal, int32 index)
{
    const int64 amount = deal.amount;
    const int64 inc = deal.incAmount;
    const int64 inc2 = deal.incAmount2;
    if (inc2 != 0 && SaturatedProduct(inc, index) > amount)
    {
        // The second block: entries past the amount count in the second step.
        const int64 stepsBelow = inc != 0 ? amount / inc : 0;
        const int64 chosen = SaturatedProduct(inc2, int64(index) - stepsBelow + amount / inc2);
        deal.incAmount = deal.incAmount2;
        return Clamped(chosen);
    }
    return Clamped(SaturatedProduct(inc, index));
}
} // namespace nVQMDealAmounts
