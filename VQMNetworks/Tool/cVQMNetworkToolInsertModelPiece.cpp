/*
 * Picks the diagonal split of a single-type prebuilt piece and stands a support model under it.
 * DressPrebuiltPiece sets the split flag first, because AddSupportModelToPiece reads it back to
 * choose the corners it measures. The support step gathers edge word, rotation and column parity
 * into one struct, from which a wide-road or narrow-network chooser derives an offset and an
 * angle, or reports that the cell gets no column. An edge word holds one byte per edge, edge 0
 * lowest; by the offsets chosen here, edges 0 to 3 face -x, -z, +x and +z.
 */
#include "VQMLib/Occupants/cIVQMOccupant.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Pieces/cIVQMNetworkOccupantWithPreBuiltModel.h"
#include "VQMNetworks/Tool/cVQMNetworkTool.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <numbers>

// A model piece of a single network type: the diagonal its cell is split
// along, and where its support model stands, a column under the middle of
// a bend, a diagonal or an end, turned to follow the road.

namespace
{
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 4;
// Half a step of the 16-step angle codes used for bends, so the sum of two codes times this is
// their average direction.
constexpr float kSixteenthTurn = std::numbers::pi_v<float> / 16;
// How far a column stands off the cell's centre toward a side, and how much
// of the slope it sinks into the ground.
constexpr float kSideOffset = 4.0f;
// Also scales the sideways shift in DiagonalEndSupportSpot, so a change here moves those columns
// too.
constexpr float kSlant = 0.65f;
constexpr float kWideRoadHalfCell = 8.0f;

// 3 on one edge and 1 on the next: 0x00000103 has 3 on edge 0 and 1 on edge 1, and the rest are
// that pair turned edge by edge. Mirrored pairs such as 0x00000301 are absent, which is how
// SplitsAlongOtherDiagonal tells the two apart.
constexpr std::array<uint32, 4> kTurnEdgeWords = {0x00000103, 0x00010300, 0x01030000, 0x03000001};
constexpr std::array<uint32, 4> kSingleEdgeSplitWords = {0x00000003, 0x00000100, 0x00030000, 0x01000000};
constexpr uint32 kCrossingSplitWord = 0x01030103;
constexpr std::array<uint32, 6> kWideDiagonalWords = {0x00000103, 0x00010300, 0x01030000,
                                                      0x01030103, 0x03000001, 0x03010301};
// The road uses edges 1 and 3 while the 4 sits on edge 2, so the name gives the axis of the
// column's offset, not of the road. A word with its 4 on edge 0 or 1 is in none of the wide lists
// and gets no column.
constexpr std::array<uint32, 2> kWideAlongXWords = {0x00040200, 0x02040000};
constexpr uint32 kWideAlongXPairWord = 0x02040200;
constexpr std::array<uint32, 2> kWideAlongZWords = {0x04000002, 0x04020000};
constexpr uint32 kWideAlongZPairWord = 0x04020002;
constexpr uint32 kStraightAlongXWord = 0x00020002;
constexpr uint32 kStraightAlongZWord = 0x02000200;

struct tSupportSpot
{
    float mDx = 0;
    float mDz = 0;
    float mAngle = 0;
};

// The cell as the choice of spot sees it. A straight piece carries a column
// only on every other cell, unless another network runs alongside.
struct tSupportCell
{
    uint32 mEdgeWord = 0;
    uint8 mRotationFlip = 0;
    bool mbColumnAlongX = false;
    bool mbColumnAlongZ = false;
};

bool IsOneOf(uint32 value, const auto& values)
{
    return std::find(values.begin(), values.end(), value) != values.end();
}

// Whether a single-type model cell is split along its other diagonal.
bool SplitsAlongOtherDiagonal(uint32 edgeWord)
{
    const uint32 connected = nVQMNetworks::ActiveEdges(edgeWord);
    switch (std::popcount(connected))
    {
    case 1:
        // Only the low two bits of each edge count here, so minor types do not change the split of
        // an end; the turn and crossing tests compare the whole word.
        return IsOneOf(edgeWord & 0x03030303, kSingleEdgeSplitWords);
    case 2:
        if (IsOneOf(edgeWord, kTurnEdgeWords))
            return connected == 3 || connected == 12;
        // A mirrored turn splits the opposite way: 0x00000103 and 0x00000301 both connect edges 0
        // and 1, yet the first gives true and the second false.
        return connected == 6 || connected == 9;
    case 4:
        return edgeWord == kCrossingSplitWord;
    default:
        return false;
    }
}
// Road ends get their column whatever the parity. A cell the road runs through needs the parity of
// the axis the road follows, hence the Z flag beside an X offset.
bool WideRoadSupportSpot(const tSupportCell& cell, tSupportSpot& spot)
{
    const uint32 word = cell.mEdgeWord;
    if (IsOneOf(word, kWideDiagonalWords))
        spot = {0, 0, kQuarterTurn};
    else if (IsOneOf(word, kWideAlongXWords) || (word == kWideAlongXPairWord && cell.mbColumnAlongZ))
        spot = {kWideRoadHalfCell, 0, 0};
    else if (IsOneOf(word, kWideAlongZWords) || (word == kWideAlongZPairWord && cell.mbColumnAlongX))
        spot = {0, kWideRoadHalfCell, 0};
    else
        return false;
    return true;
}

// The angle code of one edge of a bend, its minor type taken into account.
int BendEdgeCode(uint8 edge, int base)
{
    const int crossing = edge & 0x03;
    // Sixteen codes make a full circle. The mask keeps the code even and wraps negative values:
    // base 0 with crossing 2 gives -4, which becomes 12.
    const int code = (base - 2 * crossing) & 14;
    if (!(edge & 0xF8))
        return code;
    // A minor type moves the even code off its step; with crossing 2, code 4 becomes 3 if bit 0x10
    // is set and 5 if not.
    if (crossing == 2)
        return (edge & 0x10) ? code - 1 : code | 1;
    return code + crossing - 2;
}

// The bend seen in the piece's own frame, turned until its two edges are
// edges 0 and 1.
float BendSupportAngle(const tSupportCell& cell)
{
    cVQMTileNeighborhoodCompact word(cell.mEdgeWord);
    if (cell.mRotationFlip & kRotationFlipBit)
    {
        cVQMTileNeighborhoodCompact mirrored;
        word.GetMirrorImageEquivalent(mirrored);
        word = mirrored;
    }
    uint32 turned = std::rotr(word.GetWord(), 8 * (cell.mRotationFlip & 3));
    int base = 0;
    // Each turn takes 4 codes, a right angle, off the base to make up for the rotated word. The
    // limit of four ends the loop even when no two neighbouring edges are set.
    for (int turn = 0; turn < 4 && !((turned & 0xFF) && (turned & 0xFF00)); ++turn)
    {
        turned = std::rotr(turned, 8);
        base -= 4;
    }
    const int a = BendEdgeCode(uint8(turned), base + 4);
    const int b = BendEdgeCode(uint8(turned >> 8), base + 8);
    const int high = std::max(a, b), low = std::min(a, b);
    // Averages the two directions the short way round and adds a right angle. Edges 1 and 2 both
    // holding 2, at rotation 0, give codes 12 and 0: they lie more than 8 apart, so the sum is 12
    // + 0 + 8 + 16 = 36, or 405 degrees. Without the 16 the column would face the opposite way, at
    // 225.
    return float(high + low + 8 + (high - low > 8 ? 16 : 0)) * kSixteenthTurn;
}

tSupportSpot BendSupportSpot(const tSupportCell& cell, uint32 connected)
{
    // Expects one of the masks 3, 6, 9 or 12, two neighbouring edges. Mask 12 gives (4, 4), the
    // corner between edges 2 and 3.
    const float dx = (connected == 6 || connected == 12) ? kSideOffset : -kSideOffset;
    const float dz = connected >= 9 ? kSideOffset : -kSideOffset;
    return {dx, dz, BendSupportAngle(cell)};
}

// A diagonal end: off the centre toward the open corner.
tSupportSpot DiagonalEndSupportSpot(uint32 word)
{
    // For 0x00000001 both a and b are -4, giving (-6.6, -1.4); with 3 on that edge instead, z
    // becomes +1.4.
    const float a = (word & 0x00FFFF00) ? kSideOffset : -kSideOffset;
    const float b = word > 0xFFFF ? kSideOffset : -kSideOffset;
    if (!(word & 0x02020202))
        return {a + kSlant * b, b - kSlant * a, kQuarterTurn};
    return {b + kSlant * a, kSlant * b - a, kQuarterTurn};
}

// The order of tests matters: bends must be caught before the general two-edge test for minor
// types, which would put their column at the centre.
bool NarrowNetworkSupportSpot(const tSupportCell& cell, tSupportSpot& spot)
{
    const uint32 word = cell.mEdgeWord;
    const uint32 connected = nVQMNetworks::ActiveEdges(word);
    const int count = std::popcount(connected);
    const uint32 straightEdges = nVQMNetworks::EdgeMask(word, 0x02) & ~nVQMNetworks::EdgeMask(word, 0x01);
    const bool minorTypes = (word & kEdgeWordMinorTypeBits) != 0;
    // Cases that return true without choosing a spot rely on this reset for a centred, unturned
    // column.
    spot = {};
    if ((word & 0x01010101) && count == 1)
        spot = DiagonalEndSupportSpot(word);
    else if (word == 0x00000301)
        spot = {-kSideOffset, -kSideOffset, -kQuarterTurn};
    else if (word == 0x00030100)
        spot = {kSideOffset, -kSideOffset, -kQuarterTurn};
    else if (count == 2 && (straightEdges || minorTypes) &&
             IsOneOf(connected, std::array<uint32, 4>{3, 6, 9, 12}))
        spot = BendSupportSpot(cell, connected);
    else if ((count == 2 && minorTypes) || count >= 3 || (count == 1 && straightEdges))
        return true;
    else if (word == kStraightAlongXWord)
        return cell.mbColumnAlongX;
    else if (word == kStraightAlongZWord)
        return cell.mbColumnAlongZ;
    else
        return false;
    return true;
}

bool IsWideRoad(cVQMNetworkTool::eNetworkType type)
{
    return type == cIVQMNetworkManager::kHighway || type == cIVQMNetworkManager::kAvenue;
}
} // namespace

