#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

struct VQMPreferences;

// The training missions the player has won, kept in the preferences as 64
// little-endian GUID slots; 0 is a free slot and the used slots come first.
namespace VQMTrainingMissions
{
inline constexpr int kSlotCount = 64;

uint32 GetSlot(const VQMPreferences& preferences, int slot);
void SetSlot(VQMPreferences& preferences, int slot, uint32 guid);
// The preferences of the running application; null without one.
VQMPreferences* ApplicationPreferences();
// Saves the application's preferences.
void SavePreferences();
} // namespace VQMTrainingMissions
