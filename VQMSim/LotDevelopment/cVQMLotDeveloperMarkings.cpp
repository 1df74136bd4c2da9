// Empty-lot markings: the outline and front of a zoned lot without a
// building, in its zone's colour, and forcing them on every lot.
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQMLib/Utility/cVQMSafeListIterator.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/LotDevelopment/cVQMLotDeveloper.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <iterator>

namespace
{
// Code 0 has to stay the one for a side without a marking. Four such sides give key 0, and that is
// the rule GetBoundaryLotTexture falls back to.
constexpr int32 kMarkingSame = 0;
constexpr int32 kMarkingEdge = 1;
constexpr int32 kMarkingFront = 2;
// Tints the marking texture with the zone's colour.
constexpr uint8 kMarkingCombineMode = 3;

// One marking: the codes north, east, south, west, then the texture.
struct tBoundaryRuleRow
{
    // At most one side of a row is a front, since GetCellBoundary gives that code just to the side
    // the lot faces.
    int32 mCodes[4];
    uint32 mTexture;
    // Quarter turns: a lone edge has 0 to the north, 1 to the east, 2 to the south and 3 to the
    // west.
    uint8 mRotation;
    // Mirrored pieces share a texture. An edge north with the front east is 0x2400 turned once,
    // while the front north with an edge east is 0x2400 unturned but flipped.
    bool mbFlip;
};

// The markings of the lot developer; the zoning preview turns its flipped
// pieces the other way and keeps a table of its own.
constexpr tBoundaryRuleRow kBoundaryRuleRows[] = {
    {{0, 0, 0, 0}, 0x3000, 0, false}, {{1, 0, 0, 0}, 0x2000, 0, false}, {{0, 1, 0, 0}, 0x2000, 1, false},
    {{0, 0, 1, 0}, 0x2000, 2, false}, {{0, 0, 0, 1}, 0x2000, 3, false}, {{2, 0, 0, 0}, 0x2600, 0, false},
    {{0, 2, 0, 0}, 0x2600, 1, false}, {{0, 0, 2, 0}, 0x2600, 2, false}, {{0, 0, 0, 2}, 0x2600, 3, false},
    {{1, 1, 0, 0}, 0x2100, 1, false}, {{0, 1, 1, 0}, 0x2100, 2, false}, {{0, 0, 1, 1}, 0x2100, 3, false},
    {{1, 0, 0, 1}, 0x2100, 0, false}, {{1, 2, 0, 0}, 0x2400, 1, false}, {{0, 1, 2, 0}, 0x2400, 2, false},
    {{0, 0, 1, 2}, 0x2400, 3, false}, {{2, 0, 0, 1}, 0x2400, 0, false}, {{2, 1, 0, 0}, 0x2400, 0, true},
    {{0, 2, 1, 0}, 0x2400, 1, true},  {{0, 0, 2, 1}, 0x2400, 2, true},  {{1, 0, 0, 2}, 0x2400, 3, true},
    {{1, 0, 1, 0}, 0x2500, 0, false}, {{0, 1, 0, 1}, 0x2500, 1, false}, {{1, 0, 2, 0}, 0x2900, 2, false},
    {{0, 1, 0, 2}, 0x2900, 3, false}, {{2, 0, 1, 0}, 0x2900, 0, false}, {{0, 2, 0, 1}, 0x2900, 1, false},
    {{1, 1, 1, 0}, 0x2200, 1, false}, {{0, 1, 1, 1}, 0x2200, 2, false}, {{1, 0, 1, 1}, 0x2200, 3, false},
    {{1, 1, 0, 1}, 0x2200, 0, false}, {{1, 1, 2, 0}, 0x2700, 2, false}, {{0, 1, 1, 2}, 0x2700, 3, false},
    {{2, 0, 1, 1}, 0x2700, 0, false}, {{1, 2, 0, 1}, 0x2700, 1, false}, {{1, 2, 1, 0}, 0x2800, 1, false},
    {{0, 1, 2, 1}, 0x2800, 2, false}, {{1, 0, 1, 2}, 0x2800, 3, false}, {{2, 1, 0, 1}, 0x2800, 0, false},
    {{2, 1, 1, 0}, 0x2700, 0, true},  {{0, 2, 1, 1}, 0x2700, 1, true},  {{1, 0, 2, 1}, 0x2700, 2, true},
    {{1, 1, 0, 2}, 0x2700, 3, true},  {{1, 1, 1, 2}, 0x2300, 3, false}, {{2, 1, 1, 1}, 0x2300, 0, false},
    {{1, 2, 1, 1}, 0x2300, 1, false}, {{1, 1, 2, 1}, 0x2300, 2, false},
};
// 15 rows have no front and 32 have one, 8 for each side it can be on. The only combination with
// at most one front and no row is four plain edges, which a cell cannot get while its lot faces
// one of the four sides.
static_assert(std::size(kBoundaryRuleRows) == 47);

// Gives each side a hexadecimal digit of its own, north highest: {1, 2, 0, 0} becomes 4096 + 512 =
// 0x1200. Keys stay distinct as long as each code is from 0 to 15.
int32 BoundaryKey(const int32 codes[4])
{
    return codes[0] * 4096 + codes[1] * 256 + codes[2] * 16 + codes[3];
}

// Tests a range with both ends included, so it relies on the order of the zone types: one numbered
// between the two counts as industrial as well.
bool IsIndustrialZone(int zoneType)
{
    return zoneType >= cIVQMZoneManager::kResourceIndustrial &&
           zoneType <= cIVQMZoneManager::kHeavyIndustrial;
}

// The lot's zone colour: three colour bytes from the top of the drag colour,
// and the zones' display alpha.
void SetZoneColour(int zoneType, cIVQMLotBaseTextureOccupant::LotBaseTextureSpecification& marking)
{
    cIVQMZoneManager* zones = WL::spZoneManager;
    // Without a zone manager the marking keeps the colour it came with.
    if (!zones)
        return;
    const uint32 colour = zones->GetZoneDragColor(zoneType);
    // A drag colour of 0x11223344 gives red 0x11, green 0x22 and blue 0x33. The lowest byte is
    // dropped, as alpha comes from the zone manager.
    marking.red = uint8(colour >> 24);
    marking.green = uint8(colour >> 16);
    marking.blue = uint8(colour >> 8);
    marking.alpha = zones->GetZoneDisplayAlpha();
}
} // namespace

