/*
 * Each laid-out bridge is walked piece by piece, and every piece whose cell has a record becomes
 * one occupant. InsertBridgePiece creates it, gives it its model, then adds the support column,
 * hangers and cables as the layout asks, and only then hands it to the occupant manager. Shapes
 * and textures come from the bridge's design, heights from the cell record and the laid-out piece.
 * Cables and hangers both end as two-sided textured quads, while columns go through
 * AddSupportColumnToOccupant.
 */
#include "VQM000App/Occupants/cIVQMOccupantManager.h"
#include "VQM000App/Terrain/cITRNTerrain.h"
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMLib/Properties/cIKZPropertyHolder.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupant.h"
#include "VQMNetworks/Pieces/cVQMNetworkBridgeTypeInfo.h"
#include "VQMNetworks/Pieces/cVQMNetworkCellInfo.h"
#include "VQMNetworks/Pieces/cVQMNetworkORFilter.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"
#include "VQMRes/Exemplars/cIKZResExemplar.h"

#include <algorithm>
#include <cmath>
#include <iterator>

// The pieces of a laid-out bridge in the city: one bridge piece per cell
// with its support column, the hangers of a suspension bridge and the
// cables of a cable-stayed one.

namespace
{
// A piece whose exemplar has this sets no passage ceiling under its deck.
constexpr uint32 kBridgeKeepsPassageProperty = 0xABE1B5A3;
// A column split at the water stops just under its surface.
constexpr float kBridgeColumnBelowWater = 0.01f;
// Bits 0-1 of the suspension flags, and the sides left out.
constexpr uint8 kHangersAlongZSides = 1;
constexpr uint8 kHangersAtPylon = 4;
constexpr uint8 kSkipSecondSide = 8;
constexpr uint8 kSkipFirstSide = 16;
// Both faces of a quad: two triangles each way round.
// A design's segment length far below its hanger heights would otherwise
// add parts without end.
constexpr int kMaxHangerQuads = 256;
// Both triangles share the diagonal from 0 to 2, so callers must list the four corners in order
// around the outline.
constexpr uint32 kBridgeQuadTriangles[4][3] = {{0, 1, 2}, {0, 2, 3}, {0, 2, 1}, {0, 3, 2}};

void AddDoubleSidedQuad(cIVQMNetworkOccupant* piece, const float (&quad)[4][3], const float (&uv)[4][2],
                        uint32 texture)
{
    for (const uint32(&triangle)[3] : kBridgeQuadTriangles)
        piece->AddPart(quad, uv, triangle, texture);
}

// A cable run as a ribbon its width above and below the line.
void AddBridgeCableRibbon(cIVQMNetworkOccupant* piece, const cVQMNetworkTool::BridgeCablePiece& cable)
{
    const float* a = cable.mStart;
    const float* b = cable.mEnd;
    const float w = cable.mWidth;
    // The ribbon stands upright: a width of 0.5 at height 30 reaches from 30.5 down to 29.5, one
    // full width in all.
    const float quad[4][3] = {
        {a[0], a[1] + w, a[2]}, {a[0], a[1] - w, a[2]}, {b[0], b[1] - w, b[2]}, {b[0], b[1] + w, b[2]}};
    const float uv[4][2] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    AddDoubleSidedQuad(piece, quad, uv, cable.mTextureId);
}

// One hanger: where it stands, its foot and how far it reaches up.
struct tBridgeHanger
{
    float mX = 0;
    float mZ = 0;
    float mBase = 0;
    float mHeight = 0;
    float mU = 0;
};

// Position, foot and height are averaged, but u comes from the caller because the end hangers may
// both carry the same value.
tBridgeHanger MidHanger(const tBridgeHanger& a, const tBridgeHanger& b, float u)
{
    return {(a.mX + b.mX) / 2, (a.mZ + b.mZ) / 2, (a.mBase + b.mBase) / 2, (a.mHeight + b.mHeight) / 2, u};
}

// The strip between two hangers from the heights above their feet down by
// their drops.
void AddHangerQuad(cIVQMNetworkOccupant* piece, const tBridgeHanger& a, const tBridgeHanger& b, float aboveA,
                   float dropA, float aboveB, float dropB, float segment, uint32 texture)
{
    const float topA = a.mBase + aboveA, topB = b.mBase + aboveB;
    const float quad[4][3] = {
        {a.mX, topA, a.mZ}, {a.mX, topA - dropA, a.mZ}, {b.mX, topB - dropB, b.mZ}, {b.mX, topB, b.mZ}};
    // The drop is measured in segments, so the texture repeats once per segment and a shorter
    // strip shows only part of it. Segment must not be zero here.
    const float uv[4][2] = {{a.mU, 0}, {a.mU, dropA / segment}, {b.mU, dropB / segment}, {b.mU, 0}};
    AddDoubleSidedQuad(piece, quad, uv, texture);
}

// The hangers between a and b as quads of at most one segment each, the
// top one with its own texture, walking down until both reach the deck.
void AddSuspendedTileStructures(cIVQMNetworkOccupant* piece, const tBridgeHanger& a, const tBridgeHanger& b,
                                uint32 textureTop, uint32 textureRest, float segment)
{
    // Written as a negation so that a NaN segment is refused as well as zero or a negative one.
    if (!(segment > 0) || !std::isfinite(a.mHeight) || !std::isfinite(b.mHeight))
        return;
    float restA = std::max(a.mHeight, 0.0f), restB = std::max(b.mHeight, 0.0f);
    // Where both hangers are shorter than a segment, one quad covers them and only the top texture
    // is used.
    if (segment > restA && segment > restB)
    {
        AddHangerQuad(piece, a, b, restA, restA, restB, restB, segment, textureTop);
        return;
    }
    // The top quad drops equally on both sides. With heights 10 and 7 and a segment of 4 it takes
    // 4 from each, leaving 6 and 3; the next quad takes 4 and 3, and the last takes 2 and 0,
    // closing as a triangle.
    const float top = std::min({restA, restB, segment});
    AddHangerQuad(piece, a, b, restA, top, restB, top, segment, textureTop);
    restA -= top;
    restB -= top;
    for (int quads = 1; (restA > 0 || restB > 0) && quads < kMaxHangerQuads; ++quads)
    {
        // The shorter side stops at its foot with a drop of zero while the longer one goes on, so
        // neither reaches below the deck.
        const float dropA = std::min(restA, segment), dropB = std::min(restB, segment);
        AddHangerQuad(piece, a, b, restA, dropA, restB, dropB, segment, textureRest);
        restA -= dropA;
        restB -= dropB;
    }
}

float LowestCorner(const float (&heights)[4])
{
    return *std::min_element(std::begin(heights), std::end(heights));
}
} // namespace

