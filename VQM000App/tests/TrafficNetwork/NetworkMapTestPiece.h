#pragma once
#include "VQMAutomata/Paths/VQMPathKey.h"
#include "VQMAutomata/Paths/cIVQMPathInfo.h"
#include "VQMLib/Utility/VQMRect.h"
#include "VQMLib/tests/Occupants/FilterTestPiece.h"

#include <algorithm>

// A network piece over a rectangle of cells, occupying its first, standing
// at a height, with the paths of its path set, owned by its test.
class cNetworkMapTestPiece : public cFilterTestPiece
{
public:
    cNetworkMapTestPiece(uint32 networks, VQMRect<int> cells, float y = 0.0f) : cFilterTestPiece(networks)
    {
        mCells = cells;
        mPieceCellX = uint32(cells.x1);
        mPieceCellZ = uint32(cells.z1);
        SetBox(cells, y);
        mpPieceOccupant = static_cast<cIVQMOccupant*>(static_cast<cFilterTestOccupant*>(this));
    }

    void SetBox(VQMRect<int> cells, float y)
    {
        const float min[3] = {16.0f * float(cells.x1) + 0.5f, y, 16.0f * float(cells.z1) + 0.5f};
        const float max[3] = {16.0f * float(cells.x2 + 1) - 0.5f, y + 1.0f,
                              16.0f * float(cells.z2 + 1) - 0.5f};
        std::copy(min, min + 3, mMin);
        std::copy(max, max + 3, mMax);
    }
    void GetBoundingCityCells(VQMRect<int>& cells) override { cells = mCells; }
    void ReleasePathInfo() override { ++mPathReleases; }

    // The paths of the set between the edges (255: any) of the type (0: any).
    uint8 PathConnectionExists(int type, uint8 from, uint8 to) override
    {
        if (!mpPiecePaths)
            return 0;
        uint8 count = 0;
        for (const auto& [key, path] : mpPiecePaths->GetPathMap())
            count += VQMPathKey::Kind(key) == VQMPathKey::kKindPath &&
                     (type == 0 || VQMPathKey::Type(key) == uint32(type)) &&
                     (from == 255 || VQMPathKey::Entry(key) == from) &&
                     (to == 255 || VQMPathKey::Exit(key) == to);
        return count;
    }

    VQMRect<int> mCells;
    int mPathReleases = 0;
};
