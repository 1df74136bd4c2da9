#include "Platform/StarterData/Buildings/GameDataBuildings.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Buildings/GameDataGrownBuildings.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataBoxModel.h"
#include "Platform/StarterData/Interface/GameDataBuildingQueryDialogs.h"
#include "VQM000App/CityView/QueryTool/cVQMViewInputControlQuery.h"
#include "VQMLib/Occupants/cVQMConstructionOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMSim/Budget/cVQMBudgetSimulator.h"
#include "VQMSim/Demand/cVQMDemandSimulator.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Growth/cVQMTractDeveloper.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"
#include "VQMSim/Water/cVQMPlumbingSimulator.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace GameDataFolder
{
namespace
{
constexpr uint32 kWealthProperty = 0x27812832;
constexpr uint32 kPurposeProperty = 0x27812833;
constexpr uint32 kCapacityProperty = 0x27812834;
constexpr uint32 kFamilyProperty = 0x27812870;
constexpr uint32 kFlammabilityProperty = 0x29244DB5;
constexpr uint32 kGrownFlammability = 100;
constexpr uint32 kFoundationMaxHeightProperty = 0x88FCC3E3;
constexpr uint32 kFoundationExemplarType = 17;
constexpr uint32 kRetainingWallExemplarType = 21;
constexpr uint32 kDeveloperExemplarType = 4;
constexpr uint32 kDeveloperTypeProperty = 0x21;
constexpr uint32 kDeveloperKindProperty = 0x87CD6300;
constexpr uint32 kDeveloperTractSizeProperty = 0x87CD6310;
constexpr uint32 kDeveloperWealthProperty = 0x87CD6330;
constexpr uint32 kDeveloperPurposeProperty = 0x87CD6332;
constexpr uint32 kDeveloperLandValueRangeProperty = 0x87CD6333;
constexpr uint32 kDeveloperLandValueCurveProperty = 0x87CD6340;
constexpr uint32 kDeveloperBaseValueProperty = 0x87CD6357;
constexpr uint32 kDeveloperThresholdProperty = 0x87CD6355;
constexpr uint32 kDeveloperAbandonmentProperty = 0x87CD6354;
constexpr uint32 kDeveloperStageCountProperty = 0x87CD6360;
constexpr uint32 kDeveloperFirstStageProperty = 0x87CD6361;
constexpr uint32 kDeveloperMonopolyUseProperty = 0x87CD6381;
constexpr uint32 kDeveloperPowerSupplyCapProperty = 0x87CD6373;
constexpr uint32 kDeveloperWaterSupplyCapProperty = 0x87CD6370;
constexpr uint32 kDeveloperFireCoverageCapProperty = 0x87CD6371;
constexpr uint32 kDeveloperParkCapProperty = 0x87CD6372;
constexpr uint32 kDeveloperSourceDemandProperty = 0x87CD6301;
// A demand exemplar per developer: the demand the developer's growth
// follows, wanting more than a new city has so that zoned land grows.
constexpr uint32 kDemandExemplarType = 3;
constexpr uint32 kDemandExemplarGroup = 0xC7BB4816;
constexpr uint32 kDemandInitialDemandProperty = 0x47BB3F21;
constexpr uint32 kDemandActiveMinimumProperty = 0x47BB3F10;
constexpr uint32 kDemandActiveMaximumProperty = 0x47BB3F11;
// The jobs a workplace's occupants give: the demand one above its developer
// type passes its supply on to the workforce demand of the wealth, in
// percent of a job per occupant.
constexpr uint32 kDemandSupplyToDemandProperty = 0x47BB3F30;
constexpr uint32 kWorkforceDemands = 0x2000;
constexpr uint32 kWorkforceDemandPerWealth = 0x10;
constexpr uint32 kJobsPercentPerOccupant = 100;

// Land value raises desirability from -40 on worthless land to +40: a new
// city's bare land suits the lowest and the middle wealth, and the highest
// wants land worth more than its base. Industry takes any land.
const std::vector<float> kLandValueCurveOfWealth[] = {
    {0, -40, 255, 40}, {0, -40, 255, 40}, {0, -50, 255, 40}, {0, -80, 255, 40}};
constexpr uint8 kIndustrialKind = 3;
// Industry from dirty industry on starts its blocks with an anchor.
constexpr uint8 kFirstAnchoredPurpose = kWorksPurpose;

// A staged developer lets the best of its ranked tracts grow denser: the
// seventh stage curve gives the percentage of them that may grow high
// density, the fourth the next percentage, which may grow medium density,
// and the rest grow low density; both shares rise with the city's people
// (or jobs) up to 10 000. The first curve's share changes nothing.
constexpr uint8 kStagedCurveCount = 7;
const std::vector<float> kLowDensityShare = {0, 0, 200, 100};
const std::vector<float> kMediumDensityShare = {0, 20, 10000, 40};
const std::vector<float> kHighDensityShare = {0, 5, 10000, 20};

// One developer per developer type of the grown buildings, of its kind
// (residential, commercial, industrial), in the order the table first names
// the type.
std::vector<const GrownBuilding*> FirstOfEachDeveloperType()
{
    std::vector<const GrownBuilding*> firsts;
    for (const GrownBuilding& building : GrownBuildings())
        if (std::none_of(firsts.begin(), firsts.end(),
                         [&building](const GrownBuilding* first)
                         { return DeveloperTypeOf(*first) == DeveloperTypeOf(building); }))
            firsts.push_back(&building);
    return firsts;
}

void FillStageCurves(cKZResExemplar& record, bool staged)
{
    cKZPropertyHelp::SetPropertyValue(record.AsIKZPropertyHolder(), kDeveloperStageCountProperty,
                                      staged ? kStagedCurveCount : uint8(1));
    AddFloats(record, kDeveloperFirstStageProperty, kLowDensityShare);
    if (!staged)
        return;
    AddFloats(record, kDeveloperFirstStageProperty + kMediumDensityStage - 1, kMediumDensityShare);
    AddFloats(record, kDeveloperFirstStageProperty + kHighDensityStage - 1, kHighDensityShare);
}

void FillCaps(cIKZPropertyHolder* holder)
{
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperPowerSupplyCapProperty, kDeveloperPowerSupplyCap);
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperWaterSupplyCapProperty, kDeveloperWaterSupplyCap);
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperFireCoverageCapProperty, kDeveloperFireCoverageCap);
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperParkCapProperty, kDeveloperParkCap);
}