void cVQMNetworkTool::InsertBridgePieces(std::list<cIVQMNetworkOccupant*>* inserted)
{
    for (const tBridge& bridge : mBridges)
    {
        // Relies on the bridges being in step order: the first one that runs past the valid steps
        // ends the work.
        if (bridge.mLastStep >= mValidStepCount)
            break;
        const cVQMNetworkBridgeTypeInfo* design = GetBridgeType(bridge.mBridgeType);
        if (!design)
            continue;
        for (const tBridgePiece& piece : bridge.mPieces)
        {
            cVQMNetworkCellInfo* record = GetCellInfo(cVQMNetworkCellInfo::MakeKey(piece.mX, piece.mZ));
            if (!record)
                continue;
            // Set before the piece exists, so it stays set even if creation fails; mbInserted is
            // what tells of a failure.
            record->mbHasPiece = true;
            InsertBridgePiece(piece, record, *design, inserted);
        }
    }
}

void cVQMNetworkTool::InsertBridgePiece(const tBridgePiece& bridgePiece, cVQMNetworkCellInfo* record,
                                        const cVQMNetworkBridgeTypeInfo& design,
                                        std::list<cIVQMNetworkOccupant*>* inserted)
{
    if (!record)
        return;
    cJXAutoRefCount<cIVQMNetworkOccupant> piece = CreatePiece(*record, kBridgePieceClassId);
    if (!piece)
    {
        record->mbInserted = false;
        return;
    }
    DressBridgePiece(piece, bridgePiece, *record, design);
    // A negative offset means that this piece has no column, while zero puts the column's top at
    // the piece's own height.
    if (bridgePiece.mSupportOffset >= 0)
        AddBridgeSupportColumn(piece, bridgePiece, *record, design);
    if (bridgePiece.mSuspensionFlags)
        AddSuspendedBridgeStructures(piece, bridgePiece, record, design);
    for (const BridgeCablePiece& cable : bridgePiece.mCables)
        AddBridgeCableRibbon(piece, cable);

    // A preview leaves the present network in the cell. Clearing comes before insertion so that
    // the new piece cannot be caught by the filter.
    if (mbPlaceForReal)
        ClearNetworkOccsFromCell(bridgePiece.mX, bridgePiece.mZ, mpNetworkFilter);
    piece->SetImmovable(true);
    if (mpOccupantManager)
        record->mbInserted = mpOccupantManager->InsertOccupant(piece->AsOccupant(), mInsertFlags);
    if (inserted)
    {
        // The list holds a reference of its own for each entry, which its owner must release. The
        // piece is listed even if the manager refused it.
        piece->AddRef();
        inserted->push_back(piece);
    }
}

