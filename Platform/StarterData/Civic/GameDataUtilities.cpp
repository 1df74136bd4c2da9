/*
 * Writes four placed utility buildings, then the landfill's look and upkeep, into a package the
 * caller has opened. A table pairs each building's constant description with a function that fills
 * in its simulator properties; WriteUtilities hands each pair to WritePlacedBuilding, and the fill
 * functions share FillProducer for output, source, wear and upkeep. The first write that fails
 * ends the run, and nothing here takes back the earlier ones. AddGarbageTransportTuning stands
 * apart: it adds one curve to a record its caller supplies.
 */
#include "Platform/StarterData/Civic/GameDataUtilities.h"

#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Buildings/GameDataPlacedBuilding.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataBoxModel.h"
#include "Platform/StarterData/Interface/GameDataZoneMarkings.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMRes/Exemplars/cKZResExemplar.h"
#include "VQMSim/Landfill/VQMLandfillTuning.h"
#include "VQMSim/Landfill/cVQMLandfillZone.h"
#include "VQMSim/Pollution/cVQMPollutionSimulator.h"
#include "VQMSim/Power/cVQMPowerSimulator.h"
#include "VQMSim/Water/cVQMPlumbingSimulator.h"

#include <iterator>
#include <set>
#include <span>
#include <vector>

