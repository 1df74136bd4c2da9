/*
 * Gives the rest of the program typed access to the parts that make up a city. One macro generates
 * the getters, and each getter passes its interface type and its row constant to Component, which
 * does the actual lookup. The getters hold no state of their own and are const, so they can be
 * called through a const city. What a getter returns therefore depends on what the city holds in
 * that row at the time of the call. The macro is undefined at the end so that its name does not
 * reach any code after it.
 */
#include "VQM000App/cVQMCity.h"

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

// Accessors: the held interface, no reference added.
#define CITY_COMPONENT_ACCESSOR(type, accessor, row)                                                         \
    type* cVQMCity::accessor() const                                                                         \
    {                                                                                                        \
        return Component<type>(row);                                                                         \
    }
// The first line expands to a const member GetDemolitionUtility that returns
// Component<cIVQMDemolition>(kCompDemolition). Type and row must be changed together, since the
// row is what tells apart parts sharing an interface: the vehicle, pedestrian, aircraft and
// watercraft getters all return cIVQMAutomataManager and differ in the row alone. A wrong row
// there would still compile and hand out another manager. Getter and row names do not always
// match, as with GetTrafficNetwork and kCompTrafficNetworkMap. A new getter needs its declaration
// in the class, its row constant and the header of its interface. A caller that keeps the pointer
// must take its own reference.
CITY_COMPONENT_ACCESSOR(cIVQMDemolition, GetDemolitionUtility, kCompDemolition)
CITY_COMPONENT_ACCESSOR(cIVQMHistoryWarehouse, GetHistoryWarehouse, kCompHistoryWarehouse)
CITY_COMPONENT_ACCESSOR(cIVQMLotManager, GetLotManager, kCompLotManager)
CITY_COMPONENT_ACCESSOR(cIVQMOccupantManager, GetOccupantManager, kCompOccupantManager)
CITY_COMPONENT_ACCESSOR(cIVQMPropManager, GetPropManager, kCompPropManager)
CITY_COMPONENT_ACCESSOR(cIVQMZoneManager, GetZoneManager, kCompZoneManager)
CITY_COMPONENT_ACCESSOR(cIVQMLotConfigurationManager, GetLotConfigurationManager,
                        kCompLotConfigurationManager)
CITY_COMPONENT_ACCESSOR(cIVQMNetworkManager, GetNetworkManager, kCompNetworkManager)
CITY_COMPONENT_ACCESSOR(cIVQMDispatchManager, GetDispatchManager, kCompDispatchManager)
CITY_COMPONENT_ACCESSOR(cIVQMTrafficNetworkMap, GetTrafficNetwork, kCompTrafficNetworkMap)
CITY_COMPONENT_ACCESSOR(cIVQMPropDeveloper, GetPropDeveloper, kCompPropDeveloper)
CITY_COMPONENT_ACCESSOR(cIVQMNetworkLotManager, GetNetworkLotManager, kCompNetworkLotManager)
CITY_COMPONENT_ACCESSOR(cIVQMAutomataManager, GetVehicleManager, kCompVehicleManager)
CITY_COMPONENT_ACCESSOR(cIVQMAutomataManager, GetPedestrianManager, kCompPedestrianManager)
CITY_COMPONENT_ACCESSOR(cIVQMAutomataManager, GetAircraftManager, kCompAircraftManager)
CITY_COMPONENT_ACCESSOR(cIVQMAutomataManager, GetWatercraftManager, kCompWatercraftManager)
CITY_COMPONENT_ACCESSOR(cIVQMAutomataControllerManager, GetAutomataControllerManager,
                        kCompAutomataControllerManager)
