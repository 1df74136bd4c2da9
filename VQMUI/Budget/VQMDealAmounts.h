#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <cstddef>
#include <vector>

// The amounts a neighbour deal's drop-down list offers, worked out apart
// from the window so that every step, maximum and amount a saved city or its
// data may hold gives a short list and no division by zero.
namespace nVQMDealAmounts
{
enum class tEntryKind : uint8
{
    kNoDeal,
    kEndDeal,
    kUnchangeable,
    kAmount,
};
struct tEntry
{
    tEntryKind kind = tEntryKind::kAmount;
    int32 amount = 0;
};
// The row's state: a deal that is not active, an active one, or one whose
// neighbour already has an active deal of the opposite type.
enum tRowState : int32
{
    kNotActive = 0,
    kActive = 1,
    kBlocked = 2,
};
// What the list reads of the deal and writes back to it: its amount, its
// step and the step of the list's second block.
struct tDealSteps
{
    int32 amount = 0;
    int32 incAmount = 0;
    int32 incAmount2 = 0;
    // Flags 0x100 or 0x200: the amount cannot change.
    bool fixed = false;
};
struct tChoices
{
    std::vector<tEntry> entries;
    int32 selection = 0;
    bool enabled = true;
};
// A list never grows past this; the rest of a long range is left out.
inline constexpr size_t kMostEntries = 256;
// Two blocks once the list in steps would reach this many entries.
inline constexpr int64 kSecondBlockEntries = 16;

// The list for a deal whose largest amount is maximum (below 1: its own
// amount) with the commodity's smallest step; updates the deal's steps.
tChoices ListChoices(tDealSteps& deal, int64 maximum, int32 smallestStep, tRowState state);
// The amount that entry index (not 0) of the list stands for, held to 32
// bits; an entry of the second block makes its step the deal's step.
int32 ChosenAmount(tDealSteps& deal, int32 index);
// The amount held to the int32 range.
int32 Clamped(int64 amount);
} // namespace nVQMDealAmounts
