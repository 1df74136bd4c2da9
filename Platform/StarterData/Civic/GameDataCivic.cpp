/*
 * Writes one ready-to-place fire station into an open package, and gives the folder a shared way
 * to set a fire station's properties. WriteCivic hands a constant description of the building, its
 * lot and its box model to WritePlacedBuilding, along with FillCivicFireStation, which adds what
 * is particular to this station. SetFireStationProperties stands outside the unnamed namespace
 * because the emergency buildings' code calls it for its own station. Nothing is kept between
 * calls.
 */
#include "Platform/StarterData/Civic/GameDataCivic.h"

#include "Platform/StarterData/Audio/GameDataLoopingSounds.h"
#include "Platform/StarterData/Buildings/GameDataPlacedBuilding.h"
#include "Platform/StarterData/Interface/GameDataQueryDialog.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"
#include "VQMAudio/Ambience/cVQMAudioOccupantSounds.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMSim/Protection/cVQMFireProtectionSimulator.h"

namespace GameDataFolder
{
namespace
{
using cFireService = cVQMFireProtectionSimulator;

constexpr int32 kCivicFireStationStrength = 100;
// Used for the station and, through SetFireStationProperties, for its truck as well, so a change
// here alters both covers.
constexpr int32 kCivicFireStationEdgeStrength = 20;
// Object instances are unique within the game data.
constexpr uint32 kCivicFirstObjectInstance = 0x0D47B320;

constexpr sPlacedBuilding kCivicFireStation{kCivicExemplarGroup,
                                            kCivicFireStationBuildingType,
                                            "Generated civic fire station",
                                            "Fire station",
                                            kCivicFireStationCost,
                                            {kCivicModelGroup, kCivicFireStationModelInstance,
                                             kCivicFireStationTexture, kCivicFireStationBGRA,
                                             kCivicFireStationSide, kCivicFireStationHeight},
                                            kCivicFireStationLotID,
                                            kCivicFireStationLotSide,
                                            kCivicFireStationLotSide,
                                            kCivicFirstObjectInstance};

// The station's upkeep is funded by the fire department; the query
// dialog's slider shows and sets its share.
constexpr sBudgetItem kCivicFireStationUpkeepItem{cFireService::kDepartmentID, cFireService::kPurpose, 0,
                                                  kCivicFireStationUpkeep};

void FillCivicFireStation(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    // The braces fill sFireStation by position: 100, 20, 128 metres, 1 truck, 48 metres. Both
    // strengths are int32, so swapping them would still compile and leave the cover stronger at
    // its edge than at its centre.
    SetFireStationProperties(holder, {kCivicFireStationStrength, kCivicFireStationEdgeStrength,
                                      kCivicFireStationRadius, kCivicFireStationTrucks,
                                      kCivicFireStationDispatchRadius});
    cKZPropertyHelp::SetPropertyValue(holder, cVQMViewInputControlQuery::kDialogLayoutProperty,
                                      kQueryDialogLayout);
    // The address and the count 1 present the single constant as a run of items, the form
    // AddBudgetItems takes.
    AddBudgetItems(holder, {&kCivicFireStationUpkeepItem, 1});
    cKZPropertyHelp::SetPropertyValue(holder, cVQMAudioOccupantSounds::kPropertyLoopSound,
                                      kFireStationSound.soundID);
}
} // namespace

// A working truck covers as strongly as its station, over its own reach.
void SetFireStationProperties(cIKZPropertyHolder* holder, const sFireStation& station)
{
    cKZPropertyHelp::SetPropertyValue(holder, cFireService::kPropStrength, station.strength);
    cKZPropertyHelp::SetPropertyValue(holder, cFireService::kPropEdgeStrength, station.edgeStrength);
    cKZPropertyHelp::SetPropertyValue(holder, cFireService::kPropRadius, station.radius);
    cKZPropertyHelp::SetPropertyValue(holder, cFireService::kPropTrucks, station.trucks);
    // The station's strength is written a second time here, which is why sFireStation has no field
    // of its own for a truck's. For the civic station the truck gets 100 and 20 again, but 48
    // metres instead of 128.
    cKZPropertyHelp::SetPropertyValue(holder, cFireService::kPropDispatchStrength, station.strength);
    cKZPropertyHelp::SetPropertyValue(holder, cFireService::kPropDispatchEdgeStrength, station.edgeStrength);
    cKZPropertyHelp::SetPropertyValue(holder, cFireService::kPropDispatchRadius, station.dispatchRadius);
}

bool WriteCivic(cPackageWriter& package, std::string& error)
{
    // The right side of || runs only after a failed write: the comma stores the message, then
    // yields false. On success error is left as it was.
    return WritePlacedBuilding(package, kCivicFireStation, FillCivicFireStation) ||
           (error = "cannot write the civic fire station, its lot or its model", false);
}
} // namespace GameDataFolder