CITY_COMPONENT_ACCESSOR(cIVQMAutomataScriptSystem, GetAutomataScriptSystem, kCompAutomataScriptSystem)
CITY_COMPONENT_ACCESSOR(cIVQMCitySituationManager, GetCitySituationManager, kCompCitySituationManager)
CITY_COMPONENT_ACCESSOR(cIVQMSimulator, GetSimulator, kCompSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMAuraSimulator, GetAuraSimulator, kCompAuraSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMBudgetSimulator, GetBudgetSimulator, kCompBudgetSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMBuildingDevelopmentSimulator, GetBuildingDevelopmentSimulator,
                        kCompBuildingDevelopmentSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMCommercialSimulator, GetCommercialSimulator, kCompCommercialSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMCrimeSimulator, GetCrimeSimulator, kCompCrimeSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMDemandSimulator, GetDemandSimulator, kCompDemandSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMFireProtectionSimulator, GetFireProtectionSimulator,
                        kCompFireProtectionSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMFlammabilitySimulator, GetFlammabilitySimulator, kCompFlammabilitySimulator)
CITY_COMPONENT_ACCESSOR(cIVQMFloraSimulator, GetFloraSimulator, kCompFloraSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMIndustrialSimulator, GetIndustrialSimulator, kCompIndustrialSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMLandValueSimulator, GetLandValueSimulator, kCompLandValueSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMNeighborsSimulator, GetNeighborsSimulator, kCompNeighborsSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMOrdinanceSimulator, GetOrdinanceSimulator, kCompOrdinanceSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMPlumbingSimulator, GetPlumbingSimulator, kCompPlumbingSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMPoliceSimulator, GetPoliceSimulator, kCompPoliceSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMPollutionSimulator, GetPollutionSimulator, kCompPollutionSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMPowerSimulator, GetPowerSimulator, kCompPowerSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMResidentialSimulator, GetResidentialSimulator, kCompResidentialSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMTrafficSimulator, GetTrafficSimulator, kCompTrafficSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMWeatherSimulator, GetWeatherSimulator, kCompWeatherSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMMyZellAgentSimulator, GetMyZellAgentSimulator, kCompMyZellAgentSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMDisasterLayer, GetDisasterLayer, kCompDisasterLayer)
CITY_COMPONENT_ACCESSOR(cIVQMCivicBuildingSimulator, GetCivicBuildingSimulator, kCompCivicBuildingSimulator)
CITY_COMPONENT_ACCESSOR(cIVQMParkManager, GetParkManager, kCompParkManager)
CITY_COMPONENT_ACCESSOR(cIVQMZoneDeveloper, GetZoneDeveloper, kCompZoneDeveloper)
CITY_COMPONENT_ACCESSOR(cIVQMSeaportDeveloper, GetSeaportDeveloper, kCompSeaportDeveloper)
CITY_COMPONENT_ACCESSOR(cIVQMAirportDeveloper, GetAirportDeveloper, kCompAirportDeveloper)
CITY_COMPONENT_ACCESSOR(cIVQMLandfillDeveloper, GetLandfillDeveloper, kCompLandfillDeveloper)
CITY_COMPONENT_ACCESSOR(cIVQMLotDeveloper, GetLotDeveloper, kCompLotDeveloper)
CITY_COMPONENT_ACCESSOR(cIVQMTractDeveloper, GetTractDeveloper, kCompTractDeveloper)
CITY_COMPONENT_ACCESSOR(cIVQMAdvisorSystem, GetAdvisorSystem, kCompAdvisorSystem)
CITY_COMPONENT_ACCESSOR(cIVQMTutorialSystem, GetTutorialSystem, kCompTutorialSystem)
CITY_COMPONENT_ACCESSOR(cITRNSurfaceWater, GetSurfaceWater, kCompSurfaceWater)
CITY_COMPONENT_ACCESSOR(cITRNTerrain, GetTerrain, kCompTerrain)
CITY_COMPONENT_ACCESSOR(cIVQMEffectsManager, GetEffectsManager, kCompEffectsManager)
CITY_COMPONENT_ACCESSOR(cIVQM24HourClock, Get24HourClock, kComp24HourClock)
#undef CITY_COMPONENT_ACCESSOR
