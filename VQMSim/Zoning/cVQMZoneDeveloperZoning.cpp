/*
 * Turns a zoned or dezoned cell region into lots, streets and zone changes. DoParcellization clips
 * the region to the city and sends RCI zones to OnZone and other zone values to OnDezone. OnZone
 * then makes one lot of the whole region or lets ZoneInLots lay streets, split the rest into
 * pieces and parcel out each piece. The steps share state through members: mZoneType holds the
 * zone for one call, and mpWorkRegion holds the region being worked on, so it must be set before
 * ExamineBoundaries and the parcellizing calls.
 */
#include "HBFrame/Halberd/cIHBMessageServer2.h"
#include "HBFrame/Halberd/cJXMessage2Standard.h"
#include "VQM000App/City/cIVQMZoneManager.h"
#include "VQMLib/Windows/WLAccessors.h"
#include "VQMSim/Lots/cIVQMLot.h"
#include "VQMSim/Zoning/cVQMZoneDeveloper.h"

#include <memory>
#include <vector>

namespace
{
// The model maker holds back occupant work between a 1 and a 0 of this.
constexpr uint32 kDeferOccupantOperationsMessage = 0x49D968C4;

// Roads that dead-end in a zoned region are extended in this order: dirt
// road, street, one-way road, road, avenue.
constexpr uint32 kAutomaticStreetTypes[] = {11, 3, 10, 0, 6};

constexpr int32 kResourceIndustryZone = 7;
constexpr int kResourceIndustryStreetSpacing = 16;
constexpr int kIndustryStreetSpacing = 6;

// Zones 1 to 6 go through Parcellize in LayOutPiece; others use SimpleParcellize, with spacing 16
// for zone 7 and 6 otherwise.
bool IsParcellizedZone(int32 zone)
{
    return zone >= 1 && zone <= 6;
}

// Bounds are inclusive and may enclose no included cell, so the cells themselves are tested.
bool ZoningRegionHasCell(const VQMCellRegion<int>& region)
{
    const VQMRect<int>& b = region.Bounds();
    for (int x = b.x1; x <= b.x2; ++x)
        for (int z = b.z1; z <= b.z2; ++z)
            if (region.IsCellIncluded(x, z))
                return true;
    return false;
}
} // namespace

void cVQMZoneDeveloper::SetOptions(bool invertOrientation, bool autoStreets, bool singleLot)
{
    mbInvertOrientation = invertOrientation;
    mbAutoStreets = autoStreets;
    mbSingleLot = singleLot;
}

void cVQMZoneDeveloper::DoParcellization(const VQMCellRegion<int>& region, int32 zone, bool demolishStreets)
{
    std::unique_ptr<VQMCellRegion<int>> clamped;
    const VQMCellRegion<int>* inside = RegionInsideCity(region, clamped);
    if (!inside || !ZoningRegionHasCell(*inside))
        return;
    // Set only for the duration of this call, because LayOutPiece chooses its method by it; it
    // goes back to 0 at the end.
    mZoneType = zone;
    if (mpZoneManager && mpZoneManager->IsRCIZone(zone))
    {
        ClearHighlight();
        OnZone(*inside, nullptr);
    }
    else
    {
        OnDezone(*inside, demolishStreets);
    }
    mZoneType = 0;
}

// The result points either at region itself or into clamped, so both must outlive it. Null means
// that the bounds miss the city altogether.
const VQMCellRegion<int>*
cVQMZoneDeveloper::RegionInsideCity(const VQMCellRegion<int>& region,
                                    std::unique_ptr<VQMCellRegion<int>>& clamped) const
{
    const VQMRect<int>& b = region.Bounds();
    // In a city of 256 columns, bounds 250 to 260 become 250 to 255, while 260 to 270 become 260
    // to 255, an inverted range that the next test rejects.
    const VQMRect<int> inside{std::max(b.x1, 0), std::max(b.z1, 0), std::min(b.x2, TableColumns() - 1),
                              std::min(b.z2, TableRows() - 1)};
    if (inside.x1 > inside.x2 || inside.z1 > inside.z2)
        return nullptr;
    if (inside.x1 == b.x1 && inside.z1 == b.z1 && inside.x2 == b.x2 && inside.z2 == b.z2)
        return &region;
    clamped = std::make_unique<VQMCellRegion<int>>(inside);
    for (int x = inside.x1; x <= inside.x2; ++x)
        for (int z = inside.z1; z <= inside.z2; ++z)
            if (region.IsCellIncluded(x, z))
                clamped->SetRectInclusion({x, z, x, z}, true);
    return clamped.get();
}

// Clips for itself, so callers may pass a region that crosses the city edge. A region handed back
// through outRegion belongs to the caller; it is set to null first so that the early return leaves
// no stale pointer.
void cVQMZoneDeveloper::OnZone(const VQMCellRegion<int>& region, VQMCellRegion<int>** outRegion)
{
    if (outRegion)
        *outRegion = nullptr;
    std::unique_ptr<VQMCellRegion<int>> clamped;
    const VQMCellRegion<int>* inside = RegionInsideCity(region, clamped);
    if (!inside || !ZoningRegionHasCell(*inside))
        return;
    if (mbSingleLot)
        ZoneAsOneLot(*inside, outRegion);
    else
        ZoneInLots(*inside, outRegion);
}

