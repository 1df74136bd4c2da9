// The underground piece's zipper bodies, hidden terrain triangles, walls
// and trench floor.
#include "VQMLib/Occupants/VQMUndergroundOccupants.h"
#include "VQMNetworks/Pieces/VQMNetworkTypes.h"
#include "VQMNetworks/Underground/VQMUndergroundPieces.h"
#include "VQMNetworks/Underground/cVQMUndergroundOccupant.h"

#include <algorithm>
#include <utility>

namespace
{
// Which surface triangle a diagonal hides, by rotation: 0 the first.
constexpr int nWhichTriTable[4] = {1, 0, 0, 1};
// Straight pieces in a row counted beyond a zipper's neighbour.
constexpr int kUndergroundZipperSearchDepth = 4;
// The wall order: each edge from its first corner to its second.
constexpr uint32 kUndergroundWallEdgeCorners[4][2] = {{1, 0}, {0, 3}, {3, 2}, {2, 1}};
// A wall's texture repeats every this many metres of height.
constexpr float kUndergroundWallTextureHeight = 16.0f;

struct tUndergroundHiddenTriangles
{
    bool quadFlipped;
    bool hideFirst;
    bool hideSecond;
};

// A diagonal cap by its rotation-and-flip byte: unflipped 0 to 3, then
// flipped 0 to 3.
constexpr tUndergroundHiddenTriangles kUndergroundDiagonalCapTriangles[8] = {
    {false, true, false}, {true, true, false},  {false, false, true}, {true, false, true},
    {true, false, true},  {false, false, true}, {true, true, false},  {false, true, false}};

bool IsUndergroundTriangleDiagonal(uint32 pieceId)
{
    return pieceId == 0x800 || pieceId == 0xA00 || pieceId == 0xC00 || pieceId == 0x1400 || pieceId == 0x1E00;
}
} // namespace

int cVQMUndergroundOccupant::GetZipperCandidateCount(cVQMUndergroundOccupant* piece, int edge, int depth)
{
    if (!piece || piece->PieceId() != kPieceStraight ||
        VQMUndergroundPieces::HasConnection(piece->mCellX, piece->mCellZ, mKindIID))
        return 0;
    if (depth == 0)
        return 1;
    cJXAutoRefCount<cVQMUndergroundOccupant> next = piece->NeighbourAcross(edge);
    return next ? 1 + GetZipperCandidateCount(next, edge, depth - 1) : 1;
}

cVQMUndergroundOccupant::eZipperType cVQMUndergroundOccupant::GetZipperPieceType(bool& reversed)
{
    reversed = false;
    if (mKindIID != VQMUnderground::kIIDSubwayPiece || PieceId() != kPieceStraight || HasConnectionInCell())
        return kZipperNone;
    const int rotation = GetRotation() & 3;
    int sideA = (rotation + 3) % 4, sideB = (rotation + 1) % 4;
    if (GetFlip() && (rotation & 1))
        std::swap(sideA, sideB);
    cJXAutoRefCount<cVQMUndergroundOccupant> pieceA = NeighbourAcross(sideA);
    cJXAutoRefCount<cVQMUndergroundOccupant> pieceB = NeighbourAcross(sideB);
    if (!pieceB)
        return kZipperNone;
    const int countA = pieceA ? GetZipperCandidateCount(pieceA, sideA, kUndergroundZipperSearchDepth) : 0;
    const int countB = GetZipperCandidateCount(pieceB, sideB, kUndergroundZipperSearchDepth);
    if (countA >= 2 && countB >= 2)
        return kZipperMiddle;
    if (countA == 1 && countB >= 3)
    {
        reversed = true;
        return kZipperEnd;
    }
    if (countA >= 3 && countB == 1)
        return kZipperEnd;
    return kZipperNone;
}

