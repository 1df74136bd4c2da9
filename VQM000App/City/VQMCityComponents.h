#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"

#include <array>
#include <cstddef>
#include <vector>

class cIHBUnknown;

// How the city reaches a component through the interface it asked for.
struct VQMCityComponentFace
{
    // The interface pointer the registry answered, seen as its unknown.
    cIHBUnknown* (*adopt)(void* face);
    bool (*init)(cIHBUnknown* component);
    bool (*shutdown)(cIHBUnknown* component);
    // Drops the city's reference; a component that Release never ends is
    // ended its own way.
    void (*release)(cIHBUnknown* component);
};

// One of the city's components. The places count from 1; a save place of
// 0 means the component is not saved and is made anew at every Init, an
// accessor place of 0 that the city has no accessor for it.
struct VQMCityComponent
{
    // 0 for the lot manager, which is asked of the zone developer.
    uint32 classID;
    const char* className;
    uint32 iid;
    uint8 initPlace;
    uint8 shutdownPlace;
    uint8 savePlace;
    // The accessor's position among the operations of cIVQMCity.
    uint8 accessorPlace;
    const VQMCityComponentFace* face;
};

// The components in the order the city creates them.
enum eVQMCityComponent : size_t
{
    kCompSimulator,
    kCompTerrain,
    kCompSurfaceWater,
    kCompEffectsManager,
    kCompOccupantManager,
    kCompZoneDeveloper,
    kCompLotDeveloper,
    kCompTractDeveloper,
    kCompLandfillDeveloper,
    kCompAirportDeveloper,
    kCompSeaportDeveloper,
    kCompParkManager,
    kCompLotManager,
    kCompZoneManager,
    kCompLotConfigurationManager,
    kCompPropDeveloper,
    kCompNetworkLotManager,
    kCompCityDetailManager,
    kComp24HourClock,
    kCompPropManager,
    kCompNetworkManager,
    kCompDispatchManager,
    kCompAuraSimulator,
    kCompBudgetSimulator,
    kCompBuildingDevelopmentSimulator,
    kCompCommercialSimulator,
    kCompCrimeSimulator,
    kCompDemandSimulator,
    kCompFireProtectionSimulator,
    kCompFlammabilitySimulator,
    kCompFloraSimulator,
    kCompIndustrialSimulator,
    kCompLandValueSimulator,
    kCompNeighborsSimulator,
    kCompOrdinanceSimulator,
    kCompPlumbingSimulator,
    kCompPoliceSimulator,
    kCompPollutionSimulator,
    kCompPowerSimulator,
    kCompResidentialSimulator,
    kCompTrafficSimulator,
    kCompWeatherSimulator,
    kCompMyZellAgentSimulator,
    kCompCivicBuildingSimulator,
    kCompDisasterLayer,
    kCompDemolition,
    kCompHistoryWarehouse,
    kCompTrafficNetworkMap,
    kCompVehicleManager,
    kCompPedestrianManager,
    kCompAircraftManager,
    kCompWatercraftManager,
    kCompAutomataScriptSystem,
    kCompAutomataControllerManager,
    kCompCitySituationManager,
    kCompAdvisorSystem,
    kCompTutorialSystem,
    kCityComponentCount
};

using VQMCityComponentTable = std::array<VQMCityComponent, kCityComponentCount>;
using VQMCityComponentOrder = std::array<eVQMCityComponent, kCityComponentCount>;

const VQMCityComponentTable& VQMCityComponents();
// The rows by their Init places, and by their shutdown places.
const VQMCityComponentOrder& VQMCityComponentInitOrder();
const VQMCityComponentOrder& VQMCityComponentShutdownOrder();
// The saved components by their places in the city record.
const std::vector<eVQMCityComponent>& VQMCityComponentSaveOrder();
