/*
 * Holds the fixed table of the city's components and derives from it the orders in which they are
 * started, shut down and saved. Each row joins a class ID and an interface with the component's
 * places and a pointer to typed functions, so a component held only as cIHBUnknown can still be
 * started, shut down and released. A row's index is its eVQMCityComponent value, so the table and
 * the enumeration have to change together. The order functions turn the places into lists of those
 * values, each built on the first call and then kept.
 */
#include "VQM000App/City/VQMCityComponents.h"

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

namespace
{
// The pointer must really be a T, as a request for T::kIID gives. Casting to T first lets the
// compiler apply the offset of cIHBUnknown inside T, which reading the void pointer directly as
// cIHBUnknown would miss. No reference is added.
template <class T> cIHBUnknown* AdoptFace(void* face)
{
    return static_cast<T*>(face);
}
// Needs a component adopted with the same T and not null: the cast back is unchecked, and
// functions of another interface would call through the wrong type.
template <class T> bool InitFace(cIHBUnknown* component)
{
    return static_cast<T*>(component)->Init();
}
template <class T> bool ShutdownFace(cIHBUnknown* component)
{
    return static_cast<T*>(component)->Shutdown();
}
// Release belongs to cIHBUnknown, so no cast is needed; T is there only so that one interface can
// have a release of its own in the same slot.
template <class T> void ReleaseFace(cIHBUnknown* component)
{
    component->Release();
}
// The effects manager answers every Release with 1 and lives on.
template <> void ReleaseFace<cIVQMEffectsManager>(cIHBUnknown* component)
{
    static_cast<cIVQMEffectsManager*>(component)->FinalRelease();
}
// One set of functions per interface, shared by rows with the same T: the vehicle, pedestrian,
// aircraft and watercraft managers use one set and differ by class ID. The ReleaseFace
// specialisation has to stand above this, because it must be declared before a use that would
// instantiate the general template.
template <class T>
constexpr VQMCityComponentFace kFace{&AdoptFace<T>, &InitFace<T>, &ShutdownFace<T>, &ReleaseFace<T>};

// A component asked for through interface T.
template <class T>
constexpr VQMCityComponent ComponentRow(uint32 classID, const char* className, uint8 initPlace,
                                        uint8 shutdownPlace, uint8 savePlace, uint8 accessorPlace)
{
    // T supplies both the interface ID and the functions, so a row cannot ask for one interface
    // and call through another. The four places have the same type, so the compiler would not
    // notice two of them swapped.
    return {classID, className, T::kIID, initPlace, shutdownPlace, savePlace, accessorPlace, &kFace<T>};
}

// Class IDs, like the places in the city's save record, never change: saved
// cities name them.
// clang-format off
const VQMCityComponentTable kComponents{{
    // interface                                     class ID    class name                          Init Shut Save Op
    ComponentRow<cIVQMSimulator>(                    0x2990C1E5, "cVQMSimulator",                    1,   57,  18,  50),
    ComponentRow<cITRNTerrain>(                      0xE98F9525, "cTRNTerrain",                      3,   55,  49,  84),
    ComponentRow<cITRNSurfaceWater>(                 0x0B8DA7DB, "cTRNSurfaceWater",                 4,   54,  0,   83),
    ComponentRow<cIVQMEffectsManager>(               0x49822F75, "cVQMEffectsManager",               5,   53,  0,   85),
    ComponentRow<cIVQMOccupantManager>(              0x098F964D, "cVQMOccupantManager",              8,   51,  4,   34),
    ComponentRow<cIVQMZoneDeveloper>(                0x498F9B01, "cVQMZoneDeveloper",                11,  38,  7,   75),
    ComponentRow<cIVQMLotDeveloper>(                 0xA990BFE0, "cVQMLotDeveloper",                 30,  39,  16,  79),
    ComponentRow<cIVQMTractDeveloper>(               0x2990C142, "cVQMTractDeveloper",               29,  40,  17,  80),
    ComponentRow<cIVQMLandfillDeveloper>(            0xEA09D4AE, "cVQMLandfillDeveloper",            12,  37,  12,  78),
    ComponentRow<cIVQMAirportDeveloper>(             0xAA2049A1, "cVQMAirportDeveloper",             13,  34,  13,  77),
    ComponentRow<cIVQMSeaportDeveloper>(             0xEA230A28, "cVQMSeaportDeveloper",             14,  35,  14,  76),
    ComponentRow<cIVQMParkManager>(                  0xAA3FE6BC, "cVQMParkManager",                  15,  36,  15,  74),
    ComponentRow<cIVQMLotManager>(                   0,          "lot manager",                      16,  49,  8,   33),
    ComponentRow<cIVQMZoneManager>(                  0x298F9B2D, "cVQMZoneManager",                  9,   50,  6,   36),
    ComponentRow<cIVQMLotConfigurationManager>(      0x299062C0, "cVQMLotConfigurationManager",      10,  48,  9,   37),
    ComponentRow<cIVQMPropDeveloper>(                0x89C48F47, "cVQMPropDeveloper",                21,  45,  10,  41),
    ComponentRow<cIVQMNetworkLotManager>(            0xE9A6CD3B, "cVQMNetworkLotManager",            22,  46,  11,  42),
    ComponentRow<cIVQMCityDetailManager>(            0xEAD4BA36, "cVQMCityDetailManager",            57,  47,  51,  0),
    ComponentRow<cIVQM24HourClock>(                  0xA7E7F929, "cVQM24HourClock",                  17,  44,  50,  86),
    ComponentRow<cIVQMPropManager>(                  0xA990BD10, "cVQMPropManager",                  18,  52,  5,   35),
    ComponentRow<cIVQMNetworkManager>(               0xC990BD46, "cVQMNetworkManager",               19,  43,  53,  38),
    ComponentRow<cIVQMDispatchManager>(              0x4990BD93, "cVQMDispatchManager",              20,  42,  3,   39),
    ComponentRow<cIVQMAuraSimulator>(                0x0990BDD8, "cVQMAuraSimulator",                32,  32,  19,  51),
    ComponentRow<cIVQMBudgetSimulator>(              0xE990BE01, "cVQMBudgetSimulator",              23,  31,  20,  52),
    ComponentRow<cIVQMBuildingDevelopmentSimulator>( 0x8990BE7A, "cVQMBuildingDevelopmentSimulator", 28,  41,  21,  53),
    ComponentRow<cIVQMCommercialSimulator>(          0x8990C080, "cVQMCommercialSimulator",          33,  30,  22,  54),
    ComponentRow<cIVQMCrimeSimulator>(               0x8990C09A, "cVQMCrimeSimulator",               34,  29,  23,  55),
    ComponentRow<cIVQMDemandSimulator>(              0x2990BFF2, "cVQMDemandSimulator",              31,  33,  24,  56),
    ComponentRow<cIVQMFireProtectionSimulator>(      0x2990C05A, "cVQMFireProtectionSimulator",      35,  28,  25,  57),
    ComponentRow<cIVQMFlammabilitySimulator>(        0xE990C045, "cVQMFlammabilitySimulator",        36,  27,  26,  58),
    ComponentRow<cIVQMFloraSimulator>(               0xC990C034, "cVQMFloraSimulator",               37,  26,  27,  59),
    ComponentRow<cIVQMIndustrialSimulator>(          0xA990C022, "cVQMIndustrialSimulator",          38,  25,  28,  60),
    ComponentRow<cIVQMLandValueSimulator>(           0xE990C18E, "cVQMLandValueSimulator",           39,  24,  29,  61),
    ComponentRow<cIVQMNeighborsSimulator>(           0xC990C0A4, "cVQMNeighborsSimulator",           27,  23,  30,  62),
    ComponentRow<cIVQMOrdinanceSimulator>(           0xA990C08E, "cVQMOrdinanceSimulator",           24,  22,  31,  63),
    ComponentRow<cIVQMPlumbingSimulator>(            0x0990C075, "cVQMPlumbingSimulator",            26,  21,  32,  64),
    ComponentRow<cIVQMPoliceSimulator>(              0x6990C04F, "cVQMPoliceSimulator",              40,  20,  33,  65),
    ComponentRow<cIVQMPollutionSimulator>(           0x8990C065, "cVQMPollutionSimulator",           42,  19,  34,  66),
    ComponentRow<cIVQMPowerSimulator>(               0x0990C005, "cVQMPowerSimulator",               25,  18,  35,  67),
    ComponentRow<cIVQMResidentialSimulator>(         0x4990C013, "cVQMResidentialSimulator",         43,  17,  36,  68),
    ComponentRow<cIVQMTrafficSimulator>(             0x6990C1AA, "cVQMTrafficSimulator",             41,  16,  37,  69),
    ComponentRow<cIVQMWeatherSimulator>(             0x2990C1BC, "cVQMWeatherSimulator",             44,  15,  38,  70),
    ComponentRow<cIVQMMyZellAgentSimulator>(         0x29E37DEC, "cVQMMyZellAgentSimulator",         56,  14,  0,   71),
    ComponentRow<cIVQMCivicBuildingSimulator>(       0x0A413481, "cVQMCivicBuildingSimulator",       45,  13,  39,  73),
    ComponentRow<cIVQMDisasterLayer>(                0x61F6ABF5, "cVQMDisasterLayer",                46,  12,  0,   72),
    ComponentRow<cIVQMDemolition>(                   0x0990C38A, "cVQMDemolition",                   47,  11,  2,   31),
    ComponentRow<cIVQMHistoryWarehouse>(             0x89EFA536, "cVQMHistoryWarehouse",             2,   56,  1,   32),
    ComponentRow<cIVQMTrafficNetworkMap>(            0x6A0F82B2, "cVQMTrafficNetworkMap",            48,  8,   42,  40),
    ComponentRow<cIVQMAutomataManager>(              0xA98F9D3B, "cVQMVehicleManager",               49,  7,   43,  43),
    ComponentRow<cIVQMAutomataManager>(              0xC98F9D17, "cVQMPedestrianManager",            50,  6,   44,  44),
    ComponentRow<cIVQMAutomataManager>(              0xC98F9D4A, "cVQMAircraftManager",              51,  5,   45,  45),
    ComponentRow<cIVQMAutomataManager>(              0xA98F9D28, "cVQMWatercraftManager",            52,  4,   46,  46),
    ComponentRow<cIVQMAutomataScriptSystem>(         0x4A1B664E, "cVQMAutomataScriptSystem",         6,   10,  40,  48),
    ComponentRow<cIVQMAutomataControllerManager>(    0xCA14CA03, "cVQMAutomataControllerManager",    7,   9,   41,  47),
    ComponentRow<cIVQMCitySituationManager>(         0x0BB14381, "cVQMCitySituationManager",         54,  2,   52,  49),
    ComponentRow<cIVQMAdvisorSystem>(                0x4A0DD616, "cVQMAdvisorSystem",                53,  3,   47,  81),
    ComponentRow<cIVQMTutorialSystem>(               0xAA3836FB, "cVQMTutorialSystem",               55,  1,   48,  82),
}};
// clang-format on

VQMCityComponentOrder ComponentOrderBy(uint8 VQMCityComponent::*place)
{
    // Fits only a column that holds each place from 1 to the number of rows once, as the Init and
    // Shut columns do with 1 to 57. A repeated place would overwrite one component and leave
    // another slot unfilled, and 0 would index outside the list.
    VQMCityComponentOrder order;
    // Places count from 1 and the list from 0: the simulator, row 0 with Init place 1, goes to
    // order[0], and the city detail manager, row 17 with place 57, to order[56].
    for (size_t row = 0; row < kCityComponentCount; ++row)
        order[kComponents[row].*place - 1] = eVQMCityComponent(row);
    return order;
}
} // namespace