void cVQMNetworkTool::DressBridgePiece(cIVQMNetworkOccupant* piece, const tBridgePiece& bridgePiece,
                                       const cVQMNetworkCellInfo& record,
                                       const cVQMNetworkBridgeTypeInfo& design)
{
    float position[3];
    piece->AsOccupant()->GetPosition(position);
    // The model is placed relative to the piece, so its altitude is turned into a difference: a
    // model at 30 on a piece at 26 is raised by 4.
    const float offset[3] = {0, bridgePiece.mModelAltitude - position[1], 0};
    SetExemplarForOccupant(piece, bridgePiece.mPieceId, offset, bridgePiece.mRotation, 0);
    piece->SetQuadDraw(bridgePiece.mPieceId, bridgePiece.mRotation);
    // The bridge model takes the place of the ground quad, so neither of its triangles is drawn.
    piece->ClearNetworkFlag(kNetworkFlagDrawFirstTriangle | kNetworkFlagDrawSecondTriangle);
    piece->SetNetworkFlag(kNetworkFlagCoversWholeCell);
    if (piece->HasNetworkFlag(kNetworkFlagUsable))
        piece->ClearNetworkFlag(kNetworkFlagTranslucent);
    else
        piece->SetNetworkFlag(kNetworkFlagTranslucent);

    if (cIKZResExemplar* exemplar = GetOccupantExemplar(bridgePiece.mPieceId, 0))
    {
        // Without the property, the ceiling lies below the lowest corner: a corner at 40 and a
        // clearance of 5 give 35.
        if (!exemplar->AsIKZPropertyHolder()->HasProperty(kBridgeKeepsPassageProperty))
            piece->SetPassageCeiling(LowestCorner(record.mHeights) - design.mPassageClearance);
        exemplar->Release();
    }
}

void cVQMNetworkTool::AddBridgeSupportColumn(cIVQMNetworkOccupant* piece, const tBridgePiece& bridgePiece,
                                             const cVQMNetworkCellInfo& record,
                                             const cVQMNetworkBridgeTypeInfo& design)
{
    // Four (x, z) points for each quarter turn.
    constexpr size_t kOutlineFloatsPerTurn = 8;
    const std::vector<float>& outline = bridgePiece.mKind == 1 ? design.mSecondOutline : design.mOutline;
    // The mask keeps the quarter turn and drops any higher bits. Turn 2 starts at float 16, so the
    // outline needs at least 24 floats, and a shorter one gives no column.
    const size_t first = kOutlineFloatsPerTurn * (bridgePiece.mRotation & 3);
    if (outline.size() < first + kOutlineFloatsPerTurn)
        return;
    float position[3];
    piece->AsOccupant()->GetPosition(position);
    const float top = position[1] - bridgePiece.mSupportOffset;
    // The lowest corner is taken so that on a slope the column's foot does not end above the
    // ground at any corner of the cell.
    float ground = GroundAltitude(int(record.mVertexIndices[0]));
    for (int corner = 1; corner < 4; ++corner)
        ground = std::min(ground, GroundAltitude(int(record.mVertexIndices[corner])));
    // Ground above the column's top leaves nothing to hold up.
    if (ground > top)
        return;

    const auto addColumn = [&](float from, float to)
    {
        float upper[4][3], lower[4][3];
        for (int k = 0; k < 4; ++k)
        {
            const float x = position[0] + outline[first + 2 * k];
            const float z = position[2] + outline[first + 2 * k + 1];
            upper[k][0] = lower[k][0] = x;
            upper[k][2] = lower[k][2] = z;
            upper[k][1] = from;
            lower[k][1] = to;
        }
        AddSupportColumnToOccupant(piece, upper, lower, false);
    };
    // Without terrain the water level equals the ground, which leads to one undivided column.
    const float water = mpTerrain ? mpTerrain->GetWaterLevel(position[0], position[2]) : ground;
    if (!(water > ground))
    {
        addColumn(top, ground);
        return;
    }
    // Split at the surface, so the part under water can be drawn apart.
    const float split = std::min(water - kBridgeColumnBelowWater, top);
    // With top 30, water 20 and ground 5, one part runs from 30 to 19.99 and the other from 19.99
    // to 5. With water at 40 the split is held at 30 and only the lower part is added.
    if (water < top)
        addColumn(top, split);
    addColumn(split, ground);
}