void cVQMNetworkTool::DressPrebuiltPiece(cIVQMNetworkOccupant* piece, cVQMNetworkCellInfo& record,
                                         const tSolvedCell& solved, eNetworkType type)
{
    if (SplitsAlongOtherDiagonal(record.mEdges[type].GetWord()))
        piece->SetNetworkFlag(kNetworkFlagQuadFlipped);
    cJXAutoRefCount<cIVQMNetworkOccupantWithPreBuiltModel> prebuilt;
    if (piece->QueryInterface(cIVQMNetworkOccupantWithPreBuiltModel::kIID, prebuilt.AsPPVoidParam()))
        prebuilt->RecomputeShearTransform();
    AddSupportModelToPiece(piece, record, solved, type);
}

void cVQMNetworkTool::AddSupportModelToPiece(cIVQMNetworkOccupant* piece, const cVQMNetworkCellInfo& record,
                                             const tSolvedCell& solved, eNetworkType type)
{
    // The type's support models, one per zoom level.
    const std::vector<uint32>& models = sNetworkTypeInfo[type].mPlacementParams.mMinStepsPerZoom;
    cJXAutoRefCount<cIVQMNetworkOccupantWithPreBuiltModel> prebuilt;
    if (models.empty() ||
        !piece->QueryInterface(cIVQMNetworkOccupantWithPreBuiltModel::kIID, prebuilt.AsPPVoidParam()))
        return;
    // A zoom level that is negative or past the list falls back to the first model.
    const uint32 model =
        (mZoomLevel >= 0 && size_t(mZoomLevel) < models.size()) ? models[mZoomLevel] : models[0];

    tSupportCell cell;
    cell.mEdgeWord = record.mEdges[type].GetWord();
    cell.mRotationFlip = solved.mRotationFlip;
    cell.mbColumnAlongX =
        (record.mX & 1) || AdjacentHorizontallyToMultitype(record.mX, record.mZ, record.mNetworkFlags);
    cell.mbColumnAlongZ =
        (record.mZ & 1) || AdjacentVerticallyToMultitype(record.mX, record.mZ, record.mNetworkFlags);

    float position[3];
    piece->AsOccupant()->GetPosition(position);
    tSupportSpot spot;
    float dy = 0;
    if (IsWideRoad(type))
    {
        if (!WideRoadSupportSpot(cell, spot))
            return;
        // Wide roads use the mean height of corners 1 and 3, relative to the piece's own height,
        // and are not sunk.
        dy = (record.mHeights[1] + record.mHeights[3]) / 2 - position[1];
    }
    else
    {
        if (!NarrowNetworkSupportSpot(cell, spot))
            return;
        // Sunk into the ground by the steeper of the two corners on the
        // quad's split line.
        float corners[4][3];
        FillPieceCorners(record, corners);
        const int first = piece->HasNetworkFlag(kNetworkFlagQuadFlipped) ? 0 : 1;
        float steepest = 0;
        for (int corner : {first, first + 2})
        {
            const cQ3DVector3 normal = piece->GetNormal(corners[corner][0], corners[corner][2]);
            // Rise over run from the surface normal: level ground gives 0, and a normal of (0.3,
            // 0.9, 0) gives 0.33, which sinks the column by about 0.22.
            steepest = std::max(steepest, (std::fabs(normal.x) + std::fabs(normal.z)) / std::fabs(normal.y));
        }
        dy = piece->GetAltitude(position[0] + spot.mDx, position[2] + spot.mDz) - position[1] -
             kSlant * steepest;
    }
    prebuilt->AddSupportModel(model, spot.mAngle, cQ3DVector3{spot.mDx, dy, spot.mDz});
}
