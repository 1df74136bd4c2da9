/*
 * Writes the buildings that grow on zoned land, and what they need to grow: box models, a
 * foundation and a retaining wall, scaffold textures, developers and demands. WriteBuildings takes
 * the parts in turn and stops at the first that fails. Two tables drive the work, joined by the
 * developer type: a building names the type that fills it, a developer exemplar carries the same
 * type, and the demand exemplars are numbered by adding an offset to it. The Fill functions set
 * the properties of one record; the Write functions choose its key and add it to the package.
 */
#include "Platform/StarterData/GameDataBuildings.h"

#include "HBFrame/Jaxell/cJXString.h"
#include "Platform/StarterData/GameDataBoxModel.h"
#include "Platform/StarterData/GameDataFolder.h"
#include "Platform/StarterData/GameDataPackageWriter.h"
#include "VQMLib/Occupants/cVQMConstructionOccupant.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/cKZResExemplar.h"
#include "VQMSim/Growth/cVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/Residents/cVQMResidentialSimulator.h"

#include <set>
#include <vector>

namespace GameDataFolder
{
namespace
{
constexpr uint32 kWealthProperty = 0x27812832;
constexpr uint32 kPurposeProperty = 0x27812833;
constexpr uint32 kCapacityProperty = 0x27812834;
constexpr uint32 kFamilyProperty = 0x27812870;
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
// The workforce demand of a wealth is the base plus a step for each level: wealth 1 gives 0x2000 +
// 0x10 * 1 = 0x2010.
constexpr uint32 kWorkforceDemands = 0x2000;
constexpr uint32 kWorkforceDemandPerWealth = 0x10;
constexpr uint32 kJobsPercentPerOccupant = 100;

struct GeneratedBuilding
{
    // Also the instance its exemplar is written under, so it has to be unique within the building
    // exemplar group.
    uint32 type;
    const char* exemplarName;
    const char* name;
    uint8 purpose;
    uint8 wealth;
    // The developer type that fills it, and how many.
    uint32 developerType;
    uint32 capacity;
    // Width, height and depth in metres.
    std::vector<float> size;
    // FillBuilding names the model by this instance and WriteBuildingModel writes it there; both
    // read this field, so they cannot drift apart.
    uint32 modelInstance;
    uint32 texture;
    uint32 bgra;
    // Puts the building into the anchor occupant group; without it the exemplar gets no occupant
    // group at all. The works alone sets it.
    bool anchor;
};

// A row's developer type has to appear in kGeneratedDevelopers below, or no developer is written
// for it. The sizes are vectors, so the table is filled at program start rather than at compile
// time, and other files' static initialisers must not rely on it.
const GeneratedBuilding kGeneratedBuildings[] = {
    {kHouseBuildingType,
     "R$ generated house",
     "Generated house",
     kHousePurpose,
     kBuildingWealth,
     0x1010,
     kHouseCapacity,
     {16, 9, 16},
     kHouseModelInstance,
     kHouseTexture,
     kHouseBGRA,
     false},
    {kShopBuildingType,
     "CS$ generated shop",
     "Generated shop",
     kShopPurpose,
     kBuildingWealth,
     0x3110,
     8,
     {16, 7, 16},
     kShopModelInstance,
     kShopTexture,
     kShopBGRA,
     false},
    {kFactoryBuildingType,
     "I generated factory",
     "Generated factory",
     kFactoryPurpose,
     kBuildingWealth,
     0x4100,
     20,
     {32, 12, 32},
     kFactoryModelInstance,
     kFactoryTexture,
     kFactoryBGRA,
     false},
    {kWorksBuildingType,
     "Id generated works",
     "Generated works",
     kWorksPurpose,
     kWorksWealth,
     0x4200,
     16,
     {28, 10, 28},
     kWorksModelInstance,
     kWorksTexture,
     kWorksBGRA,
     true},
};

// One developer per building above, of its kind (residential, commercial,
// industrial), for the building's type.
struct GeneratedDeveloper
{
    // Also the number the developer's demand exemplars are counted from, so two rows with one type
    // would write to the same demand keys.
    uint32 type;
    const char* exemplarName;
    uint8 kind;
    uint8 purpose;
    uint8 wealth;
};

// The order matters: a developer's exemplar instance follows from its place here, so a new row
// belongs at the end if the existing instances are to stay.
const GeneratedDeveloper kGeneratedDevelopers[] = {
    {0x1010, "R$ developer", 1, 1, 1},
    {0x3110, "Cs$ developer", 2, 2, 1},
    {0x4100, "I resource developer", 3, 5, 1},
    {0x4200, "Id developer", 3, kWorksPurpose, kWorksWealth},
};

void FillDeveloper(cKZResExemplar& record, const GeneratedDeveloper& developer)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarTypeProperty, kDeveloperExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString(developer.exemplarName), false);
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperTypeProperty, developer.type);
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperKindProperty, developer.kind);
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperPurposeProperty, developer.purpose);
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperWealthProperty, developer.wealth);
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperTractSizeProperty, kDeveloperTractSize);
    // The source demand is given as the plain developer type, while the demand exemplars are
    // written at that type plus an offset.
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperSourceDemandProperty, developer.type);
    // The two ends of a byte, so no land value is outside the range.
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperLandValueRangeProperty, std::vector<uint8>{0, 255});
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperBaseValueProperty, int32(80));
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperThresholdProperty, kDeveloperThreshold);
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperAbandonmentProperty, int32(40));
    // The cast makes the argument a single byte like the purpose and wealth above; a bare 1 would
    // be passed as an int.
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperStageCountProperty, uint8(1));
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperMonopolyUseProperty, uint8(1));
    cKZPropertyHelp::SetPropertyValue(holder, kDeveloperPowerSupplyCapProperty, kDeveloperPowerSupplyCap);
    // Land value raises desirability from -40 on worthless land to +40.
    AddFloats(record, kDeveloperLandValueCurveProperty, {0, -40, 255, 40});
    AddFloats(record, kDeveloperFirstStageProperty, {0, 0, 200, 100});
}