void FillDeveloper(cKZResExemplar& record, const GrownBuilding& building)
{
    const GrownPurpose& purpose = PurposeOf(building);
    const uint32 type = DeveloperTypeOf(building);
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarTypeProperty, kDeveloperExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString((ShortNameOf(building) + " developer").c_str()),
                       false);
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperTypeProperty, type);
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperKindProperty, purpose.developerKind);
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperPurposeProperty, building.purpose);
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperWealthProperty, building.wealth);
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperTractSizeProperty, kDeveloperTractSize);
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperSourceDemandProperty, type);
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperLandValueRangeProperty, std::vector<uint8>{0, 255});
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperBaseValueProperty, int32(80));
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperThresholdProperty, kDeveloperThreshold);
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperAbandonmentProperty, int32(40));
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperMonopolyUseProperty, uint8(1));
    FillCaps(holder);
    AddFloats(record, kDeveloperLandValueCurveProperty,
              kLandValueCurveOfWealth[purpose.developerKind == kIndustrialKind ? 1 : building.wealth]);
    FillStageCurves(record, purpose.staged);
}

void FillDemand(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarTypeProperty, kDemandExemplarType, false);
    cKZPropertyHelp::SetPropertyValue(holder, kDemandInitialDemandProperty, kDeveloperDemand);
    cKZPropertyHelp::SetPropertyValue(holder, kDemandActiveMinimumProperty, -kDeveloperDemandRange);
    cKZPropertyHelp::SetPropertyValue(holder, kDemandActiveMaximumProperty, kDeveloperDemandRange);
}

// A home developer's own demand takes the capacity of the homes that open
// and close, and passes it on as supply to the type's active demand, which
// falls as the town fills the homes it wants and the bars show.
void FillCapacityDemand(cKZResExemplar& record, uint32 developerType)
{
    record.AddProperty(kExemplarTypeProperty, kDemandExemplarType, false);
    cKZPropertyHelp::SetPropertyValue(record.AsIKZPropertyHolder(), cVQMDemandSimulator::kLinkSupplyToSupply,
                                      std::vector<uint32>{developerType + kActiveDemandOffset, 100});
}

// Homes pass their capacity on to their active demand.
bool WriteCapacityDemand(cPackageWriter& package, const GrownBuilding& building)
{
    const uint32 type = DeveloperTypeOf(building);
    return building.purpose != kHousePurpose ||
           package.Exemplar({cIKZResExemplar::kType, kDemandExemplarGroup, type},
                            [type](cKZResExemplar& record) { FillCapacityDemand(record, type); });
}

