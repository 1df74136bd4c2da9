// A lot's base-texture occupant and the configuration tiles a developed lot
// shows, in the variant of its occupants' wealth and its building's
// condition.
#include "HBFrame/Halberd/cIHBCOM.h"
#include "HBFrame/Halberd/cZADIDDirector.h"
#include "HBFrame/Persist/cIHBPersistResourceManager.h"
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Occupants/cVQMLotBaseTextureOccupant.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Growth/cIVQMBuildingDevelopmentSimulator.h"
#include "VQMSim/LotDevelopment/VQMLotDeveloperRandom.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotConfiguration.h"
#include "VQMSim/Lots/cVQMLotConfigurationObject.h"

#include <algorithm>

namespace
{
// Type and group are fixed for lot textures, so LotTextureExists only varies the instance when it
// builds a resource key.
constexpr uint32 kLotTextureType = 0x7AB50E44;
constexpr uint32 kLotTextureGroup = 0x0986135E;
constexpr uint32 kLotTextureUsage = 2;
constexpr uint32 kAllOccupants = 0xFFFFFFFF;
// One sixteenth, so a cell is 16 metres wide: 40 metres gives 2.5, which truncates to cell 2.
constexpr float kCellsPerMetre = 0.0625f;
// A lot without occupants takes the textures of the lowest wealth.
constexpr uint32 kDefaultTextureWealth = 1;
// Worn textures follow the building's condition.
constexpr uint32 kDistressedVariant = 0x100;
constexpr uint32 kRuinedVariant = 0x200;

// The result is ORed into a texture instance, so its bits 8 and 9 must stay clear of the wealth
// that PickLotBaseTextureForLot puts at bit 12 and up.
uint32 ConditionVariant(cIVQMLot::BuildingCondition condition)
{
    switch (condition)
    {
    case cIVQMLot::kDistressed1:
    case cIVQMLot::kDistressed2:
        return kDistressedVariant;
    case cIVQMLot::kAbandoned:
    case cIVQMLot::kScorched1:
    case cIVQMLot::kScorched2:
        return kRuinedVariant;
    default:
        return 0;
    }
}

bool LotTextureExists(uint32 instance)
{
    cIHBPersistResourceManager* resources = WL::spRM;
    cHBPersistResourceKey key(kLotTextureType, kLotTextureGroup, instance);
    // Without a resource manager no texture counts as present, and PickLotBaseTextureForLot then
    // falls back to the configured id.
    return resources && resources->TestForKey(key);
}

// The cell of a metric position, truncated toward zero; -1 for what no int
// holds (not a number, or far beyond any city).
int64 TruncatedCell(float metres)
{
    const float cell = metres * kCellsPerMetre;
    // The test is negated because a NaN fails both comparisons and so lands here too. The bounds
    // also keep the conversion below defined, and GetTileCell rejects the -1.
    if (!(cell > -2.0e9f && cell < 2.0e9f))
        return -1;
    return int64(cell);
}

// Either path returns an occupant holding one reference for the caller: the registry's object
// comes with its own, while the directly created one needs the AddRef.
cIVQMLotBaseTextureOccupant* NewLotBaseTextureOccupant()
{
    cIVQMLotBaseTextureOccupant* occupant = nullptr;
    cIHBCOM* registry = ZADID();
    if (registry &&
        registry->GetClassObject(cVQMLotBaseTextureOccupant::kCLSID, cIVQMLotBaseTextureOccupant::kIID,
                                 reinterpret_cast<void**>(&occupant)) &&
        occupant)
        return occupant;
    occupant = new cVQMLotBaseTextureOccupant();
    occupant->AddRef();
    return occupant;
}
} // namespace