// Has to run before markings are looked up. Clearing first lets it run again without leaving old
// rules behind.
void cVQMLotDeveloper::InitBoundaryRules()
{
    mBoundaryRules.clear();
    for (const tBoundaryRuleRow& row : kBoundaryRuleRows)
        mBoundaryRules[BoundaryKey(row.mCodes)] = {row.mTexture, row.mRotation, row.mbFlip};
}

void cVQMLotDeveloper::GetBoundaryLotTexture(BoundaryType* boundary, uint32& texture, uint8& rotation,
                                             bool& flip) const
{
    // Uses find and not the index operator, which would add a rule for an unknown key and cannot
    // be used in a const method.
    auto found = mBoundaryRules.find(BoundaryKey(boundary->mCodes));
    if (found == mBoundaryRules.end())
        found = mBoundaryRules.find(0);
    // With no rules loaded even key 0 is missing, and the outputs come from a default rule.
    const BoundaryLotTextureRule rule =
        found != mBoundaryRules.end() ? found->second : BoundaryLotTextureRule{};
    texture = rule.mTexture;
    rotation = rule.mRotation;
    flip = rule.mbFlip;
}

// Zones refused here lose their base texture in SetEmptyLotBaseTexture instead of getting an
// outline.
bool cVQMLotDeveloper::ZoneHasEmptyMarkings(int zoneType)
{
    return zoneType != cIVQMZoneManager::kUnzoned && zoneType != cIVQMZoneManager::kAirport &&
           zoneType != cIVQMZoneManager::kSeaport && zoneType != cIVQMZoneManager::kPloppedBuilding;
}

bool cVQMLotDeveloper::CellIsInCity(int x, int z) const
{
    return x >= 0 && z >= 0 && x < mCityCellCountX && z < mCityCellCountZ;
}