// Serves both the city's residential demand and each developer's active demand, so a change here
// moves them all. The limits lie equally far below and above zero.
void FillDemand(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarTypeProperty, kDemandExemplarType, false);
    cKZPropertyHelp::SetPropertyValue(holder, kDemandInitialDemandProperty, kDeveloperDemand);
    cKZPropertyHelp::SetPropertyValue(holder, kDemandActiveMinimumProperty, -kDeveloperDemandRange);
    cKZPropertyHelp::SetPropertyValue(holder, kDemandActiveMaximumProperty, kDeveloperDemandRange);
}

void FillJobs(cKZResExemplar& record, uint8 wealth)
{
    record.AddProperty(kExemplarTypeProperty, kDemandExemplarType, false);
    // The list is a pair, the demand supplied and the percentage. For the shop's developer, of
    // wealth 1, it is 0x2010 and 100, so the shop's 8 occupants stand for 8 jobs.
    cKZPropertyHelp::SetPropertyValue(
        record.AsIKZPropertyHolder(), kDemandSupplyToDemandProperty,
        std::vector<uint32>{kWorkforceDemands + kWorkforceDemandPerWealth * wealth, kJobsPercentPerOccupant});
}

// Homes give no jobs; every other developer's occupants work where they are.
bool WriteJobs(cPackageWriter& package, const GeneratedDeveloper& developer)
{
    // For homes the first test is already true and nothing is written; having nothing to write
    // counts as success, so the caller's chain goes on.
    return developer.purpose == kHousePurpose ||
           package.Exemplar(
               {cIKZResExemplar::kType, kDemandExemplarGroup, developer.type + kJobsDemandOffset},
               [&developer](cKZResExemplar& record) { FillJobs(record, developer.wealth); });
}

// The city's whole residential demand, without which the residential
// simulator, and with it the city's schools and hospitals, does not start.
bool WriteResidentialDemand(cPackageWriter& package)
{
    return package.Exemplar(
        {cIKZResExemplar::kType, kDemandExemplarGroup, cVQMResidentialSimulator::kResidentialDemandID},
        FillDemand);
}

// Each developer gets its own exemplar, an active demand and, unless it builds homes, a jobs
// demand. The first failure ends the run, and what was added to the package before it is not taken
// back.
bool WriteDevelopers(cPackageWriter& package)
{
    if (!WriteResidentialDemand(package))
        return false;
    uint32 instance = kFirstDeveloperInstance;
    // The instance is counted up once a round, in the first call of the chain, so the four rows
    // take kFirstDeveloperInstance to kFirstDeveloperInstance + 3. The demands do not use this
    // count; their instances come from the developer type.
    for (const GeneratedDeveloper& developer : kGeneratedDevelopers)
        if (!package.Exemplar({cIKZResExemplar::kType, kBuildingExemplarGroup, instance++},
                              [&developer](cKZResExemplar& record) { FillDeveloper(record, developer); }) ||
            !package.Exemplar(
                {cIKZResExemplar::kType, kDemandExemplarGroup, developer.type + kActiveDemandOffset},
                FillDemand) ||
            !WriteJobs(package, developer))
            return false;
    return true;
}

