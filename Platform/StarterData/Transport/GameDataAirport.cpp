/*
 * Fills an open package with the records of a small airfield, from its lot to the script behind
 * its airplane. WriteAirport drives it: each Fill function is handed to the package writer as the
 * callback that puts the properties into one exemplar, while the model and the script go in as raw
 * bytes. The records find each other only by number, so the building and prop types placed on the
 * lot, and the model key and group of the airplane, have to equal the keys the other records are
 * written under. Writing stops at the first failure, and what was already written is not taken
 * back.
 */
#include "Platform/StarterData/Transport/GameDataAirport.h"

#include "HBFrame/Jaxell/Objects/cJXAutoRefCount.h"
#include "HBFrame/Jaxell/Text/cJXString.h"
#include "Platform/StarterData/Buildings/GameDataBuildings.h"
#include "Platform/StarterData/Buildings/GameDataLots.h"
#include "Platform/StarterData/Buildings/GameDataProps.h"
#include "Platform/StarterData/Folder/GameDataFolder.h"
#include "Platform/StarterData/Folder/GameDataPackageWriter.h"
#include "Platform/StarterData/Interface/GameDataBuildingMenuItems.h"
#include "Q3DLib/ModelRecordBuilder.h"
#include "VQM000App/Occupants/cVQMLotConfigurationManager.h"
#include "VQMAutomata/Aircraft/cVQMAircraftManager.h"
#include "VQMAutomata/Aircraft/cVQMAirplane.h"
#include "VQMAutomata/Catalog/cVQMAutomataExemplarCatalog.h"
#include "VQMAutomata/Scripts/cVQMAutomataScriptSystem.h"
#include "VQMLib/Lua/KZLuaHelp.h"
#include "VQMLib/Occupants/cVQMPropOccupantAutomataController.h"
#include "VQMLib/Properties/cKZPropertyHelp.h"
#include "VQMSim/Lots/cVQMLotConfiguration.h"
#include "VQMSim/Protection/cVQMFirePlaneDispatchSource.h"

#include <string_view>
#include <vector>

