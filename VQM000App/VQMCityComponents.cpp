/*
 * Lists the components a city is made of in one constant table and derives from it the orders in
 * which they are started and shut down. Each row ties a class ID, a name and an interface ID to
 * its places and to three functions that handle the component through its own interface. Callers
 * can thus keep components as plain cIHBUnknown pointers and still reach Init and Shutdown. Both
 * orders hold row numbers, so an entry of either leads straight back to its row.
 */
#include "VQM000App/VQMCityComponents.h"

#include "VQM000App/cITRNSurfaceWater.h"
#include "VQM000App/cITRNTerrain.h"
#include "VQM000App/cIVQM24HourClock.h"
#include "VQM000App/cIVQMCityDetailManager.h"
#include "VQM000App/cIVQMDemolition.h"
#include "VQM000App/cIVQMDispatchManager.h"
#include "VQM000App/cIVQMHistoryWarehouse.h"
#include "VQM000App/cIVQMLotConfigurationManager.h"
#include "VQM000App/cIVQMOccupantManager.h"
#include "VQM000App/cIVQMPropManager.h"
#include "VQM000App/cIVQMTrafficNetworkMap.h"
#include "VQM000App/cIVQMZoneManager.h"
#include "VQMAdvisors/cIVQMAdvisorSystem.h"
#include "VQMAdvisors/cIVQMMyZellAgentSimulator.h"
#include "VQMAdvisors/cIVQMTutorialSystem.h"
#include "VQMAutomata/cIVQMAutomataControllerManager.h"
#include "VQMAutomata/cIVQMAutomataManager.h"
#include "VQMAutomata/cIVQMAutomataScriptSystem.h"
#include "VQMAutomata/cIVQMCitySituationManager.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMEffects/cIVQMEffectsManager.h"
#include "VQMNetworks/cIVQMNetworkLotManager.h"
#include "VQMNetworks/cIVQMNetworkManager.h"
#include "VQMSim/cIVQMAirportDeveloper.h"
#include "VQMSim/cIVQMAuraSimulator.h"
#include "VQMSim/cIVQMBudgetSimulator.h"
#include "VQMSim/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/cIVQMCivicBuildingSimulator.h"
#include "VQMSim/cIVQMCommercialSimulator.h"
#include "VQMSim/cIVQMCrimeSimulator.h"
#include "VQMSim/cIVQMDemandSimulator.h"
#include "VQMSim/cIVQMFireProtectionSimulator.h"
#include "VQMSim/cIVQMFlammabilitySimulator.h"
#include "VQMSim/cIVQMFloraSimulator.h"
#include "VQMSim/cIVQMIndustrialSimulator.h"
#include "VQMSim/cIVQMLandValueSimulator.h"
#include "VQMSim/cIVQMLandfillDeveloper.h"
#include "VQMSim/cIVQMLotDeveloper.h"
#include "VQMSim/cIVQMLotManager.h"
#include "VQMSim/cIVQMNeighborsSimulator.h"
#include "VQMSim/cIVQMOrdinanceSimulator.h"
#include "VQMSim/cIVQMParkManager.h"
#include "VQMSim/cIVQMPlumbingSimulator.h"
#include "VQMSim/cIVQMPoliceSimulator.h"
#include "VQMSim/cIVQMPollutionSimulator.h"
#include "VQMSim/cIVQMPowerSimulator.h"
#include "VQMSim/cIVQMPropDeveloper.h"
#include "VQMSim/cIVQMResidentialSimulator.h"
#include "VQMSim/cIVQMSeaportDeveloper.h"
#include "VQMSim/cIVQMSimulator.h"
#include "VQMSim/cIVQMTractDeveloper.h"
#include "VQMSim/cIVQMTrafficSimulator.h"
#include "VQMSim/cIVQMWeatherSimulator.h"
#include "VQMSim/cIVQMZoneDeveloper.h"