// Compares the cell with its four neighbours: a side shared with the same lot gets no marking. In
// a lot two cells wide and one deep that faces south, the western cell gets {1, 0, 2, 1}, which is
// texture 0x2700 turned twice and flipped.
cIVQMLotDeveloper::BoundaryType cVQMLotDeveloper::GetCellBoundary(cIVQMLot* lot, int x, int z) const
{
    // North, east, south and west, the order of the facings.
    static constexpr int kSideX[4] = {0, 1, 0, -1};
    // South is towards larger z, so north is -1.
    static constexpr int kSideZ[4] = {-1, 0, 1, 0};
    BoundaryType boundary;
    for (int side = 0; side < 4; ++side)
    {
        const int nx = x + kSideX[side];
        const int nz = z + kSideZ[side];
        // The city test comes first so that the lot manager is not asked about a cell beyond the
        // border. Such a side counts as outside the lot and gets an edge or the front.
        const bool sameLot =
            CellIsInCity(nx, nz) && mpLotManager && mpLotManager->GetLot(nx, nz, false) == lot;
        if (sameLot)
            boundary.mCodes[side] = kMarkingSame;
        else
            boundary.mCodes[side] = lot->GetFacing() == side ? kMarkingFront : kMarkingEdge;
    }
    return boundary;
}

// Appends one marking for each cell of the lot inside the city and does not empty the list first,
// so the caller passes a fresh one.
void cVQMLotDeveloper::GetEmptyLotMarkings(cIVQMLot* lot, TextureSpecifications& markings) const
{
    const int zoneType = lot->GetZoneType();
    uint8 width = 0;
    uint8 depth = 0;
    lot->GetSize(width, depth);
    // A single industrial cell shows its plain ground.
    const bool plain = IsIndustrialZone(zoneType) && width == 1 && depth == 1;
    // One marking serves all cells: colour, combine mode and frame are set once, and the loop
    // overwrites texture, orientation, mirror and place before each copy goes into the list.
    TextureSpecification marking;
    SetZoneColour(zoneType, marking);
    marking.combineMode = kMarkingCombineMode;
    marking.frame = TextureSpecification::kRandomFrame;
    VQMRect<int> cells;
    lot->GetBoundingRect(cells);
    for (int x = cells.x1; x <= cells.x2; ++x)
        for (int z = cells.z1; z <= cells.z2; ++z)
        {
            // Must come before the casts to a byte below, which would turn a negative cell into a
            // large one.
            if (!CellIsInCity(x, z))
                continue;
            BoundaryType boundary = plain ? BoundaryType{} : GetCellBoundary(lot, x, z);
            bool flip = false;
            GetBoundaryLotTexture(&boundary, marking.texture, marking.orientation, flip);
            marking.mirror = flip;
            marking.x = uint8(x);
            marking.z = uint8(z);
            markings.push_back(marking);
        }
}

void cVQMLotDeveloper::SetEmptyLotBaseTexture(cIVQMLot* lot)
{
    if (!lot)
        return;
    if (!ZoneHasEmptyMarkings(lot->GetZoneType()))
    {
        RemoveLotBaseTexture(lot);
        return;
    }
    TextureSpecifications markings;
    GetEmptyLotMarkings(lot, markings);
    ShowLotBaseTextures(lot, markings);
}

// Repaints every lot the manager lists, built ones included. Forcing gives each the empty marking
// of its zone, and ending it gives each the texture of its own configuration again.
void cVQMLotDeveloper::SetForceEmptyLotBaseTextures(bool force)
{
    // A repeated call with the same value costs nothing, as the walk over all lots is skipped.
    if (force == mbForceEmptyLotBaseTextures)
        return;
    mbForceEmptyLotBaseTextures = force;
    cVQMSafeListIterator<cIVQMLot*>* lots = mpLotManager ? mpLotManager->GetSafeLotIterator() : nullptr;
    if (!lots)
        return;
    cIVQMLot* lot = nullptr;
    while (lots->GetNext(lot))
    {
        if (force)
            SetEmptyLotBaseTexture(lot);
        else
            SetNormalLotBaseTexture(lot, lot->GetLotConfiguration(), true);
    }
    lots->Release();
}
