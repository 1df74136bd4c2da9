/*
 * Works out by how much a vehicle's speed is scaled on the network piece it occupies.
 * GetSpeedModifier starts from the automaton's own modifier and multiplies in factors for the
 * network type, the bend and the slope; player driving and raised highways leave some of them out.
 * The tuning values are shared by way of the automata manager, and nothing here changes the
 * vehicle.
 */
#include "VQMAutomata/Vehicles/cVQMVehicle.h"

#include "VQM000App/Terrain/cITRNTerrainMap.h"
#include "VQMAutomata/Managers/cVQMAutomataManager.h"
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/States/tAutomataState.h"
#include "VQMLib/Windows/WLAccessors.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr uint32 kNetworkTypeHighway = 2;
constexpr uint32 kNetworkTypeGroundHighway = 12;
constexpr uint32 kNetworkTypeCount = 13;
constexpr float kRaisedHighwayHeight = 5.0f;
constexpr float kUTurnFactor = 0.6f;
// A path of this many points bends.
constexpr size_t kCurvedPathPoints = 4;

uint32 NetworkTypeFlag(uint32 type)
{
    return 1u << type;
}

// A list that has no entry for the type leaves the speed as it is.
float SpeedFactorOfType(uint32 type)
{
    const std::vector<float>& factors = cVQMAutomataManager::sTuningParams.mSpeedFactors;
    return type < factors.size() ? factors[type] : 1.0f;
}
} // namespace

// The kNetworkTypeGroundHighway bit is enough by itself. A kNetworkTypeHighway piece counts only
// while the vehicle is more than 5 above the terrain: at y 276 over ground at 270 it is raised, at
// 274 it is not.
bool cVQMVehicle::IsRaisedHighway(uint32 networkFlags) const
{
    if (networkFlags & NetworkTypeFlag(kNetworkTypeGroundHighway))
        return true;
    if (!(networkFlags & NetworkTypeFlag(kNetworkTypeHighway)))
        return false;
    int cellX = 0;
    int cellZ = 0;
    cITRNTerrainMap* terrain = WL::spTerrainMap;
    return terrain && CellOfPosition(mPosition, cellX, cellZ) &&
           mPosition.y - terrain->GetAltitude(mPosition.x, mPosition.z) > kRaisedHighwayHeight;
}

float cVQMVehicle::GetSpeedModifier() const
{
    float modifier = cVQMAutomaton::GetSpeedModifier();
    cIVQMNetworkOccupant* piece = mpNetworkOccupant;
    if (!piece)
        return modifier;
    // The piece's flags asked for once: every type below is one bit of them.
    const uint32 networkFlags = piece->GetNetworkFlag();
    const bool raised = IsRaisedHighway(networkFlags);
    const bool driven = !mStateStack.empty() && mStateStack.back()->type == kStatePlayerDrive;
    // kFlagIgnoreSpeedLimit drops the network type's factor alone; bends and slopes still count.
    if (!driven && !CheckAutomataFlag(kFlagIgnoreSpeedLimit))
    {
        if (raised)
            modifier *= SpeedFactorOfType(kNetworkTypeHighway);
        else
            for (uint32 type = 0; type < kNetworkTypeCount; ++type)
                if (networkFlags & NetworkTypeFlag(type))
                {
                    // The lowest set bit wins: flags 0x404 hold types 2 and 10, and type 2 alone
                    // scales the speed.
                    modifier *= SpeedFactorOfType(type);
                    break;
                }
    }
    if (raised || driven)
        return modifier;
    modifier *= CurveFactor();
    if (!CheckAutomataFlag(kFlagSpecialRoute))
        modifier *= SlopeFactor();
    return modifier;
}

float cVQMVehicle::CurveFactor() const
{
    const float factor = cVQMAutomataManager::sTuningParams.mfVehicleSpeedFactor;
    const uint8 entry = VQMPathKey::Entry(mPathKey);
    const uint8 exit = VQMPathKey::Exit(mPathKey);
    if (entry == exit)
        return factor * kUTurnFactor;
    // The modulo wraps side 3 round to 0, so entry 3 with exit 0 is a right turn.
    const bool turnsRight = exit == (entry + 1) % 4;
    if (!turnsRight && mpPathPoints && mpPathPoints->size() >= kCurvedPathPoints)
        return factor;
    return 1.0f;
}

float cVQMVehicle::SlopeFactor() const
{
    const cVQMAutomataTuningParams& tuning = cVQMAutomataManager::sTuningParams;
    // Without an angle there is nothing to scale the slope by.
    if (tuning.mfSlopeAngle == 0.0f)
        return 1.0f;
    const float climb = std::clamp(mOrientation.y, -1.0f, 1.0f);
    if (climb == 0.0f)
        return 1.0f;
    // With a slope factor of 0.4 and an angle of 0.8, a climb of 0.2 radians gives 0.2 * 0.4 / 0.8
    // = 0.1, so 0.9 of the speed is left. Steeper than 0.8 radians, the cap below holds it at 0.6.
    const float steepness = std::asin(climb) * tuning.mfSlopeFactor / tuning.mfSlopeAngle;
    if (steepness < 0.0f)
        return 1.0f;
    const float change = std::min(tuning.mfSlopeFactor, steepness);
    return climb > 0.0f ? 1.0f - change : 1.0f + change;
}
