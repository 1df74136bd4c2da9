#pragma once
#include "VQMAutomata/Vehicles/cVQMVehicle.h"

// A fleeing vehicle races out of town showing the animated model of the
// instance.
inline void VQMSkipTownWithModel(cVQMVehicle& vehicle, uint32 modelInstance)
{
    constexpr uint32 kFleeingModelType = 0x5AD0E817;
    constexpr uint32 kFleeingModelGroup = 0xBADB57F1;
    constexpr cQ3DAnimInfo::ePlayMode kPlayOnce = 1;
    constexpr float kAttachTimeoutMs = 5.0f;
    vehicle.SkipTown();
    vehicle.AttachAnim(cHBPersistResourceKey{kFleeingModelType, kFleeingModelGroup, modelInstance}, kPlayOnce,
                       true, kAttachTimeoutMs);
}