// On true the caller owns a reference and must release it. The lookup covers only the cell of the
// lot's location. A created occupant is initialised but not yet filed with the manager;
// ShowLotBaseTextures does that.
bool cVQMLotDeveloper::GetLotBaseTextureOccupant(cIVQMLot* lot, cIVQMLotBaseTextureOccupant*& occupant,
                                                 bool create)
{
    occupant = nullptr;
    if (!lot)
        return false;
    int x = 0;
    int z = 0;
    lot->GetLocation(x, z);
    cIVQMOccupant* found = nullptr;
    if (mpOccupantManager &&
        mpOccupantManager->GetFirstOccupantByStandardCityCell(found, x, z,
                                                              cIVQMOccupant::kTypeLotBaseTexture) &&
        found)
    {
        // The interface is requested before the lookup's reference is dropped. If the request
        // yields nothing, occupant stays null and the method returns false, even with create set.
        found->QueryInterface(cIVQMLotBaseTextureOccupant::kIID, reinterpret_cast<void**>(&occupant));
        found->Release();
    }
    else if (create)
    {
        occupant = NewLotBaseTextureOccupant();
        occupant->AsOccupant()->Init();
    }
    if (occupant)
        occupant->SetUsage(kLotTextureUsage);
    return occupant != nullptr;
}

void cVQMLotDeveloper::ShowLotBaseTextures(cIVQMLot* lot, const TextureSpecifications& specifications)
{
    cIVQMLotBaseTextureOccupant* texture = nullptr;
    if (!GetLotBaseTextureOccupant(lot, texture, true))
        return;
    texture->SetTextureSpecification(specifications.data(), uint32(specifications.size()), nullptr);
    cIVQMOccupant* occupant = texture->AsOccupant();
    // A found occupant is already filed, so it is moved and told of the change; a newly created
    // one has to be inserted.
    if (mpOccupantManager && occupant->IsFlagSet(cIVQMOccupant::kFlagFiled))
    {
        mpOccupantManager->MoveOccupant(occupant, false);
        occupant->PostOccupantMessage(cIVQMOccupant::kMsgChanged, 0);
    }
    else if (mpOccupantManager)
        mpOccupantManager->InsertOccupant(occupant, 0);
    texture->Release();
}

// Searches the lot's whole bounding rectangle, unlike GetLotBaseTextureOccupant, so several
// occupants may be removed.
void cVQMLotDeveloper::RemoveLotBaseTexture(cIVQMLot* lot)
{
    if (!lot || !mpOccupantManager)
        return;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    const int min[2] = {cells.x1, cells.z1};
    const int max[2] = {cells.x2, cells.z2};
    ilist<cIVQMOccupant*> textures;
    if (!mpOccupantManager->GetOccupantsByStandardCityCells(
            textures, min, max, cIVQMOccupant::kTypeLotBaseTexture, kAllOccupants))
        return;
    for (cIVQMOccupant* occupant : textures)
    {
        // The occupant leaves the manager before it shuts down, and the list's reference goes last
        // because it may be the one keeping the object alive.
        if (occupant->IsFlagSet(cIVQMOccupant::kFlagFiled))
            mpOccupantManager->RemoveOccupant(occupant, false, 0);
        occupant->Shutdown();
        occupant->Release();
    }
}

void cVQMLotDeveloper::UpdateLotBaseTextureOccupant(cIVQMLot* lot, bool flag)
{
    cIVQMLotBaseTextureOccupant* texture = nullptr;
    // Nothing is created here: a lot without a base texture is left alone.
    if (!GetLotBaseTextureOccupant(lot, texture, false))
        return;
    texture->UpdateVertexAltitudes(true, flag, nullptr);
    texture->Release();
}

void cVQMLotDeveloper::SetNormalLotBaseTexture(cIVQMLot* lot, cIVQMLotConfiguration* configuration, bool)
{
    if (!lot || !configuration)
        return;
    // Forced empty markings take precedence, and the configuration's tiles are then not looked at.
    if (mbForceEmptyLotBaseTextures && ZoneHasEmptyMarkings(lot->GetZoneType()))
    {
        SetEmptyLotBaseTexture(lot);
        return;
    }
    TextureSpecifications tiles;
    GetConfigurationTiles(lot, configuration, tiles);
    // Nothing to paint leaves the lot's ground as it is.
    if (!tiles.empty())
        ShowLotBaseTextures(lot, tiles);
}

