/*
 * Works out which terrain cells have their ground triangles hidden by what stands on or under
 * them, and writes the result into the terrain's cell flags. An update for one occupant or for the
 * whole city ends in DoTerrainHidingForCells, which rebuilds the flags of a rectangle from all
 * occupants collected there instead of adjusting them for a single one. The flags are gathered in
 * a cCellFlagBuffer first and then compared with the terrain, so only cells that differ are
 * written. The occupant path asks for a redisplay only if something was written.
 */
#include "VQM000App/Models/cVQMModelMaker.h"

#include "VQM000App/Models/VQMOccupantModelHelp.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMFoundationOccupant.h"
#include "VQMLib/Occupants/cIVQMLotBaseTextureOccupant.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Lots/cIVQMLotManager.h"

#include <algorithm>
#include <vector>

namespace
{
using Help = VQMOccupantModelHelp;

// Terrain cell flags this pass owns.
constexpr uint32 kCellHideEven = 0x1;
constexpr uint32 kCellHideOdd = 0x2;
constexpr uint32 kCellHidden = kCellHideEven | kCellHideOdd;
constexpr uint32 kCellOpaqueLotTexture = 0x4;
// Both hide bits and the opaque texture bit, which are rebuilt from nothing on each pass. The flip
// bit 0x8 lies outside this mask and keeps its old value until a network piece sets it anew.
constexpr uint32 kCellHidingBits = 0x7;
constexpr uint32 kCellQuadFlipped = 0x8;
constexpr int kLevelledFoundationUsage = 2;
// A lot whose foundation replaces the ground: flag 0 with flag 1 or 2.
constexpr int kLotFoundationFlag = 0x1;
constexpr int kLotLevelledFlags = 0x6;

// The flags of a rectangle of terrain cells, row by row.
class cCellFlagBuffer
{
public:
    // Bounds are inclusive, hence the + 1, and the rectangle must not be empty. For x 4..6 and z
    // 2..3 there are 3 * 2 = 6 cells, and At(5, 3) is index 1 * 3 + 1 = 4.
    explicit cCellFlagBuffer(const VQMRect<int>& rect)
        : mRect(rect), mFlags(size_t(rect.x2 - rect.x1 + 1) * size_t(rect.z2 - rect.z1 + 1))
    {
    }
    // Does no range check; ForCells clips to the buffer before it calls this, which matters
    // because occupants can reach beyond the rectangle being updated.
    uint32& At(int x, int z)
    {
        return mFlags[size_t(z - mRect.z1) * size_t(mRect.x2 - mRect.x1 + 1) + (x - mRect.x1)];
    }
    // Calls fn(x, z, flags) for each cell of cells inside the buffer.
    template <class tFn> void ForCells(const VQMRect<int>& cells, tFn fn)
    {
        for (int z = std::max(cells.z1, mRect.z1); z <= std::min(cells.z2, mRect.z2); ++z)
            for (int x = std::max(cells.x1, mRect.x1); x <= std::min(cells.x2, mRect.x2); ++x)
                fn(x, z, At(x, z));
    }

private:
    VQMRect<int> mRect;
    std::vector<uint32> mFlags;
};

bool IsEmpty(const VQMRect<int>& rect)
{
    return rect.x2 < rect.x1 || rect.z2 < rect.z1;
}

// Rectangles that do not meet give an inverted result, which IsEmpty recognises: x 0..3 with x
// 5..8 becomes 5..3.
VQMRect<int> Intersection(const VQMRect<int>& a, const VQMRect<int>& b)
{
    return {std::max(a.x1, b.x1), std::max(a.z1, b.z1), std::min(a.x2, b.x2), std::min(a.z2, b.z2)};
}

bool IsLevelledFoundation(cIVQMOccupant* occupant)
{
    auto foundation = Help::As<cIVQMFoundationOccupant>(occupant);
    return foundation && foundation->GetUsage() == kLevelledFoundationUsage;
}

// What a network piece does to its cells' flags; false when it leaves them.
bool NetworkCellBits(cIVQMNetworkOccupant* piece, bool hideEven, bool hideOdd, uint32& bits)
{
    bool changes = false;
    // A translucent piece leaves the flip bit alone and hides no triangle through its own flags;
    // only the two arguments can still hide some. For an opaque piece that draws just the first
    // triangle of a partly covered, unflipped cell, bits 0x8 become 0x2.
    if (!piece->HasNetworkFlag(kNetworkFlagTranslucent))
    {
        bits &= ~kCellQuadFlipped;
        if (piece->HasNetworkFlag(kNetworkFlagQuadFlipped))
            bits |= kCellQuadFlipped;
        if (!piece->HasNetworkFlag(kNetworkFlagCoversWholeCell))
        {
            if (!piece->HasNetworkFlag(kNetworkFlagDrawFirstTriangle))
                bits |= kCellHideEven;
            if (!piece->HasNetworkFlag(kNetworkFlagDrawSecondTriangle))
                bits |= kCellHideOdd;
        }
        changes = true;
    }
    if (hideEven)
        bits |= kCellHideEven;
    if (hideOdd)
        bits |= kCellHideOdd;
    return changes || hideEven || hideOdd;
}
} // namespace

void cVQMModelMaker::UpdateTerrainHidingForOccupant(cIVQMOccupant* occupant)
{
    DoTerrainHidingForOccupantCells(occupant, occupant->GetType(),
                                    occupant->IsFlagSet(cIVQMOccupant::kFlagShown));
}