void cVQMUndergroundOccupant::SetQuadFlipAndTriHide()
{
    const uint32 pieceId = PieceId();
    const uint8 rotationFlip = GetRotationAndFlip();
    const int rotation = rotationFlip & 3;
    const bool flip = (rotationFlip & kRotationFlipBit) != 0;
    if (IsUndergroundTriangleDiagonal(pieceId))
    {
        const bool hideFirst = nWhichTriTable[rotation] == 0;
        mbQuadFlipped = (rotation == 0 || rotation == 2) != flip;
        mbHideFirstTriangle = hideFirst != flip;
        mbHideSecondTriangle = !hideFirst != flip;
    }
    else if (pieceId == kPieceDiagonalCap)
    {
        // Other bytes keep the current state.
        if ((rotationFlip & ~(kRotationFlipBit | 3)) == 0)
        {
            const tUndergroundHiddenTriangles& hidden =
                kUndergroundDiagonalCapTriangles[(flip ? 4 : 0) + rotation];
            mbQuadFlipped = hidden.quadFlipped;
            mbHideFirstTriangle = hidden.hideFirst;
            mbHideSecondTriangle = hidden.hideSecond;
        }
    }
    else
    {
        mbQuadFlipped = false;
        mbHideFirstTriangle = mbHideSecondTriangle = true;
    }
    const auto apply = [this](uint32 flag, bool on)
    {
        if (on)
            cVQMNetworkOccupant::SetNetworkFlag(flag);
        else
            cVQMNetworkOccupant::ClearNetworkFlag(flag);
    };
    apply(kNetworkFlagQuadFlipped, mbQuadFlipped);
    apply(kNetworkFlagDrawFirstTriangle, !mbHideFirstTriangle);
    apply(kNetworkFlagDrawSecondTriangle, !mbHideSecondTriangle);
}

bool cVQMUndergroundOccupant::IsImaginaryConnection(int edge)
{
    if (!HasNetworkFlag(kNetworkFlagPreview))
        return false;
    cJXAutoRefCount<cVQMUndergroundOccupant> neighbour = NeighbourAcross(edge);
    return neighbour && !neighbour->HasNetworkFlag(kNetworkFlagPreview);
}

void cVQMUndergroundOccupant::AddWall(uint32 a, uint32 b)
{
    if (mWallCount >= mWalls.size())
        return;
    AddWallQuad(a, b, mWalls[mWallCount++]);
}

void cVQMUndergroundOccupant::CreateWalls(bool notify)
{
    for (auto& wall : mWalls)
        wall.clear();
    SetQuadFlipAndTriHide();
    mWallCount = 0;
    bool wanted[4] = {true, true, true, true};
    if (mbHideFirstTriangle != mbHideSecondTriangle && !HasConnectionInCell())
    {
        // One diagonal wall, which leaves out the edges on the open side.
        if (mbQuadFlipped)
        {
            AddWall(1, 3);
            const int open = mbHideFirstTriangle ? 2 : 0;
            wanted[open] = wanted[open + 1] = false;
        }
        else
        {
            AddWall(0, 2);
            const int open[2] = {mbHideFirstTriangle ? 1 : 0, mbHideFirstTriangle ? 2 : 3};
            wanted[open[0]] = wanted[open[1]] = false;
        }
    }
    for (int edge = 0; edge < 4; ++edge)
    {
        if (!wanted[edge] || (ConnectsToNeighbor(edge, GetNetworkType()) && !IsImaginaryConnection(edge)))
            continue;
        AddWall(kUndergroundWallEdgeCorners[edge][0], kUndergroundWallEdgeCorners[edge][1]);
    }
    if (notify)
        ModelStateChanged(true);
}

void cVQMUndergroundOccupant::AddWallQuad(uint32 a, uint32 b, std::vector<sVF_V3F_C4UB_T2F>& list)
{
    const sVF_V3F_C4UB_T2F& cornerA = GetCorner(int(a));
    const sVF_V3F_C4UB_T2F& cornerB = GetCorner(int(b));
    const float v = (GetTerrainHeight(int(a)) - cornerA.y) / kUndergroundWallTextureHeight;
    const auto vertex = [](const sVF_V3F_C4UB_T2F& corner, float y, float u, float v)
    {
        sVF_V3F_C4UB_T2F made = {corner.x, y, corner.z, {0xFF, 0xFF, 0xFF, corner.color[3]}, u, v};
        return made;
    };
    list.push_back(vertex(cornerA, GetTerrainHeight(int(a)), 0, 0));
    list.push_back(vertex(cornerA, cornerA.y, 0, v));
    list.push_back(vertex(cornerB, cornerB.y, 1, v));
    list.push_back(vertex(cornerB, GetTerrainHeight(int(b)), 1, 0));
}

void cVQMUndergroundOccupant::CreateFloor(bool notify)
{
    mTrench.clear();
    for (int k = 0; k < 4; ++k)
    {
        sVF_V3F_C4UB_T2F corner = GetCorner(k);
        std::fill(corner.color, corner.color + 3, uint8(0xFF));
        mTrench.push_back(corner);
    }
    if (notify)
        ModelStateChanged(true);
}
