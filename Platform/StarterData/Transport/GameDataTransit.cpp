/*
 * Writes the records for the rails, trains, a bus and a bus stop into an open package.
 * WriteTransit runs the parts in turn: rail rules, track textures and path sets, then WriteKind
 * for each row of kTransitKinds, then the bus stop, and last a Lua script built from the same
 * table. A row's group thus reaches both its exemplar and its script entry. WriteFlatModel makes
 * the models of the vehicles and the stop, and through WriteTransitModel those of other callers.
 * The work stops at the first failed write, and nothing already written is taken back here.
 */
#include "Platform/StarterData/Transport/GameDataTransit.h"

#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Buildings/GameDataLots.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Transport/GameDataNetworkLooks.h"
#include "Q3DLib/ModelRecordBuilder.h"
#include "VQM000App/Models/cVQMModelMakerUtility.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMAutomata/Catalog/cVQMAutomataExemplarCatalog.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMAutomata/Trains/cVQMTrain.h"
#include "VQMAutomata/Trains/cVQMTrainCar.h"
#include "VQMAutomata/Vehicles/cVQMBus.h"
#include "VQMAutomata/Vehicles/cVQMVehicleManager.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <vector>

namespace GameDataFolder
{
namespace
{
using cAutomataCatalog = cVQMAutomataExemplarCatalog;

constexpr uint32 kRuleType = 0x0A5BCF4B;
constexpr uint32 kRuleGroup = 0xAA5BCF57;

// One row drives a kind's texture, model, exemplar and script entry. scriptName follows a dot in
// the Lua text, so it must be a plain identifier without spaces, unlike name.
struct tTransitKind
{
    uint32 exemplarInstance;
    const char* name;
    const char* scriptName;
    uint32 group;
    std::vector<uint32> occupantGroups;
    uint32 classID;
    uint32 modelInstance;
    float modelLength;
    uint32 texture;
    uint32 bgra;
    // The populate layers the traffic spawns the kind on; none for a kind
    // only scripts and dispatch make.
    std::vector<uint8> populateLayers = {};
};

// Each row repeats its group as the first of its occupant groups. The two go to different
// properties, so a row given another group needs it in both places. The freight car leaves out the
// last field and gets the empty default.
const tTransitKind kTransitKinds[] = {
    {kTrainEngineExemplarInstance,
     "Generated freight engine",
     "generated_freight_engine",
     kTrainEngineGroup,
     {kTrainEngineGroup, kTrainOccupantGroup, kFreightTrainLayerGroup},
     cVQMTrain::kCLSID,
     kTrainEngineModelInstance,
     kTrainEngineModelLength,
     kTrainEngineTexture,
     kTrainEngineBGRA,
     {kFreightTrainPopulateLayer}},
    {kTrainCarExemplarInstance,
     "Generated freight car",
     "generated_freight_car",
     kTrainCarGroup,
     {kTrainCarGroup, kTrainOccupantGroup},
     cVQMTrainCar::kCLSID,
     kTrainCarModelInstance,
     kTrainCarModelLength,
     kTrainCarTexture,
     kTrainCarBGRA},
    {kBusExemplarInstance,
     "Generated bus",
     "generated_bus",
     kBusGroup,
     {kBusGroup, kBusOccupantGroup},
     cVQMBus::kCLSID,
     kBusModelInstance,
     kBusModelLength,
     kBusTexture,
     kBusBGRA,
     {kBusPopulateLayer}},
};

void FillVehicleExemplar(cKZResExemplar& exemplar, const tTransitKind& kind)
{
    cIKZPropertyHolder* holder = exemplar.AsIKZPropertyHolder();
    exemplar.AddProperty(kExemplarTypeProperty, cVQMVehicleManager::kVehicleExemplarType, false);
    exemplar.AddProperty(kExemplarNameProperty, cJXString(kind.name), false);
    cKZPropertyHelp::SetPropertyValue(holder, cAutomataCatalog::kPropOccupantGroups, kind.occupantGroups);
    exemplar.AddProperty(cAutomataCatalog::kPropAutomataGroup, kind.group, false);
    // A kind without layers gets no such property at all, rather than an empty one.
    if (!kind.populateLayers.empty())
        cKZPropertyHelp::SetPropertyValue(holder, cAutomataCatalog::kPropLayerMask, kind.populateLayers);
    // WriteFlatModel writes the model under this same key, so the two have to change together.
    cKZPropertyHelp::SetPropertyValue(
        holder, cAutomataCatalog::kPropModelKey,
        std::vector<uint32>{kModelType, kTransitModelGroup, kind.modelInstance});
}

// A rectangle lying flat over the rails or the road, as long along z as the
// kind: an automaton's length along its own axis sets its radius, which
// spaces a train's cars. Both faces are drawn, so no winding hides it.
bool WriteFlatModel(cPackageWriter& package, uint32 instance, float length, uint32 texture,
                    const std::vector<tFlatRegPoint>& regPoints = {})
{
    // The rectangle is centred on the origin, hence the halves: the 12 m engine spans x from -2 to
    // 2 and z from -6 to 6, at a height of 2.
    const float x = kTransitModelWidth / 2, y = kTransitModelHeight, z = length / 2;
    nModelRecordBuilder::cModel model;
    model.mVersion = cQ3DModelVersion{1, 5};
    // Each vertex is a position followed by its texture coordinates. The corners go round from -x,
    // -z, and the texture's second coordinate runs from 1 at the -z end to 0 at the +z end.
    model.mVertexBlocks.push_back(
        {kGDVertexFormatV3F_T2F, 0, {-x, y, -z, 0, 1, x, y, -z, 1, 1, x, y, z, 1, 0, -x, y, z, 0, 0}, {}});
    // Triangles 0 1 2 and 0 2 3 cover the rectangle; the other two are the same with their winding
    // reversed. The count of 12 in the primitive block is the number of these indices and must
    // follow any change here.
    model.mIndexBlocks.push_back({2, {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2}});
    model.mPrimitiveBlocks.push_back({{kGDPrimTriangles, 0, 12}});
    model.mMaterials.push_back({nModelRecordBuilder::kTexturedMaterialFlags, 0, 3, 0, 0, 0, {{texture}}});
    model.mMeshes.push_back({});
    // Each point becomes a group of its own with one entry, in the middle of the width and level
    // with the face. The vehicles of this table and the bus stop pass no points and get no groups.
    for (const tFlatRegPoint& point : regPoints)
        model.mRegGroups.push_back({point.name, {{0, y, z * point.along, 0, 1, 0, 0}}});
    const std::vector<uint8> bytes = nModelRecordBuilder::Build(model);
    return package.Raw({kModelType, kTransitModelGroup, instance},
                       std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

bool WriteKind(cPackageWriter& package, const tTransitKind& kind)
{
    const uint32 texture[] = {kind.texture};
    return WritePlainTextures(package, texture, kind.bgra) &&
           WriteFlatModel(package, kind.modelInstance, kind.modelLength, kind.texture) &&
           package.Exemplar({cIKZResExemplar::kType, kTransitExemplarGroup, kind.exemplarInstance},
                            [&kind](cKZResExemplar& exemplar) { FillVehicleExemplar(exemplar, kind); });
}

// A package of its own, after the walker's: it adds its groups to the
// table the first package made.
std::string TransitScript()
{
    // The Lua "or" keeps a table that already exists and makes an empty one otherwise, so groups
    // added earlier survive.
    std::string script =
        "--#-package:" + std::to_string(kTransitScriptPackage) + "#\nautomata_group = automata_group or {}\n";
    // The IDs are printed in decimal: the engine's group 0x4215 comes out as group_id = 16917.
    for (const tTransitKind& kind : kTransitKinds)
        script += std::string("automata_group.") + kind.scriptName +
                  " = { group_id = " + std::to_string(kind.group) +
                  ", class_id = " + std::to_string(kind.classID) + ", kph = { 40, 60 } }\n";
    return script;
}

// The bus stop's switch rules: walkers board and buses pull in from the
// road; buses pull out again and riders walk off, by any of the shelter's
// edges.
struct tSwitchRule
{
    bool leaving;
    uint8 from;
    uint8 to;
};
constexpr uint8 kWalking = uint8(cVQMTrafficSimulator::kTravelTypePedestrian);
constexpr uint8 kByBus = uint8(cVQMTrafficSimulator::kTravelTypeBus);
constexpr tSwitchRule kBusStopRules[] = {
    {false, kWalking, kByBus}, {false, kByBus, kByBus}, {true, kByBus, kByBus}, {true, kByBus, kWalking}};
// Edges 0 to 3 of the building, from the high bit down.
constexpr uint8 kAllEdges = 0xF0;

// Four bytes a rule: whether travellers leave by it, its edges, and the
// travel types they change from and to.
std::vector<uint8> BusStopSwitchRules()
{
    // The four rules give 16 bytes, in the table's order. The first, a walker boarding, becomes 0,
    // 0xF0, kWalking, kByBus.
    std::vector<uint8> bytes;
    for (const tSwitchRule& rule : kBusStopRules)
        bytes.insert(bytes.end(), {rule.leaving ? cVQMTrafficSimulator::kLeavingRule : uint8(0), kAllEdges,
                                   rule.from, rule.to});
    return bytes;
}
constexpr uint32 kSwitchEntryCostProperty = 0xE90E25A2;
constexpr uint32 kSwitchCapacityProperty = 0xE90E25A3;

void AddBusStopSwitch(cKZResExemplar& record)
{
    cKZPropertyHelp::SetPropertyValue(record.AsIKZPropertyHolder(),
                                      cVQMTrafficSimulator::kPropTransitSwitchRules, BusStopSwitchRules());
    AddFloats(record, kSwitchEntryCostProperty, {kBusStopEntryMinutes});
    AddFloats(record, kSwitchCapacityProperty, {kBusStopCapacity});
}

void FillBusStopBuilding(cKZResExemplar& record)
{
    record.AddProperty(kExemplarTypeProperty, kBuildingExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString("Generated bus stop"), false);
    record.AddProperty(kBuildingNameProperty, cJXString("Bus stop"), false);
    cKZPropertyHelp::SetPropertyValue(record.AsIKZPropertyHolder(), cAutomataCatalog::kPropOccupantGroups,
                                      std::vector<uint32>{kBusStopOccupantGroup});
    AddFloats(record, kSizeProperty, {std::begin(kBusStopShelterSize), std::end(kBusStopShelterSize)});
    cKZPropertyHelp::SetPropertyValue(
        record.AsIKZPropertyHolder(), cVQMModelMakerUtility::kModelKeyInstance,
        std::vector<uint32>{kModelType, kTransitModelGroup, kBusStopModelInstance});
    AddBusStopSwitch(record);
}

// One cell: the shelter in its middle on the lots' base texture.
void FillBusStopLot(cKZResExemplar& record)
{
    using LotObject = cVQMLotConfigurationObject;
    // The centre of the 16 m cell is at 8, 8. The shelter is passed 8 / 2 = 4, half its x size,
    // and the texture 8, half the cell. kBusStopBuildingType is also the instance WriteBusStop
    // gives the building's exemplar, which is how the lot names its building.
    constexpr float kCellMetres = 16.0f;
    constexpr float kCentre = kCellMetres / 2;
    std::vector<LotObject> objects{
        LotObject::Square(LotObject::kBuilding, kCentre, kCentre, kBusStopShelterSize[0] / 2,
                          kBusStopBuildingType),
        LotObject::Square(LotObject::kLotTexture, kCentre, kCentre, kCentre, kLotTextureID)};
    // The objects are numbered in list order: the shelter gets 0x0D47E051 and the texture
    // 0x0D47E052. This has to happen before the list is moved into the configuration.
    uint32 instance = kBusStopFirstObjectInstance;
    for (LotObject& object : objects)
        object.mObjectInstance = instance++;
    // The configuration is only a means to fill the record and is released when the function
    // returns. SaveToPropertyHolder comes last because it saves what the setters before it have
    // put in.
    cJXAutoRefCount<cVQMLotConfiguration> configuration(new cVQMLotConfiguration);
    configuration->SetID(kBusStopLotID);
    configuration->SetName(cJXString("Generated bus stop lot"));
    configuration->SetSize(1, 1);
    configuration->GetLotConfigurationObjectArray() = std::move(objects);
    configuration->SaveToPropertyHolder(record.AsIKZPropertyHolder());
}

// Building and lot are separate exemplars: the building goes in the transit group under its type,
// the lot in the lot configuration manager's group under its lot ID.
bool WriteBusStop(cPackageWriter& package)
{
    const uint32 texture[] = {kBusStopTexture};
    return WritePlainTextures(package, texture, kBusStopBGRA) &&
           WriteFlatModel(package, kBusStopModelInstance, kBusStopShelterSize[0], kBusStopTexture) &&
           package.Exemplar({cIKZResExemplar::kType, kTransitExemplarGroup, kBusStopBuildingType},
                            FillBusStopBuilding) &&
           package.Exemplar(
               {cIKZResExemplar::kType, cVQMLotConfigurationManager::kLotConfigurationGroup, kBusStopLotID},
               FillBusStopLot);
}

bool WriteRail(cPackageWriter& package)
{
    // Once a write fails, written stays false and the && skips every later call, though the loops
    // run on. Both rule resources, 6 and 5, get the same text.
    bool written = true;
    for (const uint32 instance : kRailTileRuleInstances)
        written = written && package.Raw({kRuleType, kRuleGroup, instance}, TileRulesText(kRailPieces));
    // One track through the middle of each edge carries trains both ways.
    for (const tRoadPiece& piece : kRailPieces)
        written = written && WriteTrackTexture(package, piece.mId, piece.mEdges) &&
                  package.Raw({kPathSetType, kPathSetGroup, piece.mId},
                              PathSetText(piece.mEdges, kRailPathType, 0));
    return written;
}
} // namespace

// Opens WriteFlatModel to code outside the unnamed namespace. The model lands in the same group as
// the vehicles' and the stop's, so its instance must differ from theirs.
bool WriteTransitModel(cPackageWriter& package, uint32 instance, float length, uint32 texture,
                       const std::vector<tFlatRegPoint>& regPoints)
{
    return WriteFlatModel(package, instance, length, texture, regPoints);
}

bool WriteTransit(cPackageWriter& package, std::string& error)
{
    if (!WriteRail(package))
        return error = "cannot write the rail's rules, path sets or texture", false;
    for (const tTransitKind& kind : kTransitKinds)
        if (!WriteKind(package, kind))
            return error = std::string("cannot write ") + kind.name, false;
    if (!WriteBusStop(package))
        return error = "cannot write the bus stop", false;
    // A successful write ends the expression with true; only on failure does the right side run,
    // setting error and yielding false.
    return package.Raw({KZLuaHelp::kScriptResourceType, cVQMAutomataScriptSystem::kScriptGroup,
                        kTransitScriptInstance},
                       TransitScript()) ||
           (error = "cannot write the transit script", false);
}
} // namespace GameDataFolder