const VQMCityComponentTable& VQMCityComponents()
{
    return kComponents;
}

// Runs from the simulator, the history warehouse and the terrain to the city detail manager. A
// component put in between takes a place and moves the later ones up by one.
const VQMCityComponentOrder& VQMCityComponentInitOrder()
{
    static const VQMCityComponentOrder order = ComponentOrderBy(&VQMCityComponent::initPlace);
    return order;
}

// Not simply the Init order reversed, hence its own column. Reversal would turn place n into 58 -
// n, which holds for the simulator (1 and 57) and the terrain (3 and 55), but the zone developer
// starts at 11 and shuts down at 38, not 47. A change to one column has to be weighed for the
// other too.
const VQMCityComponentOrder& VQMCityComponentShutdownOrder()
{
    static const VQMCityComponentOrder order = ComponentOrderBy(&VQMCityComponent::shutdownPlace);
    return order;
}

// Gives 53 entries for 57 rows: the surface water, the effects manager, the agent simulator and
// the disaster layer have save place 0 and are left out. The length thus differs from the other
// two orders.
const std::vector<eVQMCityComponent>& VQMCityComponentSaveOrder()
{
    static const std::vector<eVQMCityComponent> order = []
    {
        std::vector<eVQMCityComponent> saved;
        for (size_t row = 0; row < kCityComponentCount; ++row)
        {
            // Zero counts as false, so a row without a save place is skipped before 1 is
            // subtracted from it.
            if (const uint8 place = kComponents[row].savePlace)
            {
                // Rows do not come in save order, so the list grows to the highest place met so
                // far. The simulator's 18 makes it 18 long and fills saved[17], the terrain's 49
                // stretches it to 49, and the network manager's 53 sets the final length.
                if (saved.size() < place)
                    saved.resize(place);
                // Slots added by resize hold 0, the simulator's value, until their own row fills
                // them. The save places therefore run from 1 without gaps; a gap would list the
                // simulator a second time.
                saved[place - 1] = eVQMCityComponent(row);
            }
        }
        return saved;
    }();
    return order;
}