namespace GameDataFolder
{
namespace
{
using LotObject = cVQMLotConfigurationObject;
using cAutomataCatalog = cVQMAutomataExemplarCatalog;

// The lot of 12 × 4 cells is thus 192 by 64 metres, and the runway ends at x = 8 and x = 184 are
// the middles of its first and last columns.
constexpr float kAirportCellMetres = 16.0f;
// Width, height and depth in metres. The lot object takes only half the width, 1, so its footprint
// matches the exemplar's as long as width and depth stay equal.
constexpr float kRunwayMarkerPropSize[3] = {2.0f, 1.0f, 2.0f};
// Object instances are unique within the game data.
constexpr uint32 kAirportFirstObjectInstance = 0x0D47C600;

// Lists the stand, then the two markers, then one texture for each cell: 1 + 2 + 48 = 51 objects.
std::vector<LotObject> AirportLotObjects()
{
    // Square takes the middle and half the side: the stand at (96, 16) with half side 8 covers x
    // from 88 to 104 and z from 8 to 24, clear of the runway's line at z = 44.
    std::vector<LotObject> objects{LotObject::Square(LotObject::kBuilding, kAirportStandX, kAirportStandZ,
                                                     kAirportStandSide / 2, kAirportStandBuildingType)};
    for (const float x : kAirportRunwayEnds)
        objects.push_back(LotObject::Square(LotObject::kProp, x, kAirportRunwayZ,
                                            kRunwayMarkerPropSize[0] / 2, kRunwayMarkerPropType));
    // Half a cell is added to reach the cell's middle: cell (11, 3) gives (184, 56). A texture's
    // half side of 8 makes neighbours meet without a gap.
    for (uint8 z = 0; z < kAirportLotDepth; ++z)
        for (uint8 x = 0; x < kAirportLotWidth; ++x)
            objects.push_back(LotObject::Square(LotObject::kLotTexture, (x + 0.5f) * kAirportCellMetres,
                                                (z + 0.5f) * kAirportCellMetres, kAirportCellMetres / 2,
                                                kLotTextureID));
    // Numbering comes last, once the list is complete, so that each object gets its own instance:
    // 51 objects take 0x0D47C600 to 0x0D47C632. Other game data has to stay out of that range,
    // which grows with the lot's size.
    uint32 instance = kAirportFirstObjectInstance;
    for (LotObject& object : objects)
        object.mObjectInstance = instance++;
    return objects;
}

// Builds the lot as a configuration object and lets that write its own properties, so the record's
// layout is not spelled out here.
void FillAirportLot(cKZResExemplar& record)
{
    cJXAutoRefCount<cVQMLotConfiguration> configuration(new cVQMLotConfiguration);
    configuration->SetID(kAirportLotID);
    configuration->SetName(cJXString("Generated airport lot"));
    configuration->SetSize(kAirportLotWidth, kAirportLotDepth);
    configuration->GetLotConfigurationObjectArray() = AirportLotObjects();
    // Saving has to follow the setters and the object list, as the record receives what the
    // configuration holds at this moment.
    configuration->SaveToPropertyHolder(record.AsIKZPropertyHolder());
}

void FillStand(cKZResExemplar& record)
{
    record.AddProperty(kExemplarTypeProperty, kBuildingExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString("Generated airplane stand"), false);
    // The Airports menu lists the airfield by its stand, the lot's building.
    record.AddProperty(kBuildingNameProperty, cJXString("Airfield"), false);
    // Width, height, depth. The height of 1 metre has to stay below the 1.5 metres at which the
    // airplane's model lies.
    AddFloats(record, kSizeProperty, {kAirportStandSide, kAirportStandHeight, kAirportStandSide});
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    // Two separate roles are set on the one building: this value makes it host an airplane, and
    // the aircraft count below makes it a station for fire planes.
    cKZPropertyHelp::SetPropertyValue(holder, cVQMAircraftManager::kPropHostedAircraft,
                                      kAirportHostedAircraftValue);
    cKZPropertyHelp::SetPropertyValue(holder, kVQMFirePlaneSourceTable.propAircraftCount, kAirportFirePlanes);
    AddBuildingMenuProperties(record, kAirportStandBuildingType);
}

// One exemplar serves both ends of the runway, since the lot places the same prop type twice; the
// two markers therefore carry the same runway number.
void FillRunwayMarker(cKZResExemplar& record)
{
    record.AddProperty(kExemplarTypeProperty, kPropExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString("Generated runway marker"), false);
    AddFloats(record, cVQMPropOccupantAutomataController::kSizeProperty,
              {kRunwayMarkerPropSize[0], kRunwayMarkerPropSize[1], kRunwayMarkerPropSize[2]});
    cKZPropertyHelp::SetPropertyValue(record.AsIKZPropertyHolder(), cVQMAircraftManager::kPropRunwayNumber,
                                      kRunwayNumber);
}

void FillAirplane(cKZResExemplar& record)
{
    cIKZPropertyHolder* holder = record.AsIKZPropertyHolder();
    record.AddProperty(kExemplarTypeProperty, cVQMAircraftManager::kAircraftExemplarType, false);
    record.AddProperty(kExemplarNameProperty, cJXString(kAirplaneName), false);
    // The airplane belongs to two occupant groups but has a single automata group, the hosted
    // airplanes', which is also the group the script declares.
    cKZPropertyHelp::SetPropertyValue(holder, cAutomataCatalog::kPropOccupantGroups,
                                      std::vector<uint32>{kAirplaneGroup, kFirePlaneGroup});
    record.AddProperty(cAutomataCatalog::kPropAutomataGroup, kAirplaneGroup, false);
    // Type, group and instance, in that order; WriteAirplane stores the model under the same three
    // numbers, so a change to one needs the other.
    cKZPropertyHelp::SetPropertyValue(
        holder, cAutomataCatalog::kPropModelKey,
        std::vector<uint32>{kModelType, kAirplaneModelGroup, kAirplaneModelInstance});
}

bool WriteAirplane(cPackageWriter& package)
{
    const uint32 texture[] = {kAirplaneTexture};
    // The bytes stay in this local vector until the function returns, because the string view
    // passed to Raw below only points at them.
    const std::vector<uint8> model = FlatCrossModel(
        {kAirplaneLength, kAirplaneSpan, kAirplaneChord, kAirplaneModelHeight, kAirplaneTexture});
    // The texture's instance is the number the model's material names, so both take
    // kAirplaneTexture.
    return WritePlainTextures(package, texture, kAirplaneBGRA) &&
           package.Raw({kModelType, kAirplaneModelGroup, kAirplaneModelInstance},
                       std::string_view(reinterpret_cast<const char*>(model.data()), model.size())) &&
           package.Exemplar({cIKZResExemplar::kType, kAirplaneExemplarGroup, kAirplaneExemplarInstance},
                            FillAirplane);
}

// Added to the automata groups of the folder's first script, which loads
// before it.
std::string AirportScript()
{
    // The script is text, so the numbers go in as decimals: group 0x4305 becomes 17157. The "or
    // {}" keeps a table that is already there, with its entries, and makes an empty one otherwise.
    return "--#-package:" + std::to_string(kAirportScriptPackage) +
           "#\nautomata_group = automata_group or {}\n"
           "automata_group.generated_airplane = { group_id = " +
           std::to_string(kAirplaneGroup) + ", class_id = " + std::to_string(cVQMAirplane::kCLSID) + " }\n";
}
} // namespace

// Two flat rectangles crossing at the middle, both faces drawn: a body along
// z, the aircraft's facing, and a cross-piece along x.
std::vector<uint8> FlatCrossModel(const FlatCross& cross)
{
    // Everything is halved because the cross is centred on the origin. For the airplane this gives
    // nose 7, wing 8 and 1.5 for both body and chord, at height 1.5.
    const float y = cross.height, body = cross.chord / 2, nose = cross.length / 2, wing = cross.span / 2,
                chord = cross.chord / 2;
    nModelRecordBuilder::cModel model;
    model.mVersion = cQ3DModelVersion{1, 5};
    // Each vertex is five floats, the position x, y, z and then the texture's u, v, as the format
    // says. Vertices 0 to 3 are the body's corners and 4 to 7 the cross-piece's.
    model.mVertexBlocks.push_back(
        {kGDVertexFormatV3F_T2F,
         0,
         {-body, y, -nose,  0, 1, body, y, -nose,  1, 1, body, y, nose,  1, 0, -body, y, nose,  0, 0,
          -wing, y, -chord, 0, 1, wing, y, -chord, 1, 1, wing, y, chord, 1, 0, -wing, y, chord, 0, 0},
         {}});
    // Each rectangle is two triangles, listed again with the opposite winding so that it shows
    // from above and from below: 0, 1, 2 returns as 0, 2, 1. That makes 2 × 4 × 3 = 24 indices,
    // the count the primitive block below has to state.
    model.mIndexBlocks.push_back(
        {2, {0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 3, 2, 4, 5, 6, 4, 6, 7, 4, 6, 5, 4, 7, 6}});
    model.mPrimitiveBlocks.push_back({{kGDPrimTriangles, 0, 24}});
    model.mMaterials.push_back(
        {nModelRecordBuilder::kTexturedMaterialFlags, 0, 3, 0, 0, 0, {{cross.texture}}});
    model.mMeshes.push_back({});
    return nModelRecordBuilder::Build(model);
}

// The error text is set only on failure and is otherwise left as the caller passed it.
bool WriteAirport(cPackageWriter& package, std::string& error)
{
    // The assignment binds tighter than the comma, so the return below stores the message first
    // and then yields false.
    if (!package.Exemplar({cIKZResExemplar::kType, kAirportBuildingGroup, kAirportStandBuildingType},
                          FillStand) ||
        !package.Exemplar({cIKZResExemplar::kType, kPropExemplarGroup, kRunwayMarkerPropType},
                          FillRunwayMarker) ||
        !package.Exemplar(
            {cIKZResExemplar::kType, cVQMLotConfigurationManager::kLotConfigurationGroup, kAirportLotID},
            FillAirportLot))
        return error = "cannot write the airport's lot, stand or runway markers", false;
    if (!WriteAirplane(package))
        return error = "cannot write the airplane, its model or its texture", false;
    return package.Raw({KZLuaHelp::kScriptResourceType, cVQMAutomataScriptSystem::kScriptGroup,
                        kAirportScriptInstance},
                       AirportScript()) ||
           (error = "cannot write the airport's automata script", false);
}
} // namespace GameDataFolder
