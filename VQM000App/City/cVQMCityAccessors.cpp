/*
 * Implements the city's component getters, stamped out from one macro so that they all have the
 * same body. Each getter hands a row constant and an interface type to Component, which yields the
 * pointer to return. The getters change nothing in the city and are const, so code holding a const
 * city can still reach its simulators and managers. The includes bring in the interface headers
 * for the types named in the macro lines. A caller has to be ready for a missing component:
 * SetEstablished, for one, tests what GetSimulator returns before it uses it.
 */
#include "VQM000App/City/cVQMCity.h"

#include "VQM000App/City/cIVQM24HourClock.h"
#include "VQM000App/City/cIVQMCityDetailManager.h"
#include "VQM000App/City/cIVQMDemolition.h"
#include "VQM000App/City/cIVQMDispatchManager.h"
#include "VQM000App/City/cIVQMHistoryWarehouse.h"
#include "VQM000App/City/cIVQMTrafficNetworkMap.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQM000App/Occupants/cIVQMLotConfigurationManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Occupants/cIVQMPropManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQM000App/Water/cITRNSurfaceWater.h"
#include "VQMAdvisors/Residents/cIVQMMyZellAgentSimulator.h"
#include "VQMAdvisors/System/cIVQMAdvisorSystem.h"
#include "VQMAdvisors/Tutorial/cIVQMTutorialSystem.h"
#include "VQMAutomata/Controllers/cIVQMAutomataControllerManager.h"
#include "VQMAutomata/Managers/cIVQMAutomataManager.h"
#include "VQMAutomata/Managers/cIVQMCitySituationManager.h"
#include "VQMAutomata/Scripts/cIVQMAutomataScriptSystem.h"
#include "VQMDisasters/cIVQMDisasterLayer.h"
#include "VQMEffects/Manager/cIVQMEffectsManager.h"
#include "VQMNetworks/Lots/cIVQMNetworkLotManager.h"
#include "VQMNetworks/Pieces/cIVQMNetworkManager.h"
#include "VQMSim/Aura/cIVQMAuraSimulator.h"
#include "VQMSim/Budget/cIVQMBudgetSimulator.h"
#include "VQMSim/Business/cIVQMCommercialSimulator.h"
#include "VQMSim/Business/cIVQMIndustrialSimulator.h"
#include "VQMSim/Civic/cIVQMCivicBuildingSimulator.h"
#include "VQMSim/Crime/cIVQMCrimeSimulator.h"
#include "VQMSim/Demand/cIVQMDemandSimulator.h"
#include "VQMSim/Flammability/cIVQMFlammabilitySimulator.h"
#include "VQMSim/Flora/cIVQMFloraSimulator.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cIVQMTractDeveloper.h"
#include "VQMSim/LandValue/cIVQMLandValueSimulator.h"
#include "VQMSim/Landfill/cIVQMLandfillDeveloper.h"
#include "VQMSim/LotDevelopment/cIVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLotManager.h"
#include "VQMSim/Neighbors/cIVQMNeighborsSimulator.h"
#include "VQMSim/Ordinances/cIVQMOrdinanceSimulator.h"
#include "VQMSim/Parks/cIVQMParkManager.h"
#include "VQMSim/Pollution/cIVQMPollutionSimulator.h"
#include "VQMSim/Ports/cIVQMAirportDeveloper.h"
#include "VQMSim/Ports/cIVQMSeaportDeveloper.h"
#include "VQMSim/Power/cIVQMPowerSimulator.h"
#include "VQMSim/Props/cIVQMPropDeveloper.h"
#include "VQMSim/Protection/cIVQMFireProtectionSimulator.h"
#include "VQMSim/Protection/cIVQMPoliceSimulator.h"
#include "VQMSim/Residents/cIVQMResidentialSimulator.h"
#include "VQMSim/Simulator/cIVQMSimulator.h"
#include "VQMSim/Traffic/cIVQMTrafficSimulator.h"
#include "VQMSim/Water/cIVQMPlumbingSimulator.h"
#include "VQMSim/Weather/cIVQMWeatherSimulator.h"
#include "VQMSim/Zoning/cIVQMZoneDeveloper.h"

// Accessors: the held interface, no reference added.
#define CITY_COMPONENT_ACCESSOR(type, accessor, row)                                                         \
    type* cVQMCity::accessor() const                                                                         \
    {                                                                                                        \
        return Component<type>(row);                                                                         \
    }
// Each line expands to one method: this one becomes GetDemolitionUtility, which returns
// Component<cIVQMDemolition>(kCompDemolition). Nothing in the macro ties the type to the row, so
// the two must be matched by hand. Take most care with the vehicle, pedestrian, aircraft and
// watercraft getters: they share the type cIVQMAutomataManager and differ only in the row, so a
// swapped row still compiles and returns the wrong manager. A new getter also needs a const
// declaration with the same return type in cVQMCity. The macro is undefined after the last line,
// so its name doesn't reach later code.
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