void cVQMZoneDeveloper::ZoneAsOneLot(const VQMCellRegion<int>& region, VQMCellRegion<int>** outRegion)
{
    mpWorkRegion = std::make_unique<VQMCellRegion<int>>(region);
    ExamineBoundaries();
    mpWorkRegion.reset();
    // The two sides come first and their opposites after: facing side 1 and sweep side 2 give 1,
    // 2, 3, 0.
    const std::vector<int> facings{mFacingSide, mSweepSide, (mFacingSide + 2) % 4, (mSweepSide + 2) % 4};
    const VQMRect<int>& b = region.Bounds();
    cIVQMLot* lot = nullptr;
    // The lot covers the whole bounding rectangle. Bounds are inclusive, hence the + 1: x from 4
    // to 6 is 3 cells wide.
    const bool made = CreateLotToFaceRoad(b.x1, b.z1, b.x2 - b.x1 + 1, b.z2 - b.z1 + 1, facings, lot);
    if (lot)
        lot->Release();
    // Only a failed lot hands the region back; after success the pointer stays null.
    if (outRegion && !made)
        *outRegion = new VQMCellRegion<int>(region);
}

void cVQMZoneDeveloper::ZoneInLots(const VQMCellRegion<int>& region, VQMCellRegion<int>** outRegion)
{
    // Must be matched by the call with false at the end, so a new early return in between would
    // leave occupant work held back.
    DeferOccupantOperations(true);
    std::unique_ptr<VQMCellRegion<int>> work = CreateParcellizableRegion(region);
    CompressRegion(work);
    // Copied by value, since work gives up its region on the next line while the rectangle is
    // still needed for lot size and streets.
    const VQMRect<int> rect = work->Bounds();
    mpWorkRegion = std::move(work);
    DetermineLotSize(rect);
    if (mbAutoStreets)
        LayAutomaticStreets(rect);
    std::vector<std::unique_ptr<VQMCellRegion<int>>> pieces;
    SubdivideTheZone(*mpWorkRegion, pieces);
    // The pieces now carry the cells, and LayOutPiece puts each of them in mpWorkRegion in turn.
    mpWorkRegion.reset();

    // Starts as a copy of the full region; LayOutPiece takes out the cells of pieces it skips.
    std::unique_ptr<VQMCellRegion<int>> output;
    if (outRegion)
        output = std::make_unique<VQMCellRegion<int>>(region);
    for (std::unique_ptr<VQMCellRegion<int>>& piece : pieces)
        LayOutPiece(std::move(piece), output.get());
    if (output && mpPreviewPoint)
        output = PreviewPointPart(std::move(output));
    if (outRegion)
        *outRegion = output.release();

    if (mbCommitMode)
        UpdateZoneType(region);
    DeferOccupantOperations(false);
}

void cVQMZoneDeveloper::LayAutomaticStreets(const VQMRect<int>& rect)
{
    for (const uint32 type : kAutomaticStreetTypes)
        ExtendAsStreets(rect, type);
    // Jog streets need at least three cells both ways: 4 to 5 differs by 1 and stops here, 4 to 6
    // goes on.
    if (rect.x2 - rect.x1 <= 1 || rect.z2 - rect.z1 <= 1)
        return;
    for (const uint32 type : kAutomaticStreetTypes)
        LayInJogStreets(rect, type);
}

void cVQMZoneDeveloper::LayOutPiece(std::unique_ptr<VQMCellRegion<int>> piece, VQMCellRegion<int>* output)
{
    // With a preview point set, only pieces at or beside it are laid out; the others are just
    // removed from the output.
    if (mpPreviewPoint && !PieceTouchesPreviewPoint(*piece))
    {
        if (output)
        {
            const VQMRect<int>& b = piece->Bounds();
            for (int x = b.x1; x <= b.x2; ++x)
                for (int z = b.z1; z <= b.z2; ++z)
                    if (piece->IsCellIncluded(x, z))
                        output->SetRectInclusion({x, z, x, z}, false);
        }
        return;
    }
    mpWorkRegion = std::move(piece);
    ExamineBoundaries();
    if (IsParcellizedZone(mZoneType))
        Parcellize();
    else
        SimpleParcellize(mZoneType == kResourceIndustryZone ? kResourceIndustryStreetSpacing
                                                            : kIndustryStreetSpacing);
    mpWorkRegion.reset();
}

// Counts the point's own cell and its four direct neighbours, not diagonals. The edge tests keep
// lookups inside the city: at x = 0 the cell at -1 is not asked for.
bool cVQMZoneDeveloper::PieceTouchesPreviewPoint(const VQMCellRegion<int>& piece) const
{
    const int x = mpPreviewPoint->x;
    const int z = mpPreviewPoint->z;
    return piece.IsCellIncluded(x, z) || (x > 0 && piece.IsCellIncluded(x - 1, z)) ||
           (x < TableColumns() - 1 && piece.IsCellIncluded(x + 1, z)) ||
           (z > 0 && piece.IsCellIncluded(x, z - 1)) ||
           (z < TableRows() - 1 && piece.IsCellIncluded(x, z + 1));
}

// Narrows the output to the cells connected to the preview point, or to null when the point's own
// cell is not in it.
std::unique_ptr<VQMCellRegion<int>>
cVQMZoneDeveloper::PreviewPointPart(std::unique_ptr<VQMCellRegion<int>> output) const
{
    const int x = mpPreviewPoint->x;
    const int z = mpPreviewPoint->z;
    if (!output->IsCellIncluded(x, z))
        return nullptr;
    std::unique_ptr<VQMCellRegion<int>> part = ExtractConnectedCells(*output, x, z);
    CompressRegion(part);
    return part;
}

void cVQMZoneDeveloper::DeferOccupantOperations(bool begin)
{
    cIHBMessageServer2* server = WL::spMS2;
    // Without a subscription or a message server nothing is posted, and zoning goes on without the
    // deferral.
    if (!mLinks.Subscribed() || !server)
        return;
    cJXAutoRefCount<cJXMessage2Standard> message(new cJXMessage2Standard());
    message->SetType(kDeferOccupantOperationsMessage);
    message->SetData1(begin ? 1 : 0);
    server->MessagePost(message, false);
}
