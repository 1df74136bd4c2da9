/*
 * Keeps the tuning record and the simulation's speed modifier as static state shared by the
 * automata managers, and finds the manager that serves a group. The speed modifiers and the clock
 * multiplier both come out of the tuning record, so they reflect the exemplar only once it has
 * been read. The city's services are reached through global pointers that are checked before use,
 * with a neutral result when one is null.
 */
#include "VQMAutomata/cVQMAutomataManager.h"

#include "HBFrame/Jaxell/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/cJXSysServPtr.h"
#include "HBFrame/Persist/cHBPersistResourceKey.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "HBFrame/Tools/HBLog/cIService.h"
#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/City/cIVQMCity.h"
#include "VQMAutomata/cIVQMAutomataManager.h"
#include "VQMLib/Utility/VQMPreferences.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMRes/cIKZResExemplar.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

namespace
{
constexpr float kMinutesPerHour = 60.0f;

using AutomataLogPtr =
    cJXSysServPtr<nHBLog::cIService, nHBLog::cIService::kIID, nHBLog::cIService::kServiceID>;

// Indexes into mfSpeedModifiers, so the values must match the order of that array.
enum eSpeedModifier
{
    kSpeedModifierSlow = 0,
    kSpeedModifierNormal = 1,
    kSpeedModifierFast = 2,
    kSpeedModifierDriving = 3,
};

bool IsVehicleDrivingMode()
{
    return WL::spVehicleManager && WL::spVehicleManager->IsDrivingMode();
}

// Without preferences the option counts as on.
bool IsVariableSpeedAutomataOn()
{
    return !WL::spPreferences || WL::spPreferences->mVideo.mVariableSpeedAutomata != 0;
}

// Only speeds 0 and 2 have entries of their own; any other value, such as 1 or 3, takes the normal
// one.
float SpeedModifierForGameSpeed(int speed)
{
    const float* modifiers = cVQMAutomataManager::sTuningParams.mfSpeedModifiers;
    if (speed == 0)
        return modifiers[kSpeedModifierSlow];
    if (speed == 2)
        return modifiers[kSpeedModifierFast];
    return modifiers[kSpeedModifierNormal];
}
} // namespace

cVQMAutomataTuningParams cVQMAutomataManager::sTuningParams;
float cVQMAutomataManager::sfSimSpeedModifier = 1.0f;
bool cVQMAutomataManager::sbSimSpeedPaused = false;

void cVQMAutomataManager::ReadTuningParameters()
{
    if (!WL::spRM)
        return;
    const cHBPersistResourceKey key(kTuningExemplarType, kTuningExemplarGroup, kTuningExemplarInstance);
    cJXAutoRefCount<cIKZResExemplar> exemplar;
    // A failed load leaves the record as it was.
    if (!WL::spRM->GetResource(key, cIKZResExemplar::kIID, exemplar.AsPPVoidParam(), 0, nullptr) || !exemplar)
        return;
    if (const cIKZPropertyHolder* holder = exemplar->AsIKZPropertyHolder())
        sTuningParams.ReadFrom(*holder);
}

void cVQMAutomataManager::ReadTuningClock(const cIKZPropertyHolder& holder, uint32 property, uint32 layer)
{
    sTuningParams.ReadTuningClock(holder, property, layer);
}

void cVQMAutomataManager::ReadSpawnRecallParameters(const cIKZPropertyHolder& holder, uint32 property,
                                                    cVQMAutomataTuningParams::eNetworkType type)
{
    sTuningParams.ReadSpawnRecallParameters(holder, property, type);
}

float cVQMAutomataManager::GetClockMultiplier(uint32 layer)
{
    cIVQM24HourClock* clock = WL::spCity ? WL::spCity->Get24HourClock() : nullptr;
    if (!clock)
        return 1.0f;
    // Minutes become a fraction of the hour, so 6:45 is looked up as 6.75.
    const float hour = float(clock->GetHour()) + float(clock->GetMinute()) / kMinutesPerHour;
    return sTuningParams.GetClockMultiplierAt(layer, hour);
}

// The order of the cases sets their priority. Driving wins even over a pause, and an emergency
// pause or the switched-off option gives the slow modifier without setting the paused flag. Only
// an ordinary pause yields 0 and answers true.
bool cVQMAutomataManager::CalculateSimSpeedModifier()
{
    // Reset first, so that a missing simulator leaves full speed and no pause instead of the
    // values of an earlier call.
    sfSimSpeedModifier = 1.0f;
    sbSimSpeedPaused = false;
    cIVQMSimulator* simulator = WL::spSimulator;
    if (!simulator)
        return false;
    const float* modifiers = sTuningParams.mfSpeedModifiers;
    if (IsVehicleDrivingMode())
        sfSimSpeedModifier = modifiers[kSpeedModifierDriving];
    else if (simulator->IsEmergencyPaused() || !IsVariableSpeedAutomataOn())
        sfSimSpeedModifier = modifiers[kSpeedModifierSlow];
    else if (simulator->IsPaused())
    {
        sfSimSpeedModifier = 0.0f;
        sbSimSpeedPaused = true;
    }
    else
        sfSimSpeedModifier = SpeedModifierForGameSpeed(simulator->GetSimSpeed());
    return sbSimSpeedPaused;
}

// Null managers are skipped, so a group also ends up in the log when the manager that would serve
// it does not exist.
cIVQMAutomataManager* cVQMAutomataManager::GetAutomataManagerForGroup(uint32 group)
{
    for (cIVQMAutomataManager* manager :
         {WL::spVehicleManager, WL::spPedestrianManager, WL::spAircraftManager, WL::spWatercraftManager})
        if (manager && manager->CanCreateGroup(group))
            return manager;
    // The log service may be absent; the answer is null either way.
    if (AutomataLogPtr log; log)
        log->Output(
            "Automata",
            "Couldn't find automata manager for group 0x%4x!  (No automata exemplar instances exist for "
            "that automata group?)\n",
            unsigned(group));
    return nullptr;
}
