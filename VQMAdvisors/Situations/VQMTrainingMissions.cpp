/*
 * Packs 32-bit GUIDs into a byte block of the preferences, lowest byte first on any machine;
 * callers keep the slot within 0 to kSlotCount - 1, as neither accessor checks it.
 */
#include "VQMAdvisors/Situations/VQMTrainingMissions.h"

#include "VQM000App/App/cIVQMApp.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"

namespace VQMTrainingMissions
{
static_assert(sizeof(VQMTutorialPreferences2::mBlock2) == kSlotCount * 4);

uint32 GetSlot(const VQMPreferences& preferences, int slot)
{
    // Slot 3 occupies bytes 12 to 15.
    const uint8* bytes = preferences.mTutorial.mBlock2 + slot * 4;
    return uint32(bytes[0]) | uint32(bytes[1]) << 8 | uint32(bytes[2]) << 16 | uint32(bytes[3]) << 24;
}

void SetSlot(VQMPreferences& preferences, int slot, uint32 guid)
{
    uint8* bytes = preferences.mTutorial.mBlock2 + slot * 4;
    // 0x11223344 is stored as 44 33 22 11.
    for (int i = 0; i < 4; ++i)
        bytes[i] = uint8(guid >> (8 * i));
}

VQMPreferences* ApplicationPreferences()
{
    cIVQMApp* app = WL::spVQM;
    return app ? app->GetPreferences() : nullptr;
}

void SavePreferences()
{
    if (cIVQMApp* app = WL::spVQM)
        app->SavePreferences();
}
} // namespace VQMTrainingMissions
