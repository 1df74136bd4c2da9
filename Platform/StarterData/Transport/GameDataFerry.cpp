/*
 * Puts a working passenger ferry line's parts into an open package: first the terminal, then the
 * boat, then the script that declares the boat's group. One table, kFerryProps, drives both the
 * props' exemplars and their places on the lot, so the two cannot drift apart. Exemplars are
 * filled through callbacks handed to the package writer, and the records refer to each other by
 * type, group and instance numbers. The first failure ends the work and leaves a message for that
 * part.
 */
#include "Platform/StarterData/Transport/GameDataFerry.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Buildings/GameDataLots.h"
#include "Platform/StarterData/Buildings/GameDataProps.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataBuildingMenuItems.h"
#include "Platform/StarterData/Transport/GameDataTransit.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMAutomata/Catalog/cVQMAutomataExemplarCatalog.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMAutomata/Watercraft/cVQMWatercraftManager.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/Traffic/cVQMTrafficSimulator.h"

#include <vector>

namespace GameDataFolder
{
namespace
{
using LotObject = cVQMLotConfigurationObject;
using cAutomataCatalog = cVQMAutomataExemplarCatalog;

// The header spells these numbers out itself; the build stops here if one no longer equals the
// value the watercraft manager or the traffic simulator looks for.
static_assert(kFerryGroup == cVQMWatercraftManager::kGroupFerry);
static_assert(kFerryDepartureMarkerType == cVQMTrafficSimulator::kPropDepartureMarker);
static_assert(kFerryArrivalMarkerType == cVQMTrafficSimulator::kPropArrivalMarker);
static_assert(kFerryWaterMarkerType == cVQMTrafficSimulator::kPropWaterMarker);

// Kept as a uint8, so that the building's ferry type property is set from an 8-bit value.
constexpr uint8 kPassengerFerry = cIVQMTrafficSimulator::kFerryTypePassenger;
constexpr float kCellMetres = 16.0f;
// Object instances are unique within the game data.
constexpr uint32 kFirstObjectInstance = 0x0D47F100;
// Quarter turns from the lot's own frame to the water's side.
constexpr uint8 kFacingTheWater = 1;

// One row describes a prop twice over: type, name and size go into its exemplar, while type, place
// and width go into the lot.
struct tFerryProp
{
    // Serves as the exemplar's instance and as the type the lot object names, so it has to be
    // unique among the ferry's exemplars.
    uint32 type;
    const char* name;
    // Where it stands in the lot's own frame, in metres.
    float u;
    // Runs along the water's edge, as u runs towards the water; both go from 0 to 32 on this lot
    // of 2 × 2 cells. The departure marker at (8, 8) is in the middle of cell (0, 0), and the
    // berth at (30, 20) is in cell (1, 1).
    float w;
    // Width, height and depth in metres.
    float size[3];
};

// Travellers board and land in the landward cells, where a road beside the
// lot meets them (the cells beside the water are under it); the water
// marker's cell faces the water, and the berth stands at the water's edge.
constexpr tFerryProp kFerryProps[] = {
    {kFerryDepartureMarkerType, "Generated ferry departure marker", 8.0f, 8.0f, {1.0f, 1.0f, 1.0f}},
    {kFerryArrivalMarkerType, "Generated ferry arrival marker", 8.0f, 24.0f, {1.0f, 1.0f, 1.0f}},
    {kFerryWaterMarkerType, "Generated ferry water marker", 28.0f, 12.0f, {1.0f, 1.0f, 1.0f}},
    {kFerryBerthPropType, "Generated ferry berth", 30.0f, 20.0f, {4.0f, 2.0f, 8.0f}},
};

// Fills any of the four props from its row.
void FillProp(cKZResExemplar& record, const tFerryProp& prop)
{
    record.AddProperty(kExemplarTypeProperty, kPropExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString(prop.name), false);
    AddFloats(record, kSizeProperty, {prop.size[0], prop.size[1], prop.size[2]});
    // Only the berth carries the terminal property; the markers are recognised by their prop types
    // alone.
    if (prop.type == kFerryBerthPropType)
        record.AddProperty(cVQMWatercraftManager::kPropertyFerryTerminal, uint32(1), false);
}

void FillTerminalBuilding(cKZResExemplar& record)
{
    record.AddProperty(kExemplarTypeProperty, kBuildingExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString("Generated ferry terminal"), false);
    record.AddProperty(kBuildingNameProperty, cJXString("Ferry terminal"), false);
    // The width and depth of 12 go with the half side of 6 that the lot gives the building, so a
    // change to one needs the other.
    AddFloats(record, kSizeProperty, {12, 6, 12});
    cKZPropertyHelp::SetPropertyValue(record.AsIKZPropertyHolder(), cVQMTrafficSimulator::kPropFerryType,
                                      kPassengerFerry);
    AddBuildingMenuProperties(record, kFerryTerminalBuildingType);
}

// Lists the building, the four props and a texture for each of the four cells, 9 objects in all.
std::vector<LotObject> TerminalLotObjects()
{
    // The middle is 16 × 2 / 2 = 16. The building around (8, 16) with half side 6 covers u from 2
    // to 14 and w from 10 to 22, which leaves the markers at w = 8 and w = 24 free on either side.
    const float middle = kCellMetres * kFerryTerminalLotSide / 2;
    std::vector<LotObject> objects{
        LotObject::Square(LotObject::kBuilding, kCellMetres / 2, middle, 6.0f, kFerryTerminalBuildingType)};
    for (const tFerryProp& prop : kFerryProps)
    {
        // The footprint is a square made from the width alone: the berth's half side of 2 around u
        // = 30 reaches from 28 to 32, the lot's far edge, and its depth of 8 counts only in its
        // exemplar.
        LotObject& object = objects.emplace_back(
            LotObject::Square(LotObject::kProp, prop.u, prop.w, prop.size[0] / 2, prop.type));
        // Set through the reference while it is still good, since the next object added may move
        // the vector's contents. Only the props are turned; the building and the textures keep the
        // orientation Square gave them.
        object.mOrientation = kFacingTheWater;
    }
    for (uint8 z = 0; z < kFerryTerminalLotSide; ++z)
        for (uint8 x = 0; x < kFerryTerminalLotSide; ++x)
            objects.push_back(LotObject::Square(LotObject::kLotTexture, (x + 0.5f) * kCellMetres,
                                                (z + 0.5f) * kCellMetres, kCellMetres / 2, kLotTextureID));
    // Numbered after the last object is in, from 0x0D47F100 to 0x0D47F108, so a new row in the
    // prop table shifts the textures' numbers.
    uint32 instance = kFirstObjectInstance;
    for (LotObject& object : objects)
        object.mObjectInstance = instance++;
    return objects;
}

void FillTerminalLot(cKZResExemplar& record)
{
    cJXAutoRefCount<cVQMLotConfiguration> configuration(new cVQMLotConfiguration);
    configuration->SetID(kFerryTerminalLotID);
    configuration->SetName(cJXString("Generated ferry terminal lot"));
    configuration->SetSize(kFerryTerminalLotSide, kFerryTerminalLotSide);
    // The objects have to be in the configuration before it is saved two lines down. The water
    // property is then set on the record itself, not through the configuration.
    configuration->GetLotConfigurationObjectArray() = TerminalLotObjects();
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    configuration->SaveToPropertyHolder(holder);
    // Its markers' column stands in the water.
    cKZPropertyHelp::SetPropertyValue(holder, cVQMLotConfiguration::kPropertyWater, true);
}

// The ferry has one group, used both as its occupant group and as its automata group, and the
// script declares that same number.
void FillFerry(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarTypeProperty, cVQMWatercraftManager::kExemplarKind, false);
    record.AddProperty(kExemplarNameProperty, cJXString("Generated passenger ferry"), false);
    cKZPropertyHelp::SetPropertyValue(holder, cAutomataCatalog::kPropOccupantGroups,
                                      std::vector<uint32>{kFerryGroup});
    record.AddProperty(cAutomataCatalog::kPropAutomataGroup, kFerryGroup, false);
    // The instance is the one WriteBoat passes on when it writes the model, so the two have to
    // change together.
    cKZPropertyHelp::SetPropertyValue(
        holder, cAutomataCatalog::kPropModelKey,
        std::vector<uint32>{kModelType, kTransitModelGroup, kFerryModelInstance});
}

// A package of its own, after the walker's: it adds its group to the table
// the first package made.
std::string FerryScript()
{
    // The group 0x4402 is written as the decimal 17410. Package 43 comes after the first script,
    // which assigns the whole table and would drop an entry made before it.
    return "--#-package:" + std::to_string(kFerryScriptPackage) +
           "#\nautomata_group = automata_group or {}\n"
           "automata_group.generated_ferry = { group_id = " +
           std::to_string(kFerryGroup) + ", class_id = " + std::to_string(cVQMWatercraft::kCLSID) + " }\n";
}

bool WriteTerminal(cPackageWriter& package)
{
    // The building's type is its exemplar's instance, which is how the building object on the lot
    // finds it.
    bool written = package.Exemplar({cIKZResExemplar::kType, kFerryExemplarGroup, kFerryTerminalBuildingType},
                                    FillTerminalBuilding);
    // After a failure the loop still runs through the other rows, but the test of written keeps it
    // from writing. The callback holds a reference to a row of a constant table, which outlives
    // the call.
    for (const tFerryProp& prop : kFerryProps)
        written = written && package.Exemplar({cIKZResExemplar::kType, kFerryExemplarGroup, prop.type},
                                              [&prop](cKZResExemplar& record) { FillProp(record, prop); });
    return written &&
           package.Exemplar({cIKZResExemplar::kType, cVQMLotConfigurationManager::kLotConfigurationGroup,
                             kFerryTerminalLotID},
                            FillTerminalLot);
}

// Texture, model and exemplar go in that order; the model and the texture share kFerryTexture, so
// the boat gets its own colour.
bool WriteBoat(cPackageWriter& package)
{
    const uint32 texture[] = {kFerryTexture};
    return WritePlainTextures(package, texture, kFerryBGRA) &&
           WriteTransitModel(package, kFerryModelInstance, kFerryModelLength, kFerryTexture) &&
           package.Exemplar({cIKZResExemplar::kType, kFerryExemplarGroup, kFerryExemplarInstance}, FillFerry);
}
} // namespace

// The caller's error text changes only on failure, and each of the three parts has its own
// message. Records written before a failure stay in the package, so a false result means it is
// incomplete.
bool WriteFerry(cPackageWriter& package, std::string& error)
{
    if (!WriteTerminal(package))
        return error = "cannot write the ferry terminal's lot, building or props", false;
    if (!WriteBoat(package))
        return error = "cannot write the ferry, its model or texture", false;
    return package.Raw(
               {KZLuaHelp::kScriptResourceType, cVQMAutomataScriptSystem::kScriptGroup, kFerryScriptInstance},
               FerryScript()) ||
           (error = "cannot write the ferry script", false);
}
} // namespace GameDataFolder
