/*
 * Answers yes-or-no questions about the game as a whole, reading the global services afresh on
 * each call. Day and night are not strict opposites: without a lighting manager both are false.
 */
#include "VQMAudio/Ambience/VQMAmbienceStateTests.h"

#include "VQM000App/CityView/Window/cIVQMView3DWin.h"
#include "VQM000App/Renderer/cIVQMLightingManager.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMLib/Drawing/cIVQMViewUtilities.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"

namespace nVQMAmbienceState
{
bool IsDay()
{
    return WL::spLightingManager && !WL::spLightingManager->IsNight();
}

bool IsNight()
{
    return WL::spLightingManager && WL::spLightingManager->IsNight();
}

bool IsAlways()
{
    return true;
}

bool IsSimulationPaused()
{
    // An emergency pause does not count as paused here, even though IsPaused is also true.
    return WL::spSimulator && WL::spSimulator->IsPaused() && !WL::spSimulator->IsEmergencyPaused();
}

bool IsDrivingMode()
{
    return WL::spVehicleManager && WL::spVehicleManager->IsDrivingMode();
}

bool IsZoomLevel(int level)
{
    if (!WL::spViewUtilities)
        return false;
    // Starts at -1, which matches none of the levels 0 to 4 should the call leave it unset.
    int zoom = -1;
    int rotation = 0;
    WL::spViewUtilities->GetZoomAndRotation(zoom, rotation);
    return zoom == level;
}

bool IsViewLevel(unsigned level)
{
    return WL::spView3D && WL::spView3D->GetCurrentViewLevel() == level;
}

bool IsSimulationSpeed(int speed)
{
    return WL::spSimulator && WL::spSimulator->GetSimSpeed() == speed;
}
} // namespace nVQMAmbienceState