// Appends to tiles without clearing it. An object that has no position, no texture or a cell
// outside the city is skipped, and the rest still go in.
void cVQMLotDeveloper::GetConfigurationTiles(cIVQMLot* lot, cIVQMLotConfiguration* configuration,
                                             TextureSpecifications& tiles)
{
    for (cVQMLotConfigurationObject& object : configuration->GetLotConfigurationObjectArray())
    {
        if (object.mKind != cVQMLotConfigurationObject::kLotTexture || object.mIDs.empty())
            continue;
        float position[3] = {};
        int orientation = 0;
        if (!GetPositionForLotConfigurationObject(lot, configuration, &object, position, orientation))
            continue;
        // A leading id of 0 means no texture, whatever ids follow it, and no random number is
        // drawn for it.
        const uint32 texture = object.mIDs.front() == 0 ? 0 : PickLotBaseTextureForLot(lot, object.mIDs);
        TextureSpecification tile;
        if (texture == 0 || !GetTileCell(position, tile.x, tile.z))
            continue;
        tile.texture = texture;
        tile.orientation = uint8(orientation);
        tile.mirror = object.mMirrored;
        tile.frame = TextureSpecification::kRandomFrame;
        tiles.push_back(tile);
    }
}

// The cell is checked in full width: narrowed first, a cell past the last
// column of a 256-cell city would wrap to column 0. A cell is kept in a
// byte, so no city reaches past 256.
bool cVQMLotDeveloper::GetTileCell(const float position[3], uint8& x, uint8& z) const
{
    // Elements 0 and 2 are the ground axes; element 1 plays no part in the cell.
    const int64 cellX = TruncatedCell(position[0]);
    const int64 cellZ = TruncatedCell(position[2]);
    // In a 256-cell city, 4095 metres gives cell 255 and passes, while 4096 gives 256 and is
    // refused.
    if (cellX < 0 || cellZ < 0 || cellX >= std::min(mCityCellCountX, 256) ||
        cellZ >= std::min(mCityCellCountZ, 256))
        return false;
    x = uint8(cellX);
    z = uint8(cellZ);
    return true;
}

uint32 cVQMLotDeveloper::PickLotBaseTextureForLot(cIVQMLot* lot, const std::vector<uint32>& ids)
{
    // An empty list would leave the random draw without a valid index.
    if (ids.empty())
        return 0;
    const uint32 base = ids[LotDeveloperRandom().RandomUint32Uniform(uint32(ids.size()))];
    const uint32 wealth = GetLotWealth(lot) << 12;
    const uint32 variant = ConditionVariant(lot->GetCondition());
    // The low half of the chosen id is replaced by wealth and condition. With base 0x12340000,
    // wealth 2 and a distressed building, the tries are 0x12342100, 0x12342000 and 0x12340100, so
    // wealth outranks condition. If none exists, the base is returned unchecked. Wealth has to fit
    // in four bits to stay out of the high half.
    const uint32 hi = base & 0xFFFF0000;
    for (const uint32 candidate : {hi | wealth | variant, hi | wealth, hi | variant})
        if (LotTextureExists(candidate))
            return candidate;
    return base;
}

uint32 cVQMLotDeveloper::GetLotWealth(cIVQMLot* lot) const
{
    // Zero means the occupants give no wealth, and the building's profile is asked next.
    if (const cIVQMLot::WealthType wealth = lot->GetOccupantWealth())
        return uint32(wealth);
    const uint32 buildingType = lot->GetBuildingType(false);
    if (buildingType == 0 || !mpBuildingDevelopmentSimulator)
        return kDefaultTextureWealth;
    return uint32(mpBuildingDevelopmentSimulator->GetBuildingProfile(buildingType).mWealth);
}