void FillJobs(cKZResExemplar& record, uint8 wealth)
{
    record.AddProperty(kExemplarTypeProperty, kDemandExemplarType, false);
    cKZPropertyHelp::SetPropertyValue(
        record.AsIKZPropertyHolder(), kDemandSupplyToDemandProperty,
        std::vector<uint32>{kWorkforceDemands + kWorkforceDemandPerWealth * wealth, kJobsPercentPerOccupant});
}

// Homes give no jobs; every other developer's occupants work where they are.
bool WriteJobs(cPackageWriter& package, const GrownBuilding& building)
{
    return building.purpose == kHousePurpose ||
           package.Exemplar(
               {cIKZResExemplar::kType, kDemandExemplarGroup, DeveloperTypeOf(building) + kJobsDemandOffset},
               [&building](cKZResExemplar& record) { FillJobs(record, building.wealth); });
}

// The city's whole residential demand, without which the residential
// simulator, and with it the city's schools and hospitals, does not start.
bool WriteResidentialDemand(cPackageWriter& package)
{
    return package.Exemplar(
        {cIKZResExemplar::kType, kDemandExemplarGroup, cVQMResidentialSimulator::kResidentialDemandID},
        FillDemand);
}

bool WriteDevelopers(cPackageWriter& package)
{
    if (!WriteResidentialDemand(package))
        return false;
    uint32 instance = kFirstDeveloperInstance;
    for (const GrownBuilding* building : FirstOfEachDeveloperType())
        if (!package.Exemplar({cIKZResExemplar::kType, kBuildingExemplarGroup, instance++},
                              [building](cKZResExemplar& record) { FillDeveloper(record, *building); }) ||
            !package.Exemplar({cIKZResExemplar::kType, kDemandExemplarGroup,
                               DeveloperTypeOf(*building) + kActiveDemandOffset},
                              FillDemand) ||
            !WriteCapacityDemand(package, *building) || !WriteJobs(package, *building))
            return false;
    return true;
}

// What the building asks of the city's power and water and, when it makes
// any, the pollution at its middle.
void FillUtilities(cIKZPropertyHolder* holder, const GrownBuilding& building)
{
    const GrownPurpose& purpose = PurposeOf(building);
    const int32 occupants = int32(building.capacity);
    cKZPropertyHelp::SetPropertyValue(holder, cVQMPowerSimulator::kPropConsumption,
                                      purpose.powerPerOccupant * building.capacity);
    cKZPropertyHelp::SetPropertyValue(holder, cVQMPlumbingSimulator::kPropConsumption,
                                      purpose.waterPerOccupant * occupants);
    // Stored as the unsigned words the pollution simulator reads as signed.
    cKZPropertyHelp::SetPropertyValue(
        holder, cVQMPollutionSimulator::kPropPollutionAtCentre,
        std::vector<uint32>{uint32(purpose.airPollutionPerOccupant * occupants),
                            uint32(purpose.waterPollutionPerOccupant * occupants),
                            uint32(purpose.garbagePerOccupant * occupants), 0});
}

void FillBuilding(cKZResExemplar& record, const GrownBuilding& building)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    const std::string name = building.name;
    const std::string exemplarName =
        ShortNameOf(building) + " " + char(std::tolower(uint8(name.front()))) + name.substr(1);
    record.AddProperty(kExemplarTypeProperty, kBuildingExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString(exemplarName.c_str()), false);
    record.AddProperty(kBuildingNameProperty, cJXString(building.name), false);
    cKZPropertyHelp::SetPropertyValue(holder, kPurposeProperty, building.purpose);
    cKZPropertyHelp::SetPropertyValue(holder, kWealthProperty, building.wealth);
    cKZPropertyHelp::SetPropertyValue(holder, kCapacityProperty,
                                      std::vector<uint32>{DeveloperTypeOf(building), building.capacity});
    cKZPropertyHelp::SetPropertyValue(holder, kFamilyProperty, std::vector<uint32>{kBuildingFamily});
    if (building.purpose >= kFirstAnchoredPurpose)
        cKZPropertyHelp::SetPropertyValue(holder, cVQMBuildingDevelopmentSimulator::kPropOccupantGroups,
                                          std::vector<uint32>{kAnchorOccupantGroup});
    else if (building.purpose >= kFirstStyledPurpose && building.purpose <= kLastStyledPurpose)
        cKZPropertyHelp::SetPropertyValue(
            holder, cVQMBuildingDevelopmentSimulator::kPropOccupantGroups,
            std::vector<uint32>(std::begin(kBuildingStyles), std::end(kBuildingStyles)));
    FillUtilities(holder, building);
    cKZPropertyHelp::SetPropertyValue(holder, cVQMViewInputControlQuery::kDialogLayoutProperty,
                                      BuildingQueryLayout(BuildingQueryOfPurpose(building.purpose)));
    cKZPropertyHelp::SetPropertyValue(holder, cVQMBudgetSimulator::kPropBuildingValue,
                                      BuildingValueOf(building));
    // Houses and shops can burn.
    if (building.purpose == kHousePurpose || building.purpose == kShopPurpose)
        cKZPropertyHelp::SetPropertyValue(holder, kFlammabilityProperty, kGrownFlammability);
    AddFloats(record, kSizeProperty, {building.side, building.height, building.side});
    NameBoxModel(record, kBuildingModelGroup, building.modelInstance);
}