void cVQMNetworkTool::AddSuspendedBridgeStructures(cIVQMNetworkOccupant* piece,
                                                   const tBridgePiece& bridgePiece,
                                                   cVQMNetworkCellInfo* record,
                                                   const cVQMNetworkBridgeTypeInfo& design)
{
    if (!piece || !record)
        return;
    float corners[4][3];
    FillPieceCorners(*record, corners);
    const uint8 flags = bridgePiece.mSuspensionFlags;
    // Side 0 starts at corner 0 for hangers along the z sides, else at corner 1;
    // side 1 faces it across the cell.
    const int start = (flags & 3) == kHangersAlongZSides ? 0 : 1;
    // Start 0 gives corners 0-1 and 3-2, start 1 gives 1-2 and 0-3. Equal end indices face each
    // other across the cell, which the inset below depends on.
    const int sides[2][2] = {{start, (start + 1) & 3}, {(start + 3) & 3, (start + 2) & 3}};
    const uint8 skipped[2] = {kSkipFirstSide, kSkipSecondSide};
    for (int side = 0; side < 2; ++side)
    {
        if (flags & skipped[side])
            continue;
        tBridgeHanger ends[2];
        for (int end = 0; end < 2; ++end)
        {
            const float* corner = corners[sides[side][end]];
            const float* across = corners[sides[1 - side][end]];
            const float dx = across[0] - corner[0], dz = across[2] - corner[2];
            const float width = std::sqrt(dx * dx + dz * dz);
            // Turns the inset into a share of the way to the facing corner: 2 on a width of 16 is
            // 0.125. The test avoids dividing by zero when the corners coincide.
            const float inset = width > 0 ? design.mHangerInset / width : 0.0f;
            // The values follow the field order of tBridgeHanger. The reach is a share of the wire
            // height, so a fraction of 0.5 and a height of 24 give 12.
            ends[end] = {corner[0] + dx * inset, corner[2] + dz * inset,
                         corner[1] + design.mHangerBaseAboveDeck,
                         bridgePiece.mWireFractions[sides[side][end]] * bridgePiece.mWireHeight, 0.0f};
        }
        const float length = std::hypot(ends[1].mX - ends[0].mX, ends[1].mZ - ends[0].mZ);
        // A design without a segment length uses the side's horizontal length, which makes the
        // texture repeat in height as often as its side is long.
        const float segment = design.mHangerSegmentLength != 0 ? design.mHangerSegmentLength : length;
        if (flags & kHangersAtPylon)
        {
            // Two halves meeting at the pylon in the middle.
            ends[1].mU = 0.0f;
            // With u running 0, 0.5 and back to 0, the texture is mirrored about the pylon.
            const tBridgeHanger middle = MidHanger(ends[0], ends[1], 0.5f);
            AddSuspendedTileStructures(piece, ends[0], middle, design.mHangerTopTexture,
                                       design.mHangerTexture, segment);
            AddSuspendedTileStructures(piece, middle, ends[1], design.mHangerTopTexture,
                                       design.mHangerTexture, segment);
            continue;
        }
        ends[1].mU = 1.0f;
        AddSuspendedTileStructures(piece, ends[0], ends[1], design.mHangerTopTexture, design.mHangerTexture,
                                   segment);
    }
}