namespace
{
// Turns an untyped interface pointer into the form the other two functions take. A void pointer
// carries no type, so face must have been a T pointer when it was made void; the cast then finds
// the cIHBUnknown part of that T. No reference is added or dropped.
template <class T> cIHBUnknown* AdoptFace(void* face)
{
    return static_cast<T*>(face);
}
// Goes back from cIHBUnknown to T without a check at run time. The pointer must therefore come
// from AdoptFace of the same T: an object with several interfaces can have a cIHBUnknown part in
// each, and another interface's part would lead to the wrong address. It must not be null either.
template <class T> bool InitFace(cIHBUnknown* component)
{
    return static_cast<T*>(component)->Init();
}
// The casting rule of InitFace holds here too, so a component can be shut down through the same
// pointer it was started with.
template <class T> bool ShutdownFace(cIHBUnknown* component)
{
    return static_cast<T*>(component)->Shutdown();
}
// One constant for each interface type, not for each row: the vehicle, pedestrian, aircraft and
// watercraft rows share the one for cIVQMAutomataManager, and its interface ID as well. Telling
// those four apart takes the class ID or the row. The constants live as long as the program, so
// the table can hold their addresses.
template <class T> constexpr VQMCityComponentFace kFace{&AdoptFace<T>, &InitFace<T>, &ShutdownFace<T>};

// Class IDs, like the places in the city's save record, never change: saved
// cities name them.
const VQMCityComponentTable kComponents{{
    {0x2990C1E5, "cVQMSimulator", cIVQMSimulator::kIID, 1, 57, 18, 50, &kFace<cIVQMSimulator>},
    {0xE98F9525, "cTRNTerrain", cITRNTerrain::kIID, 3, 55, 49, 84, &kFace<cITRNTerrain>},
    {0x0B8DA7DB, "cTRNSurfaceWater", cITRNSurfaceWater::kIID, 4, 54, 0, 83, &kFace<cITRNSurfaceWater>},
    {0x49822F75, "cVQMEffectsManager", cIVQMEffectsManager::kIID, 5, 53, 0, 85, &kFace<cIVQMEffectsManager>},
    {0x098F964D, "cVQMOccupantManager", cIVQMOccupantManager::kIID, 8, 51, 4, 34, &kFace<cIVQMOccupantManager>},
    {0x498F9B01, "cVQMZoneDeveloper", cIVQMZoneDeveloper::kIID, 11, 38, 7, 75, &kFace<cIVQMZoneDeveloper>},
    {0xA990BFE0, "cVQMLotDeveloper", cIVQMLotDeveloper::kIID, 30, 39, 16, 79, &kFace<cIVQMLotDeveloper>},
    {0x2990C142, "cVQMTractDeveloper", cIVQMTractDeveloper::kIID, 29, 40, 17, 80, &kFace<cIVQMTractDeveloper>},
    {0xEA09D4AE, "cVQMLandfillDeveloper", cIVQMLandfillDeveloper::kIID, 12, 37, 12, 78, &kFace<cIVQMLandfillDeveloper>},
    {0xAA2049A1, "cVQMAirportDeveloper", cIVQMAirportDeveloper::kIID, 13, 34, 13, 77, &kFace<cIVQMAirportDeveloper>},
    {0xEA230A28, "cVQMSeaportDeveloper", cIVQMSeaportDeveloper::kIID, 14, 35, 14, 76, &kFace<cIVQMSeaportDeveloper>},
    {0xAA3FE6BC, "cVQMParkManager", cIVQMParkManager::kIID, 15, 36, 15, 74, &kFace<cIVQMParkManager>},
    {0, "lot manager", cIVQMLotManager::kIID, 16, 49, 8, 33, &kFace<cIVQMLotManager>},
    {0x298F9B2D, "cVQMZoneManager", cIVQMZoneManager::kIID, 9, 50, 6, 36, &kFace<cIVQMZoneManager>},
    {0x299062C0, "cVQMLotConfigurationManager", cIVQMLotConfigurationManager::kIID, 10, 48, 9, 37, &kFace<cIVQMLotConfigurationManager>},
    {0x89C48F47, "cVQMPropDeveloper", cIVQMPropDeveloper::kIID, 21, 45, 10, 41, &kFace<cIVQMPropDeveloper>},
    {0xE9A6CD3B, "cVQMNetworkLotManager", cIVQMNetworkLotManager::kIID, 22, 46, 11, 42, &kFace<cIVQMNetworkLotManager>},
    {0xEAD4BA36, "cVQMCityDetailManager", cIVQMCityDetailManager::kIID, 57, 47, 51, 0, &kFace<cIVQMCityDetailManager>},
    {0xA7E7F929, "cVQM24HourClock", cIVQM24HourClock::kIID, 17, 44, 50, 86, &kFace<cIVQM24HourClock>},
    {0xA990BD10, "cVQMPropManager", cIVQMPropManager::kIID, 18, 52, 5, 35, &kFace<cIVQMPropManager>},
    {0xC990BD46, "cVQMNetworkManager", cIVQMNetworkManager::kIID, 19, 43, 53, 38, &kFace<cIVQMNetworkManager>},
    {0x4990BD93, "cVQMDispatchManager", cIVQMDispatchManager::kIID, 20, 42, 3, 39, &kFace<cIVQMDispatchManager>},
    {0x0990BDD8, "cVQMAuraSimulator", cIVQMAuraSimulator::kIID, 32, 32, 19, 51, &kFace<cIVQMAuraSimulator>},
    {0xE990BE01, "cVQMBudgetSimulator", cIVQMBudgetSimulator::kIID, 23, 31, 20, 52, &kFace<cIVQMBudgetSimulator>},
    {0x8990BE7A, "cVQMBuildingDevelopmentSimulator", cIVQMBuildingDevelopmentSimulator::kIID, 28, 41, 21, 53, &kFace<cIVQMBuildingDevelopmentSimulator>},
    {0x8990C080, "cVQMCommercialSimulator", cIVQMCommercialSimulator::kIID, 33, 30, 22, 54, &kFace<cIVQMCommercialSimulator>},
    {0x8990C09A, "cVQMCrimeSimulator", cIVQMCrimeSimulator::kIID, 34, 29, 23, 55, &kFace<cIVQMCrimeSimulator>},
    {0x2990BFF2, "cVQMDemandSimulator", cIVQMDemandSimulator::kIID, 31, 33, 24, 56, &kFace<cIVQMDemandSimulator>},
    {0x2990C05A, "cVQMFireProtectionSimulator", cIVQMFireProtectionSimulator::kIID, 35, 28, 25, 57, &kFace<cIVQMFireProtectionSimulator>},
    {0xE990C045, "cVQMFlammabilitySimulator", cIVQMFlammabilitySimulator::kIID, 36, 27, 26, 58, &kFace<cIVQMFlammabilitySimulator>},
    {0xC990C034, "cVQMFloraSimulator", cIVQMFloraSimulator::kIID, 37, 26, 27, 59, &kFace<cIVQMFloraSimulator>},
    {0xA990C022, "cVQMIndustrialSimulator", cIVQMIndustrialSimulator::kIID, 38, 25, 28, 60, &kFace<cIVQMIndustrialSimulator>},
    {0xE990C18E, "cVQMLandValueSimulator", cIVQMLandValueSimulator::kIID, 39, 24, 29, 61, &kFace<cIVQMLandValueSimulator>},
    {0xC990C0A4, "cVQMNeighborsSimulator", cIVQMNeighborsSimulator::kIID, 27, 23, 30, 62, &kFace<cIVQMNeighborsSimulator>},
    {0xA990C08E, "cVQMOrdinanceSimulator", cIVQMOrdinanceSimulator::kIID, 24, 22, 31, 63, &kFace<cIVQMOrdinanceSimulator>},
    {0x0990C075, "cVQMPlumbingSimulator", cIVQMPlumbingSimulator::kIID, 26, 21, 32, 64, &kFace<cIVQMPlumbingSimulator>},
    {0x6990C04F, "cVQMPoliceSimulator", cIVQMPoliceSimulator::kIID, 40, 20, 33, 65, &kFace<cIVQMPoliceSimulator>},
    {0x8990C065, "cVQMPollutionSimulator", cIVQMPollutionSimulator::kIID, 42, 19, 34, 66, &kFace<cIVQMPollutionSimulator>},
    {0x0990C005, "cVQMPowerSimulator", cIVQMPowerSimulator::kIID, 25, 18, 35, 67, &kFace<cIVQMPowerSimulator>},
    {0x4990C013, "cVQMResidentialSimulator", cIVQMResidentialSimulator::kIID, 43, 17, 36, 68, &kFace<cIVQMResidentialSimulator>},
    {0x6990C1AA, "cVQMTrafficSimulator", cIVQMTrafficSimulator::kIID, 41, 16, 37, 69, &kFace<cIVQMTrafficSimulator>},
    {0x2990C1BC, "cVQMWeatherSimulator", cIVQMWeatherSimulator::kIID, 44, 15, 38, 70, &kFace<cIVQMWeatherSimulator>},
    {0x29E37DEC, "cVQMMyZellAgentSimulator", cIVQMMyZellAgentSimulator::kIID, 56, 14, 0, 71, &kFace<cIVQMMyZellAgentSimulator>},
    {0x0A413481, "cVQMCivicBuildingSimulator", cIVQMCivicBuildingSimulator::kIID, 45, 13, 39, 73, &kFace<cIVQMCivicBuildingSimulator>},
    {0x61F6ABF5, "cVQMDisasterLayer", cIVQMDisasterLayer::kIID, 46, 12, 0, 72, &kFace<cIVQMDisasterLayer>},
    {0x0990C38A, "cVQMDemolition", cIVQMDemolition::kIID, 47, 11, 2, 31, &kFace<cIVQMDemolition>},
    {0x89EFA536, "cVQMHistoryWarehouse", cIVQMHistoryWarehouse::kIID, 2, 56, 1, 32, &kFace<cIVQMHistoryWarehouse>},
    {0x6A0F82B2, "cVQMTrafficNetworkMap", cIVQMTrafficNetworkMap::kIID, 48, 8, 42, 40, &kFace<cIVQMTrafficNetworkMap>},
    {0xA98F9D3B, "cVQMVehicleManager", cIVQMAutomataManager::kIID, 49, 7, 43, 43, &kFace<cIVQMAutomataManager>},
    {0xC98F9D17, "cVQMPedestrianManager", cIVQMAutomataManager::kIID, 50, 6, 44, 44, &kFace<cIVQMAutomataManager>},
    {0xC98F9D4A, "cVQMAircraftManager", cIVQMAutomataManager::kIID, 51, 5, 45, 45, &kFace<cIVQMAutomataManager>},
    {0xA98F9D28, "cVQMWatercraftManager", cIVQMAutomataManager::kIID, 52, 4, 46, 46, &kFace<cIVQMAutomataManager>},
    {0x4A1B664E, "cVQMAutomataScriptSystem", cIVQMAutomataScriptSystem::kIID, 6, 10, 40, 48, &kFace<cIVQMAutomataScriptSystem>},
    {0xCA14CA03, "cVQMAutomataControllerManager", cIVQMAutomataControllerManager::kIID, 7, 9, 41, 47, &kFace<cIVQMAutomataControllerManager>},
    {0x0BB14381, "cVQMCitySituationManager", cIVQMCitySituationManager::kIID, 54, 2, 52, 49, &kFace<cIVQMCitySituationManager>},
    {0x4A0DD616, "cVQMAdvisorSystem", cIVQMAdvisorSystem::kIID, 53, 3, 47, 81, &kFace<cIVQMAdvisorSystem>},
    {0xAA3836FB, "cVQMTutorialSystem", cIVQMTutorialSystem::kIID, 55, 1, 48, 82, &kFace<cIVQMTutorialSystem>},
}};

// place names the column to sort by. Its values count from 1 and have to run to the number of rows
// with no gap or repeat: a repeat would overwrite one slot and leave another unwritten, and a 0
// would fall outside the array. The first two numbers of the rows keep this rule with 1 to 57; the
// two columns after them contain zeros and cannot be passed here.
VQMCityComponentOrder OrderBy(uint8 VQMCityComponent::*place)
{
    VQMCityComponentOrder order;
    // The terrain row, number 1, has the places 3 and 55, so it lands in slot 2 of one order and
    // slot 54 of the other. The row number is cast to the enum, so the enumerators have to follow
    // the order of the rows: moving a row alone would make its name stand for another component.
    for (size_t row = 0; row < kCityComponentCount; ++row)
        order[kComponents[row].*place - 1] = eVQMCityComponent(row);
    return order;
}
} // namespace

// Rows come in table order, which is neither of the two working orders: the history warehouse,
// with places 2 and 56, stands far down. A value taken from either order serves as the index here.
const VQMCityComponentTable& VQMCityComponents()
{
    return kComponents;
}

// Worked out on the first call and kept, so later calls return the same array. The language builds
// a function's static once, even when threads call together.
const VQMCityComponentOrder& VQMCityComponentInitOrder()
{
    static const VQMCityComponentOrder order = OrderBy(&VQMCityComponent::initPlace);
    return order;
}

// Shutdown has places of its own because it is not the start order turned round: the zone
// developer has 11 and 38, where a plain reversal of 57 places would pair 11 with 47. A component
// that is added or moved needs its place checked in both columns.
const VQMCityComponentOrder& VQMCityComponentShutdownOrder()
{
    static const VQMCityComponentOrder order = OrderBy(&VQMCityComponent::shutdownPlace);
    return order;
}