void FillBuilding(cKZResExemplar& record, const GeneratedBuilding& building)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarTypeProperty, kBuildingExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString(building.exemplarName), false);
    record.AddProperty(kBuildingNameProperty, cJXString(building.name), false);
    cKZPropertyHelp::SetPropertyValue(holder, kPurposeProperty, building.purpose);
    cKZPropertyHelp::SetPropertyValue(holder, kWealthProperty, building.wealth);
    // A pair of developer type and number of occupants: the shop's is 0x3110 and 8, which is how
    // its exemplar leads to the Cs$ developer.
    cKZPropertyHelp::SetPropertyValue(holder, kCapacityProperty,
                                      std::vector<uint32>{building.developerType, building.capacity});
    cKZPropertyHelp::SetPropertyValue(holder, kFamilyProperty, std::vector<uint32>{kBuildingFamily});
    if (building.anchor)
        cKZPropertyHelp::SetPropertyValue(holder, cVQMBuildingDevelopmentSimulator::kPropOccupantGroups,
                                          std::vector<uint32>{kAnchorOccupantGroup});
    // Width, height and depth in that order; WriteBuildingModel reads the first two by index, so
    // the order must hold.
    AddFloats(record, kSizeProperty, building.size);
    NameBoxModel(record, kBuildingModelGroup, building.modelInstance);
}

bool WriteBuildingModel(cPackageWriter& package, const GeneratedBuilding& building)
{
    // A box has one side for both width and depth, so size[0] serves for both and the depth is not
    // passed. The rows above are all square, the factory 32 by 32 metres for instance; an oblong
    // row would get a model that differs from the size in its exemplar.
    return WriteBoxModel(package, {kBuildingModelGroup, building.modelInstance, building.texture,
                                   building.bgra, building.size[0], building.size[1]});
}

bool WriteFoundationAndWall(cPackageWriter& package)
{
    // Both share the group of the buildings and the developers, so their instances must differ
    // from all of those. Neither gets a model or a name here, and the wall has nothing but its
    // exemplar type.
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
    // The first texture ID of each row already done. Rows may share a texture, and without this
    // the same keys would be written to the package twice.
    std::set<uint32> written;
    for (int row = 0; row < cSite::kTextureRows; ++row)
    {
        const uint32 first = cSite::kScaffoldTextureResId[row];
        if (!written.insert(first).second)
            continue;
        // The row's place decides the colour: rows before the plank row are sides, and rows after
        // it are girders. Where rows share a texture, the first of them sets its colour.
        const uint32 bgra = row < cSite::kPlankRow    ? kScaffoldSideBGRA
                            : row == cSite::kPlankRow ? kScaffoldPlankBGRA
                                                      : kScaffoldGirderBGRA;
        std::vector<uint32> zooms;
        // The IDs run on from the row's first one without gaps, one for each zoom, and all get the
        // same colour.
        for (int zoom = 0; zoom < cSite::kZoomCount; ++zoom)
            zooms.push_back(first + uint32(zoom));
        if (!WritePlainTextures(package, zooms, bgra))
            return false;
    }
    return true;
}
} // namespace

// Returns true once everything is in the package. On failure error names the part that could not
// be written, and the parts after it are not tried.
bool WriteBuildings(cPackageWriter& package, std::string& error)
{
    // The comma in the return sets error first and then gives false as the result, so message and
    // failure go out in one statement. The exemplar comes before its model, but the two are linked
    // by instance alone.
    for (const GeneratedBuilding& building : kGeneratedBuildings)
        if (!package.Exemplar({cIKZResExemplar::kType, kBuildingExemplarGroup, building.type},
                              [&building](cKZResExemplar& record) { FillBuilding(record, building); }) ||
            !WriteBuildingModel(package, building))
            return error = "cannot write a building exemplar or its model", false;
    if (!WriteFoundationAndWall(package))
        return error = "cannot write the foundation and wall exemplars", false;
    if (!WriteScaffoldTextures(package))
        return error = "cannot write the scaffold's textures", false;
    return WriteDevelopers(package) || (error = "cannot write the developer exemplars", false);
}
} // namespace GameDataFolder
