#pragma once
#include "HBFrame/Jaxell/Types/JXTypes.h"
#include "Q3DLib/cQ3DVector2.h"
#include "Q3DLib/cQ3DVector3.h"

#include <array>
#include <vector>

// Cuts triangles into pieces no edge of which reaches the cut size, by
// halving the longest edge again and again. Each midpoint is appended to the
// working positions and texture positions, so that a piece is three indices
// into them; both halves keep the winding of the triangle they came from.
//
// However bad the corners, a triangle is halved at most kMaxDepth times and
// the dicer hands out no more than its most pieces in all.
class cVQMTriangleDicer
{
public:
    using tTriangle = std::array<uint32, 3>;

    static constexpr int32 kMaxDepth = 16;

    // The length a piece's edges stay below: 16 m at a dice of 1, a rate
    // multiplier of 1 and full density. Infinite, which keeps every triangle
    // whole, when there is nothing to cut by (a product of 0, a dice that is
    // not above 0 or not a number).
    static float CutSize(float rateMultiplier, float density, float dice);

    cVQMTriangleDicer(float cutSize, uint32 maxPieces);

    // Appends the pieces of the triangle to pieces. A triangle naming a
    // vertex beyond the positions gives none. False once the most pieces were
    // handed out.
    bool Dice(std::vector<cQ3DVector3>& positions, std::vector<cQ3DVector2>& uvs, const tTriangle& triangle,
              std::vector<tTriangle>& pieces);

    uint32 PieceCount() const { return mPieceCount; }
    bool IsFull() const { return mPieceCount >= mMaxPieces; }

private:
    // The edge to halve: 0 from corner 0 to 1, 1 from 1 to 2, 2 from 2 to 0;
    // ties to edge 2, then edge 1.
    static int32 LongestEdge(const float lengths[3]);
    void Split(std::vector<cQ3DVector3>& positions, std::vector<cQ3DVector2>& uvs, const tTriangle& triangle,
               int32 depth, std::vector<tTriangle>& pieces);
    void Keep(const tTriangle& triangle, std::vector<tTriangle>& pieces);

    float mCutSquared;
    uint32 mMaxPieces;
    uint32 mPieceCount = 0;
};