bool WriteBuildingModel(cPackageWriter& package, const GrownBuilding& building)
{
    return WriteBoxModel(package, {kBuildingModelGroup, building.modelInstance, building.texture,
                                   building.bgra, building.side, building.height});
}

bool WriteFoundationAndWall(cPackageWriter& package)
{
    return package.Exemplar({cIKZResExemplar::kType, kBuildingExemplarGroup, kFoundationType},
                            [](cKZResExemplar& record)
                            {
                                record.AddProperty(kExemplarTypeProperty, kFoundationExemplarType, false);
                                AddFloats(record, kFoundationMaxHeightProperty, {kFoundationMaxHeight});
                            }) &&
           package.Exemplar({cIKZResExemplar::kType, kBuildingExemplarGroup, kRetainingWallType},
                            [](cKZResExemplar& record) {
                                record.AddProperty(kExemplarTypeProperty, kRetainingWallExemplarType, false);
                            });
}

// The scaffold's texture rows: four sides (two share a texture), the
// planks and the girders; each row's texture at a zoom is its ID plus the
// zoom's index.
bool WriteScaffoldTextures(cPackageWriter& package)
{
    using cSite = cVQMConstructionOccupant;
    std::set<uint32> written;
    for (int row = 0; row < cSite::kTextureRows; ++row)
    {
        const uint32 first = cSite::kScaffoldTextureResId[row];
        if (!written.insert(first).second)
            continue;
        const uint32 bgra = row < cSite::kPlankRow    ? kScaffoldSideBGRA
                            : row == cSite::kPlankRow ? kScaffoldPlankBGRA
                                                      : kScaffoldGirderBGRA;
        std::vector<uint32> zooms;
        for (int zoom = 0; zoom < cSite::kZoomCount; ++zoom)
            zooms.push_back(first + uint32(zoom));
        if (!WritePlainTextures(package, zooms, bgra))
            return false;
    }
    return true;
}
// The styles the grown buildings carry, all in force in a new city, and the
// years between the changes of the one it grows in.
bool WriteTractTuning(cPackageWriter& package)
{
    return package.Exemplar(
        {cVQMTractDeveloper::kTuningType, cVQMTractDeveloper::kTuningGroup,
         cVQMTractDeveloper::kTuningInstance},
        [](cKZResExemplar& record)
        {
            cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
            cKZPropertyHelp::SetPropertyValue(
                holder, cVQMTractDeveloper::kPropStyles,
                std::vector<uint32>(std::begin(kBuildingStyles), std::end(kBuildingStyles)));
            cKZPropertyHelp::SetPropertyValue(holder, cVQMTractDeveloper::kPropYearsBetweenStyleChanges,
                                              kYearsBetweenStyleChanges);
        });
}
} // namespace

bool WriteBuildings(cPackageWriter& package, std::string& error)
{
    for (const GrownBuilding& building : GrownBuildings())
        if (!package.Exemplar({cIKZResExemplar::kType, kBuildingExemplarGroup, building.type},
                              [&building](cKZResExemplar& record) { FillBuilding(record, building); }) ||
            !WriteBuildingModel(package, building))
            return error = "cannot write a building exemplar or its model", false;
    if (!WriteFoundationAndWall(package))
        return error = "cannot write the foundation and wall exemplars", false;
    if (!WriteScaffoldTextures(package))
        return error = "cannot write the scaffold's textures", false;
    if (!WriteTractTuning(package))
        return error = "cannot write the tract developer's tuning", false;
    return WriteDevelopers(package) || (error = "cannot write the developer exemplars", false);
}
} // namespace GameDataFolder