namespace GameDataFolder
{
namespace
{
using cPower = cVQMPowerSimulator;
using cWater = cVQMPlumbingSimulator;

// Puts every utility's box in the one model group. The values are matched to BoxModel's members by
// position, so their order matters.
constexpr BoxModel UtilityBox(uint32 model, uint32 texture, uint32 bgra, float side, float height)
{
    return {kUtilityModelGroup, model, texture, bgra, side, height};
}

constexpr sPlacedBuilding kCoalPlant{
    kUtilityExemplarGroup,
    kCoalPlantBuildingType,
    "Generated coal power plant",
    "Coal power plant",
    kCoalPlantCost,
    UtilityBox(kCoalPlantModelInstance, kCoalPlantTexture, kCoalPlantBGRA, kCoalPlantSide, kCoalPlantHeight),
    kCoalPlantLotID,
    kCoalPlantLotSide,
    kCoalPlantLotSide,
    0x0D495040};
constexpr sPlacedBuilding kWindTurbine{kUtilityExemplarGroup,
                                       kWindTurbineBuildingType,
                                       "Generated wind turbine",
                                       "Wind turbine",
                                       kWindTurbineCost,
                                       UtilityBox(kWindTurbineModelInstance, kWindTurbineTexture,
                                                  kWindTurbineBGRA, kWindTurbineSide, kWindTurbineHeight),
                                       kWindTurbineLotID,
                                       kSmallUtilityLotSide,
                                       kSmallUtilityLotSide,
                                       0x0D495050};
constexpr sPlacedBuilding kWaterPump{
    kUtilityExemplarGroup,
    kWaterPumpBuildingType,
    "Generated water pump",
    "Water pump",
    kWaterPumpCost,
    UtilityBox(kWaterPumpModelInstance, kWaterPumpTexture, kWaterPumpBGRA, kWaterPumpSide, kWaterPumpHeight),
    kWaterPumpLotID,
    kSmallUtilityLotSide,
    kSmallUtilityLotSide,
    0x0D495058};
constexpr sPlacedBuilding kWaterTower{kUtilityExemplarGroup,
                                      kWaterTowerBuildingType,
                                      "Generated water tower",
                                      "Water tower",
                                      kWaterTowerCost,
                                      UtilityBox(kWaterTowerModelInstance, kWaterTowerTexture,
                                                 kWaterTowerBGRA, kWaterTowerSide, kWaterTowerHeight),
                                      kWaterTowerLotID,
                                      kSmallUtilityLotSide,
                                      kSmallUtilityLotSide,
                                      0x0D495060};

// Wear leaves all of the output until the lot shows the wear, then less, down
// to three quarters once worn through.
constexpr float kWornThroughWear = 1.0f;
constexpr float kWornThroughCondition = 0.75f;

// The property IDs are the power simulator's even for pumps and towers, because FillProducer calls
// this for both kinds.
void AddWear(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    // The points are (0, 1), (0.8, 1) and (1, 0.75). kUtilityDistressWear has to stay between 0
    // and 1 to keep the inputs ascending, and as it is also stored below, output starts to fall at
    // the very wear that shows.
    AddFloats(record, cPower::kPropConditionCurve,
              {0.0f, 1.0f, kUtilityDistressWear, 1.0f, kWornThroughWear, kWornThroughCondition});
    // At an unvarying 0.004 a month, wear reaches 0.8 after 200 months and 1 after 250.
    cKZPropertyHelp::SetPropertyValue(holder, cPower::kPropWearRate, kUtilityWearRate);
    cKZPropertyHelp::SetPropertyValue(holder, cPower::kPropDistressWear, kUtilityDistressWear);
}

// What a simulator reads of its producers: the properties of their output
// and of where it comes from, and the department and purpose of the budget
// item through which it pays their upkeep.
struct sProducerKind
{
    // The first two members are property IDs to write under; the last two are values that go into
    // the budget item.
    uint32 capacityProperty;
    uint32 sourceProperty;
    uint32 department;
    uint32 purpose;
};

// The power department funds its plants one by one through their generation
// items; the water department pays for its pumps and towers.
constexpr sProducerKind kPowerPlantKind{cPower::kPropCapacity, cPower::kPropSourceType, cPower::kDepartmentID,
                                        cPower::kGenerationPurpose};
// Pumps and towers share this kind, so their upkeep falls under the same department and purpose.
constexpr sProducerKind kWaterProducerKind{cWater::kPropCapacity, cWater::kPropSourceType,
                                           cWater::kDepartmentID, cWater::kWaterPurpose};

// A producer's output, its source in the type its simulator reads, its wear
// and its upkeep.
template <class tSource>
void FillProducer(cKZResExemplar& record, const sProducerKind& kind, uint32 capacity, tSource source,
                  int64 upkeep)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    cKZPropertyHelp::SetPropertyValue(holder, kind.capacityProperty, capacity);
    // The template keeps the source's own width: the plants pass a uint32, the pump and tower a
    // uint8. Taking one common type would hand SetPropertyValue a different type for one of the
    // two groups.
    cKZPropertyHelp::SetPropertyValue(holder, kind.sourceProperty, source);
    AddWear(record);
    // The span below only points at this local item, which lives until the function returns.
    const sBudgetItem item{kind.department, kind.purpose, 0, upkeep};
    AddBudgetItems(holder, std::span(&item, 1));
}

// Stored as the unsigned words the pollution simulator reads as signed.
std::vector<uint32> PollutionWords(const int32 (&values)[4])
{
    // Each value converts modulo 2^32, so -1 would become 0xFFFFFFFF and read back as -1. The
    // parameter's type admits arrays of exactly four values.
    return std::vector<uint32>(std::begin(values), std::end(values));
}

void FillCoalPlant(cKZResExemplar& record)
{
    FillProducer(record, kPowerPlantKind, kCoalPlantCapacity, kCoalSourceType, kCoalPlantUpkeep);
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    // The three pollution arrays run in parallel. Index 0 is air: 6000 at the centre, 800 at the
    // edge, 6 tracts of reach. A change of order in one has to be made in all three.
    cKZPropertyHelp::SetPropertyValue(holder, cVQMPollutionSimulator::kPropPollutionAtCentre,
                                      PollutionWords(kCoalPlantPollution));
    cKZPropertyHelp::SetPropertyValue(holder, cVQMPollutionSimulator::kPropPollutionAtEdge,
                                      PollutionWords(kCoalPlantPollutionEdge));
    AddFloats(record, cVQMPollutionSimulator::kPropPollutionRadii,
              std::vector<float>(std::begin(kCoalPlantPollutionRadii), std::end(kCoalPlantPollutionRadii)));
}

void FillWindTurbine(cKZResExemplar& record)
{
    // No pollution properties are written for the turbine, not even zeros.
    FillProducer(record, kPowerPlantKind, kWindTurbineCapacity, kWindSourceType, kWindTurbineUpkeep);
}

// The pump draws power: its lot needs it, and without it the pump gives no
// water.
void FillWaterPump(cKZResExemplar& record)
{
    FillProducer(record, kWaterProducerKind, kWaterPumpCapacity, kWaterPumpSourceType, kWaterPumpUpkeep);
    // The pump is a producer to the water simulator and a consumer to the power simulator, so it
    // carries properties of both; the tower gets no consumption.
    cKZPropertyHelp::SetPropertyValue(record.AsIKZPropertyHolder(), cPower::kPropConsumption,
                                      kWaterPumpPowerConsumption);
}

void FillWaterTower(cKZResExemplar& record)
{
    FillProducer(record, kWaterProducerKind, kWaterTowerCapacity, kWaterTowerSourceType, kWaterTowerUpkeep);
}

struct sUtility
{
    // A reference, not a copy: the building must outlive the table, as the constants above do.
    const sPlacedBuilding& building;
    void (*fill)(cKZResExemplar&);
};

// Only what is listed here gets written, in this order. The header's kUtilityBuildingTypeCount is
// a separate number to keep in step.
const sUtility kUtilities[] = {
    {kCoalPlant, FillCoalPlant},
    {kWindTurbine, FillWindTurbine},
    {kWaterPump, FillWaterPump},
    {kWaterTower, FillWaterTower},
};

constexpr BoxModel kLandfillHeapBox{kUtilityModelGroup, kLandfillHeapModelInstance, kLandfillHeapTexture,
                                    kLandfillHeapBGRA,  kLandfillHeapSide,          kLandfillHeapHeight};

// Every tile the zone's rules show over a filled corner, once each.
std::set<uint32> FilledLandfillTiles()
{
    constexpr uint32 kCornerMasks = 16;
    std::set<uint32> tiles;
    // Four corners give masks 0 to 15. Mask 0 has no filled corner and is skipped; where several
    // masks share a tile, the set keeps one, so no exemplar key is written twice.
    for (uint32 mask = 1; mask < kCornerMasks; ++mask)
        tiles.insert(cVQMLandfillZone::TileRuleForMask(mask).tile);
    return tiles;
}

void FillLandfillHeap(cKZResExemplar& record)
{
    record.AddProperty(kExemplarNameProperty, cJXString("Generated landfill heap"), false);
    NameBoxModel(record, kLandfillHeapBox.modelGroup, kLandfillHeapBox.modelInstance);
}

void FillLandfillTuning(cKZResExemplar& record)
{
    cKZPropertyHelp::SetPropertyValue(record.AsIKZPropertyHolder(), VQMLandfillTuning::kPropDefaultTileCost,
                                      kLandfillCellUpkeep);
}

bool WriteLandfillLookAndUpkeep(cPackageWriter& package)
{
    // Each tile gets its own exemplar, but all of them name the same box, which is written once
    // after the loop.
    for (const uint32 tile : FilledLandfillTiles())
        if (!package.Exemplar({cIKZResExemplar::kType, cVQMLandfillZone::kTileGroup, tile}, FillLandfillHeap))
            return false;
    const uint32 ground[] = {kLandfillGroundTexture};
    // The chain stops at the first failure, so the tuning is written only after the box and the
    // ground texture have succeeded.
    return WriteBoxModel(package, kLandfillHeapBox) &&
           WritePlainTextures(package, kZoneMarkingTextureGroup, ground, kLandfillGroundBGRA) &&
           package.Exemplar({VQMLandfillTuning::kTuningType, VQMLandfillTuning::kTuningGroup,
                             VQMLandfillTuning::kTuningInstance},
                            FillLandfillTuning);
}
} // namespace

void AddGarbageTransportTuning(cKZResExemplar& record)
{
    // Transport grows with the landfill's cells; the curve holds its slope
    // to the largest city's cells.
    constexpr float kMostLandfillCells = 256.0f * 256.0f;
    // The points are (0, 0) and (65536, 327680000), a slope of 5000 a cell: ten cells on that line
    // give 50000.
    AddFloats(
        record,
        cVQMPollutionSimulator::kCurveProperties[cVQMPollutionSimulator::kGarbageTransportCapacityCurve],
        {0.0f, 0.0f, kMostLandfillCells, kMostLandfillCells * kGarbageTransportPerLandfillCell});
}

bool WriteUtilities(cPackageWriter& package, std::string& error)
{
    for (const sUtility& utility : kUtilities)
        if (!WritePlacedBuilding(package, utility.building, utility.fill))
            return error = std::string("cannot write the ") + utility.building.exemplarName +
                           ", its lot or its model",
                   false;
    // The right side runs only on failure, so success leaves error as it was.
    return WriteLandfillLookAndUpkeep(package) ||
           (error = "cannot write the landfill's ground, its tiles or its tuning", false);
}
} // namespace GameDataFolder