// Calls the cell pass directly, so unlike the occupant path it requests no redisplay.
void cVQMModelMaker::UpdateTerrainHidingForCity()
{
    DoTerrainHidingForCells(mCityRect, false);
}

bool cVQMModelMaker::DoTerrainHidingForOccupantCells(cIVQMOccupant* occupant, uint32 type, bool visible)
{
    if (!mpTerrain)
        return false;
    VQMRect<int> cells;
    occupant->GetBoundingCityCells(cells);
    cells = Intersection(cells, mCityRect);
    if (IsEmpty(cells))
        return false;
    // Only a levelled foundation that is being shown forces its cells hidden; one that is being
    // removed goes through the ordinary rebuild.
    const bool forceHidden =
        visible && type == cIVQMOccupant::kTypeFoundation && IsLevelledFoundation(occupant);
    if (!DoTerrainHidingForCells(cells, forceHidden))
        return false;
    // The inclusive cell bounds grow by one on the far sides: cells 4..6 are passed as 4..7.
    mpTerrain->RedisplayTerrain(false, false, VQMRect<int>{cells.x1, cells.z1, cells.x2 + 1, cells.z2 + 1},
                                0);
    return true;
}

bool cVQMModelMaker::DoTerrainHidingForCells(const VQMRect<int>& area, bool forceHidden)
{
    const VQMRect<int> rect = Intersection(area, mCityRect);
    if (!mpTerrain || IsEmpty(rect))
        return false;
    cCellFlagBuffer buffer(rect);
    for (int z = rect.z1; z <= rect.z2; ++z)
        for (int x = rect.x1; x <= rect.x2; ++x)
        {
            const uint32 flags = mpTerrain->GetTerrainCellFlags(uint32(x), uint32(z));
            // A levelled foundation hides its ground before anything else is asked.
            if (forceHidden && (flags & kCellHidingBits) != kCellHidden)
                mpTerrain->SetTerrainCellFlags(uint32(x), uint32(z),
                                               (flags & ~kCellHidingBits) | kCellHidden);
            // Starts each cell without hiding bits, so a bit whose occupant has gone disappears
            // unless another occupant sets it again below.
            buffer.At(x, z) = flags & ~kCellHidingBits;
        }
    // Hiding and texture bits are only ever added here, so the order of occupants does not affect
    // them. The flip bit is replaced by each piece that is not translucent, so there the last one
    // decides.
    for (const auto& occupant : CollectOccupants(rect, mpViewFilter))
    {
        VQMRect<int> cells;
        occupant->GetBoundingCityCells(cells);
        switch (occupant->GetType())
        {
        case cIVQMOccupant::kTypePipeToBuildingConnection:
        case cIVQMOccupant::kTypeSubwayToStationConnection:
            buffer.ForCells(cells, [](int, int, uint32& bits) { bits |= kCellHidden; });
            break;
        case cIVQMOccupant::kTypeLotBaseTexture:
            if (auto texture = Help::As<cIVQMLotBaseTextureOccupant>(occupant))
                buffer.ForCells(cells,
                                [&](int x, int z, uint32& bits)
                                {
                                    bool opaque = false;
                                    // Being covered is not enough; the texture must also be opaque
                                    // in that cell.
                                    if (texture->IsCellCovered(x, z, &opaque) && opaque)
                                        bits |= kCellOpaqueLotTexture;
                                });
            break;
        case cIVQMOccupant::kTypeFoundation:
            // The lot is looked up at the foundation's first corner without a check that it
            // exists, hence the null test. Lot flags 0x3 and 0x5 pass, while 0x1 and 0x6 do not,
            // since bit 0 and one of the next two are both needed.
            if (IsLevelledFoundation(occupant) && mpLotManager)
                if (cIVQMLot* lot = mpLotManager->GetLot(cells.x1, cells.z1, false);
                    lot && (lot->GetFlags() & kLotFoundationFlag) && (lot->GetFlags() & kLotLevelledFlags))
                    buffer.ForCells(cells, [](int, int, uint32& bits) { bits |= kCellHidden; });
            break;
        case cIVQMOccupant::kTypeNetwork:
            if (auto piece = Help::As<cIVQMNetworkOccupant>(occupant))
            {
                bool hideEven = false, hideOdd = false;
                // Asked once per piece; the answer then applies to every cell the piece covers.
                GetUndergroundHiddenTriangles(occupant, hideEven, hideOdd);
                buffer.ForCells(cells,
                                [&](int, int, uint32& bits)
                                {
                                    uint32 changed = bits;
                                    if (NetworkCellBits(piece, hideEven, hideOdd, changed))
                                        bits = changed;
                                });
            }
            break;
        default:
            break;
        }
    }
    bool written = false;
    // Compares with the terrain's current flags, so the return value tells whether this loop
    // changed a cell.
    for (int z = rect.z1; z <= rect.z2; ++z)
        for (int x = rect.x1; x <= rect.x2; ++x)
            if (mpTerrain->GetTerrainCellFlags(uint32(x), uint32(z)) != buffer.At(x, z))
            {
                mpTerrain->SetTerrainCellFlags(uint32(x), uint32(z), buffer.At(x, z));
                written = true;
            }
    return written;
}
